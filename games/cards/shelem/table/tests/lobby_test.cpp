#include <gtest/gtest.h>

#include "games/cards/shelem/descriptor.h"
#include "games/cards/shelem/records.h"
#include "testing/client/form_shape.h"
#include "testing/client/lobby_fixture.h"

namespace pelmix::shelem {
namespace {

// The score follows the joker switch.
TEST(ShelemLobby, TheFormsScoreFollowsTheJokerSwitch) {
    const RoomFormList forms(GameDescriptors({Descriptor()}));
    EXPECT_EQ(FormShape(forms, GameKey, {0, 1, 2}), "4 1000 0 false 0 [] [ny]");
    EXPECT_EQ(FormShape(forms, GameKey, {1, 0, 2}), "4 1200 0 false 0 [] [yn]");
}

using ShelemLobbyTest = GameLobbyTest<Descriptor>;

// The score's tabs follow the joker switch as a player clicks them: the second score with jokers is 800.
TEST_F(ShelemLobbyTest, TheFormsScoreFollowsTheJokerSwitchByClicks) {
    ClientWindow ui(client);
    lobby.RoomCrate(GameKey);
    ui.Click("control2/tab1");
    ui.Click("control0/switch");
    ui.SavePicture("create-shelem");
    ui.Click("confirm");
    EXPECT_EQ(OnlySent<Net_primaryRoom>().numdast, 800);
}

}  // namespace
}  // namespace pelmix::shelem
