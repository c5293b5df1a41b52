/*
 * Builds a billiard table in the simulation space and adds the rules the engine lacks: pocketing,
 * game events and cue ball spin. Strike sets the cue ball's velocity and spin and remembers the
 * shot's direction, speed and starting point. While the space steps, contact handlers subscribed
 * at construction pocket balls, raise the table's events and let spin bend the cue ball's path.
 * The spin effects read the remembered shot, which UpdateCueBallSpin clears once the cue ball is
 * slow. The handlers capture this table, so it must stay at one address for as long as its bodies
 * are stepped.
 */
#include "games/physics/billiard/table/billiard_physics.h"

#include "platform/async/random.h"
#include "platform/numeric/portable_math.h"

namespace pelmix::billiard {
namespace {

using namespace decimal_literals;
using simphys::Circle;
using simphys::Entity;
using simphys::Rectangle;
using simphys::Shape;

const Decimal Zero;

// Named constants of the table.
constexpr Decimal PocketAcceptanceRatio = 1.3_dec;
// Applied once per UpdateCueBallSpin call, whatever time has passed: a spin of 1 takes 351 calls
// to fall below the negligible 0.005.
constexpr Decimal SpinFrictionDecay = 0.985_dec;
// This factor and the two after it are the share of spin that remains, not the share lost: a side
// spin of 1 leaves a cushion as 0.7.
constexpr Decimal SideSpinCushionLoss = 0.7_dec;
constexpr Decimal VerticalSpinBallLoss = 0.6_dec;
constexpr Decimal SideSpinBallLoss = 0.85_dec;
constexpr Decimal FollowForceCoefficient = 0.65_dec;
constexpr Decimal DrawForceCoefficient = 0.75_dec;
constexpr Decimal ThrowForceCoefficient = 0.04_dec;
// In radians, about 14.3 degrees, reached with full side spin at speeds up to
// CushionSpinSpeedReference.
constexpr Decimal CushionSpinMaxAngle = 0.25_dec;
constexpr Decimal MaxDrawBackwardRatio = 0.50_dec;
constexpr Decimal CushionRunningSpeedBonus = 0.15_dec;
constexpr Decimal StopShotEnergyTransfer = 0.85_dec;
constexpr Decimal NaturalRollCoefficient = 0.12_dec;
constexpr Decimal SpinNegligibleThreshold = 0.005_dec;
constexpr Decimal MinSpeedForThrow = 5_dec;
constexpr Decimal CushionSpinSpeedReference = 100_dec;
// A cosine: the line to the object ball may stray about 18 degrees from the strike direction.
constexpr Decimal HeadOnThreshold = 0.95_dec;
constexpr Decimal NaturalRollMinDistance = 200_dec;
constexpr Decimal SpinToleranceForStopAndRoll = 0.05_dec;
constexpr Decimal SpinToleranceForEffects = 0.05_dec;

constexpr Decimal SpeedPerPower = 170_dec;
constexpr Decimal Pi = 3.14159265358979_dec;
constexpr Decimal HeadOnBand = 0.05_dec;
// Multiplies a squared distance, so the ramp is full at twice the minimum distance, 400 rather
// than 800.
constexpr Decimal NaturalRollRamp = 4_dec;
constexpr Decimal NaturalRollCap = 0.10_dec;
constexpr Decimal SideSpinDeflection = 0.50_dec;

struct Cushion {
    Decimal X, Y, Width, Height, Rotation;
};
// X and Y are box centres, so the first row's playing face lies at 484 - 100 = 384 and the end
// rails' faces at 869.8 - 100 = 769.8. A box mirrored across one axis needs the opposite Rotation;
// mirrored across both, it keeps the same one. The turned boxes stand at about 43 degrees by the
// corner pockets and 16 degrees by the side pockets.
const Cushion Cushions[18] = {
    {484_dec, 381_dec, 200_dec, 666.6_dec, 0_dec},
    {484_dec, -381_dec, 200_dec, 666.6_dec, 0_dec},
    {-484_dec, 381_dec, 200_dec, 666.6_dec, 0_dec},
    {-484_dec, -381_dec, 200_dec, 666.6_dec, 0_dec},
    {0_dec, 869.8_dec, 651.2_dec, 200_dec, 0_dec},
    {0_dec, -869.8_dec, 651.2_dec, 200_dec, 0_dec},
    {330.53552_dec, 911.1352_dec, 199_dec, 199_dec, 0.7504916_dec},
    {525.3352_dec, 719.2355_dec, 199_dec, 199_dec, -0.7504916_dec},
    {-330.53552_dec, 911.1352_dec, 199_dec, 199_dec, -0.7504916_dec},
    {-525.3352_dec, 719.2355_dec, 199_dec, 199_dec, 0.7504916_dec},
    {330.53552_dec, -911.1352_dec, 199_dec, 199_dec, -0.7504916_dec},
    {525.3352_dec, -719.2355_dec, 199_dec, 199_dec, 0.7504916_dec},
    {-330.53552_dec, -911.1352_dec, 199_dec, 199_dec, 0.7504916_dec},
    {-525.3352_dec, -719.2355_dec, 199_dec, 199_dec, -0.7504916_dec},
    {-507.69_dec, 116.263_dec, 200_dec, 200_dec, 0.2792527_dec},
    {-507.69_dec, -116.263_dec, 200_dec, 200_dec, -0.2792527_dec},
    {507.69_dec, 116.263_dec, 200_dec, 200_dec, -0.2792527_dec},
    {507.69_dec, -116.263_dec, 200_dec, 200_dec, 0.2792527_dec},
};

// The order here is the pocket index that IndexOf reports: 0 and 3 are the side pockets, the
// others the corners.
const Vector2 PocketCentres[6] = {{427_dec, 0_dec},  {408.5_dec, 794.2_dec},  {408.5_dec, -794.2_dec},
                                  {-427_dec, 0_dec}, {-408.5_dec, 794.2_dec}, {-408.5_dec, -794.2_dec}};

// The triangle, ball spacing 45.2 and row spacing 39.1443; slot 0 is the apex, 4 the centre, 10 and 14 the back
// corners.
const Vector2 RackSlots[15] = {
    {0_dec, 386_dec},          {22.6_dec, 425.1443_dec},  {-22.6_dec, 425.1443_dec}, {45.2_dec, 464.2887_dec},
    {0_dec, 464.2887_dec},     {-45.2_dec, 464.2887_dec}, {67.8_dec, 503.4330_dec},  {22.6_dec, 503.4330_dec},
    {-22.6_dec, 503.4330_dec}, {-67.8_dec, 503.4330_dec}, {90.4_dec, 542.5774_dec},  {45.2_dec, 542.5774_dec},
    {0_dec, 542.5774_dec},     {-45.2_dec, 542.5774_dec}, {-90.4_dec, 542.5774_dec},
};
// The slot of each ball before the two back corners are drawn: the eight ball in the centre, a stripe at the apex.
constexpr int SlotOfBall[15] = {2, 3, 5, 6, 9, 7, 8, 4, 11, 12, 10, 13, 0, 1, 14};

Decimal SinOf(Decimal angle) {
    return Decimal::FromDouble(PortableSin(angle.ToDouble()));
}
Decimal CosOf(Decimal angle) {
    return Decimal::FromDouble(PortableCos(angle.ToDouble()));
}

// Turned counterclockwise by `angle` radians.
Vector2 Turned(const Vector2& v, Decimal angle) {
    const Decimal c = CosOf(angle), s = SinOf(angle);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

// Handlers run at once, in list order, and share the same arguments by reference, so a change made
// by one is seen by the next. A handler must not add to or remove from the list being walked.
template <class... Arguments>
void Raise(const auto& handlers, Arguments&... arguments) {
    for (const auto& handler : handlers) handler(arguments...);
}

}  // namespace

BilliardPhysics::BilliardPhysics(Random& random)
    : SimulationSpace({.Friction = 0.965f, .SubStepsCount = 6, .SimulationDivisions = 2}) {
    // The solid is drawn before the stripe; swapping the two draws would change the rack that a
    // given random sequence yields.
    RackDraw draw;
    draw.Solid = random.Next(0, 7);
    draw.Stripe = random.Next(8, 15);
    Build(draw);
}

BilliardPhysics::BilliardPhysics(RackDraw draw)
    : SimulationSpace({.Friction = 0.965f, .SubStepsCount = 6, .SimulationDivisions = 2}) {
    Build(draw);
}

// Both draws index the slot table directly, so they must be ball indices from 0 to 14, and neither
// may be the eight ball, which would then leave the centre.
void BilliardPhysics::Build(RackDraw draw) {
    int slots[15];
    std::copy(std::begin(SlotOfBall), std::end(SlotOfBall), slots);
    // Balls 10 and 14 start in the back corner slots that bear their own indices, so each swap
    // sends a drawn ball to a corner and its occupant to the vacated slot. With Solid 0 and Stripe
    // 8, ball 0 goes to slot 10, ball 10 to slot 2, ball 8 to slot 14 and ball 14 to slot 11. A
    // Stripe of 14 changes nothing.
    std::swap(slots[draw.Solid], slots[10]);
    std::swap(slots[draw.Stripe], slots[14]);
    const auto makeBall = [](const Vector2& position, int type, int number) {
        auto ball = std::make_unique<BilliardBall>();
        ball->Entity.Position = position;
        ball->Entity.Radius = BallRadius;
        ball->Entity.Bounciness = 0.95_dec;
        ball->Type = type;
        ball->Number = number;
        return ball;
    };
    for (int i = 0; i < ColoredBallCount; ++i) {
        const int type = i < EightBallIndex ? SolidType : i == EightBallIndex ? EightBallType : StripeType;
        // Stripes are numbered from 1 again, index 8 giving 1 and index 14 giving 7, so Number
        // identifies a ball only together with Type.
        const int number = i < EightBallIndex ? i + 1 : i == EightBallIndex ? 8 : i - 7;
        ColoredBalls.push_back(makeBall(RackSlots[slots[i]], type, number));
    }
    CueBall = makeBall(CueBallStart, CueBallType, 0);
    CueBall->Entity.IsImportant = true;
    for (const Cushion& row : Cushions) {
        auto cushion = std::make_unique<Rectangle>();
        cushion->Position = {row.X, row.Y};
        cushion->Width = row.Width;
        cushion->Height = row.Height;
        cushion->Rotation = row.Rotation;
        cushion->IsFrozen = true;
        cushion->Bounciness = 0.92_dec;
        _cushions.push_back(std::move(cushion));
    }
    for (const Vector2& centre : PocketCentres) {
        auto pocket = std::make_unique<BilliardPocket>();
        pocket->Entity.Position = centre;
        pocket->Entity.Radius = PocketRadius;
        pocket->Entity.IsFrozen = true;
        // As a trigger the pocket reports contacts without pushing the ball away.
        pocket->Entity.IsTrigger = true;
        Pockets.push_back(std::move(pocket));
    }
    // Balls go in before cushions because the space lets no frozen solid body lead a pair; a
    // cushion added first would never be tested against the balls after it.
    for (auto& ball : ColoredBalls) SimulationSpace.AddEntity(ball->Entity);
    SimulationSpace.AddEntity(CueBall->Entity);
    for (auto& cushion : _cushions) SimulationSpace.AddEntity(*cushion);
    for (auto& pocket : Pockets) SimulationSpace.AddEntity(pocket->Entity);

    for (auto& ball : ColoredBalls) Subscribe(*ball);
    // The shared handlers must come before the cue ball's own: a cue ball that drops is then
    // already marked Pocketed when its spin handlers run.
    Subscribe(*CueBall);
    SubscribeCueBall();
}

// Matches by address, so a cushion, a pocket or a body of another table gives null.
BilliardPhysics::BilliardBall* BilliardPhysics::BallOf(const Entity& body) {
    for (auto& ball : ColoredBalls)
        if (&ball->Entity == &body) return ball.get();
    return &CueBall->Entity == &body ? CueBall.get() : nullptr;
}

BilliardPhysics::BilliardPocket* BilliardPhysics::PocketOf(const Entity& body) {
    for (auto& pocket : Pockets)
        if (&pocket->Entity == &body) return pocket.get();
    return nullptr;
}

// Returns -1 for the cue ball and -2 for a ball that is not on this table.
int BilliardPhysics::IndexOf(const BilliardBall& ball) const {
    if (&ball == CueBall.get()) return -1;
    for (int i = 0; i < static_cast<int>(ColoredBalls.size()); ++i)
        if (ColoredBalls[i].get() == &ball) return i;
    return -2;
}

int BilliardPhysics::IndexOf(const BilliardPocket& pocket) const {
    for (int i = 0; i < static_cast<int>(Pockets.size()); ++i)
        if (Pockets[i].get() == &pocket) return i;
    return -1;
}

// A pocketed ball stays in the space and is still tested, but as a frozen trigger it gets no
// response. That is why the handlers check Pocketed themselves. Position and Velocity are left to
// the caller.
void BilliardPhysics::SetPocketed(BilliardBall& ball, bool pocketed) {
    ball.Pocketed = pocketed;
    ball.Entity.IsFrozen = pocketed;
    ball.Entity.IsTrigger = pocketed;
}

bool BilliardPhysics::AnyMoving() const {
    for (const Entity* body : SimulationSpace.Entities())
        if (body->Velocity.LengthSquared() > 1) return true;
    return false;
}

void BilliardPhysics::TryPocket(BilliardBall& ball, BilliardPocket& pocket) {
    if (ball.Pocketed) return;
    // Contact alone is not enough: the ball's centre must lie within 1.3 pocket radii, the limit
    // included. A pocket of radius 30 would take a centre up to 39 away.
    const Decimal acceptance = pocket.Entity.Radius * PocketAcceptanceRatio;
    if ((ball.Entity.Position - pocket.Entity.Position).LengthSquared() > acceptance * acceptance) return;
    // The ball is marked and stopped before the event, so listeners see its final state. A
    // velocity left on it would keep AnyMoving true.
    SetPocketed(ball, true);
    ball.Entity.Velocity = {};
    Raise(OnBallPocket, ball, pocket);
}

void BilliardPhysics::Subscribe(BilliardBall& ball) {
    ball.Entity.OnCollisionEnter.push_back([this, &ball](Entity& other) {
        if (BilliardPocket* pocket = PocketOf(other)) return TryPocket(ball, *pocket);
        if (BilliardBall* touched = BallOf(other)) {
            if (ball.Pocketed || touched->Pocketed) return;
            Raise(OnBallsCollide, ball, *touched);
            if (&ball != CueBall.get() && touched != CueBall.get()) Raise(OnColoredBallsCollide, ball, *touched);
            return;
        }
        if (other.Kind() == Shape::Rectangle && !ball.Pocketed) Raise(OnBallHitRail, ball);
    });
    ball.Entity.OnCollisionStep.push_back([this, &ball](Entity& other) {
        if (!ball.Pocketed && other.Kind() == Shape::Rectangle) Raise(OnBallHitRail, ball);
    });
    // A ball can touch the rim while its centre is still too far out, so the attempt made when
    // contact began is repeated as long as the contact lasts.
    ball.Entity.OnCollisionStep.push_back([this, &ball](Entity& other) {
        if (ball.Pocketed) return;
        if (BilliardPocket* pocket = PocketOf(other)) TryPocket(ball, *pocket);
    });
}

void BilliardPhysics::SubscribeCueBall() {
    CueBall->Entity.OnCollisionEnter.push_back([this](Entity& other) {
        if (CueBall->Pocketed) return;
        BilliardBall* touched = BallOf(other);
        if (touched && touched != CueBall.get()) {
            if (!touched->Pocketed) {
                // Listeners are told before the spin effects alter the velocities of the two
                // balls.
                Raise(OnCueBallCollide, *touched);
                HandleCueBallObjectCollision(touched);
            }
            return;
        }
        if (other.Kind() == Shape::Rectangle) {
            HandleCueBallCushionCollision(EstimateCushionNormal(CueBall->Entity, static_cast<const Rectangle&>(other)));
            Raise(OnBallHitRail, *CueBall);
        }
    });
    CueBall->Entity.OnCollisionStep.push_back([this](Entity& other) {
        if (CueBall->Pocketed) return;
        BilliardBall* touched = BallOf(other);
        if (!touched || touched == CueBall.get() || touched->Pocketed) return;
        // Strike clears the flag but not the contacts. A ball the cue ball was already touching
        // brings no new enter event, so its spin effects are applied here, once.
        if (!_cueBallCollided) HandleCueBallObjectCollision(touched);
        Raise(OnCueBallCollide, *touched);
    });
}

// Forgets contacts and the last shot only; positions, velocities and pocketed balls stay as they
// are.
void BilliardPhysics::ResetSimulationState() {
    for (Entity* body : SimulationSpace.Entities()) body->ResetCollisionState();
    _cueBallCollided = false;
    _cueBallStartPosition = {};
    CueBall->SpinX = Zero;
    CueBall->SpinY = Zero;
    CueBall->OriginalStrikeDirection.reset();
    CueBall->OriginalStrikeSpeed = Zero;
}

void BilliardPhysics::Strike(Decimal strikePower, Decimal strikeAngle, Decimal hitPointX, Decimal hitPointY) {
    _cueBallCollided = false;
    _cueBallStartPosition = CueBall->Entity.Position;
    // Degrees counted from the X axis towards Y: 0 gives the direction (1, 0) and 90 gives (0, 1).
    // A power of 10 makes the speed 1700.
    const Decimal r = ((strikeAngle - 90) * Pi) / 180;
    const Vector2 direction(-SinOf(r), CosOf(r));
    const Vector2 velocity = direction * (SpeedPerPower * strikePower);
    CueBall->Entity.Velocity = velocity;
    CueBall->OriginalStrikeDirection = velocity.Normalized();
    CueBall->OriginalStrikeSpeed = velocity.Length();
    const Decimal h = hitPointX * hitPointX + hitPointY * hitPointY;
    // A hit point outside the unit circle is pulled back to its rim, so neither spin exceeds 1:
    // (3, 4) has h = 25 and becomes (0.6, 0.8).
    if (h > 1) {
        const Decimal root = Sqrt(h, Zero);
        hitPointX = hitPointX / root;
        hitPointY = hitPointY / root;
    }
    // The axes cross over: hitPointY becomes side spin, and a negative hitPointX becomes follow.
    // The point (0.6, 0.8) gives SpinX 0.8 and SpinY -0.6, which is draw.
    CueBall->SpinX = hitPointY;
    CueBall->SpinY = -hitPointX;
}

void BilliardPhysics::UpdateCueBallSpin() {
    BilliardBall& cue = *CueBall;
    if (cue.SpinX != Zero || cue.SpinY != Zero) {
        cue.SpinX = cue.SpinX * SpinFrictionDecay;
        cue.SpinY = cue.SpinY * SpinFrictionDecay;
        if (cue.SpinX.Abs() < SpinNegligibleThreshold) cue.SpinX = Zero;
        if (cue.SpinY.Abs() < SpinNegligibleThreshold) cue.SpinY = Zero;
    }
    // Below speed 1 the shot is over. Without a strike direction the stop, roll, follow, draw and
    // throw effects stay off until the next strike.
    if (cue.Entity.Velocity.LengthSquared() < 1) {
        cue.OriginalStrikeDirection.reset();
        cue.OriginalStrikeSpeed = Zero;
        cue.SpinX = Zero;
        cue.SpinY = Zero;
    }
}

// The order matters. Stop shot and natural roll need almost no spin, follow and draw need more
// than the same tolerance, so they exclude each other. The side deflection comes last to turn the
// velocity the others have left. Spin is reduced only at the end, so the effects all see its value
// at contact: a SpinY of 1 acts in full here and as 0.6 on the next ball.
void BilliardPhysics::HandleCueBallObjectCollision(BilliardBall* objectBall) {
    if (!objectBall || objectBall->Pocketed) return;
    BilliardBall& cue = *CueBall;
    _cueBallCollided = true;
    if (!ApplyStopShotEffect(*objectBall)) ApplyNaturalRollEffect();
    if (cue.SpinY.Abs() > SpinToleranceForEffects && cue.OriginalStrikeDirection) ApplyFollowOrDrawEffect();
    if (cue.SpinX.Abs() > SpinToleranceForEffects && cue.OriginalStrikeDirection) ApplyThrowToObjectBall(*objectBall);
    if (cue.SpinX.Abs() > SpinToleranceForEffects) ApplySideSpinDeflectionOnCueBall();
    cue.SpinY = cue.SpinY * VerticalSpinBallLoss;
    cue.SpinX = cue.SpinX * SideSpinBallLoss;
}

// A true result also keeps natural roll from running, even at the threshold itself, where the
// velocity is unchanged.
bool BilliardPhysics::ApplyStopShotEffect(BilliardBall& objectBall) {
    BilliardBall& cue = *CueBall;
    if (!cue.OriginalStrikeDirection) return false;
    if (cue.SpinX.Abs() > SpinToleranceForStopAndRoll || cue.SpinY.Abs() > SpinToleranceForStopAndRoll) return false;
    const Vector2 line = objectBall.Entity.Position - cue.Entity.Position;
    // Centres this close give no dependable line, and coinciding ones would divide by zero.
    if (line.LengthSquared() < 1) return false;
    const Vector2 unit = line / line.Length();
    const Decimal alignment = Dot(*cue.OriginalStrikeDirection, unit);
    if (alignment < HeadOnThreshold) return false;
    // An alignment of 0.975 gives t = 0.5 and leaves 0.575 of the velocity; a perfect hit leaves
    // 0.15. The clamp also catches an alignment rounded to just above 1.
    const Decimal t = Max(Min((alignment - HeadOnThreshold) / HeadOnBand, 1), Zero);
    cue.Entity.Velocity = cue.Entity.Velocity * (1 - StopShotEnergyTransfer * t);
    return true;
}

void BilliardPhysics::ApplyNaturalRollEffect() {
    BilliardBall& cue = *CueBall;
    if (!cue.OriginalStrikeDirection) return;
    if (cue.SpinX.Abs() > SpinToleranceForStopAndRoll || cue.SpinY.Abs() > SpinToleranceForStopAndRoll) return;
    const Decimal minimum = NaturalRollMinDistance * NaturalRollMinDistance;
    // The square of the straight distance from the strike point, not the length of the path, so a
    // ball that comes back off a rail may count as having barely moved.
    const Decimal travelled = (cue.Entity.Position - _cueBallStartPosition).LengthSquared();
    if (travelled < minimum) return;
    const Decimal ramp = Min(travelled / (minimum * NaturalRollRamp), 1);
    Vector2& velocity = cue.Entity.Velocity;
    const Decimal speed = velocity.Length();
    if (speed < 1) return;
    // At distance 200 the ramp is 0.25 and the bonus 3 percent of the speed; at 300 it is 6.75
    // percent, and from about 365 the cap holds it at 10.
    const Decimal bonus = Min(NaturalRollCoefficient * ramp * speed, NaturalRollCap * speed);
    const Vector2 direction = velocity.LengthSquared() > Zero ? velocity.Normalized() : *cue.OriginalStrikeDirection;
    velocity = velocity + direction * bonus;
    const Decimal strikeSpeed = cue.OriginalStrikeSpeed;
    const Decimal cap = strikeSpeed * strikeSpeed;
    // The bonus may not carry the cue ball past the speed of its strike.
    if (velocity.LengthSquared() > cap && cap > Zero) velocity = velocity * (strikeSpeed / velocity.Length());
}

// Needs OriginalStrikeDirection to be set, which the caller checks. The push follows the line of
// the strike, not the ball's present course.
void BilliardPhysics::ApplyFollowOrDrawEffect() {
    BilliardBall& cue = *CueBall;
    const Vector2 direction = *cue.OriginalStrikeDirection;
    const Decimal strikeSpeed = cue.OriginalStrikeSpeed;
    const bool follow = cue.SpinY > Zero;
    const Decimal force = follow ? FollowForceCoefficient : DrawForceCoefficient;
    Decimal push = cue.SpinY.Abs() * force * strikeSpeed;
    if (!follow) push = -push;
    Vector2 velocity = cue.Entity.Velocity + direction * push;
    const Decimal length2 = velocity.LengthSquared();
    if (length2 > strikeSpeed * strikeSpeed && length2 > Zero) velocity = velocity * (strikeSpeed / velocity.Length());
    if (!follow) {
        const Decimal back = -Dot(velocity, direction);
        // For a strike at 1000 and a SpinY of -0.5, the push is -375 and the limit 250. A cue ball
        // stopped by the hit would run back at 375, so 125 is added along the strike direction.
        const Decimal limit = strikeSpeed * MaxDrawBackwardRatio * cue.SpinY.Abs();
        if (back > limit) velocity = velocity + direction * (back - limit);
    }
    cue.Entity.Velocity = velocity;
}

void BilliardPhysics::ApplyThrowToObjectBall(BilliardBall& objectBall) {
    const BilliardBall& cue = *CueBall;
    if (cue.OriginalStrikeSpeed < MinSpeedForThrow) return;
    const Vector2& direction = *cue.OriginalStrikeDirection;
    // The strike direction turned a quarter turn counterclockwise. A SpinX of 0.5 and a strike at
    // 1000 push the object ball 20 that way; a negative SpinX pushes it the other way.
    const Vector2 across(-direction.Y, direction.X);
    objectBall.Entity.Velocity =
        objectBall.Entity.Velocity + across * (cue.SpinX * ThrowForceCoefficient * cue.OriginalStrikeSpeed);
}

void BilliardPhysics::ApplySideSpinDeflectionOnCueBall() {
    Vector2& velocity = CueBall->Entity.Velocity;
    if (velocity.LengthSquared() < 1) return;
    // Turns without changing the speed, by up to 0.5 radians, about 28.6 degrees, at full side
    // spin.
    velocity = Turned(velocity, CueBall->SpinX * SideSpinDeflection);
}

// Works in the box's own frame, where the faces are parallel to the axes, and turns the answer
// back. The result is a unit vector pointing out of the box.
Vector2 BilliardPhysics::EstimateCushionNormal(const Circle& ball, const Rectangle& rectangle) {
    const Decimal hw = rectangle.Width / 2, hh = rectangle.Height / 2;
    Vector2 offset = ball.Position - rectangle.Position;
    const bool rotated = rectangle.Rotation != Zero;
    if (rotated) {
        const Decimal c = rectangle.CosOfNegative(), s = rectangle.SinOfNegative();
        offset = {offset.X * c - offset.Y * s, offset.X * s + offset.Y * c};
    }
    // Depth of the centre behind each face, negative once it is outside that face, so the smallest
    // value names the face the ball is at. For the first cushion and a ball at (364, 400), left is
    // -20 and the others are positive, giving (-1, 0). Ties go to the first in the order right,
    // left, top, bottom.
    const Decimal right = hw - offset.X, left = offset.X + hw, top = hh - offset.Y, bottom = offset.Y + hh;
    const Decimal nearest = Min(Min(right, left), Min(top, bottom));
    const Vector2 local = nearest == right  ? Vector2(1, 0)
                          : nearest == left ? Vector2(-1, 0)
                          : nearest == top  ? Vector2(0, 1)
                                            : Vector2(0, -1);
    if (!rotated) return local;
    const Decimal c = rectangle.Cos(), s = rectangle.Sin();
    return {local.X * c - local.Y * s, local.X * s + local.Y * c};
}

void BilliardPhysics::HandleCueBallCushionCollision(const Vector2& cushionNormal) {
    BilliardBall& cue = *CueBall;
    if (cue.SpinX.Abs() <= SpinToleranceForEffects) return;
    const Vector2 velocity = cue.Entity.Velocity;
    if (velocity.LengthSquared() < 1) return;
    const Decimal speed = velocity.Length();
    // Full effect up to speed 100, then fading as the speed grows: at 400, f is 0.25, so a SpinX
    // of 1 turns the path by -0.0625 radians and changes the speed by 3.75 percent.
    const Decimal f = Min(1, CushionSpinSpeedReference / Max(speed, 1));
    const Decimal angle = -cue.SpinX * CushionSpinMaxAngle * f;
    Vector2 turned = Turned(velocity, angle);
    // A ball already leaving the cushion must not be turned back into it; the turn is then
    // dropped, while the speed change still applies.
    if (Dot(velocity, cushionNormal) > Zero && Dot(turned, cushionNormal) <= Zero) turned = velocity;
    const Vector2 tangent(cushionNormal.Y, -cushionNormal.X);
    // Positive when the spin runs with the ball's motion along the cushion, which speeds it up;
    // negative spin against the motion slows it. The velocity before the turn decides, and a ball
    // moving straight off the cushion keeps its speed.
    const Decimal running = cue.SpinX * Dot(velocity, tangent);
    const Decimal change = CushionRunningSpeedBonus * cue.SpinX.Abs() * f;
    const Decimal scale = running > Zero ? 1 + change : running < Zero ? 1 - change : Decimal(1);
    turned = turned * scale;
    const Decimal strikeSpeed = cue.OriginalStrikeSpeed;
    if (strikeSpeed > Zero && turned.LengthSquared() > strikeSpeed * strikeSpeed)
        turned = turned * (strikeSpeed / turned.Length());
    cue.Entity.Velocity = turned;
    cue.SpinX = cue.SpinX * SideSpinCushionLoss;
}

}  // namespace pelmix::billiard
