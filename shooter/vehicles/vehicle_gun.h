// What the vehicles' guns share: the clock that holds a gun to its rate, the shot that goes to every machine when the
// vehicle is on the network, and the pooled bullet that each machine flies on hearing it.
#pragma once

#include <cstdint>

#include "shooter/core/records.h"
#include "shooter/engine/maths.h"
#include "shooter/vehicles/vehicle_calls.h"

namespace pelmix::shooter {

class World;
class zv_VehicleManager;

// A gun fires at most once an interval: the first try after it passed fires and starts the next.
class VehicleFireClock {
public:
    bool TryFire(double now, double interval) {
        if (now - _lastShot < interval) return false;
        _lastShot = now;
        return true;
    }

private:
    double _lastShot = -1e9;
};

// Sends a driver's shot to every machine, this one included, which fires it on hearing it; false when the vehicle is
// on no network, and the shot is this machine's to fire at once.
bool SendVehicleShot(World& world, zv_VehicleManager* vehicle, VehicleCall call, Vec3 position, Vec3 direction,
                     int32_t ownerId);

// The player who fired a vehicle's gun from that view, as this machine knows him: his body, his nick, his side. Its
// rounds hurt and kill in his name.
ZORVPlayer VehicleGunner(World& world, int32_t viewId);

// A pooled bullet from that point along that way, of that shooter, under the vehicle's name and that weapon's id: a
// network one unless the shooter is the local player. False without a pool or a bullet to fly.
bool FlyVehicleBullet(World& world, const zv_VehicleManager* vehicle, Vec3 position, Vec3 direction, int32_t ownerId,
                      float damage, float speed, int32_t weaponId);

}  // namespace pelmix::shooter
