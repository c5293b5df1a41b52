/*
 * Builds the pitch as bodies in a physics space and turns strikes into motion. Field owns the
 * bodies, while the space and the goal, disc and ball entries refer to them. StrikeDefender clears
 * the last strike's results and gives one disc a velocity; as the space runs, OnBallContact notes
 * a goal or the striker's touch of the ball. IsMoving tells when all is at rest, and
 * RepositionOutOfBounds then can bring back discs that ended beyond the field.
 */
#include "games/board/airsoccer/field.h"

#include "platform/numeric/portable_math.h"

namespace pelmix::airsoccer {
namespace {

using namespace decimal_literals;
using simphys::Circle;
using simphys::Entity;
using simphys::Rectangle;

// Anything at or below this speed counts as standing still in IsMoving.
constexpr Decimal RestSpeed = 0.0001_dec;
constexpr float DegreesToRadians = 0.017453292f;

Vector2 V(Decimal x, Decimal y) {
    return {x, y};
}

struct BoxSpec {
    Decimal Width, Height, X, Y;
};
// The walls in the order the engine meets them: the sides, the far end with its goal's back, the near end with its.
const BoxSpec Walls[] = {
    {2, 9, -3.6_dec, 0},
    {2, 9, 3.6_dec, 0},
    {2.5_dec, 2, -2.1_dec, 5.5_dec},
    {2.5_dec, 2, 2.1_dec, 5.5_dec},
    {2.5_dec, 1.5_dec, 0, 5.75_dec},
    {2.5_dec, 2, -2.1_dec, -5.5_dec},
    {2.5_dec, 2, 2.1_dec, -5.5_dec},
    {2.5_dec, 1.5_dec, 0, -5.75_dec},
};

// Team 1's first places go through single precision, as they always have; for these tables it is exact.
Decimal NegatedThroughFloat(Decimal value) {
    return Decimal::FromFloat(-value.ToFloat());
}

}  // namespace

// The places are written for team 0, with y below zero; FormationPlace turns them round for team
// 1.
const std::array<Formation, FormationCount>& Formations() {
    static const std::array<Formation, FormationCount> formations = {{
        {V(0, -3.875_dec), V(2, -2.75_dec), V(-2, -2.75_dec), V(-0.65_dec, -1.25_dec), V(0.65_dec, -1.25_dec)},
        {V(0, -1.25_dec), V(1, -2.75_dec), V(-1, -2.75_dec), V(-2, -1.25_dec), V(2, -1.25_dec)},
        {V(0, -3.875_dec), V(1.25_dec, -2.875_dec), V(-1.25_dec, -2.875_dec), V(0, -1.875_dec), V(0, -0.75_dec)},
        {V(0, -3.875_dec), V(0.75_dec, -1), V(-0.75_dec, -1), V(2, -1), V(-2, -1)},
        {V(0, -3.375_dec), V(1.25_dec, -2.625_dec), V(-1.25_dec, -2.625_dec), V(2, -1.375_dec), V(-2, -1.375_dec)},
    }};
    return formations;
}

// A negative formation, such as the -1 of a player who has not chosen, means formation 0. Team 1's
// place is team 0's turned about the centre: disc 7 in formation 0 takes the third place, (-2,
// -2.75), and stands at (2, 2.75). The formation must be below FormationCount, as it is not
// checked here.
Vector2 FormationPlace(int disc, int formation) {
    const Formation& chosen = Formations()[formation < 0 ? 0 : formation];
    const Vector2 base = chosen[disc % DiscsPerTeam];
    return disc < DiscsPerTeam ? base * Decimal(1) : base * Decimal(-1);
}

Field::Field() {
    Build();
}

// The order in which bodies are added is fixed: goals, discs, ball, walls. Copy pairs the bodies
// of two fields by index and depends on it.
void Field::Build() {
    simphys::SpaceSettingsAirSoccer settings;
    settings.SubSteppingSpeed = 4;
    settings.SpaceSize = {5, 7};
    settings.Friction = 0.97f;
    _space = std::make_unique<simphys::SimulationSpaceAirSoccer>(settings);

    const auto add = [&](std::unique_ptr<Entity> body) -> Entity& {
        Entity& added = *body;
        _bodies.push_back(std::move(body));
        _space->AddEntity(added);
        return added;
    };
    for (int goal = 0; goal < 2; ++goal) {
        auto box = std::make_unique<Rectangle>();
        box->Width = 1.76_dec;
        box->Height = 0.25_dec;
        box->Position = {0, goal == 0 ? Decimal(-5) : Decimal(5)};
        box->IsFrozen = true;
        box->IsTrigger = true;
        box->Bounciness = 0;
        box->Mass = 1;
        // The plain pointer is taken before the body is moved into _bodies; it stays good because
        // the body itself does not move in memory.
        _goals[goal] = box.get();
        add(std::move(box));
    }
    for (int disc = 0; disc < DiscCount; ++disc) {
        auto circle = std::make_unique<Circle>();
        circle->Radius = sizes::DiscRadius;
        circle->Mass = 4;
        circle->Bounciness = 0.6_dec;
        const Vector2 base = Formations()[0][disc % DiscsPerTeam];
        circle->Position =
            disc < DiscsPerTeam ? base : Vector2{NegatedThroughFloat(base.X), NegatedThroughFloat(base.Y)};
        _defenders.push_back({circle.get(), TeamOfDisc(disc), -1});
        add(std::move(circle));
    }
    auto ball = std::make_unique<Circle>();
    ball->Radius = sizes::BallRadius;
    ball->Mass = 0.5_dec;
    ball->Bounciness = 1.1_dec;
    _ball = {ball.get(), BallTeam, -1};
    // The handler is tied to this very Field, so a field is duplicated through Copy, which builds
    // a new one with its own handler.
    ball->OnCollisionEnter.Add([this](Entity& other) { OnBallContact(other); });
    add(std::move(ball));
    for (const BoxSpec& wall : Walls) {
        auto box = std::make_unique<Rectangle>();
        box->Width = wall.Width;
        box->Height = wall.Height;
        box->Position = {wall.X, wall.Y};
        box->IsFrozen = true;
        box->Bounciness = 1;
        box->Mass = 1;
        add(std::move(box));
    }
}

std::unique_ptr<Field> Field::Copy() const {
    // The constructor has already made the same bodies in the same order, so only what changes in
    // play is carried over.
    auto copy = std::make_unique<Field>();
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        copy->_bodies[i]->Position = _bodies[i]->Position;
        copy->_bodies[i]->Velocity = _bodies[i]->Velocity;
    }
    copy->_ball.GoalIndex = _ball.GoalIndex;
    copy->_striker = _striker;
    copy->_strikerHitBall = _strikerHitBall;
    return copy;
}

