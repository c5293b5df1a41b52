/*
 * Runs the game's table on the client: game records come in, taps and buttons go out as orders,
 * and rows for the view are kept in between. Draw hands each record to ProcessGameData, which
 * stores it, feeds _mirror and sets the base for the gold clock; between records OnFrame moves the
 * mirror and the gold on by the client's clock. A card is played in steps, SelectHandCard, then
 * TouchBoard, then SpawnChosen when soldiers can be controlled, all sharing _selectedCard. Orders
 * leave through Send, and the battle changes with the next records.
 */
#include "games/action/divoruzi/table/divoruzi_table.h"

#include <algorithm>
#include <cmath>

#include "client/core/client_code.h"
#include "client/core/collaborators.h"
#include "client/core/server_link.h"
#include "games/action/divoruzi/rules.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/preferences.h"
#include "platform/ui/qt_text.h"

namespace pelmix::divoruzi {
namespace {

constexpr float EndSeconds = 7;
constexpr double WorkerHirePause = 5;
constexpr double TouchReach = 7;
constexpr double TrapEnemyDistance = 20;
constexpr double ZoomLeast = 1, ZoomMost = 1.8;
// Shown in the hand when the player chose fewer than five.
const std::vector<int> DefaultHand = {11, 14, 13, 1, 6};

std::string UsesKey(int card) {
    return "War" + std::to_string(card);
}

// The cards chosen for the room's battle, so that a phone that comes back to it takes up the same hand.
std::string HandKey(const std::string& room) {
    return "divoruzi.hand." + room;
}

std::string LastUsesKey(int card) {
    return "lastWar" + std::to_string(card);
}

}  // namespace

// Orders the hand by past use and turns the counters over. With more than 5 uses in all, the uses
// decide and then become the last uses; otherwise the last uses decide and stay. Uses of 4, 1 and
// 2 for cards A, B and C give A, C, B. Once a hand is sorted, its uses end at zero either way.
std::vector<int> SortCards(std::vector<int> cards, std::map<int, int>& uses, std::map<int, int>& lastUses) {
    int total = 0;
    bool anyLast = false;
    for (const int card : cards) {
        total += uses[card];
        anyLast |= lastUses[card] != 0;
    }
    // Without any history the given order stands and no count changes.
    if (total == 0 && !anyLast) return cards;
    std::map<int, int> weight;
    for (const int card : cards) {
        // A card unused this time but used before weighs 1, the same as a single use, so it is not
        // placed with cards never played.
        weight[card] = total > 5 ? (uses[card] == 0 && lastUses[card] > 0 ? 1 : uses[card]) : lastUses[card];
    }
    // Ascending and stable, each moved in turn to the front: the heaviest ends first, ties reversed.
    std::ranges::stable_sort(cards, {}, [&](int card) { return weight[card]; });
    std::ranges::reverse(cards);
    for (const int card : cards) {
        if (total > 5) lastUses[card] = uses[card];
        uses[card] = 0;
    }
    return cards;
}

DivOruziTable::CardList::CardList()
    : ListModel<CardRow>{{"key", &CardRow::Key},
                         {"card", &CardRow::Card},
                         {"name", &CardRow::Name},
                         {"price", &CardRow::Price},
                         {"affordable", &CardRow::Affordable},
                         {"rebuilt", &CardRow::Rebuilt},
                         {"chosen", &CardRow::Chosen},
                         {"selected", &CardRow::Selected}} {}

// _mirror is given _catalogue, so the class must declare the catalogue first: members are
// initialised in declaration order. Reset at the end sets the starting values, so they are written
// in one place.
DivOruziTable::DivOruziTable(ClientCode& client)
    : GameTable(client, "divoruziTable", ViewUrl("Pelmix.DivOruzi", "DivOruziBoard")),
      _catalogue(BuiltInCatalogue()),
      _mirror(_catalogue),
      _unitRows{{"key", &UnitRow::Key},       {"kind", &UnitRow::Kind},       {"team", &UnitRow::Team},
                {"mine", &UnitRow::Mine},     {"air", &UnitRow::Air},         {"px", &UnitRow::X},
                {"py", &UnitRow::Y},          {"size", &UnitRow::Size},       {"facing", &UnitRow::Facing},
                {"mode", &UnitRow::Mode},     {"strikes", &UnitRow::Strikes}, {"health", &UnitRow::Health},
                {"shade", &UnitRow::Alpha},   {"tint", &UnitRow::Tint},       {"picked", &UnitRow::Picked},
                {"shoots", &UnitRow::Shoots}, {"shotX", &UnitRow::ShotX},     {"shotY", &UnitRow::ShotY}},
      _workerRows{{"key", &WorkerRow::Key},
                  {"team", &WorkerRow::Team},
                  {"mine", &WorkerRow::Mine},
                  {"px", &WorkerRow::X},
                  {"py", &WorkerRow::Y},
                  {"size", &WorkerRow::Size},
                  {"working", &WorkerRow::Working},
                  {"dead", &WorkerRow::Dead},
                  {"health", &WorkerRow::Health},
                  {"facing", &WorkerRow::Facing}},
      _pieceRows{{"key", &PieceRow::Key},  {"kind", &PieceRow::Kind}, {"px", &PieceRow::X},
                 {"py", &PieceRow::Y},     {"size", &PieceRow::Size}, {"leaving", &PieceRow::Leaving},
                 {"mine", &PieceRow::Mine}},
      _laneRows{{"band", &LaneRow::Band}, {"edge", &LaneRow::Edge}, {"glow", &LaneRow::Glow}},
      _playerRows{{"userId", &PlayerRow::UserId},
                  {"name", &PlayerRow::Name},
                  {"ready", &PlayerRow::Ready},
                  {"mine", &PlayerRow::Mine},
                  {"team", &PlayerRow::Team}},
      _groupRows{{"key", &GroupRow::Key}, {"kind", &GroupRow::Kind}, {"count", &GroupRow::Count}} {
    Reset();
}

double DivOruziTable::Now() const {
    return ToSeconds(_client.GetClock().Now());
}

double DivOruziTable::SelectionTime() {
    return SelectionSeconds;
}

// Null when the user is not among the players. The pointer leads into _game, so it must not be
// kept past the next record.
const DivOruziPlayer* DivOruziTable::MyPlayer() const {
    const auto found = std::ranges::find(_game.Players, MyId(), [](const DivOruziPlayer& p) { return p.UserID.Str(); });
    return found == _game.Players.end() ? nullptr : &*found;
}

void DivOruziTable::Reset() {
    _frames = {};
    _game = {};
    _mirror.Clear();
    _myTeam = -1;
    _started = _ended = false;
    _controlSoldier = _workerMode = false;
    _working = true;
    _ready = false;
    _muted = false;
    _fallen.clear();
    _banner.clear();
    _goldSince.reset();
    _startGold = _currentGold = _goldFraction = 0;
    _wholeGold = 0;
    _myWorkers = 1;
    // Far enough back for the first hire not to wait out the pause.
    _lastWorkerHire = -100;
    _slots.assign(HandSize, -1);
    _handCards.clear();
    _cardUsedAt.clear();
    _selectedCard = 0;
    _activeSlot = -1;
    _zone.clear();
    _chooserOpen = false;
    _selecting = _placingCamp = false;
    _selected.clear();
    _groups.clear();
    _cameraMode = 0;
    _zoom = 1;
    _pan = 0.5;
    _infoCard = 0;
    _camera.SetRed(false);
    // These read the fields above, so they come after the camera and the slots are set back.
    BuildLaneRows();
    BuildDeckRows();
    BuildHandRows();
    _unitRows.Clear();
    _workerRows.Clear();
    _pieceRows.Clear();
    _playerRows.Clear();
    _groupRows.Clear();
}

void DivOruziTable::OnHidden() {
    _frames = {};
    // The in-game bar's talk button talks in the game's voice room, which the table opened.
    if (_voiceOpened) _client.Voice().Disconnect();
    _voiceOpened = false;
    GameTable::OnHidden();
}

// Called with every record, so it leaves at once when the room's voice is already connected.
// _voiceOpened is set only when the connection is made here, so OnHidden does not close one that
// was already there.
void DivOruziTable::ConnectToVoice() {
    if (RoomId().empty() || _client.Voice().IsConect(RoomId())) return;
    _client.Voice().Connect();
    _client.Voice().JoinRoom(RoomId());
    _voiceOpened = true;
}

void DivOruziTable::Draw(const AnyRecord& gameData) {
    if (const auto* game = gameData.As<DivOruziGame>()) ProcessGameData(*game);
}

// The order matters: the team decides the camera, the camera the projected rows, and _mirror must
// take the record before the end of the game and the unit rows are worked out from it.
void DivOruziTable::ProcessGameData(const DivOruziGame& game) {
    _game = game;
    ConnectToVoice();
    _controlSoldier = game.ControllSoldier;
    _workerMode = game.WorkerMode;
    const DivOruziPlayer* me = MyPlayer();
    // Anyone not playing sees the field from team 0's end.
    _myTeam = me ? me->Team : 0;
    if (_camera.Red() != (_myTeam == 1)) {
        _camera.SetRed(_myTeam == 1);
        BuildLaneRows();
    }
    std::vector<PlayerRow> players;
    for (const DivOruziPlayer& player : game.Players) {
        const std::string& id = player.UserID.Str();
        players.push_back({.UserId = ToQt(id),
                           .Name = ToQt(NameOf(id)),
                           .Ready = player.Reday,
                           .Mine = id == MyId(),
                           .Team = player.Team});
    }
    _playerRows.Assign(players);
    int ownUnits = 0;
    for (const auto& [id, unit] : game.SpawnedCharacter) ownUnits += unit && unit->Team == _myTeam;
    _unitCount = QString("%1/50").arg(ownUnits);
    const int myWorkers = int(
        std::ranges::count_if(game.SpawnedWorker, [this](const auto& entry) { return entry.second.Team == _myTeam; }));
    _workerCount = QString("%1/%2").arg(myWorkers).arg(client_values::MaxWorker);
    _myWorkers = myWorkers;
    _working = (_myTeam == 1 ? game.Team2WorkerState : game.Team1WorkerState) != 0;
    if (me) _ready = me->Reday;

    // Before the battle only the players and the deck matter; clearing _started lets the next
    // battle run StartBattleMenu again.
    if (!game.GameStarted) {
        _started = false;
        BuildDeckRows();
        return;
    }
    // Also reached on joining a battle under way, since _started is then still false.
    if (!_started) StartBattleMenu();
    _banner = !game.SpawnedCharacter.empty() || game.EndGmae ? ""
              : IsSpectator()                                ? "نبرد شروع شد"
                                                             : "نبرد شروع شد! کارتی بردار و روی یک مسیر بگذار";
    if (me && !IsSpectator()) {
        // Half the ping stands for the time the record was on its way, and the gold earned in it
        // is added. With 200 ms outside workers' mode that is 0.1; in it, with 4 workers, it is
        // 0.1 * (0.25 + 0.5) = 0.075.
        const double delay = _client.Link().PingMilliseconds() / 1000.0;
        const double allowance = _workerMode ? 0.5 * delay * (0.75 / 12 * myWorkers + 0.5) : 0.5 * delay;
        _startGold = me->Gold + allowance;
        _goldSince = Now();
    }
    _mirror.Apply(game, _myTeam, Now());
    CheekEndGame(game);
    BuildUnitRows();
    BuildPieceRows();
    RunGoldClock();
    emit framed();
}

// The battle begins: the chosen cards become the hand, ordered by how often they were played.
void DivOruziTable::StartBattleMenu() {
    _started = true;
    _frames = _client.Frames().Subscribe([this](double dt) { OnFrame(dt); });
    // The players' hands never leave their phones: a spectator is shown none rather than cards of nobody's.
    if (IsSpectator()) {
        _handCards.clear();
        return BuildHandRows();
    }
    std::vector<int> hand;
    for (const int card : _slots) {
        if (card > 0) hand.push_back(card);
    }
    Preferences& prefs = _client.Prefs();
    // With nothing chosen here, the hand saved for this room is taken up again; ids that are not
    // positive numbers, repeats and any beyond HandSize are skipped.
    if (hand.empty()) {
        for (const QString& card : ToQt(prefs.GetString(HandKey(RoomId()))).split(',', Qt::SkipEmptyParts))
            if (const int id = card.toInt(); id > 0 && int(hand.size()) < HandSize && std::ranges::count(hand, id) == 0)
                hand.push_back(id);
    } else {
        QStringList cards;
        for (const int card : hand) cards << QString::number(card);
        prefs.SetString(HandKey(RoomId()), ToStd(cards.join(',')));
    }
    // A hand of just 14 becomes 14, 11, 13, 1, 6.
    for (const int card : DefaultHand) {
        if (int(hand.size()) < HandSize && std::ranges::count(hand, card) == 0) hand.push_back(card);
    }
    std::map<int, int> uses, lastUses;
    for (const int card : hand) {
        uses[card] = prefs.GetInt(UsesKey(card));
        lastUses[card] = prefs.GetInt(LastUsesKey(card));
    }
    // SortCards changes uses and lastUses in place; the loop below then writes back only the
    // counts that differ.
    _handCards = SortCards(hand, uses, lastUses);
    for (const int card : hand) {
        if (prefs.GetInt(UsesKey(card)) != uses[card]) prefs.SetInt(UsesKey(card), uses[card]);
        if (prefs.GetInt(LastUsesKey(card)) != lastUses[card]) prefs.SetInt(LastUsesKey(card), lastUses[card]);
    }
    BuildHandRows();
}

void DivOruziTable::CheekEndGame(const DivOruziGame& game) {
    // _ended lets the ending run once, however many records report it.
    if (!game.EndGmae || _ended) return;
    _ended = true;
    ClearSelection();
    // A cancelled battle has no winner: back to the room, with no fall and no cheering.
    if (game.WinnerTeam < 0) {
        _client.EndGameAction(1);
        return;
    }
    _mirror.EndGame(game.WinnerTeam, Now());
    _fallen = game.WinnerTeam == _myTeam ? "enemy" : "own";
    PlaySound("collect");
    const bool won = !IsSpectator() && game.WinnerTeam == _myTeam;
    // A castle still standing fell to nobody: its side walked out.
    const double losers = game.WinnerTeam == 0 ? game.CastleTwoHealth : game.CastleOneHealth;
    // Health left on the losing castle separates a walkout from a fall in the winner's message.
    const QString message = IsSpectator()       ? (game.WinnerTeam == 0 ? "تیم آبی برد" : "تیم سرخ برد")
                            : won && losers > 0 ? "حریف بازی را ترک کرد؛ بردید!"
                            : won               ? "قلعهٔ حریف فرو ریخت؛ بردید!"
                                                : "قلعهٔ شما فرو ریخت؛ باختید";
    AnnounceEnd(won, ToStd(message), EndSeconds);
}

void DivOruziTable::OnFrame(double dt) {
    const double now = Now();
    // The mirror moves first, as the unit and piece rows below are read from it.
    _mirror.Frame(now, dt);
    RunGoldClock();
    BuildUnitRows();
    BuildPieceRows();
    emit framed();
}

// Estimates the gold between records by running on from _startGold. In workers' mode 3 working
// workers give a rate of 3 * 0.1 + 0.6 = 0.9, idle ones 0.6; otherwise the rate is 1. The rate is
// then multiplied by GoldBoost.
void DivOruziTable::RunGoldClock() {
    if (IsSpectator() || !_goldSince) {
        _wholeGold = 0;
        _goldFraction = 0;
        emit goldChanged();
        return;
    }
    const double now = Now();
    // Once the game has ended, the gold stays at _startGold.
    const double elapsed = _ended ? 0 : now - *_goldSince;
    const double rate = _workerMode ? _myWorkers * 0.1 * (_working ? 1 : 0) + 0.6 : 1;
    _currentGold = _startGold + client_values::GoldBoost * elapsed * rate;
    _goldFraction = _currentGold - std::floor(_currentGold);
    const int whole = int(_currentGold);
    // Two seconds after a hire this is 0.4; it reaches 1 as the pause ends.
    _workerPause = std::clamp((now - _lastWorkerHire) / WorkerHirePause, 0.0, 1.0);
    _wholeGold = whole;
    emit goldChanged();
    // The rebuild fills move every frame.
    BuildHandRows();
}

// The one gate for orders: nothing is sent by a spectator, after the end or without a room, and
// the room and user are filled in here, so callers leave them out.
void DivOruziTable::Send(DivOruziClientSendedData info) {
    if (IsSpectator() || _ended || RoomId().empty()) return;
    info.RoomID = RoomId();
    info.UserID = MyId();
    _client.SendDataToServer(Net_VurOvurData{std::move(info)});
}

void DivOruziTable::PlaySound(const std::string& name) {
    if (!_muted) _client.PlaySound(name);
}

// ---- The battle

void DivOruziTable::ClearSelection() {
    _selectedCard = 0;
    _activeSlot = -1;
    _chooserOpen = false;
    _placingCamp = false;
    // The fields just cleared feed the glow and the card's mark. The selected soldiers are not
    // touched here.
    BuildLaneRows();
    BuildHandRows();
}

void DivOruziTable::SelectHandCard(int slot) {
    if (!_started || _ended || IsSpectator() || slot < 0 || slot >= int(_handCards.size())) return;
    const DivOruziCharacterInformation& row = _catalogue.ByCardId(_handCards[slot]);
    const auto used = _cardUsedAt.find(row.CardId());
    // The same time test as the Rebuilt fill, so waiting no longer blocks a card once its fill is
    // complete.
    const bool rebuilding = used != _cardUsedAt.end() && Now() - used->second < row.RebuildTime;
    if (_wholeGold < PriceOf(row) || rebuilding) return;
    _selecting = false;
    _selected.clear();
    _groups.clear();
    BuildGroupRows();
    _selectedCard = row.CardId();
    _activeSlot = slot;
    _chooserOpen = false;
    BuildLaneRows();
    BuildHandRows();
    emit changed();
}

void DivOruziTable::ShowNotice(double x, double y) {
    _noticeX = x;
    _noticeY = y;
    ++_noticeSerial;
    emit changed();
    emit refused();
}

QPointF DivOruziTable::BoardPointOf(int band, double fraction) const {
    const LanePoint at = _mirror.PointOf(band, fraction);
    const BoardPoint p = _camera.Project(at.z, at.x);
    return {p.x, p.y};
}

// A tap on the board: the nearest lane within reach takes the chosen card, or the camp of the chosen units.
void DivOruziTable::TouchBoard(double x, double y) {
    if (!_started || _ended || IsSpectator() || (_selectedCard == 0 && !_placingCamp)) return;
    const LanePoint at = _camera.Unproject(x, y);
    if (at.z < 0 || at.z > 150) return;
    int band = -1;
    // Starts at the reach, so it is both the limit and the best so far: a touch 3 units from one
    // lane and 5 from another takes the first, and one 7 or more from all of them takes none.
    double nearest = TouchReach;
    for (int b = 0; b < LaneCount; ++b) {
        const double across = std::abs(at.x - _catalogue.Lane(b).X(at.z));
        // A camp stays in the lane its soldiers were selected in.
        if (_placingCamp && b != _lastBand) continue;
        if (across < nearest) {
            nearest = across;
            band = b;
        }
    }
    if (band < 0) return;
    // Orders carry the place as a fraction along the lane, not as z.
    const double fraction = _catalogue.Lane(band).ConvertTimeToLength(at.z);
    if (_placingCamp) {
        Send({.Type = ClientDataType::SoldierCommand,
              .CommandType = 1,
              .SelectedSoldier = _selected,
              .CampPosition = float(fraction)});
        _selected.clear();
        _groups.clear();
        BuildGroupRows();
        _placingCamp = false;
        BuildLaneRows();
        emit changed();
        return;
    }
    const DivOruziCharacterInformation& row = _catalogue.ByCardId(_selectedCard);
    bool refused = false;
    if (row.CharactergeneralType == CharactergeneralType::Trap) {
        // A trap at z 60 is refused to both teams, at 50 only to team 1. An enemy alive in the
        // same lane less than 20 units away refuses it too.
        refused = _myTeam == 0 ? at.z > 50 : at.z < 100;
        for (const auto& [id, unit] : _mirror.Units()) {
            refused |=
                unit.Team != _myTeam && unit.Band == band && !unit.Dead && std::abs(unit.Z - at.z) < TrapEnemyDistance;
        }
    } else if (row.CharactergeneralType == CharactergeneralType::PointAttack) {
        refused = _myTeam == 0 ? at.z > 75 : at.z < 75;
    }
    // The card stays chosen, so the player can tap elsewhere.
    if (refused) return ShowNotice(x, y);
    _lastBand = band;
    _lastPos = fraction;
    // Where soldiers can be controlled, the order waits for the chooser: SpawnChosen sends it with
    // the lane and place kept above.
    if (_controlSoldier && row.IsUnit()) {
        _chooserOpen = true;
        _chooserX = x;
        _chooserY = y;
        emit changed();
        return;
    }
    DivOruziClientSendedData info{.SpawnedBand = band,
                                  .PotionPosition1D = float(fraction),
                                  .SpawnedCharacterType = row.CharacterType,
                                  .SpawnedPotionType = row.PotionType,
                                  .SpawnedPointAttackType = row.PointAttackType,
                                  .SpawnedTrapType = row.TrapType};
    // Checked in this order; a card that is none of the three is sent as a character.
    info.Type = row.TrapType != TrapType::none                 ? ClientDataType::SpawnTrap
                : row.PointAttackType != PointAttackType::none ? ClientDataType::SpawnPointAttack
                : row.PotionType != PotionType::none           ? ClientDataType::SpawnPotion
                                                               : ClientDataType::SpawnCharacter;
    Send(info);
    AddUse(row.CardId());
    PlaySound("tap");
    ClearSelection();
    emit changed();
}

void DivOruziTable::AddUse(int cardId) {
    // Starts the rebuild wait at once, without waiting for a record; the count feeds the order of
    // a later battle's hand.
    _cardUsedAt[cardId] = Now();
    Preferences& prefs = _client.Prefs();
    prefs.SetInt(UsesKey(cardId), prefs.GetInt(UsesKey(cardId)) + 1);
}

void DivOruziTable::SpawnChosen(bool camp) {
    const DivOruziCharacterInformation& row = _catalogue.ByCardId(_selectedCard);
    if (!_chooserOpen || !row.IsUnit()) return;
    // A CampPosition of -1 means that no camp was asked for.
    Send({.Type = ClientDataType::SpawnCharacter,
          .SpawnedBand = _lastBand,
          .SpawnedCharacterType = row.CharacterType,
          .CampPosition = camp ? float(_lastPos) : -1.0f});
    AddUse(row.CardId());
    PlaySound("tap");
    ClearSelection();
    emit changed();
}

void DivOruziTable::CloseChooser() {
    ClearSelection();
    emit changed();
}

bool DivOruziTable::CanHire() const {
    // The gold must exceed the price; exactly WorkerGold is not enough, here and in HireWorker.
    return _workerMode && !IsSpectator() && _currentGold > client_values::WorkerGold;
}

void DivOruziTable::HireWorker() {
    const double now = Now();
    if (!_started || _ended || _currentGold <= client_values::WorkerGold || _myWorkers >= client_values::MaxWorker ||
        now - _lastWorkerHire <= WorkerHirePause) {
        return;
    }
    Send({.Type = ClientDataType::SpawnWorker});
    _lastWorkerHire = now;
    PlaySound("tap");
}

void DivOruziTable::ToggleWork() {
    // _working is not turned here; it follows the records.
    if (_started && !_ended) Send({.Type = ClientDataType::ChangeWorkerState});
}

// Three cameras: the whole field, the own half and the enemy's half.
void DivOruziTable::SwitchCamera() {
    static constexpr double Zooms[] = {1, 1.6, 1.6};
    static constexpr double Pans[] = {0.5, 0.15, 0.85};
    _cameraMode = (_cameraMode + 1) % 3;
    _zoom = Zooms[_cameraMode];
    _pan = Pans[_cameraMode];
    emit changed();
}

void DivOruziTable::PanBy(double dx) {
    // 0 is the own end of the picture and 1 the enemy's, as in Pans.
    _pan = std::clamp(_pan + dx, 0.0, 1.0);
    emit changed();
}

void DivOruziTable::ZoomBy(double dz) {
    _zoom = std::clamp(_zoom + dz, ZoomLeast, ZoomMost);
    emit changed();
}

void DivOruziTable::ToggleMute() {
    _muted = !_muted;
    emit changed();
}

}  // namespace pelmix::divoruzi
