// The HUD widgets joined to a client's match: the event hub's news (spawns, deaths, shots, hits, aim, pauses, round
// ends) and, each frame, the local player's gun and the kill camera's target. The widgets stay world services that
// the view reads; the dedicated server installs none of it.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_GunManager;

// The guns in the player's hands where the match has no body of his, as on a practice stage: the HUD and the touch
// controls follow them as they follow a spawned player's.
struct zv_HudGuns {
    zv_GunManager* Practice = nullptr;
};

void InstallHud(World& world);
// The pick-up prompt pressed, as a touch screen takes the gun it shows.
void PickUpFromPrompt(World& world);

}  // namespace pelmix::shooter
