/*
 * Prepares a list of keys once, then interpolates between neighbours on each call. `Evaluate`
 * relies on finite keys in strictly rising time, both for its binary search and to divide by a
 * span above zero.
 */
#include "games/kit/curve/curve.h"

#include <algorithm>
#include <cmath>

namespace pelmix::games::kit {

KeyframedCurve::KeyframedCurve(std::vector<Keyframe> keys) {
    std::ranges::stable_sort(keys, {}, &Keyframe::time);
    for (const Keyframe& key : keys) {
        if (!std::isfinite(key.time) || !std::isfinite(key.value)) continue;
        if (!keys_.empty() && keys_.back().time == key.time) {
            keys_.back() = key;
        } else {
            keys_.push_back(key);
        }
    }
}

double KeyframedCurve::Evaluate(double time) const {
    if (keys_.empty()) return 0;
    // NaN fails every comparison, so without its own test it would pass both ends and the search
    // would return the end iterator.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto right = std::ranges::upper_bound(keys_, time, {}, &Keyframe::time);
    const Keyframe& b = *right;
    const Keyframe& a = *(right - 1);
    const double span = b.time - a.time;
    const double t = (time - a.time) / span;
    // An infinite tangent steps: the segment holds the left key's value.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double h00 = 2 * t3 - 3 * t2 + 1;
    const double h10 = t3 - 2 * t2 + t;
    const double h01 = -2 * t3 + 3 * t2;
    const double h11 = t3 - t2;
    // Slopes are per unit of time but `t` runs from 0 to 1, hence `span`: a slope of 2 over 3
    // units weighs 6.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace pelmix::games::kit
