// The end of a game among its people: robots are neither winners nor losers, and an account counts once.
#include <gmock/gmock.h>

#include "games/kit/server/people.h"

namespace pelmix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PeopleWonBy, RobotsAndRepeatsLeaveTheResult) {
    const MoveOutcome end = PeopleWonBy({"ali", "robot1234", "ali"}, {"robot1234", "ali", "sara", "reza", "sara"});
    EXPECT_EQ(end.What, MoveOutcome::Kind::Over);
    EXPECT_THAT(end.Winners, ElementsAre("ali"));
    EXPECT_THAT(end.Losers, ElementsAre("sara", "reza"));
}

TEST(PeopleWonBy, ARobotsWinIsEveryPersonsLoss) {
    const MoveOutcome end = PeopleWonBy({"robot5555"}, {"sara", "robot5555"});
    EXPECT_THAT(end.Winners, IsEmpty());
    EXPECT_THAT(end.Losers, ElementsAre("sara"));
}

}  // namespace
}  // namespace pelmix
