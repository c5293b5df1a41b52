/*
 * Runs a vehicle on each machine: who may enter, who drives, and which machine's word on the pose
 * counts. OnUpdate turns the interact key into EnterInVehicle and ExitVehicle, which change the
 * state here at once and tell the other machines of a new driver through SyncDriverState. Messages
 * come in through HandleNetworkRpc and poses through ApplyNetworkSnapshot. vehiclePlayerState
 * tells what the local player does here and vehicleOwnedBy who has the wheel, and the two must
 * stay in step when he takes or leaves it. On a network, his machine keeps authority after he gets
 * out until the vehicle has settled.
 */
#include "shooter/vehicles/vehicle_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/game_input.h"
#include "shooter/core/hud_bases.h"
#include "shooter/engine/character.h"
#include "shooter/net/frames.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/player_references.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/helicopter_gun.h"
#include "shooter/vehicles/tank.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_wire.h"

namespace pelmix::shooter {

using namespace VehicleFigures;

namespace {

std::string IdText(int32_t viewId) {
    return std::to_string(viewId);
}

}  // namespace

// A category with no entry of its own gets the plain car's id.
int32_t VehicleWeaponId(std::string_view category) {
    if (category == "ArmouredCar") return ArmouredCarWeaponId;
    if (category == "Tank") return TankWeaponId;
    if (category == "Helicopter") return HelicopterWeaponId;
    return CarWeaponId;
}

bool IsLocalPlayerDamage(const DamageData& damage, IVehicleLink& link) {
    // 0 and -1 mean that the record has no view id; comparing them would make such damage ours
    // whenever LocalViewId is -1 too. Then the nick decides, and an empty one doesn't match, so
    // damage without a sender is nobody's.
    if (damage.ActorViewID != 0 && damage.ActorViewID != -1) return damage.ActorViewID == link.LocalViewId();
    return !damage.From.empty() && damage.From == link.LocalNickName();
}

// The drive model.

zv_VehicleManager* zv_Vehicle::Manager() {
    if (!_manager) _manager = Object().GetComponentInParent<zv_VehicleManager>();
    return _manager;
}

bool zv_Vehicle::IsMine() {
    zv_VehicleManager* manager = Manager();
    // A drive model with no manager above it counts as this machine's own.
    return !manager || manager->IsNetworkAuthority();
}

// The manager.

IVehicleLink* zv_VehicleManager::Link() const {
    return zv_VehicleNetwork::Of(GetWorld()).Link();
}

// Says whether this machine decides the vehicle's pose. Offline it does while its player drives;
// on a network the last driver keeps it through the settle period, and the server never has it.
bool zv_VehicleManager::IsNetworkAuthority() const {
    IVehicleLink* link = Link();
    const bool driving = vehiclePlayerState == VehicleLocalPlayerState::PlayerIn;
    if (!link || !link->IsActive()) return driving;
    if (link->IsServer()) return false;
    return driving || _settlingAfterExit;
}

void zv_VehicleManager::GetDefaults() {
    // The first call fixes the spawn pose for good. It must come before anything moves the
    // vehicle, since OnStart computes the network id from it and a respawn returns to it.
    if (_defaultsTaken) return;
    _defaultsTaken = true;
    _spawnPosition = Object().Position();
    _spawnRotation = Object().Rotation();
}

Vec3 zv_VehicleManager::SpawnPosition() {
    GetDefaults();
    return _spawnPosition;
}

Quat zv_VehicleManager::SpawnRotation() {
    GetDefaults();
    return _spawnRotation;
}

std::vector<Collider*> zv_VehicleManager::AllColliders() {
    if (!_collidersTaken) {
        _collidersTaken = true;
        // The vehicle's own: a body seated in it at that moment hangs below it too, and goes when its player dies.
        for (Collider* collider : Object().GetComponentsInChildren<Collider>()) {
            if (!collider->IsTrigger() && !collider->Object().GetComponentInParent<zv_PlayerVehicle>()) {
                _colliders.push_back(collider);
            }
        }
    }
    return _colliders;
}

zv_VehicleHealth* zv_VehicleManager::VehicleHealth() {
    return Object().GetComponent<zv_VehicleHealth>();
}

zv_VehicleSeats* zv_VehicleManager::VehicleSeats() {
    return Object().GetComponent<zv_VehicleSeats>();
}

zv_VehicleTransformView* zv_VehicleManager::TransformView() {
    return Object().GetComponentInChildren<zv_VehicleTransformView>(true);
}

RigidBody* zv_VehicleManager::Body() {
    return Object().GetComponent<RigidBody>();
}

void zv_VehicleManager::OnCreate() {
    for (RigidBody* body : Object().GetComponentsInChildren<RigidBody>(true)) {
        body->SetMaxAngularVelocity(TunedMaxAngularVelocity);
    }
    SetActiveVehicleObjects(false);
    auto& hub = GetWorld().Service<zv_EventHandler>();
    // The handlers capture this vehicle, so the tokens are kept for OnDestroy to take them off the
    // hub.
    _hubTokens.push_back(hub.onLocalPlayerDeath.Add([this] { OnLocalPlayerDeath(); }));
    _hubTokens.push_back(hub.onLocalPlayerSpawn.Add([this] { OnLocalPlayerSpawn(); }));
}

void zv_VehicleManager::OnStart() {
    // By now the vehicle stands where its level put it, which is its spawn pose and gives its id.
    GetDefaults();
    auto& network = zv_VehicleNetwork::Of(GetWorld());
    // Offline the vehicle stays unregistered, and SendVehicleShot then leaves its shots to this
    // machine alone.
    if (!network.IsActive()) return;
    NetId = ComputeNetId(_spawnPosition);
    Registered = network.Register(*this);
    if (Registered) Log::Info("[Vehicles] {} is vehicle {}.", Object().Name(), NetId);
}

void zv_VehicleManager::OnDestroy() {
    auto& hub = GetWorld().Service<zv_EventHandler>();
    for (auto& token : _hubTokens) {
        hub.onLocalPlayerDeath.Remove(token);
        hub.onLocalPlayerSpawn.Remove(token);
    }
    if (Registered) zv_VehicleNetwork::Of(GetWorld()).Unregister(*this);
    // A vehicle that goes with its scene (the match over, the map unloaded) while a player sits in it leaves nothing
    // that points at it: the HUD's panel, the prompt and the bodies that sat in it.
    auto& ui = GetWorld().Service<zv_VehicleUI>();
    if (ui.activeLocalVehicle == this) ui.OnLocalExitVehicle(*this);
    // The crosshair that his seat held back outlives the match, and would stay away through the next one.
    if (IsLocalPlayerInside()) {
        if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(GetWorld())) crosshair->Block = false;
    }
    if (ui.activeVehicleTrigger == this) ui.ShowEnterUI(false, nullptr, -1);
    // The camera is let go only if its rig belongs to this vehicle; it may be following another.
    if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>()) {
        const zv_VehicleCameraRig* rig = camera->CurrentRigTarget();
        if (rig && rig->Object().IsChildOf(Object())) camera->Disable();
    }
    // The bodies are those that its seats hold: a body that goes first takes itself out of them.
    std::vector<zv_PlayerVehicle*> bodies = UpdateList;
    bodies.push_back(DriverPlayer);
    std::vector<zv_VehicleSeat*> seats = VehicleSeats() ? VehicleSeats()->seats : std::vector<zv_VehicleSeat*>{};
    seats.push_back(driverSeat);
    for (zv_VehicleSeat* seat : seats) {
        if (seat) bodies.push_back(seat->PlayerInSeat);
    }
    for (zv_PlayerVehicle* body : bodies) {
        // A driver can be in this list more than once: from UpdateList, DriverPlayer and the
        // driver's seat. Clearing CurrentVehicle makes his later entries skip, and a body that has
        // moved to another vehicle is left alone.
        if (!body || body->CurrentVehicle != this) continue;
        body->CurrentVehicle = nullptr;
        body->CurrentSeat = nullptr;
        body->ClearArmsIk();
    }
    DriverPlayer = nullptr;
    UpdateList.clear();
}

