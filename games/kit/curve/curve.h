#pragma once

#include <span>
#include <vector>

namespace pelmix::games::kit {

// One key of a curve: its value at `time` and the slopes on either side of it.
struct Keyframe {
    double time = 0;
    double value = 0;
    double inTangent = 0;
    double outTangent = 0;
};

// A curve through keys sorted by time: between two keys a cubic Hermite segment whose end slopes are the left key's
// out-tangent and the right key's in-tangent; before the first key and after the last it holds their values. It is
// computed in double on every side, so a server and its clients that read the same keys get the same numbers.
class KeyframedCurve {
public:
    KeyframedCurve() = default;
    // Keys out of order are sorted; keys that share a time keep the later one.
    explicit KeyframedCurve(std::vector<Keyframe> keys);

    double Evaluate(double time) const;
    double operator()(double time) const { return Evaluate(time); }

    std::span<const Keyframe> Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace pelmix::games::kit
