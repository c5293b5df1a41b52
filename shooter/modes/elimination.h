// Elimination: two teams, humans and bots, fight rounds without respawning; a round ends when a team has nobody
// left or the round's time runs out, and the team still standing takes the round's point. The server decides it all
// (115): it starts each round under a new generation, counts every death (a client tells only of his own), ends the
// round, counts down to the next one and ends the match at the goal; every peer applies the server's word alone.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shooter/core/event_hub.h"
#include "shooter/engine/world.h"
#include "shooter/match/game_mode.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/room_leavers.h"
#include "shooter/modes/round_countdown.h"
#include "shooter/net/realtime_network.h"

namespace pelmix::shooter {

class zv_Elimination final : public IGameMode {
public:
    enum class ElimState { Waiting = 0, Playing = 1, Restarting = 2, Finish = 3 };
    enum class Command : uint8_t {
        StartRound = 0,
        Death = 1,
        RoundFinished = 2,
        GameSync = 3,
        FinishRequest = 4,
        ResyncRequest = 5
    };

    explicit zv_Elimination(World& world) : _world(world) {}

    int FinishRoundWait = 6;

    ElimState elimState = ElimState::Waiting;
    // Nick names (a bot's name) of each team alive in this round.
    std::set<std::string> Team1AlivePlayers, Team2AlivePlayers;
    int NumberOfRounds = 1;
    bool InitializatedRound = false;
    bool finalized = false;
    bool isActive = false;
    bool roundFinishInProgress = false;
    bool roundTimeUpHandled = false;
    bool firstRoundStartRequested = false;
    int32_t elimRoundGeneration = 0;
    bool midRoundJoiner = false;
    int32_t roundWinGoal = 1;
    // Everybody dead in this round, by the name as it was written, with his team; looked up ignoring case.
    std::map<std::string, std::pair<std::string, Team>> roundDeaths;
    zv_NextRoundCountdown RoundCountdown;
    // Between rounds: who won the last one and why, and which comes next; empty while a round is played.
    std::string RoundResult;

    GameMode Mode() const override { return GameMode::ELIM; }
    void Initialize() override;
    void End() override;
    void OnFinishTime(bool gameOver) override;
    void OnLocalPlayerDeath() override;
    void OnOtherPlayerEnter(const PlayerPtr& player) override;
    void ResyncPlayer(const PlayerPtr& player) override;
    void OnOtherPlayerLeave(const PlayerPtr& player) override;
    void OnServerDeath(const zv_ActorDeath& death) override;
    bool isLocalPlayerWinner() const override;
    void OnLateFrame() override;
    bool OnClientRequest(uint8_t code, const PropertyTable& table, int32_t sender) override;
    void OnPlayerDisconnectedDuringMatch(int32_t actor) override;

    // The server's word, as every peer applies it.
    void OnNetworkMessage(const PropertyTable& table);
    // Server: a bot died.
    void OnBotDeath(const std::string& name);
    // A client back in its actor asks for the round's state (at most 8 times, half a second apart).
    void RequestResyncAfterReconnect() override;
    bool ShouldSpectateCurrentRound() const override;
    bool IsDead(const std::string& name) const;
    std::vector<std::string> DeadOf(Team team) const;
    Team GetWinner() const;
    Team GetMatchWinnerByScore() const;

private:
    // The round being ended ran out of time, not of one side's players.
    bool _endingByTime = false;
    bool IsAuthority() const;
    void TryRequestFirstRoundStart();
    void StartRound(bool nextRound);
    void NetworkStartRound(const PropertyTable& table);
    void RespawnElimLocalPlayer();
    void RefreshAliveLists();
    void RecordDeath(const std::string& name, Team team);
    void RemoveAlivePlayer(Team team, const std::string& name);
    // Server: a death it vouches for, sent to everybody under the generation it belongs to.
    void ReportAuthoritativeDeath(const std::string& name, Team team, int32_t generation);
    void NetworkPlayerDeath(const PropertyTable& table);
    void TryFinishRound();
    void OnRoundTimeFinish(int cause);
    void PublishRoundFinish(Team winner, bool matchOver);
    void NetworkFinishRound(const PropertyTable& table);
    void GameOver();
    void SendElimSyncToPlayer(const PlayerPtr& target, bool resync);
    void SyncElimGame(const PropertyTable& table);
    void SetSpectatorCamera();
    Team TeamOfActor(int32_t actor) const;
    std::string NickOfActor(int32_t actor) const;
    // Whether a team has nobody at all, human or bot, in the room.
    bool TeamIsEmptyInRoom(Team team) const;

    // A dead player watches his living team-mates until the next round.
    zv_TeamSpectator _spectator;
    World& _world;
    zv_RealtimeNetwork::CallbackId _callback = 0;
    HubEvent<>::Token _matchStart;
    HubEvent<const std::string&>::Token _botDeath;
    bool _finishCheck = false;
    // The server sees a leaver go from the room's list.
    void FollowLeavers();
    zv_RoomLeavers _leavers;
    // The actors in the room when the round started.
    std::set<int32_t> _roundMembers;
    int _resyncAttempts = 0;
    double _nextResyncAt = 0;
};

}  // namespace pelmix::shooter
