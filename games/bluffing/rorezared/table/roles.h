// How the table names, explains and pictures each role.
#pragma once

#include <string>

#include "games/bluffing/rorezared/records.h"

namespace pelmix::rorezared {

// "Not Found!" for a role that has none.
std::string PersianRollName(CubaRolls roll);
// Empty for a role that has none.
std::string RollAbility(CubaRolls roll);
// The role's picture in the table's module; empty for a role that has none.
std::string RollPicture(CubaRolls roll);

}  // namespace pelmix::rorezared
