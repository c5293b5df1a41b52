// Team deathmatch: a kill is a point for the killer's team, which the server counts from its copies' deaths; the
// match ends when a team reaches the room's goal or when the time runs out. Clients send no score and end their
// match only when the server says so.
#pragma once

#include "shooter/engine/world.h"
#include "shooter/match/game_mode.h"

namespace pelmix::shooter {

class zv_TeamDeathMatch final : public IGameMode {
public:
    explicit zv_TeamDeathMatch(World& world) : _world(world) {}

    bool registered = false;

    GameMode Mode() const override { return GameMode::TDM; }
    void TryRegister();
    void Initialize() override;
    void OnFinishTime(bool gameOver) override;
    void OnRoomPropertiesUpdate(const PropertyTable& changed) override;
    void OnServerDeath(const zv_ActorDeath& death) override;
    bool isLocalPlayerWinner() const override;

    Team GetWinnerTeam() const;
    // On the server: ends the match when a team has reached the goal.
    void TryFinishAuthoritativeMatch();
    int32_t ResolveMatchGoal() const;

private:
    World& _world;
};

}  // namespace pelmix::shooter
