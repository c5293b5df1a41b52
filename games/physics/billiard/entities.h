// The billiard engine's bodies: circles (balls, pocket triggers) and rotated boxes (cushions), their contact tests
// for one substep of motion, and the responses that turn a contact into new velocities and positions.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "games/physics/billiard/vector2.h"

namespace pelmix::billiard::simphys {

class Entity;

// What one contact test reports.
struct CollisionData {
    // Circle against circle: from the second body towards the first. Against a box: from the box towards the circle.
    Vector2 Normal;
    // When the contact begins, as a fraction of the substep's motion; 0 when the bodies already overlap.
    Decimal Time;
    Decimal PenetrationDepth;
};

// One pair found in contact in a substep; EntityA is the body whose test ran.
struct CollisionEvent {
    Entity* EntityA = nullptr;
    Entity* EntityB = nullptr;
    CollisionData Data;
};

using ContactHandler = std::function<void(Entity& other)>;

enum class Shape { Circle, Rectangle };

class Entity {
public:
    static constexpr Decimal MinVelocityThreshold = 1;

    explicit Entity(Shape shape) : _shape(shape) {}
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    Vector2 Position;
    // Displacement per unit of simulated time; a substep moves the body by Velocity / substepCount.
    Vector2 Velocity;
    Decimal Bounciness = Decimal::FromUnscaled(5, 1);
    Decimal Mass = 1;
    bool IsFrozen = false;
    // Takes part in tests and events, never in a response.
    bool IsTrigger = false;
    // A mark for the table's own use; the engine does not read it.
    bool IsImportant = false;

    // Called in the order they were added, from inside the space's step.
    std::vector<ContactHandler> OnCollisionEnter;
    std::vector<ContactHandler> OnCollisionStep;
    std::vector<ContactHandler> OnCollisionExit;

    // The space's divisor n = SubStepsCount * SimulationDivisions.
    int substepCount = 0;
    // Set by a contact response: the body then skips its own free move in that substep.
    bool hasCollidedThisStep = false;
    // Bodies touched in the current substep, in the order of detection.
    std::vector<Entity*> currentStepCollisions;
    // Bodies whose contact has begun and whose end this body has not yet seen.
    std::vector<Entity*> enteredCollisions;

    Shape Kind() const { return _shape; }
    Decimal InverseMass() const { return Mass <= Decimal() ? Decimal() : 1 / Mass; }

    // The contact test with the motion of one substep, and its bookkeeping: on a contact both bodies note each other;
    // without one, a contact that had begun ends for this body alone (OnCollisionExit).
    std::optional<CollisionData> Intersects(Entity& other);
    // Before the free moves: to the moment of contact, an impulse, the rest of the substep.
    virtual void ResolveCollision(Entity& other, const CollisionData& data) = 0;
    // After the free moves: pushes overlapping bodies apart.
    virtual void ForceResolveCollision(Entity& other, const CollisionData& data) = 0;

    // One substep of free motion, friction and the contact events of the substep.
    void Step(int newSubstepCount, Decimal subStepFriction);
    // Forgets every contact, so that the next one begins afresh.
    void ResetCollisionState();
    // The end of a contact that a skipped test would have seen.
    void NoteNoContact(Entity& other);

protected:
    virtual std::optional<CollisionData> Test(Entity& other) = 0;
    // The substep divisor of the tests: substepCount when above 1, else 1.
    int TestDivisor() const { return substepCount > 1 ? substepCount : 1; }

private:
    Shape _shape;
};

class Circle : public Entity {
public:
    static constexpr Decimal WallReboundSpeedDamping = Decimal::FromUnscaled(75, 2);

    Circle() : Entity(Shape::Circle) {}

    Decimal Radius = Decimal::FromUnscaled(5, 1);

    void ResolveCollision(Entity& other, const CollisionData& data) override;
    void ForceResolveCollision(Entity& other, const CollisionData& data) override;

protected:
    std::optional<CollisionData> Test(Entity& other) override;
};

// A box turned about its centre; a positive Rotation (radians) turns its first axis from X towards Y.
class Rectangle : public Entity {
public:
    struct Projection {
        Decimal Min, Max;
        bool Overlaps(const Projection& other) const { return Max > other.Min && Min < other.Max; }
        Decimal GetOverlap(const Projection& other) const {
            return pelmix::Min(Max, other.Max) - pelmix::Max(Min, other.Min);
        }
    };

    Rectangle() : Entity(Shape::Rectangle) {}

    Decimal Width = 1;
    Decimal Height = 1;
    Decimal Rotation;

    // cos and sin of Rotation, each through a double and back at 15 digits.
    Decimal Cos() const;
    Decimal Sin() const;
    // cos and sin of -Rotation, formed the same way.
    Decimal CosOfNegative() const;
    Decimal SinOfNegative() const;
    // (c, s) and (-s, c).
    std::pair<Vector2, Vector2> GetAxes() const;
    // Local (w, h), (-w, h), (-w, -h), (w, -h), turned and moved.
    std::vector<Vector2> GetVertices() const;
    static Projection Project(const Rectangle& rect, const Vector2& axis);
    std::optional<CollisionData> IntersectsStatically(const Rectangle& other) const;

    void ResolveCollision(Entity& other, const CollisionData& data) override;
    void ForceResolveCollision(Entity& other, const CollisionData& data) override;

protected:
    std::optional<CollisionData> Test(Entity& other) override;

private:
    struct Turn {
        Decimal Of, Cos, Sin, NegativeCos, NegativeSin;
        bool Known = false;
    };
    const Turn& Turned() const;
    mutable Turn _turn;
};

// The tests and responses, by shape; exposed for the casts and for tests.
std::optional<CollisionData> CircleAgainstCircle(const Circle& a, const Circle& b);
std::optional<CollisionData> CircleAgainstBox(const Circle& circle, const Rectangle& box);

}  // namespace pelmix::billiard::simphys
