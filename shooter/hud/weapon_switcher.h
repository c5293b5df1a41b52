// The phone's weapon switcher: the gun in hand shown by its icon, arrows to the next and the previous, and a second
// after each spawn the new body's gun; a change it made itself is not shown twice.
#pragma once

#include <string>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_GunManager;
class zv_TouchHelper;

struct zv_WeaponMobileSwitcher {
    static constexpr double ShowAfterSpawnSeconds = 1;

    bool Shown = false;
    // The icon of the gun shown: its name in the content.
    std::string PreviewImage;
    bool manualChanged = false;

    void TakeCurrent(const zv_GunManager* guns);
    void OnLocalSpawn(double now);
    void OnChangeWeapon(const zv_GunManager* guns);
    // An arrow: the next gun (forward) or the previous, with the button's news.
    void ChangeWeapon(zv_GunManager* guns, bool forward, zv_TouchHelper& touch);
    void Update(double now, const zv_GunManager* guns);

private:
    double _showAt = -1;
};

}  // namespace pelmix::shooter
