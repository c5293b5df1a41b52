/*
 * Shows the carrom board and plays each strike in a local simulation. Server records enter through
 * Draw; another player's strike waits in _replay through its lead-in, then becomes _run, which
 * OnFrame steps until the coins rest. The viewer's own strike skips the wait: Release sends it and
 * starts it at once. The simulation keeps board coordinates, and positions are turned by _rotation
 * only for display. A new turn or the server's coins end whatever still moves, so that aiming
 * starts from a board at rest.
 */
#include "games/board/carrom/table/carrom_table.h"

#include <algorithm>
#include <cmath>

#include "client/core/client_code.h"
#include "platform/log/log.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/qt_text.h"

namespace pelmix::carrom {
namespace {

using namespace std::chrono_literals;

// The striker glides for the first second, the aiming ring shows for the next, and the strike is
// made after two. LeadIn must match the two seconds that ReplayTime allows, or the server would
// settle the strike too early or too late for the tables.
constexpr Duration GlideTime = 1s, LeadIn = 2s;
constexpr float EndSeconds = 5;
// A replay that has fallen behind catches up by at most this many steps a frame.
constexpr int MostStepsAFrame = 12;

const char* ModeName(CarromGameMode mode) {
    switch (mode) {
        case CarromGameMode::Pool: return "پول";
        case CarromGameMode::Freestyle: return "آزاد";
        default: return "کلاسیک";
    }
}

float Speed(const simphys::Entity& body) {
    return body.Velocity.Length().ToFloat();
}

}  // namespace

// Works by angle and length: (1, 0) turned by 90 degrees becomes (0, 1), counter-clockwise being
// positive. The zero vector stays zero, as its length is 0.
simphys::FloatVector2 RotatePosition(simphys::FloatVector2 v, float degrees) {
    const float r = std::sqrt(v.X * v.X + v.Y * v.Y);
    const float a = (std::atan2(v.Y, v.X) * RadiansToDegrees + degrees) * DegreesToRadians;
    return {r * std::cos(a), r * std::sin(a)};
}

CarromTable::CarromTable(ClientCode& client)
    : GameTable(client, "carromTable", ViewUrl("Pelmix.Carrom", "CarromBoard")),
      _audio(client),
      _coins{{"key", &CoinRow::Key},
             {"viewX", &CoinRow::X},
             {"viewY", &CoinRow::Y},
             {"kind", &CoinRow::Kind},
             {"shown", &CoinRow::Shown}},
      _players{{"userId", &PlayerRow::UserId}, {"name", &PlayerRow::Name},       {"team", &PlayerRow::Team},
               {"atTop", &PlayerRow::Top},     {"counter", &PlayerRow::Counter}, {"onTurn", &PlayerRow::OnTurn}} {
    // The board must exist before the first record comes, since the other methods use it without a
    // check.
    NewBoard();
}

CarromTable::~CarromTable() = default;

// Every coin's and the striker's contacts make the sounds of the local simulation.
void CarromTable::NewBoard() {
    // The run works on the board it was built from, so it goes before that board is replaced.
    _run.reset();
    _replay.reset();
    _board = std::make_unique<CarromPhysics>();
    // The handlers hold references to coins inside this board, so each new board needs its own.
    for (Coin& coin : _board->Coins) {
        coin.Entity.OnCollisionEnter.Add([this, &coin](simphys::Entity& other) { NoteHit(coin.Entity, other); });
    }
    simphys::Entity& striker = _board->Striker.Entity;
    striker.OnCollisionEnter.Add([this, &striker](simphys::Entity& other) { NoteHit(striker, other); });
}

// Only notes the contact. OnFrame makes the sounds, so many contacts in one frame give at most one
// hit and one pocketing sound.
void CarromTable::NoteHit(const simphys::Entity& body, const simphys::Entity& other) {
    if (_board->HoleOf(other)) {
        _pocketed = true;
        return;
    }
    // Against a coin the two speeds are averaged, so 2 and 1 count as 1.5; against anything else
    // the body's own speed counts alone.
    const float volume = _board->CoinOf(other) ? (Speed(body) + Speed(other)) * HitSoundVolumeMultiplier * 0.5f
                                               : Speed(body) * HitSoundVolumeMultiplier;
    // The loudest contact since the last frame wins, held to 1.
    _hitVolume = std::max(_hitVolume, std::min(volume, 1.0f));
}

void CarromTable::Reset() {
    NewBoard();
    StopTicking();
    // With the profile unset, the next server record goes through SetUp whatever room or players
    // it names.
    _profileSet = false;
    _gameRoom.clear();
    _allClients.clear();
    _scores.clear();
    _turn.clear();
    _turnState = 0;
    _rotation = 0;
    _myIndex = 0;
    _justHighlightedAHole = false;
    _draggingPin = _draggingStriker = false;
    _strikerView = {0, Baseline};
    _strikerShown = true;
    _strikerBlocked = _strikerGlides = false;
    _knobX = 0;
    _ringShown = _ringGrows = false;
    _highlight = -1;
    _status.clear();
    _modeName.clear();
    _winnerText.clear();
    _winnerShown = false;
    _players.Clear();
    ShowBoard();
}

void CarromTable::Draw(const AnyRecord& gameData) {
    if (const auto* data = gameData.As<ServerActionData>()) OnServerAction(*data);
}

void CarromTable::OnServerAction(const ServerActionData& data) {
    // Only the ids and teams in seat order count as a change; new scores alone must not throw the
    // board away.
    const auto differs = [&] {
        if (data.Clients.size() != _allClients.size()) return true;
        for (std::size_t k = 0; k < data.Clients.size(); ++k) {
            if (_allClients[k].Id != std::string_view(data.Clients[k].id) ||
                _allClients[k].Team != data.Clients[k].team)
                return true;
        }
        return false;
    };
    // SetUp comes before the action below, which needs the right board, rotation and seat. A
    // finished game clears _profileSet, so a rematch in the same room also starts afresh.
    if (!_profileSet || _gameRoom != std::string_view(data.RoomId) || differs()) SetUp(data);
    _scores.clear();
    for (const CaromClientData& client : data.Clients) _scores.push_back(client.score);
    _turn = data.Turn;
    switch (data.ServerAction) {
        case CaromServerAction::UpdateCoins: OnUpdateCoins(data); break;
        case CaromServerAction::SetTurn: OnSetTurn(data); break;
        case CaromServerAction::Strike: OnStrike(data); break;
        case CaromServerAction::HighlightHole:
            // A pocket index outside the board clears the highlight instead of being passed to the
            // view.
            _highlight = data.intData >= 0 && data.intData < HoleCount ? data.intData : -1;
            // Lets the highlight outlive the next SetTurn, which uses the flag up; the SetTurn
            // after that removes it.
            _justHighlightedAHole = true;
            break;
        case CaromServerAction::GameEnded: OnGameEnded(data); break;
    }
    ShowPlayers();
    ShowBoard();
}

// A new game, or the seats have changed: a fresh board, seen from the viewer's seat.
void CarromTable::SetUp(const ServerActionData& data) {
    NewBoard();
    StopTicking();
    _profileSet = true;
    _winnerShown = false;
    _highlight = -1;
    _justHighlightedAHole = false;
    _turnState = 0;
    _gameMode = data.GameMode;
    _modeName = ModeName(data.GameMode);
    _gameRoom = data.RoomId;
    _allClients.clear();
    for (const CaromClientData& client : data.Clients) _allClients.push_back({client.id, client.team});
    // One who is not among the players watches, from seat 0.
    const auto mine = std::ranges::find(_allClients, MyId(), &Seen::Id);
    // -1 marks a viewer who may not strike. The seat used for rotation and team is then 0.
    _myIndex = IsSpectator() || mine == _allClients.end() ? -1 : static_cast<int>(mine - _allClients.begin());
    const int seen = std::max(0, _myIndex);
    _rotation = seen < static_cast<int>(data.Clients.size()) ? data.Clients[seen].rotation : 0;
    _ownTeam = seen < static_cast<int>(data.Clients.size()) ? data.Clients[seen].team : 0;
    std::vector<std::string> players;
    for (const Seen& client : _allClients) players.push_back(client.Id);
    SeatPlayers(players);
}

void CarromTable::OnUpdateCoins(const ServerActionData& data) {
    // The server's coins at rest end a replay that slow frames held back: the line no longer says that they move.
    if (_run || _replay) _status.clear();
    _run.reset();
    _replay.reset();
    // Movement stops even when the record brings no usable coins.
    _board->StopCoins();
    // The list must hold the striker first and then each coin in board order; with any other
    // length no position is taken over.
    if (!data.Coins || data.Coins->size() != CoinCount + 1) return;
    const std::vector<CoinData>& coins = *data.Coins;
    Coin& striker = _board->Striker;
    striker.Entity.Position = coins[0].position;
    striker.Pocketed = coins[0].pocketed;
    _strikerView = RotatePosition(simphys::ToKilnVector(coins[0].position), _rotation);
    _strikerGlides = false;
    for (int k = 0; k < CoinCount; ++k) {
        Coin& coin = _board->Coins[k];
        coin.Entity.Position = coins[k + 1].position;
        coin.Pocketed = coins[k + 1].pocketed;
        // A pocketed coin neither moves nor blocks the others. A coin that has come back to the
        // board gets both flags cleared by the same line.
        coin.Entity.IsFrozen = coin.Entity.IsTrigger = coin.Pocketed;
    }
}

void CarromTable::OnSetTurn(const ServerActionData& data) {
    // The next turn finds the coins at rest, where the server's board has them, even on a table whose slow frames held
    // its replay back: the player on turn aims at the board that the server strikes.
    PlayToRestAtOnce();
    _audio.PlayNextTurnSoundEffect();
    Coin& striker = _board->Striker;
    // As a trigger the striker does not push coins aside while it is slid along the baseline.
    striker.Entity.IsTrigger = true;
    striker.Pocketed = false;
    striker.Entity.Position = simphys::ToSimPhysVector(data.StrikePosition);
    _strikerView = RotatePosition(data.StrikePosition, _rotation);
    _strikerGlides = false;
    _ringShown = false;
    _draggingPin = _draggingStriker = false;
    StartTurnClock(TurnTime, _myIndex >= 0 && std::string_view(data.Turn) == MyId());
    // A highlight lasts for the one turn in which the queen must be covered.
    if (!std::exchange(_justHighlightedAHole, false)) _highlight = -1;
    const bool mine = _myIndex >= 0 && std::string_view(data.Turn) == MyId();
    _turnState = mine ? 1 : 0;
    if (mine) {
        _knobX = 0;
        // Overrides the position sent with the turn: the viewer's striker starts in the middle of
        // his baseline, in line with the centred knob.
        PlaceStrikerOnBaseline(0);
    }
    const std::string name = NameOf(data.Turn);
    _status = mine ? "نوبت شماست" : ToQt("نوبت " + (name.empty() ? std::string(data.Turn) : name));
}

void CarromTable::OnStrike(const ServerActionData& data) {
    // The player's own strike was made on this board when he let go.
    if (_myIndex >= 0 && std::string_view(data.Turn) == MyId()) return;
    _turnState = 0;
    // Nothing is struck yet. The record is copied because the replay outlives this call, and
    // OnFrame measures the lead-in from the arrival time.
    _replay = Replay{.Arrived = _client.GetClock().Now(), .Strike = data};
    _strikerView = RotatePosition(data.StrikePosition, _rotation);
    _strikerGlides = true;
    KeepTicking();
}

void CarromTable::OnGameEnded(const ServerActionData& data) {
    // Makes the next record, even from the same room and players, build a new board.
    _profileSet = false;
    _turnState = 0;
    std::vector<std::string> winners;
    for (const Seen& client : _allClients) {
        if (client.Team == data.intData) {
            const std::string name = NameOf(client.Id);
            winners.push_back(name.empty() ? _client.GetProfile(client.Id).Name.Str() : name);
        }
    }
    std::string text = "برندگان:";
    for (std::size_t k = 0; k < winners.size() && k < 2; ++k) text += "\n" + winners[k];
    _winnerText = ToQt(text);
    _winnerShown = true;
    _status.clear();
    // A spectator sees the winners but gets neither the win or lose sound nor the end-of-game
    // action.
    if (_myIndex >= 0) {
        _client.PlaySound(_allClients[_myIndex].Team == data.intData ? "win" : "lose");
        _client.EndGameAction(EndSeconds);
    }
}

// ---- The local simulation

void CarromTable::StartStrike(const BoardStrike& strike) {
    _board->Strike(strike.Position, strike.Angle, strike.Power);
    _run.emplace(*_board);
    // Drops any part of a step left from the last run, so that each strike starts counting from
    // zero.
    _stepsOwed = 0;
    _ringShown = false;
    _strikerGlides = false;
    _turnState = 2;
    _status = "مهره‌ها در حرکت‌اند";
    _audio.PlayStrikeSoundEffect(1);
    KeepTicking();
}

// Finishes the local simulation within one call, without frames or sounds. With neither a replay
// nor a run pending it changes nothing.
void CarromTable::PlayToRestAtOnce() {
    // A replay still in its lead-in has not touched the board, so its strike is made here before
    // it is run out.
    if (_replay) {
        const ServerActionData& strike = _replay->Strike;
        _board->Strike(strike.StrikePosition, strike.StrikeAngle, strike.StrikePower);
        _run.emplace(*_board);
        _replay.reset();
        _ringShown = _ringGrows = false;
    }
    if (!_run) return;
    try {
        // Advance reports whether the run goes on, so the loop has no body and ends when the coins
        // rest.
        while (_run->Advance(StrikeRun::MostSteps)) {
        }
    } catch (const DecimalError& error) {
        Log::Warning("[CarromTable] The replay stopped: {}", error.what());
        _board->StopCoins();
    }
    _run.reset();
    _status.clear();
    // Its hits and pockets went by unseen: none of them sounds with the next strike.
    _pocketed = false;
    _hitVolume = 0;
    _strikerView = RotatePosition(simphys::ToKilnVector(_board->Striker.Entity.Position), _rotation);
    StopTicking();
}

void CarromTable::StopTicking() {
    _frame = {};
    _ticking = false;
}

void CarromTable::KeepTicking() {
    // Keeps to one subscription however often it is called; a second would step the simulation
    // twice a frame.
    if (std::exchange(_ticking, true)) return;
    _frame = _client.Frames().Subscribe([this](double seconds) { OnFrame(seconds); });
}

void CarromTable::OnFrame(double seconds) {
    if (_replay) {
        const Duration since = _client.GetClock().Now() - _replay->Arrived;
        const ServerActionData& strike = _replay->Strike;
        // RingShown makes this happen once, though the condition stays true for the rest of the
        // lead-in.
        if (!_replay->RingShown && since >= GlideTime) {
            _replay->RingShown = true;
            _ringShown = _ringGrows = true;
            // Brings full power to a ring of radius 1, the longest pull in DragTo: 0.2 * 10 / 2 =
            // 1.
            _ringRadius = strike.StrikePower * 10 / 2;
            // The strike's angle is in board degrees, so the rotation is added back for this
            // viewer and the sign turned, as in DragTo. A strike at 30 seen from a view turned by
            // 180 gives -210.
            _ringRotation = -(strike.StrikeAngle + _rotation);
        }
        if (since >= LeadIn) {
            // Copied out first, because strike refers into _replay, which the next line empties.
            const BoardStrike made{strike.StrikePosition, strike.StrikeAngle, strike.StrikePower};
            _replay.reset();
            _ringGrows = false;
            StartStrike(made);
        }
    }
    if (_run) {
        // The time of a frame is turned into steps, and the part of a step left over is carried
        // on: of 1.6 owed, one is made now and 0.6 kept. A frame that owes 30 makes 12 and forgets
        // the other 18, so a slow table falls behind rather than stalling.
        _stepsOwed = std::min(_stepsOwed + seconds * StepsPerSecond, double(MostStepsAFrame));
        const int steps = static_cast<int>(_stepsOwed);
        _stepsOwed -= steps;
        try {
            // A false result means that the strike is over; the run is dropped, which also lets
            // the ticking stop below.
            if (!_run->Advance(steps)) _run.reset();
        } catch (const DecimalError& error) {
            // The server's coins come with the next turn.
            Log::Warning("[CarromTable] The replay stopped: {}", error.what());
            _run.reset();
            _board->StopCoins();
        }
        // The coins rest until the next turn; the line no longer says that they move.
        if (!_run) _status.clear();
        _strikerView = RotatePosition(simphys::ToKilnVector(_board->Striker.Entity.Position), _rotation);
        if (_pocketed) _audio.PlayPocketingSoundEffect(1);
        _audio.PlayCoinHitSoundEffect(_hitVolume);
        // Cleared after the sounds, so the next frame reports only its own contacts.
        _pocketed = false;
        _hitVolume = 0;
        ShowPlayers();
        ShowBoard();
    }
    // A replay that has just become a run keeps the frames coming; they stop only when neither is
    // left.
    if (!_run && !_replay) StopTicking();
    emit changed();
}

void CarromTable::ShowBoard() {
    std::vector<CoinRow> rows;
    for (int k = 0; k < CoinCount; ++k) {
        const Coin& coin = _board->Coins[k];
        const simphys::FloatVector2 at = RotatePosition(simphys::ToKilnVector(coin.Entity.Position), _rotation);
        // The key comes from the coin's place in the board's list, so a coin keeps its row while
        // it moves, is pocketed or comes back.
        rows.push_back(
            {.Key = QString("coin:%1").arg(k), .X = at.X, .Y = at.Y, .Kind = coin.Team, .Shown = !coin.Pocketed});
    }
    _coins.Assign(std::move(rows));
    _strikerShown = !_board->Striker.Pocketed;
    // The overlap matters only while the viewer may aim; at other times the striker is not marked
    // as blocked.
    _strikerBlocked = Aiming() && StrikerOverlaps();
}

// Opponents at the top, the viewer's team at the bottom; the counters show the coins left, or the scores in Freestyle.
void CarromTable::ShowPlayers() {
    int left[2] = {0, 0};
    for (const Coin& coin : _board->Coins) {
        // A coin whose team is neither 0 nor 1 belongs to no side's count.
        if (!coin.Pocketed && (coin.Team == 0 || coin.Team == 1)) ++left[coin.Team];
    }
    std::vector<PlayerRow> rows;
    for (std::size_t k = 0; k < _allClients.size(); ++k) {
        const Seen& client = _allClients[k];
        const std::string name = NameOf(client.Id);
        const bool freestyle = _gameMode == CarromGameMode::Freestyle;
        // Partners show the same number outside Freestyle, as it is their team's. A missing score
        // shows as 0.
        const int counter = freestyle ? (k < _scores.size() ? _scores[k] : 0) : left[client.Team == 1 ? 1 : 0];
        rows.push_back({.UserId = ToQt(client.Id),
                        .Name = ToQt(name.empty() ? client.Id : name),
                        .Team = client.Team,
                        .Top = client.Team != _ownTeam,
                        .Counter = freestyle ? QString("امتیاز %1").arg(counter) : QString("%1 مهره").arg(counter),
                        .OnTurn = !_winnerShown && client.Id == _turn});
    }
    _players.Assign(std::move(rows));
}

// ---- Aiming

bool CarromTable::StrikerOverlaps() const {
    const simphys::Vector2 at = _board->Striker.Entity.Position;
    // The striker is measured with a coin's radius too. Touching at exactly this distance still
    // counts as free.
    const Decimal reach = CarromPhysics::CoinRadius * 2;
    return std::ranges::any_of(_board->Coins, [&](const Coin& coin) {
        return !coin.Pocketed && simphys::Distance(coin.Entity.Position, at) < reach;
    });
}

// Moves the striker in the view and on the board together. The board's place is held to the same
// reach as the strike itself, so StrikerOverlaps tests the spot where the strike will be made.
void CarromTable::PlaceStrikerOnBaseline(float x) {
    _strikerView = {x, Baseline};
    _board->Striker.Entity.Position = simphys::ToSimPhysVector(
        BoardPosition(_myIndex, static_cast<int>(_allClients.size()), std::clamp(x, -StrikerReach, StrikerReach)));
}

void CarromTable::GrabKnob() {
    if (!Aiming()) return;
    _draggingPin = true;
}

void CarromTable::GrabStriker() {
    if (!Aiming() || StrikerOverlaps()) return;
    _draggingStriker = true;
    // The pull starts at 0, so a press without a drag leaves no old distance for Release to send.
    _aimDistance = 0;
    _ringShown = true;
    _ringRadius = 0;
}

void CarromTable::DragTo(double x, double y) {
    if (!Aiming()) return;
    if (_draggingPin) {
        const float knob = std::clamp(static_cast<float>(x), -PinDragDistance, PinDragDistance);
        _knobX = knob;
        // The knob's travel is scaled to the striker's: half of PinDragDistance gives half of
        // StrikerMovementDistance.
        PlaceStrikerOnBaseline(knob / PinDragDistance * StrikerMovementDistance);
    } else if (_draggingStriker) {
        // The vector runs from the pointer to the striker, and its length, at most 1, sets the
        // power.
        const float dx = _strikerView.X - static_cast<float>(x), dy = _strikerView.Y - static_cast<float>(y);
        _aimDistance = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
        // Away from the pointer: pulling straight down aims straight up, 0 degrees; counter-clockwise positive.
        float angle = std::atan2(dy, dx) * RadiansToDegrees - 90;
        // Taking off 90 can reach below -180, so the angle is brought back by a full turn: a
        // pointer up and to the right gives -135 - 90 = -225, which becomes 135.
        if (angle < -180) angle += 360;
        _aimAngle = angle;
        _ringRadius = _aimDistance;
        _ringRotation = -angle;
    }
    // Must run before the check below, since it refreshes _strikerBlocked.
    ShowBoard();
    // A striker placed on a coin cannot be aimed until it is slid free.
    if (_strikerBlocked && _draggingStriker) {
        _draggingStriker = false;
        _ringShown = false;
    }
    emit changed();
}

void CarromTable::Release() {
    _draggingPin = false;
    // Letting go of the knob, or of nothing, ends here; only a striker drag can become a strike.
    if (!std::exchange(_draggingStriker, false)) return emit changed();
    _ringShown = false;
    // The turn may have ended during the drag, and a pull that is too short is taken as giving up
    // the shot. The player can then aim again if the turn is still his.
    if (!Aiming() || _aimDistance <= LeastPull) return emit changed();
    const float power = _aimDistance * StrikePower;
    const float place = _strikerView.X;
    // The place and angle go out as the viewer sees them, because the server turns them into board
    // terms itself.
    _client.SendDataToServer(Net_CaromData{.clientActionData = {.RoomId = RoomId(),
                                                                .ClientId = MyId(),
                                                                .StrikePos = place,
                                                                .StrikeAngle = _aimAngle,
                                                                .StrikePower = power}});
    // The same conversion as on the server, so both boards start from the same strike. It starts
    // without waiting for a reply, and OnStrike ignores the record when it comes back.
    StartStrike(StrikeInBoardTerms(_myIndex, static_cast<int>(_allClients.size()), place, _aimAngle, power));
    ShowBoard();
    emit changed();
}

}  // namespace pelmix::carrom
