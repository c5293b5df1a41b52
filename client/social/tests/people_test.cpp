/*
 * Tests the social screens from the outside: each one feeds server messages or picked files
 * through the fixture, works the screens by clicks or direct calls, and then checks which messages
 * went out and what the player sees. TakeSent hands over the requests that the clicks caused, so
 * the expectations cover their order as well as their content.
 */
#include "client/social/lists/user_rows.h"
#include "client/social/tests/social_fixture.h"

namespace pelmix {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::StartsWith;

using People = SocialTest;

TEST_F(People, TheBestPlayersTabsAskOnceForTheSameGame) {
    App.Receive(Net_BestGamer{.index = StandingIndex,
                              .lp = {Player("2", "نیما", 1284),
                                     Player("3", "آرش کمانگیر قهرمان کوه‌های البرز", 940),
                                     Player("4", "Mahsa", 611), Player(Me, "سارا", 320), Player("5", "رها", 75),
                                     OfflineClient::Person("6", "کاوه")}});
    Ui.WaitFor("player:2/level/=1284");
    Ui.WaitFor("player:6/level/=0");
    ASSERT_TRUE(Ui.ComesToRest());
    Ui.SavePicture("best-players");

    // Four clicks give only two requests: type 2 for tab2 and type 1 for tab1. Neither click on
    // tab0 adds one, since the list received above already fills it.
    for (const char* tab : {"tab2", "tab0", "tab0", "tab1"}) Ui.Click(tab);
    const auto asked = App.TakeSent<Net_BestGamer>();
    EXPECT_THAT(asked, ElementsAre(Field(&Net_BestGamer::type, 2), Field(&Net_BestGamer::type, 1)));
    EXPECT_EQ(asked.back().index, StandingIndex);
    Ui.Click("player:3");
    EXPECT_EQ(App.TakeSent<Net_ProfileInvok>().at(0).TargetProfile, "3");

    // An answer without players must still end the wait, with the empty notice on the period just
    // chosen.
    App.Receive(Net_BestGamer{.index = StandingIndex, .type = 1});
    Ui.WaitFor("bestPlayers/empty");
    EXPECT_EQ(Ui.Property("periods", "current"), 1);
}

TEST_F(People, AnAvatarNeedsTheRulesAcceptedAndAModestSize) {
    Screens.Avatar.ProfilePiker();
    Ui.SavePicture("avatar-rules");
    App.Answer(false);
    // Refusing the rules must stop the flow before the picker is opened, which the counter in
    // PictureOnFile shows.
    EXPECT_EQ(Files.Requests, 0);

    // One size at the limit, one a single pixel too wide, one invalid that leaves no readable
    // picture, and one too large both ways.
    for (const QSize size : {QSize(3000, 3000), QSize(3001, 20), QSize(), QSize(6000, 4000)}) {
        Files.Size = size;
        Screens.Avatar.ProfilePiker();
        App.Answer(true);
    }
    // Edited gathers over the whole loop, so a single entry proves that the other three sizes
    // never reached the editor.
    EXPECT_THAT(Edited, ElementsAre(QSize(3000, 3000)));
    EXPECT_THAT(App.Notice(), StartsWith("سایز عکس نامناسب است"));

    Screens.Avatar.ProfilePikerByCamera(QImage(20, 3001, QImage::Format_Mono));
    EXPECT_EQ(App.Question(), "");
}

TEST_F(People, AUserRowHasAMenuAndCanEndAFriendship) {
    UserProperties{App.Client, "2", UserProperties::HistoryType}.Run();
    Ui.Click("menu/=حذف از لیست");
    const UserProperties row{App.Client, "2", ""};
    row.Run();
    Ui.WaitFor("menu/=پروفایل");
    EXPECT_FALSE(Ui.IsShown("menu/=حذف از لیست"));

    row.FriendDeleter("2");
    // The removal is only sent once the question is answered with yes.
    App.Answer(true);
    EXPECT_EQ(App.TakeSent<Net_FriendMsg>().at(0).msgType, "frienddelete");
}

}  // namespace
}  // namespace pelmix
