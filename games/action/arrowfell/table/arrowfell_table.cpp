/*
 * Turns each game record from the server into what the view shows, and turns the player's touches
 * into records for the server. Draw hands a record to ReceiveFromServer, which stores it in _game,
 * works out whose side is shown, and then redraws either the settings or the battlefield. Player
 * actions change a little local state at once and leave through SendToServer; the next record then
 * overwrites the local guess. While _inSequence is set, the archers are drawn from _shot instead
 * of _game, so newer records do not disturb the shot being shown.
 */
#include "games/action/arrowfell/table/arrowfell_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/core/client_code.h"
#include "games/action/arrowfell/table/table_values.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/qt_text.h"
#include "protocol/game_types.h"
#include "protocol/voice_records.h"

namespace pelmix::arrowfell {
namespace {

constexpr float MinAngle = -30;
constexpr float MaxAngle = 60;
// AimOf multiplies this by a tenth, so each pixel of drag is worth 0.6 of power and a drag of 167
// pixels reaches the full 100.
constexpr float Sensitivity = 6;
constexpr int DotCount = 12;
constexpr double DotStep = 0.12;  // Seconds of flight between two dots.
constexpr int TerrainSteps = 160;
constexpr double WalkChord = 0.01;  // Of the field, for the slope under a walker.
constexpr double WalkBlock = 5;     // Map units between two archers that stops a walk.
constexpr char SpectatorSendLog[] = "Spectator cannot send game data";

// Values that no server sends fall back to these.
int KindOrDefault(int kind) {
    return kind >= 0 && kind < CharacterKinds ? kind : CharacterKinds - 1;
}

// Both ends of the range are allowed. The fallback is the default of a fresh ArrowfellGame, so it
// follows that type if its default changes.
int TurnOrDefault(int seconds) {
    return seconds >= ShortestTurn && seconds <= LongestTurn ? seconds : ArrowfellGame{}.GameTime;
}

}  // namespace

// A drag of (-80, 60) at sensitivity 6 has length 100 and faces right; acos(0.8) is 36.87 degrees,
// cut to 36, and the power is 60. The opposite vertical drag, (-80, -60), gives -36, which is held
// at -30. The velocity is built from the cut and clamped angle and power, so it agrees with the
// numbers shown to the player.
AimedShot AimOf(float dx, float dy, float sensitivity, float arrowPower) {
    AimedShot aim;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Dragged left, the archer faces right and shoots right; the raw angle is that of the drag to the axis behind.
    aim.FaceDir = dx < 0 ? 1 : -1;
    float raw = 0;
    // A touch that has not moved has no direction, and dividing by its length would give NaN. It
    // keeps angle 0 and power 0.
    if (length > 0) {
        const float along = aim.FaceDir == 1 ? -dx : dx;
        // Rounding can put the quotient a hair outside -1 to 1, where acos returns NaN, hence the
        // clamp.
        raw = std::acos(std::clamp(along / length, -1.0F, 1.0F)) * 180 / std::numbers::pi_v<float>;
        if (dy < 0) raw = -raw;  // Screen y grows downwards: dragging down aims up.
    }
    aim.Angle = static_cast<int>(std::clamp(std::trunc(raw), MinAngle, MaxAngle));
    aim.Power = std::clamp(static_cast<int>(length * sensitivity * 0.1F), 0, static_cast<int>(PowerLimit));
    const float radians = static_cast<float>(aim.Angle) * std::numbers::pi_v<float> / 180;
    const float speed = static_cast<float>(aim.Power) * arrowPower;
    aim.Velocity = {std::cos(radians) * speed * static_cast<float>(aim.FaceDir), std::sin(radians) * speed};
    return aim;
}

ArrowfellTable::ArrowfellTable(ClientCode& client)
    : GameTable(client, "arrowfellTable", ViewUrl("Pelmix.Arrowfell", "ArrowfellBoard")),
      _maps(MapSet::Load(ProgramFolder() / "content" / GameKey / MapsFileName)),
      _sequence(client.GetClock(), client.GetExecutor()),
      _ticking(client.GetClock(), client.GetExecutor()),
      _setupClock(client.GetClock(), client.GetExecutor()),
      _rows{{"index", &SetupRow::Index},
            {"userId", &SetupRow::UserId},
            {"name", &SetupRow::Name},
            {"team", &SetupRow::Team},
            {"teamColour", &SetupRow::TeamColour},
            {"character", &SetupRow::Character},
            {"ready", &SetupRow::Ready},
            {"host", &SetupRow::Host},
            {"me", &SetupRow::Me}},
      _archers{{"index", &ArcherRow::Index},
               {"userId", &ArcherRow::UserId},
               {"name", &ArcherRow::Name},
               {"wx", &ArcherRow::X},
               {"wy", &ArcherRow::Y},
               {"faceDir", &ArcherRow::FaceDir},
               {"teamColour", &ArcherRow::TeamColour},
               {"character", &ArcherRow::Character},
               {"health", &ArcherRow::Health},
               {"healthPoints", &ArcherRow::HealthPoints},
               {"dead", &ArcherRow::Dead},
               {"turn", &ArcherRow::Turn},
               {"me", &ArcherRow::Me},
               {"walking", &ArcherRow::Walking},
               {"fallen", &ArcherRow::Fallen},
               {"healing", &ArcherRow::Healing},
               {"bowAngle", &ArcherRow::Angle}},
      _dots{{"key", &DotRow::Key}, {"wx", &DotRow::X}, {"wy", &DotRow::Y}, {"dotScale", &DotRow::Scale}},
      _fallen{{"key", &PartRow::Key},
              {"kind", &PartRow::Kind},
              {"wx", &PartRow::X},
              {"wy", &PartRow::Y},
              {"turned", &PartRow::Angle},
              {"partWidth", &PartRow::Width},
              {"partHeight", &PartRow::Height},
              {"teamColour", &PartRow::TeamColour}} {
    // Without maps LoadMap returns at once and _map stays null, so aiming and walking do nothing
    // and Sky and Ground give their fixed colours.
    if (!_maps) Log::Error("Arrowfell's maps are missing beside the program");
    LoadMap(0);
}

// The timers and both frame subscriptions are dropped along with the state, so no callback of the
// old game runs against the emptied one. _drawnMap has to be -1 before LoadMap, which otherwise
// returns early when map 0 was already drawn and leaves _terrain and _focusX as they were.
void ArrowfellTable::Reset() {
    _game = {};
    _mine = -1;
    _viewed.clear();
    _drawnMap = -1;
    _started = false;
    _deleted = -1;
    _aiming = false;
    _flying = false;
    _inSequence = false;
    _sequence.Stop();
    _ticking.Stop();
    _setupClock.Stop();
    _setupCountdown.clear();
    _outBecause.clear();
    _fall.reset();
    _fallenSlot = -1;
    _frames = {};
    _walk = {};
    _walking = false;
    _endText.clear();
    _fallenOut = false;
    _banner.clear();
    _talking = false;
    _rows.Clear();
    _archers.Clear();
    _dots.Clear();
    _fallen.Clear();
    LoadMap(0);
}

// Records of another type, and those that carry no game state, are ignored.
void ArrowfellTable::Draw(const AnyRecord& gameData) {
    const auto* data = gameData.As<Net_ArrowfellData>();
    if (data && data->GameData) ReceiveFromServer(*data->GameData);
}

// An unknown id shows map 0. The early return for the map already drawn matters because
// ReceiveFromServer calls this for each record: the outline is rebuilt, and the camera put back to
// the middle, only when the map changes. _map points into _maps, so _maps must not be replaced
// while _map is in use.
void ArrowfellTable::LoadMap(int id) {
    if (!_maps || _maps->Count() == 0) return;
    const int shown = _maps->Has(id) ? id : 0;
    if (shown == _drawnMap) return;
    _drawnMap = shown;
    _map = &_maps->At(shown);
    // The ground's outline in map units, y up, running on flat beyond either end as far as the camera may look, and
    // closed well below the lowest point.
    const float y = static_cast<float>(_map->File.YScale);
    // One more map width on either side: a map 80 wide is outlined from -80 to 160.
    const float beyond = _map->Width();
    QString path = QString("M %1 -30 L %1 %2").arg(-beyond).arg(_map->Height(0) * y, 0, 'f', 3);
    // Both ends are included, which gives TerrainSteps + 1 points. Height takes a fraction of the
    // width and is scaled by YScale into map units.
    for (int i = 0; i <= TerrainSteps; ++i) {
        const float u = static_cast<float>(i) / TerrainSteps;
        path += QString(" L %1 %2").arg(u * _map->Width(), 0, 'f', 3).arg(_map->Height(u) * y, 0, 'f', 3);
    }
    path += QString(" L %1 %2 L %1 -30 Z").arg(_map->Width() + beyond).arg(_map->Height(1) * y, 0, 'f', 3);
    _terrain = path;
    _focusX = _map->Width() / 2;
    emit mapChanged();
}

// Follows the chosen setting _mapId, not the drawn map, so the name changes as soon as the host
// steps while the terrain waits for the server's record.
QString ArrowfellTable::MapName() const {
    return _maps && _maps->Has(_mapId) ? ToQt(_maps->At(_mapId).File.Name) : QString();
}

QString ArrowfellTable::Sky() const {
    return _map && !_map->File.Sky.empty() ? ToQt(_map->File.Sky) : "#17324d";
}

QString ArrowfellTable::Ground() const {
    return _map && !_map->File.Ground.empty() ? ToQt(_map->File.Ground) : "#4f7a33";
}

// _viewed is the first player for a spectator, and he may well be the host, so the spectator test
// is needed to keep the host's controls from a watcher.
bool ArrowfellTable::IsHost() const {
    return !IsSpectator() && !_viewed.empty() && _game.Host == _viewed;
}

// Players who have left do not hold up the start. With no players at all the answer is true.
bool ArrowfellTable::AllReady() const {
    return std::ranges::all_of(_game.Players, [](const ArrowfellPlayer& p) { return p.Reday || p.ExitInGame; });
}

// A robot that the game itself seated has no profile.
QString ArrowfellTable::ShownName(const std::string& name) const {
    // NameOf giving back the id itself is taken to mean that no name is known.
    const std::string known = NameOf(name);
    return IsRobotId(name) && known == name ? QString("ربات") : ToQt(known);
}

int ArrowfellTable::SlotOf(const std::string& name) const {
    return IndexOf(_game, name);
}

// The order matters: the old _game must be read before it is replaced, and _viewed and _mine must
// be set before anything is drawn, since the drawing methods mark the viewer's own row and turn by
// them.
void ArrowfellTable::ReceiveFromServer(const ArrowfellGame& state) {
    // Out of the game with no arrow that felled him and without leaving: his turns ran out, three in a row.
    const int before = IsSpectator() ? -1 : SlotOf(MyId());
    const bool wasInPlay = before >= 0 && before < std::ssize(_game.Players) && !_game.Players[before].Dead;
    _game = state;
    LoadMap(state.MapID);
    // A spectator sees the game from the first player's side.
    _viewed = IsSpectator() ? (state.Players.empty() ? "" : state.Players.front().Name) : MyId();
    _mine = SlotOf(_viewed);
    SeatPlayers([&] {
        std::vector<std::string> names;
        for (const ArrowfellPlayer& p : state.Players) names.push_back(p.Name);
        return names;
    }());
    if (Setup()) {
        DrawSetup();
        emit changed();
        return;
    }
    _setupClock.Stop();
    _setupCountdown.clear();
    const bool shot = state.State == ArrowFellGameState::WaitForEndShoots;
    const int now = IsSpectator() ? -1 : SlotOf(MyId());
    // Only a record outside the shot state counts, because a death that arrives with a shot is a
    // hit. The viewer must have been alive in the previous record and still be in the game in this
    // one. The text then stays until Reset.
    if (!shot && wasInPlay && now >= 0 && state.Players[now].Dead && !state.Players[now].ExitInGame)
        _outBecause = "از بازی بیرون رفتید";
    if (shot) {
        _shot = state;
        DrawArchers();
        PlayShot();
    } else {
        // During a shown shot, other records are stored in _game but leave the picture alone. A
        // War record starts play again: it clears _inSequence first, so that DrawArchers reads
        // _game and not the old _shot.
        if (!_inSequence || state.State == ArrowFellGameState::War) {
            _inSequence = _inSequence && state.State != ArrowFellGameState::War;
            DrawArchers();
        }
        if (state.State == ArrowFellGameState::War) {
            if (!_inSequence) DrawTurn();
        } else if (!_inSequence) {
            DrawTurn();
        }
    }
    if (state.EndGame && !shot) ShowEnd();
    FollowWalk();
    emit changed();
}

// The turn holder's walk is drawn on every phone from the direction that the server echoes: 3 units a second along
// the ground, held up by any archer within 5 units ahead. The record that ends it puts him where the server has him.
void ArrowfellTable::FollowWalk() {
    const int holder = SlotOf(_game.Nobat);
    const bool walking = !_inSequence && holder >= 0 && _game.Players[holder].Dir != 0 && _map;
    if (!walking) {
        _walk = {};
        _walking = false;
        return;
    }
    // Subscribed only on the step from standing to walking. Records keep arriving during a walk,
    // and each must not start the subscription afresh.
    if (!_walking) _walk = _client.Frames().Subscribe([this](double seconds) { StepWalk(seconds); });
    _walking = true;
}

void ArrowfellTable::StepWalk(double seconds) {
    const int holder = SlotOf(_game.Nobat);
    // Edits a copy and assigns it back at the end. Indexing it by player slot works because
    // DrawArchers makes one row for each player, in order, even for those who have left.
    std::vector<ArcherRow> rows = _archers.Rows();
    if (holder < 0 || holder >= std::ssize(rows) || !_map) return;
    const int dir = _game.Players[holder].Dir > 0 ? 1 : -1;
    ArcherRow& walker = rows[holder];
    for (const ArcherRow& other : rows) {
        if (other.Index == holder || other.Dead) continue;
        // Measured along the heading, so archers behind give a negative number. Walking right from
        // 20, an archer at 24 is 4 ahead and blocks; walking left, he is at -4 and does not.
        const double ahead = (other.X - walker.X) * dir;
        if (ahead > 0 && ahead < WalkBlock) return;
    }
    const double width = _map->Width();
    const double height = _map->File.YScale;
    double u = walker.X / width;
    const double rise = (_map->Height(u + WalkChord) - _map->Height(u)) * height;
    const double run = WalkChord * width;
    const double slope = std::atan2(rise, run);
    // The cosine turns distance along the ground into distance across the map: on a 60 degree
    // slope only half the walking speed moves the archer sideways. The clamp keeps u one map unit
    // inside either edge.
    u = std::clamp(u + dir * WalkSpeed * seconds * std::cos(slope) / width, 1 / width, 1 - 1 / width);
    const double length = std::hypot(rise, run);
    walker.X = u * width + StandOff * -rise / length;
    walker.Y = _map->Height(u) * height + StandOff * run / length;
    walker.FaceDir = dir;
    _archers.Assign(std::move(rows));
}

// ---- The settings

void ArrowfellTable::DrawSetup() {
    _gameTime = TurnOrDefault(_game.GameTime);
    _startHealth = _game.PlayersStartHealth;
    _ampolSetting = _game.StartAmpolCount;
    _canMove = _game.CanMove;
    _mapId = _game.MapID;
    std::vector<SetupRow> rows;
    for (int i = 0; i < std::ssize(_game.Players); ++i) {
        const ArrowfellPlayer& p = _game.Players[i];
        // Done before the skip below, so _teams stays indexed by player slot even after someone
        // has left. For the same reason a row carries its slot in Index, which can differ from its
        // place in the list.
        if (i < Teams) _teams[i] = p.TeamIndex;
        if (p.ExitInGame) continue;
        rows.push_back({.Index = i,
                        .UserId = ToQt(p.Name),
                        .Name = ShownName(p.Name),
                        .Team = p.TeamIndex,
                        .TeamColour = ColourOf(p.TeamIndex),
                        .Character = KindOrDefault(p.CharcterID),
                        .Ready = p.Reday,
                        .Host = p.Name == _game.Host,
                        .Me = p.Name == _viewed});
        if (p.Name == _viewed) {
            _chosen = KindOrDefault(p.CharcterID);
            _ready = p.Reday;
        }
    }
    _rows.Assign(std::move(rows));
    _archers.Clear();
    _banner.clear();
    _canAim = _canWalk = false;
    // The end is kept as a moment on the clock, so the countdown is worked out from the time that
    // is really left and late timers do not add up.
    if (_game.TurnSecondsLeft > 0) {
        _setupEnds = _client.GetClock().Now() + Seconds(_game.TurnSecondsLeft);
        ShowSetupCountdown();
    }
}

// With 7.4 seconds left it shows 8 and wakes after 0.4 seconds, when exactly 7 remain; from then
// on it wakes once a second.
void ArrowfellTable::ShowSetupCountdown() {
    const Duration left = _setupEnds - _client.GetClock().Now();
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
    _setupClock.Stop();
    if (seconds <= 0) {
        _setupCountdown.clear();
        return;
    }
    _setupCountdown =
        QString(
            "اگر میزبان زودتر شروع نکند، نبرد %1 ثانیهٔ دیگر خودش شروع می‌شود")
            .arg(seconds);
    emit changed();
    // Woken when the shown second runs out.
    _setupClock.Start(left - std::chrono::seconds(seconds - 1), [this] { ShowSetupCountdown(); });
}

// Sends all settings in one record, whichever of them changed. _deleted is cleared afterwards, or
// each later change would ask for the same removal again.
void ArrowfellTable::SendSettings() {
    ArrowfellClientSendedData info{.DataType = SendedDataType::GameSetting,
                                   .Reday = _ready,
                                   .CharacterID = _browsed,
                                   .MapID = _mapId,
                                   .GameTime = _gameTime,
                                   .Health = _startHealth,
                                   .AmpolCount = _ampolSetting,
                                   .HostStarted = _started,
                                   .TeamIndex = _teams,
                                   .DeletedCharacter = _deleted,
                                   .CanMove = _canMove};
    SendToServer(std::move(info));
    _deleted = -1;
}

void ArrowfellTable::ChangeMap(int step) {
    if (!_maps || !IsHost()) return;
    const int count = _maps->Count();
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: with 5 maps, stepping -1 from map 0 gives -1, then 4.
    _mapId = ((_mapId + step) % count + count) % count;
    SendSettings();
    emit changed();
}

// Open to each player, not just the host, and wraps round in the same way as ChangeMap.
void ArrowfellTable::ChangeCharacter(int step) {
    _browsed = ((_browsed + step) % CharacterKinds + CharacterKinds) % CharacterKinds;
    SendSettings();
    emit changed();
}

// Moves the player in this slot to the next team, and from the last back to team 0. The row itself
// changes only when the server's next record reaches DrawSetup.
void ArrowfellTable::ChangeTeam(int row) {
    if (!IsHost() || row < 0 || row >= Teams) return;
    _teams[row] = (_teams[row] + 1) % Teams;
    SendSettings();
}

void ArrowfellTable::DeleteCharacter(int row) {
    if (!IsHost()) return;
    _deleted = row;
    SendSettings();
}

void ArrowfellTable::ChangeReday() {
    _ready = !_ready;
    SendSettings();
    emit changed();
}

// _started is set for this one record only; left on, any later settings record would ask for a
// start too.
void ArrowfellTable::HostStart() {
    if (!IsHost()) return;
    _started = true;
    SendSettings();
    _started = false;
}

// For a player who is not the host the value changes only locally, until the next settings record
// overwrites it.
void ArrowfellTable::SetGameTime(int seconds) {
    _gameTime = seconds;
    if (IsHost()) SendSettings();
    emit changed();
}

void ArrowfellTable::SetStartHealth(int health) {
    _startHealth = health;
    if (IsHost()) SendSettings();
    emit changed();
}

void ArrowfellTable::SetAmpolSetting(int count) {
    _ampolSetting = count;
    if (IsHost()) SendSettings();
    emit changed();
}

void ArrowfellTable::ToggleCanMove() {
    if (!IsHost()) return;
    _canMove = !_canMove;
    SendSettings();
    emit changed();
}

// ---- The battlefield

void ArrowfellTable::DrawArchers() {
    std::vector<ArcherRow> rows;
    // Chooses the record of the shot while it is being shown, so health and positions do not run
    // ahead of the picture.
    const ArrowfellGame& drawn = _inSequence ? _shot : _game;
    for (int i = 0; i < std::ssize(drawn.Players); ++i) {
        const ArrowfellPlayer& p = drawn.Players[i];
        const bool fallen = i == _fallenSlot && _fall;
        rows.push_back({.Index = i,
                        .UserId = ToQt(p.Name),
                        .Name = ShownName(p.Name),
                        .X = p.Position.x,
                        .Y = p.Position.y,
                        .FaceDir = p.FaceDir < 0 ? -1 : 1,
                        .TeamColour = ColourOf(p.TeamIndex),
                        .Character = KindOrDefault(p.CharcterID),
                        .Health = std::clamp(double(p.Health) / std::max(1, drawn.PlayersStartHealth), 0.0, 1.0),
                        .HealthPoints = std::max(0, p.Health),
                        .Dead = p.Dead,
                        .Turn = p.Name == drawn.Nobat && !drawn.EndGame,
                        .Me = p.Name == _viewed,
                        .Walking = p.Dir != 0,
                        .Fallen = fallen,
                        .Healing = p.WeaponName == HealingWeapon,
                        .Angle = p.Name == drawn.ShooterPlayer && _flying ? drawn.Angle : 0});
    }
    _archers.Assign(std::move(rows));
}

// Works out what the viewer may do now. Clock, sounds and the end of an unfinished aim belong to a
// War record; in other states only the buttons, banner, focus and counts are renewed. A spectator
// never has a turn here, although _viewed names a player for him.
void ArrowfellTable::DrawTurn() {
    const bool mine = !IsSpectator() && _game.Nobat == _viewed && _mine >= 0 && InPlay(_game.Players[_mine]);
    const bool walking = mine && _game.Players[_mine].Dir != 0;
    if (_game.State == ArrowFellGameState::War) {
        const Duration whole = std::chrono::seconds(TurnOrDefault(_game.GameTime));
        // A record of the running turn, such as the one that brings a returning player back, tells what is left.
        const Duration left = _game.TurnSecondsLeft > 0 ? std::min(whole, Seconds(_game.TurnSecondsLeft)) : whole;
        StartTurnClock(whole, left, mine);
        _ticking.Stop();
        if (mine) {
            _client.PlaySound("turn");
            // The clock ticks through the last 30 % of the player's own turn.
            const Duration ticked = std::min(left, whole * 3 / 10);
            _ticksLeft = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(ticked).count());
            _ticking.Repeat(left - ticked, 1s, [this] {
                if (_ticksLeft-- <= 0) return _ticking.Stop();
                _client.PlaySound("tick");
            });
        }
        _aiming = false;
        _dots.Clear();
        emit aimChanged();
    }
    // Aiming is barred during a walk, but walking is not, so the player can still change
    // direction.
    _canAim = mine && !walking && !_aiming;
    _canWalk = mine && _game.CanMove && !_aiming;
    _banner = IsSpectator() ? QString("نوبت %1").arg(ShownName(_game.Nobat)) : mine ? "نوبت شماست" : "نوبت حریف است";
    const int holder = SlotOf(_game.Nobat);
    if (holder >= 0) _focusX = _game.Players[holder].Position.x;
    _ampolCount = _mine >= 0 ? _game.Players[_mine].AmpolCount : 0;
    _fallenOut = !IsSpectator() && _mine >= 0 && _game.Players[_mine].Dead;
    _ampolEnabled = mine && _ampolCount > 0 && _game.Players[_mine].WeaponName != HealingWeapon && !_aiming;
}

