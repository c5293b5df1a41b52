// Physics on both client and server: colliders, bodies, triggers and casts over one collision world per game world.
// Layers pick what meets what through a matrix; a cast takes a mask of layers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shooter/engine/world.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btTypedConstraint;

namespace pelmix::shooter {

class RigidBody;
class WheelCollider;

// A mask of the 32 layers.
using LayerMask = uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
    return 1u << layer;
}

enum class ShapeKind { Box, Sphere, Capsule };

class Collider : public Component {
public:
    // Sizes are in the object's own space and take its scale when the collider is switched on.
    static Collider& Box(GameObject& object, Vec3 size, Vec3 center = {});
    static Collider& Sphere(GameObject& object, float radius, Vec3 center = {});
    // Upright, from centre - height / 2 to centre + height / 2.
    static Collider& Capsule(GameObject& object, float radius, float height, Vec3 center = {});

    ShapeKind Shape() const { return _shape; }
    Vec3 Size() const { return _size; }
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    Vec3 Center() const { return _center; }
    // Changing these rebuilds the collider when it is on.
    void SetBox(Vec3 size, Vec3 center = {});
    void SetSphere(float radius, Vec3 center = {});
    void SetCapsule(float radius, float height, Vec3 center = {});
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    // A trigger sees what moves: bodies, kinematic ones too, and character capsules. Asked, it sees the level's
    // colliders as well (a rotor that strikes a wall).
    bool TriggerSeesStatic() const { return _seesStatic; }
    void SetTriggerSeesStatic(bool sees) { _seesStatic = sees; }
    // Whether what it meets is pushed away; one that pushes nothing is still met, by casts and contacts alike.
    bool Pushes() const { return _pushes; }
    void SetPushes(bool pushes);
    // A character capsule, moved by sweeps and never part of a body.
    bool IsCharacter() const { return _character; }
    // The body that moves it: the nearest one on its object or above. A solid collider on the body's layer is a part
    // of that body's shape; any other follows it as an object of its own.
    RigidBody* AttachedBody() const;
    // Whether it is one of its body's parts rather than an object of its own.
    bool IsBodyPart() const { return _partOf != nullptr; }
    // The object in the collision world while the collider is on: its body's, for a part.
    btCollisionObject* Native() const;
    // The box in the world that holds the collider.
    void WorldBounds(Vec3& min, Vec3& max) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Collider();
    ~Collider() override;

protected:
    friend class PhysicsWorld;
    friend class RigidBody;
    // Builds the collision object anew from the component's settings.
    virtual void Rebuild();
    void Release();
    // Puts the collision object there at once, its bounds in the broadphase too: what only moves it leaves the
    // bounds behind, so triggers and casts would find it where it was.
    void PlaceNative(Vec3 position, Quat rotation);
    std::unique_ptr<btCollisionShape> MakeShape() const;

