// A body to look round the arena with before the match's own controller exists: it walks its capsule by the move
// actions and turns by the mouse, with its camera at eye height.
#pragma once

#include "shooter/engine/character.h"

namespace pelmix::shooter {

class PreviewPlayer : public Component {
public:
    float Speed = 4;
    // Degrees a unit of mouse movement.
    float Sensitivity = 0.15f;
    GameObject* Camera = nullptr;

    // Turns the body to that heading and the camera to that pitch, in degrees.
    void Face(float yaw, float pitch) { _yaw = yaw, _pitch = pitch; }
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    CharacterCapsule* _capsule = nullptr;
    float _yaw = 0, _pitch = 0, _fall = 0;
};

}  // namespace pelmix::shooter
