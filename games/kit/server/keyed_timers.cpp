#include "games/kit/server/keyed_timers.h"

#include "platform/log/log.h"
#include "server/rooms/room_actor.h"

namespace pelmix {

void KeyedTimers::StartTimer(const std::string& key, Duration delay, Action callback) {
    Timer& timer = activeTimers.try_emplace(key, _room.GetClock(), _room.GetExecutor()).first->second;
    timer.Start(delay, [this, callback = std::move(callback)] {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error("{}{}", _errorPrefix, error.what());
        }
    });
}

}  // namespace pelmix