void zv_VehicleManager::AddUpdateComponent(IVehicleUpdate& component) {
    if (std::ranges::find(updateVehicleComponents, &component) == updateVehicleComponents.end()) {
        updateVehicleComponents.push_back(&component);
    }
}

void zv_VehicleManager::SetCollidersEnable(bool enable) {
    for (Collider* collider : AllColliders()) collider->SetEnabled(enable);
}

void zv_VehicleManager::SetActiveVehicleObjects(bool active) {
    for (Component* script : vehicleScripts) {
        if (script) script->SetEnabled(active);
    }
}

void zv_VehicleManager::SetTriggersActive(bool active, bool fromArea) {
    for (zv_VehicleSeatTrigger* trigger : triggers) {
        if (trigger && trigger != areaTrigger) trigger->SetActive(active, fromArea);
    }
}

void zv_VehicleManager::SetVehicleToOrigin() {
    Object().SetPose(SpawnPosition(), SpawnRotation());
}

void zv_VehicleManager::OnDestroyVehicle(bool /*fromLocalPlayer*/) {
    // Occupants must be out before this: with the states cleared, ExitVehicle would no longer find
    // anyone to put out.
    vehicleOwnedBy = VehicleOwnedBy::None;
    vehiclePlayerState = VehicleLocalPlayerState::Unused;
    Utilizable = false;
    SetCollidersEnable(false);
    SetTriggersActive(false, false);
    SetActiveVehicleObjects(false);
}

