// A calendar time in steps of 100 ns that knows whether it is UTC, local or of no zone.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmix {

using namespace std::chrono_literals;
using Duration = std::chrono::nanoseconds;

// Held to about 30 years either way, so that sums cannot overflow; NaN gives zero.
Duration FromSeconds(double seconds);
constexpr double ToSeconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}
constexpr int64_t ToMilliseconds(Duration duration) {
    return duration / 1ms;
}

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };

struct CivilTime {
    int Year = 1, Month = 1, Day = 1;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Starts as 0001-01-01T00:00:00, which stands for "never". Times compare by their instant, whatever their kind.
class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;

    constexpr DateTime() = default;
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    static DateTime FromUtc(const CivilTime& time);
    static DateTime MaxValue();
    // ISO 8601, as ToString() writes it; a date alone means its midnight.
    static std::optional<DateTime> Parse(std::string_view text);

    // Since 0001-01-01, in UTC when the zone is known.
    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int64_t UnixMilliseconds() const;
    int64_t UnixSeconds() const;

    // The same instant in UTC, or in this machine's zone. A time of no zone counts as UTC.
    DateTime ToUtc() const { return FromTicks(_ticks); }
    DateTime ToLocal() const;

    // These three speak of the time's own zone.
    CivilTime Civil() const;
    DateTime Date() const;
    int DayOfWeek() const;  // Sunday is 0.

    // "2025-03-20T18:30:05.25Z"
    std::string ToString() const;
    // "2025-03-20T18:30:05.2500000Z"; such texts of one zone sort as their times do.
    std::string ToFullString() const;
    // By a strftime pattern, such as "%Y-%m-%d".
    std::string Format(const char* pattern) const;

    DateTime operator+(Duration duration) const;
    DateTime operator-(Duration duration) const { return *this + -duration; }
    // Saturates at about 290 years.
    Duration operator-(DateTime earlier) const;
    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    int64_t WallTicks() const;
    std::string ToIsoText(bool wholeFraction) const;

    int64_t _ticks = 0;
    int16_t _offsetMinutes = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace pelmix
