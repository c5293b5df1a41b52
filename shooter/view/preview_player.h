// A body to look round the arena with before the match's own controller exists: it walks its capsule by the move
// actions and turns by the mouse, with its camera at eye height.
#pragma once

#include <functional>

#include "shooter/engine/character.h"

namespace pelmix::shooter {

class PreviewPlayer : public Component {
public:
    float Speed = 4;
    // Degrees a unit of mouse movement.
    float Sensitivity = 0.15f;
    GameObject* Camera = nullptr;
    // The body went with its scene, as a match's map closing takes it.
    std::function<void()> Destroyed;

    // Turns the body to that heading and the camera to that pitch, in degrees.
    void Face(float yaw, float pitch) { _yaw = yaw, _pitch = pitch; }
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnDestroy() override {
        if (Destroyed) Destroyed();
    }

private:
    CharacterCapsule* _capsule = nullptr;
    float _yaw = 0, _pitch = 0, _fall = 0;
};

}  // namespace pelmix::shooter