// Who may enter.

bool zv_VehicleManager::IsSeatAvailable(int32_t seatId) const {
    auto* seats = Object().GetComponent<zv_VehicleSeats>();
    return seats && seats->IsSeatAvailable(seatId);
}

bool zv_VehicleManager::CanLocalEnterInVehicle(VehicleEnterTriggerType type) const {
    if (!Utilizable) return false;
    switch (type) {
        case VehicleEnterTriggerType::Driver: return vehicleOwnedBy == VehicleOwnedBy::None;
        // A passenger is checked against the seat of the trigger that he stands in, so without
        // CurrentTrigger the answer is no.
        case VehicleEnterTriggerType::Passenger: return CurrentTrigger && IsSeatAvailable(CurrentTrigger->seatID);
        case VehicleEnterTriggerType::AutomaticSeat: {
            // Free when nobody drives, or when a passenger seat is.
            auto* seats = Object().GetComponent<zv_VehicleSeats>();
            return vehicleOwnedBy == VehicleOwnedBy::None || (seats && seats->HasSeatAvailable());
        }
        default: return false;
    }
}

// Gives the role that an entry would lead to, or nothing when it is refused. An automatic seat
// prefers the wheel: with a free wheel and two free seats the player drives, and with the wheel
// taken he becomes a passenger. An Area trigger gives no role, so nobody gets in through it.
std::optional<VehicleLocalPlayerState> zv_VehicleManager::LocalPlayerCanEnterAs(VehicleEnterTriggerType type) const {
    auto* seats = Object().GetComponent<zv_VehicleSeats>();
    switch (type) {
        case VehicleEnterTriggerType::AutomaticSeat:
            if (vehicleOwnedBy == VehicleOwnedBy::None) return VehicleLocalPlayerState::PlayerIn;
            if (seats && seats->HasSeatAvailable()) return VehicleLocalPlayerState::PlayerInPassenger;
            return std::nullopt;
        case VehicleEnterTriggerType::Passenger:
            if (CurrentTrigger && IsSeatAvailable(CurrentTrigger->seatID)) {
                return VehicleLocalPlayerState::PlayerInPassenger;
            }
            return std::nullopt;
        case VehicleEnterTriggerType::Driver:
            if (vehicleOwnedBy == VehicleOwnedBy::None) return VehicleLocalPlayerState::PlayerIn;
            return std::nullopt;
        default: return std::nullopt;
    }
}

void zv_VehicleManager::OnPlayerEnterInTrigger(bool enter, zv_VehicleSeatTrigger& trigger) {
    auto& ui = GetWorld().Service<zv_VehicleUI>();
    if (!enter) {
        if (CurrentTrigger == &trigger) CurrentTrigger = nullptr;
        if (!IsLocalPlayerInside()) vehiclePlayerState = VehicleLocalPlayerState::Unused;
        ui.ShowEnterUI(false, this, -1);
        return;
    }
    if (IsLocalPlayerInside() || !Utilizable) return;
    bool counts = false;
    switch (trigger.seatTarget) {
        // The seat is asked for by this trigger's id, since CurrentTrigger is not set yet and
        // CanLocalEnterInVehicle would look at the old one.
        case VehicleEnterTriggerType::Passenger: counts = IsSeatAvailable(trigger.seatID); break;
        case VehicleEnterTriggerType::Driver: counts = vehicleOwnedBy == VehicleOwnedBy::None; break;
        case VehicleEnterTriggerType::AutomaticSeat:
            counts = CanLocalEnterInVehicle(VehicleEnterTriggerType::AutomaticSeat);
            break;
        case VehicleEnterTriggerType::Area: counts = true; break;
    }
    if (!counts) return;
    CurrentTrigger = &trigger;
    // The body is remembered so that OnUpdate can tell when a different one, or none, stands in
    // its place.
    _triggerBody = Link() ? Link()->LocalPlayer() : nullptr;
    vehiclePlayerState = VehicleLocalPlayerState::PlayerInTrigger;
    ui.ShowEnterUI(true, this, -1);
}

// Entering and leaving.

bool zv_VehicleManager::LocalMayEnter() const {
    if (vehiclePlayerState != VehicleLocalPlayerState::PlayerInTrigger || !CurrentTrigger) return false;
    const VehicleEnterTriggerType type = CurrentTrigger->seatTarget;
    IVehicleLink* link = Link();
    return CanLocalEnterInVehicle(type) && LocalPlayerCanEnterAs(type) && link && link->LocalPlayer();
}

void zv_VehicleManager::IntentToEnterInVehicle() {
    if (LocalMayEnter()) EnterInVehicle();
}

