// The cruise missile that its executor steers: it falls from high above, slowly until its launch is over and then at
// full speed (more while the run input is held), drifting sideways and forward with the steering, which weakens close
// to the ground, and bursts on what it meets or when its life time is over.
#pragma once

#include <optional>

#include "shooter/engine/physics.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_CruiseMissile {
public:
    float maxSpeed = 50;
    float acceleration = 10;
    float turnResponsiveness = 2;
    float boostMultiplier = 1.5f;
    float maxLifetime = 10;
    float detectionThreshold = 50;
    float minResponsiveness = 0.1f;
    // The executor's view: how far it leans with the steering, and how fast it comes back.
    float cameraResponsiveness = 2, cameraReturnSpeed = 2;
    // How long the launch takes before the missile answers the steering.
    float launchSeconds = 1;
    LayerMask collisionLayers = AllLayers;

    Vec3 Position;
    // The launch's heading, degrees about the vertical.
    float defaultYaw = 0;
    float lifetime = 0;
    float currentSpeed = 0;
    bool isControlable = false;
    bool alreadyExploded = false;

    // The steering's responsiveness at this height above what lies below.
    float Responsiveness(World& world) const;
    // One frame: the steering (h sideways, v forward) and the boost; where it bursts, once, when it does.
    std::optional<Vec3> Step(World& world, float deltaTime, float h, float v, bool boost);
};

}  // namespace pelmix::shooter
