/*
 * Shows a match to one player or spectator and steps a field of its own, so that strikes move
 * smoothly between the server's records. Records enter through Draw and set turns, scores and
 * places; the pointer enters through Press, Drag and Release and leaves as a strike that is both
 * sent and played here at once. Delayed actions, the ring's growth, a receiver's swing and the
 * physics all advance in OnFrame, which sleeps when nothing is left to do and has to be woken by
 * WakeUp. The field keeps board coordinates, and _rotation is applied on the way to the screen and
 * undone on the way back.
 */
#include "games/board/airsoccer/table/airsoccer_table.h"

#include <algorithm>
#include <cmath>

#include <QPointF>

#include "client/core/client_code.h"
#include "games/board/airsoccer/rules.h"
#include "platform/log/log.h"
#include "platform/ui/frame_ticker.h"

namespace pelmix::airsoccer {
namespace {

using namespace decimal_literals;

constexpr float DegreesPerRadian = 57.29578f;
constexpr float RadiansPerDegree = 0.017453292f;
// The farthest a press may land from a disc's centre and still pick it up.
constexpr float TouchRadius = 0.45f;
constexpr float LongestPull = 1;
// Pulls up to this length are no strike, and power is counted from here: a full pull of 1 leaves
// 0.7 to multiply by StrikePower.
constexpr float ShortestStrike = 0.3f;
// Lower than ShortestStrike, so a pull of 0.2 already shows the guide although letting go there
// sends nothing.
constexpr float ShortestGuide = 0.1f;
// Other discs closer to the striker than this are left out of the guide's obstacles; the ball is
// kept at any distance.
constexpr float ObstacleNearness = 0.6985f;
constexpr double SwingSeconds = 1;
constexpr double GoalScreenSeconds = 1;
constexpr double EndSeconds = 5;
constexpr int MostStepsAFrame = 4;

const char* const FormationNames[FormationCount] = {"ترکیب ۱", "ترکیب ۲", "ترکیب ۳", "ترکیب ۴", "ترکیب ۵"};

GuidePoint ToPoint(const Vector2& v) {
    return {v.X.ToFloat(), v.Y.ToFloat()};
}

// The shortest signed turn from one angle to another, -180 to 180.
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of its first argument, hence the added 360. From 170 to -170 gives -340,
    // then 20; from 10 to 350 gives 340, then -20.
    float difference = std::fmod(to - from, 360.0f);
    if (difference < 0) difference += 360;
    return difference > 180 ? difference - 360 : difference;
}

// Covers a share of the remaining way that depends on the time passed, so the frame rate does not
// change the pace. From 0 to 10, half a second reaches about 9.68 and a whole one 9.99.
double Damp(double from, double to, double seconds) {
    return from + (to - from) * std::clamp(1 - std::pow(0.001, seconds), 0.0, 1.0);
}

}  // namespace

// Turns a point about the origin through its polar form, keeping its distance. The same call with
// the negated angle undoes it, up to float rounding, which is how ToBoard reverses Drawn.
GuidePoint RotatePosition(GuidePoint point, float degrees) {
    const float r = std::sqrt(point.X * point.X + point.Y * point.Y);
    const float a = (std::atan2(point.Y, point.X) * DegreesPerRadian + degrees) * RadiansPerDegree;
    return {r * std::cos(a), r * std::sin(a)};
}