void zv_VehicleManager::IntentToExitVehicle() {
    if (IsLocalPlayerInside()) ExitVehicle(false);
}

void zv_VehicleManager::EnterInVehicle() {
    if (IsLocalPlayerInside()) return;
    IVehicleLink* link = Link();
    GameObject* player = link ? link->LocalPlayer() : nullptr;
    // Without a trigger the type falls back to Area, which gives no role, so the entry is refused
    // below.
    const VehicleEnterTriggerType type = CurrentTrigger ? CurrentTrigger->seatTarget : VehicleEnterTriggerType::Area;
    const auto state = LocalPlayerCanEnterAs(type);
    if (!state || !player) {
        Log::Warning("The local player can't enter in this vehicle, the current state is not valid.");
        return;
    }
    vehiclePlayerState = *state;
    // A new entry by this machine's player ends its settle period.
    _settlingAfterExit = false;
    zv_PlayerVehicle& body = zv_PlayerVehicle::On(*player);
    if (*state == VehicleLocalPlayerState::PlayerInPassenger) {
        if (auto* seats = VehicleSeats()) {
            // A negative seat id means any free seat.
            const int32_t seat = CurrentTrigger ? CurrentTrigger->GetPassengerSeatID() : -1;
            if (seat < 0) {
                seats->LocalEnterInAvailableSeat();
            } else {
                seats->LocalEnterInSeat(seat);
            }
        }
    } else {
        // The wheel is taken here at once, without waiting for the server. If another was first,
        // the refusal comes back as SeatRefused and OnSeatRefused puts the player out again.
        vehicleOwnedBy = VehicleOwnedBy::UseByLocal;
        DriverPlayer = &body;
        SetActiveVehicleObjects(true);
        if (auto* camera = SeatedVehicleCamera(GetWorld())) camera->SetCarTarget(Object(), player);
        if (driverSeat) body.LocalEnterInVehicle(*this, *driverSeat);
        onDriverStateChange.Raise(true);
        SyncDriverState(true);
        if (vehicle) vehicle->OnEnterVehicle();
        GetWorld().Service<zv_VehicleUI>().UpdateStats(*this);
    }
    CurrentTrigger = nullptr;
    // The vehicle offers no entry while the local player is in it; ExitVehicle switches the
    // triggers on again, unless the vehicle is a wreck.
    SetTriggersActive(false, false);
    GetWorld().Service<zv_VehicleEvents>().onLocalEnterInVehicle.Raise(*this);
    GetWorld().Service<zv_VehicleUI>().OnLocalEnterInVehicle(*this);
}

// For a driver, statesOnly leaves the body where it is and resets everything else.
// OnLocalPlayerSpawn asks for that, as the body that has just stood up should stay at its spawn.
void zv_VehicleManager::ExitVehicle(bool statesOnly) {
    IVehicleLink* link = Link();
    if (vehiclePlayerState == VehicleLocalPlayerState::PlayerInPassenger) {
        if (auto* seats = VehicleSeats(); seats && seats->CurrentSeatID >= 0) seats->LocalExitSeat();
    } else if (vehiclePlayerState == VehicleLocalPlayerState::PlayerIn) {
        vehicleOwnedBy = VehicleOwnedBy::None;
        zv_PlayerVehicle* body = DriverPlayer;
        DriverPlayer = nullptr;
        SetActiveVehicleObjects(false);
        if (!statesOnly && body && driverSeat) body->LocalExitVehicle(*this, *driverSeat);
        onDriverStateChange.Raise(false);
        SyncDriverState(false);
        Acceleration = Steering = 0;
        // The car may still roll after he gets out. The settle period starts before
        // vehiclePlayerState is cleared below, so this machine's authority has no gap and its
        // snapshots go on until the car rests.
        if (link && link->IsActive()) {
            _settleTimer = 0;
            _settlingAfterExit = true;
        }
        if (vehicle) vehicle->OnExitVehicle();
    }
    vehiclePlayerState = VehicleLocalPlayerState::Unused;
    CurrentTrigger = nullptr;
    if (Utilizable) SetTriggersActive(true, false);
    if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>()) camera->Disable();
    auto& ui = GetWorld().Service<zv_VehicleUI>();
    ui.ShowEnterUI(false, nullptr, -1);
    GetWorld().Service<zv_VehicleEvents>().onLocalExitInVehicle.Raise(*this);
    ui.OnLocalExitVehicle(*this);
}

void zv_VehicleManager::SyncDriverState(bool enter) {
    IVehicleLink* link = Link();
    if (!link) return;
    PropertyTable table;
    table.Set(std::string(VehicleKeys::Enter), enter);
    table.Set(std::string(VehicleKeys::ViewId), link->LocalViewId());
    zv_VehicleNetwork::Of(GetWorld()).SendVehicleRpc(*this, VehicleCall::DriverState, std::move(table));
}

