// How the client names, pictures and explains Mafia's roles and actions. None of it needs a running game.
#pragma once

#include <string>

#include "games/mafia/model/roles.h"

namespace pelmix::mafia {

// "Not Found" for `None` and for a value that is no role.
std::string GetPersianRollName(Rolls roll);
// The address of the role's round emblem, for a `Picture`; empty for a value that is no role.
std::string GetRollIcon(Rolls roll);
// The help text, of several lines; empty for a value that is no role.
std::string GetRollAbility(Rolls roll);
// "#rrggbb"
std::string GetGroupColor(Group side);

// The label of an action's arrow.
std::string GetPersianActionDescription(AdditionalAction action);
// The marker of an action, and that of a role's night target, as names for the `Icon` control.
std::string GetActionSprite(AdditionalAction action);
std::string GetTargetSprite(Rolls ownRoll);

}  // namespace pelmix::mafia
