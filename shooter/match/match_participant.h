// One side of a match over the network, whole: the runtime of networked objects, the match over it, the players with
// their weapons, and the checks that a side serving the match applies to what clients say of their players and guns.
// The dedicated server, a listen host and a client are each made of one, so all three play the same match.
#pragma once

#include <memory>

#include "shooter/engine/world.h"
#include "shooter/match/match_host.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {

class zv_ServerWeaponChecks;

class zv_MatchParticipant {
public:
    explicit zv_MatchParticipant(World& world);
    ~zv_MatchParticipant();
    zv_MatchParticipant(const zv_MatchParticipant&) = delete;
    zv_MatchParticipant& operator=(const zv_MatchParticipant&) = delete;

    // What the session is made with.
    IShooterWorld& NetworkWorld() { return _match; }
    // Once the session exists: the runtime and the match join it, the players and their weapons are installed, and
    // the checks stand for whenever this side serves (the transport asks them only then).
    void Attach(zv_ShooterSession& session);
    // Before the session goes.
    void Detach();

    World& GetWorld() { return _world; }
    zv_LiteNetRuntime& Runtime() { return _runtime; }
    zv_MatchWorld& Match() { return _match; }
    zv_MatchHost& Host() { return _match.Host(); }
    // The server's checks of the weapons, once attached.
    zv_ServerWeaponChecks* WeaponChecks() { return _weapons.get(); }

private:
    World& _world;
    zv_LiteNetRuntime& _runtime;
    zv_MatchWorld _match;
    std::unique_ptr<zv_ServerWeaponChecks> _weapons;
    bool _attached = false;
};

}  // namespace pelmix::shooter
