// The shooter's room on the app server. It plays no shooting: it splits the seated players into two sides, hands
// every phone the match record, and ends the room's game when the match's signed result comes back, when a side
// walks out, when most players vote to cancel, or when the match is abandoned or runs far past its time.
#pragma once

#include <optional>
#include <string>

#include "games/kit/server/game_base.h"
#include "games/kit/server/step_clock.h"
#include "games/shooter/rules.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::shooterroom {

// Results are taken only when signed under `resultSecret`, the ticket secret; without one none is taken.
GameServerEntry ServerEntry(std::string resultSecret = {});

inline constexpr Duration WatchdogTick = 60s;
inline constexpr int WatchdogEmptyTicksToCancel = 2;
inline constexpr Duration MinMatchForExitWin = 90s;
// A match still running this long after its own time is over has lost its result.
inline constexpr Duration OvertimeToCancel = 5min;

class ZorvServer final : public GameBase {
public:
    explicit ZorvServer(std::string resultSecret) : _resultSecret(std::move(resultSecret)) {}

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    LateMoves LateMovesAfterEnd() override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    // Nobody watches a match from the app.
    AnyRecord GetDataForSpectator(const std::string&) override { return {}; }
    AnyRecord GetCurrentGameData() override;

    const std::optional<ZorvGame>& CurrentGame() const { return _game; }

private:
    void Start() override;
    AnyRecord SpectatorView() override { return {}; }

    // The match record to every player, the final one too.
    void SendToClients();
    void HandleComplete(const Net_ZorvComplete& complete, const std::string& senderID);
    static void LogDuplicateReport(const std::string& senderID);
    void ResolveMatchAfterExit();
    // True when the match was so young that it has been cancelled.
    bool CancelIfTooEarly();
    void WatchAbandon();
    void EndMatch(const MatchResult& result, bool cancel);
    void EndMatchWithCancel() { EndMatch({}, /*cancel=*/true); }
    // The room's two waits: the watchdog's next round, and the cancel of a match run far past its time.
    enum class Due { Watch, Overtime };
    void Advance(Due due);

    const std::string _resultSecret;
    std::optional<ZorvGame> _game;
    bool _ended = false;
    Duration _started{};
    int _emptyTicks = 0;
    StepClock<Due> _watchdog{[this]() -> KeyedTimers& { return Timers(); }, "watchdog",
                             [this](Due due) { Advance(due); }};
    StepClock<Due> _overtime{[this]() -> KeyedTimers& { return Timers(); }, "overtime",
                             [this](Due due) { Advance(due); }};
};

}  // namespace pelmix::shooterroom
