// What a player's own scenario must satisfy. The server has limits of its own, and checks them when a game starts.
#pragma once

#include <string>
#include <vector>

#include "games/mafia/model/roles.h"

namespace pelmix::mafia {

inline constexpr int FewestRolls = 7;
inline constexpr int MostRolls = 24;

int GetCountOfRoll(Rolls roll, const std::vector<Rolls>& rollList);
int GetGropuCount(Group group, const std::vector<Rolls>& rollList);
// The independents and the wolves.
int CountIndependents(const std::vector<Rolls>& rollList);

// The message is that of the first broken rule, or empty.
bool IsScenarioValid(const std::vector<Rolls>& rolls, std::string& errorMessage);

}  // namespace pelmix::mafia
