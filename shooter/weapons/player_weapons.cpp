#include "shooter/weapons/player_weapons.h"

#include "shooter/player/first_person_controller.h"
#include "shooter/player/player_network.h"
#include "shooter/weapons/gun_settings.h"

namespace pelmix::shooter {

namespace {
void SetVector(PropertyTable& table, const char* prefix, Vec3 value) {
    table.Set(std::string(prefix) + "x", value.x);
    table.Set(std::string(prefix) + "y", value.y);
    table.Set(std::string(prefix) + "z", value.z);
}
// An origin this close to zero is left out of the fire command.
constexpr float NoOrigin = 1e-10f;
}  // namespace

GameObject& zv_PlayerWeapons::PlayerCamera() {
    return References && References->playerCamera ? *References->playerCamera : Object();
}

PlayerState zv_PlayerWeapons::State() const {
    return References && References->firstPersonController ? References->firstPersonController->State
                                                           : PlayerState::Idle;
}

Vec3 zv_PlayerWeapons::Velocity() const {
    return References && References->firstPersonController ? References->firstPersonController->Velocity : Vec3{};
}

float zv_PlayerWeapons::DefaultCameraFOV() const {
    return References ? References->DefaultCameraFOV() : 60;
}

int zv_PlayerWeapons::LocalViewID() const {
    return References ? References->ViewId() : -1;
}

ZORVPlayer zv_PlayerWeapons::LocalActor() const {
    ZORVPlayer actor;
    actor.Name = NickName();
    actor.Actor = &const_cast<zv_PlayerWeapons*>(this)->Object();
    actor.Team = References ? References->PlayerTeam() : Team::None;
    actor.ActorViewID = LocalViewID();
    return actor;
}

std::string zv_PlayerWeapons::NickName() const {
    return Object().Name();
}

void zv_PlayerWeapons::ReplicateFire(GunType type, int gunId, Vec3 hitPoint, Vec3 inaccuracy, Vec3 origin) {
    if (!References) return;
    PropertyTable command;
    command.Set("weaponType", static_cast<int32_t>(type));
    SetVector(command, "h", hitPoint);
    SetVector(command, "i", inaccuracy);
    if (gunId >= 0) command.Set("gunId", static_cast<int32_t>(gunId));
    if (origin.SqrLength() >= NoOrigin) SetVector(command, "o", origin);
    References->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::Fire), std::move(command));
}

void zv_PlayerWeapons::NotifyGrenadeThrowStart() {
    if (References) References->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::GrenadeThrowStart), {});
}

void zv_PlayerWeapons::IsFireGrenade(float spread, Vec3 origin, Quat rotation, Vec3 direction) {
    if (!References) return;
    PropertyTable command;
    command.Set("spread", spread);
    SetVector(command, "p", origin);
    SetVector(command, "r", {rotation.x, rotation.y, rotation.z});
    command.Set("rw", rotation.w);
    SetVector(command, "d", direction);
    References->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::Grenade), std::move(command));
}

void zv_PlayerWeapons::SyncCustomProjectile(const PropertyTable& table) {
    if (References) References->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::CustomProjectile), table);
}

void zv_PlayerWeapons::SetWeaponBlocked(int blockState) {
    if (References && References->playerNetwork) References->playerNetwork->SetWeaponBlocked(blockState == 1);
}

void zv_PlayerWeapons::SetFPState(PlayerFPState state) {
    if (References && References->playerNetwork) References->playerNetwork->FPState = state;
}

zv_GunManager& EquipPlayer(zv_PlayerReferences& references) {
    GameObject& root = references.Object();
    auto* weapons = root.GetComponent<zv_PlayerWeapons>();
    if (!weapons) weapons = &root.AddComponent<zv_PlayerWeapons>();
    weapons->References = &references;
    auto& manager = root.AddComponent<zv_GunManager>();
    manager.Owner = weapons;
    weapons->Manager = &manager;
    GameObject& camera = references.weaponCamera ? *references.weaponCamera
                                                 : (references.playerCamera ? *references.playerCamera : root);
    MakeGunSet(manager, camera);
    references.gunManager = &manager;
    return manager;
}

}  // namespace pelmix::shooter
