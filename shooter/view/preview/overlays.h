// A match's overlays at one of their moments, staged without a network.
#pragma once

#include <QString>
#include <memory>

#include "shooter/match/game_mode.h"
#include "shooter/modes/bomb_effects.h"
#include "shooter/modes/killstreak_handler.h"

namespace pelmix::shooter {
class ShooterStage;
}

namespace pelmix::shooter::preview {

// What a staged moment holds for as long as it is shown.
struct PreviewMatch {
    std::unique_ptr<IGameMode> Mode;
    std::unique_ptr<zv_KillStreakHandler> KillStreaks;
    std::unique_ptr<zv_DemolitionBombView> Bomb;
};

// Before the view: the mode's panels, kill feed and chat at that moment ("countdown", "teams", "play", "flags",
// "finish", the round modes' and the others that --overlay lists).
void StageOverlay(ShooterStage& stage, const QString& phase, PreviewMatch& preview);

// Once the view shows: the sniper's scope up, or a gun's pick-up prompt as the touch screen or the keyboard shows it.
void StageOverlayOnScreen(ShooterStage& stage, const QString& phase, bool touch);

}  // namespace pelmix::shooter::preview
