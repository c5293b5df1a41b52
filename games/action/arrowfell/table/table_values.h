// What the table's parts share: a team's colour and a span of the table's own clock.
#pragma once

#include <QString>
#include <chrono>

#include "games/action/arrowfell/rules.h"
#include "platform/async/date_time.h"

namespace pelmix::arrowfell {

inline constexpr const char* TeamColours[Teams] = {"#3b82f6", "#ef4444", "#22c55e", "#eab308",
                                                   "#a855f7", "#f97316", "#14b8a6", "#ec4899"};

// A team that no server sends falls back to the first.
inline QString ColourOf(int team) {
    return TeamColours[team >= 0 && team < Teams ? team : 0];
}

inline Duration Seconds(double seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace pelmix::arrowfell
