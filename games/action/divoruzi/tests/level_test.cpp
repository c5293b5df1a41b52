#include <gtest/gtest.h>

#include "games/action/divoruzi/records.h"
#include "protocol/game_types.h"

namespace pelmix::divoruzi {
namespace {

// The tank game, still to come, has no level of its own: its players are shown and held to their DivOruzi level.
TEST(Level, RanksTheTanksPlayersToo) {
    const Net_Profile profile{.Sath = std::vector<int>(GameIndexCount, 1)};
    Net_Profile ranked = profile;
    ranked.Sath[GameIndex] = 17;
    EXPECT_EQ(StaticProfileManager::GetLevelIndex("tank"), GameIndex);
    EXPECT_EQ(StaticProfileManager::GetLevel(ranked, StaticProfileManager::GetLevelIndex("tank")), 17);
    EXPECT_EQ(StaticProfileManager::GetLevelIndex(GameKey), GameIndex);
    // Its own key keeps the place of an unknown one, where nothing of it is written.
    EXPECT_EQ(StaticProfileManager::GetGameIndex("tank"), 0);
}

}  // namespace
}  // namespace pelmix::divoruzi
