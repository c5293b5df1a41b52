// The times of chat records as a Persian reader expects them: local, in Persian digits and the solar (Jalali) calendar.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/async/date_time.h"

// `isoUtc` is an ISO 8601 text; one that does not parse gives the empty text. `now` is the clock's UtcNow().
namespace pelmix::TimeUtil {

struct JalaliDate {
    int Year = 0, Month = 0, Day = 0;

    bool operator==(const JalaliDate&) const = default;
};

struct RelativeTime {
    std::string Text;
    // The text is a clock time, which reads left to right.
    bool NumericLtr = false;
};

std::string ToPersianDigits(std::string_view text);

// By a strftime pattern.
std::string FormatLocal(std::string_view isoUtc, const char* format);
// The time inside a message bubble.
std::string ToDisplay(std::string_view isoUtc, bool edited);
// The clock time today, then "yesterday", then a count of days.
RelativeTime RelativeLastSeen(std::string_view isoUtc, DateTime now);
// The heading of a day in a conversation.
std::string DayLabel(std::string_view isoUtc, DateTime now);
// "۱۴۰۳/۰۱/۰۲ ۱۳:۳۰"
std::string ToListDate(std::string_view isoUtc);
bool SameLocalDay(std::string_view isoA, std::string_view isoB);

// Both read the time in its own zone. Nothing outside the Jalali years 1178 to 1501 (1799 to 2123).
std::optional<JalaliDate> TryJalali(DateTime local);
// "1403/01/02 13:30"
std::string ToJalali(DateTime time);

// Sunday is 0.
std::string PersianDayName(int day);
std::string PersianMonthName(int month);

}  // namespace pelmix::TimeUtil
