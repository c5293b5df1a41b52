// A match's overlays at one of their moments, staged without a network.
#pragma once

#include <QString>
#include <memory>

#include "shooter/match/game_mode.h"
#include "shooter/modes/bomb_effects.h"

namespace pelmix::shooter {
class ShooterStage;
}

namespace pelmix::shooter::preview {

// What a staged moment holds for as long as it is shown.
struct PreviewMatch {
    std::unique_ptr<IGameMode> Mode;
    std::unique_ptr<zv_DemolitionBombView> Bomb;
};

// The moments that a match in play shows with its own room menu and kill streaks: they are staged in a room hosted as
// offline play hosts one, where the player stands still; the others over the level's client world alone, walked.
bool StagedInAMatch(const QString& phase);

// The world that the moment is staged in: the level's client world, or a room of its match hosted as offline play hosts
// one, for a moment that shows the match's room menu or kill streaks (the pause menu, the scoreboard's
// join buttons, the ability slots, the notices).
bool LoadOverlay(ShooterStage& stage, const QString& phase, const QString& level, const QString& content);

// Before the view: the mode's panels, kill feed and chat at that moment ("countdown", "teams", "play", "flags",
// "finish", the round modes' and the others that --overlay lists).
void StageOverlay(ShooterStage& stage, const QString& phase, PreviewMatch& preview);

// Once the view shows: the sniper's scope up, or a gun's pick-up prompt as the touch screen or the keyboard shows it.
void StageOverlayOnScreen(ShooterStage& stage, const QString& phase, bool touch);

}  // namespace pelmix::shooter::preview
