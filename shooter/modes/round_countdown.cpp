#include "shooter/modes/round_countdown.h"

#include <cmath>

#include "shooter/core/game_texts.h"

namespace pelmix::shooter {

void zv_NextRoundCountdown::Start(double now, double wait) {
    _running = true;
    _start = now;
    _wait = wait > 0 ? wait : 0;
    Tick(now);
}

void zv_NextRoundCountdown::Stop() {
    _running = false;
    _shown = 0;
    _text.clear();
}

bool zv_NextRoundCountdown::Tick(double now) {
    if (!_running) return false;
    const double progress = _wait > 0 ? (now - _start) / _wait : 1;
    if (progress >= 1) {
        Stop();
        return true;
    }
    _shown = static_cast<int>(std::ceil(_wait * (1 - progress)));
    _text = FormatText(Format, {std::to_string(_shown)});
    return false;
}

}  // namespace pelmix::shooter
