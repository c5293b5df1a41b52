/*
 * Keeps the actions in a map ordered by due time and arms one timer for the earliest; `RunDue`
 * runs what is due and arms it again.
 */
#include "games/kit/board/cues.h"

namespace pelmix::board {

void Cues::After(Duration delay, std::function<void()> action) {
    _due.emplace(_clock.Now() + std::max(delay, Duration{}), std::move(action));
    Arm();
}

void Cues::Stop() {
    _due.clear();
    _timer.Stop();
}

void Cues::Arm() {
    if (_due.empty()) return _timer.Stop();
    _timer.Start(std::max(_due.begin()->first - _clock.Now(), Duration{}), [this] { RunDue(); });
}

void Cues::RunDue() {
    // An action may ask for more, or stop them all.
    while (!_due.empty() && _due.begin()->first <= _clock.Now()) {
        // Taken out before it runs, since the action may itself change the map.
        std::function<void()> action = std::move(_due.begin()->second);
        _due.erase(_due.begin());
        action();
    }
    Arm();
}

}  // namespace pelmix::board
