// A room's serial queue, with the phases, the countdown and the pause that games are written in.
#pragma once

#include <functional>
#include <mutex>

#include "platform/async/scope.h"
#include "platform/async/serial_queue.h"

namespace pelmix {

// `Run` may be called from any thread; everything else belongs to the room's own actions. An idle room costs nothing.
class RoomActor : private Executor {
public:
    // Kept alive until the task that it returns has ended.
    using TaskFactory = std::function<Task<>()>;

    RoomActor(Clock& clock, Executor& threads);

    // An action that takes longer than this is logged, with the label under which it was queued.
    static constexpr Duration SlowAction = 50ms;

    // Queues the action. It is dropped if the room is removed before its turn.
    void Run(Action action, std::string label = "room action");
    // Like `Run`, but an idle room runs the action at once on the calling thread (`SerialQueue::RunHereOrPost`).
    void RunHereOrQueue(Action action, std::string label = "room action");

    // Cancels the current phase, which unwinds first, and queues the start of this one.
    void StartPhase(TaskFactory phase);
    // Also ends the countdown and the pause. A phase that cancels itself runs on to its next wait.
    void CancelPhase();
    // Runs a task beside the phases, at once and until the game ends.
    void StartTask(TaskFactory task);

    // Waits until the time has passed, not counting pauses. A room has one countdown at a time.
    Task<> Countdown(float seconds);
    // Ends the running countdown as if its time had passed.
    void SkipTimer();
    // Seconds left of the running countdown; 0 when none runs.
    float WaitTimer() const;

    void PauseGame();
    void ResumeGame();
    bool IsPaused() const { return _paused; }
    Task<> WaitIfPaused();

    Clock& GetClock() const { return _clock; }
    // The room's queue, for a `Timer` or a `Scope`. A failing action is the room's failure here too.
    Executor& GetExecutor() { return *this; }

    bool ActorRunning() const { return !_stopped; }
    bool HasPhase() const { return _hasPhase; }
    size_t QueueSize() const { return _queue.Waiting(); }

protected:
    // Until this is called, actions only wait.
    void StartActor();
    // Cancels all tasks and runs no further `Run` action.
    void StopActor();
    void CancelTasks();
    // Runs `last` when the cancelled tasks have unwound, and nothing after it. It may destroy the room.
    void CloseAfter(Action last);
    // From another thread: waits for a running action and drops the rest.
    void CloseNow();

    // An action or a task failed ("ActorCmd"), or `AfterAction` did ("ActorCritical").
    virtual void OnFailure(const char* context, const char* source, const std::exception_ptr& error) = 0;
    virtual void AfterAction() = 0;
    virtual void OnSlowAction(std::string_view label, Duration took) = 0;

private:
    // Keeps the queue away from the threads until the room is complete.
    class Gate final : public Executor {
    public:
        explicit Gate(Executor& threads) : _threads(threads) {}
        void Post(Action action) override;
        void Open();
        bool IsOpen() const;

    private:
        Executor& _threads;
        mutable std::mutex _mutex;
        bool _open = false;
        Action _held;
    };

    void Post(Action action) override;
    bool LetsCallersRun() const override { return true; }
    // A timer that falls due on a thread that serves timers runs there while the room is idle, as a move does.
    Action PostOrClaim(Action action) override;
    // Runs nothing once the actor has stopped.
    Action Guarded(Action action, std::string label);
    void Serve(const Action& action, std::string_view label);
    void OnActionFailed(const std::exception_ptr& error);
    Duration TimeLeft() const;
    void SetCountdown(Duration timeLeft, bool paused);

    Clock& _clock;
    Gate _gate;
    SerialQueue _queue;
    bool _stopped = false;

    Scope _phase;
    Scope _tasks;
    uint64_t _phaseNumber = 0;
    bool _hasPhase = false;

    // The countdown had `_timeLeft` at the moment `_countedAt`.
    Duration _timeLeft{};
    Duration _countedAt{};
    bool _paused = false;
    Signal _countdownChanged;
};

}  // namespace pelmix
