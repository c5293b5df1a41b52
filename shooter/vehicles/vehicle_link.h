// What the vehicles ask of the match around them: the transport, the local player and his view, the other players'
// objects by view, and the one way out for their messages. `zv_RuntimeVehicleLink` answers over the runtime of
// networked objects; a test links worlds in its own process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;
class zv_ServerVehicleBook;

class IVehicleLink {
public:
    virtual ~IVehicleLink() = default;
    // Our own UDP transport runs: vehicles have ids and talk.
    virtual bool IsActive() const = 0;
    virtual bool IsServer() const = 0;
    virtual int32_t LocalViewId() const = 0;
    virtual std::string LocalNickName() const = 0;
    virtual GameObject* LocalPlayer() const = 0;
    // The player object of that view, on this machine; null when none stands.
    virtual GameObject* PlayerOfView(int32_t viewId) const = 0;
    virtual Team TeamOfView(int32_t viewId) const = 0;
    // To everybody, and at once to this machine's own handlers.
    virtual void Send(uint8_t code, const PropertyTable& table) = 0;
};

class zv_RuntimeVehicleLink final : public IVehicleLink {
public:
    // A listen host's book hears the host's own vehicle messages too, which pass no check of its transport.
    explicit zv_RuntimeVehicleLink(zv_LiteNetRuntime& runtime, zv_ServerVehicleBook* hostBook = nullptr)
        : _runtime(runtime), _hostBook(hostBook) {}
    bool IsActive() const override;
    bool IsServer() const override;
    int32_t LocalViewId() const override;
    std::string LocalNickName() const override;
    GameObject* LocalPlayer() const override;
    GameObject* PlayerOfView(int32_t viewId) const override;
    Team TeamOfView(int32_t viewId) const override;
    void Send(uint8_t code, const PropertyTable& table) override;

private:
    zv_LiteNetRuntime& _runtime;
    zv_ServerVehicleBook* _hostBook;
};

// A world without a network: the local player drives, and nothing leaves.
class zv_OfflineVehicleLink final : public IVehicleLink {
public:
    explicit zv_OfflineVehicleLink(GameObject& player) : _player(player) {}
    bool IsActive() const override { return false; }
    bool IsServer() const override { return false; }
    int32_t LocalViewId() const override { return -1; }
    std::string LocalNickName() const override { return {}; }
    GameObject* LocalPlayer() const override { return &_player; }
    GameObject* PlayerOfView(int32_t) const override { return nullptr; }
    Team TeamOfView(int32_t) const override { return Team::None; }
    void Send(uint8_t, const PropertyTable&) override {}

private:
    GameObject& _player;
};

// Joins a client's or a listen host's world to the vehicles: the link over its runtime, and the handlers of 234 and
// 235 on the session's facade, and the book of vehicles whose checks a listen host asks while it serves. Call it once
// the runtime is attached and its players are installed, whose checks the vehicles' go before.
void AttachVehicles(World& world, zv_LiteNetRuntime& runtime);

}  // namespace pelmix::shooter
