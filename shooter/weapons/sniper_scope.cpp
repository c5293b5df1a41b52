/*
 * Turns the gun's progress towards its aim into the scope's state on each update, then measures
 * the distance for the readout. Every change passes through Show, which acts only when the state
 * differs, so it can be called each frame. The readout is cleared before the early return, so a
 * lowered scope keeps no old distance.
 */
#include "shooter/weapons/sniper_scope.h"

#include <fmt/format.h>

#include <cmath>

#include "shooter/core/hud_bases.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/engine/physics.h"
#include "shooter/weapons/gun.h"

namespace pelmix::shooter {

namespace {
// The share of the way from the gun's rest to its aim after which the scope comes up.
constexpr float ScopeAt = 0.78f;
constexpr float DistanceReach = 1000;
}  // namespace

void zv_SniperScope::OnCreate() {
    zv_KilnBehaviour::OnCreate();
    _gun = Object().GetComponent<zv_Gun>();
}

void zv_SniperScope::Show(bool scoped) {
    if (_scoped == scoped) return;
    _scoped = scoped;
    for (GameObject* part : OnScopeDisable) part->SetActive(!scoped);
    if (auto* overlay = GetWorld().FindComponent<zv_ScopeUIBase>()) {
        if (scoped) overlay->SetupWeapon(ScopeTexture);
        overlay->Crossfade(scoped, transitionDuration, scoped ? fadeInDelay : 0, {}, {});
    }
    // The scope has its own cross: the HUD's is blocked while it is up.
    if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(GetWorld())) crosshair->Block = scoped;
}

void zv_SniperScope::OnUpdate() {
    if (!_gun) return;
    bool wanted = false;
    if (_gun->isAiming && !_gun->isReloading) {
        Vec3 from = _gun->DefaultPos, to = _gun->AimPosition;
        float whole = (to - from).Length();
        // The gun's offset is projected on the path from rest to aim, so sideways sway adds
        // nothing: 0.16 along a path of 0.2 gives 0.8, past ScopeAt. A path of almost no length
        // counts as finished, which avoids dividing by zero.
        float gone = whole > 1e-4f ? Dot(Object().LocalPosition() - from, to - from) / (whole * whole) : 1;
        // Once up, the scope stays while the aim lasts, even if the gun slips back under the
        // threshold.
        wanted = gone > ScopeAt || _scoped;
    }
    Show(wanted);
    Distance = -1;
    DistanceText.clear();
    if (!_scoped) return;
    _gun->SetToAim();
    if (_gun->Owner) {
        GameObject& camera = _gun->Owner->PlayerCamera();
        RaycastHit hit;
        if (GetWorld().Physics().Raycast(camera.Position(), camera.Forward(), DistanceReach, hit,
                                         {AllLayers, true, &_gun->Owner->PlayerRoot()})) {
            Distance = hit.Distance;
        }
    }
    if (ShowDistance && Distance >= 0) {
        DistanceText = fmt::format("{:02d}<size=10>m</size>", static_cast<int>(std::lround(Distance)));
    }
}

void zv_SniperScope::OnDisable() {
    // Without this a gun put away while scoped would leave the overlay up, its parts hidden and
    // the HUD's cross blocked.
    Show(false);
}

}  // namespace pelmix::shooter
