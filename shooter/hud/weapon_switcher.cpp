/*
 * Keeps the name of the gun that the phone's switcher draws. An arrow press sets it at once and
 * raises a flag, so that the change notice which follows is passed over; other changes, and a
 * timer started by a spawn, read the gun in hand.
 */
#include "shooter/hud/weapon_switcher.h"

#include "shooter/hud/touch.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {

void zv_WeaponMobileSwitcher::TakeCurrent(const zv_GunManager* guns) {
    zv_Gun* gun = guns ? guns->CurrentGun : nullptr;
    Shown = gun != nullptr;
    PreviewImage = gun ? gun->Info().Name : std::string();
}

void zv_WeaponMobileSwitcher::OnLocalSpawn(double now) {
    manualChanged = false;
    _showAt = now + ShowAfterSpawnSeconds;
}

void zv_WeaponMobileSwitcher::OnChangeWeapon(const zv_GunManager* guns) {
    if (manualChanged) {
        manualChanged = false;
        return;
    }
    TakeCurrent(guns);
}

void zv_WeaponMobileSwitcher::ChangeWeapon(zv_GunManager* guns, bool forward, zv_TouchHelper& touch) {
    if (!guns) return;
    manualChanged = true;
    const int slot = forward ? guns->SwitchNext() : guns->SwitchPrevious();
    touch.onMobileButton.Raise(forward ? FPSMobileButton::WeaponRight : FPSMobileButton::WeaponLeft);
    if (slot >= 0 && slot < static_cast<int>(guns->PlayerEquip.size()) && guns->PlayerEquip[slot]) {
        Shown = true;
        PreviewImage = guns->PlayerEquip[slot]->Info().Name;
    }
}

void zv_WeaponMobileSwitcher::Update(double now, const zv_GunManager* guns) {
    // A negative time means that no refresh is waiting. Going back to -1 below makes each spawn's
    // refresh happen once.
    if (_showAt < 0 || now < _showAt) return;
    _showAt = -1;
    TakeCurrent(guns);
}

}  // namespace pelmix::shooter
