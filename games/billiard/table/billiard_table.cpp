/*
 * Keeps this client's copy of the billiard game and turns it into rows for the view. A record
 * enters through Draw(), OnServerMessage() notes who is who, and Dispatch() hands the data to a
 * handler that changes _table, _motion and the flags; the Show methods then rebuild the rows from
 * those. Initialize or FullStateSync must come first, as they make the _table that handlers such
 * as OnTurnChange() need. Between messages OnFrame() advances _motion and redraws the balls until
 * nothing moves. Clear() takes it back to a table without a game.
 */
#include "games/billiard/table/billiard_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "client/core/client_code.h"
#include "games/billiard/rules.h"
#include "games/billiard/table/table_scene.h"
#include "platform/log/log.h"
#include "platform/ui/frame_ticker.h"

namespace pelmix::billiard {
namespace {

using namespace table_scene;

// By ball index; the stripes share the colours of the solids.
constexpr const char* BallColours[] = {"#FFD900", "#0087FF", "#FF3029", "#701AFF", "#FF8C00",
                                       "#3DD929", "#732E1C", "#161616", "#FFD900", "#0087FF",
                                       "#FF3029", "#701AFF", "#FF8C00", "#3DD929", "#732E1C"};
constexpr double EndSeconds = 3;

// Warns picks the error sound over the success sound in NextNotice(). The entries are found by the
// enum's number, so their order has to follow it.
struct Notice {
    const char* Text;
    bool Warns;
};
// By BilliardNotification.
constexpr Notice Notices[] = {
    {"توپ سفید را هر جا می‌خواهید بگذارید", false},
    {"خطا: توپ سفید در جیب افتاد", true},
    {"خطا: توپ سفید به هیچ توپی نخورد", true},
    {"خطا: اول به توپ حریف خورد", true},
    {"توپ ۸ در جیب افتاد", false},
    {"در انتظار پاسخ حریف…", false},
    {"توپ‌های شما راه‌راه است", false},
    {"توپ‌های شما تک‌رنگ است", false},
    {"خطا: توپ ۸ در جیب دیگری افتاد", true},
};

// A wrong first ball, named by what it was: the eight ball, another than the called one, one inside the kitchen
// while the cue ball started there, or the opponent's.
QString WrongFirstBall(std::optional<int> first, std::optional<int> called, bool poolPoints) {
    // The first case that fits wins. With ball 3 called and ball 7 hit first, the text speaks of
    // the called ball, not of the eight ball. Without a called ball or pool points, an empty first
    // falls through to the opponent's text.
    constexpr int EightBall = 7;
    if (called && first && *first != *called)
        return "خطا: اول به توپی جز توپ اعلام‌شده خورد";
    if (poolPoints) return "خطا: اولین توپ پشت خط شروع بود";
    if (first == EightBall) return "خطا: اول به توپ ۸ خورد";
    return "خطا: اول به توپ حریف خورد";
}

// The client's sounds for the table's kinds, by SoundType.
constexpr const char* SoundNames[] = {"tap",    "card",  "collect", "tick", "pop",
                                      "notice", "error", "turn",    "lose", "win"};

bool IsRobotId(const std::string& id) {
    return id.find("robot") != std::string::npos;
}

}  // namespace

BilliardTable::BilliardTable(ClientCode& client)
    : GameTable(client, "billiardTable", ViewUrl("Pelmix.Billiard", "BilliardBoard")),
      _ballRows{{"ballId", &BallRow::Key},
                {"index", &BallRow::Index},
                {"atX", &BallRow::X},
                {"atY", &BallRow::Y},
                {"shown", &BallRow::Shown},
                {"colour", &BallRow::Colour},
                {"stripe", &BallRow::Stripe},
                {"number", &BallRow::Number},
                {"orientation", &BallRow::Orientation},
                {"highlight", &BallRow::Highlight},
                {"flash", &BallRow::Flash},
                {"overlay", &BallRow::Overlay},
                {"movable", &BallRow::Movable}},
      _pocketRows{{"pocketId", &PocketRow::Key}, {"index", &PocketRow::Index}, {"atX", &PocketRow::X},
                  {"atY", &PocketRow::Y},        {"lit", &PocketRow::Lit},     {"ring", &PocketRow::Ring}},
      _playerRows{{"playerId", &PlayerRow::Key}, {"index", &PlayerRow::Index}, {"userId", &PlayerRow::UserId},
                  {"name", &PlayerRow::Name},    {"group", &PlayerRow::Group}, {"onTurn", &PlayerRow::OnTurn},
                  {"me", &PlayerRow::Me},        {"score", &PlayerRow::Score}, {"remaining", &PlayerRow::Left}},
      _railRows{{"railId", &RailRow::Key}, {"index", &RailRow::Index}},
      _aimRows{{"segmentId", &SegmentRow::Key},
               {"x1", &SegmentRow::X1},
               {"y1", &SegmentRow::Y1},
               {"x2", &SegmentRow::X2},
               {"y2", &SegmentRow::Y2}} {
    // Also makes the first _routines, which NextNotice() needs for its timer.
    Clear();
}

BilliardTable::~BilliardTable() {
    // Both hold callbacks that capture this, so they go before the members that those callbacks
    // use.
    _frames.reset();
    _routines.reset();
}

bool BilliardTable::Developer() const {
    return _client.Config.Developer;
}

double BilliardTable::Now() const {
    return std::chrono::duration<double>(_client.GetClock().Now()).count();
}

void BilliardTable::Reset() {
    Clear();
}

void BilliardTable::OnHidden() {
    GameTable::OnHidden();
    Clear();
    // Clear() leaves this flag alone, so Reset() keeps the spectator's role and only hiding the
    // table drops it.
    _spectatorSaid = false;
}

// ---- Messages

void BilliardTable::Draw(const AnyRecord& gameData) {
    const auto* carrier = gameData.As<Net_BilliardData>();
    if (carrier && carrier->ServerMessage) OnServerMessage(*carrier->ServerMessage);
}

// Either source is enough. _spectatorSaid is set by a message for a spectator or by a full state,
// and holds for the later messages too.
bool BilliardTable::Spectating() const {
    return IsSpectator() || _spectatorSaid;
}

void BilliardTable::OnServerMessage(const BilliardServerMessage& message) {
    MessageArrived(message);
    _roomId = message.RoomId;
    if (_roomId.empty()) _roomId = RoomId();
    // For a spectator this may be the id of player 0, since the server's SendToSpectators() writes
    // that one; who is watching is decided by IsSpectator, not by the id.
    _myId = message.ClientId;
    if (message.IsSpectator) _spectatorSaid = true;
    if (message.Clients.size() >= 2) _clients.assign(message.Clients.begin(), message.Clients.begin() + 2);
    // Until a game has been set up, other actions have nothing to work on: the message is dropped
    // and the whole state is asked for instead. The request is forced, so it goes out for a
    // spectator as well. A start message with fewer than two clients is still handled, but
    // _profileSet stays false and the next ordinary message asks again.
    if (!_profileSet) {
        if (message.Action != BilliardServerAction::Initialize &&
            message.Action != BilliardServerAction::FullStateSync) {
            ServerCall(BilliardClientAction::RequestInitialize, ActionText(client_action::RequestInitializeData{}),
                       true);
            return;
        }
        if (message.Clients.size() >= 2) _profileSet = true;
    }
    Log::Debug("Receivce Billiard Event {}", static_cast<int>(message.Action));
    Dispatch(message);
    ShowPlayers();
    ShowBalls();
    ShowPockets();
    emit moved();
}

void BilliardTable::Dispatch(const BilliardServerMessage& message) {
    const std::string_view text = message.ActionData;
    using enum BilliardServerAction;
    switch (message.Action) {
        case Initialize:
            if (const auto data = ReadAction<server_action::Initialize>(text)) OnInitialize(*data);
            return;
        case TurnChange:
            if (const auto data = ReadAction<server_action::TurnChange>(text)) OnTurnChange(*data);
            return;
        case UpdateBalls:
            if (const auto data = ReadAction<server_action::UpdateBalls>(text); data && _table) {
                // The using enum above brings in an enumerator of the same name, which would hide
                // the method; this-> reaches the method. The same holds for ShowNotification
                // below.
                this->UpdateBalls(data->CueBall, data->Balls, true);
                BallsPlaced(*data);
            }
            return;
        case StrikeUpdate:
            if (const auto data = ReadAction<server_action::StrikeUpdate>(text)) OnStrikeUpdate(*data);
            return;
        case Strike:
            if (const auto data = ReadAction<server_action::Strike>(text)) OnStrike(*data);
            return;
        case ShowNotification:
            if (const auto data = ReadAction<server_action::ShowNotification>(text))
                this->ShowNotification(data->Notification);
            return;
        case UpdateAvailableBalls:
            if (const auto data = ReadAction<server_action::UpdateAvailableBalls>(text)) OnUpdateAvailableBalls(*data);
            return;
        case EnablePocketSelection:
            if (const auto data = ReadAction<server_action::EnablePocketSelection>(text))
                OnEnablePocketSelection(*data);
            return;
        case PocketSelected:
            if (const auto data = ReadAction<server_action::PocketSelected>(text)) OnPocketSelected(*data);
            return;
        case EnableProModeSelection:
            if (const auto data = ReadAction<server_action::EnableProModeSelection>(text))
                OnEnableProModeSelection(*data);
            return;
        case ProModeSelectionConfirmed:
            if (const auto data = ReadAction<server_action::ProModeSelectionConfirmed>(text))
                OnProModeSelectionConfirmed(*data);
            return;
        case GameEnded:
            if (const auto data = ReadAction<server_action::GameEnded>(text)) OnGameEnded(*data);
            return;
        case FullStateSync:
            if (const auto data = ReadAction<server_action::FullStateSync>(text))
                OnFullStateSync(*data, std::vector<ClientData>(message.Clients.begin(), message.Clients.end()));
            return;
        case UpdateScores:
            if (const auto data = ReadAction<server_action::UpdateScores>(text)) OnUpdateScores(*data);
            return;
    }
}

void BilliardTable::ServerCall(BilliardClientAction action, const std::string& data, bool forced) {
    if (Spectating() && !forced) return;
    _client.SendDataToServer(
        Net_BilliardData{.ClientMessage = BilliardClientMessage{
                             .ClientId = MyId(), .RoomId = _roomId, .Action = action, .ActionData = data}});
}

void BilliardTable::OnInitialize(const server_action::Initialize& data) {
    _disposed = false;
    ResetNotices();
    ++_simGeneration;
    _isSimulating = false;
    // The recorder was built on *_table, so it has to go before the table is replaced, and the new
    // one is made after it.
    _recorder.reset();
    _table = std::make_unique<BilliardPhysics>();
    _recorder = std::make_unique<StrikeRecorder>(*_table);
    Subscribe();
    _myIndex = data.ClientIndex;
    _proMode = data.ProMode;
    _poolPoints = data.PoolPoints;
    _scores = {};
    // Scores count only as a pair; a missing list or one of another length leaves 0 to 0.
    if (data.Scores && data.Scores->size() == 2) _scores = {(*data.Scores)[0], (*data.Scores)[1]};
    _isKitchenRestricted = false;
    if (data.Clients.size() >= 2) _clients.assign(data.Clients.begin(), data.Clients.begin() + 2);
    // Here -1 means that no group is settled yet; 0 is solids, and the other value is stripes.
    _groups = {-1, -1};
    _looks = {};
    _railBalls.clear();
    _railRows.Clear();
    _result.clear();
    _endShown = false;
    // Snap() also ends glides and spin left over from an earlier game and shows balls that had
    // been hidden.
    for (int i = 0; i < BilliardPhysics::ColoredBallCount; ++i)
        _motion.Snap(i, Scene(_table->ColoredBalls[i]->Position()), true);
    _motion.Snap(CueView, Scene(_table->CueBall->Position()), true);
}

// Starts a turn from the server's values and ends a replay that is still running. The flags are
// set before PlaceBallInHand(), which reads them, and the cue's place is read after it, since it
// may move the ball.
void BilliardTable::OnTurnChange(const server_action::TurnChange& data) {
    if (!_table) return;
    _isSimulating = false;
    ++_simGeneration;
    SetTimers(data.CurrentTurn, data.TimerTime);
    PlaySound(SoundType::TurnChange);
    _currentTurn = std::clamp(data.CurrentTurn, 0, 1);
    _looks[CueView].Overlay.clear();
    const bool own = !Spectating() && _currentTurn == _myIndex;
    if (data.CanMoveCue && own) ShowNotification(BilliardNotification::MoveCueBall);
    if (!own) _proPanelShown = false;
    if (!_selectedPocketIndex) _pocketLit = {};
    auto& cue = *_table->CueBall;
    // The cue ball comes back into play at the server's place, even if it was pocketed or still
    // dropping.
    cue.Entity.Position = data.CueBallPosition;
    cue.Entity.Velocity = {};
    BilliardPhysics::SetPocketed(cue, false);
    _dropping[CueView] = false;
    _motion.Snap(CueView, Scene(data.CueBallPosition), true);
    _isBreaking = data.IsBreaking;
    _isBreakFoul = data.IsBreakFoul;
    _isKitchenRestricted = data.IsKitchenRestricted;
    // The break always leaves the cue ball free to move, whatever CanMoveCue says.
    _canMoveCueBall = data.IsBreaking || data.CanMoveCue;
    if (_poolPoints && data.Scores && data.Scores->size() == 2) _scores = {(*data.Scores)[0], (*data.Scores)[1]};
    _cueShown = true;
    _strikeAnimation = false;
    _cueBack = 0;
    _kitchenShown = false;
    _hitPoint = {};
    _hitPanelOpen = false;
    ClearAim();
    TurnOffBallHighlights();
    if (_proMode || _poolPoints) {
        if (_selectedBallIndexProMode && *_selectedBallIndexProMode >= 0 && *_selectedBallIndexProMode < 15)
            _looks[*_selectedBallIndexProMode].Highlight = Green;
        if (_selectedPocketIndexProMode) HighlightSelectedPocket(_selectedPocketIndexProMode);
    } else if (data.BallsType) {
        // Flash is a counter, so the value changes each turn even for a ball that flashed before.
        // With all balls of the player's group pocketed, none matches and the eight ball at index
        // 7 flashes instead.
        bool any = false;
        for (int i = 0; i < 15; ++i) {
            const auto& ball = *_table->ColoredBalls[i];
            if (ball.Type == *data.BallsType && !ball.Pocketed) {
                ++_looks[i].Flash;
                any = true;
            }
        }
        if (!any) ++_looks[BilliardPhysics::EightBallIndex].Flash;
    }
    _mirroredAngle.reset();
    if (!own) {
        _turnState = 0;
        _isOtherStriking = true;
        _rotating = 0;
    } else {
        _isOtherStriking = false;
        _turnState = 1;
        _lastSentCueAngle = static_cast<float>(_strikeAngle);
        _lastSentCueBallPosition = _motion[CueView].At;
        _lastSentHitPoint = _hitPoint;
        PlaceBallInHand();
    }
    _cueX = _motion[CueView].At.x();
    _cueY = _motion[CueView].At.y();
    DrawAimGuide();
}

// Puts the server's balls in place of whatever the replay was showing. With settle a view that is
// already shown slides over; without it, as for a full state, the balls still in play jump there.
void BilliardTable::UpdateBalls(const BallData& cue, const std::vector<BallData>& balls, bool settle) {
    if (!_table) return;
    _isSimulating = false;
    ++_simGeneration;
    _dropping = {};
    const auto place = [&](BilliardPhysics::BilliardBall& ball, int view, const BallData& data) {
        ball.Entity.Position = data.Position;
        ball.Entity.Velocity = {};
        BilliardPhysics::SetPocketed(ball, data.IsPocketed);
        const QVector2D at = Scene(data.Position);
        // A pocketed ball is hidden where it is, without a slide; its position is still stored in
        // the table.
        if (data.IsPocketed) return _motion.Hide(view);
        // What the server decided settles any difference of this phone's replay without a jump.
        if (settle && _motion[view].Shown && (_motion[view].At - at).length() > 1e-4f)
            _motion.Glide(view, at, 0.25, false);
        else
            _motion.Snap(view, at, true);
    };
    place(*_table->CueBall, CueView, cue);
    for (size_t i = 0; i < balls.size() && i < _table->ColoredBalls.size(); ++i)
        place(*_table->ColoredBalls[i], static_cast<int>(i), balls[i]);
    if (MyTurn()) PlaceBallInHand();
    // The target, not At: a gliding view takes 0.25 s to get there.
    _cueX = _motion[CueView].Target.x();
    _cueY = _motion[CueView].Target.y();
    StartFrames();
}

// With the cue ball in hand where it may not stay (above the kitchen's line, or against a ball), it starts from the
// first place where it may: the server would refuse a strike from there.
void BilliardTable::PlaceBallInHand() {
    if (!_canMoveCueBall || !_table) return;
    auto& cue = *_table->CueBall;
    // A Match of defaults carries the one rule asked about here, whether the ball must stay in the
    // kitchen.
    Match rules;
    rules.TurnKitchenOnly = KitchenOnly();
    const Vector2 legal = LegalCueSpot(rules, *_table);
    // The same place back means that the ball may stay, but one still marked as pocketed has to be
    // brought out even so.
    if (legal == cue.Position() && !cue.Pocketed) return;
    BilliardPhysics::SetPocketed(cue, false);
    cue.Entity.Position = legal;
    _motion.Snap(CueView, Scene(legal), true);
    // The others see it there too.
    AimChanged();
}

void BilliardTable::OnUpdateAvailableBalls(const server_action::UpdateAvailableBalls& data) {
    if (!_table) return;
    // Pool points has no groups, so _groups stays at -1 there and only the rail is brought up to
    // date.
    if (!_poolPoints) {
        for (size_t k = 0; k < data.ClientsBallType.size() && k < 2; ++k) {
            if (!data.ClientsBallType[k]) continue;
            const int group = *data.ClientsBallType[k];
            // The banner comes only on the step from -1 to a real group, so the same groups sent
            // again stay quiet.
            if (static_cast<int>(k) == _myIndex && _groups[k] == -1 && group != -1 && !Spectating())
                ShowNotification(group == 0 ? BilliardNotification::YouAreSolids : BilliardNotification::YouAreStripes);
            _groups[k] = group;
        }
    }
    std::set<int> pocketed;
    for (int i = 0; i < 15; ++i)
        if (_table->ColoredBalls[i]->Pocketed) pocketed.insert(i);
    _railBalls = pocketed;
    // A rail showing 9, 2 with balls 2, 4, 9 and 11 pocketed becomes 9, 2, 4, 11: the set yields
    // the new ones in rising order, and a ball no longer pocketed falls out.
    std::vector<RailRow> rows;
    // Those already on the rail keep their places; the new ones come at its end.
    for (const RailRow& row : _railRows.Rows())
        if (pocketed.contains(row.Index)) rows.push_back(row);
    for (int index : pocketed)
        if (std::ranges::none_of(rows, [&](const RailRow& row) { return row.Index == index; }))
            rows.push_back({ToQt("rail:" + std::to_string(index)), index});
    _railRows.Assign(std::move(rows));
}

void BilliardTable::OnUpdateScores(const server_action::UpdateScores& data) {
    if (data.Scores.size() != 2) return;
    _scores = {data.Scores[0], data.Scores[1]};
    // A change of +1 twice in a row gives the same text, so _deltaSerial grows to tell the two
    // apart. to_string() brings the minus sign itself, hence only the plus is added.
    if (data.LastScorerIndex && data.LastDelta != 0) {
        _delta = ToQt((data.LastDelta > 0 ? "+" : "") + std::to_string(data.LastDelta));
        _deltaGain = data.LastDelta > 0;
        ++_deltaSerial;
    }
    Log::Info("[PoolPoints] Scores updated: P0={}, P1={} (scorer={}, delta={})", _scores[0], _scores[1],
              data.LastScorerIndex.value_or(-1), data.LastDelta);
}

// A spectator's index is -1 and gets player 0's score here and player 1's in OpponentScore().
int BilliardTable::MyScore() const {
    return _myIndex == 1 ? _scores[1] : _scores[0];
}

int BilliardTable::OpponentScore() const {
    return _myIndex == 1 ? _scores[0] : _scores[1];
}

void BilliardTable::OnGameEnded(const server_action::GameEnded& data) {
    _turnState = 0;
    _cueShown = false;
    _isOtherStriking = false;
    _isPocketSelectionActive = _isProModeSelectionActive = false;
    _proPanelShown = false;
    TurnOffBallHighlights();
    _pocketLit = {};
    ClearAim();
    SetTimers(-1, 0);
    const bool watching = Spectating();
    const auto winnerName = [&] {
        return data.WinnerIndex >= 0 && data.WinnerIndex < std::ssize(_clients)
                   ? ShownName(_clients[data.WinnerIndex].Name)
                   : std::string();
    };
    // Pool points that ran to the last ball ends on scores; pool points that ended for another
    // reason is shown as an ordinary win or loss.
    if (_poolPoints && data.Reason == GameEndReason::PoolPointsAllBallsCleared) {
        std::array<int, 2> scores = _scores;
        if (data.FinalScores && data.FinalScores->size() == 2)
            scores = {(*data.FinalScores)[0], (*data.FinalScores)[1]};
        _scores = scores;
        const int mine = _myIndex == 1 ? scores[1] : scores[0], theirs = _myIndex == 1 ? scores[0] : scores[1];
        // A draw has no winner to name, so a player gets the result line and the losing sound but
        // no end panel.
        if (data.IsDraw) {
            if (watching)
                return AnnounceEnd(false, fmt::format("پایان بازی - مساوی! {} - {}", scores[0], scores[1]), EndSeconds);
            _result = ToQt(fmt::format("مساوی  {} - {}", mine, theirs));
            PlaySound(SoundType::GameLose);
            _client.EndGameAction(EndSeconds);
            return;
        }
        if (data.WinnerIndex < 0 || data.WinnerIndex > 1) return;
        if (watching)
            return AnnounceEnd(false, fmt::format("پایان بازی - برنده: {} ({}-{})", winnerName(), scores[0], scores[1]),
                               EndSeconds);
        _result = ToQt(fmt::format("{}  {} - {}", data.WinnerIndex == _myIndex ? "بردید!" : "باختید", mine, theirs));
    } else {
        if (data.WinnerIndex < 0 || data.WinnerIndex > 1) return;
        // A spectator is told who won and goes back to the room with the players.
        if (watching) return AnnounceEnd(false, "پایان بازی - برنده: " + winnerName(), EndSeconds);
    }
    _endShown = true;
    _winnerName = ToQt(winnerName());
    // WinnerIndex was held to 0 or 1 on both paths above, so with two clients the index is in
    // range.
    _winnerId = ToQt(_clients.size() == 2 ? std::string(_clients[data.WinnerIndex].Name) : std::string());
    PlaySound(data.WinnerIndex == _myIndex ? SoundType::GameWin : SoundType::GameLose);
    _client.EndGameAction(EndSeconds);
}

void BilliardTable::CloseEndPanel() {
    _endShown = false;
    emit changed();
}

// Builds the game from one message by running the ordinary handlers in order: table, balls,
// groups, turn, then the selection that is open. The later ones rely on what the earlier ones set.
void BilliardTable::OnFullStateSync(const server_action::FullStateSync& data, const std::vector<ClientData>& clients) {
    // Set first, so that the handlers below act for a viewer: no group banner, and no turn of
    // their own.
    _spectatorSaid = true;
    OnInitialize({.ClientIndex = -1,
                  .Clients = clients,
                  .ProMode = data.ProMode,
                  .PoolPoints = data.PoolPoints,
                  .Scores = data.Scores});
    // Before the rail, which is built from the pocketed flags that this sets.
    UpdateBalls(data.CueBall, data.Balls, false);
    OnUpdateAvailableBalls({data.ClientsBallType});
    const int turn = data.CurrentTurn;
    std::optional<int> group;
    if (turn >= 0 && turn < std::ssize(data.ClientsBallType)) group = data.ClientsBallType[turn];
    _selectedPocketIndex = data.SelectedPocketIndex;
    OnTurnChange({.CurrentTurn = turn,
                  .TimerTime = data.TimerTime,
                  .CanMoveCue = data.CanMoveCue,
                  .IsBreaking = data.IsBreaking,
                  .BallsType = group,
                  .CueBallPosition = data.CueBall.Position,
                  .IsBreakFoul = data.IsBreakFoul,
                  .IsKitchenRestricted = data.IsKitchenRestricted,
                  .Scores = data.Scores});
    if (data.SelectedPocketIndex) HighlightSelectedPocket(data.SelectedPocketIndex);
    // The called ball is marked only now, because OnTurnChange() turns off the ball highlights.
    if (data.SelectedBallIndexProMode && *data.SelectedBallIndexProMode >= 0 && *data.SelectedBallIndexProMode < 15) {
        _selectedBallIndexProMode = data.SelectedBallIndexProMode;
        _looks[*data.SelectedBallIndexProMode].Highlight = Yellow;
    }
    if (data.SelectedPocketIndexProMode) {
        _selectedPocketIndexProMode = data.SelectedPocketIndexProMode;
        HighlightSelectedPocket(data.SelectedPocketIndexProMode);
    }
    // At most one call is opened; with both flags set, the pocket selection wins.
    if (data.PocketSelectionActive)
        OnEnablePocketSelection({turn, data.TimerTime, data.CueBall.Position, data.CanMoveCue});
    else if (data.ProModeSelectionActive)
        OnEnableProModeSelection({turn, data.TimerTime, data.CueBall.Position, data.CanMoveCue});
}

// Leaves a table that waits for a start message: _profileSet is false and _table is null, which
// OnServerMessage() and the Show methods test. The scores and _poolPoints keep their values until
// OnInitialize() sets them.
void BilliardTable::Clear() {
    _disposed = true;
    _profileSet = false;
    _routines = std::make_unique<Scope>(_client.GetClock(), _client.GetExecutor());
    _frames.reset();
    _recorder.reset();
    _table.reset();
    ++_simGeneration;
    _isSimulating = false;
    _dropping = {};
    _railBalls.clear();
    _currentTurn = 0;
    _isPocketSelectionActive = _isProModeSelectionActive = false;
    _selectedPocketIndex.reset();
    _selectedBallIndexProMode.reset();
    _selectedPocketIndexProMode.reset();
    _proMode = false;
    _turnState = 0;
    _isBreaking = _isBreakFoul = _canMoveCueBall = false;
    _isMovingCueBall = _isRotatingCue = _isStriking = _isOtherStriking = _strikeAnimation = false;
    _lastTouchAngle = 0;
    _cueBallTouchOffset = _cueBallInitialPosition = {};
    _lastAimSent = -1e9;
    _aimPending = false;
    _lastSentCueAngle = 0;
    _lastSentCueBallPosition = _lastSentHitPoint = {};
    _mirroredAngle.reset();
    _roomId.clear();
    _myId.clear();
    _myIndex = -1;
    _strikeAngle = 90;
    _rotating = 0;
    _cueShown = _kitchenShown = false;
    _cueBack = _power = 0;
    _pocketLit = {};
    _hitPoint = {};
    _hitPanelOpen = false;
    _proPanelShown = _proSubmitted = false;
    _proBall.reset();
    _proPocket.reset();
    _looks = {};
    _notices.clear();
    _showingNotice = false;
    _banner.clear();
    _endShown = false;
    _result.clear();
    _delta.clear();
    _tester = false;
    _dragged = -99;
    _clients.clear();
    _groups = {-1, -1};
    _ballRows.Clear();
    _pocketRows.Clear();
    _railRows.Clear();
    ClearAim();
    ShowPlayers();
}

// ---- Banners and sounds

void BilliardTable::ShowNotification(BilliardNotification notice) {
    const int index = static_cast<int>(notice);
    QString text = index >= 0 && index < std::ssize(Notices) ? Notices[index].Text : "";
    // The text is fixed when the notice is queued, because the first ball hit and the called ball
    // may have changed by the time it is shown.
    if (notice == BilliardNotification::CueBallHitOpponent)
        text = WrongFirstBall(_firstCueBallCollisionIndex, _calledBall, _poolPoints);
    _notices.emplace_back(notice, text);
    if (!_showingNotice) NextNotice();
}

// Shows one notice and books itself to run again after NoticeSeconds; the run that finds the queue
// empty clears the banner and ends the chain. _showingNotice is true in between, so
// ShowNotification() then only queues.
void BilliardTable::NextNotice() {
    if (_notices.empty()) {
        _showingNotice = false;
        _banner.clear();
        emit changed();
        return;
    }
    _showingNotice = true;
    const int index = static_cast<int>(_notices.front().first);
    const QString text = _notices.front().second;
    _notices.pop_front();
    if (index >= 0 && index < std::ssize(Notices)) {
        _banner = text;
        _bannerWarns = Notices[index].Warns;
        PlaySound(_bannerWarns ? SoundType::NotificationError : SoundType::NotificationSuccess);
    } else {
        _banner.clear();
    }
    emit changed();
    _routines->After(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(NoticeSeconds)),
                     [this] { NextNotice(); });
}

