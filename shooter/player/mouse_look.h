// Look input turned into the body's yaw and the camera's pitch: smoothing over a few frames, the pitch clamp, an
// optional yaw clamp, a camera roll for slides and a vertical offset for a gun's kick.
#pragma once

#include <deque>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_Ladder;
class zv_PlayerReferences;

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
    float horizontalClampMin = -360, horizontalClampMax = 360;
    float tiltValue = 0, tiltTarget = 0;
    float verticalOffset = 0;
    bool onlyCameraTransform = false;
    MouseLookSettings lookSettings;

    void Init(World& world, GameObject& character, GameObject& camera, zv_PlayerReferences* references);
    // The runtime settings "Sensitivity", "Aim Sensitivity", "MouseH Invert" and "MouseV Invert".
    void FetchSettings(World& world);
    // Each late frame before `UpdateLook`: the roll eases toward its target.
    void Update(float deltaTime);
    // The input of this frame, already read; `ladder` turns the body toward it instead of the input's yaw.
    void Move(float inputX, float inputY, float deltaTime, const zv_Ladder* ladder);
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
    // The camera's pitch, 0 to 360; below 180 looks down.
    float VerticalAngle() const;
    // The camera target's signed pitch in degrees, positive looking down.
    float Pitch() const;
    Quat CameraTargetRotation() const { return m_CameraTargetRot; }
    Quat CharacterTargetRotation() const { return m_CharacterTargetRot; }

private:
    float Smooth(std::deque<float>& window, float step);
    Quat ExtraRotation() const;

    GameObject* m_CharacterBody = nullptr;
    GameObject* m_CameraTransform = nullptr;
    zv_PlayerReferences* playerReferences = nullptr;
    Quat m_CharacterTargetRot, m_CameraTargetRot;
    std::deque<float> rotArrayX, rotArrayY;
    float horizontalRotation = 0;
};

}  // namespace pelmix::shooter
