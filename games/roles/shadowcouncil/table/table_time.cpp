// The table's own clock: steps that come a while after a message, the countdown of the step on screen, the frame
// that runs both and the speakers' fill, and the seats drawn from what it knows.
#include <algorithm>
#include <chrono>

#include "client/core/client_code.h"
#include "games/roles/shadowcouncil/table/shadowcouncil_table.h"
#include "platform/text/strings.h"

namespace pelmix::shadowcouncil {
namespace {

// The warning covers the last quarter: a 20 s countdown warns from 15 s on.
constexpr float WarningShare = 0.25f;

double Seconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

// Runs a step once after the given seconds, then redraws the seats and announces the change, so a
// step need only alter the state. Timers that have run are dropped when the next step is
// scheduled, which keeps the list from growing.
void ShadowCouncilTable::After(float seconds, std::function<void()> step) {
    std::erase_if(_delayed, [](const std::unique_ptr<Timer>& timer) { return !timer->IsRunning(); });
    auto& timer = _delayed.emplace_back(std::make_unique<Timer>(_client.GetClock(), _client.GetExecutor()));
    timer->Start(FromSeconds(seconds), [this, step = std::move(step)] {
        step();
        DrawSeats();
        emit changed();
    });
}

// Replaces the countdown in place, whose onFinish is then dropped uncalled. Begun in a paused
// game, the new one is paused from the start and Frame leaves it still.
void ShadowCouncilTable::StartCountdown(float seconds, std::function<void()> onFinish, bool warning) {
    _countdown = {.Start = _client.GetClock().Now(),
                  .Full = FromSeconds(seconds),
                  .Display = true,
                  .Paused = _gameIsPaused,
                  .PausedAt = _client.GetClock().Now(),
                  .OnFinish = std::move(onFinish),
                  .Warning = warning};
    _timerFill = 1;
}

void ShadowCouncilTable::StopCountdown() {
    _countdown = {};
    _timerFill = 0;
}

void ShadowCouncilTable::Frame() {
    const Duration now = _client.GetClock().Now();
    Countdown& countdown = _countdown;
    // A countdown of zero length is passed over here, so its onFinish does not run.
    if (countdown.Display && !countdown.Paused && countdown.Full > Duration()) {
        const Duration elapsed = now - countdown.Start;
        // WarningPlaying keeps the sound to one playing, as the time condition stays true on the
        // frames that follow.
        if (countdown.Warning && !countdown.WarningPlaying &&
            Seconds(elapsed) >= Seconds(countdown.Full) * (1 - WarningShare)) {
            countdown.WarningPlaying = true;
            Sound("warning");
        }
        if (elapsed < countdown.Full) {
            _timerFill = 1 - Seconds(elapsed) / Seconds(countdown.Full);
        } else {
            // The step and the warning flag are taken out before StopCountdown wipes them. The
            // wipe comes before the step because the step may start the next countdown, which a
            // later wipe would erase.
            std::function<void()> onFinish = std::move(countdown.OnFinish);
            const bool warned = countdown.Warning;
            StopCountdown();
            if (onFinish) onFinish();
            if (warned) Sound("timeUp");
            DrawSeats();
            emit changed();
        }
        emit ticked();
    }
    bool speaking = false;
    for (Seat& seat : _seats) {
        if (!seat.speaking || seat.turnPaused || seat.turnLength <= Duration()) continue;
        speaking = true;
        // Paused time does not count: a 30 s turn begun at 100 s with 4 s of pauses runs out at
        // 134 s. The zero length ends the redraws for this seat, after one last draw with an empty
        // fill.
        if (now - seat.turnStart - seat.pausedFor >= seat.turnLength) seat.turnLength = {};
    }
    if (speaking) DrawSeats();
}

QString ShadowCouncilTable::Status() const {
    return ToQt(_status);
}

// Builds all rows afresh from the seats; a change to a seat does not show until this runs.
void ShadowCouncilTable::DrawSeats() {
    const Duration now = _client.GetClock().Now();
    std::vector<SeatRow> rows;
    for (size_t place = 0; place < _seats.size(); ++place) {
        const Seat& seat = _seats[place];
        double fill = 0;
        if (seat.speaking && seat.turnLength > Duration()) {
            // A paused turn is measured up to the pause, so its fill stands still.
            const Duration until = seat.turnPaused ? seat.pausedAt : now;
            fill =
                std::clamp(1 - Seconds(until - seat.turnStart - seat.pausedFor) / Seconds(seat.turnLength), 0.0, 1.0);
        }
        // An absent value becomes -1, so Ballot is -1 for none, 0 for no and 1 for yes. Speaking
        // also covers a player who waits in the queue, while Mic does not.
        rows.push_back({.Key = seat.id,
                        .Place = static_cast<int>(place),
                        .Name = seat.username,
                        .Number = seat.number,
                        .Alive = seat.isAlive,
                        .Disconnected = seat.disconnected,
                        .Badge = seat.badge ? static_cast<int>(*seat.badge) : -1,
                        .RoundBadge = seat.roundBadge ? static_cast<int>(*seat.roundBadge) : -1,
                        .Ballot = seat.ballot ? (*seat.ballot ? 1 : 0) : -1,
                        .Button = static_cast<int>(seat.button),
                        .Speaking = seat.speaking || seat.micByModerator || seat.queuePlace > 0,
                        .Mic = (seat.speaking || seat.micByModerator) && !seat.muted,
                        .QueuePlace = seat.queuePlace,
                        .Muted = seat.muted,
                        .SpeakFill = fill,
                        .Emoji = ToQt(seat.emoji),
                        .IsMe = !IsSpectator() && !_isOverseer && seat.id == _id});
    }
    _seatModel.Assign(std::move(rows));
}

// Leaves buttons of other kinds alone. It does not redraw, so the caller has to.
void ShadowCouncilTable::HideButtons(SeatButton button) {
    for (Seat& seat : _seats) {
        if (seat.button == button) seat.button = SeatButton::None;
    }
}

}  // namespace pelmix::shadowcouncil
