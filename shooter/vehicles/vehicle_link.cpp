#include "shooter/vehicles/vehicle_link.h"

#include "shooter/net/frames.h"
#include "shooter/net/session.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

bool zv_RuntimeVehicleLink::IsActive() const {
    return _runtime.IsActive();
}

bool zv_RuntimeVehicleLink::IsServer() const {
    return _runtime.IsDedicatedServer();
}

int32_t zv_RuntimeVehicleLink::LocalViewId() const {
    GameObject* player = LocalPlayer();
    if (!player) return -1;
    if (auto* references = player->GetComponent<zv_PlayerReferences>()) return references->ViewId();
    if (auto* view = player->GetComponent<zv_LiteNetView>()) return view->ViewID;
    return -1;
}

std::string zv_RuntimeVehicleLink::LocalNickName() const {
    return _runtime.LocalNickName();
}

GameObject* zv_RuntimeVehicleLink::LocalPlayer() const {
    // The registry forgets a body as it goes, so this never names one that is gone.
    zv_LiteNetView* view = _runtime.FindPlayerViewByOwner(_runtime.LocalActorNumber());
    if (!view || view->Object().IsBeingDestroyed()) return nullptr;
    return &view->Object();
}

GameObject* zv_RuntimeVehicleLink::PlayerOfView(int32_t viewId) const {
    zv_LiteNetView* view = _runtime.FindView(viewId);
    if (!view || view->Object().IsBeingDestroyed()) return nullptr;
    return &view->Object();
}

Team zv_RuntimeVehicleLink::TeamOfView(int32_t viewId) const {
    GameObject* player = PlayerOfView(viewId);
    auto* references = player ? player->GetComponent<zv_PlayerReferences>() : nullptr;
    return references ? references->PlayerTeam() : Team::None;
}

void zv_RuntimeVehicleLink::Send(uint8_t code, const PropertyTable& table) {
    if (zv_ShooterSession* session = _runtime.Session()) session->Transport.SendEvent(code, table);
}

void AttachVehicles(World& world, zv_LiteNetRuntime& runtime) {
    auto& network = zv_VehicleNetwork::Of(world);
    network.SetLink(std::make_unique<zv_RuntimeVehicleLink>(runtime));
    zv_ShooterSession* session = runtime.Session();
    if (!session) return;
    session->Network.AddCallback(EventCode::VehicleRpcEvent,
                                 [&network](const PropertyTable& table) { network.OnVehicleRpcEvent(table); });
    session->Network.AddCallback(EventCode::VehicleSnapshotEvent,
                                 [&network](const PropertyTable& table) { network.OnVehicleSnapshotEvent(table); });
    session->Callbacks.PlayerLeftRoom.push_back([&network](const PlayerPtr& player) {
        if (!player) return;
        for (auto [id, vehicle] : network.Vehicles()) vehicle->OnActorLeft(player->ActorNumber);
    });
}

}  // namespace pelmix::shooter
