/*
 * Runs a room's work one action at a time. Actions enter `_queue`, which the gate keeps from the
 * threads until `StartActor`, and `Serve` runs each one, catches its failure and then calls
 * `AfterAction`. Phases and tasks are coroutines that resume through this object as their
 * executor, so they take turns with the other actions and need no lock. Countdown and pause share
 * one record of the time left, and each change to it wakes the coroutines that wait on it.
 */
#include "server/rooms/room_actor.h"

#include <algorithm>

#include "platform/net/send_batch.h"

namespace pelmix {
namespace {

// The factory is taken by value so that it lives in this coroutine's frame: a lambda's captures
// must outlast the task that it returned.
Task<> RunOwned(RoomActor::TaskFactory factory) {
    co_await factory();
}

}  // namespace

void RoomActor::Gate::Post(Action action) {
    {
        const std::lock_guard lock(_mutex);
        if (!_open) {
            // There is room for one action only: another post before `Open` would replace it.
            _held = std::move(action);
            return;
        }
    }
    // Outside the lock, as an executor that ran the action at once could come back to this gate
    // and lock the mutex again.
    _threads.Post(std::move(action));
}

void RoomActor::Gate::Open() {
    std::unique_lock lock(_mutex);
    // Opening and taking the held action happen under one lock, so an action posted meanwhile is
    // either found here or sees the gate open; none is left behind.
    _open = true;
    Action held = std::move(_held);
    lock.unlock();
    if (held) _threads.Post(std::move(held));
}

bool RoomActor::Gate::IsOpen() const {
    const std::lock_guard lock(_mutex);
    return _open;
}

RoomActor::RoomActor(Clock& clock, Executor& threads)
    : _clock(clock),
      _gate(threads),
      _queue(_gate),
      _phase(clock, *this, std::bind_front(&RoomActor::OnActionFailed, this)),
      _tasks(clock, *this, std::bind_front(&RoomActor::OnActionFailed, this)) {}

void RoomActor::StartActor() {
    _gate.Open();
}

// The flag stops actions queued through `Run`. Those that come through `Post` are still served, as
// cancelled tasks need them to unwind.
void RoomActor::StopActor() {
    _stopped = true;
    CancelTasks();
}

void RoomActor::CloseAfter(Action last) {
    _queue.Post([this, last = std::move(last)] {
        // The queue is closed before `last` runs, because `last` may destroy this object; nothing
        // here may touch a member after it.
        _queue.Close();
        last();
    });
}

void RoomActor::CloseNow() {
    _queue.Close();
    StopActor();
}

Action RoomActor::Guarded(Action action, std::string label) {
    return [this, action = std::move(action), label = std::move(label)] {
        // Checked when the action's turn comes, so it also drops what was queued before the stop.
        if (!_stopped) Serve(action, label);
    };
}

void RoomActor::Run(Action action, std::string label) {
    _queue.Post(Guarded(std::move(action), std::move(label)));
}

void RoomActor::RunHereOrQueue(Action action, std::string label) {
    Action guarded = Guarded(std::move(action), std::move(label));
    // Once open, the gate stays open; until then the action waits like any other.
    _gate.IsOpen() ? _queue.RunHereOrPost(std::move(guarded)) : _queue.Post(std::move(guarded));
}

void RoomActor::Post(Action action) {
    _queue.Post([this, action = std::move(action)] { Serve(action, "timer or task"); });
}

Action RoomActor::PostOrClaim(Action action) {
    Action served = [this, action = std::move(action)] { Serve(action, "timer or task"); };
    if (_gate.IsOpen()) return _queue.PostOrClaim(std::move(served));
    _queue.Post(std::move(served));
    // Before the gate opens the action is queued, and the empty result tells the caller that there
    // is nothing for him to run.
    return {};
}

void RoomActor::Serve(const Action& action, std::string_view label) {
    // What the action sends, such as a view for each player, leaves together when it ends.
    const SendBatch batch(SendBatch::Holding::ThroughSendersOnly);
    const Duration began = _clock.Now();
    try {
        action();
    } catch (const Cancelled&) {
        // Being cancelled is no failure.
    } catch (...) {
        OnActionFailed(std::current_exception());
    }
    // Measured before `AfterAction`, whose time is not counted. An action of exactly 50 ms is not
    // reported.
    if (const Duration took = _clock.Now() - began; took > SlowAction) OnSlowAction(label, took);
    // Reached after a failed or cancelled action too.
    try {
        AfterAction();
    } catch (...) {
        OnFailure("[Actor] CRITICAL", "ActorCritical", std::current_exception());
    }
}

void RoomActor::OnActionFailed(const std::exception_ptr& error) {
    OnFailure("[Actor] cmd error", "ActorCmd", error);
}

void RoomActor::StartPhase(TaskFactory phase) {
    CancelPhase();
    _hasPhase = true;
    // The number tells whether this start is still wanted. If two phases are started in one
    // action, the first is queued with 1 and the second with 2; when the first gets its turn the
    // current number is 2, so it never begins. A `CancelPhase` in between has the same effect.
    Run([this, number = _phaseNumber, phase = std::move(phase)]() mutable {
        if (number == _phaseNumber) _phase.Spawn(RunOwned(std::move(phase)));
    });
}

void RoomActor::CancelPhase() {
    ++_phaseNumber;
    _hasPhase = false;
    _phase.Cancel();
    SetCountdown(0s, false);
}

void RoomActor::StartTask(TaskFactory task) {
    if (!_stopped) _tasks.Spawn(RunOwned(std::move(task)));
}

void RoomActor::CancelTasks() {
    _tasks.Cancel();
    CancelPhase();
}

Task<> RoomActor::Countdown(float seconds) {
    // A phase that has been replaced must not touch its successor's countdown.
    co_await CheckCancelled();
    SetCountdown(FromSeconds(seconds), _paused);
    // Every wake may mean a pause, a resume or a skip, so the rest is worked out again each time.
    // While paused the wait has no deadline.
    for (Duration left = TimeLeft(); left > 0s; left = TimeLeft()) {
        co_await _countdownChanged.Wait(_paused ? std::nullopt : std::optional(left));
    }
}

Task<> RoomActor::WaitIfPaused() {
    while (_paused) co_await _countdownChanged.Wait();
}

// Keeps the pause as it is: a paused countdown ends, but `WaitIfPaused` goes on waiting.
void RoomActor::SkipTimer() {
    SetCountdown(0s, _paused);
}

void RoomActor::PauseGame() {
    // `TimeLeft` is read before the record is overwritten. Of 10 seconds paused after 4, 6 are
    // stored and stay 6 until `ResumeGame` counts on from there. A second pause changes nothing.
    SetCountdown(TimeLeft(), true);
}

void RoomActor::ResumeGame() {
    SetCountdown(TimeLeft(), false);
}

float RoomActor::WaitTimer() const {
    return static_cast<float>(ToSeconds(TimeLeft()));
}

Duration RoomActor::TimeLeft() const {
    return std::max(_paused ? _timeLeft : _timeLeft - (_clock.Now() - _countedAt), Duration::zero());
}

void RoomActor::SetCountdown(Duration timeLeft, bool paused) {
    _timeLeft = timeLeft;
    _countedAt = _clock.Now();
    _paused = paused;
    _countdownChanged.Notify();
}

}  // namespace pelmix
