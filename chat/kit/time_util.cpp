/*
 * Turns the ISO texts of chat records into the Persian texts that the chat shows. ReadLocal parses
 * a text and moves it to local time for the functions that take one, and a failed parse becomes an
 * empty optional. Ages come from DaysAgo, which compares calendar days, and dates from TryJalali,
 * which counts days from a fixed new year. No state is kept between calls, so the functions that
 * need the present take it as `now`.
 */
#include "chat/kit/time_util.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/ui/qt_text.h"

namespace pelmix::TimeUtil {
namespace {

using std::chrono::sys_days;

constexpr const char* MonthsFa[] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                                    "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};
// Sunday comes first, so that a weekday counted from 0 at Sunday is the index.
constexpr const char* DaysFa[] = {"یکشنبه", "دوشنبه", "سهشنبه", "چهارشنبه", "پنجشنبه", "جمعه", "شنبه"};
constexpr int Friday = 5;
constexpr char ClockFormat[] = "%H:%M";
constexpr int MostDaysShown = 1000;

// Over these years a cycle of eight leap years in 33 gives the same new-year days as the equinox itself.
constexpr int FirstYear = 1178;
constexpr int LastYear = 1501;
constexpr sys_days FirstNewYear = std::chrono::year(1799) / 3 / 21;

// The remainder picks eight leap years out of each 33: 1403 gives 35086 % 33 = 7 and so 366 days,
// 1404 gives 32 and so 365.
int DaysInYear(int year) {
    return (25 * year + 11) % 33 < 8 ? 366 : 365;
}

sys_days DayOf(DateTime time) {
    const CivilTime civil = time.Civil();
    return std::chrono::year(civil.Year) / civil.Month / civil.Day;
}

std::optional<DateTime> ReadLocal(std::string_view isoUtc) {
    const auto time = DateTime::Parse(isoUtc);
    return time ? std::optional(time->ToLocal()) : std::nullopt;
}

// Calendar days, not periods of 24 hours; the future counts as today.
int DaysAgo(DateTime local, DateTime now) {
    // A record of 23:50 read at 00:10 is one day old, though only 20 minutes have passed.
    return std::max(0, static_cast<int>((DayOf(now.ToLocal()) - DayOf(local)).count()));
}

}  // namespace

std::string ToPersianDigits(std::string_view text) {
    // The qualified name reaches the Qt overload of the outer namespace, which this function's own
    // name hides here.
    return ToStd(pelmix::ToPersianDigits(ToQt(text)));
}

std::string FormatLocal(std::string_view isoUtc, const char* format) {
    const auto local = ReadLocal(isoUtc);
    return local ? local->Format(format) : "";
}

std::string ToDisplay(std::string_view isoUtc, bool edited) {
    return ToPersianDigits(FormatLocal(isoUtc, ClockFormat)) + (edited ? " (ویرایششده)" : "");
}

RelativeTime RelativeLastSeen(std::string_view isoUtc, DateTime now) {
    const auto local = ReadLocal(isoUtc);
    if (!local) return {};
    const int days = DaysAgo(*local, now);
    if (days == 0) return {.Text = ToPersianDigits(local->Format(ClockFormat)), .NumericLtr = true};
    if (days == 1) return {.Text = "دیروز"};
    return {.Text = ToPersianDigits(std::to_string(std::min(days, MostDaysShown))) + " روز پیش"};
}

std::string DayLabel(std::string_view isoUtc, DateTime now) {
    const auto local = ReadLocal(isoUtc);
    if (!local) return "";
    const int days = DaysAgo(*local, now);
    if (days == 0) return "امروز";
    if (days == 1) return "دیروز";
    // Two to six days back. At seven the name would be today's again, so the date takes over.
    if (days < std::ssize(DaysFa)) return PersianDayName(local->DayOfWeek());

    const auto date = TryJalali(*local);
    if (!date) return "";
    const auto today = TryJalali(now.ToLocal());
    const std::string label = fmt::format("{} {}", date->Day, PersianMonthName(date->Month));
    // The year is added when it differs from today's, or when today lies outside the years that
    // TryJalali covers.
    return today && today->Year == date->Year ? label : fmt::format("{} {}", label, date->Year);
}

std::string ToListDate(std::string_view isoUtc) {
    const auto local = ReadLocal(isoUtc);
    return local ? ToPersianDigits(ToJalali(*local)) : "";
}

// At UTC+3:30, 20:00Z and 21:00Z of one date are 23:30 and 00:30, so they fall on two days. Two
// texts that do not parse are not the same day.
bool SameLocalDay(std::string_view isoA, std::string_view isoB) {
    const auto a = ReadLocal(isoA);
    const auto b = ReadLocal(isoB);
    return a && b && DayOf(*a) == DayOf(*b);
}

std::optional<JalaliDate> TryJalali(DateTime local) {
    // Whole years are taken off until the rest is an index within its year. A time before the
    // first new year gives a negative count, which skips the loop and is refused after it.
    int day = static_cast<int>((DayOf(local) - FirstNewYear).count());
    int year = FirstYear;
    while (year <= LastYear && day >= DaysInYear(year)) day -= DaysInYear(year++);
    if (day < 0 || year > LastYear) return std::nullopt;

    // Six months of 31 days, then months of 30.
    constexpr int FirstHalf = 6 * 31;
    if (day < FirstHalf) return JalaliDate{year, 1 + day / 31, 1 + day % 31};
    // Index 185 is still 6/31, and 186 is 7/1. The last index of a leap year, 365, gives 12/30.
    return JalaliDate{year, 7 + (day - FirstHalf) / 30, 1 + (day - FirstHalf) % 30};
}

std::string ToJalali(DateTime time) {
    const auto date = TryJalali(time);
    return date ? fmt::format("{}/{:02}/{:02} {}", date->Year, date->Month, date->Day, time.Format(ClockFormat)) : "";
}

// A number outside 0 to 6 gives Friday, whereas a month outside 1 to 12 gives the empty text.
std::string PersianDayName(int day) {
    return DaysFa[day >= 0 && day < std::ssize(DaysFa) ? day : Friday];
}

std::string PersianMonthName(int month) {
    return month >= 1 && month <= std::ssize(MonthsFa) ? MonthsFa[month - 1] : "";
}

}  // namespace pelmix::TimeUtil
