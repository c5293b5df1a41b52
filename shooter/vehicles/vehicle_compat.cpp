/*
 * Answers whether a damage record came from this machine's player, stamps records with his
 * identity or with a vehicle's weapon id, and holds the vehicles' settings. The settings are read
 * from the content once a world and handed out by reference.
 */
#include "shooter/vehicles/vehicle_compat.h"

#include "shooter/engine/scene.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

bool zv_VehicleCompat::FromLocalPlayer(const DamageData* damage, IVehicleLink& link) {
    return damage && IsLocalPlayerDamage(*damage, link);
}

// Both marks are needed: the view id is matched first, and the nick counts only when the view id
// is 0 or -1, and -1 is what LocalViewId gives while no body of his stands.
void zv_VehicleCompat::SetLocalAsActor(DamageData& damage, IVehicleLink& link) {
    damage.ActorViewID = link.LocalViewId();
    damage.From = link.LocalNickName();
}

void zv_VehicleCompat::SetSpecialWeaponID(DamageData& damage, std::string_view category) {
    damage.GunID = VehicleWeaponId(category);
}

void zv_VehicleCompat::SetSpecialWeaponID(BulletData& bullet, std::string_view category) {
    bullet.WeaponID = VehicleWeaponId(category);
}

namespace {

struct LoadedVehicleSettings {
    explicit LoadedVehicleSettings(World& world) {
        const JsonValue* asset = world.Service<Resources>().Json(std::string(zv_VehicleSettings::AssetName));
        if (!asset) return;
        Settings.vehicleRespawn = (*asset)["vehicleRespawn"].AsBool(Settings.vehicleRespawn);
        Settings.forceFPModeForPassengers =
            (*asset)["forceFPModeForPassengers"].AsBool(Settings.forceFPModeForPassengers);
        const auto follow = (*asset)["cameraFollowType"].AsInt(static_cast<int>(Settings.cameraFollowType));
        // The number is checked before the cast, so one outside the known types, such as -1,
        // leaves the default.
        if (follow >= 0 && follow <= static_cast<int>(VehicleCameraFollowType::SmoothDampFixed)) {
            Settings.cameraFollowType = static_cast<VehicleCameraFollowType>(follow);
        }
    }
    zv_VehicleSettings Settings;
};

}  // namespace

const zv_VehicleSettings& zv_VehicleSettings::Of(World& world) {
    return world.Service<LoadedVehicleSettings>().Settings;
}

}  // namespace pelmix::shooter