AirSoccerTable::AirSoccerTable(ClientCode& client)
    : GameTable(client, "airsoccerTable", ViewUrl("Pelmix.AirSoccer", "AirSoccerBoard")),
      _discs{{"discId", &DiscRow::Id},          {"atX", &DiscRow::X},         {"atY", &DiscRow::Y},
             {"team", &DiscRow::Team},          {"helper", &DiscRow::Helper}, {"glowAlpha", &DiscRow::GlowAlpha},
             {"glowGreen", &DiscRow::GlowGreen}},
      _guideDots{{"dotId", &DotRow::Id},  {"atX", &DotRow::X},       {"atY", &DotRow::Y},
                 {"size", &DotRow::Size}, {"alpha", &DotRow::Alpha}, {"struck", &DotRow::Struck}},
      _players{{"playerId", &PlayerRow::Id},     {"playerName", &PlayerRow::Name}, {"score", &PlayerRow::Score},
               {"playerTeam", &PlayerRow::Team}, {"above", &PlayerRow::Top},       {"order", &PlayerRow::Order},
               {"onTurn", &PlayerRow::OnTurn}},
      _formations{{"formationId", &FormationRow::Id}, {"name", &FormationRow::Name}, {"dots", &FormationRow::Dots}} {
    // The formation rows are filled once here and Reset leaves them alone. The row's number is
    // what ChooseFormation takes and what is sent to the server.
    std::vector<FormationRow> rows;
    for (int formation = 0; formation < FormationCount; ++formation) {
        FormationRow row{.Id = QString::number(formation), .Name = ToQt(FormationNames[formation])};
        for (const Vector2& place : airsoccer::Formations()[formation]) {
            row.Dots.push_back(QPointF(place.X.ToDouble(), place.Y.ToDouble()));
        }
        rows.push_back(std::move(row));
    }
    _formations.Assign(std::move(rows));
    // Makes the first field. The drawing and record methods use _field without a check, so this
    // has to happen before any of them runs.
    Reset();
}

AirSoccerTable::~AirSoccerTable() = default;

// ---- Records

void AirSoccerTable::Draw(const AnyRecord& gameData) {
    const bool wasSpectator = _isSpectatorMode;
    // Whoever took a seat after watching starts on a fresh table.
    if (wasSpectator && !IsSpectator()) Reset();
    // The state may come inside the carrier record or as a bare snapshot, and both take the same
    // path. A record of another type leads to a redraw and nothing more.
    if (const Net_AirSoccerData* carrier = gameData.As<Net_AirSoccerData>()) {
        OnServerAction(carrier->serverData);
    } else if (const AirSoccerServerActionData* snapshot = gameData.As<AirSoccerServerActionData>()) {
        OnServerAction(*snapshot);
    }
    Redraw();
}

void AirSoccerTable::Reset() {
    // Dropping the waiting actions first keeps a delayed strike or timer of the old game from
    // reaching the new field.
    _pending.clear();
    _frame.reset();
    _field = std::make_unique<Field>();
    // The handlers hang on the bodies of one field, so each new field needs them added again.
    SubscribeSounds();
    // An empty room id is the mark that makes the next record run SetUp.
    _tableRoom.clear();
    _clientId.clear();
    _clients.clear();
    _team = 0;
    _rotation = 0;
    _turnState = 0;
    _gameEnded = _justStartedMatch = _isSpectatorMode = _canPass = _runSimulation = _dragging = false;
    _strikerIndex = -1;
    _guess = {};
    _ringShown = _goalShown = _selectorShown = false;
    _ringGrowth.reset();
    _swing.reset();
    _waitText.clear();
    _winnerText.clear();
    _endHeading.clear();
    _selectedFormation = -1;
    _turn.clear();
    _playingTurn = false;
    Redraw();
    emit changed();
}

void AirSoccerTable::OnServerAction(const AirSoccerServerActionData& data) {
    // The next game of a room that one stayed in: its first record starts a fresh table.
    if (_gameEnded) Reset();
    const std::string me = MyId();
    const bool listed = std::ranges::any_of(data.Clients, [&](const AirSoccerClientData& c) { return c.id == me; });
    // Anyone who is not in the client list, or gets a record without a ClientId, watches. This can
    // turn the mode on but not off; only Reset clears it. It has to be settled before SetUp, which
    // picks the id and the team by it.
    if (IsSpectator() || _isSpectatorMode || !listed || data.ClientId.empty()) SetSpectatorMode(true);
    if (_tableRoom.empty()) SetUp(data);
    _turn = data.Turn;
    switch (data.ServerAction) {
        case AirSoccerServerAction::Wait:
            if (!_isSpectatorMode) _waitText = "در انتظار حريف براي انتخاب ترکيب";
            return;
        case AirSoccerServerAction::UpdateDefenders: return UpdateDefenders(data);
        case AirSoccerServerAction::SetTurn: return SetTurn(data);
        case AirSoccerServerAction::Strike: return ReplayStrike(data);
        case AirSoccerServerAction::GameEnded: return GameEnded(data);
    }
}

