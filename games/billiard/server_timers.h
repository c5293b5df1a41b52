// The timers of the billiard server's room and the one conversion that they share, for the server's own files.
#pragma once

#include <chrono>

#include "platform/async/date_time.h"

namespace pelmix::billiard::server_timers {

inline constexpr auto TurnKey = "turn", TransitionKey = "transition", NextTurnKey = "next-turn", PaceKey = "pace",
                      RobotKey = "robot";

inline Duration Seconds(float seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<float>(seconds));
}

}  // namespace pelmix::billiard::server_timers
