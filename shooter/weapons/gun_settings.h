// A first-person gun made from the weapon list and the resource "Weapons": the magazine, spare ammunition, bullet
// speed, spread, recoil, where the barrel sits and the lengths of its clips, per weapon name.
#pragma once

#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {

// The gun of that id under `parent` (the weapon camera), inactive until the manager draws it.
zv_Gun& MakeGun(GameObject& parent, int gunId, IWeaponOwner* owner = nullptr);
// Every gun of the weapon list under the camera's weapon pivots (sprint pose, sway, bob), given to the manager, and
// the four slots filled with the first gun of each slot's kinds.
void MakeGunSet(zv_GunManager& manager, GameObject& camera);

}  // namespace pelmix::shooter