void AirSoccerTable::SetUp(const AirSoccerServerActionData& data) {
    _justStartedMatch = true;
    _tableRoom = data.RoomId;
    _clientId = _isSpectatorMode ? MyId() : std::string(data.ClientId);
    // At most four clients are kept, however many the record lists.
    _clients.assign(data.Clients.begin(), data.Clients.begin() + std::min<std::size_t>(data.Clients.size(), 4));
    _team = 0;
    if (!_isSpectatorMode) {
        for (const AirSoccerClientData& client : _clients) {
            if (client.id == _clientId) _team = client.team == 1 ? 1 : 0;
        }
    }
    // Team 1 sees the field turned by half, so a disc at (1, 2) is drawn at (-1, -2). Spectators
    // stay on team 0 and see it unturned.
    _rotation = _team == 1 ? 180.0f : 0.0f;
    emit changed();
}

// Turning the mode on also ends a drag in progress, hides the ring and the formation selector, and
// sets a turn state that Press refuses.
void AirSoccerTable::SetSpectatorMode(bool on) {
    _isSpectatorMode = on;
    if (!on) return;
    _turnState = 0;
    _ringShown = false;
    _selectorShown = false;
    _dragging = false;
}

// Scores are matched by place, not by id, so records have to list the clients in the order that
// SetUp saw. Entries beyond the shorter list are ignored.
void AirSoccerTable::CopyScores(const AirSoccerServerActionData& data) {
    for (std::size_t k = 0; k < std::min(data.Clients.size(), _clients.size()); ++k) {
        _clients[k].score = data.Clients[k].score;
    }
}

// Takes the server's places as the truth after a strike, whatever the local replay arrived at. The
// simulation is switched off and the bodies are stopped first, so that leftover speed does not
// carry them away from the places set here.
void AirSoccerTable::UpdateDefenders(const AirSoccerServerActionData& data) {
    CopyScores(data);
    _runSimulation = false;
    _field->StopCoins();
    _field->Space().ResetAllCollisionStates();
    _field->Ball().Body->Position = {data.Ball.position.X, data.Ball.position.Y};
    if (!data.Defenders) return;
    const std::vector<AirSoccerCoinData>& discs = *data.Defenders;
    // The number of the disc that swings; a value that matches no disc, such as -1, puts all of
    // them in place at once.
    const int receiver = data.intData;
    // Read after the ball has been moved, so the swing turns about its new place.
    const GuidePoint ballDrawn = Drawn(_field->Ball().Body->Position);
    for (int disc = 0; disc < std::min<int>(DiscCount, static_cast<int>(discs.size())); ++disc) {
        const Vector2 target{discs[disc].position.X, discs[disc].position.Y};
        if (disc != receiver) {
            _field->Defenders()[disc].Body->Position = target;
            continue;
        }
        // The receiver of a pass swings round the ball to its new place.
        const GuidePoint from = Drawn(_field->Defenders()[disc].Body->Position);
        const GuidePoint to = Drawn(target);
        // The swing is kept as an angle and a distance in drawn coordinates. From 30 to -60
        // degrees the total is -90, so the disc takes the short way round; the distance stays that
        // of the starting place.
        Swing swing{.Disc = disc, .Origin = ballDrawn, .Target = target};
        swing.Angle = std::atan2(from.Y - ballDrawn.Y, from.X - ballDrawn.X) * DegreesPerRadian;
        swing.TargetAngle = std::atan2(to.Y - ballDrawn.Y, to.X - ballDrawn.X) * DegreesPerRadian;
        swing.Distance = std::hypot(from.X - ballDrawn.X, from.Y - ballDrawn.Y);
        swing.Total = ShortestTurn(swing.Angle, swing.TargetAngle);
        _swing = swing;
        // With the simulation off, the frames may already have stopped, and the swing needs them
        // to move.
        WakeUp();
    }
}