void BilliardTable::ResetNotices() {
    _notices.clear();
    _showingNotice = false;
    _banner.clear();
}

void BilliardTable::PlaySound(SoundType sound) {
    _client.PlaySound(SoundNames[static_cast<int>(sound)]);
}

// ---- What is drawn

void BilliardTable::SetTimers(int player, int seconds) {
    // No seconds or no player stops the clock. Otherwise the flag tells it whether the time
    // running is this player's own, which it never is for a spectator.
    if (seconds <= 0 || player < 0) return StopTurnClock();
    StartTurnClock(std::chrono::seconds(seconds), !Spectating() && player == _myIndex);
}

std::string BilliardTable::ShownName(const std::string& userId) const {
    if (const std::string name = NameOf(userId); !name.empty()) return name;
    return IsRobotId(userId) ? "ربات" : "بازیکن";
}

int BilliardTable::BallView(const BilliardPhysics::BilliardBall& ball) const {
    // IndexOf() gives -1 for the cue ball, which becomes view 15; without a table -2 comes back.
    const int index = _table ? _table->IndexOf(ball) : -2;
    return index == -1 ? CueView : index;
}

void BilliardTable::ShowBalls() {
    if (!_table) return _ballRows.Clear();
    std::vector<BallRow> rows;
    for (int view = 0; view < ViewCount; ++view) {
        const bool cue = view == CueView;
        const BallMotion::View& motion = _motion[view];
        const Ball& look = _looks[view];
        // Views count from 0, numbers from 1: view 8 is the striped 9 in the colour of view 0, and
        // view 7 the plain 8. The cue ball's number 0 makes BallFace paint red spots.
        rows.push_back({.Key = cue ? QString("ball:cue") : ToQt("ball:" + std::to_string(view)),
                        .Index = cue ? -1 : view,
                        .X = motion.At.x(),
                        .Y = motion.At.y(),
                        .Shown = motion.Shown,
                        .Colour = cue ? QString("#FAF8F0") : QString(BallColours[view]),
                        .Stripe = !cue && view > 7,
                        .Number = cue ? 0 : view + 1,
                        .Orientation = motion.Orientation,
                        .Highlight = look.Highlight,
                        .Flash = look.Flash,
                        .Overlay = look.Overlay,
                        .Movable = cue && _canMoveCueBall && _turnState == 1 && !Spectating()});
    }
    _ballRows.Assign(std::move(rows));
}

