// Tweens of interface pieces: a fade, a scale from three curves, and a move from or to an offset. Each waits its
// delay in real time, then runs over its duration with its easing, and may run backwards and hide its object.
#pragma once

#include <functional>

#include "shooter/core/easing.h"
#include "shooter/core/ui_pieces.h"

namespace pelmix::shooter {

class zv_TweenBase : public Component, public ITween {
public:
    float Delay = 0;
    float Duration = 0.5f;
    EasingType easingType = EasingType::Quadratic;
    EasingMode easingMode = EasingMode::Out;
    bool StartOnEnable = true;
    std::function<void()> onFinish;

    void OnEnable() override;
    void StartTween() override;
    void StartReverseTween(bool deactivate) override;

protected:
    // At the eased progress, 0 the start and 1 the end.
    virtual void Apply(float eased) = 0;
    virtual bool Loops() const { return false; }

private:
    Routine Run(bool forward, bool deactivate);
};

class zv_TweenCurveAlpha : public zv_TweenBase {
public:
    float Alpha = 0;
    bool Loop = false;

protected:
    void Apply(float eased) override { Alpha = eased; }
    bool Loops() const override { return Loop; }
};

class zv_TweenCurveScale : public zv_TweenBase {
public:
    Curve X = Curve::EaseInOut(0, 0, 1, 1), Y = Curve::EaseInOut(0, 0, 1, 1), Z = Curve::EaseInOut(0, 0, 1, 1);
    float Multiplier = 1;

protected:
    void Apply(float eased) override;
};

enum class TweenOrigin { From = 0, To = 1 };

class zv_TweenPosition : public zv_TweenBase {
public:
    TweenOrigin Origin = TweenOrigin::From;
    Vec3 Offset;

    void OnCreate() override { _home = Object().LocalPosition(); }

protected:
    void Apply(float eased) override;

private:
    Vec3 _home;
};

}  // namespace pelmix::shooter
