// The player's cue: placing the cue ball, turning the cue, the hit point, the power bar and the strike; the aim that
// goes to the others and the aim of the player on turn as they see it; the aim guide; the developer's pocket tester.
#include <cmath>
#include <numbers>

#include "client/core/client_code.h"
#include "games/billiard/rules.h"
#include "games/billiard/table/billiard_table.h"
#include "games/billiard/table/table_scene.h"
#include "platform/log/log.h"
#include "platform/ui/motion/extensions.h"

namespace pelmix::billiard {
namespace {

using namespace table_scene;

constexpr double Degrees = 180 / std::numbers::pi;
// In seconds, like Now(), from which AimChanged takes the time since the last aim was sent.
constexpr double AimInterval = 0.5;
// One threshold for three measures in SendAim: degrees of the cue, scene units of the cue ball and
// the hit point on its disc of radius 1.
constexpr float MinimumChangeThreshold = 0.01f;
constexpr char Red[] = "#CCFF0000";
// The pocket tester's tints, and how far round a pocket a ball still drops.
constexpr char InsideZone[] = "#00FF00", OutsideZone[] = "#99FFFF00";
// 1.3 as a decimal: in the tester a ball drops when its centre lies within 1.3 pocket radii of the
// pocket's centre.
const Decimal AcceptanceRatio = Decimal::FromUnscaled(13, 1);

// The inverse of Scene: a scene unit is 100 table units, so (1, -2) becomes (100, -200). The views
// work in scene units, the simulation in table units.
Vector2 TableOf(QVector2D at) {
    return {Decimal::FromFloat(at.x()) * 100, Decimal::FromFloat(at.y()) * 100};
}

// Cuts toward zero after four decimals: 0.12349 becomes 0.1234 and -0.12349 becomes -0.1234.
double Truncated(double value) {
    return std::trunc(value * 10000) / 10000;
}

}  // namespace

// The restriction flag counts in pool points alone, while a break or a break foul keeps the cue
// ball in the kitchen in any mode.
bool BilliardTable::KitchenOnly() const {
    return _isBreaking || _isBreakFoul || (_poolPoints && _isKitchenRestricted);
}

// The press decides what the drag does, by setting one of two flags that MoveTable and
// ReleaseTable then go by. The tester comes first, as it works whoever is on turn.
void BilliardTable::PressTable(double x, double y) {
    const QVector2D at(static_cast<float>(x), static_cast<float>(y));
    if (_tester) return TesterPress(at);
    if (!_table || !MyTurn() || _hitPanelOpen || _isSimulating) return;
    const double radius = (BilliardPhysics::BallRadius / 100).ToDouble();
    // A finger is wider than the ball: the cue ball is taken a little way round it.
    if (_canMoveCueBall && (at - _motion[CueView].At).length() <= std::max(radius * 2.2, 0.45)) {
        _isMovingCueBall = true;
        _cueBallInitialPosition = _motion[CueView].At;
        // Added to every later touch, so that the ball keeps its place relative to the finger and
        // does not jump under it.
        _cueBallTouchOffset = _motion[CueView].At - at;
        ClearAim();
        return;
    }
    _isRotatingCue = true;
    // The press gives just a reference angle about the cue's pivot; the cue turns by the
    // differences from it and does not swing to the finger.
    _lastTouchAngle = std::atan2(y - _cueY, x - _cueX) * Degrees;
}

void BilliardTable::MoveTable(double x, double y) {
    const QVector2D at(static_cast<float>(x), static_cast<float>(y));
    if (_tester) return TesterMove(at);
    if (!_table) return;
    if (_isMovingCueBall) return PlaceCueBall(at + _cueBallTouchOffset);
    if (!_isRotatingCue) return;
    // From 179 to -179 degrees the difference is -358, which is skipped; from 10 to 13 it is 3 and
    // the cue turns by 3.
    const double angle = std::atan2(y - _cueY, x - _cueX) * Degrees;
    const double turn = angle - _lastTouchAngle;
    // Across the seam behind the cue the angle jumps by a whole turn: that is no turn of the cue.
    if (std::abs(turn) < 175) _strikeAngle += turn;
    // Moved on even when the step was skipped: with the reference left at 179, the next touches
    // beyond the seam would be skipped too and the cue would stand still.
    _lastTouchAngle = angle;
    AimChanged();
}

void BilliardTable::ReleaseTable() {
    if (_tester) return TesterRelease();
    if (_isMovingCueBall) {
        // Cleared before the calls below: PlaceCueBall shows the kitchen during a drag, and
        // DrawAimGuide draws no guide of one's own until the drag is over.
        _isMovingCueBall = false;
        _kitchenShown = false;
        if (CueBallOverlaps()) {
            _looks[CueView].Overlay.clear();
            PlaceCueBall(_cueBallInitialPosition);
            _kitchenShown = false;
        } else {
            PlaySound(SoundType::CueBallPlace);
        }
        // PlaceCueBall sets the overlay anew from the overlap at the place it returns to, so it is
        // cleared again after that call.
        _looks[CueView].Overlay.clear();
        AimChanged();
    }
    _isRotatingCue = false;
    ShowBalls();
    emit moved();
}

// Finds the nearest shown coloured ball within 1.6 radii of the point, or -1. The cue ball is not
// looked at; at equal distances the lower index stays.
int BilliardTable::BallAt(QVector2D at) const {
    const float reach = (BilliardPhysics::BallRadius / 100).ToFloat() * 1.6f;
    int nearest = -1;
    for (int i = 0; i < 15; ++i) {
        if (!_motion[i].Shown) continue;
        const float distance = (_motion[i].At - at).length();
        if (distance <= reach && (nearest < 0 || distance < (_motion[nearest].At - at).length())) nearest = i;
    }
    return nearest;
}

void BilliardTable::TapTable(double x, double y) {
    if (!_table || _tester) return;
    if (const int ball = BallAt({static_cast<float>(x), static_cast<float>(y)}); ball >= 0) ClickBall(ball);
}

// During a call a ball can lie under the pocket's touch area. The tap then goes to the ball if its
// centre is nearer than the pocket's, and to the pocket otherwise, also when both are equally far.
void BilliardTable::TapPocket(int pocketIndex, double x, double y) {
    if (!_table || pocketIndex < 0 || pocketIndex >= PocketCount) return;
    const QVector2D at(static_cast<float>(x), static_cast<float>(y));
    if (_isProModeSelectionActive && !_tester) {
        const int ball = BallAt(at);
        const QVector2D pocket = Scene(_table->Pockets[pocketIndex]->Entity.Position);
        if (ball >= 0 && (_motion[ball].At - at).length() < (pocket - at).length()) return ClickBall(ball);
    }
    ClickPocket(pocketIndex);
}

// Keeps three places in step: the view, the simulation's ball and the pivot of the cue. The wanted
// point, in scene units, is first brought within the cushions by a ball's radius, so any input
// ends on the table.
void BilliardTable::PlaceCueBall(QVector2D at) {
    const float r = (_table->CueBall->Entity.Radius / 100).ToFloat();
    const float halfWidth = static_cast<float>(HalfWidth), halfLength = static_cast<float>(HalfLength);
    float x = std::clamp(at.x(), r - halfWidth, halfWidth - r);
    float y = std::clamp(at.y(), r - halfLength, halfLength - r);
    if (KitchenOnly()) {
        _kitchenShown = _isMovingCueBall;
        // Narrows the range already clamped: behind the line y runs from the near cushion to minus
        // half of halfLength, so a drag to y = 2 stops on the line.
        y = std::clamp(y, r - halfLength, -0.5f * halfLength);
    }
    _motion.Snap(CueView, {x, y}, true);
    // Must come before CueBallOverlaps, which reads the simulation's position and not the view's.
    _table->CueBall->Entity.Position = TableOf({x, y});
    _cueX = x;
    _cueY = y;
    _looks[CueView].Overlay = CueBallOverlaps() ? Red : "";
    ShowBalls();
    emit moved();
}

// Compares in table units with the circles that are neither frozen nor triggers; other shapes,
// such as rectangles, do not count.
bool BilliardTable::CueBallOverlaps() const {
    const auto& cue = _table->CueBall->Entity;
    for (const simphys::Entity* body : _table->SimulationSpace.Entities()) {
        if (body == &cue || body->IsFrozen || body->Kind() != simphys::Shape::Circle) continue;
        const auto* circle = static_cast<const simphys::Circle*>(body);
        if (circle->IsTrigger) continue;
        // The extra 1 is a hundredth of a scene unit of clearance: with two radii of 30, centres
        // 60.5 apart still overlap and 61 apart do not.
        if (simphys::Distance(circle->Position, cue.Position) < circle->Radius + cue.Radius + 1) return true;
    }
    return false;
}

void BilliardTable::PressBar() {
    if (!_table || !MyTurn() || _hitPanelOpen || _isSimulating) return;
    _isStriking = true;
    _pull = 0;
}

// The first LeastPull of the way is slack. Beyond it the power grows evenly to 1 over MaxPull, so
// LeastPull plus half of MaxPull gives 0.5 and draws the cue back by 1.5. The raw pull is kept for
// ReleaseBar.
void BilliardTable::PullBar(double pull) {
    if (!_isStriking) return;
    _pull = pull;
    _power = Truncated(std::clamp(pull - LeastPull, 0.0, MaxPull) / MaxPull);
    _cueBack = 3 * _power;
    emit moved();
}

void BilliardTable::ReleaseBar() {
    if (!_isStriking) return;
    _isStriking = false;
    // Pushing the bar back into the slack calls the stroke off. The turn is asked again because it
    // may have passed on during the pull.
    if (_pull > LeastPull && MyTurn()) SendStrike(_power);
    // SendStrike sets _strikeAnimation, and then the cue stays drawn back; without a strike it
    // returns at once.
    if (!_strikeAnimation) _cueBack = 0;
    _power = 0;
    _pull = 0;
    emit moved();
    emit changed();
}

// Sends the stroke with a small random error: up to 0.1 degrees in angle and 0.06 in power.
// Nothing is simulated here and _strikeAngle stays as aimed; the balls roll once OnStrike brings
// the server's record, with the angle to play.
void BilliardTable::SendStrike(double power) {
    Random& random = _client.GetRandom();
    const double angle = Truncated(_strikeAngle + Utils::Random(random, -0.1f, 0.1f));
    // The jitter may take a gentle stroke below nothing: it arrives as none.
    const double jittered = std::clamp(power + Utils::Random(random, -0.06f, 0.06f), 0.0, 1.0);
    const Decimal thousand = 1000;
    Call(BilliardClientAction::Strike,
         client_action::Strike{.CueBallPosition = _table->CueBall->Position(),
                               .StrikeAngle = static_cast<float>(angle),
                               .StrikePower = static_cast<float>(jittered),
                               .HitPointX = Decimal::FromFloat(_hitPoint.x() * 1000) / thousand,
                               .HitPointY = Decimal::FromFloat(_hitPoint.y() * 1000) / thousand});
    Log::Debug("[Billiard] {} strikes at {} with {} from ({}, {})", MyId(), angle, jittered,
               _table->CueBall->Position().X.ToString(), _table->CueBall->Position().Y.ToString());
    _strikeAnimation = true;
    // Any state but 1 stops the sending of aims, also of one that AimChanged has already
    // scheduled, and keeps a tap on a ball from turning the cue.
    _turnState = 0;
    _hitPanelOpen = false;
    ClearAim();
    ShowBalls();
}

// Takes the sign of the direction: 5 counts as 1, and 0 or a turn that is not ours stops the
// turning. The first step is made at once, so even a short press has an effect.
void BilliardTable::HoldRotate(int direction) {
    _rotating = MyTurn() ? std::clamp(direction, -1, 1) : 0;
    if (_rotating == 0) return;
    ApplyPreciseRotate(_rotating * PreciseRotateStep);
    StartFrames();
}

// The angle must hold still while the power bar is pulled, as ReleaseBar strikes with whatever
// angle stands then.
void BilliardTable::ApplyPreciseRotate(double delta) {
    if (!MyTurn() || _isSimulating || _isStriking) return;
    _strikeAngle += delta;
    AimChanged();
}

// While the panel is open, PressTable and PressBar take no new press.
void BilliardTable::OpenHitPointPanel() {
    if (!MyTurn()) return;
    _hitPanelOpen = true;
    emit changed();
}

void BilliardTable::CloseHitPointPanel() {
    _hitPanelOpen = false;
    emit changed();
}

// The touch is measured from the disc's centre, with the disc's radius as 1. A touch at (3, 4) has
// length 5 and is drawn in to the rim, which gives (-0.6, -0.8). A touch at the very centre gives
// a centre hit and avoids a division by zero.
void BilliardTable::TouchHitPoint(double x, double y) {
    if (!_hitPanelOpen) return;
    const QVector2D offset(static_cast<float>(x), static_cast<float>(y));
    const float length = offset.length();
    // The cue meets the ball on the side opposite to the touch, within the disc.
    _hitPoint = length <= 0 ? QVector2D() : -(offset / length) * std::min(length, 1.0f);
    AimChanged();
    emit changed();
}

// The same tap has two meanings: during a pro mode call it chooses the ball, otherwise it aims the
// cue at it.
void BilliardTable::ClickBall(int ballIndex) {
    if (_tester || Spectating() || _myIndex != _currentTurn) return;
    if (_isProModeSelectionActive) {
        OnBallClickedProMode(ballIndex);
    } else if (_turnState == 1 && !_isSimulating) {
        AimCueAtBall(ballIndex);
    }
    ShowBalls();
    emit changed();
}

void BilliardTable::AimCueAtBall(int ballIndex) {
    if (!_table || ballIndex < 0 || ballIndex >= 15 || _table->ColoredBalls[ballIndex]->Pocketed) return;
    const QVector2D cue = _motion[CueView].At, ball = Scene(_table->ColoredBalls[ballIndex]->Position());
    // Angles count from the +x axis, counterclockwise: a ball straight up the table gives 0 + 90 =
    // 90, one straight to the right gives -90 + 90 = 0. DrawAimGuide takes the 90 off again.
    _strikeAngle = std::atan2(-(ball.x() - cue.x()), ball.y() - cue.y()) * Degrees + 90;
    AimChanged();
}

// The aim changed: the guide follows at once, the others at most twice a second.
void BilliardTable::AimChanged() {
    DrawAimGuide();
    emit moved();
    if (_turnState != 1 || Spectating()) return;
    const double now = Now();
    if (now - _lastAimSent >= AimInterval) return SendAim();
    // One delayed sending is enough: it reads the aim when it runs, so changes made during the
    // wait go with it.
    if (std::exchange(_aimPending, true)) return;
    // The rest of the interval: 0.2 s after the last sending the wait is 0.3 s.
    const double wait = AimInterval - (now - _lastAimSent);
    _routines->After(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(wait)), [this] {
        _aimPending = false;
        SendAim();
    });
}

