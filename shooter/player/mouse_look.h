// Look input turned into the body's yaw and the camera's pitch: smoothing over a few frames, the pitch clamp, an
// optional yaw clamp, a camera roll for slides and a vertical offset for a gun's kick.
#pragma once

#include <deque>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_Ladder;
class zv_PlayerReferences;

// Two floats: a stick's or a pad's axes, or a range's minimum and maximum.
struct Float2 {
    float x = 0, y = 0;
};

enum class AimSensitivityAdjust { Relative = 0, Fixed = 1 };

struct MouseLookSettings {
    bool useSmoothing = true;
    float framesOfSmoothing = 5;
    bool lerpMovement = false;
    float smoothTime = 5;
    AimSensitivityAdjust aimSensitivityAdjust = AimSensitivityAdjust::Relative;
};

class MouseLook {
public:
    bool clampVerticalRotation = true;
    float MinimumX = -90, MaximumX = 90;
    bool InvertVertical = false, InvertHorizontal = false;
    float sensitivity = 3;
    float aimSensitivity = 3;
    float CurrentSensitivity = 3;
    bool ClampHorizontal = false;
    // The yaw's limits in degrees, minimum and maximum.
    Float2 horizontalClamp{-360, 360};
    float tiltValue = 0, tiltTarget = 0;
    float verticalOffset = 0;
    // Laid over the camera's target: the kick's pitch and the roll.
    Quat extraRotation;
    // This frame's steps once smoothed.
    float rotAverageX = 0, rotAverageY = 0;
    bool onlyCameraTransform = false;
    MouseLookSettings lookSettings;

    void Init(World& world, GameObject& character, GameObject& camera, zv_PlayerReferences* references);
    // The runtime settings "Sensitivity", "Aim Sensitivity", "MouseH Invert" and "MouseV Invert".
    void FetchSettings(World& world);
    // Each late frame before `UpdateLook`: the roll eases toward its target.
    void Update(float deltaTime);
    // The look input of this frame, none while the cursor is free or a chat has the keys; `ladder` turns the body
    // toward it instead of the input's yaw.
    void UpdateLook(World& world, const zv_Ladder* ladder);
    void Move(float inputX, float inputY, float deltaTime, const zv_Ladder* ladder);
    // The body takes the reference's yaw and the camera its pitch; `extrapolate` writes them at once, else the next
    // frames ease there. The direction's form turns from the camera's view by `influence`, 0 to 1.
    void LookAt(const GameObject& reference, bool extrapolate);
    void LookAt(Vec3 direction, bool extrapolate, float influence);
    Float2 VerticalLimits() const { return {MinimumX, MaximumX}; }
    void SetVerticalLimits(Float2 limits) { MinimumX = limits.x, MaximumX = limits.y; }
    Float2 HorizontalLimits() const { return horizontalClamp; }
    void SetHorizontalLimits(Float2 limits) { horizontalClamp = limits; }
    // One end of the pitch's range: the minimum when `minimum`, else the maximum.
    void SetVerticalClamp(float value, bool minimum);
    Quat ClampRotationAroundXAxis(Quat q) const;
    Quat ClampRotationAroundYAxis(Quat q) const;
    void SetTiltAngle(float angle) { tiltTarget = angle; }
    void SetVerticalOffset(float amount);
    // The kick becomes real aim: the camera stays where it is.
    void CombineVerticalOffset();
    void OnAimChange(bool isAiming);
    void UseOnlyCameraRotation() { onlyCameraTransform = true; }
    // After a slide: the body takes the camera's heading and the camera keeps its pitch.
    void PortBodyOrientationToCamera();
    void ClampHorizontalRotation(float min, float max);
    void UnClampHorizontal() { ClampHorizontal = false; }
    // The body's turn as it stands becomes the look's, as when it was put in a seat or taken out of one.
    void TakeBodyRotation();
    // The camera's pitch, 0 to 360; below 180 looks down.
    float VerticalAngle() const;
    // The camera target's signed pitch in degrees, positive looking down.
    float Pitch() const;
    Quat CameraTargetRotation() const { return m_CameraTargetRot; }
    Quat CharacterTargetRotation() const { return m_CharacterTargetRot; }

private:
    float Smooth(std::deque<float>& window, float step);
    void ApplyTargets(bool atOnce, float t);

    GameObject* m_CharacterBody = nullptr;
    GameObject* m_CameraTransform = nullptr;
    zv_PlayerReferences* playerReferences = nullptr;
    Quat m_CharacterTargetRot, m_CameraTargetRot;
    std::deque<float> rotArrayX, rotArrayY;
    float horizontalRotation = 0;
};

}  // namespace pelmix::shooter
