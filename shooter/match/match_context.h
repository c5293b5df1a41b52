// What every match object of a world reaches the network through: the participant's session, set once when the
// match is installed. A world without one (a tool, a picture) has no network, and the match's sends do nothing.
#pragma once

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
