// One step at a time on a game's timers, for a game that waits on one thing at a time (a phase's end, a speaker's
// time, a watchdog's round): the step that comes once its wait is over, called off by the next, held with the time it
// had left while the game stands still, and handed to the game's step function when it is due. The phase loop
// (`PhaseGame`) and the games of their own loop (Shadow Council, the shooter's room) wait so.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "games/kit/server/keyed_timers.h"

namespace pelmix {

template <class Step>
class StepClock {
public:
    // `timers` gives the game's timers once it has begun; `advance` is what a step that has come does.
    StepClock(std::function<KeyedTimers&()> timers, std::string key, std::function<void(Step)> advance)
        : _timers(std::move(timers)), _key(std::move(key)), _advance(std::move(advance)) {}

    // The waiting step is called off, and `next` comes once `wait` is over; while the clock is held, it waits for the
    // hold's end with the whole of `wait`.
    void After(Duration wait, Step next) {
        _next = std::move(next);
        if (_held) {
            _left = wait;
            return;
        }
        _timers().StartTimer(_key, wait, [this] {
            std::optional<Step> due = std::exchange(_next, std::nullopt);
            if (due) _advance(std::move(*due));
        });
    }
    // Nothing waits any more.
    void Stop() {
        _timers().CancelTimer(_key);
        _next.reset();
        _left = {};
    }
    // The waiting step is dropped without a look at the timers, as a game that is let go does: a timer of it that
    // still fires does nothing.
    void Forget() {
        _next.reset();
        _left = {};
    }
    // The waiting step stands still with the time it had left.
    void Hold() {
        _held = true;
        _left = _timers().Remaining(_key);
        _timers().CancelTimer(_key);
    }
    // The hold is over: the step that it held, if any, with the time it had left, for the game to start again.
    std::optional<std::pair<Step, Duration>> Release() {
        _held = false;
        std::optional<Step> held = std::exchange(_next, std::nullopt);
        if (!held) return std::nullopt;
        return std::pair{std::move(*held), _left};
    }

    bool Held() const { return _held; }
    // The time left of the waiting step: what it had left when held, none with no step.
    Duration Left() const {
        if (_held) return _next ? _left : Duration{};
        return _timers().Remaining(_key);
    }

private:
    std::function<KeyedTimers&()> _timers;
    std::string _key;
    std::function<void(Step)> _advance;
    std::optional<Step> _next;
    Duration _left{};
    bool _held = false;
};

}  // namespace pelmix
