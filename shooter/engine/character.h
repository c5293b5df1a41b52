// The player's and the bots' body: an upright capsule moved by sweeps, never by forces. It climbs steps up to its step
// offset and slopes up to its slope limit, slides along walls and steeper slopes, and reports which sides it touched.
#pragma once

#include <functional>

#include "shooter/engine/physics.h"

namespace pelmix::shooter {

enum CollisionFlags : unsigned { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

struct CapsuleHit {
    Collider* Hit = nullptr;
    Vec3 Point;
    Vec3 Normal;
    // The move that met it.
    Vec3 MoveDirection;
    float MoveLength = 0;
};

class CharacterCapsule : public Collider {
public:
    CharacterCapsule();

    // Moves by the delta at once, as far as the world lets it; the result tells which sides met something.
    unsigned Move(Vec3 delta);

    bool IsGrounded() const { return _grounded; }
    unsigned Flags() const { return _flags; }
    // Of the last move: the distance it really went over the time it took.
    Vec3 Velocity() const { return _velocity; }

    float CapsuleHeight() const { return _height; }
    float CapsuleRadius() const { return _radius; }
    Vec3 CapsuleCenter() const { return _center; }
    void SetHeight(float height) { SetCapsule(_radius, height, _center); }
    void SetRadius(float radius) { SetCapsule(radius, _height, _center); }
    void SetCenter(Vec3 center) { SetCapsule(_radius, _height, center); }

    float StepOffset = 0.3f;
    // Degrees; steeper ground is a wall.
    float SlopeLimit = 45;
    // The gap kept from everything, so that the next sweep starts free.
    float SkinWidth = 0.02f;
    float MinMoveDistance = 0.0001f;
    // Called for each thing met during a move.
    std::function<void(const CapsuleHit&)> OnHit;

    // Where the bottom of the capsule is, in the world.
    Vec3 Bottom() const;

private:
    struct Attempt {
        Vec3 Position;
        unsigned Flags = 0;
        Vec3 Ground;
    };
    Attempt Try(Vec3 start, Vec3 horizontal, float vertical, float stepUp);
    Vec3 Slide(Vec3 start, Vec3 move, bool down, Attempt& attempt);
    Vec3 Depenetrate(Vec3 position);
    bool OnEdge(Vec3 position, Vec3 point, float cosLimit, Vec3& ground);
    bool SweepTo(Vec3 from, Vec3 to, PhysicsWorld::SweepHit& hit);
    void Place(Vec3 position);
    unsigned Classify(Vec3 position, Vec3 point) const;

    Vec3 _moveStart;
    bool _grounded = false;
    unsigned _flags = 0;
    Vec3 _velocity;
};

}  // namespace pelmix::shooter
