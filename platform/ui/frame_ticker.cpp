#include "platform/ui/frame_ticker.h"

namespace pelmix {

Subscription FrameTicker::Subscribe(std::function<void(double)> listener) {
    if (!_timer.IsRunning()) {
        _lastFrame = _clock.Now();
        _timer.Repeat(FrameTime, [this] { Tick(); });
    }
    return _frame.Subscribe(
        [listener = std::move(listener), interest = _interest](double seconds) { listener(seconds); });
}

void FrameTicker::Tick() {
    const Duration previous = std::exchange(_lastFrame, _clock.Now());
    _frame(ToSeconds(_lastFrame - previous));
    if (_interest.use_count() == 1) _timer.Stop();
}

}  // namespace pelmix
