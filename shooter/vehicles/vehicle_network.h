// The vehicles of one world by network id, and their two events: the vehicle call (234) and the driver's snapshot
// (235). Every machine derives a vehicle's id from its spawn place, so no message names it first.
#pragma once

#include <map>
#include <memory>

#include "shooter/vehicles/vehicle_calls.h"
#include "shooter/vehicles/vehicle_link.h"

namespace pelmix::shooter {

class zv_VehicleManager;

class zv_VehicleNetwork {
public:
    explicit zv_VehicleNetwork(World&) {}
    static zv_VehicleNetwork& Of(World& world) { return world.Service<zv_VehicleNetwork>(); }

    void SetLink(std::unique_ptr<IVehicleLink> link) { _link = std::move(link); }
    IVehicleLink* Link() const { return _link.get(); }
    bool IsActive() const { return _link && _link->IsActive(); }

    // A second vehicle under one id is an error of the level: it is logged and the first keeps the id.
    bool Register(zv_VehicleManager& vehicle);
    void Unregister(zv_VehicleManager& vehicle);
    zv_VehicleManager* GetVehicle(int32_t netId) const;
    const std::map<int32_t, zv_VehicleManager*>& Vehicles() const { return _vehicles; }

    void SendVehicleRpc(zv_VehicleManager& vehicle, VehicleCall call, PropertyTable data);
    void SendSnapshot(zv_VehicleManager& vehicle);

    void OnVehicleRpcEvent(const PropertyTable& table);
    void OnVehicleSnapshotEvent(const PropertyTable& table);

private:
    std::unique_ptr<IVehicleLink> _link;
    std::map<int32_t, zv_VehicleManager*> _vehicles;
};

}  // namespace pelmix::shooter
