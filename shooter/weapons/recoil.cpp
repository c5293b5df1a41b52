/*
 * Eases a pivot above the camera toward the recoil gathered by SetRecoil while the current gun
 * fires, and back to rest otherwise. OnStart must have built the pivot before OnUpdate or Lift has
 * any effect.
 */
#include "shooter/weapons/recoil.h"

#include <algorithm>

#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {

void zv_Recoil::OnStart() {
    GameObject& self = Object();
    Pivot = &GetWorld().CreateObject("RecoilPivot", self.Parent());
    Pivot->SetLocalPosition(self.LocalPosition());
    Pivot->SetLocalRotation(self.LocalRotation());
    self.SetParent(Pivot, false);
    self.SetLocalPosition({});
    self.SetLocalRotation({});
    _rest = Pivot->LocalRotation();
}

void zv_Recoil::SetRecoil(float amount, float speed) {
    if (Disabled) return;
    Recoil = std::clamp(Recoil + amount, 0.f, MaxRecoil);
    RecoilSpeed = speed;
}

float zv_Recoil::Lift() const {
    if (!Pivot) return 0;
    // A positive pitch lowers the nose: the lift is its opposite.
    float pitch = (_rest.Inverse() * Pivot->LocalRotation()).EulerAngles().x;
    // A pivot lifted by 3 degrees may read as 357, which becomes -3 here and a lift of 3.
    if (pitch > 180) pitch -= 360;
    return -pitch;
}

void zv_Recoil::OnUpdate() {
    if (!Pivot) return;
    zv_Gun* gun = Manager ? Manager->GetCurrentWeapon() : nullptr;
    // At speed 2 a frame of 0.02 s covers 0.04 of the way; the clamp keeps a long frame from
    // overshooting.
    float t = std::clamp(GetWorld().Time().DeltaTime * RecoilSpeed, 0.f, 1.f);
    if (gun && gun->isFiring) {
        Pivot->SetLocalRotation(Slerp(Pivot->LocalRotation(), _rest * Quat::Euler(-Recoil, 0, 0), t));
        return;
    }
    // Back to rest, and the gathered recoil follows the pivot down.
    Pivot->SetLocalRotation(Slerp(Pivot->LocalRotation(), _rest, t));
    Recoil = std::max(0.f, Lift());
}

}  // namespace pelmix::shooter
