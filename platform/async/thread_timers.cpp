#include "platform/async/thread_timers.h"

#include <algorithm>

namespace pelmix {
namespace {

thread_local ThreadTimers* CurrentTimers = nullptr;

}  // namespace

ThreadTimers::ThreadTimers(std::function<void()> wake) : _wake(std::move(wake)), _outer(CurrentTimers) {
    CurrentTimers = this;
}

ThreadTimers::~ThreadTimers() {
    CurrentTimers = _outer;
    // A part that a clock closes here may arm nothing more on this thread.
    for (const auto& [owner, part] : _parts) part->Close();
}

ThreadTimers* ThreadTimers::Current() {
    return CurrentTimers;
}

ThreadTimers::TimePoint ThreadTimers::NextDue() const {
    TimePoint soonest = TimePoint::max();
    for (const auto& [owner, part] : _parts) soonest = std::min(soonest, part->NextDue());
    return soonest;
}

void ThreadTimers::ServeDue() {
    // What runs may arm a timer of a clock that has no part here yet, which adds one.
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        const std::shared_ptr<Part> part = _parts[i].second;
        part->ServeDue();
    }
}

}  // namespace pelmix