// Bars walking and the healing shot while the bow is drawn. _canAim stays false after the release
// too, until DrawTurn allows another shot. The fresh _aim has no power, so no dots show before the
// first drag.
void ArrowfellTable::StartAim() {
    if (!_canAim || !_map) return;
    _ticking.Stop();
    _canAim = false;
    _canWalk = false;
    _ampolEnabled = false;
    _aiming = true;
    _aim = {};
    UpdateDots();
    emit aimChanged();
    emit changed();
}

void ArrowfellTable::Aim(double dx, double dy) {
    if (!_aiming || !_map) return;
    _aim = AimOf(static_cast<float>(dx), static_cast<float>(dy), Sensitivity, _map->File.ArrowPower);
    if (_mine >= 0) {
        // Turns the player's own archer only on this phone; the server learns of the aim from
        // Release.
        std::vector<ArcherRow> rows = _archers.Rows();
        if (_mine < std::ssize(rows)) {
            rows[_mine].FaceDir = _aim.FaceDir;
            rows[_mine].Angle = _aim.Angle;
            _archers.Assign(std::move(rows));
        }
    }
    UpdateDots();
    emit aimChanged();
}

// The preview shows the first part of the flight, which the real one follows.
void ArrowfellTable::UpdateDots() {
    std::vector<DotRow> dots;
    if (_mine >= 0 && _aim.Power > 0) {
        const ArrowfellVector2 at = _game.Players[_mine].Position;
        // The same offset that Release sends as InstantiatePos. The two must change together, or
        // the preview starts somewhere other than the arrow.
        const ArrowfellVector2 launch{at.x + 0.3F * static_cast<float>(_aim.FaceDir), at.y + 1.2F};
        for (int i = 1; i <= DotCount; ++i) {
            const ArrowfellVector2 p =
                Pos(launch.x, launch.y, _aim.Velocity.x, _aim.Velocity.y, DotStep * i * 0.3 / _map->File.ArrowPower);
            dots.push_back({i, p.x, p.y, 1 - 0.06 * i});
        }
    }
    _dots.Assign(std::move(dots));
}

