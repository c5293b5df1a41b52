// The notices of a match, staged by hand: what the preview shows of them at once, and what their layout's test lays
// out.
#pragma once

#include "shooter/core/event_hub.h"
#include "shooter/engine/world.h"
#include "shooter/hud/levels.h"

namespace pelmix::shooter::preview {

// The room's news, and a head shot of the player's that lifted his level, whose notice stays.
inline void StageNewsAndALevelUp(World& world) {
    ZORVLocalNotification(world, "+25 Health");
    ZORVLocalNotification(world, "+60 Rifle Bullets");
    world.Service<zv_EventHandler>().onLocalKill.Raise({.Killer = "Player", .Killed = "Bahar", .byHeadShot = true});
    auto& levelUp = world.Service<zv_LevelChecker>();
    levelUp.actualLevel = 4;
    levelUp.levelText = "5";
    levelUp.showTime = 1e6;
    levelUp.shownUntil = world.Time().Time + levelUp.showTime + levelUp.hideClip;
}

}  // namespace pelmix::shooter::preview
