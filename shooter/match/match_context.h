// What every match object of a world reaches the network through: the participant's session, set once when the
// match is installed. A world without one (a tool, a picture) has no network, and the match's sends do nothing.
#pragma once

#include <functional>
#include <vector>

#include "shooter/engine/world.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

class zv_MatchDriver;

class zv_MatchContext {
public:
    zv_ShooterSession* Session = nullptr;
    // The match scene's ticking object, while a match scene exists.
    zv_MatchDriver* Driver = nullptr;

    bool HasNetwork() const { return Session != nullptr; }
    zv_RealtimeNetwork& Network() const { return Session->Network; }
    // The server, dedicated or a listen host: the match's authority.
    bool IsAuthority() const { return Session && Session->Transport.IsServer(); }
    bool IsDedicatedServer() const { return Session && Session->Settings.DedicatedServer; }
    int32_t LocalActor() const { return Session ? Session->RoomState.LocalActorNumber() : 1; }
    // The authority that also plays: a listen host, whose own player is actor 1.
    bool IsListenHost() const { return IsAuthority() && !IsDedicatedServer(); }
    // This process has a player of its own: a client, a listen host, or a world that plays alone.
    bool HasLocalPlayer() const { return !IsDedicatedServer(); }
    // The room's players in the match: the room's list leaves out the serving actor, who on a listen host is its own
    // player and plays with the others.
    std::vector<PlayerPtr> MatchPlayers() const;
    bool IsMatchPlayer(int32_t actor) const { return actor >= 2 || (actor == LocalActor() && IsListenHost()); }
    // A request of this side's player to the match's server: a client sends it; a listen host, which has no
    // connection to itself, hands it to its own checks as its player's, as the relay would.
    void Request(uint8_t code, PropertyTable table) const;
    std::function<bool(uint8_t code, const PropertyTable& table, int32_t sender)> TakeRequest;
    // The room's properties as this participant sees them; null outside a room.
    const PropertyTable* RoomProperties() const;
    // A room property written from this side: on the server it reaches everybody, from a client only what the
    // server lets a client write.
    void SetRoomProperties(const PropertyTable& properties) const;
    void Send(uint8_t code, const PropertyTable& table) const;
};

inline zv_MatchContext& MatchContextOf(World& world) {
    return world.Service<zv_MatchContext>();
}

}  // namespace pelmix::shooter
