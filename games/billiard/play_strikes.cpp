// Billiard's strikes, each replayed on its own table and decided by the rules, and the calls of a pocket,
// or of a ball and a pocket, that some turns begin with.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "games/billiard/play.h"
#include "games/billiard/pool_points.h"
#include "platform/log/log.h"

namespace pelmix::billiard {
namespace {

using namespace std::chrono_literals;

// The clients replay one step every 16 ms after the cue's 0.15 s; the decision waits for that, and one second more
// for a report that does not come.
constexpr Duration ClientStep = 16ms;
constexpr Duration CueAnimation = 150ms;
constexpr Duration ReportGrace = 1s;
// OnStrikeUpdate drops aim updates beyond this many within one second.
constexpr int RelaysPerSecond = 15;

}  // namespace

// ---- Strikes

void BilliardPlay::OnStrikeUpdate(int player, const client_action::StrikeUpdate& update) {
    if (player != _match.CurrentTurn || _match.Current().TurnState != BilliardTurnState::ReadyToStrike) return;
    if (!AimIsSound(update)) return;
    // Relayed holds the times of the updates passed on in the last second, oldest first. A
    // sixteenth update inside that second is dropped without being recorded, so a flood of updates
    // does not lengthen the wait: room returns as soon as the oldest entry is a second old.
    const Duration now = _state.Time->Now();
    while (!_state.Relayed.empty() && now - _state.Relayed.front() >= 1s) _state.Relayed.pop_front();
    if (_state.Relayed.size() >= RelaysPerSecond) return;
    _state.Relayed.push_back(now);
    const server_action::StrikeUpdate relay{update.CueAngle, update.CueBallPositionX, update.CueBallPositionY,
                                            update.HitPointX, update.HitPointY};
    // The text is made once and shared by the other players and the spectators. The striker is
    // left out, as the aim is his own.
    const std::string text = ActionText(relay);
    for (const BilliardClient& client : _match.Clients)
        if (client.Index != player) Send(client.Index, BilliardServerAction::StrikeUpdate, text, false);
    SendToSpectators(BilliardServerAction::StrikeUpdate, text);
}

// Accepts a strike only from the player in turn while his shot is open, and returns false
// otherwise. Setting the state to Struck makes a second strike in the same turn fail the same
// test. The outcome is not known on return: the replay is started here, and AfterReplay and Decide
// carry it on.
bool BilliardPlay::OnStrike(int player, const client_action::Strike& strike) {
    if (player != _match.CurrentTurn || _match.Current().TurnState != BilliardTurnState::ReadyToStrike) return false;
    // The setup is worked out before anything changes, so a refused strike leaves the turn, its
    // timer and the count of misses as they were, and the player can strike again.
    std::optional<StrikeSetup> setup = SetupOf(_match, *_table, strike);
    if (!setup) return false;
    // The turn's timeout must not fall due while the strike is being replayed.
    CancelAllTimers();
    _state.StrikeResultProcessed = false;
    BilliardClient& striker = _match.Current();
    striker.ConsecutiveMisses = 0;
    striker.TurnState = BilliardTurnState::Struck;
    LogLine("Player " + striker.Name + " has struck!");
    _state.Setup = std::move(*setup);
    // What is shown is kept as well as sent: ProcessPocketedBalls_PoolPoints later hands its balls
    // to the judge. It is taken before the replay starts.
    _state.LastStrike = StrikeShown(*_table, _state.Setup);
    BroadcastToAll(BilliardServerAction::Strike, _state.LastStrike);
    _state.StrikeTime = _state.Time->Now();
    _state.AwaitingDecision = true;
    _state.ReplayDone = false;
    _state.StrikeRunning = true;
    RunOff(ReplayRun);
    return true;
}

void BilliardPlay::AfterReplay(const Replayed& replayed) {
    // A failed replay never reaches Decide; AbandonShot closes the strike instead. One stopped at
    // the cap of frames is still decided, from the steps it made.
    if (replayed.Failure) return AbandonShot(*replayed.Failure);
    _state.ReplaySteps = replayed.Steps;
    _state.ReplayDone = true;
    if (replayed.ReachedCap) LogLine("SimulateStrike: Reached max frames. Stopping early.");
    DecideWhenPaced();
}

// The replay is done: decide at once when the striker has reported, else when his client should have finished.
void BilliardPlay::DecideWhenPaced() {
    const int steps = _state.ReplaySteps;
    const bool strikerReported = _match.Current().LastStrikeResult.has_value();
    // The moment is counted from the strike, not from the end of the replay. A replay of 200 steps
    // gives 0.15 s + 3.2 s + 1 s, so 4.35 s after the strike; if the replay itself took 1 s, about
    // 3.35 s are left to wait.
    const Duration due = _state.StrikeTime + CueAnimation + ClientStep * steps + ReportGrace;
    const Duration now = _state.Time->Now();
    if (strikerReported || now >= due) return Decide();
    StartStep(PaceKey, due - now);
}

void BilliardPlay::OnStrikeResult(int player, const client_action::StrikeResult& report) {
    // Each player's first well-formed report stands until StartTurn clears it, and reports are
    // taken only while the strike is undecided.
    if (_match.Current().TurnState != BilliardTurnState::Struck || _match.Clients[player].LastStrikeResult) return;
    if (_state.StrikeResultProcessed) {
        LogLine("OnStrikeResult: Strike already processed. Ignoring late result.");
        return;
    }
    // A malformed report is not stored, so a sound one sent later is still accepted, and without
    // it the decision waits for its full time.
    if (!ReportIsWellFormed(report)) {
        LogLine(fmt::format("OnStrikeResult: report of player {} is malformed and counts as none.", player));
        return;
    }
    _match.Clients[player].LastStrikeResult = report;
    // Only the striker's report can bring the decision forward. If it comes before the replay is
    // done it is just stored, and DecideWhenPaced then decides at once.
    if (player == _match.CurrentTurn && _state.StrikeRunning && _state.ReplayDone) Decide();
}

// Judges the strike in flight once, whether the striker's report or the end of the wait comes
// first. The first call sets StrikeResultProcessed and clears StrikeRunning, so a later call
// returns at the first test.
void BilliardPlay::Decide() {
    if (_play.HasEnded() || !_state.StrikeRunning || !_state.ReplayDone || _state.StrikeResultProcessed) return;
    _state.StrikeResultProcessed = true;
    _state.AwaitingDecision = false;
    CallOff(PaceKey);
    _match.Current().TurnState = BilliardTurnState::Done;
    _state.StrikeRunning = false;
    // A copy, so the judging below works on a record that stays the same whatever the recorder
    // does next.
    const StrikeRecord shot = _recorder->Record;
    for (const BilliardClient& client : _match.Clients) {
        const auto& report = client.LastStrikeResult;
        // Reports are compared only for the log. The verdict rests on the server's own record and
        // table, and a report that disagrees changes nothing.
        if (report && !ReportAgrees(*report, *_table, shot))
            LogLine(
                fmt::format("Note: the report of {} differs from the server's replay and is not used.", client.Name));
    }
    try {
        // The eight ball goes back before the update is sent, so viewers get it already respotted.
        if (EightOnBreak(_match, shot)) {
            RespotEightBall(*_table);
            LogLine("FIX: Eight Ball pre-repositioned before SendBallsUpdate (break).");
        }
        SendBallsUpdate();
        _match.PoolPoints ? ProcessPocketedBalls_PoolPoints(shot) : ProcessPocketedBalls(shot);
    } catch (const std::exception& error) {
        // An error while judging takes the same way out as a failed replay, so the turn still
        // moves on.
        AbandonShot(error.what());
    }
}

// A strike that cannot be replayed or judged is a miss: the balls go back and the turn passes with the cue ball in
// hand.
void BilliardPlay::AbandonShot(const std::string& why) {
    Log::Error("Room({}) | The strike could not be decided ({}); it counts as a foul without contact.", RoomId, why);
    _state.StrikeRunning = false;
    _state.AwaitingDecision = false;
    // Marks the strike as dealt with, so late reports are ignored and Decide does nothing more for
    // it.
    _state.StrikeResultProcessed = true;
    UndoStrike(_match, *_table, _state.Setup);
    Notify(BilliardNotification::CueBallNoHit);
    SendBallsUpdate();
    // This must come before the transition is started, since it calls off TransitionKey too and
    // would otherwise leave the game without a next turn.
    CancelAllTimers();
    DelayedTurnTransition(1.0f, false);
}

void BilliardPlay::ProcessPocketedBalls(const StrikeRecord& shot) {
    CancelAllTimers();
    const Verdict verdict = JudgeEightBall(_match, *_table, shot);
    LogLine(verdict.Summary);
    for (BilliardNotification notice : verdict.Notices) Notify(notice);
    // A won game ends here, after the notices but before any further update or change of turn.
    if (verdict.Winner) return EndGame(verdict.Winner->first, verdict.Winner->second);
    SendBallsUpdate();
    SendUpdateAvailableBalls();
    if (_match.ProMode) {
        _match.SelectedBallIndexProMode.reset();
        _match.SelectedPocketIndexProMode.reset();
    }
    // A foul passes the turn even when the verdict would otherwise let the player go on.
    AfterShot(!verdict.ContinueTurn || verdict.Foul);
}

void BilliardPlay::ProcessPocketedBalls_PoolPoints(const StrikeRecord& shot) {
    CancelAllTimers();
    const Verdict verdict = JudgePoolPoints(_match, *_table, shot, _state.LastStrike.Balls);
    for (BilliardNotification notice : verdict.Notices) Notify(notice);
    LogLine(verdict.Summary);
    SendBallsUpdate();
    BroadcastScores(verdict.Scorer, verdict.Delta);
    // The last shot's balls and scores are sent before the end is checked, so viewers see the
    // final totals before the game closes.
    if (verdict.EndByScore) return EndGamePoolPoints();
    _match.SelectedPocketIndex.reset();
    _match.SelectedBallIndexProMode.reset();
    _match.SelectedPocketIndexProMode.reset();
    AfterShot(!verdict.ContinueTurn);
}

// Passing the turn waits one second through a transition; keeping it goes straight to NextTurn,
// which may open a call before the next shot.
void BilliardPlay::AfterShot(bool passTurn) {
    if (passTurn) {
        LogLine(fmt::format("Turn will change after delay (foul={})", _match.Foul));
        return DelayedTurnTransition(1.0f, false);
    }
    LogLine("Turn continues for player " + _match.Current().Name);
    NextTurn(true);
}

// ---- Calls

void BilliardPlay::StartCall(bool proMode) {
    // The earlier choice is cleared and the matching flag raised. OnRequestInitialize reads these
    // flags to show an open call again to a player who asks for the state.
    if (proMode) {
        _match.SelectedBallIndexProMode.reset();
        _match.SelectedPocketIndexProMode.reset();
        _match.ProModeSelectionActive = true;
    } else {
        _match.SelectedPocketIndex.reset();
        _match.PocketSelectionActive = true;
    }
    _play.NewTurn();
    BilliardClient& player = _match.Current();
    player.TurnState = BilliardTurnState::SelectingPocket;
    // Old waits go first, because the TurnKey step started below would be called off with them.
    CancelAllTimers();
    SendCall(proMode, _match.TurnTime);
    const int index = player.Index;
    _state.TurnTimeout = proMode ? Timeout::ProMode : Timeout::Pocket;
    _state.TimedOut = index;
    // The player is told TurnTime, while the server waits the grace seconds longer, so an answer
    // sent at the last moment can still arrive in time.
    StartStep(TurnKey, Seconds(_match.TurnTime + BilliardTurns::TurnTimerGraceSeconds));
    if (player.IsRobot()) TriggerRobotCallAfter(index, 1, proMode);
}

void BilliardPlay::OnSelectPocket(int player, const client_action::SelectPocket& selection) {
    // A refused call returns before the timers are touched, so the time for choosing keeps
    // running.
    if (!PocketSelectionValid(_match, player, selection)) return;
    TakePocketCall(_match, selection);
    CancelAllTimers();
    BroadcastToAll(BilliardServerAction::PocketSelected, server_action::PocketSelected{selection.PocketIndex}, true);
    LogLine(
        fmt::format("Player {} selected pocket {} for the eight-ball", _match.Current().Name, selection.PocketIndex));
    // The turn is kept, and NextTurn asks OpeningOf again now that the call is in place. The pro
    // mode call below goes on the same way.
    NextTurn(true);
}

void BilliardPlay::OnSubmitProModeSelection(int player, const client_action::SubmitProModeSelection& selection) {
    // Misses start again only with a call that stands.
    if (!ProModeSelectionValid(_match, *_table, player, selection)) return;
    TakeProModeCall(_match, selection);
    CancelAllTimers();
    BroadcastToAll(BilliardServerAction::ProModeSelectionConfirmed,
                   server_action::ProModeSelectionConfirmed{selection.BallIndex, selection.PocketIndex}, true);
    LogLine(fmt::format("Player {} selected ball {} and pocket {} in pro mode", _match.Current().Name,
                        selection.BallIndex, selection.PocketIndex));
    NextTurn(true);
}

}  // namespace pelmix::billiard