    ShapeKind _shape = ShapeKind::Box;
    Vec3 _size = Vec3::One();
    float _radius = 0.5f;
    float _height = 2;
    Vec3 _center;
    bool _trigger = false;
    bool _seesStatic = false;
    bool _pushes = true;
    // A character capsule: kinematic, moved only by its owner.
    bool _character = false;
    btCollisionObject* _native = nullptr;
    std::unique_ptr<btCollisionShape> _nativeShape;
    std::unique_ptr<btCollisionShape> _compound;
    // Set while the collider is a part of a body's compound shape; it then has no object of its own.
    RigidBody* _partOf = nullptr;
    int _layer = -1;
    Vec3 _placedPosition;
    Quat _placedRotation;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A moving body whose shape is made of the solid colliders of its object and of its children on the same layer, at
// their poses under it, down to a child that has a body or a character capsule of its own.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Share of speed lost per second, as drag.
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    float Drag() const { return _drag; }
    float AngularDrag() const { return _angularDrag; }
    bool IsKinematic() const { return _kinematic; }
    // A kinematic body follows its object and pushes dynamic ones.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _gravity; }
    void SetUseGravity(bool gravity);
    // Sweeps fast movement so that it does not pass through thin walls.
    void SetContinuous(bool continuous);
    // Degrees per second is not its unit: radians per second, as the physics has it.
    void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngular = radiansPerSecond; }

    // Where the mass is centred, in the object's own space (its scale left out). Until set it is the centre of the
    // parts' volumes.
    Vec3 CenterOfMass() const { return _centerOfMass; }
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    Vec3 WorldCenterOfMass() const;
    // About the centre of mass, along the object's axes, from every part.
    Vec3 InertiaTensor() const;
    // Builds the compound anew, as after a part was added, removed or moved under it.
    void RebuildShape();
    const std::vector<Collider*>& Parts() const { return _parts; }

    // A kinematic body's pose for the next step: it gets there in that step at the speed that the change asks, and
    // pushes what it meets that fast. Setting the object's pose instead takes it there at once, at no speed.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    // A kinematic body that asks for it also reports contacts with static colliders and other kinematic bodies.
    bool ContactsWithStatic() const { return _contactsWithStatic; }
    void SetContactsWithStatic(bool report) { _contactsWithStatic = report; }

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    // The speed of the body's point that is at that place.
    Vec3 PointVelocity(Vec3 worldPoint) const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push from the centre that weakens to nothing at the radius; `upwards` lifts the centre under the body.
    void AddExplosionForce(float force, Vec3 center, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    btRigidBody* Native() const;

private:
    friend class PhysicsWorld;
    friend class Collider;
    void Apply();
    void Release();
    void ApplyMass();
    void CollectParts(GameObject& object, std::vector<Collider*>& parts) const;
    // The pose of the centre of mass for the object's pose, and back.
    Vec3 NativePosition(Vec3 position, Quat rotation) const;
    Vec3 ObjectPosition(Vec3 nativePosition, Quat rotation) const;

    std::unique_ptr<btRigidBody> _native;
    std::unique_ptr<btCollisionShape> _shape;
    std::vector<std::unique_ptr<btCollisionShape>> _childShapes;
    std::vector<Collider*> _parts;
    // Each part's share of the mass, by volume, and its pose in the body's own space.
    std::vector<float> _shares;
    std::vector<std::pair<Vec3, Quat>> _partPoses;
    Vec3 _centerOfMass;
    bool _centerSet = false;
    Vec3 _inertia = Vec3::One();
    int _layer = -1;
    Vec3 _placedPosition;
    Quat _placedRotation;
    bool _hasTarget = false;
    Vec3 _targetPosition;
    Quat _targetRotation;
    bool _contactsWithStatic = false;
    bool _rebuilding = false;

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _kinematic = false;
    bool _gravity = true;
    bool _continuous = false;
    float _maxAngular = 7;
};

// Holds its object's body to another's at a point, as a shoulder or a hip does: the object swings within a cone about
// its own up axis at the anchor and twists about that axis, each within its span. The physics builds it once both
// bodies are in the world and drops it when either leaves; the two bodies never collide with each other.
class ConeTwistJoint : public Component {
public:
    RigidBody* Connected = nullptr;
    // In this object's own space.
    Vec3 Anchor;
    // Degrees either way.
    float SwingSpan1 = 45, SwingSpan2 = 45, TwistSpan = 30;

    bool IsBuilt() const { return _native != nullptr; }
    void OnEnable() override;
    void OnDisable() override;
    ~ConeTwistJoint() override;

private:
    friend class PhysicsWorld;
    btTypedConstraint* _native = nullptr;
    const btRigidBody* _own = nullptr;
    const btRigidBody* _other = nullptr;
};

struct RaycastHit {
    Vec3 Point;
    Vec3 Normal;
    float Distance = 0;
    Collider* Hit = nullptr;
    GameObject* Object = nullptr;
    // The root of the object hit, such as a player's.
    GameObject* Root = nullptr;
    RigidBody* Body = nullptr;
    const std::string& Tag() const { return Object->Tag(); }
};

struct ContactPoint {
    Vec3 Point;
    // From the other collider toward this one.
    Vec3 Normal;
    float Separation = 0;
};

