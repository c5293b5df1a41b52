#include "shooter/net/copy_motion.h"

#include <algorithm>
#include <cmath>

namespace pelmix::shooter {
namespace {

Vector3 Plus(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 Minus(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 Times(const Vector3& a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float Length(const Vector3& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

}  // namespace

void CopyMotion::Place(const Vector3& position, double now) {
    _shown = _last = position;
    _velocity = _error = {};
    _lastAt = now;
    _received = false;
    _largest = 0;
}

Vector3 CopyMotion::Predicted(double now) const {
    const double ahead = std::clamp(now - _lastAt, 0.0, MaxAhead);
    return Plus(_last, Times(_velocity, static_cast<float>(ahead)));
}

float CopyMotion::Receive(const Vector3& position, const Vector3& velocity, double now) {
    const float correction = Length(Minus(_shown, position));
    if (_received) _largest = std::max(_largest, correction);
    _last = position;
    _velocity = velocity;
    _lastAt = now;
    if (!_received || correction > LargeCorrection) {
        // The first pose, or one that is too far to walk to: there at once.
        _shown = position;
        _error = {};
    } else {
        _error = Minus(_shown, position);
    }
    _received = true;
    return correction;
}

Vector3 CopyMotion::Advance(double now, float delta, float rate) {
    if (!_received) return _shown;
    // What is left shrinks at the rate, but never faster than a runner closes a gap: a large correction is walked off
    // over a few frames, not leapt.
    const float seconds = std::max(0.f, delta), left = Length(_error);
    const float taken = std::min(left * (1 - std::exp(-seconds * rate)), MaxCatchUp * seconds);
    if (left > 0) _error = Times(_error, (left - taken) / left);
    _shown = Plus(Predicted(now), _error);
    return _shown;
}

}  // namespace pelmix::shooter
