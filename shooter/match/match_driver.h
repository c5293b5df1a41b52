// The match's one scene object that ticks: it runs the clock's frame work and the match's delayed calls, in game
// time, and its end takes every pending call with it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "shooter/core/behaviour.h"

namespace pelmix::shooter {

class zv_MatchDriver final : public zv_KilnBehaviour {
public:
    using CallId = uint64_t;

    // Runs `call` once `seconds` of game time have passed, from a frame's tick.
    CallId After(double seconds, std::function<void()> call);
    void Cancel(CallId& id);
    bool IsPending(CallId id) const { return _calls.contains(id); }
    // What runs each frame before the delayed calls: the clock.
    std::function<void()> EachFrame;

    void OnUpdate() override;

private:
    struct Call {
        double Due = 0;
        std::function<void()> Run;
    };
    std::map<CallId, Call> _calls;
    CallId _next = 1;
};

}  // namespace pelmix::shooter
