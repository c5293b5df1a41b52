/*
 * Yaw and pitch are kept here and written over the body's and camera's angles at each update, so a
 * turn made on the object itself lasts only until the next one.
 */
#include "shooter/view/preview_player.h"

#include <algorithm>

#include "shooter/core/game_input.h"

namespace pelmix::shooter {

void PreviewPlayer::OnCreate() {
    _capsule = Object().GetComponent<CharacterCapsule>();
    if (!_capsule) {
        _capsule = &Object().AddComponent<CharacterCapsule>();
        _capsule->SetCapsule(0.4f, 1.8f, {0, 0.9f, 0});
    }
    if (!Camera) {
        Camera = &GetWorld().CreateObject("Camera", &Object());
        Camera->SetLocalPosition({0, 1.6f, 0});
    }
    // Starts from the object's own heading, so a spawn's yaw must be set before this component is
    // added.
    _yaw = Object().EulerAngles().y;
}

void PreviewPlayer::OnUpdate() {
    auto& input = GetWorld().Service<zv_GameInput>();
    _yaw += input.MouseX() * Sensitivity;
    // Moving the mouse up looks up, which is a smaller pitch.
    _pitch = std::clamp(_pitch - input.MouseY() * Sensitivity, -80.f, 80.f);
    Object().SetEulerAngles({0, _yaw, 0});
    Camera->SetLocalEulerAngles({_pitch, 0, 0});
}

void PreviewPlayer::OnFixedUpdate() {
    auto& input = GetWorld().Service<zv_GameInput>();
    float step = GetWorld().Time().DeltaTime;
    Vec3 wish = Object().Right() * input.Horizontal() + Object().Forward() * input.Vertical();
    wish.y = 0;
    // Normalized, so a diagonal walk is no faster than a straight one.
    Vec3 move = wish.Normalized() * Speed;
    // On the ground the fall stays at -2 instead of growing; a jump then replaces it with 5, which
    // rises about 1.3 units.
    _fall = _capsule->IsGrounded() ? -2.f : _fall - 9.81f * step;
    if (_capsule->IsGrounded() && input.Jump(GameInputType::Down)) _fall = 5;
    _capsule->Move({move.x * step, _fall * step, move.z * step});
}

}  // namespace pelmix::shooter