void ArrowfellTable::Release() {
    // An aim already ended, by an earlier release or by a War record, sends no shot.
    if (!_aiming) return;
    _aiming = false;
    _dots.Clear();
    emit aimChanged();
    const float face = static_cast<float>(_aim.FaceDir);
    _client.PlaySound("card");
    SendToServer({.DataType = SendedDataType::Shoot,
                  .ArrowVelocity = _aim.Velocity,
                  .InstantiatePos = {0.3F * face, 1.2F},
                  .FaceDir = _aim.FaceDir,
                  .Angle = _aim.Angle});
    emit changed();
}

// Both buttons are remembered, and right wins while both are held; letting go of right with left
// still down turns the walk left. A release passes even when walking has been barred meanwhile, so
// that the end of a walk is still sent.
void ArrowfellTable::Walk(int dir, bool down) {
    if (dir > 0) _rightDown = down;
    if (dir < 0) _leftDown = down;
    if (!_canWalk && down) return;
    const int heading = _rightDown ? 1 : _leftDown ? -1 : 0;
    ArrowfellVector2 end;
    if (_mine >= 0) end = _game.Players[_mine].Position;
    // Released: the walk ends where the drawn archer is now.
    if (heading == 0 && _mine >= 0 && _mine < std::ssize(_archers.Rows())) {
        const ArcherRow& row = _archers.Rows()[_mine];
        end = {static_cast<float>(row.X), static_cast<float>(row.Y)};
    }
    SendToServer({.DataType = SendedDataType::Movement, .EndPos = end, .Dir = heading});
}

