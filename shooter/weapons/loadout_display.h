// The HUD's strip of the four equipped slots: it shows itself on a switch, slides its frame from the slot left to
// the one taken, and with `AutoHide` fades out 2.5 s later. What it draws is read from here each frame.
#pragma once

#include <string>
#include <vector>

#include "shooter/core/behaviour.h"

namespace pelmix::shooter {

class zv_Gun;

class zv_WeaponLoadoutUI : public zv_KilnBehaviour {
public:
    enum class VisibilityMode { AutoHide = 0, AlwaysShow = 1 };
    enum LoadoutFlags : unsigned { None = 0, Animated = 1 };

    VisibilityMode showMode = VisibilityMode::AutoHide;
    // One a slot: the gun's name, empty for an empty slot.
    std::vector<std::string> Slots;
    int current = 0;
    // The strip's opacity, 0 to 1, and where its frame stands: 0 on slot 0, 1 on slot 1 and so on between.
    float Alpha = 0;
    float Frame = 0;
    bool Shown = false;
    Curve transitionCurve = Curve::EaseInOut(0, 0, 1, 1);

    // The display of the scene, when there is one.
    static zv_WeaponLoadoutUI* Instance(World& world) { return world.FindComponent<zv_WeaponLoadoutUI>(); }

    void SetLoadout(const std::vector<zv_Gun*>& guns);
    void SetEquippedSlot(int nextSlot);
    void ReplaceSlot(int slot, const zv_Gun* newGun);
    void SetVisibility(VisibilityMode mode);
    void ClearSlots(unsigned flags);
    VisibilityMode GetVisibilityMode() const { return showMode; }
    void SetActive(bool active) { Shown = active; }

private:
    Routine Transition(int next);
    RoutineId _transition;
};

}  // namespace pelmix::shooter
