/*
 * Counts every entry down by the frame's seconds and listens to frames only while there is
 * something to count. If Remove empties the list, the next frame drops the subscription.
 */
#include "client/core/timed_actions.h"

#include "platform/ui/frame_ticker.h"

namespace pelmix {

void TimedActions::Add(TimerAction action) {
    if (_timerActionList.empty()) _tick = _frames.Subscribe([this](double seconds) { CountDown(seconds); });
    _timerActionList.push_back(std::move(action));
}

void TimedActions::Remove(int type, const std::string& userId) {
    std::erase_if(_timerActionList,
                  [&](const TimerAction& entry) { return entry.Type == type && entry.UserId == userId; });
}

void TimedActions::CountDown(double seconds) {
    // Due actions are copied and run last, so they may call Add or Remove without disturbing the
    // loop or losing a new subscription.
    std::vector<std::function<void()>> due;
    for (TimerAction& entry : _timerActionList) {
        entry.Timer -= seconds;
        if (entry.Timer <= 0) due.push_back(entry.Metod);
    }
    std::erase_if(_timerActionList, [](const TimerAction& entry) { return entry.Timer <= 0; });
    if (_timerActionList.empty()) _tick = {};
    for (const auto& action : due) RunLogged(action, "[ClientCode] Timed action");
}

}  // namespace pelmix
