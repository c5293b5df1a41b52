/*
 * Runs each tween as a routine that waits, steps its progress by game time and passes the eased
 * value to the subclass's `Apply`; starting one by hand stops the routine before it.
 */
#include "shooter/core/tweens.h"

#include <algorithm>

namespace pelmix::shooter {

void zv_TweenBase::OnEnable() {
    Apply(Easing::Do(0, easingType, easingMode));
    if (StartOnEnable) StartRoutine(Run(true, false));
}

void zv_TweenBase::StartTween() {
    StopAllRoutines();
    StartRoutine(Run(true, false));
}

void zv_TweenBase::StartReverseTween(bool deactivate) {
    StopAllRoutines();
    StartRoutine(Run(false, deactivate));
}

Routine zv_TweenBase::Run(bool forward, bool deactivate) {
    if (Delay > 0) co_await WaitRealSeconds(Delay);
    do {
        for (float t = 0; t < 1;) {
            // The cap makes the last step land on exactly 1, so the end pose is always applied.
            // The floor under Duration avoids a division by zero.
            t = std::min(1.f, t + GetWorld().Time().DeltaTime / std::max(Duration, 1e-4f));
            Apply(Easing::Do(forward ? t : 1 - t, easingType, easingMode));
            if (t < 1) co_await NextFrame();
        }
        if (onFinish) onFinish();
        // A course can end without waiting for a frame, so a looping tween of almost no length
        // would never yield without this.
        if (Loops()) co_await NextFrame();
    } while (Loops() && forward);
    if (!forward && deactivate) Object().SetActive(false);
}

void zv_TweenCurveScale::Apply(float eased) {
    Object().SetLocalScale(Vec3{X.Evaluate(eased), Y.Evaluate(eased), Z.Evaluate(eased)} * Multiplier);
}

void zv_TweenPosition::Apply(float eased) {
    Vec3 away = _home + Offset;
    Object().SetLocalPosition(Origin == TweenOrigin::From ? Lerp(away, _home, eased) : Lerp(_home, away, eased));
}

}  // namespace pelmix::shooter
