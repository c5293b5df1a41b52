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

    // Hands the action back, so that what it owns can be destroyed outside the lock.
    Action Remove(TimerId timer) {
        auto node = _waiting.extract(timer);
        return node ? std::move(node.mapped().Work) : Action();
    }

    std::optional<Duration> NextDue() const {
        return _waiting.empty() ? std::nullopt : std::optional(_waiting.begin()->first.Due);
    }

    void PostNext() {
        auto node = _waiting.extract(_waiting.begin());
        node.mapped().Target->Post(std::move(node.mapped().Work));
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
