// Trigger and contact events: who entered, stayed in and left whom since the last step.
#include <algorithm>

#include "shooter/engine/physics.h"
#include "shooter/engine/physics_native.h"

namespace pelmix::shooter {

namespace {

// Turns overlaps and touches into enter, stay and exit calls on components. UpdateTriggers and
// UpdateContacts follow one pattern: gather the present pairs, compare them with those kept from
// the last call, queue events, store the new pairs, and only then call the components. Handlers
// may remove colliders, so queued pointers are checked against the registered ones before use; the
// check compares addresses and reads nothing through them. Notify passes each call to the
// collider's object and, for a part, to its body's object.
bool IsRegistered(const std::vector<Collider*>& colliders, Collider* collider) {
    return std::ranges::find(colliders, collider) != colliders.end();
}

// The collider's own object hears it, and so does its body's object when the collider is one of its parts.
template <class Call>
void Notify(Collider& collider, Call call) {
    // Gathered before the first call, because a handler that adds a component would otherwise
    // change the list being walked.
    std::vector<Component*> components;
    for (auto& component : collider.Object().Components()) components.push_back(component.get());
    RigidBody* body = collider.IsBodyPart() ? collider.AttachedBody() : nullptr;
    // Without the second test, components on the body's own object would hear the event twice.
    if (body && &body->Object() != &collider.Object()) {
        for (auto& component : body->Object().Components()) components.push_back(component.get());
    }
    for (Component* component : components) {
        if (component->IsActiveAndEnabled()) call(*component);
    }
}

bool ReportsStaticContacts(const btCollisionObject* object) {
    Collider* collider = ColliderOf(object);
    RigidBody* body = collider && collider->IsBodyPart() ? collider->AttachedBody() : nullptr;
    return body && body->IsKinematic() && body->ContactsWithStatic();
}

}  // namespace

void PhysicsWorld::UpdateTriggers() {
    struct Event {
        Collider* Trigger;
        Collider* Other;
        bool Enter;
    };
    std::vector<Event> events;
    for (Collider* trigger : _colliders) {
        if (!trigger->_trigger) continue;
        CastOptions options{CollisionMask(trigger->Object().Layer()), true, nullptr};
        RigidBody* own = trigger->AttachedBody();
        OverlapCallback callback(trigger->_native, [&](const btCollisionObject* object) {
            // Only what moves wakes a trigger, unless it asks for the level too: bodies, kinematic or not, and
            // character capsules; never the body it rides.
            if ((object->isStaticObject() && !trigger->_seesStatic) || !Accepts(object, options)) return false;
            return !own || own->Native() != object;
        });
        _native->world.contactTest(trigger->_native, callback);
        std::set<Collider*> now;
        // Only what overlaps it is inside: the contact test also reports some of what lies a few centimetres off,
        // depending on how the two are turned, so that a body standing by the edge and turning would go in and out.
        for (auto& touch : callback.Found) {
            // Depth is the distance with its sign turned: a gap of 0.02 gives -0.02 and stays out,
            // an overlap of 0.01 gives 0.01 and counts. The set folds several touching points of
            // one collider into one entry.
            if (touch.Depth >= 0) now.insert(PartHit(touch.Other, touch.OtherPart));
        }
        // A trigger seen for the first time gets an empty set, so everything inside it counts as
        // entering.
        std::set<Collider*>& before = _insideTriggers[trigger];
        for (Collider* other : now) {
            if (!before.contains(other)) events.push_back({trigger, other, true});
        }
        for (Collider* other : before) {
            if (!now.contains(other)) events.push_back({trigger, other, false});
        }
        before = std::move(now);
    }
    // Handlers run only after the walk over _colliders has ended, as they may add or remove
    // colliders.
    for (const Event& event : events) {
        if (!IsRegistered(_colliders, event.Trigger) || !IsRegistered(_colliders, event.Other)) continue;
        Collider& trigger = *event.Trigger;
        Collider& other = *event.Other;
        if (event.Enter) {
            Notify(trigger, [&](Component& c) { c.OnTriggerEnter(other); });
            // Asked again because the handlers just called may have removed either one.
            if (IsRegistered(_colliders, &trigger) && IsRegistered(_colliders, &other)) {
                Notify(other, [&](Component& c) { c.OnTriggerEnter(trigger); });
            }
        } else {
            Notify(trigger, [&](Component& c) { c.OnTriggerExit(other); });
            if (IsRegistered(_colliders, &trigger) && IsRegistered(_colliders, &other)) {
                Notify(other, [&](Component& c) { c.OnTriggerExit(trigger); });
            }
        }
    }
}

void PhysicsWorld::UpdateContacts() {
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind What;
        Collision ForA, ForB;
    };
    std::vector<Event> events;
    std::set<std::pair<Collider*, Collider*>> now;
    auto& dispatcher = _native->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        // The whole manifold is booked to the two parts named by its first point, even if later
        // points lie on others.
        Collider* a = PartHit(manifold->getBody0(), first.m_index0);
        Collider* b = PartHit(manifold->getBody1(), first.m_index1);
        if (!a || !b || a->_trigger || b->_trigger) continue;
        const btRigidBody* bodyA = btRigidBody::upcast(manifold->getBody0());
        const btRigidBody* bodyB = btRigidBody::upcast(manifold->getBody1());
        bool movingA = bodyA && !bodyA->isStaticOrKinematicObject();
        bool movingB = bodyB && !bodyB->isStaticOrKinematicObject();
        // A pair in which neither side is dynamic is dropped, unless a kinematic body asks for
        // contacts with the level.
        if (!movingA && !movingB && !ReportsStaticContacts(manifold->getBody0()) &&
            !ReportsStaticContacts(manifold->getBody1()))
            continue;
        Event event;
        event.ForA = {a, b, &b->Object(), b->AttachedBody(), {}, {}, {}};
        event.ForB = {b, a, &a->Object(), a->AttachedBody(), {}, {}, {}};
        btVector3 impulse(0, 0, 0);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Vec3 normal = FromBullet(point.m_normalWorldOnB);
            float separation = static_cast<float>(point.getDistance());
            event.ForA.Points.push_back({FromBullet(point.getPositionWorldOnA()), normal, separation});
            event.ForB.Points.push_back({FromBullet(point.getPositionWorldOnB()), -normal, separation});
            // Sums the push along the normals only, without friction. The normal points toward A,
            // so the sum is the push on A, and B gets its opposite.
            impulse += point.m_normalWorldOnB * point.getAppliedImpulse();
        }
        event.ForA.Impulse = FromBullet(impulse);
        event.ForB.Impulse = -FromBullet(impulse);
        btVector3 at = manifold->getContactPoint(0).getPositionWorldOnB();
        btVector3 velocityA = _native->VelocityAt(bodyA, at);
        btVector3 velocityB = _native->VelocityAt(bodyB, at);
        // The other's velocity as seen from this side: with A moving at (3, 0, 0) and B still, A
        // gets (-3, 0, 0) and B gets (3, 0, 0).
        event.ForA.RelativeVelocity = FromBullet(velocityB - velocityA);
        event.ForB.RelativeVelocity = FromBullet(velocityA - velocityB);
        auto key = std::minmax(a, b);
        // The key is sorted, so a pair is known again whichever way round the manifold lists it. A
        // further manifold of the same pair is skipped, so each pair has one event.
        if (!now.insert(key).second) continue;
        // Puts the sides in the order of the key, as the exit events below have them.
        if (key.first != a) std::swap(event.ForA, event.ForB);
        event.What = _touching.contains(key) ? Kind::Stay : Kind::Enter;
        events.push_back(std::move(event));
    }
    for (auto& [a, b] : _touching) {
        if (now.contains({a, b})) continue;
        // An exit has no manifold to read, so its points, impulse and velocity stay empty.
        Event event;
        event.What = Kind::Exit;
        event.ForA = {a, b, &b->Object(), b->AttachedBody(), {}, {}, {}};
        event.ForB = {b, a, &a->Object(), a->AttachedBody(), {}, {}, {}};
        events.push_back(std::move(event));
    }
    _touching = std::move(now);
    for (const Event& event : events) {
        for (const Collision* side : {&event.ForA, &event.ForB}) {
            // Leaves both sides, not just this one: if the first side's handlers removed either
            // collider, the second side hears nothing.
            if (!IsRegistered(_colliders, side->Self) || !IsRegistered(_colliders, side->Other)) break;
            Notify(*side->Self, [&](Component& c) {
                switch (event.What) {
                    case Kind::Enter: c.OnCollisionEnter(*side); break;
                    case Kind::Stay: c.OnCollisionStay(*side); break;
                    case Kind::Exit: c.OnCollisionExit(*side); break;
                }
            });
        }
    }
}

}  // namespace pelmix::shooter
