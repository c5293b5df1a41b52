/*
 * Accumulates look input into two target rotations, yaw for the body and pitch for the camera, and
 * writes them to the two objects. `Init` must supply both objects first, since `Move` does nothing
 * without them. Each frame `Update` refreshes the roll and the kick in `extraRotation`, then
 * `Move` turns the targets, clamps them and hands over to `ApplyTargets`. The targets are the
 * lasting state: whatever else turns the body has to be copied into them, or the next `Move`
 * writes the old heading back.
 */
#include "shooter/player/mouse_look.h"

#include <cmath>
#include <numeric>

#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/utility.h"
#include "shooter/player/ladder.h"
#include "shooter/player/player_references.h"

namespace pelmix::shooter {

void MouseLook::Init(World& world, GameObject& character, GameObject& camera, zv_PlayerReferences* references) {
    m_CharacterBody = &character;
    m_CameraTransform = &camera;
    // Starting from the rotations the objects already have keeps the first `Move` from snapping
    // the view.
    m_CharacterTargetRot = character.LocalRotation();
    m_CameraTargetRot = camera.LocalRotation();
    FetchSettings(world);
    CurrentSensitivity = sensitivity;
    playerReferences = references;
}

void MouseLook::FetchSettings(World& world) {
    auto& profile = GameDataOf(world).RuntimeSettings();
    Preferences& preferences = PreferencesOf(world);
    // The present values serve as fallbacks, so a setting that is absent changes nothing.
    sensitivity = profile.Get<float>(preferences, "Sensitivity", sensitivity);
    aimSensitivity = profile.Get<float>(preferences, "Aim Sensitivity", aimSensitivity);
    InvertHorizontal = profile.Get<bool>(preferences, "MouseH Invert", InvertHorizontal);
    InvertVertical = profile.Get<bool>(preferences, "MouseV Invert", InvertVertical);
    // This is the sensitivity without aiming; `OnAimChange` has to run again for the aim's factor
    // to return.
    CurrentSensitivity = sensitivity;
}

void MouseLook::Update(float deltaTime) {
    // A frame of 0.02 s closes 8 percent of the gap, so a tilt of 0 heading for 10 becomes 0.8.
    // The clamp makes a frame of 0.25 s or longer land on the target instead of overshooting.
    tiltValue += (tiltTarget - tiltValue) * Clamp01(deltaTime * 4);
    extraRotation = Quat::Euler(verticalOffset, 0, tiltValue);
}

void MouseLook::UpdateLook(World& world, const zv_Ladder* ladder) {
    // The gate reads as released while the cursor is free or a chat is focused.
    auto& input = world.Service<zv_GameInput>();
    Move(input.MouseX(), input.MouseY(), world.Time().DeltaTime, ladder);
}

float MouseLook::Smooth(std::deque<float>& window, float step) {
    if (!lookSettings.useSmoothing) return step;
    window.push_back(step);
    // With `framesOfSmoothing` at 5, the fifth step pushes out the oldest, and the mean then
    // covers the latest four. A step of 4 into an empty window returns 4, and a following 0
    // returns 2.
    if (static_cast<float>(window.size()) >= lookSettings.framesOfSmoothing) window.pop_front();
    return std::accumulate(window.begin(), window.end(), 0.f) / static_cast<float>(window.size());
}

void MouseLook::Move(float inputX, float inputY, float deltaTime, const zv_Ladder* ladder) {
    if (!m_CharacterBody || !m_CameraTransform) return;
    // Input counts as a turn per frame and is not scaled by `deltaTime`, which serves only the
    // ladder's turn and the easing.
    horizontalRotation = CurrentSensitivity * inputX * (InvertHorizontal ? -1.f : 1.f);
    if (!ladder) {
        rotAverageX = Smooth(rotArrayX, horizontalRotation);
        m_CharacterTargetRot = m_CharacterTargetRot * Quat::Euler(0, rotAverageX, 0);
    } else {
        Vec3 facing = ladder->GetLookDirection();
        // Only the ladder's heading matters: dropping the height keeps the body upright. A
        // direction that is nearly vertical has no heading left, so the body then keeps its
        // target.
        facing.y = 0;
        if (facing.SqrLength() > 1e-6f) {
            m_CharacterTargetRot =
                Slerp(m_CharacterTargetRot, Quat::LookRotation(facing.Normalized(), Vec3::Up()), deltaTime * 5);
        }
    }
    const float verticalRotation = CurrentSensitivity * inputY * (InvertVertical ? -1.f : 1.f);
    rotAverageY = Smooth(rotArrayY, verticalRotation);
    // The sign is flipped because a positive pitch looks down. With `onlyCameraTransform` the
    // camera takes the yaw as well, using the unsmoothed step, while the body is not written.
    m_CameraTargetRot = m_CameraTargetRot * (onlyCameraTransform ? Quat::Euler(-rotAverageY, horizontalRotation, 0)
                                                                 : Quat::Euler(-rotAverageY, 0, 0));
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    if (ClampHorizontal) {
        Vec3 angles = m_CharacterTargetRot.EulerAngles();
        angles.y = zv_MathUtility::Clamp360Angle(angles.y, horizontalClamp.x, horizontalClamp.y);
        m_CharacterTargetRot = Quat::Euler(angles);
    }
    ApplyTargets(!lookSettings.lerpMovement, lookSettings.smoothTime * deltaTime);
}

void MouseLook::ApplyTargets(bool atOnce, float t) {
    // The roll and kick go into the written rotation only, never into the target here, so they do
    // not add up from frame to frame.
    const Quat camera = m_CameraTargetRot * extraRotation;
    if (!atOnce) {
        if (!onlyCameraTransform) {
            m_CharacterBody->SetLocalRotation(Slerp(m_CharacterBody->LocalRotation(), m_CharacterTargetRot, t));
        }
        m_CameraTransform->SetLocalRotation(Slerp(m_CameraTransform->LocalRotation(), camera, t));
    } else {
        if (!onlyCameraTransform) m_CharacterBody->SetLocalRotation(m_CharacterTargetRot);
        m_CameraTransform->SetLocalRotation(camera);
    }
}

namespace {

// Brings an angle into the range from 0 up to 360: -90 becomes 270 and 725 becomes 5. fmod keeps
// the sign of its input, hence the second step.
float Positive(float degrees) {
    degrees = std::fmod(degrees, 360.f);
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

void MouseLook::LookAt(const GameObject& reference, bool extrapolate) {
    const Vec3 angles = reference.EulerAngles();
    m_CharacterTargetRot = Quat::Euler(0, Positive(angles.y), 0);
    m_CameraTargetRot = Quat::Euler(Positive(angles.x), 0, 0);
    if (extrapolate && m_CharacterBody && m_CameraTransform) ApplyTargets(true, 1);
}

void MouseLook::LookAt(Vec3 direction, bool extrapolate, float influence) {
    // A direction of almost no length cannot be normalized into a heading, so the view stays as it
    // is.
    if (!m_CameraTransform || direction.SqrLength() < 1e-12f) return;
    const Quat view = Slerp(m_CameraTransform->Rotation(), Quat::LookRotation(direction.Normalized(), Vec3::Up()),
                            Clamp01(influence));
    const Vec3 angles = view.EulerAngles();
    m_CharacterTargetRot = Quat::Euler(0, Positive(angles.y), 0);
    m_CameraTargetRot = Quat::Euler(Positive(angles.x), 0, 0);
    if (extrapolate && m_CharacterBody) ApplyTargets(true, 1);
}

void MouseLook::SetVerticalClamp(float value, bool minimum) {
    Float2 limits = VerticalLimits();
    (minimum ? limits.x : limits.y) = value;
    SetVerticalLimits(limits);
}

Quat MouseLook::ClampRotationAroundXAxis(Quat q) const {
    return zv_MathUtility::ClampRotationAroundAxis(q, MinimumX, MaximumX, RotationAxis::X);
}

Quat MouseLook::ClampRotationAroundYAxis(Quat q) const {
    return zv_MathUtility::ClampRotationAroundAxis(q, horizontalClamp.x, horizontalClamp.y, RotationAxis::Y);
}

void MouseLook::SetVerticalOffset(float amount) {
    verticalOffset = amount;
    // Rebuilt at once, so the new kick counts in the next write even if `Update` does not run
    // before it.
    extraRotation = Quat::Euler(amount, 0, tiltValue);
}

void MouseLook::CombineVerticalOffset() {
    // The kick is multiplied into the target before it is cleared; the other way round it would be
    // lost and the view would drop back. The clamp comes last because the sum may pass the pitch
    // limits.
    m_CameraTargetRot = m_CameraTargetRot * extraRotation;
    verticalOffset = 0;
    extraRotation = Quat::Euler(0, 0, tiltValue);
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
}

void MouseLook::OnAimChange(bool isAiming) {
    if (!isAiming) {
        CurrentSensitivity = sensitivity;
        return;
    }
    CurrentSensitivity = sensitivity * aimSensitivity;
    if (lookSettings.aimSensitivityAdjust == AimSensitivityAdjust::Relative && playerReferences) {
        const float fov = playerReferences->DefaultCameraFOV();
        // With sensitivity 3, aim factor 3, a default view of 60 degrees and a current one of 30,
        // the result is 4.5. The view is read at this call only, so later zooming does not alter
        // it.
        if (fov > 0) CurrentSensitivity *= playerReferences->CameraFOV / fov;
    }
}

void MouseLook::PortBodyOrientationToCamera() {
    onlyCameraTransform = false;
    if (!m_CharacterBody || !m_CameraTransform) return;
    // The heading is read in world space before the body turns, as that turn may carry the camera
    // along.
    const Vec3 camera = m_CameraTransform->EulerAngles();
    m_CharacterBody->SetRotation(Quat::Euler(0, camera.y, 0));
    const Vec3 local = m_CameraTransform->LocalEulerAngles();
    m_CameraTransform->SetLocalRotation(Quat::Euler(local.x, 0, 0));
    m_CharacterTargetRot = m_CharacterBody->LocalRotation();
    m_CameraTargetRot = m_CameraTransform->LocalRotation();
    m_CameraTransform->SetLocalRotation(m_CameraTransform->LocalRotation() * extraRotation);
}

void MouseLook::TakeBodyRotation() {
    // Without this the next `Move` would turn the body back to the heading from before.
    if (m_CharacterBody) m_CharacterTargetRot = m_CharacterBody->LocalRotation();
}

void MouseLook::ClampHorizontalRotation(float min, float max) {
    horizontalClamp = {min, max};
    ClampHorizontal = true;
}

float MouseLook::VerticalAngle() const {
    return m_CameraTransform ? m_CameraTransform->LocalEulerAngles().x : 0;
}

float MouseLook::Pitch() const {
    // Reads the target, so the kick and roll are left out, whereas `VerticalAngle` reads the
    // object with them applied. 350 becomes -10.
    const float x = m_CameraTargetRot.EulerAngles().x;
    return x > 180 ? x - 360 : x;
}

}  // namespace pelmix::shooter
