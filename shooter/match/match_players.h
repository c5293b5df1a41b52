// The match joined with the players and the runtime of networked objects: what the player asks of the match
// (`IPlayerMatch`), what the runtime asks of the match scene (`IShooterMatch`), and the manager's way of making the
// local player's body, all answered by the match of the world while it runs.
#pragma once

#include "shooter/engine/world.h"
#include "shooter/match/game_manager.h"
#include "shooter/player/player_match.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {

class zv_MatchHost;

// The player's view of the running match: its state and clock, the room's rules, the respawn, the kill feed, and
// the deaths that the server's manager scores.
class zv_MatchPlayerLink final : public IPlayerMatch {
public:
    explicit zv_MatchPlayerLink(World& world) : _world(world) {}

    MatchState GameMatchState() const override;
    bool HaveTimeStarted() const override;
    bool FriendlyFire() const override;
    bool IsOneTeamMode() const override;
    bool CanSuicide() const override;
    void RespawnLocalPlayerAfter(float seconds) override;
    void SendKillFeedLine(const PlayerFeedLine& line) override;
    void OnLocalPlayerKill() override;
    void OnPlayerDeath(const PlayerDeath& death) override;
    std::vector<GameObject*> OtherActors() const override;

private:
    World& _world;
};

// The runtime's view of the match scene: the manager's local player, the clock, the scores and the goal.
class zv_MatchRuntimeLink final : public IShooterMatch {
public:
    zv_MatchRuntimeLink(World& world, zv_MatchHost& host) : _world(world), _host(host) {}

    bool Joined() const override;
    GameObject* LocalPlayer() const override;
    void ForgetLocalPlayer() override;
    void SpawnLocalPlayer(Team team) override;
    void ApplyMatchState(int32_t state) override;
    bool HasMatchClock() const override { return true; }
    bool HaveTimeStarted() const override;
    void FinishRound(RoundFinishCause cause) override;
    std::optional<float> MatchRemaining() const override;
    void ApplyReconnectMatchTime(std::optional<float> remaining) override;
    void ShowScores(int32_t team1, int32_t team2) override;
    void TryFinishAuthoritativeMatch() override;

private:
    World& _world;
    zv_MatchHost& _host;
};

// The manager's port onto the runtime: the local player is the runtime's networked spawn of the template, destroyed
// with its destroy event, alive while his health says so. The manager forgets a body that went by itself (a death's
// removal), and knows where every actor's body stands.
void ConnectPlayerPort(zv_GameManager& manager, zv_LiteNetRuntime& runtime);

}  // namespace pelmix::shooter