void ArrowfellTable::SetAmpol() {
    if (IsSpectator() || !_ampolEnabled) return;
    // Cleared before the server answers, so a second tap sends nothing. DrawTurn decides when it
    // is enabled again.
    _ampolEnabled = false;
    SendToServer({.DataType = SendedDataType::ChangeWeapon});
    emit changed();
}

// The way out for settings, shots, walks and weapon changes alike. Sender and room are filled in
// here, so callers leave them empty, and a spectator's record is logged and dropped.
void ArrowfellTable::SendToServer(ArrowfellClientSendedData info) {
    if (IsSpectator()) {
        Log::Info(SpectatorSendLog);
        return;
    }
    info.Name = MyId();
    info.RoomID = _game.RoomId;
    _client.SendDataToServer(Net_ArrowfellData{.clientData = std::move(info)});
}

// ---- Talking

void ArrowfellTable::Talk(bool pressed) {
    const SessionUser* me = _client.MyRoomUser();
    std::vector<std::string> everybody;
    for (const SessionUser& user : _client.MyRoom.users) everybody.push_back(user.Profile.UserId);
    if (pressed) {
        // A spectator, or someone without a place in the room, gets the microphone closed and
        // announces nothing.
        if (!me || me->IsSpectator) {
            _client.Voice().CloseMic();
            return;
        }
        _talking = true;
        _client.Voice().OpenMic();
        _client.SendDataToServer(Net_Speack{.SessionID = _client.MyRoom.room.Roomid,
                                            .UserID = _client.MyId(),
                                            .Type = "start",
                                            .GamerList = everybody});
    } else {
        // Letting go closes the microphone and sends the end without checking for a spectator or
        // for an earlier start.
        _talking = false;
        _client.Voice().CloseMic();
        _client.SendDataToServer(Net_Speack{.UserID = _client.MyId(), .Type = "end", .GamerList = everybody});
    }
    emit changed();
}

}  // namespace pelmix::arrowfell
