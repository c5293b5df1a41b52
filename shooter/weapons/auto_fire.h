// Firing by itself for a touch screen: while the crosshair rests on an enemy's body for `autoFireDelay` seconds, the
// held gun fires each tick; looking away for more than 0.22 s starts the wait again. A knife reaches 3 m, a sniper
// further than other guns, and a grenade never fires by itself.
#pragma once

#include <functional>

#include "shooter/core/behaviour.h"

namespace pelmix::shooter {

class zv_Gun;

class zv_AutoWeaponFire : public zv_KilnBehaviour {
public:
    // The player's option; off, it never fires. `Enabled`, when set, is asked in its place each tick.
    bool AutoFire = true;
    std::function<bool()> Enabled;
    float autoFireDelay = 0.35f, detectRange = 45, SniperRangeMultiplier = 2;
    bool HitSome = false;
    float waitTime = 0;
    double LastOverTime = -1000;
    // The charge bar: shown while waiting, full at the delay.
    bool BarShown = false;
    float BarFill = 0;

    static zv_AutoWeaponFire* Instance(World& world) { return world.FindComponent<zv_AutoWeaponFire>(); }
    // Asked each tick by the held gun: whether to fire now.
    bool Fire(zv_Gun& gun);
    void OnManualFire();

private:
    bool OnOverEnemy();
    void ResetParamt();
};

}  // namespace pelmix::shooter
