#include "shooter/net/ping_tracker.h"

#include <fmt/format.h>

#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

zv_PingTracker::zv_PingTracker(zv_ShooterSession& session, Clock& clock, Executor& executor)
    : _session(session), _sampling(clock, executor), _kick(clock, executor) {}

void zv_PingTracker::Start() {
    maxPingAllowed = DefaultLimit;
    if (const auto& room = _session.RoomState.CurrentRoom()) {
        maxPingAllowed = room->CustomProperties->ReadInt32(Keys::MaxPing, DefaultLimit);
    }
    if (maxPingAllowed < 1) maxPingAllowed = DefaultLimit;
    _sampling.Repeat(Duration{}, std::chrono::seconds(std::max(1, fetchPingEach)), [this] { FetchPing(); });
}

void zv_PingTracker::Stop() {
    _sampling.Stop();
    _kick.Stop();
    isWarned = false;
}

void zv_PingTracker::FetchPing() {
    // Our own path measures the transport's round trip; the limit holds there too.
    CurrentPing = PingSource ? PingSource() : _session.Transport.RoundTripMs();
    Check();
}

void zv_PingTracker::Check() {
    if (isShowingPing) PingText = fmt::format(fmt::runtime(displayFormat), CurrentPing);
    // A server measures nobody's ping against itself.
    if (_session.Settings.DedicatedServer || _session.Transport.IsServer()) {
        HighPingIndicatorShown = false;
        if (std::exchange(isWarned, false)) _kick.Stop();
        return;
    }
    if (CurrentPing >= maxPingAllowed) {
        HighPingIndicatorShown = true;
        if (!std::exchange(isWarned, true)) _kick.Start(std::chrono::seconds(kickAfter), [this] { KickDuePing(); });
        return;
    }
    HighPingIndicatorShown = false;
    if (std::exchange(isWarned, false)) _kick.Stop();
}

void zv_PingTracker::KickDuePing() {
    isWarned = false;
    // Out of the room nothing is measured again: one kick a match.
    _sampling.Stop();
    // The mark first, for the lobby that the leave goes back to. Leaving may end the match that owns this tracker:
    // nothing of it is read after.
    zv_RealtimeNetwork& network = _session.Network;
    const std::function<void()> kicked = OnPingKick;
    network.hasPingKick = true;
    network.LeaveRoom();
    network.OnPingKick();
    if (kicked) kicked();
}

}  // namespace pelmix::shooter