void BilliardTable::ShowPockets() {
    if (!_table) return _pocketRows.Clear();
    std::vector<PocketRow> rows;
    for (int i = 0; i < std::ssize(_table->Pockets); ++i) {
        const QVector2D at = Scene(_table->Pockets[i]->Entity.Position);
        QString ring;
        // Rings show only with the pro panel open: yellow on the chosen pocket, green on the
        // others; with none chosen all are green.
        if (_proPanelShown) ring = _proPocket == i ? Yellow : Green;
        rows.push_back({ToQt("pocket:" + std::to_string(i)), i, at.x(), at.y(), _pocketLit[i], ring});
    }
    _pocketRows.Assign(std::move(rows));
}

void BilliardTable::ShowPlayers() {
    std::vector<PlayerRow> rows;
    for (int i = 0; i < std::ssize(_clients); ++i) {
        const std::string id = _clients[i].Name;
        PlayerRow row{.Key = ToQt("player:" + std::to_string(i)),
                      .Index = i,
                      .UserId = ToQt(id),
                      .Name = ToQt(ShownName(id)),
                      .Group = _groups[i],
                      .OnTurn = _table && i == _currentTurn && !_endShown && _result.isEmpty(),
                      .Me = !Spectating() && i == _myIndex,
                      .Score = _scores[i]};
        // While the group is -1, Left stays empty; otherwise it lists the indices of the group's
        // balls still on the table.
        if (_table && _groups[i] >= 0)
            for (int ball = 0; ball < 15; ++ball)
                if (_table->ColoredBalls[ball]->Type == _groups[i] && !_table->ColoredBalls[ball]->Pocketed)
                    row.Left.append(ball);
        rows.push_back(std::move(row));
    }
    _playerRows.Assign(std::move(rows));
}