void zv_VehicleManager::EndSettle() {
    // With authority gone the replay starts afresh, and waits until another machine's pose
    // arrives.
    _settlingAfterExit = false;
    _settleTimer = 0;
    if (auto* view = TransformView()) view->ResetNetworkState();
}

// Messages.

void zv_VehicleManager::HandleNetworkRpc(VehicleCall call, const PropertyTable& table) {
    // The shot and look messages are checked here before use: one with a missing or malformed
    // field is dropped whole. The other calls leave the checking to their handlers, and a call for
    // a part that this vehicle lacks does nothing.
    switch (call) {
        case VehicleCall::DriverState: return OnDriverStateChange(table);
        case VehicleCall::VehicleInit: return OnVehicleRemoteInit(table);
        case VehicleCall::SeatChange:
            if (auto* seats = VehicleSeats()) seats->OnSeatStateChange(table);
            return;
        case VehicleCall::VehicleDamage:
            if (auto* health = VehicleHealth()) health->OnReceiveDamage(table);
            return;
        case VehicleCall::Respawn:
            if (auto* health = VehicleHealth()) health->RespawnVehicle();
            return;
        case VehicleCall::SeatRefused: return OnSeatRefused(table);
        case VehicleCall::HeliGunFire: {
            // A shot that the pilot's machine decided: from a sane place, along a unit direction.
            auto* gun = Object().GetComponentInChildren<zv_HelicopterGun>(true);
            const auto owner = ExactInt(table, "owner");
            const auto from = ReadVector3(table, "p");
            const auto way = ReadVector3(table, "d");
            // A direction is accepted with a length from 0.99 to 1.01: 0.995 passes, 1.2 drops the
            // shot. The turret and the cannon below use the same test.
            if (!gun || !owner || !from || !way || std::abs(way->Length() - 1) > 0.01f) return;
            return gun->Fire(*owner, *from, *way, false);
        }
        case VehicleCall::AMVTurretFire: {
            auto* turret = Object().GetComponentInChildren<zv_ArmouredCarTurret>(true);
            const auto owner = ExactInt(table, "owner");
            const auto from = ReadVector3(table, "p");
            const auto way = ReadVector3(table, "d");
            if (!turret || !owner || !from || !way || std::abs(way->Length() - 1) > 0.01f) return;
            return turret->FireBullet(*from, *way, *owner, false);
        }
        case VehicleCall::AMVTurretLook: {
            auto* turret = Object().GetComponentInChildren<zv_ArmouredCarTurret>(true);
            const auto look = ReadVector3(table, "l");
            // The driver's own machine aims by its camera.
            if (!turret || !look || look->SqrLength() < 1e-6f || IsNetworkAuthority()) return;
            return turret->ApplyNetworkLook(look->Normalized());
        }
        case VehicleCall::TankFire: {
            auto* cannon = Object().GetComponentInChildren<zv_TankCannon>(true);
            const auto actor = ExactInt(table, "actor");
            const auto from = ReadVector3(table, "p");
            const auto way = ReadVector3(table, "d");
            const auto rotation = ReadQuaternion(table, "q");
            if (!cannon || !actor || !from || !way || !rotation || std::abs(way->Length() - 1) > 0.01f) return;
            return cannon->RpcTankFire(*from, *way, *rotation, *actor);
        }
        case VehicleCall::TankLook: {
            auto* syncer = Object().GetComponent<zv_TankSyncer>();
            const auto yaw = ExactFloat(table, "ty");
            const auto pitch = ExactFloat(table, "bp");
            // The yaw may run on past a full circle, up to ten turns either way (3600 degrees);
            // the pitch is held to half a turn.
            if (!syncer || !yaw || !pitch || std::abs(*yaw) > 3600 || std::abs(*pitch) > 180) return;
            return syncer->ApplyNetworkLook(*yaw, *pitch);
        }
        default: return;
    }
}

