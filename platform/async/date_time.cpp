/*
 * Turns calendar times into counts of 100 ns steps since 0001-01-01 and back, and reads and writes
 * them as ISO text. `_ticks` holds the instant, and the zone's offset is added only in
 * WallTicks(), which the methods that split or write a time go through. FromTicks() and operator+
 * keep the count between 0 and the end of the year 9999, so the divisions here never round a
 * negative count the wrong way.
 */
#include "platform/async/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace pelmix {
namespace {

namespace chrono = std::chrono;

constexpr int64_t NanosecondsPerTick = 100;
constexpr int64_t TicksPerMillisecond = DateTime::TicksPerSecond / 1000;
constexpr int64_t TicksPerMinute = DateTime::TicksPerSecond * 60;
constexpr int64_t TicksPerDay = TicksPerMinute * 60 * 24;
// Days from 0001-01-01 to 1970-01-01, where chrono starts counting.
constexpr int64_t UnixEpochDays = 719'162;
constexpr int64_t UnixEpochTicks = UnixEpochDays * TicksPerDay;
constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;  // The end of the year 9999.

// The result may be no real day, such as 30 February; Parse() asks ok() for that reason.
chrono::year_month_day DayOf(const CivilTime& time) {
    return chrono::year(time.Year) / time.Month / time.Day;
}

// Reads a text from the front, dropping what it has matched. A failed Number() may already have
// taken some digits, so Parse() gives up after one.
class Cursor {
public:
    explicit Cursor(std::string_view text) : _rest(text) {}

    bool AtEnd() const { return _rest.empty(); }

    bool Skip(char c) {
        if (!_rest.starts_with(c)) return false;
        _rest.remove_prefix(1);
        return true;
    }

    // Takes exactly `digits` digits: with two, "7" fails, while "123" gives 12 and leaves the "3"
    // to the next reader.
    bool Number(int digits, int& value, int max) {
        for (value = 0; digits > 0; --digits, _rest.remove_prefix(1)) {
            if (_rest.empty() || _rest[0] < '0' || _rest[0] > '9') return false;
            value = value * 10 + (_rest[0] - '0');
        }
        return value <= max;
    }

    // For "25" the weights are 1,000,000 and 100,000, which makes 2,500,000 ticks. From the eighth
    // digit on the weight is 0, so further digits are read but add nothing.
    int64_t FractionTicks() {
        int64_t ticks = 0, weight = DateTime::TicksPerSecond;
        for (int digit = 0; Number(1, digit, 9);) ticks += digit * (weight /= 10);
        return ticks;
    }

private:
    std::string_view _rest;
};

}  // namespace

Duration FromSeconds(double seconds) {
    constexpr double Limit = 1e9;
    // NaN is sorted out first because llround has no defined result for it.
    return Duration(std::isnan(seconds) ? 0 : std::llround(std::clamp(seconds, -Limit, Limit) * 1e9));
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    DateTime time;
    time._ticks = std::clamp<int64_t>(ticks, 0, MaxTicks);
    time._kind = kind;
    return time;
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    constexpr int64_t Limit = MaxTicks / TicksPerMillisecond;
    // Clamped before the multiplication, which could overflow otherwise; FromTicks() then trims
    // the sum.
    return FromTicks(UnixEpochTicks + std::clamp(milliseconds, -Limit, Limit) * TicksPerMillisecond);
}

DateTime DateTime::FromUtc(const CivilTime& time) {
    const int64_t days = chrono::sys_days(DayOf(time)).time_since_epoch().count() + UnixEpochDays;
    return FromTicks(days * TicksPerDay + (time.Hour * 60 + time.Minute) * TicksPerMinute +
                     time.Second * TicksPerSecond + time.Millisecond * TicksPerMillisecond);
}