void AirSoccerTable::SetTurn(const AirSoccerServerActionData& data) {
    // An intData of -1 means that the formations are being chosen; any other value is a playing
    // turn.
    if (data.intData == -1) {
        const int index = OwnIndex();
        if (_isSpectatorMode) {
            // The first two clients are the captains and get the selector; the others are shown a
            // waiting text.
            _waitText = "در انتظار انتخاب ترکيب بازیکنان";
        } else if (index == 0 || index == 1) {
            _waitText.clear();
            _selectorShown = true;
            _selectedFormation = -1;
            ++_selectorOpening;
            // The timer remembers which opening it belongs to. If the selector has been opened
            // again since, the numbers differ and the old timer leaves the new one open.
            const int opening = _selectorOpening;
            After(FormationSeconds, [this, opening] {
                if (opening == _selectorOpening) _selectorShown = false;
            });
        } else {
            _waitText = "در انتظار کاپیتان براي انتخاب ترکيب";
        }
    } else {
        // The exchange clears the flag, so the start sound is heard at the first playing turn
        // after SetUp and not at later ones.
        if (std::exchange(_justStartedMatch, false)) _client.PlaySound("start");
        _waitText.clear();
        _selectorShown = false;
        _ringShown = false;
        _guess = {};
        CopyScores(data);
        // A turn that one comes back to, or starts watching, has only what is left of it.
        const auto seconds = [](float s) {
            return std::chrono::duration_cast<Duration>(std::chrono::duration<float>(s));
        };
        // The time left is held between 0 and the full turn: 40 becomes 15 and -3 becomes 0.
        StartTurnClock(seconds(TurnSeconds), seconds(std::clamp(data.floatData, 0.0f, TurnSeconds)),
                       !_isSpectatorMode && data.Turn == _clientId && data.intData != -1);
    }
    _playingTurn = data.intData != -1;
    _canPass = data.boolData;
    // The turn state is 1 when this player may strike and 0 when he may not. Release makes it 2
    // once he has struck, and GameEnded makes it -1.
    _turnState = !_isSpectatorMode && data.Turn == _clientId && data.intData != -1 ? 1 : 0;
    if (_turnState == 1) _client.PlaySound("turn");
}

// Shows another player's strike in two stages: after one second the ring appears and grows, and a
// second later the disc is struck. Both stages wait in _pending, so a Reset between them cancels
// the rest.
void AirSoccerTable::ReplayStrike(const AirSoccerServerActionData& data) {
    const bool mine = !_isSpectatorMode && data.Turn == _clientId;
    // The player's own strike was played when he made it.
    if (mine) return;
    const int disc = data.strikerIndex;
    // The number is used as an index in the delayed actions, so a wrong one has to be turned away
    // here.
    if (!IsDisc(disc)) return;
    const float angle = data.StrikeAngle, power = data.StrikePower;
    After(1, [this, disc, angle, power] {
        // Only the ring's angle is turned for the viewer; the strike itself uses the board's
        // angle. For a viewer turned by 180, an angle of 270 becomes 450 and then 90.
        double shown = angle + _rotation;
        while (shown < 0) shown += 360;
        while (shown > 360) shown -= 360;
        // The place is read when the ring appears, not when the record arrives, since a swing may
        // still have been moving the disc.
        const GuidePoint at = Drawn(_field->Defenders()[disc].Body->Position);
        _ringX = at.X;
        _ringY = at.Y;
        _ringScale = 0;
        _ringAngle = 0;
        _ringShown = true;
        // A power of 0.2 gives size 2, which is also the ring's size for a full pull in ShowAim.
        _ringGrowth = RingGrowth{.Size = power * 10, .Angle = shown, .Left = 1};
        After(1, [this, disc, angle, power] {
            _client.PlaySound("pop");
            _field->StrikeDefender(disc, angle, power);
            _ringShown = false;
            _ringGrowth.reset();
            // Stays on after the discs have come to rest, until UpdateDefenders or Reset turns it
            // off.
            _runSimulation = true;
            Redraw();
        });
    });
}