void BilliardTable::SendAim() {
    if (_turnState != 1 || Spectating() || !_table) return;
    const QVector2D cue = _motion[CueView].At;
    // Measured against what was last sent, not against the last change, so that slow turning adds
    // up: three steps of 0.004 degrees make 0.012 and are sent.
    const bool turned = std::abs(static_cast<float>(_strikeAngle) - _lastSentCueAngle) > MinimumChangeThreshold;
    const bool moved = (cue - _lastSentCueBallPosition).length() > MinimumChangeThreshold;
    const bool hit = (_hitPoint - _lastSentHitPoint).length() > MinimumChangeThreshold;
    if (!turned && !moved && !hit) return;
    // Set after the check for a change: an aim that was not worth sending does not hold back the
    // next one.
    _lastAimSent = Now();
    _lastSentCueAngle = static_cast<float>(_strikeAngle);
    _lastSentCueBallPosition = cue;
    _lastSentHitPoint = _hitPoint;
    Call(BilliardClientAction::StrikeUpdate,
         client_action::StrikeUpdate{static_cast<float>(_strikeAngle), cue.x(), cue.y(), _hitPoint.x(), _hitPoint.y()});
}

// Shows another player's aim. The player on turn ignores it, since his own cue is the source and
// an echo would pull it back.
void BilliardTable::OnStrikeUpdate(const server_action::StrikeUpdate& data) {
    if (!_table || (!Spectating() && _currentTurn == _myIndex)) return;
    // A NaN or an infinity would pass into the views and the simulation's position, so the whole
    // update is dropped.
    if (!std::isfinite(data.CueAngle) || !std::isfinite(data.CueBallPositionX) || !std::isfinite(data.CueBallPositionY))
        return;
    const QVector2D at(data.CueBallPositionX, data.CueBallPositionY);
    _motion.Glide(CueView, at, MirrorSeconds, false);
    _angleFrom = _strikeAngle;
    _angleElapsed = 0;
    _mirroredAngle = data.CueAngle;
    _isOtherStriking = true;
    // The simulation's ball jumps to the target while its view still glides there. The guide is
    // therefore cast from the target but drawn from where the ball is seen.
    _table->CueBall->Entity.Position = TableOf(at);
    StartFrames();
}