DateTime DateTime::MaxValue() {
    return FromTicks(MaxTicks, DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Cursor in(text);
    CivilTime civil;
    const bool hasDate = in.Number(4, civil.Year, 9999) && in.Skip('-') && in.Number(2, civil.Month, 12) &&
                         in.Skip('-') && in.Number(2, civil.Day, 31);
    // chrono accepts a year 0, which lies before the first tick, so it is refused by hand. ok()
    // refuses 2023-02-29 and a month or day of 0.
    if (!hasDate || civil.Year == 0 || !DayOf(civil).ok()) return std::nullopt;
    if (in.Skip('T') && !(in.Number(2, civil.Hour, 23) && in.Skip(':') && in.Number(2, civil.Minute, 59) &&
                          in.Skip(':') && in.Number(2, civil.Second, 59))) {
        return std::nullopt;
    }
    // The fraction is added as ticks because CivilTime would cut it to milliseconds.
    const int64_t wall = FromUtc(civil)._ticks + (in.Skip('.') ? in.FractionTicks() : 0);

    DateTime time = FromTicks(wall, in.Skip('Z') ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    // The text gives the wall time, so the offset is taken away to get the instant: 18:30+03:30
    // has an offset of 210 minutes and is stored as 15:00.
    if (const int sign = in.Skip('+') ? 1 : in.Skip('-') ? -1 : 0) {
        int hours = 0, minutes = 0;
        if (!in.Number(2, hours, 14) || !in.Skip(':') || !in.Number(2, minutes, 59)) return std::nullopt;
        const int offset = sign * (hours * 60 + minutes);
        time = FromTicks(wall - offset * TicksPerMinute, DateTimeKind::Local);
        time._offsetMinutes = static_cast<int16_t>(offset);
    }
    return in.AtEnd() ? std::optional(time) : std::nullopt;
}

int64_t DateTime::UnixMilliseconds() const {
    return _ticks / TicksPerMillisecond - UnixEpochTicks / TicksPerMillisecond;
}

// Both counts are divided before the subtraction, so times before 1970 round down too: half a
// second before the epoch gives -1, where dividing the difference would give 0.
int64_t DateTime::UnixSeconds() const {
    return _ticks / TicksPerSecond - UnixEpochTicks / TicksPerSecond;
}

// The offset is looked up for this very instant, so summer time follows the date held and not
// today's.
DateTime DateTime::ToLocal() const {
    const std::time_t seconds = UnixSeconds();
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime time = FromTicks(_ticks, DateTimeKind::Local);
    time._offsetMinutes = static_cast<int16_t>(local.tm_gmtoff / 60);
    return time;
}

int64_t DateTime::WallTicks() const {
    return std::clamp<int64_t>(_ticks + _offsetMinutes * TicksPerMinute, 0, MaxTicks);
}

CivilTime DateTime::Civil() const {
    const int64_t wall = WallTicks();
    const chrono::year_month_day day(chrono::sys_days(chrono::days(wall / TicksPerDay - UnixEpochDays)));
    const int milliseconds = static_cast<int>(wall % TicksPerDay / TicksPerMillisecond);
    return {.Year = static_cast<int>(day.year()),
            .Month = static_cast<int>(static_cast<unsigned>(day.month())),
            .Day = static_cast<int>(static_cast<unsigned>(day.day())),
            .Hour = milliseconds / 3'600'000,
            .Minute = milliseconds / 60'000 % 60,
            .Second = milliseconds / 1000 % 60,
            .Millisecond = milliseconds % 1000};
}

// Goes back by the wall time since midnight and keeps kind and offset: 01:00+03:30 becomes
// 00:00+03:30, though in UTC both fall on the day before.
DateTime DateTime::Date() const {
    return *this - Duration(WallTicks() % TicksPerDay * NanosecondsPerTick);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((WallTicks() / TicksPerDay + 1) % 7);
}

std::string DateTime::ToString() const {
    return ToIsoText(false);
}

std::string DateTime::ToFullString() const {
    return ToIsoText(true);
}

std::string DateTime::ToIsoText(bool wholeFraction) const {
    const CivilTime t = Civil();
    std::string text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
    if (const int64_t fraction = WallTicks() % TicksPerSecond; fraction != 0 || wholeFraction) {
        text += fmt::format(".{:07}", fraction);
        // The fraction is not zero here, so a digit stays after the point: ".2500000" becomes
        // ".25".
        if (!wholeFraction) text.resize(text.find_last_not_of('0') + 1);
    }
    if (_kind == DateTimeKind::Utc) text += 'Z';
    if (_kind == DateTimeKind::Local) {
        // The sign is written apart from the hours, since an offset of -30 minutes has 0 hours and
        // would lose it.
        const int minutes = std::abs(_offsetMinutes);
        text += fmt::format("{}{:02}:{:02}", _offsetMinutes < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return text;
}

std::string DateTime::Format(const char* pattern) const {
    // The wall time is passed off as UTC so that gmtime_r yields the fields of the time's own
    // zone. A result that does not fit the buffer comes back as an empty string.
    const std::time_t seconds = FromTicks(WallTicks()).UnixSeconds();
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    char text[128];
    return std::string(text, std::strftime(text, sizeof text, pattern, &fields));
}

DateTime DateTime::operator+(Duration duration) const {
    DateTime time = *this;
    time._ticks = std::clamp<int64_t>(_ticks + duration.count() / NanosecondsPerTick, 0, MaxTicks);
    return time;
}

Duration DateTime::operator-(DateTime earlier) const {
    constexpr int64_t Limit = Duration::max().count() / NanosecondsPerTick;
    return Duration(std::clamp(_ticks - earlier._ticks, -Limit, Limit) * NanosecondsPerTick);
}

}  // namespace pelmix
