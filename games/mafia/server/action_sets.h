// The fixed sets of codes that decide when an action is taken and what the moderators learn of it.
#pragma once

#include "games/mafia/model/action_code.h"

namespace pelmix::mafia {

// Runs on arrival. Every other code is a night code: held while the night's window is open, dropped at other times.
bool FastAction(AdditionalAction code);

bool PassesWhilePaused(AdditionalAction code);

// Is kept among a player's recent actions, which a moderator may look at.
bool IsActionDisplayable(AdditionalAction code);

// Is copied to the moderators when it names a target.
bool IsCopiedToModerators(AdditionalAction code);

}  // namespace pelmix::mafia
