/*
 * Moves one steered missile a frame at a time and reports where it bursts. Each step settles the
 * speed, works out the drift from the height above the ground, probes the fall with a ray, and
 * only then moves. After the burst, further steps do nothing.
 */
#include "shooter/modes/cruise_missile.h"

#include <algorithm>
#include <cmath>

namespace pelmix::shooter {

float zv_CruiseMissile::Responsiveness(World& world) const {
    RaycastHit hit;
    if (!world.Physics().Raycast(Position, Vec3(0, -1, 0), detectionThreshold, hit, {.Mask = collisionLayers})) {
        return turnResponsiveness;
    }
    // With the ground 25 below and a threshold of 50, nearness is 0.5 and the responsiveness 1.05,
    // halfway between 2 and 0.1.
    const float nearness = std::clamp(1 - hit.Distance / detectionThreshold, 0.f, 1.f);
    return turnResponsiveness + (minResponsiveness - turnResponsiveness) * nearness;
}

std::optional<Vec3> zv_CruiseMissile::Step(World& world, float deltaTime, float h, float v, bool boost) {
    if (alreadyExploded) return std::nullopt;
    if (!isControlable && lifetime >= launchSeconds) {
        isControlable = true;
        // The end of the launch jumps to full speed instead of accelerating to it.
        currentSpeed = maxSpeed;
    }
    const float limit = maxSpeed * (boost ? boostMultiplier : 1);
    const float target = isControlable ? limit : limit * 0.2f;
    const float change = acceleration * deltaTime;
    currentSpeed =
        currentSpeed < target ? std::min(target, currentSpeed + change) : std::max(target, currentSpeed - change);
    // Sideways and forward along the launch's heading, on the horizontal axes only.
    const float r = Responsiveness(world);
    const float radians = defaultYaw / 57.2957795f;
    const Vec3 right(std::cos(radians), 0, -std::sin(radians)), forward(std::sin(radians), 0, std::cos(radians));
    const Vec3 drift = (right * (h * r) + forward * (v * r)) * deltaTime * std::clamp(r * deltaTime, 0.f, 1.f);
    const float fall = currentSpeed * deltaTime;
    RaycastHit hit;
    lifetime += deltaTime;
    // The ray is as long as this frame's fall, so a fast missile cannot skip a thin surface.
    if (world.Physics().Raycast(Position, Vec3(0, -1, 0), fall, hit, {.Mask = collisionLayers})) {
        alreadyExploded = true;
        Position = hit.Point;
        return Position;
    }
    Position = Position + drift + Vec3(0, -fall, 0);
    // The small tolerance absorbs the rounding of the summed frame times.
    if (lifetime >= maxLifetime - 1e-4f) {
        alreadyExploded = true;
        return Position;
    }
    return std::nullopt;
}

}  // namespace pelmix::shooter
