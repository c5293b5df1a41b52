// The small pieces the vehicles share: how they read and mark the players' damage and bullet records, and the
// vehicles' settings of the content ("VehicleSettings").
#pragma once

#include <string_view>

#include "shooter/core/records.h"
#include "shooter/vehicles/vehicle_calls.h"
#include "shooter/vehicles/vehicle_link.h"

namespace pelmix::shooter {

struct zv_VehicleCompat {
    static bool CauseByAPlayer(const DamageData* damage) {
        return damage && (damage->Cause == DamageCause::Player || damage->Cause == DamageCause::Bot);
    }
    static bool FromLocalPlayer(const DamageData* damage, IVehicleLink& link);
    static void SetLocalAsActor(DamageData& damage, IVehicleLink& link);
    // A vehicle's weapon id by its kind, from the fixed table, so that every machine names it alike.
    static void SetSpecialWeaponID(DamageData& damage, std::string_view category);
    static void SetSpecialWeaponID(BulletData& bullet, std::string_view category);
    static BulletData AsLocalBullet(BulletData bullet) {
        bullet.isNetwork = false;
        bullet.IsLocalPlayer = true;
        return bullet;
    }
    static BulletData AsNetworkBullet(BulletData bullet) {
        bullet.isNetwork = true;
        bullet.IsLocalPlayer = false;
        return bullet;
    }
    static bool IsTeamMateOfLocalPlayer(int32_t viewId, IVehicleLink& link) {
        const Team team = link.TeamOfView(viewId);
        return team != Team::None && team == link.TeamOfView(link.LocalViewId());
    }
};

struct zv_VehicleSettings {
    static constexpr std::string_view AssetName = "VehicleSettings";
    bool vehicleRespawn = true;
    bool forceFPModeForPassengers = false;
    VehicleCameraFollowType cameraFollowType = VehicleCameraFollowType::Orbit;

    // The content's asset, read once a world; the defaults without one.
    static const zv_VehicleSettings& Of(World& world);
};

}  // namespace pelmix::shooter
