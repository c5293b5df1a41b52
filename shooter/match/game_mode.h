// What the match manager asks of the one game mode of a match, and what a death on the server tells it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"
#include "shooter/net/room_state.h"

namespace pelmix::shooter {

// An actor's death as the server saw it on its copy of him.
struct zv_ActorDeath {
    int32_t VictimActor = 0;
    // 0 for a death that nobody caused (a fall, the map).
    int32_t KillerActor = 0;
    int32_t GunId = -1;
    bool HeadShot = false;
};

class IGameMode {
public:
    virtual ~IGameMode() = default;
    virtual GameMode Mode() const = 0;
    virtual void Initialize() {}
    virtual void OnFinishTime(bool /*gameOver*/) {}
    virtual void OnLocalPlayerKill() {}
    virtual void OnLocalPoint(int32_t /*points*/, Team /*team*/) {}
    virtual void OnLocalPlayerDeath() {}
    virtual void OnOtherPlayerEnter(const PlayerPtr& /*player*/) {}
    // Server: a player already in the match asked for the world again (he missed a spawn, he came back): he is told
    // the mode's state as one of its players, not as a newcomer.
    virtual void ResyncPlayer(const PlayerPtr& player) { OnOtherPlayerEnter(player); }
    virtual void OnOtherPlayerLeave(const PlayerPtr& /*player*/) {}
    virtual void OnRoomPropertiesUpdate(const PropertyTable& /*changed*/) {}
    // A player's properties changed (his kills, his team), on every machine.
    virtual void OnPlayerPropertiesUpdate(const PlayerPtr& /*player*/, const PropertyTable& /*changed*/) {}
    // Server: a death of a human's copy or a bot, with its killer.
    virtual void OnServerDeath(const zv_ActorDeath& /*death*/) {}
    virtual bool isLocalPlayerWinner() const { return false; }
    // Frame work after the updates (the flags' capture test).
    virtual void OnLateFrame() {}
    // Server: a client's request under the mode's own code, which the server checks and answers to everybody; false
    // when it is refused.
    virtual bool OnClientRequest(uint8_t /*code*/, const PropertyTable& /*table*/, int32_t /*sender*/) { return false; }
    // Server: a player of the running match lost his connection; his place waits for his return.
    virtual void OnPlayerDisconnectedDuringMatch(int32_t /*actor*/) {}
    // A client back in its actor, its player restored: it asks the server for the round's state.
    virtual void RequestResyncAfterReconnect() {}
    // The name that the finish screen gives as the winner, when the mode names one itself.
    virtual std::optional<std::string> RoundWinnerName() const { return std::nullopt; }
    // The local player watches this round instead of playing it (he came in after its start); the mode spawns him at
    // the next round.
    virtual bool ShouldSpectateCurrentRound() const { return false; }
    // Taken down with the match.
    virtual void End() {}
};

// A part of every match beside its mode (the kill streaks): made with the match, asked after the mode.
class IMatchPart {
public:
    virtual ~IMatchPart() = default;
    virtual void OnLateFrame() {}
    // Server: a client's request under the part's own codes; false when it is not the part's or is refused.
    virtual bool OnClientRequest(uint8_t /*code*/, const PropertyTable& /*table*/, int32_t /*sender*/) { return false; }
    // A world event on its way to the networked objects beneath (a spawn, a removal).
    virtual void OnWorldEvent(uint8_t /*code*/, const PropertyTable& /*table*/) {}
    virtual void End() {}
};

// What a library of modes adds to a world's matches: a maker by mode, which makes the mode and initialises it (the
// match keeps it when it took the match manager's mode), and the parts that every match gets.
struct zv_GameModeMakers {
    std::map<GameMode, std::function<std::unique_ptr<IGameMode>(World&)>> Makers;
    std::vector<std::function<std::unique_ptr<IMatchPart>(World&)>> Parts;
};

}  // namespace pelmix::shooter
