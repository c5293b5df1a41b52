/*
 * Files each vehicle under its network id and carries calls and snapshots between the local
 * vehicles and the link. Outgoing traffic goes through SendVehicleRpc and SendSnapshot, which do
 * nothing unless the link is active and the vehicle is registered. Incoming tables are matched to
 * a vehicle through the same map, and a table without a known id is dropped. The map holds bare
 * pointers, so a vehicle has to be unregistered before it is destroyed.
 */
#include "shooter/vehicles/vehicle_network.h"

#include "platform/log/log.h"
#include "shooter/net/frames.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_wire.h"

namespace pelmix::shooter {

bool zv_VehicleNetwork::Register(zv_VehicleManager& vehicle) {
    // try_emplace leaves an existing entry alone, so registering the same vehicle twice succeeds
    // without change, while a different vehicle under a taken id gets false.
    auto [at, fresh] = _vehicles.try_emplace(vehicle.NetId, &vehicle);
    if (!fresh && at->second != &vehicle) {
        const Vec3 place = vehicle.SpawnPosition();
        Log::Error("[Vehicles] {} at ({}, {}, {}) has the id {} of {}; it is not synchronised.",
                   vehicle.Object().Name(), place.x, place.y, place.z, vehicle.NetId, at->second->Object().Name());
        return false;
    }
    return true;
}

void zv_VehicleNetwork::Unregister(zv_VehicleManager& vehicle) {
    auto found = _vehicles.find(vehicle.NetId);
    // The pointer is compared as well as the id: a vehicle refused by Register must not remove the
    // one that holds the id.
    if (found != _vehicles.end() && found->second == &vehicle) _vehicles.erase(found);
}

zv_VehicleManager* zv_VehicleNetwork::GetVehicle(int32_t netId) const {
    auto found = _vehicles.find(netId);
    return found == _vehicles.end() ? nullptr : found->second;
}

// The id and the call are added here, so callers fill in only the arguments of the call.
void zv_VehicleNetwork::SendVehicleRpc(zv_VehicleManager& vehicle, VehicleCall call, PropertyTable data) {
    if (!IsActive() || !vehicle.Registered) return;
    data.Set(std::string(VehicleKeys::NetId), vehicle.NetId);
    data.Set(std::string(VehicleKeys::Call), static_cast<int32_t>(call));
    _link->Send(EventCode::VehicleRpcEvent, data);
}

void zv_VehicleNetwork::SendSnapshot(zv_VehicleManager& vehicle) {
    if (!IsActive() || !vehicle.Registered) return;
    Vec3 position = vehicle.Object().LocalPosition();
    Vec3 moved;
    Quat rotation = vehicle.Object().LocalRotation();
    // The object's local pose is the fallback for a vehicle without a transform view.
    if (auto* view = vehicle.TransformView()) view->GetNetworkState(position, moved, rotation);
    PropertyTable table;
    table.Set(std::string(VehicleKeys::NetId), vehicle.NetId);
    WriteVector3(table, "p", position);
    WriteVector3(table, "d", moved);
    WriteQuaternion(table, "r", rotation);
    table.Set(std::string(SnapshotKeys::Acceleration), vehicle.Acceleration);
    table.Set(std::string(SnapshotKeys::Steering), vehicle.Steering);
    WriteVector3(table, "v", vehicle.Velocity);
    _link->Send(EventCode::VehicleSnapshotEvent, table);
}

void zv_VehicleNetwork::OnVehicleRpcEvent(const PropertyTable& table) {
    const auto netId = ExactInt(table, VehicleKeys::NetId);
    if (!netId) return;
    zv_VehicleManager* vehicle = GetVehicle(*netId);
    if (!vehicle) return;
    const auto call = static_cast<VehicleCall>(ExactInt(table, VehicleKeys::Call).value_or(0));
    // What only the server says comes without a relay's stamp.
    const bool fromServer = !table.Has(SenderActorKey);
    // These three calls are dropped when the table carries a sender key; other calls pass with or
    // without it.
    if ((call == VehicleCall::VehicleInit || call == VehicleCall::Respawn || call == VehicleCall::SeatRefused) &&
        !fromServer) {
        return;
    }
    vehicle->HandleNetworkRpc(call, table);
}

void zv_VehicleNetwork::OnVehicleSnapshotEvent(const PropertyTable& table) {
    const auto netId = ExactInt(table, VehicleKeys::NetId);
    if (!netId) return;
    zv_VehicleManager* vehicle = GetVehicle(*netId);
    // The driver's own snapshot, handed back, moves nothing.
    if (!vehicle || vehicle->IsNetworkAuthority()) return;
    vehicle->ApplyNetworkSnapshot(table);
}

}  // namespace pelmix::shooter