void AirSoccerTable::GameEnded(const AirSoccerServerActionData& data) {
    CopyScores(data);
    _gameEnded = true;
    _turnState = -1;
    _selectorShown = false;
    _waitText.clear();
    QStringList winners;
    bool won = false;
    for (const AirSoccerClientData& client : _clients) {
        // In this record intData is the winning team; the names of all its members are joined for
        // the end panel.
        if (client.team != data.intData) continue;
        winners.push_back(ToQt(client.name));
        won = won || client.id == _clientId;
    }
    _winnerText = winners.join("، ");
    _endHeading = _isSpectatorMode ? "پایان بازی" : won ? "شما بردید!" : "شما باختید";
    // The end panel says it all: a notice over it would say the result twice.
    if (!_isSpectatorMode) AnnounceEnd(won, "", EndSeconds);
    // Cleared after the loop, which compares with _clientId to tell whether this player won. The
    // table keeps showing the result until the next record, when _gameEnded brings about a Reset.
    _clientId.clear();
    _tableRoom.clear();
}

// Fills in the room and the player, by which the server routes a move and checks whose it is, so
// callers leave both out.
void AirSoccerTable::Send(AirSoccerClientActionData action) {
    if (_isSpectatorMode) return Log::Info("Spectators cannot send game data.");
    action.RoomId = _tableRoom;
    action.ClientId = _clientId;
    _client.SendDataToServer(Net_AirSoccerData{.clientData = std::move(action)});
}

// ---- Formations

void AirSoccerTable::ChooseFormation(int formation) {
    // Marks a choice without sending it; ApplyFormation sends the marked one.
    if (!_selectorShown || formation < 0 || formation >= FormationCount) return;
    _selectedFormation = formation;
    emit changed();
}

void AirSoccerTable::ApplyFormation() {
    if (!_selectorShown || _selectedFormation < 0 || _isSpectatorMode) return;
    // The formation's number travels in strikerIndex, the field that holds the disc in a strike.
    Send({.ClientAction = AirSoccerClientAction::UpdateFormations, .strikerIndex = _selectedFormation});
    _selectorShown = false;
    emit changed();
}

// ---- Aiming

void AirSoccerTable::Press(double x, double y) {
    if (_isSpectatorMode || _turnState != 1) return;
    const GuidePoint pointer{static_cast<float>(x), static_cast<float>(y)};
    int nearest = -1;
    // Starting from the radius rules out discs farther away. At exactly 0.45 a disc still counts,
    // and of two equally near discs the higher number wins.
    float nearestDistance = TouchRadius;
    for (int disc = 0; disc < DiscCount; ++disc) {
        if (!IsOwnDisc(disc)) continue;
        const GuidePoint at = Drawn(_field->Defenders()[disc].Body->Position);
        const float d = std::hypot(at.X - pointer.X, at.Y - pointer.Y);
        if (d <= nearestDistance) {
            nearest = disc;
            nearestDistance = d;
        }
    }
    if (nearest < 0) return;
    _dragging = true;
    _strikerIndex = nearest;
    const GuidePoint at = Drawn(_field->Defenders()[nearest].Body->Position);
    _ringX = at.X;
    _ringY = at.Y;
    _ringScale = 0;
    _ringAngle = 0;
    _ringShown = true;
    ShowAim(pointer);
}

void AirSoccerTable::Drag(double x, double y) {
    if (!_dragging) return;
    ShowAim({static_cast<float>(x), static_cast<float>(y)});
}

