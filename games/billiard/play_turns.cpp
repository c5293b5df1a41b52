// Billiard's play: the start, the messages of a player's connection, the turns with their timers, and the end.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "games/billiard/play.h"
#include "platform/log/log.h"

namespace pelmix::billiard {

namespace {

// What a person whose time ran out is told: what his turn came to, and what more lapses will bring.
std::string TimeoutNotice(TimeoutEnds end, Timeout timeout, const Match& match, const BilliardClient& client) {
    // The Persian texts say three in words, so a changed limit must stop the build until they are
    // rewritten.
    static_assert(MaxConsecutiveMisses == 3, "the texts count three lapses");
    switch (end) {
        case TimeoutEnds::OpponentWins: return "چون سه نوبت پشت سر هم زمانتان تمام شد، بازی را باختید.";
        case TimeoutEnds::ByScore:
            return "چون سه نوبت پشت سر هم زمانتان تمام شد، بازی با امتیازهایی که داشتید تمام شد.";
        // Only a lapse that passes the turn goes on to the text built below; the other two ends
        // have complete texts of their own.
        case TimeoutEnds::NextTurn: break;
    }
    std::string text = timeout == Timeout::Shot
                           ? "زمانتان تمام شد و ضربه‌ای نزدید؛ نوبتتان گذشت"
                       : timeout == Timeout::Pocket ? "زمانتان تمام شد و جیب توپ هشت را انتخاب نکردید؛ نوبتتان گذشت"
                                                    : "زمانتان تمام شد و توپ و جیب را انتخاب نکردید؛ نوبتتان گذشت";
    // A call that runs out gives the cue ball to the other player, and so does a shot's in pool points.
    if (timeout != Timeout::Shot || match.PoolPoints) text += " و توپ سفید به دست حریف افتاد";
    // The third lapse in a row loses the game, or in pool points ends it by the score.
    const std::string then = match.PoolPoints ? "بازی تمام می‌شود." : "بازی را می‌بازید.";
    // With one miss counted, 1 + 1 is below 3 and the text gives the general rule of three in a
    // row. With two, 2 + 1 is not, and it warns that the next lapse ends the game.
    text += client.ConsecutiveMisses + 1 < MaxConsecutiveMisses ? ". با سه نوبت پشت سر هم، " + then
                                                                : ". اگر نوبت بعد هم بگذرد، " + then;
    return text;
}

}  // namespace
namespace {

using namespace std::chrono_literals;

// The least time between a turn's opening and the next passing of the turn.
constexpr Duration Debounce = 500ms;

}  // namespace

// ---- Start

void BilliardPlay::SendInitialize(int player) {
    ClientCall(player, BilliardServerAction::Initialize, InitializeRecord(_match, player));
}
void BilliardPlay::Initialize() {
    // Each player gets a record of his own, made for his index.
    for (const BilliardClient& client : _match.Clients) SendInitialize(client.Index);
    // The table must exist before the recorder, which is built on it, and before SendBallsUpdate,
    // which reads the balls from it.
    _table = std::make_unique<BilliardPhysics>(_chance);
    _recorder = std::make_unique<StrikeRecorder>(*_table);
    SendBallsUpdate();
    // No turn is opened here: the first one comes through the same delayed transition as later
    // ones, marked as the first.
    _match.CurrentTurn = 1;
    DelayedTurnTransition(1.0f, /*first=*/true);
}

// ---- Messages

void BilliardPlay::OnClientMessage(int player, const BilliardClientMessage& message) {
    if (_play.HasEnded()) return;
    const std::string_view text = message.ActionData;
    // The action picks the type that the text is read as, and text that cannot be read as that
    // type is dropped without an answer. Whether the player may act now is left to the handlers,
    // which check the turn and its state themselves.
    switch (message.Action) {
        case BilliardClientAction::StrikeUpdate:
            if (const auto update = ReadAction<client_action::StrikeUpdate>(text)) OnStrikeUpdate(player, *update);
            return;
        case BilliardClientAction::Strike:
            if (const auto strike = ReadAction<client_action::Strike>(text)) OnStrike(player, *strike);
            return;
        case BilliardClientAction::StrikeResult:
            if (const auto report = ReadAction<client_action::StrikeResult>(text)) OnStrikeResult(player, *report);
            return;
        case BilliardClientAction::SelectPocket:
            if (const auto selection = ReadAction<client_action::SelectPocket>(text))
                OnSelectPocket(player, *selection);
            return;
        case BilliardClientAction::SubmitProModeSelection:
            if (const auto selection = ReadAction<client_action::SubmitProModeSelection>(text))
                OnSubmitProModeSelection(player, *selection);
            return;
        case BilliardClientAction::RequestInitialize: return OnRequestInitialize(player);
    }
}

// Rebuilds one player's view in the order of the start: the match, the balls, the groups, then the
// turn and any open call. Nothing in the match changes and the timers run on, so it can be asked
// for at any point of a turn.
void BilliardPlay::OnRequestInitialize(int player) {
    SendInitialize(player);
    SendBallsUpdate(player);
    ClientCall(player, BilliardServerAction::UpdateAvailableBalls,
               server_action::UpdateAvailableBalls{GroupsOf(_match)});
    // Once Decide has set Done, the turn is over and there is no standing turn to show until the
    // next one opens.
    if (_match.Current().TurnState != BilliardTurnState::Done)
        ClientCall(player, BilliardServerAction::TurnChange, StandingTurnRecord(_state));
    // The call is repeated with the seconds still left rather than the full time, so asking again
    // gains no time. If both flags are up, the pocket call is the one shown.
    if (_match.PocketSelectionActive || _match.ProModeSelectionActive)
        SendCall(_match.ProModeSelectionActive && !_match.PocketSelectionActive, SecondsLeft(_state), player);
}

// ---- Turns

void BilliardPlay::NextTurn(bool keepTurn) {
    if (_play.HasEnded()) return;
    const Duration now = _state.Time->Now();
    // Only a change of player is held back; keepTurn passes straight through. The test against
    // Duration::min(), which stands for no change yet, must come first, since subtracting that
    // value would overflow.
    if (!keepTurn && _state.LastTurnChange != Duration::min() && now - _state.LastTurnChange < Debounce) {
        // Too soon after the last change: the change comes when the half second is over.
        LogLine("WARNING: NextTurn called too quickly. Deferring it to the end of the half second.");
        // A call 200 ms after the last change waits the remaining 300 ms.
        StartStep(NextTurnKey, Debounce - (now - _state.LastTurnChange));
        return;
    }
    // A transition still waiting would otherwise open another turn on top of this one.
    CancelTurnTransition();
    if (!keepTurn) PassTurn(_match);
    // Kept turns set the time too, so a pass within half a second of a confirmed call is also
    // deferred.
    _state.LastTurnChange = now;
    LogLine(fmt::format("It's player {} Turn. Misses: {}", _match.Current().Name, _match.Current().ConsecutiveMisses));
    // What the turn begins with is asked anew each time, after any change of player, so a kept
    // turn can also open with a call or end the game.
    switch (OpeningOf(_match, *_table)) {
        case TurnOpening::EndByScore: return EndGamePoolPoints();
        case TurnOpening::ProModeSelection: return StartCall(/*proMode=*/true);
        case TurnOpening::PocketSelection: return StartCall(/*proMode=*/false);
        case TurnOpening::Shot: return StartTurn();
    }
}

void BilliardPlay::StartTurn() {
    BilliardClient& player = _match.Current();
    player.TurnState = BilliardTurnState::ReadyToStrike;
    _play.NewTurn();
    _state.RobotPlacedCueBall = false;
    _state.StrikeResultProcessed = false;
    // This calls off every wait, the robot's included, so it has to come before the robot is set
    // going at the end.
    RestartTurnTimer();
    // A report left from the last strike would make OnStrikeResult refuse the new one, and
    // DecideWhenPaced would take it for the striker's and decide at once.
    for (BilliardClient& client : _match.Clients) client.LastStrikeResult.reset();
    BroadcastToAll(BilliardServerAction::TurnChange, TurnChangeRecord(_state, _match.TurnTime), true);
    // Noted before OpenShot runs, so it tells how the shot began; outside pool points it is false.
    _match.ShotStartedInKitchen = _match.PoolPoints && _match.IsKitchenRestricted;
    SendBallsUpdate();
    SendUpdateAvailableBalls();
    OpenShot(_match);
    if (player.IsRobot()) TriggerAdvancedAI(player.Index, _match.TurnBallInHand, _match.TurnKitchenOnly);
}

void BilliardPlay::RestartTurnTimer() {
    if (_play.HasEnded()) return;
    CancelAllTimers();
    const int player = _match.CurrentTurn;
    // A robot's turn has no timeout: its own steps carry it on.
    if (_match.Clients[player].IsRobot()) return;
    // The kind of timeout and the player are stored beside the timer, as the step itself is
    // started with only a key and a time.
    _state.TurnTimeout = Timeout::Shot;
    _state.TimedOut = player;
    StartStep(TurnKey, Seconds(_match.TurnTime + BilliardTurns::TurnTimerGraceSeconds));
}

void BilliardPlay::OnTimeout(int player, Timeout timeout) {
    if (_play.HasEnded()) return;
    // The lapse is entered in the match first, so the log line and the notice below read the count
    // as it stands afterwards.
    const TimeoutEnds end = TimedOut(_match, player, timeout);
    const BilliardClient& client = _match.Clients[player];
    LogLine(fmt::format("Player {} timed out. Consecutive Misses: {}", client.Name, client.ConsecutiveMisses));
    if (!client.IsRobot()) _state.Table->TimedOut(client.Id, TimeoutNotice(end, timeout, _match, client));
    switch (end) {
        case TimeoutEnds::NextTurn: return NextTurn(false);
        case TimeoutEnds::ByScore: return EndGamePoolPoints();
        // The other player wins: for player 1 of two, (1 + 1) % 2 gives 0.
        case TimeoutEnds::OpponentWins: return EndGame((player + 1) % PlayerCount, GameEndReason::OpponentFoul);
    }
}

void BilliardPlay::DelayedTurnTransition(float seconds, bool first) {
    // A newer transition replaces a waiting one, so two calls in a row still lead to one change of
    // turn.
    CancelTurnTransition();
    if (_play.HasEnded()) return;
    _state.FirstTransition = first;
    StartStep(TransitionKey, Seconds(seconds));
}

// Every wait of the game but the replay, which belongs to its strike.
void BilliardPlay::CancelAllTimers() {
    for (const char* key : {TurnKey, TransitionKey, NextTurnKey, PaceKey, RobotKey}) CallOff(key);
}

void BilliardPlay::EndGame(int winnerIndex, GameEndReason reason) {
    if (_play.HasEnded()) return;
    // The result is broadcast before the play is ended, as the outcome itself is given without
    // views.
    BroadcastToAll(BilliardServerAction::GameEnded, server_action::GameEnded{winnerIndex, reason, std::nullopt, false},
                   true);
    const std::string winner = _match.Clients[winnerIndex].Id;
    const std::string loser = _match.Clients[(winnerIndex + 1) % PlayerCount].Id;
    Ended();
    _play.End(MoveOutcome::Over({winner}, {loser}).WithoutViews());
}

void BilliardPlay::EndGamePoolPoints() {
    if (_play.HasEnded()) return;
    const bool draw = _match.Scores[0] == _match.Scores[1];
    // On equal scores this gives 0, so the draw flag has to be read first: 60 to 60 is sent as
    // winner 0 with draw true, while 50 to 80 gives winner 1.
    const int winner = _match.Scores[0] < _match.Scores[1] ? 1 : 0;
    LogLine(fmt::format("PoolPoints Game Over. Scores: P0={}, P1={}. Draw={}, Winner={}.", _match.Scores[0],
                        _match.Scores[1], draw, draw ? -1 : winner));
    BroadcastToAll(BilliardServerAction::GameEnded,
                   server_action::GameEnded{winner, GameEndReason::PoolPointsAllBallsCleared,
                                            std::vector(_match.Scores.begin(), _match.Scores.end()), draw},
                   true);
    const std::string winnerId = _match.Clients[winner].Id, loserId = _match.Clients[1 - winner].Id;
    Ended();
    // A draw credits nobody.
    _play.End(draw ? MoveOutcome::Over().WithoutViews() : MoveOutcome::Over({winnerId}, {loserId}).WithoutViews());
}

// Nothing more happens: the strike in flight is forgotten.
void BilliardPlay::Ended() {
    // With this cleared, a report or a wait that still comes in finds no strike to decide.
    _state.StrikeRunning = false;
    _state.AwaitingDecision = false;
}

// ---- The play

BilliardPlay::BilliardPlay(State& state, Random& chance)
    : _state(state),
      _chance(chance),
      RoomId(state.RoomId),
      _match(state.Game),
      _table(state.Physics),
      _recorder(state.Recorder) {}

void BilliardPlay::LogLine(const std::string& text) const {
    Log::Info("Room({}) | {}", RoomId, text);
}

std::optional<int> BilliardPlay::PlayerOf(const std::string& userId) const {
    for (const BilliardClient& client : _match.Clients)
        if (client.Id == userId) return client.Index;
    // An id that belongs to no client of the match gives no index, which callers must allow for.
    return std::nullopt;
}

}  // namespace pelmix::billiard
