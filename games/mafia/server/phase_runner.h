// Runs the timed flow of a Mafia game: one phase at a time, with its countdown and the moderator's pause.
#pragma once

#include <optional>

#include "games/mafia/server/outbox.h"
#include "platform/async/scope.h"
#include "platform/async/timer.h"

namespace pelmix::mafia {

// A phase is a task that ends by starting its successor. Starting one cancels the phase before it, which runs on to its
// next wait and unwinds there; so a phase returns right after a hand-off.
class PhaseRunner {
public:
    static constexpr Duration AutoResumeDelay = 300s;

    PhaseRunner(MafiaGame& game, Outbox& out, Clock& clock, Executor& queue);

    // The phase runs at once, up to its first wait. Every open prompt lapses.
    void StartNewGamePhase(Task<> phase);
    void CancelGameTask();
    // Cancels all that is running or pending, and lets no phase start again.
    void Close();

    // A plain wait, which nothing shortens.
    static Task<> DelaySeconds(float seconds);
    // A countdown that `EndCountdown` can cut short. It runs on during a pause.
    Task<> ResetAndStartTimer(float seconds);
    // The only place where a pause takes hold.
    Task<> WaitForPauseToEnd();
    // `DelaySeconds`, then `WaitForPauseToEnd`.
    Task<> WaitStep(float seconds);
    // `ResetAndStartTimer`, then `WaitForPauseToEnd`.
    Task<> WaitTurn(float seconds);

    void EndCountdown();
    // The seconds left of the running countdown; 0 when none runs.
    float WaitTimer() const;

    // The game goes on by itself after `AutoResumeDelay`, whatever phases start meanwhile.
    void Pause(const std::string& moderatorId);
    void Resume();

private:
    void AutoResumeAfterPause();

    MafiaGame& _game;
    Outbox& _out;
    Clock& _clock;
    Signal _countdownEnded;
    Signal _resumed;
    std::optional<Duration> _countdownDue;
    bool _isClosed = false;
    Timer _autoResume;
    Scope _phase;
};

}  // namespace pelmix::mafia