// Works like a sling: the strike goes from the pointer through the disc, and the pull's length,
// capped at 1, sets its strength. Press, Drag and Release all call this, so the aim that is sent
// is the one last shown.
void AirSoccerTable::ShowAim(GuidePoint pointer) {
    const GuidePoint disc = Drawn(_field->Defenders()[_strikerIndex].Body->Position);
    _aimDistance = std::min(std::hypot(pointer.X - disc.X, pointer.Y - disc.Y), LongestPull);
    _ringScale = 2 * _aimDistance;
    // Taking off 90 makes zero point along positive Y: a pointer straight below the disc, at a
    // smaller Y, gives 0. If the disc lies at (-1, -1) from the pointer, the result is -135, then
    // -225, then 135 after the correction.
    float b = std::atan2(disc.Y - pointer.Y, disc.X - pointer.X) * DegreesPerRadian - 90;
    if (b < -180) b += 360;
    _aimAngle = b;
    _ringAngle = b;
    _guess = {};
    if (_aimDistance > ShortestGuide) {
        std::vector<GuidePoint> others;
        std::vector<bool> isBall;
        for (int k = 0; k < DiscCount; ++k) {
            if (k == _strikerIndex) continue;
            const GuidePoint at = Drawn(_field->Defenders()[k].Body->Position);
            if (std::hypot(at.X - disc.X, at.Y - disc.Y) < ObstacleNearness) continue;
            others.push_back(at);
            isBall.push_back(false);
        }
        // The two lists run side by side, so an obstacle and its flag have to be added together.
        others.push_back(Drawn(_field->Ball().Body->Position));
        isBall.push_back(true);
        _guess = PredictStrike({.Striker = disc,
                                .WorldAngle = b + (_team == 1 ? 180.0f : 0.0f),
                                .PullDistance = _aimDistance,
                                .PowerFactor = StrikePower,
                                .ViewRotation = _rotation,
                                .Others = &others,
                                .IsBall = &isBall});
    }
    Redraw();
}

void AirSoccerTable::Release(double x, double y) {
    if (!_dragging) return;
    ShowAim({static_cast<float>(x), static_cast<float>(y)});
    _dragging = false;
    _ringShown = false;
    _guess = {};
    // A short pull takes the strike back. The turn is checked again because a record may have
    // ended it during the drag.
    if (_aimDistance <= ShortestStrike || _turnState != 1) return Redraw();
    // Set before sending, so a second press in the same turn is refused.
    _turnState = 2;
    // A pull of 0.8 gives half of StrikePower.
    const float power = (_aimDistance - ShortestStrike) * StrikePower;
    // The angle is sent as this player sees it, and the server turns it for team 1. The local
    // strike below needs the board's angle, so the half turn is added there and not here.
    Send({.ClientAction = AirSoccerClientAction::Strike,
          .StrikeAngle = _aimAngle,
          .StrikePower = power,
          .strikerIndex = _strikerIndex});
    _client.PlaySound("pop");
    _field->StrikeDefender(_strikerIndex, _aimAngle + (_team != 0 ? 180.0f : 0.0f), power);
    _runSimulation = true;
    WakeUp();
    Redraw();
    emit changed();
}

// ---- Time

void AirSoccerTable::After(double seconds, std::function<void()> action) {
    // Actions run from OnFrame, on the first frame at or after their time, and not from this call,
    // even with a delay of zero.
    _pending.push_back(
        {_client.GetClock().Now() + std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)),
         std::move(action)});
    WakeUp();
}

// Does nothing while a subscription is already held, so callers need not ask first.
void AirSoccerTable::WakeUp() {
    if (!_frame) _frame = _client.Frames().Subscribe([this](double seconds) { OnFrame(seconds); });
}

