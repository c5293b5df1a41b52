// The match's world as every program makes it: the dedicated server's, and on it a client's (a listen host is a
// client that also serves). Both come from the content alone (the game data, the levels, the templates): what a
// level asks for (ladders, pick-ups, damage zones, sounds) is attached whenever a level loads, by whoever loads it.
// A test that needs less leaves parts of the content out; it never adds the match's components by hand.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "shooter/engine/world.h"
#include "shooter/match/match_participant.h"
#include "shooter/net/ping_tracker.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

struct ServerAccountFacts;
class zv_ServerVehicleBook;

// Which parts of the content a match world takes; all of them unless a test asks for less.
struct MatchContent {
    bool Modes = true;
    bool Bots = true;
    bool Vehicles = true;
    // The operators' lock rules from the content's catalogue, checked on the spawns that this side serves.
    bool Operators = true;
    // A client's HUD rules, with the operator's choice that each spawn waits for (`AssembleClientMatch`); a scripted
    // client without a screen may leave them out.
    bool Hud = true;
    // The runtime of networked objects with the players, their weapons and every check of what clients say of them.
    // Without it the world has the match alone, whose players are scripted and keep no health, so that nobody dies;
    // it then takes no bots, vehicles or operators' checks either, and is a server's only.
    bool Players = true;
    // The scenes and modes that the session offers; the world's game data's unless narrowed.
    std::optional<ShooterGameData> GameData;
};

class zv_MatchAssembly {
public:
    ~zv_MatchAssembly();
    zv_MatchAssembly(const zv_MatchAssembly&) = delete;
    zv_MatchAssembly& operator=(const zv_MatchAssembly&) = delete;

    World& GetWorld() { return _world; }
    // With the players' part of the content.
    zv_MatchParticipant& Participant() { return *_participant; }
    zv_MatchWorld& Match();
    zv_ShooterSession& Session() { return *_session; }
    // The server's book of the vehicles, when the vehicles are in.
    zv_ServerVehicleBook* Vehicles() { return _vehicles.get(); }
    // A signed-in player's account as this side knows it; none until a server names its account service.
    std::function<const ServerAccountFacts*(int32_t actor)> AccountOf;
    // A player's ping to the game server, sampled while he is in a room; none on a server, or in a world without an
    // executor for its timers.
    zv_PingTracker* Ping() { return _ping.get(); }
    void SetPing(std::unique_ptr<zv_PingTracker> ping) { _ping = std::move(ping); }
    // Before the session's transport goes: the bots and the match leave the session.
    void Detach();
    // True until detached, for what the world still runs after the session.
    std::weak_ptr<bool> Alive() const { return _alive; }

private:
    friend std::unique_ptr<zv_MatchAssembly> AssembleServerMatch(World&, Random, ShooterSessionSettings, MatchContent);
    zv_MatchAssembly(World& world, Random random, ShooterSessionSettings settings, MatchContent content);

    World& _world;
    MatchContent _content;
    std::unique_ptr<zv_MatchParticipant> _participant;
    // The match alone, without the players' part.
    std::unique_ptr<zv_MatchWorld> _match;
    std::unique_ptr<zv_ShooterSession> _session;
    std::unique_ptr<zv_ServerVehicleBook> _vehicles;
    // Goes before the session that it measures.
    std::unique_ptr<zv_PingTracker> _ping;
    // False once detached, for what the world still runs after the session.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _attached = false;
};

// The dedicated server's match in `world` (a server's): the runtime and the match over the session, the players with
// their weapons and every check of what clients say, the round modes and kill streaks, the vehicles' book, the bots
// and their templates, and the operators' checks.
std::unique_ptr<zv_MatchAssembly> AssembleServerMatch(World& world, Random random, ShooterSessionSettings settings,
                                                      MatchContent content = {});

}  // namespace pelmix::shooter