void BilliardTable::ClearAim() {
    _ghostShown = false;
    _ghostX = -50;
    _aimRows.Clear();
}

// Sweeps a circle of the cue ball's size along the aim to the first body it meets, and draws the
// way there and what follows. The guide appears for one's own aim or for a mirrored one; where
// neither applies or nothing is hit, the old one is cleared.
void BilliardTable::DrawAimGuide() {
    const bool own = MyTurn() && !_isSimulating && !_strikeAnimation && !_isMovingCueBall && !_isProModeSelectionActive;
    if (!_table || (!own && !_isOtherStriking) || _isSimulating || _table->CueBall->Pocketed) return ClearAim();
    const double a = (_strikeAngle - 90) * 0.017453292;
    // The unit vector of the aim: an angle of 90 gives (0, 1), an angle of 0 gives (1, 0).
    const QVector2D dirF(static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)));
    const Vector2 dir{Decimal::FromFloat(dirF.x()), Decimal::FromFloat(dirF.y())};
    const auto& cue = *_table->CueBall;
    std::optional<simphys::CircleCastHit> hit;
    // The sweep starts inside the cue ball itself, so that must be passed over; triggers and
    // pockets do not stop it either.
    const auto ignore = [&](const simphys::Entity& body) {
        if (&body == &cue.Entity || body.IsTrigger) return true;
        return std::ranges::any_of(_table->Pockets, [&](const auto& pocket) { return &pocket->Entity == &body; });
    };
    if (!_table->SimulationSpace.CircleCast(cue.Position(), cue.Entity.Radius, dir, 99999, hit, ignore) || !hit)
        return ClearAim();
    // The centre of the cue ball at the moment of contact, not the point of contact; the ghost
    // ball is drawn here.
    const QVector2D c = Scene(hit->CirclePositionAtHit);
    const QVector2D from = _motion[CueView].At;
    _ghostShown = true;
    _ghostX = c.x();
    _ghostY = c.y();
    std::vector<SegmentRow> segments{{"aim:0", from.x(), from.y(), c.x(), c.y()}};
    const QVector2D n((hit->Normal.X).ToFloat(), (hit->Normal.Y).ToFloat());
    const BilliardPhysics::BilliardBall* ball = nullptr;
    for (const auto& each : _table->ColoredBalls)
        if (&each->Entity == hit->HitEntity && !each->Pocketed) ball = each.get();
    if (ball) {
        // For a unit normal these are the sine and cosine of the cut: a full hit gives 0 and 1, a
        // thin one nearly 1 and 0.
        const float cross = n.x() * dirF.y() - n.y() * dirF.x();
        const float along = std::abs(n.x() * dirF.x() + n.y() * dirF.y());
        // Of the two directions along the contact the one that runs forward with the aim is taken;
        // the sign of cross tells which.
        const QVector2D tangent = cross < 0 ? QVector2D(n.y(), -n.x()) : QVector2D(-n.y(), n.x());
        // The thinner the cut, the longer the cue ball's line: cross 0.6 with along 0.8 gives 1.2.
        // Nearly full hits are shortened further: 0.28 with 0.96 gives 0.168 and not 0.56.
        const float tick = along > 0.9f ? 2 * std::abs(cross) * 0.3f : 2 * std::abs(cross);
        const QVector2D centre = Scene(ball->Position());
        // The 1 takes part in the normalizing, so the flat part of u is shorter than 1: for
        // centres 0.75 apart it is 0.6, and the struck ball's line is 0.6 times (along + 1.8)
        // long.
        QVector3D u = QVector3D(centre.x() - c.x(), centre.y() - c.y(), 1).normalized();
        if (u.x() * dirF.x() + u.y() * dirF.y() < 0) u = -u;
        const QVector2D end = c + tangent * tick, onward = c + QVector2D(u.x(), u.y()) * (along + 1.8f);
        segments.push_back({"aim:1", c.x(), c.y(), end.x(), end.y()});
        segments.push_back({"aim:2", c.x(), c.y(), onward.x(), onward.y()});
    } else {
        QVector2D normal = n;
        // The normal must face the incoming ball, so that s below is negative and the bounce leads
        // away from the cushion.
        if (QVector2D::dotProduct(dirF, normal) > 0) normal = -normal;
        double bounce = cue.Entity.Bounciness.ToDouble();
        if (hit->HitEntity && hit->HitEntity->Kind() == simphys::Shape::Rectangle)
            bounce = std::min(bounce, hit->HitEntity->Bounciness.ToDouble());
        const float s = QVector2D::dotProduct(dirF, normal);
        // With aim (0.6, 0.8), normal (0, -1) and bounce 0.5, s is -0.8 and the result points
        // along (0.6, -0.4): the way along the cushion stays, the way into it comes back halved.
        const QVector2D reflected = (dirF - static_cast<float>(1 + bounce) * s * normal).normalized();
        // Sets the length of the line: 0.6 straight into the cushion, up to nearly 1.2 for a
        // graze.
        const float k = (dirF - 1.5f * s * normal).length();
        const QVector2D end = c + 1.2f * k * reflected;
        segments.push_back({"aim:1", c.x(), c.y(), end.x(), end.y()});
    }
    _aimRows.Assign(std::move(segments));
}

