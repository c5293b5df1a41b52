// Ways to bring a game on the test server to where a player's chance comes.
#pragma once

#include "games/mafia/server/testing/table.h"

namespace pelmix::mafia {

using Opening = std::function<void(Table&)>;

// The talk of the second day.
void ByDay(Table& table);
// Starts this phase in the middle of a day that every client has seen.
Opening InPhase(std::function<Task<>(MafiaContext&)> phase);
// These two are elected representatives. The even seats vote for the first, the odd seats for the second.
Opening AfterElection(std::string first, std::string second);
// The talk of the second day, and then the votes of everybody but "p0" send these into defence.
Opening VotedIntoDefence(UserIds accused);

}  // namespace pelmix::mafia
