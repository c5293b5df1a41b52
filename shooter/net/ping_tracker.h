// The ping tracker of a match, which samples the round trip to the game server, shows it when the player wants and
// takes him out of a room whose limit it stays above.
#pragma once

#include <functional>
#include <string>

#include "platform/async/timer.h"
#include "shooter/net/room_info.h"
#include "shooter/net/world.h"

namespace pelmix::shooter {

class zv_ShooterSession;

class zv_PingTracker {
public:
    static constexpr int32_t DefaultLimit = 500;

    zv_PingTracker(zv_ShooterSession& session, Clock& clock, Executor& executor);

    // When the match starts: samples now and every `fetchPingEach` seconds, against the room's limit.
    void Start();
    void Stop();
    void FetchPing();
    void KickDuePing();
    // The player's "Show Ping" setting.
    void ApplyShowPing(bool show) { isShowingPing = show; }

    int32_t fetchPingEach = 5;
    int32_t kickAfter = 10;
    std::string displayFormat = "PING: {0}";
    int32_t CurrentPing = 0;
    int32_t maxPingAllowed = 1000;
    bool isWarned = false;
    bool isShowingPing = false;
    bool HighPingIndicatorShown = false;
    // What the label reads while it is shown.
    std::string PingText;
    // The kick, after the player was taken out of the room: the lobby tells him why.
    std::function<void()> OnPingKick;
    // The round trip in milliseconds; the transport's when empty.
    std::function<int32_t()> PingSource;

private:
    void Check();

    zv_ShooterSession& _session;
    Timer _sampling;
    Timer _kick;
};

}  // namespace pelmix::shooter
