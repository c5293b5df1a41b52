// The waiting actions of a clock, soonest first. Its owner does the locking.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/async/clock.h"

namespace pelmix {

class TimerTable {
public:
    TimerId Add(Duration now, Duration delay, Executor& executor, Action action) {
        constexpr Duration Longest = std::chrono::years(100);
        const TimerId timer{now + std::clamp(delay, Duration::zero(), Longest), ++_lastSerial};
        _waiting.emplace(timer, Entry{&executor, std::move(action)});
        return timer;
    }
    // For a clock that numbers the timers of several tables itself.
    void Add(TimerId timer, Executor& executor, Action action) {
        _waiting.emplace(timer, Entry{&executor, std::move(action)});
    }

    // Hands the action back, so that what it owns can be destroyed outside the lock; and its executor, if asked.
    Action Remove(TimerId timer, Executor** target = nullptr) {
        auto node = _waiting.extract(timer);
        if (!node) return Action();
        if (target) *target = node.mapped().Target;
        return std::move(node.mapped().Work);
    }

    std::optional<Duration> NextDue() const {
        return _waiting.empty() ? std::nullopt : std::optional(_waiting.begin()->first.Due);
    }

    // Returns the executor that it posted to.
    Executor* PostNext() {
        auto [target, work] = TakeNext();
        target->Post(std::move(work));
        return target;
    }
    std::pair<Executor*, Action> TakeNext() {
        auto node = _waiting.extract(_waiting.begin());
        return {node.mapped().Target, std::move(node.mapped().Work)};
    }
    // Moves every timer to the other table, telling `moved` the executor of each.
    template <class Moved>
    void MoveAllTo(TimerTable& other, Moved&& moved) {
        for (const auto& [timer, entry] : _waiting) moved(*entry.Target);
        other._waiting.merge(_waiting);
    }

    size_t Size() const { return _waiting.size(); }
    // Soonest first. A timer that is started again gets another id, even when it falls due at the same moment.
    std::vector<TimerId> Ids() const {
        std::vector<TimerId> ids;
        for (const auto& waiting : _waiting) ids.push_back(waiting.first);
        return ids;
    }

private:
    struct Entry {
        Executor* Target;
        Action Work;
    };

    std::map<TimerId, Entry> _waiting;
    uint64_t _lastSerial = 0;
};

}  // namespace pelmix