// One collider's view of a touch with another.
struct Collision {
    Collider* Self = nullptr;
    Collider* Other = nullptr;
    GameObject* OtherObject = nullptr;
    RigidBody* OtherBody = nullptr;
    // The other's speed relative to this one's, at the first point.
    Vec3 RelativeVelocity;
    // The push this step, summed over the points.
    Vec3 Impulse;
    std::vector<ContactPoint> Points;
};

struct CastOptions {
    LayerMask Mask = AllLayers;
    bool IgnoreTriggers = true;
    // Colliders of this object and its children are never hit: the caster's own.
    GameObject* Ignore = nullptr;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();

    World& Owner() const { return _world; }
    Vec3 Gravity() const { return _gravity; }
    // Places the colliders of objects moved since the last step, so that a cast sees them where they are now.
    void SyncTransforms() { PlaceMoved(); }
    void SetGravity(Vec3 gravity);

    // The layer matrix: whether objects of the two layers touch. All do at first.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    LayerMask CollisionMask(int layer) const { return _matrix[layer]; }
    // Pairs of colliders that pass through each other, until one of them is destroyed; a switch off and on keeps it.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const CastOptions& options = {});
    bool Linecast(Vec3 from, Vec3 to, RaycastHit& hit, const CastOptions& options = {});
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const CastOptions& options = {});
    // What a sphere would hit moving that way; colliders it already touches at the start are not hit.
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                    const CastOptions& options = {});
    bool BoxCast(Vec3 center, Vec3 halfExtents, Quat orientation, Vec3 direction, float maxDistance, RaycastHit& hit,
                 const CastOptions& options = {});
    // Colliders within the radius of the point.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, const CastOptions& options = {});
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, const CastOptions& options = {});

    // One step: objects that moved are placed, bodies move, and trigger and contact news go out.
    void Step(float seconds);

    // For the character capsule.
    struct SweepHit {
        float Fraction = 1;
        Vec3 Point;
        Vec3 Normal;
        Collider* Hit = nullptr;
    };
    bool Sweep(const btCollisionShape& shape, Vec3 from, Vec3 to, Quat rotation, LayerMask mask,
               const btCollisionObject* self, SweepHit& hit);
    // The ways out of what the shape overlaps: for each, a unit normal and a depth.
    std::vector<std::pair<Vec3, float>> Penetrations(btCollisionObject& object, LayerMask mask);

    size_t ColliderCount() const { return _colliders.size(); }
    size_t JointCount() const { return _joints.size(); }

private:
    friend class Collider;
    friend class RigidBody;
    friend class ConeTwistJoint;
    void BuildJoints();
    void DropJoint(ConeTwistJoint& joint);
    friend class WheelCollider;
    struct Native;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void ForgetNative(btCollisionObject& object);
    // The collider that a hit on that object's child shape of that index means.
    static Collider* PartHit(const btCollisionObject* object, int childIndex);
    bool Accepts(const btCollisionObject* object, const CastOptions& options) const;
    void FillHit(Collider* collider, Vec3 point, Vec3 normal, float distance, RaycastHit& hit) const;
    bool ConvexCast(const btCollisionShape& shape, Vec3 from, Vec3 to, Quat rotation, RaycastHit& hit,
                    const CastOptions& options);
    std::vector<Collider*> Overlap(const btCollisionShape& shape, Vec3 center, Quat rotation,
                                   const CastOptions& options);
    void PlaceMoved();
    void UpdateTriggers();
    void UpdateContacts();

    World& _world;
    std::unique_ptr<Native> _native;
    Vec3 _gravity{0, -9.81f, 0};
    std::array<LayerMask, 32> _matrix;
    std::vector<Collider*> _colliders;
    std::vector<ConeTwistJoint*> _joints;
    std::vector<RigidBody*> _bodies;
    std::vector<WheelCollider*> _wheels;
    // Each trigger's colliders inside it at the last step.
    std::map<Collider*, std::set<Collider*>> _insideTriggers;
    // Touching pairs at the last step, lower address first.
    std::set<std::pair<Collider*, Collider*>> _touching;
};

}  // namespace pelmix::shooter