// ---- The pocket tester: a developer drags any ball into a pocket's mouth, on this phone's table only.

void BilliardTable::SetTester(bool on) {
    _tester = on && Developer();
    // -99 stands for no ball being dragged; TesterMove and TesterRelease do nothing then.
    _dragged = -99;
    emit changed();
}

std::optional<int> BilliardTable::PocketZoneOf(const Vector2& at) const {
    for (int i = 0; i < std::ssize(_table->Pockets); ++i) {
        const auto& pocket = _table->Pockets[i]->Entity;
        if (simphys::Distance(at, pocket.Position) <= pocket.Radius * AcceptanceRatio) return i;
    }
    return std::nullopt;
}

// Takes the first ball whose disc holds the point, the cue ball before the others, and not the
// nearest one.
void BilliardTable::TesterPress(QVector2D at) {
    if (!_table) return;
    const float reach = (_table->CueBall->Entity.Radius / 100).ToFloat();
    for (int view : {CueView, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        if (!_motion[view].Shown || (_motion[view].At - at).length() > reach) continue;
        _dragged = view;
        _dragOffset = _motion[view].At - at;
        _looks[view].Overlay = OutsideZone;
        ShowBalls();
        return;
    }
}

void BilliardTable::TesterMove(QVector2D at) {
    if (!_table || _dragged == -99) return;
    const QVector2D place = at + _dragOffset;
    _motion.Snap(_dragged, place, true);
    auto& ball = _dragged == CueView ? *_table->CueBall : *_table->ColoredBalls[_dragged];
    ball.Entity.Position = TableOf(place);
    _looks[_dragged].Overlay = PocketZoneOf(ball.Position()) ? InsideZone : OutsideZone;
    ShowBalls();
    emit moved();
}

void BilliardTable::TesterRelease() {
    if (!_table || _dragged == -99) return;
    // The drag ends here, before the delayed drop, so that later moves no longer reach this ball.
    const int view = std::exchange(_dragged, -99);
    auto& ball = view == CueView ? *_table->CueBall : *_table->ColoredBalls[view];
    _looks[view].Overlay.clear();
    if (const std::optional<int> pocket = PocketZoneOf(ball.Position())) {
        ++_looks[view].Flash;
        PlaySound(SoundType::BallsPocket);
        Log::Info("[PocketTester] Ball {} pocketed in pocket {}", view == CueView ? "CUE" : std::to_string(view),
                  *pocket);
        // The ball stays in sight for half a second. If the generation changes meanwhile, as a
        // replay makes it do, the drop is given up.
        const int generation = _simGeneration;
        _routines->After(std::chrono::milliseconds(500), [this, view, generation] {
            if (!_table || generation != _simGeneration) return;
            // Looked up again by its view: a reference kept through the wait could outlive the
            // table it belongs to.
            auto& dropped = view == CueView ? *_table->CueBall : *_table->ColoredBalls[view];
            BilliardPhysics::SetPocketed(dropped, true);
            dropped.Entity.Velocity = {};
            _motion.Hide(view);
            ShowBalls();
            emit changed();
        });
    }
    ShowBalls();
    emit changed();
}

}  // namespace pelmix::billiard