void zv_VehicleManager::OnDriverStateChange(const PropertyTable& table) {
    const auto enter = ExactBool(table, VehicleKeys::Enter);
    const auto viewId = ExactInt(table, VehicleKeys::ViewId);
    if (!enter || !viewId) return;
    // This runs on the driver's own machine too, before his own message is dropped below:
    // activeVehicleScripts are switched by the message, vehicleScripts by entering and leaving
    // here.
    for (Component* script : activeVehicleScripts) {
        if (script) script->SetEnabled(*enter);
    }
    IVehicleLink* link = Link();
    // Our own message come back; EnterInVehicle or ExitVehicle has done the rest already.
    if (link && *viewId == link->LocalViewId()) return;
    // The owner is set even when the driver's body isn't found on this machine, so that nobody
    // here is offered a taken wheel.
    vehicleOwnedBy = *enter ? VehicleOwnedBy::UseByRemote : VehicleOwnedBy::None;
    // Another took the wheel: this machine's settle ends now, without a last snapshot.
    if (*enter && _settlingAfterExit) EndSettle();
    GameObject* player = link ? link->PlayerOfView(*viewId) : nullptr;
    if (!player) {
        Log::Warning("Actor {} could not be found in the scene.", IdText(*viewId));
        if (!*enter) DriverPlayer = nullptr;
        return;
    }
    zv_PlayerVehicle& body = zv_PlayerVehicle::On(*player);
    if (*enter) {
        if (driverSeat) body.RemoteEnterInVehicle(*this, *driverSeat);
    } else {
        // A body that has since got into another vehicle isn't pulled out of that one.
        if (driverSeat && body.CurrentVehicle == this) body.RemoteExitVehicle(*this, *driverSeat);
        DriverPlayer = nullptr;
        // The last input is cleared, or the copy would be driven on with it.
        if (vehicle) vehicle->SetVehicleInput(0, 0, Vec3{});
    }
    onDriverStateChange.Raise(*enter);
}

// Brings a vehicle's present state to a machine that didn't see how it came about: owner, pose,
// health, wreck and driver. Past the state, each part is taken by itself, so a missing pose still
// lets the health through.
void zv_VehicleManager::OnVehicleRemoteInit(const PropertyTable& table) {
    const auto state = ExactInt(table, VehicleKeys::State);
    // The state is cast to VehicleOwnedBy below, so a number outside 0 to 2 drops the whole
    // message.
    if (!state || *state < 0 || *state > 2) return;
    // The server sees a driver as another's; this machine's own player is nobody's remote.
    IVehicleLink* link = Link();
    const auto driver = ExactInt(table, VehicleKeys::DriverId);
    const bool driverIsLocal = driver && link && *driver == link->LocalViewId();
    // Nor does an answer written before the server saw this machine's player take the wheel take the car from him:
    // his drive would stop reporting its speed, and every copy of the car would trail it.
    const bool drivenHere =
        vehicleOwnedBy == VehicleOwnedBy::UseByLocal && vehiclePlayerState == VehicleLocalPlayerState::PlayerIn;
    if (!driverIsLocal && !drivenHere) {
        vehicleOwnedBy = static_cast<VehicleOwnedBy>(*state);
        if (vehicleOwnedBy == VehicleOwnedBy::UseByLocal) vehicleOwnedBy = VehicleOwnedBy::UseByRemote;
    }
    // The machine with authority decides the pose, so it keeps its own.
    if (!IsNetworkAuthority()) {
        const auto position = ReadVector3(table, "p");
        const auto rotation = ReadQuaternion(table, "r");
        if (position && rotation) {
            if (auto* view = TransformView()) {
                // The reset makes the next pose a first one, which is taken at once; without it
                // the vehicle would glide over from where it stood.
                view->ResetNetworkState();
                view->ApplyNetworkState(*position, {}, *rotation);
            } else {
                Object().SetPose(*position, *rotation);
            }
        }
    }
    if (auto* health = VehicleHealth()) {
        if (const auto amount = ExactFloat(table, VehicleKeys::Health)) health->CurrentHealth = *amount;
        const auto utilizable = ExactBool(table, VehicleKeys::Utilizable);
        // Utilizable is tested so that a vehicle already shown as a wreck is not turned into one
        // again.
        if (utilizable && !*utilizable && Utilizable) health->ShowDestroyed();
    }
    if (driver && !driverIsLocal && vehicleOwnedBy == VehicleOwnedBy::UseByRemote) {
        GameObject* player = link ? link->PlayerOfView(*driver) : nullptr;
        if (!player) {
            Log::Warning("Actor {} is not listed.", IdText(*driver));
            return;
        }
        if (driverSeat) zv_PlayerVehicle::On(*player).RemoteEnterInVehicle(*this, *driverSeat);
    }
}

