/*
 * Keeps the names on the weapon strip and runs one coroutine that fades it in, slides its frame
 * and fades it out again. SetEquippedSlot, SetVisibility and ClearSlots stop the running
 * transition before they start another, so two never write Alpha and Frame at once. SetLoadout and
 * ReplaceSlot change only the data that is drawn.
 */
#include "shooter/weapons/loadout_display.h"

#include <algorithm>

#include "shooter/core/game_data.h"
#include "shooter/weapons/gun.h"

namespace pelmix::shooter {

namespace {
// The strip fades in and out at 4 a second and its frame slides at 5.5 a second; it waits 2.5 s before it fades.
constexpr float FadeRate = 4, SlideRate = 5.5f;
constexpr double HideAfter = 2.5;
}  // namespace

void zv_WeaponLoadoutUI::SetLoadout(const std::vector<zv_Gun*>& guns) {
    Slots.clear();
    for (zv_Gun* gun : guns) Slots.push_back(gun ? gun->Info().Name : std::string());
    current = 0;
    Frame = 0;
}

void zv_WeaponLoadoutUI::ReplaceSlot(int slot, const zv_Gun* newGun) {
    if (slot < 0) return;
    // A slot past the end grows the strip with empty names: slot 3 on a strip of two makes four
    // slots.
    if (slot >= static_cast<int>(Slots.size())) Slots.resize(slot + 1);
    Slots[slot] = newGun ? const_cast<zv_Gun*>(newGun)->Info().Name : std::string();
}

void zv_WeaponLoadoutUI::SetEquippedSlot(int nextSlot) {
    if (!GameDataOf(GetWorld()).ShowWeaponLoadout) return;
    StopRoutine(_transition);
    _transition = StartRoutine(Transition(nextSlot));
}

Routine zv_WeaponLoadoutUI::Transition(int next) {
    int previous = current;
    // Set before the first wait, so that a switch that cuts this one short slides from the slot
    // meant here.
    current = next;
    Shown = true;
    while (Alpha < 1) {
        Alpha = std::min(1.f, Alpha + GetWorld().Time().DeltaTime * FadeRate);
        co_await NextFrame();
    }
    for (float t = 0; t < 1;) {
        t += GetWorld().Time().DeltaTime * SlideRate;
        float a = std::clamp(transitionCurve.Evaluate(std::min(t, 1.f)), 0.f, 1.f);
        // From slot 0 to slot 2, a curve value of 0.5 puts the frame at 1.
        Frame = static_cast<float>(previous) + a * static_cast<float>(next - previous);
        co_await NextFrame();
    }
    Frame = static_cast<float>(next);
    if (showMode == VisibilityMode::AlwaysShow) co_return;
    co_await WaitSeconds(HideAfter);
    while (Alpha > 0) {
        Alpha = std::max(0.f, Alpha - GetWorld().Time().DeltaTime * FadeRate);
        co_await NextFrame();
    }
    Shown = false;
}

void zv_WeaponLoadoutUI::SetVisibility(VisibilityMode mode) {
    showMode = mode;
    if (mode != VisibilityMode::AlwaysShow) return;
    StopRoutine(_transition);
    if (Alpha <= 0) _transition = StartRoutine(Transition(current));
}

void zv_WeaponLoadoutUI::ClearSlots(unsigned flags) {
    for (std::string& slot : Slots) slot.clear();
    if (flags & Animated) {
        StopRoutine(_transition);
        _transition = StartRoutine(Transition(current));
    }
}

}  // namespace pelmix::shooter
