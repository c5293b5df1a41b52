// The countdown's spawn gate: while a match on the shooter's own network has not started, the local player's spawn
// is parked and replayed when the match starts. The first rule that applies decides, and its reason is logged.
#pragma once

#include <functional>
#include <string>

#include "shooter/core/properties.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

struct SpawnGateFacts {
    bool NetworkRunning = false;
    bool HasClock = false;
    bool TimeStarted = false;
    bool HasManager = false;
    MatchState ManagerState = MatchState::Starting;
    // The room's properties; none outside a room.
    const PropertyTable* Room = nullptr;
};

struct SpawnGate {
    bool Blocked = false;
    // "not-litenet", "time-not-started", "countdownRemaining=3"...
    std::string Reason;
};

SpawnGate LiteNetCountdownBlocksSpawn(const SpawnGateFacts& facts);

// The keeper of a parked spawn, a world service that outlives each match's manager: the operators' choice parks the
// team with its operator and replays the spawn by the function it is given. Without one the manager keeps the team.
struct zv_ParkedSpawnPort {
    std::function<void(Team team)> Park;
    std::function<bool(const std::function<void(Team team)>& spawn)> Replay;
    // Where the operator is chosen inside the match, the first spawn opens the list instead (true): the choice, or the
    // automatic one after its seconds, asks for the spawn again.
    std::function<bool(Team team)> HoldForChoice;
    // The match's steps that the operators' choice takes part in: the late join asks whether a choice holds it
    // (it never does); after the countdown, when nothing was parked, an operator chosen before the player was in
    // the match goes to his team before the clock's own spawn; once the match runs, the local body's spawn is
    // completed; a new round that does not keep the players' data forgets the choice and readiness.
    std::function<bool(bool inWaitingRoom)> PreJoin;
    std::function<void(Team team)> ApplyPending;
    std::function<void()> AfterMatchStart;
    std::function<void()> NewRound;
    // A player back in his running match after a lost connection.
    std::function<void(Team team)> Restore;
    // A round mode's respawn of the local player at a new round keeps his operator, without the list.
    std::function<void(Team team)> RoundRespawn;
};

}  // namespace pelmix::shooter
