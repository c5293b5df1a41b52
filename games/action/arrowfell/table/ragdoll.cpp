/*
 * Simulates the fall in a private Box2D world: a chain of edges for the ground, six limbs and five
 * hinges, set in motion by one push in the constructor. Step then advances that world in fixed
 * slices of time, and Parts reads the limbs' places out for drawing. The world owns the bodies, so
 * the pointers in _limbs hold as long as _world does.
 */
#include "games/action/arrowfell/table/ragdoll.h"

#include <box2d/box2d.h>

namespace pelmix::arrowfell {
namespace {

constexpr int GroundPoints = 200;
constexpr double PhysicsStep = 1.0 / 120;
// At most 12 / 120 = 0.1 seconds are simulated in one call of Step, which bounds its cost after a
// stall.
constexpr int MostStepsAFrame = 12;
constexpr float LimbDensity = 1;
constexpr float Friction = 0.8F;

enum Kind { Head, Body, LeftArm, RightArm, LeftLeg, RightLeg };

}  // namespace

Ragdoll::Ragdoll(const Map& map, ArrowfellVector2 feet, float height, int faceDir, ArrowfellVector2 push)
    : _world(std::make_unique<b2World>(b2Vec2(0, -9.8F))) {
    // The ground, as the terrain is drawn, without the archers' stand-off. A chain collides on its right-hand side,
    // so it runs from right to left to hold things up.
    std::vector<b2Vec2> points;
    for (int i = GroundPoints; i >= 0; --i) {
        const float u = static_cast<float>(i) / GroundPoints;
        points.emplace_back(u * map.Width(), map.Height(u) * static_cast<float>(map.File.YScale));
    }
    b2BodyDef groundDef;
    b2Body* ground = _world->CreateBody(&groundDef);
    b2ChainShape chain;
    chain.CreateChain(points.data(), static_cast<int>(points.size()), points.front(), points.back());
    // The fixture keeps its own copy of the shape, so the local chain may go out of scope; the
    // limbs' shapes below rely on the same.
    ground->CreateFixture(&chain, 0)->SetFriction(Friction);

    // The proportions below are written for a figure 2.4 tall and scaled to the wanted height.
    const float unit = height / 2.4F;
    const auto add = [&](Kind kind, float x, float y, float w, float h) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(feet.x + x * unit * static_cast<float>(faceDir), feet.y + y * unit);
        b2Body* body = _world->CreateBody(&def);
        b2FixtureDef fixture;
        b2PolygonShape box;
        b2CircleShape circle;
        if (kind == Head) {
            circle.m_radius = w * unit / 2;
            fixture.shape = &circle;
        } else {
            box.SetAsBox(w * unit / 2, h * unit / 2);
            fixture.shape = &box;
        }
        fixture.density = LimbDensity;
        fixture.friction = Friction;
        // The ground keeps group 0, so the negative group does not stop the limbs from landing on
        // it.
        fixture.filter.groupIndex = -1;  // The limbs pass through one another.
        body->CreateFixture(&fixture);
        _limbs.push_back({body, {kind, 0, 0, 0, w * unit, h * unit}});
        return body;
    };
    b2Body* body = add(Body, 0, 1.35F, 0.36F, 0.8F);
    b2Body* head = add(Head, 0, 2.0F, 0.42F, 0.42F);
    b2Body* leftArm = add(LeftArm, -0.1F, 1.35F, 0.12F, 0.7F);
    b2Body* rightArm = add(RightArm, 0.1F, 1.35F, 0.12F, 0.7F);
    b2Body* leftLeg = add(LeftLeg, -0.08F, 0.5F, 0.14F, 0.9F);
    b2Body* rightLeg = add(RightLeg, 0.08F, 0.5F, 0.14F, 0.9F);

    // Initialize takes the anchors and the zero angle from where the bodies stand now, so the
    // hinges are made before the first step. The limits are radians from the upright pose: 0.6 is
    // about 34 degrees.
    const auto hinge = [&](b2Body* a, b2Body* b, float x, float y, float lower, float upper) {
        b2RevoluteJointDef joint;
        joint.Initialize(a, b, b2Vec2(feet.x + x * unit * static_cast<float>(faceDir), feet.y + y * unit));
        joint.enableLimit = true;
        joint.lowerAngle = lower;
        joint.upperAngle = upper;
        _world->CreateJoint(&joint);
    };
    hinge(body, head, 0, 1.75F, -0.6F, 0.6F);
    hinge(body, leftArm, 0, 1.65F, -2.5F, 2.5F);
    hinge(body, rightArm, 0, 1.65F, -2.5F, 2.5F);
    hinge(body, leftLeg, -0.06F, 0.95F, -1.2F, 1.2F);
    hinge(body, rightLeg, 0.06F, 0.95F, -1.2F, 1.2F);

    // The arrow throws the upper body back along its flight.
    const b2Vec2 impulse(push.x * body->GetMass(), push.y * body->GetMass());
    body->ApplyLinearImpulseToCenter(impulse, true);
    // Half the torso's impulse on a head of about half its mass (0.139 against 0.288 for a unit of
    // 1) starts both at nearly the same speed.
    head->ApplyLinearImpulseToCenter(0.5F * impulse, true);
}

// Defined here because the header only declares b2World, and unique_ptr needs the complete type to
// delete it.
Ragdoll::~Ragdoll() = default;

void Ragdoll::Step(double seconds) {
    _unstepped += seconds;
    // A remainder below one step waits for the next call: a frame of 0.02 s runs two steps and
    // keeps about 0.0033 s.
    for (int steps = 0; _unstepped >= PhysicsStep && steps < MostStepsAFrame; ++steps) {
        _world->Step(static_cast<float>(PhysicsStep), 8, 3);
        _unstepped -= PhysicsStep;
    }
    if (_unstepped > PhysicsStep) _unstepped = 0;  // A frame that came very late does not make the next ones race.
}

std::vector<RagdollPart> Ragdoll::Parts() const {
    std::vector<RagdollPart> parts;
    for (const Limb& limb : _limbs) {
        RagdollPart part = limb.Shape;
        part.X = limb.Body->GetPosition().x;
        part.Y = limb.Body->GetPosition().y;
        part.Angle = limb.Body->GetAngle();
        parts.push_back(part);
    }
    return parts;
}

}  // namespace pelmix::arrowfell
