// Actions that count down with the frames, and that can be found again by their kind and user.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/async/event.h"

namespace pelmix {

class FrameTicker;

struct TimerAction {
    int Type = 0;
    double Timer = 10;  ///< Seconds left.
    std::string UserId;
    std::function<void()> Metod;
};

class TimedActions {
public:
    explicit TimedActions(FrameTicker& frames) : _frames(frames) {}

    void Add(TimerAction action);
    void Remove(int type, const std::string& userId);

private:
    void CountDown(double seconds);

    FrameTicker& _frames;
    std::vector<TimerAction> _timerActionList;
    Subscription _tick;
};

}  // namespace pelmix
