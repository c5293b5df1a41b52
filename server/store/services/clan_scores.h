// A clan's weekly score, stars and stability.
#pragma once

#include "server/store/clan_document.h"

namespace pelmix::store {

/// Forgets the games older than a week, and adds up the rest.
int CalculateWeeklyScore(Model_Clan& clan, DateTime now);

/// Brings `WeekScore` up to date. A clan keeps its best stars.
void AssignStarsByClanLevel(Model_Clan& clan, DateTime now);

/// Credits one clan game.
void ClanLevelUpdater(Model_Clan& clan, int points, DateTime now);

/// A penalty: takes back the newest games until half of the recent gains are gone, and the stars with them.
void SetHalfClanScore(Model_Clan& clan, DateTime now);

}  // namespace pelmix::store
