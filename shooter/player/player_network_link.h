// What the player asks of the network: sending its events, and who this machine is. The world's runtime sets the
// session's link; tests set one of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_ShooterSession;

class IPlayerNetwork {
public:
    virtual ~IPlayerNetwork() = default;
    // Reliable and ordered, or sequenced (a late one is dropped).
    virtual void SendEvent(uint8_t code, const PropertyTable& table, bool sequenced) = 0;
    // To one actor only, reliable.
    virtual void SendEventToActor(uint8_t code, const PropertyTable& table, int32_t actor) = 0;
    virtual int32_t LocalActor() const = 0;
    virtual std::string LocalNickName() const = 0;
    virtual bool IsDedicatedServer() const = 0;
    // The machine that serves the match and keeps its counters: the dedicated server, or a listen host.
    virtual bool IsMatchServer() const { return IsDedicatedServer(); }
    // The counters of a death on the machine that keeps them: the killer's kills and score, the victim's deaths. A
    // killer below 2 is nobody's, except a listen host's own player, actor 1.
    virtual void PostKillCredit(int32_t /*killerActor*/, int32_t /*victimActor*/, int /*score*/) {}
    // The team of an actor of the room, as his properties say.
    virtual shooter::Team ActorTeam(int32_t /*actor*/) const { return shooter::Team::None; }
    // The prefix the server gave an actor of the room (his roles), shown before his nick; empty without one.
    virtual std::string NamePrefix(int32_t /*actor*/) const { return {}; }
    // The player's object goes on every machine (the destroy event of its view).
    virtual void DestroyView(int32_t /*viewId*/) {}
};

// Over the shooter's own session: the transport's sends and the room's players.
class SessionPlayerNetwork final : public IPlayerNetwork {
public:
    explicit SessionPlayerNetwork(zv_ShooterSession& session) : _session(session) {}
    void SendEvent(uint8_t code, const PropertyTable& table, bool sequenced) override;
    void SendEventToActor(uint8_t code, const PropertyTable& table, int32_t actor) override;
    int32_t LocalActor() const override;
    std::string LocalNickName() const override;
    bool IsDedicatedServer() const override;
    void PostKillCredit(int32_t killerActor, int32_t victimActor, int score) override;
    shooter::Team ActorTeam(int32_t actor) const override;
    std::string NamePrefix(int32_t actor) const override;

private:
    zv_ShooterSession& _session;
};

// The world's network as the player sees it; none while the world plays alone.
struct PlayerNetworkSlot {
    std::shared_ptr<IPlayerNetwork> Network;
};

inline IPlayerNetwork* PlayerNetworkOf(World& world) {
    return world.Service<PlayerNetworkSlot>().Network.get();
}

}  // namespace pelmix::shooter
