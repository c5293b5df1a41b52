/*
 * Answers the vehicles' questions about the match from the runtime of networked objects, and wires
 * their messages to the session. Outgoing messages leave through Send, past a listen host's own
 * book first; incoming ones come through the callbacks that AttachVehicles adds and end in the
 * world's vehicle network. Players are found among the runtime's views, and a body that is being
 * destroyed counts as absent.
 */
#include "shooter/vehicles/vehicle_link.h"

#include "shooter/net/frames.h"
#include "shooter/net/session.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

bool zv_RuntimeVehicleLink::IsActive() const {
    return _runtime.IsActive();
}

bool zv_RuntimeVehicleLink::IsServer() const {
    return _runtime.IsDedicatedServer();
}

// Gives -1 while the local player has no body, or when his body carries neither component.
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
    // The registry forgets a body as it goes, so this never names one that is gone. A listen host's own player is
    // actor 1's, whom the registry's lookup of guests leaves out.
    const int32_t actor = _runtime.LocalActorNumber();
    if (actor < 1) return nullptr;
    for (zv_LiteNetView* view : _runtime.Views()) {
        if (view->OwnerActorNumber == actor && view->Kind == NetObjectKind::Player &&
            !view->Object().IsBeingDestroyed())
            return &view->Object();
    }
    return nullptr;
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
    zv_ShooterSession* session = _runtime.Session();
    if (!session) return;
    // The book takes the host's message before it goes out, under the host's actor number, which
    // is read again on each send. A client's link has a book too, but it stays unasked while the
    // transport is no server.
    if (_hostBook && session->Transport.IsServer()) {
        _hostBook->HostActor = _runtime.LocalActorNumber();
        _hostBook->Accept(code, table, _hostBook->HostActor);
    }
    session->Transport.SendEvent(code, table);
}

namespace {

// A listen host's book of its vehicles: the same checks as the dedicated server's, asked only while it serves.
struct ListenHostVehicleBook {
    explicit ListenHostVehicleBook(World& world) : Book(world.GetClock()) {}
    zv_ServerVehicleBook Book;
};

}  // namespace

void AttachVehicles(World& world, zv_LiteNetRuntime& runtime) {
    auto& network = zv_VehicleNetwork::Of(world);
    zv_ShooterSession* session = runtime.Session();
    // Without a session there is a link but no book and no handlers.
    if (!session) return network.SetLink(std::make_unique<zv_RuntimeVehicleLink>(runtime));
    zv_ServerVehicleBook& book = world.Service<ListenHostVehicleBook>().Book;
    network.SetLink(std::make_unique<zv_RuntimeVehicleLink>(runtime, &book));
    InstallVehicleChecks(runtime, book);
    // The handlers keep a reference to the world's vehicle network, so they must not be called
    // once the world is gone.
    session->Network.AddCallback(EventCode::VehicleRpcEvent,
                                 [&network](const PropertyTable& table) { network.OnVehicleRpcEvent(table); });
    session->Network.AddCallback(EventCode::VehicleSnapshotEvent,
                                 [&network](const PropertyTable& table) { network.OnVehicleSnapshotEvent(table); });
    session->Callbacks.PlayerLeftRoom.push_back([&network](const PlayerPtr& player) {
        if (!player) return;
        // Every vehicle is told; each checks for itself whether its driver was the one who left.
        for (auto [id, vehicle] : network.Vehicles()) vehicle->OnActorLeft(player->ActorNumber);
    });
}

}  // namespace pelmix::shooter
