// The frame tick. It comes from a timer, not from drawing, so it also runs while the window is minimised.
#pragma once

#include "platform/async/event.h"
#include "platform/async/timer.h"

namespace pelmix {

// It ticks only while somebody listens: hold a subscription while there is work to do, and an idle client sleeps.
class FrameTicker {
public:
    static constexpr Duration FrameTime = std::chrono::microseconds(16'667);

    FrameTicker(Clock& clock, Executor& executor) : _clock(clock), _timer(clock, executor) {}

    // The listener gets the seconds since the frame before. It may drop its own subscription.
    Subscription Subscribe(std::function<void(double seconds)> listener);

private:
    void Tick();

    Clock& _clock;
    Timer _timer;
    Event<double> _frame;
    Duration _lastFrame{};
    // Every listener holds a copy, so its use count tells whether any is left.
    std::shared_ptr<char> _interest = std::make_shared<char>();
};

}  // namespace pelmix
