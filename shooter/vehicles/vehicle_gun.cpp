/*
 * Carries a vehicle's shot from the trigger to the bullet. SendVehicleShot puts it on the network
 * and reports whether it did; on false the shot is left for the caller to fire on this machine.
 * FlyVehicleBullet takes a bullet from the pool, names its shooter through VehicleGunner and marks
 * it as local or network.
 */
#include "shooter/vehicles/vehicle_gun.h"

#include "shooter/core/utility.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "shooter/weapons/bullet.h"

namespace pelmix::shooter {

bool SendVehicleShot(World& world, zv_VehicleManager* vehicle, VehicleCall call, Vec3 position, Vec3 direction,
                     int32_t ownerId) {
    auto& network = zv_VehicleNetwork::Of(world);
    if (!vehicle || !network.IsActive() || !vehicle->Registered) return false;
    // The keys are the ones that HandleNetworkRpc reads for the helicopter's gun and the armoured
    // car's turret; a tank's shot is read with "actor" and "q" and needs a table of its own.
    PropertyTable shot;
    WriteVector3(shot, "p", position);
    WriteVector3(shot, "d", direction);
    shot.Set("owner", ownerId);
    network.SendVehicleRpc(*vehicle, call, std::move(shot));
    return true;
}

ZORVPlayer VehicleGunner(World& world, int32_t viewId) {
    ZORVPlayer gunner;
    gunner.ActorViewID = viewId;
    const IVehicleLink* link = zv_VehicleNetwork::Of(world).Link();
    // Without a link only the view id is known; the body, the nick and the side keep their
    // defaults.
    if (!link) return gunner;
    const bool local = viewId == link->LocalViewId();
    gunner.Actor = local ? link->LocalPlayer() : link->PlayerOfView(viewId);
    // A body bears its player's nick.
    gunner.Name = gunner.Actor ? gunner.Actor->Name() : local ? link->LocalNickName() : std::string();
    gunner.Team = link->TeamOfView(viewId);
    return gunner;
}

bool FlyVehicleBullet(World& world, const zv_VehicleManager* vehicle, Vec3 position, Vec3 direction, int32_t ownerId,
                      float damage, float speed, int32_t weaponId) {
    zv_ObjectPooling* pool = zv_ObjectPooling::Instance(world);
    GameObject* bullet =
        pool ? pool->Instantiate("bullet", position, Quat::LookRotation(direction, Vec3::Up())) : nullptr;
    auto* projectile = bullet ? bullet->GetComponent<zv_ProjectileBase>() : nullptr;
    if (!projectile) return false;
    IVehicleLink* link = zv_VehicleNetwork::Of(world).Link();
    // Without a link the shooter counts as another's, and the bullet flies as a network one.
    const bool local = link && ownerId == link->LocalViewId();
    BulletData data;
    data.Damage = damage;
    data.Position = position;
    data.Speed = speed;
    data.isNetwork = !local;
    data.IsLocalPlayer = local;
    data.ActorViewID = ownerId;
    data.ZORVActor = VehicleGunner(world, ownerId);
    data.WeaponID = weaponId;
    if (vehicle) data.WeaponName = vehicle->VehicleName;
    projectile->InitProjectile(data);
    // A vehicle's gun fires from inside its hull: its rounds pass through their own vehicle.
    if (auto* round = dynamic_cast<zv_Bullet*>(projectile)) {
        if (vehicle) round->Firer = &vehicle->Object().Root();
        world.Service<VehicleRounds>().Add(round, world.Time().Time);
    }
    return true;
}

}  // namespace pelmix::shooter
