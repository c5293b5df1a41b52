#include <gtest/gtest.h>

#include "games/cards/shelem/descriptor.h"
#include "games/cards/shelem/records.h"
#include "testing/client/form_shape.h"

namespace pelmix::shelem {
namespace {

// The score follows the joker switch.
TEST(ShelemLobby, TheFormsScoreFollowsTheJokerSwitch) {
    const RoomFormList forms(GameDescriptors({Descriptor()}));
    EXPECT_EQ(FormShape(forms, GameKey, {0, 1, 2}), "4 1000 0 false 0 [] [ny]");
    EXPECT_EQ(FormShape(forms, GameKey, {1, 0, 2}), "4 1200 0 false 0 [] [yn]");
}

}  // namespace
}  // namespace pelmix::shelem