// The answer no to an entry that this machine had already carried out. A negative seat stands for
// the wheel, 0 and up for a passenger's seat. The state is tested first, so a refusal that arrives
// after the player got out by himself changes nothing.
void zv_VehicleManager::OnSeatRefused(const PropertyTable& table) {
    const auto seat = ExactInt(table, VehicleKeys::SeatId);
    if (!seat) return;
    if (*seat < 0) {
        if (vehiclePlayerState != VehicleLocalPlayerState::PlayerIn) return;
        // Another took the wheel first: out, and no leave message, since the server never had us in.
        IVehicleLink* link = Link();
        GameObject* player = link ? link->LocalPlayer() : nullptr;
        zv_PlayerVehicle* body = player ? &zv_PlayerVehicle::On(*player) : nullptr;
        // DriverPlayer is cleared only if it is still our own body. If the winner's entry came
        // first he is already there, and the owner becomes UseByRemote instead of None.
        if (DriverPlayer == body) DriverPlayer = nullptr;
        vehicleOwnedBy = DriverPlayer ? VehicleOwnedBy::UseByRemote : VehicleOwnedBy::None;
        SetActiveVehicleObjects(false);
        if (body && driverSeat) body->LocalExitVehicle(*this, *driverSeat);
        Acceleration = Steering = 0;
        if (vehicle) vehicle->OnExitVehicle();
        onDriverStateChange.Raise(false);
    } else {
        if (vehiclePlayerState != VehicleLocalPlayerState::PlayerInPassenger) return;
        if (auto* seats = VehicleSeats()) seats->OnSeatRefused();
    }
    vehiclePlayerState = VehicleLocalPlayerState::Unused;
    CurrentTrigger = nullptr;
    if (Utilizable) SetTriggersActive(true, false);
    if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>()) camera->Disable();
    GetWorld().Service<zv_VehicleEvents>().onLocalExitInVehicle.Raise(*this);
    GetWorld().Service<zv_VehicleUI>().OnLocalExitVehicle(*this);
}

void zv_VehicleManager::OnRespawn() {
    if (auto* health = VehicleHealth()) health->RespawnVehicle();
}

void zv_VehicleManager::OnActorLeft(int32_t actor) {
    // Only the driver who left is cleared; the passengers keep their seats and this machine its state.
    if (DriverPlayer && DriverPlayer->ActorNumber() == actor) {
        vehicleOwnedBy = VehicleOwnedBy::None;
        DriverPlayer = nullptr;
        if (vehicle) vehicle->SetVehicleInput(0, 0, Vec3{});
    }
    if (auto* seats = VehicleSeats()) seats->OnActorLeft(actor);
}

void zv_VehicleManager::OnLocalPlayerDeath() {
    auto& ui = GetWorld().Service<zv_VehicleUI>();
    // In a trigger only the prompt has to go; in a seat the full exit runs, so that the dead
    // player's place is free for others.
    if (vehiclePlayerState == VehicleLocalPlayerState::PlayerInTrigger) {
        CurrentTrigger = nullptr;
        vehiclePlayerState = VehicleLocalPlayerState::Unused;
        ui.ShowEnterUI(false, nullptr, -1);
        return;
    }
    if (vehiclePlayerState == VehicleLocalPlayerState::PlayerIn ||
        vehiclePlayerState == VehicleLocalPlayerState::PlayerInPassenger) {
        CurrentTrigger = nullptr;
        ExitVehicle(false);
    }
}

void zv_VehicleManager::OnLocalPlayerSpawn() {
    if (IsLocalPlayerInside() && vehicleOwnedBy != VehicleOwnedBy::UseByLocal) ExitVehicle(true);
}

// Snapshots.

void zv_VehicleManager::ApplyNetworkSnapshot(const PropertyTable& table) {
    const auto accel = ExactFloat(table, SnapshotKeys::Acceleration);
    const auto steer = ExactFloat(table, SnapshotKeys::Steering);
    const auto velocity = ReadVector3(table, "v");
    const auto position = ReadVector3(table, "p");
    const auto moved = ReadVector3(table, "d");
    const auto rotation = ReadQuaternion(table, "r");
    // All six fields or nothing: half a snapshot would pair a new pose with an old speed.
    if (!accel || !steer || !velocity || !position || !moved || !rotation) return;
    // A wheeled vehicle's throttle is a share; a helicopter's is its engine level, which its copies replay whole.
    const auto* helicopter = Object().GetComponent<zv_Helicopter>();
    const float most = helicopter ? helicopter->topEngineForce : 1.f;
    // A car's 1.7 becomes 1 and its -0.4 stays; a helicopter's -0.4 becomes 0.
    Acceleration = std::clamp(*accel, helicopter ? 0.f : -1.f, most);
    Steering = std::clamp(*steer, -1.f, 1.f);
    Velocity = *velocity;
    // The spawn pose has to be taken before the replay moves the vehicle; once taken, the call
    // does nothing.
    GetDefaults();
    if (auto* view = TransformView()) view->ApplyNetworkState(*position, *moved, *rotation, *velocity);
}

// Despite its name it sends the regular snapshots of SnapshotTick as well as the last one.
void zv_VehicleManager::SendFinalSnapshot() {
    zv_VehicleNetwork::Of(GetWorld()).SendSnapshot(*this);
}