void BilliardTable::StartFrames() {
    // One subscription at a time. OnFrame() ends it when all is at rest, so code that starts a
    // motion has to call this again.
    if (_frames) return;
    _frames = _client.Frames().Subscribe([this](double seconds) { OnFrame(seconds); });
}

void BilliardTable::OnFrame(double seconds) {
    const bool balls = _motion.Advance(seconds);
    // Scaled by the frame's length, so a held rotation turns at the same rate at any frame rate.
    if (_rotating != 0) ApplyPreciseRotate(_rotating * PreciseRotateHoldSpeed * seconds);
    bool turning = false;
    if (_mirroredAngle) {
        _angleElapsed += seconds;
        // Runs evenly from the old angle to the mirrored one: from 90 to 100, half of
        // MirrorSeconds gives 95.
        const double t = std::min(_angleElapsed / MirrorSeconds, 1.0);
        _strikeAngle = _angleFrom + (*_mirroredAngle - _angleFrom) * t;
        if (t >= 1) _mirroredAngle.reset();
        turning = true;
    }
    // While the ball is dragged or a replay runs, _cueX and _cueY are left to the code that does
    // it.
    if (!_isMovingCueBall && !_isSimulating) {
        _cueX = _motion[CueView].At.x();
        _cueY = _motion[CueView].At.y();
    }
    if (turning || _isOtherStriking) DrawAimGuide();
    ShowBalls();
    emit moved();
    // Last, since it drops the subscription whose callback is running. A spin, glide, replay, held
    // rotation or turning cue keeps the frames coming.
    if (!balls && !_isSimulating && _rotating == 0 && !turning) _frames.reset();
}

}  // namespace pelmix::billiard
