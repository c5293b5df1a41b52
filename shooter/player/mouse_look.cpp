#include "shooter/player/mouse_look.h"

#include <numeric>

#include "shooter/core/game_data.h"
#include "shooter/core/utility.h"
#include "shooter/player/ladder.h"
#include "shooter/player/player_references.h"

namespace pelmix::shooter {

void MouseLook::Init(World& world, GameObject& character, GameObject& camera, zv_PlayerReferences* references) {
    m_CharacterBody = &character;
    m_CameraTransform = &camera;
    m_CharacterTargetRot = character.LocalRotation();
    m_CameraTargetRot = camera.LocalRotation();
    FetchSettings(world);
    CurrentSensitivity = sensitivity;
    playerReferences = references;
}

void MouseLook::FetchSettings(World& world) {
    auto& profile = GameDataOf(world).RuntimeSettings();
    Preferences& preferences = PreferencesOf(world);
    sensitivity = profile.Get<float>(preferences, "Sensitivity", sensitivity);
    aimSensitivity = profile.Get<float>(preferences, "Aim Sensitivity", aimSensitivity);
    InvertHorizontal = profile.Get<bool>(preferences, "MouseH Invert", InvertHorizontal);
    InvertVertical = profile.Get<bool>(preferences, "MouseV Invert", InvertVertical);
    CurrentSensitivity = sensitivity;
}

Quat MouseLook::ExtraRotation() const {
    return Quat::Euler(verticalOffset, 0, tiltValue);
}

void MouseLook::Update(float deltaTime) {
    tiltValue += (tiltTarget - tiltValue) * Clamp01(deltaTime * 4);
}

float MouseLook::Smooth(std::deque<float>& window, float step) {
    if (!lookSettings.useSmoothing) return step;
    window.push_back(step);
    if (static_cast<float>(window.size()) >= lookSettings.framesOfSmoothing) window.pop_front();
    return std::accumulate(window.begin(), window.end(), 0.f) / static_cast<float>(window.size());
}

void MouseLook::Move(float inputX, float inputY, float deltaTime, const zv_Ladder* ladder) {
    if (!m_CharacterBody || !m_CameraTransform) return;
    horizontalRotation = CurrentSensitivity * inputX * (InvertHorizontal ? -1.f : 1.f);
    if (!ladder) {
        const float yaw = Smooth(rotArrayX, horizontalRotation);
        m_CharacterTargetRot = m_CharacterTargetRot * Quat::Euler(0, yaw, 0);
    } else {
        Vec3 facing = ladder->GetLookDirection();
        facing.y = 0;
        if (facing.SqrLength() > 1e-6f) {
            m_CharacterTargetRot =
                Slerp(m_CharacterTargetRot, Quat::LookRotation(facing.Normalized(), Vec3::Up()), deltaTime * 5);
        }
    }
    const float verticalRotation = CurrentSensitivity * inputY * (InvertVertical ? -1.f : 1.f);
    const float pitch = Smooth(rotArrayY, verticalRotation);
    m_CameraTargetRot = m_CameraTargetRot *
                        (onlyCameraTransform ? Quat::Euler(-pitch, horizontalRotation, 0) : Quat::Euler(-pitch, 0, 0));
    if (clampVerticalRotation) {
        m_CameraTargetRot =
            zv_MathUtility::ClampRotationAroundAxis(m_CameraTargetRot, MinimumX, MaximumX, RotationAxis::X);
    }
    if (ClampHorizontal) {
        Vec3 angles = m_CharacterTargetRot.EulerAngles();
        angles.y = zv_MathUtility::Clamp360Angle(angles.y, horizontalClampMin, horizontalClampMax);
        m_CharacterTargetRot = Quat::Euler(angles);
    }
    const Quat camera = m_CameraTargetRot * ExtraRotation();
    if (lookSettings.lerpMovement) {
        const float t = lookSettings.smoothTime * deltaTime;
        if (!onlyCameraTransform) {
            m_CharacterBody->SetLocalRotation(Slerp(m_CharacterBody->LocalRotation(), m_CharacterTargetRot, t));
        }
        m_CameraTransform->SetLocalRotation(Slerp(m_CameraTransform->LocalRotation(), camera, t));
    } else {
        if (!onlyCameraTransform) m_CharacterBody->SetLocalRotation(m_CharacterTargetRot);
        m_CameraTransform->SetLocalRotation(camera);
    }
}

void MouseLook::SetVerticalOffset(float amount) {
    verticalOffset = amount;
}

void MouseLook::CombineVerticalOffset() {
    m_CameraTargetRot = m_CameraTargetRot * Quat::Euler(verticalOffset, 0, 0);
    verticalOffset = 0;
    if (clampVerticalRotation) {
        m_CameraTargetRot =
            zv_MathUtility::ClampRotationAroundAxis(m_CameraTargetRot, MinimumX, MaximumX, RotationAxis::X);
    }
}

void MouseLook::OnAimChange(bool isAiming) {
    if (!isAiming) {
        CurrentSensitivity = sensitivity;
        return;
    }
    CurrentSensitivity = sensitivity * aimSensitivity;
    if (lookSettings.aimSensitivityAdjust == AimSensitivityAdjust::Relative && playerReferences) {
        const float fov = playerReferences->DefaultCameraFOV();
        if (fov > 0) CurrentSensitivity *= playerReferences->CameraFOV / fov;
    }
}

void MouseLook::PortBodyOrientationToCamera() {
    onlyCameraTransform = false;
    if (!m_CharacterBody || !m_CameraTransform) return;
    const Vec3 camera = m_CameraTransform->EulerAngles();
    m_CharacterBody->SetRotation(Quat::Euler(0, camera.y, 0));
    const Vec3 local = m_CameraTransform->LocalEulerAngles();
    m_CameraTransform->SetLocalRotation(Quat::Euler(local.x, 0, 0));
    m_CharacterTargetRot = m_CharacterBody->LocalRotation();
    m_CameraTargetRot = m_CameraTransform->LocalRotation();
    m_CameraTransform->SetLocalRotation(m_CameraTransform->LocalRotation() * ExtraRotation());
}

void MouseLook::ClampHorizontalRotation(float min, float max) {
    horizontalClampMin = min;
    horizontalClampMax = max;
    ClampHorizontal = true;
}

float MouseLook::VerticalAngle() const {
    return m_CameraTransform ? m_CameraTransform->LocalEulerAngles().x : 0;
}

float MouseLook::Pitch() const {
    const float x = m_CameraTargetRot.EulerAngles().x;
    return x > 180 ? x - 360 : x;
}

}  // namespace pelmix::shooter