void Field::OnBallContact(Entity& other) {
    // The first goal stands: once one is noted, later contacts of the ball change nothing, not
    // even the striker's touch. Goal 0 is the one at y = -5, goal 1 the one at y = 5.
    if (_ball.GoalIndex != -1) return;
    for (int goal = 0; goal < 2; ++goal) {
        if (&other == _goals[goal]) {
            _ball.GoalIndex = goal;
            return;
        }
    }
    // The check comes first because _striker is used as an index into the discs.
    if (IsDisc(_striker) && &other == _defenders[_striker].Body) _strikerHitBall = true;
}

void Field::ResetAllPositions(int team0Formation, int team1Formation) {
    for (int disc = 0; disc < DiscCount; ++disc) {
        Circle& body = *_defenders[disc].Body;
        body.Position = FormationPlace(disc, disc < DiscsPerTeam ? team0Formation : team1Formation);
        body.Velocity = {};
    }
    _ball.Body->Position = {};
    _ball.Body->Velocity = {};
    _ball.GoalIndex = -1;
    _space->ResetAllCollisionStates();
}

void Field::StopCoins() {
    // The ball is one of these bodies, so it stops too.
    for (Entity* body : _space->Entities()) body->Velocity = {};
}

void Field::StrikeDefender(int disc, float angle, float power) {
    // All this must come before the new velocity. With an old GoalIndex left in place,
    // OnBallContact would return at once and miss this strike's goal.
    _space->ResetAllCollisionStates();
    _striker = disc;
    _strikerHitBall = false;
    _ball.GoalIndex = -1;
    const float radians = angle * DegreesToRadians;
    const auto sine = static_cast<float>(PortableSin(radians));
    const auto cosine = static_cast<float>(PortableCos(radians));
    // Angle 0 points towards positive y and grows towards negative x, so 90 degrees gives about
    // (-1, 0). The power is the speed.
    const Vector2 direction{Decimal::FromFloat(-sine), Decimal::FromFloat(cosine)};
    _defenders[disc].Body->Velocity = direction * power;
}

bool Field::IsMoving() const {
    for (const Entity* body : _space->Entities()) {
        if (body->Velocity.Length() > RestSpeed) return true;
    }
    return false;
}

// Searches rows from y = 4 or -4, on the disc's own side, towards the centre and a little past it:
// from 4, the last of the 25 rows is at -0.8. In each row it starts at the middle and tries left
// before right, 0.21 apart, out to 1.89. Walls and goals are not looked at, and nothing is moved.
std::optional<Vector2> FreePlaceFor(const Field& field, int disc) {
    const Circle& moved = *field.Defenders()[disc].Body;
    const Decimal startY = moved.Position.Y < 0 ? Decimal(-4) : Decimal(4);
    const Decimal rowStep = startY > 0 ? -0.2_dec : 0.2_dec;
    const Decimal columnStep = 2.1_dec / 10;
    const auto isFree = [&](const Vector2& place) {
        for (int other = 0; other < DiscCount; ++other) {
            const Circle& body = *field.Defenders()[other].Body;
            // Discs that just touch do not count as overlapping.
            if (other != disc && simphys::Distance(place, body.Position) < moved.Radius + body.Radius) return false;
        }
        const Circle& ball = *field.Ball().Body;
        return simphys::Distance(place, ball.Position) >= moved.Radius + ball.Radius;
    };
    for (int row = 0; row < 25; ++row) {
        const Decimal y = startY + row * rowStep;
        for (int column = 0; column < 10; ++column) {
            for (const int sign : {-1, 1}) {
                const Vector2 place{sign * column * columnStep, y};
                if (isFree(place)) return place;
            }
        }
    }
    return std::nullopt;
}

bool Field::RepositionOutOfBounds() {
    std::vector<int> outside;
    for (int disc = 0; disc < DiscCount; ++disc) {
        if (_defenders[disc].Body->Position.Y.Abs() >= sizes::FieldEnd) outside.push_back(disc);
    }
    bool placedAll = true;
    for (const int disc : outside) {
        Circle& body = *_defenders[disc].Body;
        // Each disc is put down before the next is searched for, so two returning discs do not get
        // the same free place.
        const std::optional<Vector2> place = FreePlaceFor(*this, disc);
        placedAll = placedAll && place.has_value();
        // Without a free place the disc still comes back, to the middle of its end, where it may
        // overlap another; the false result tells the caller so.
        body.Position = place.value_or(Vector2{0, body.Position.Y < 0 ? Decimal(-4) : Decimal(4)});
        body.Velocity = {};
    }
    return placedAll;
}

}  // namespace pelmix::airsoccer
