/*
 * Drives a game through its phases, holding one current task in a scope, and gives those tasks
 * their waits. A pause only sets a flag and schedules the automatic resume; the running phase
 * notices it once its current wait is over, and then sleeps until it is signalled. The waits check
 * for cancellation first, so a replaced phase unwinds there even if asked to wait zero seconds.
 */
#include "games/mafia/server/phase_runner.h"

#include "platform/log/log_helper.h"

namespace pelmix::mafia {
namespace {

// The game stays where the phase left it: the moderator's forced day or night can move it on.
void LogPhaseFailure(const std::exception_ptr& failure) {
    const ErrorDetails error = DescribeError(failure);
    Log::Error("[MafiaServer] Game task error: {0}", fmt::format("{}: {}\n{}", error.Type, error.Message, error.Stack));
}

Duration InWholeMilliseconds(float seconds) {
    constexpr float MillisecondsPerSecond = 1000;
    constexpr float Longest = 1e12f;
    // Limited before the cast, because converting a float outside the integer's range is
    // undefined. 2.5 seconds give 2500 ms, a negative length gives 0.
    return std::chrono::milliseconds(
        static_cast<std::int64_t>(std::clamp(seconds * MillisecondsPerSecond, 0.0f, Longest)));
}

}  // namespace

PhaseRunner::PhaseRunner(MafiaGame& game, Outbox& out, Clock& clock, Executor& queue)
    : _game(game), _out(out), _clock(clock), _autoResume(clock, queue), _phase(clock, queue, LogPhaseFailure) {}

void PhaseRunner::StartNewGamePhase(Task<> phase) {
    if (_isClosed) return;
    CancelGameTask();
    _phase.Spawn(std::move(phase));
}

void PhaseRunner::CancelGameTask() {
    _phase.Cancel();
    // A cancelled countdown does not reach its own reset, and WaitTimer would go on reporting it.
    _countdownDue.reset();
    _game.Prompts.clear();
}

void PhaseRunner::Close() {
    // Set first, because a cancelled phase may still run on to its next wait and try to start a
    // successor.
    _isClosed = true;
    _autoResume.Stop();
    CancelGameTask();
}

Task<> PhaseRunner::DelaySeconds(float seconds) {
    co_await CheckCancelled();
    if (seconds > 0) co_await Delay(InWholeMilliseconds(seconds));
}

Task<> PhaseRunner::ResetAndStartTimer(float seconds) {
    co_await CheckCancelled();
    if (seconds <= 0) co_return;
    const Duration length = InWholeMilliseconds(seconds);
    _countdownDue = _clock.Now() + length;
    co_await _countdownEnded.Wait(length);
    _countdownDue.reset();
}

Task<> PhaseRunner::WaitForPauseToEnd() {
    co_await CheckCancelled();
    // Announced when the flow really halts, not when the moderator asks for it.
    if (_game.Pause) _out.Announce(AdditionalAction::NewStopGame_GodAbility, _game.GodUserIDStopGameRequest);
    while (_game.Pause) co_await _resumed.Wait();
}

Task<> PhaseRunner::WaitStep(float seconds) {
    co_await DelaySeconds(seconds);
    co_await WaitForPauseToEnd();
}

Task<> PhaseRunner::WaitTurn(float seconds) {
    co_await ResetAndStartTimer(seconds);
    co_await WaitForPauseToEnd();
}

void PhaseRunner::EndCountdown() {
    _countdownDue.reset();
    _countdownEnded.Notify();
}

// A countdown can be past due before its task has run again, hence the lower bound of 0.
float PhaseRunner::WaitTimer() const {
    return _countdownDue ? static_cast<float>(std::max(0.0, ToSeconds(*_countdownDue - _clock.Now()))) : 0;
}

void PhaseRunner::Pause(const std::string& moderatorId) {
    _game.Pause = true;
    _game.GodUserIDStopGameRequest = moderatorId;
    _autoResume.Start(AutoResumeDelay, [this] { AutoResumeAfterPause(); });
}

void PhaseRunner::Resume() {
    // Cleared before the signal, since the waiting phase tests the flag again on waking.
    _game.Pause = false;
    _autoResume.Stop();
    _resumed.Notify();
}

void PhaseRunner::AutoResumeAfterPause() {
    Resume();
    // Resume itself tells the clients nothing.
    _out.Announce(AdditionalAction::ContinueGame_GodAbility);
    _out.NoticeToAll("بازی به صورت خودکار ادامه یافت.", TextIn::UserId);
}

}  // namespace pelmix::mafia