void AirSoccerTable::OnFrame(double seconds) {
    const Duration now = _client.GetClock().Now();
    for (std::size_t i = 0; i < _pending.size();) {
        if (_pending[i].Due > now) {
            ++i;
            continue;
        }
        // The action is taken out of the list before it runs, because it may add another through
        // After or clear the list; run in place, it could be moved or destroyed under its own
        // feet.
        const std::function<void()> run = std::move(_pending[i].Run);
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        run();
        emit changed();
        // A reset may have cleared the list.
        i = 0;
    }
    if (_ringGrowth) {
        _ringScale = Damp(_ringScale, _ringGrowth->Size, seconds);
        _ringAngle = Damp(_ringAngle, _ringGrowth->Angle, seconds);
        _ringGrowth->Left -= seconds;
        if (_ringGrowth->Left <= 0) _ringGrowth.reset();
    }
    if (_runSimulation || _swing) {
        _stepTime += seconds;
        // These flags let several contacts within one frame make a single sound of each kind.
        _hitThisFrame = _discHitThisFrame = false;
        // Physics moves in steps of fixed length, whatever the frame rate, and the time left over
        // waits for the next frame.
        for (int steps = 0; _stepTime >= StepSeconds && steps < MostStepsAFrame; ++steps) {
            _stepTime -= StepSeconds;
            PhysicsStep();
        }
        // Drops the backlog after a slow frame: with ten steps due, four run, one is kept and five
        // are forgotten, so the picture slows down and does not race to catch up.
        _stepTime = std::min(_stepTime, StepSeconds);
        const double speed = _field->Ball().Body->Velocity.Length().ToDouble();
        _ballSpin += speed * seconds * _ballSpinSign * 10000;
    } else {
        // Without this, the next strike or swing would begin with time left from the last one.
        _stepTime = 0;
    }
    Redraw();
    // Resting bodies do not clear _runSimulation, so movement is asked for as well. Any waiting
    // action keeps the frames coming, since nothing else would run it.
    const bool moving = _runSimulation && _field->IsMoving();
    if (!moving && !_swing && !_ringGrowth && _pending.empty()) _frame.reset();
}

void AirSoccerTable::PhysicsStep() {
    if (_runSimulation) _field->SimulateStep();
    // Anything but -1 means that the ball is in a goal. The mark is cleared at once, so the same
    // goal is not shown again on the next step. The scores are left alone here; they come with the
    // server's records.
    if (_field->Ball().GoalIndex != -1) {
        _field->StopCoins();
        _field->Ball().GoalIndex = -1;
        _field->RepositionOutOfBounds();
        _goalShown = true;
        After(GoalScreenSeconds, [this] { _goalShown = false; });
        emit changed();
    }
    if (!_swing) return;
    Swing& swing = *_swing;
    // The swing ends on the server's exact place, which removes the rounding gathered on the way
    // round.
    if (swing.Elapsed >= SwingSeconds) {
        _field->Defenders()[swing.Disc].Body->Position = swing.Target;
        _swing.reset();
        return;
    }
    const float step = std::abs(swing.Total / static_cast<float>(SwingSeconds)) * static_cast<float>(StepSeconds);
    const float left = ShortestTurn(swing.Angle, swing.TargetAngle);
    // When less than one step is left the angle goes straight to its target, so the disc does not
    // swing past it and back.
    swing.Angle = std::abs(left) < step ? swing.TargetAngle : swing.Angle + (left > 0 ? step : -step);
    const GuidePoint at{swing.Origin.X + std::cos(swing.Angle * RadiansPerDegree) * swing.Distance,
                        swing.Origin.Y + std::sin(swing.Angle * RadiansPerDegree) * swing.Distance};
    _field->Defenders()[swing.Disc].Body->Position = ToBoard(at);
    swing.Elapsed += StepSeconds;
}

void AirSoccerTable::SubscribeSounds() {
    Field& field = *_field;
    field.Ball().Body->OnCollisionEnter.Add([this](simphys::Entity& other) {
        // Touching a goal gives its own sound and returns early, without reversing the ball's spin
        // as other contacts do.
        if (&other == &_field->Goal(0) || &other == &_field->Goal(1)) return _client.PlaySound("notice");
        _ballSpinSign = -_ballSpinSign;
        if (!std::exchange(_hitThisFrame, true)) _client.PlaySound("tap");
    });
    for (const Coin& disc : field.Defenders()) {
        disc.Body->OnCollisionEnter.Add([this](simphys::Entity&) {
            // Discs that touch each other may both report it; the shared flag keeps that to one
            // tick a frame.
            if (!std::exchange(_discHitThisFrame, true)) _client.PlaySound("tick");
        });
    }
}

