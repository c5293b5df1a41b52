// The calendar arithmetic of the store. All times are UTC.
#pragma once

#include "platform/async/date_time.h"

namespace pelmix::store {

inline constexpr std::chrono::days Week{7};

/// Whole days from the date of `a` to the date of `b`; negative when `b` is earlier.
int CalculateDayDifference(DateTime a, DateTime b);

/// The same day and time of the month before, or that month's last day when it is shorter.
DateTime OneMonthBefore(DateTime time);

}  // namespace pelmix::store
