// The bodies of the engine that carrom and AirSoccer run on: circles and axis-aligned boxes, their contact tests over
// one substep's displacement, their contact lists with the enter, step and exit events, and the responses that a
// space calls once a test has found a contact.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "games/physics/discs/vector2.h"

namespace pelmix::simphys {

class Entity;

// What one contact test reports.
struct CollisionData {
    // From the other body towards the tested one; against a box, from the box towards the circle.
    Vector2 Normal;
    // The fraction of the displacement, 0 to 1, at which the bodies first touch; 0 when they already overlap.
    Decimal Time;
    Decimal PenetrationDepth;
};

// Handlers called in the order they were added, each with the other body. `Add` gives the key that `Remove` takes.
class ContactEvent {
public:
    using Handler = std::function<void(Entity& other)>;

    int Add(Handler handler);
    void Remove(int key);
    // A handler may add or remove handlers; those take effect at the next event.
    void Raise(Entity& other) const;
    bool Empty() const { return _handlers.empty(); }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextKey = 1;
};

enum class Shape { Circle, Rectangle };

class Entity {
public:
    static constexpr Decimal Epsilon = Decimal::FromUnscaled(1, 9);
    static constexpr Decimal MinVelocityThreshold = Decimal::FromUnscaled(4, 8);

    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    Vector2 Position;
    // Displacement per step; the spaces spread it over their substeps.
    Vector2 Velocity;
    Decimal Bounciness;
    Decimal Mass;
    // Never moves; its velocity is held at zero.
    bool IsFrozen = false;
    // Takes part in tests and events, never in a response.
    bool IsTrigger = false;

    ContactEvent OnCollisionEnter;
    ContactEvent OnCollisionStep;
    ContactEvent OnCollisionExit;

    // Bodies reported in contact since the last `Step`, duplicates included.
    std::vector<Entity*> currentStepCollisions;
    // Bodies whose contact has begun and whose end this body has not yet seen.
    std::vector<Entity*> enteredCollisions;

    Shape Kind() const { return _shape; }
    // 0 for a mass of 0 or less.
    Decimal InverseMass() const { return Mass <= Decimal() ? Decimal() : 1 / Mass; }

    // The contact test over the current displacement, with its bookkeeping: on a contact each body notes the other;
    // without one, a contact that had begun ends for this body alone (`OnCollisionExit`).
    std::optional<CollisionData> Intersects(Entity& other);
    // What a test that finds no contact does besides: a contact that had begun ends for this body alone. For a test
    // that a cheaper one has shown to be needless.
    void NoteNoContact(Entity& other);
    // The impulse, with the motion of both bodies over the rest of the displacement.
    void ResolveCollision(Entity& other, const CollisionData& data);
    // Pushes overlapping bodies apart.
    void ForceResolveCollision(Entity& other, const CollisionData& data);
    // Places a body that lies beyond a wall on it, its speed across the wall turned inward and scaled by Bounciness.
    virtual void ResolveBorderCollision(Decimal minX, Decimal maxX, Decimal minY, Decimal maxY) = 0;

    // Fires the events of the contacts reported since the last call.
    void Step();
    // Forgets every contact without firing anything, so that the next one begins afresh.
    void ResetCollisionState();
    // Takes the state of the like body of another world: place, motion, material, flags, the size when the shapes
    // agree, and the contacts, each carried over to the body of this world that `counterpart` gives (a contact with a
    // body that has none is left out). The handlers stay this body's own.
    void TakeStateOf(const Entity& other, const std::function<Entity*(const Entity*)>& counterpart);

protected:
    explicit Entity(Shape shape) : _shape(shape) {}

private:
    Shape _shape;
};

class Circle final : public Entity {
public:
    Circle() : Entity(Shape::Circle) {}

    Decimal Radius;

    void ResolveBorderCollision(Decimal minX, Decimal maxX, Decimal minY, Decimal maxY) override;
};

// Centred on Position, its sides parallel to the axes.
class Rectangle final : public Entity {
public:
    Rectangle() : Entity(Shape::Rectangle) {}

    Decimal Width;
    Decimal Height;

    void ResolveBorderCollision(Decimal minX, Decimal maxX, Decimal minY, Decimal maxY) override;
};

// The tests by shape, without bookkeeping. Circle against box is always from the circle's side.
std::optional<CollisionData> CircleAgainstCircle(const Circle& a, const Circle& b);
std::optional<CollisionData> CircleAgainstBox(const Circle& circle, const Rectangle& box);
std::optional<CollisionData> BoxAgainstBox(const Rectangle& a, const Rectangle& b);

}  // namespace pelmix::simphys