void zv_VehicleManager::SnapshotTick() {
    IVehicleLink* link = Link();
    if (!link || !link->IsActive() || !IsNetworkAuthority()) return;
    // A wreck's last driver keeps it in step until it rests.
    if (!Utilizable && !_settlingAfterExit) return;
    const float dt = GetWorld().Time().DeltaTime;
    if (_settlingAfterExit) {
        _settleTimer += dt;
        // Three things must hold to end the settle early: the minimum time has passed, so a car
        // that hasn't begun to roll doesn't count as resting at once; it is slow; and its drive
        // model, if it has one, agrees. SettleCap ends it anyway, for a car that doesn't come to
        // rest.
        const bool rests =
            _settleTimer > SettleMinimum && Velocity.Length() < SettleSpeed && (!vehicle || vehicle->RestsWhereItIs());
        if (rests || _settleTimer > SettleCap) {
            // The resting pose goes out before authority ends, since afterwards no snapshot would
            // leave this machine.
            SendFinalSnapshot();
            EndSettle();
            return;
        }
    }
    _netSnapshotTimer += dt;
    // With an interval of 0.1 seconds, a timer at 0.13 sends and starts again at 0.03. A long
    // frame that brings it to 0.35 also sends just one snapshot, and starts again at 0.05.
    if (_netSnapshotTimer >= NetSnapshotInterval) {
        // The frame's time past the interval counts towards the next, so slower frames keep the rate.
        _netSnapshotTimer = std::fmod(_netSnapshotTimer, NetSnapshotInterval);
        SendFinalSnapshot();
    }
}

void zv_VehicleManager::OnUpdate() {
    auto& input = GetWorld().Service<zv_GameInput>();
    // A body that went without dying leaves the trigger that it stood in, and its prompt: at a change of team, and at
    // a round mode's new round, where a new body stands up at its spawn in the same frame; a trigger forgets a body
    // that goes without telling, so the body that entered it is the one that must still be there.
    if (vehiclePlayerState == VehicleLocalPlayerState::PlayerInTrigger && Link() &&
        Link()->LocalPlayer() != _triggerBody) {
        OnLocalPlayerDeath();
    }
    if (vehiclePlayerState == VehicleLocalPlayerState::PlayerInTrigger) {
        // The prompt offers this seat exactly while the key takes it: it shows the moment he may enter, also after
        // another vehicle's trigger took its prompt away, and goes when somebody else took the seat meanwhile.
        auto& ui = GetWorld().Service<zv_VehicleUI>();
        const bool may = LocalMayEnter();
        // A prompt that another vehicle holds is left alone, so two vehicles side by side don't
        // take it from each other every frame.
        if (may && !ui.activeVehicleTrigger) ui.ShowEnterUI(true, this, -1);
        // The key counts only for the vehicle whose prompt is shown, so one press doesn't go to a
        // neighbour.
        if (ui.activeVehicleTrigger == this) {
            if (!may) {
                ui.ShowEnterUI(false, nullptr, -1);
            } else if (input.Interact(GameInputType::Down)) {
                EnterInVehicle();
            }
        }
    } else if (IsLocalPlayerInside() && input.Interact(GameInputType::Down)) {
        // This branch is the else of the one above, so the press that gets a player in can't get
        // him out again in the same frame.
        ExitVehicle(false);
    }
    // Only the local driver's machine turns the wheel and runs the components; a passenger's
    // machine doesn't.
    if (vehicleOwnedBy == VehicleOwnedBy::UseByLocal) {
        steerWheel.Update(std::clamp(Steering, -1.f, 1.f), GetWorld().Time().DeltaTime);
        for (IVehicleUpdate* component : updateVehicleComponents) {
            if (component) component->WhenInsideUpdateVehicle();
        }
    }
    // The loop below calls through each pointer, so emptied places are swept out first.
    std::erase(UpdateList, nullptr);
    for (zv_PlayerVehicle* body : UpdateList) body->UpdatePlayerInside();
    SnapshotTick();
}

void zv_VehicleManager::OnFixedUpdate() {
    // A copy driven elsewhere is fed on every fixed step with the last snapshot's values, which
    // stay in force until the next one comes.
    if (vehicleOwnedBy == VehicleOwnedBy::UseByRemote && !IsNetworkAuthority() && vehicle) {
        vehicle->SetVehicleInput(Acceleration, Steering, Velocity);
    }
    if (vehicleOwnedBy == VehicleOwnedBy::UseByLocal && vehicle) {
        // Here the flow is the other way: the drive model is asked for the three values, which the
        // components and the next snapshot then go by.
        vehicle->GetVehicleInput(Acceleration, Steering, Velocity);
        for (IVehicleUpdate* component : updateVehicleComponents) {
            if (component) component->WhenInsideFixedUpdateVehicle();
        }
    } else if (_settlingAfterExit) {
        // The settle watches the car's real speed, not the last one driven.
        if (RigidBody* body = Body()) Velocity = body->Velocity();
    }
}

}  // namespace pelmix::shooter