// ---- Drawing

GuidePoint AirSoccerTable::Drawn(const Vector2& board) const {
    return RotatePosition(ToPoint(board), _rotation);
}

Vector2 AirSoccerTable::ToBoard(GuidePoint view) const {
    const GuidePoint board = RotatePosition(view, -_rotation);
    return {Decimal::FromFloat(board.X), Decimal::FromFloat(board.Y)};
}

double AirSoccerTable::BallX() const {
    return Drawn(_field->Ball().Body->Position).X;
}

double AirSoccerTable::BallY() const {
    return Drawn(_field->Ball().Body->Position).Y;
}

// The place in the client list, by which SetTurn knows the captains, or -1 for someone who is not
// in it.
int AirSoccerTable::OwnIndex() const {
    for (std::size_t k = 0; k < _clients.size(); ++k) {
        if (_clients[k].id == _clientId) return static_cast<int>(k);
    }
    return -1;
}

void AirSoccerTable::Redraw() {
    const bool mayAim = !_isSpectatorMode && _turnState == 1 && !_dragging;
    // After the player's own strike, and while a pass is still allowed, his other discs glow once
    // the striker has hit the ball.
    const bool glows = !_isSpectatorMode && _turnState == 2 && _canPass && _field->StrikerHitBall();
    const GuidePoint ball = Drawn(_field->Ball().Body->Position);
    std::vector<DiscRow> discs;
    for (int disc = 0; disc < DiscCount; ++disc) {
        const GuidePoint at = Drawn(_field->Defenders()[disc].Body->Position);
        DiscRow row{.Id = QString::number(disc), .X = at.X, .Y = at.Y, .Team = TeamOfDisc(disc)};
        row.Helper = mayAim && IsOwnDisc(disc);
        if (glows && IsOwnDisc(disc) && disc != _strikerIndex) {
            // The glow is full up to 0.7 from the ball and fades to nothing at 1.2; at 0.95 it is
            // half. Green marks practically full glow.
            const double g = (std::hypot(at.X - ball.X, at.Y - ball.Y) - 0.7) * 2;
            const double f = 1 - std::clamp(g, 0.0, 1.0);
            row.GlowGreen = f > 0.999;
            row.GlowAlpha = f;
        }
        discs.push_back(row);
    }
    _discs.Assign(std::move(discs));

    std::vector<DotRow> dots;
    for (const auto& [list, struck] : {std::pair(&_guess.StrikerAfter, false), std::pair(&_guess.TargetAfter, true)}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const GuideDot& dot = (*list)[i];
            // The prefix keeps the ids of the two lists apart, as both count from 0.
            dots.push_back({.Id = QString("%1%2").arg(struck ? "ta" : "sa").arg(i),
                            .X = dot.At.X,
                            .Y = dot.At.Y,
                            .Size = dot.Size,
                            .Alpha = dot.Alpha,
                            .Struck = struck});
        }
    }
    _guideDots.Assign(std::move(dots));

    std::vector<PlayerRow> players;
    const bool two = _clients.size() <= 2;
    for (std::size_t k = 0; k < _clients.size(); ++k) {
        const AirSoccerClientData& client = _clients[k];
        const std::string name = _client.GetProfile(std::string(client.id)).Name;
        // The other team's players go to the top. With four players, order puts clients 0 and 1
        // first and 2 and 3 second, so the members of a team do not share a place; with two, both
        // get 0.
        players.push_back({.Id = ToQt(client.id),
                           .Name = ToQt(name.empty() || name == "Empety" ? std::string(client.name) : name),
                           .Score = client.score,
                           .Team = client.team,
                           .Top = client.team != _team,
                           .Order = two ? 0 : static_cast<int>(k) / 2,
                           .OnTurn = _playingTurn && client.id == _turn && _turnState != -1});
    }
    _players.Assign(std::move(players));
    emit moved();
}

}  // namespace pelmix::airsoccer
