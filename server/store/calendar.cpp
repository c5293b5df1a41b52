#include "server/store/calendar.h"

#include <algorithm>

namespace pelmix::store {

int CalculateDayDifference(DateTime a, DateTime b) {
    constexpr std::int64_t TicksPerDay = DateTime::TicksPerSecond * (24h / 1s);
    return static_cast<int>(b.Ticks() / TicksPerDay - a.Ticks() / TicksPerDay);
}

DateTime OneMonthBefore(DateTime time) {
    // Going back by the day of the month lands on the last day of the month before.
    const int day = time.Civil().Day;
    const int daysOfMonthBefore = (time - std::chrono::days(day)).Civil().Day;
    return time - std::chrono::days(std::max(day, daysOfMonthBefore));
}

}  // namespace pelmix::store
