/*
 * Keeps one timer per key, reused when that key is started again, and hands whatever a callback
 * throws to the host.
 */
#include "games/kit/server/keyed_timers.h"

#include "server/rooms/game_host.h"

namespace pelmix {

void KeyedTimers::StartTimer(const std::string& key, Duration delay, Action callback) {
    Timer& timer = _timers.try_emplace(key, _host.GetClock(), _host.Queue()).first->second;
    timer.Start(delay, [this, key, callback = std::move(callback)] {
        try {
            callback();
        } catch (...) {
            _host.Fail("[Timer " + key + "]", std::current_exception());
        }
    });
}

Duration KeyedTimers::Remaining(const std::string& key) const {
    const auto found = _timers.find(key);
    // A timer that has run out stays in the map, so finding the key is not enough.
    return found == _timers.end() || !found->second.IsRunning() ? Duration{} : found->second.Remaining();
}

}  // namespace pelmix
