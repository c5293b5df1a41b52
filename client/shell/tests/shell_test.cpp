/*
 * Drives the shared screens through a test window and checks both what they show and what they
 * send. The fixture's members are built in order: the offline client, the shell that subscribes to
 * its events, then the window; the login comes last, once everything listens. A test clicks items
 * by name, feeds server records in with Receive and takes sent messages out with TakeSent.
 * HelpOffer builds its own clients instead, because the offer comes once for each home screen.
 */
#include "client/shell/shell.h"

#include <gmock/gmock.h>

#include "client/core/local_files.h"
#include "client/core/popups/popups.h"
#include "testing/client/offline_client.h"
#include "testing/client/stub_game.h"
#include "testing/protocol/placed_type.h"

namespace pelmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const GameTypeInfo& Placed = PlacedType();
const QString PlacedLevel = ToQt("tile:" + std::string(Placed.Key) + "/level");

constexpr char LongName[] = "امیرحسین محمدی‌نژاد اصفهانی بزرگ و بسیار نامدار";

// A profile with values that the tests below rely on: 42 is the level of the stub games that share
// the first place, and 126 that of the placed game. The list grows before the write, as the placed
// index may lie past the twelve values; max keeps it from shrinking.
Net_Profile Player(std::string id, std::string name, std::string type = "") {
    Net_Profile profile = OfflineClient::Person(std::move(id), std::move(name), std::move(type));
    profile.Sath = {42, 0, 0, 7, 0, 0, 0, 0, 0, 18, 0, 5};
    profile.Sath.resize(std::max(profile.Sath.size(), static_cast<std::size_t>(Placed.Index) + 1));
    profile.Sath[static_cast<std::size_t>(Placed.Index)] = 126;
    // No stub game is called unlisted, so this favourite must not appear.
    profile.FavoritesGame = {"nightly", "plain", "unlisted"};
    profile.MyInviteID = "482913570";
    profile.Myinvite = {"7", "8", "9"};
    profile.NumberADDok = 100;
    profile.ExsitGame = 3;
    return profile;
}

class ShellTest : public testing::Test {
protected:
    ShellTest() { App.LogIn(Player("10231", "سارا احمدی")); }

    // Returns the labels in menu order and leaves the menu open, so a test can go on to click an
    // entry.
    std::vector<std::string> MenuOf(const QString& type) {
        Screens.Games.OpenMenu(type);
        std::vector<std::string> labels;
        for (const MenuClass& entry : Client.Pop().Menu.Entries()) labels.push_back(entry.Name);
        return labels;
    }

    // One game's key has a place of its own in a profile, where its tile's level is read: the stand-ins' keys share
    // the first.
    OfflineClient App{{StubGame("foursome", "چهارنفره", "چهار نفره، دو تیم"),
                       StubGame("nightly", "شبانه", "شب و روز، با گفت‌وگو"),
                       StubGame(std::string(Placed.Key), "جایگاه‌دار", "رتبه‌ای جدا"),
                       StubGame("plain", "ساده", "دو نفره"), StubGame("quickstart", "سریع", "دو تا چهار نفر")}};
    ClientCode& Client = App.Client;
    Shell Screens{Client};
    ClientWindow Ui{Client};
};

TEST_F(ShellTest, HomeShowsLevelsAndFavouritesOfPlayableGames) {
    EXPECT_EQ(Ui.Property(PlacedLevel, "text"), "126");
    EXPECT_FALSE(Ui.IsShown("favorite:unlisted"));
    Ui.SavePicture("home-many-games");

    // foursome starts outside the favourites and nightly inside, so the two menu clicks cover
    // adding and removing, with one message each.
    Ui.Click("tile:foursome");
    Ui.SavePicture("tile-menu");
    Ui.Click("menu/=افزودن به علاقه ها");
    Ui.WaitFor("favorite:foursome");
    Ui.Click("favorite:nightly");
    Ui.Click("menu/=حذف از علاقه ها");
    Ui.WaitForGone("favorite:nightly");
    EXPECT_THAT(App.TakeSent<Net_AddToFavorites>(), SizeIs(2));

    Ui.Click("tile:nightly/live");
    EXPECT_EQ(App.TakeSent<Net_SeeData>().at(0).Type2, "nightly");
}

TEST_F(ShellTest, EachGameHasItsOwnMenu) {
    // nightly is a favourite and has no start entry; quickstart is the reverse, and also lacks the
    // tutorial and the history.
    EXPECT_THAT(MenuOf("nightly"), ElementsAre("نمایش اتاقها", "ساخت اتاق", "گروه چت شبانه", "حذف از علاقه ها",
                                               "بازیکنان برتر", "آموزش", "تاریخچه"));
    EXPECT_THAT(MenuOf("quickstart"), ElementsAre("نمایش اتاقها", "ساخت اتاق", "شروع بازی", "گروه چت سریع",
                                                  "افزودن به علاقه ها", "بازیکنان برتر"));

    // The menu of quickstart is still open from the call above.
    Ui.Click("menu/=شروع بازی");
    const Net_primaryRoom room = App.TakeSent<Net_primaryRoom>().at(0);
    EXPECT_EQ(room.Mode, RoomMode::QuickStart);
    EXPECT_EQ(room.PlayerGameCapacity, 4);
    EXPECT_EQ(room.Roomid.size(), 6u);
}

TEST_F(ShellTest, QuickMatchFollowsTheQueueAndLeavesItWhenClosed) {
    Ui.Click("quickMatch:foursome/start");
    Ui.ClickAt("quickMatch/slider", {0.5, 0.5});
    Ui.SavePicture("quick-match-level");
    Ui.Click("quickMatch/start");
    const Net_AutoPlayData start = App.TakeSent<Net_AutoPlayData>().at(0);
    EXPECT_EQ(start.Type, "start");
    // Half of the player's level 42 in this game, as the slider was clicked at its middle.
    EXPECT_EQ(start.Level, 21);
    EXPECT_EQ(start.MaxUserCount, 4);

    const auto queue = [&](std::vector<Net_Profile> people) {
        Net_AutoPlayData data{.GameType = "foursome", .MaxUserCount = 4};
        for (const Net_Profile& person : people)
            data.AutoPlayUsers.push_back({.UserID = person.UserId, .Profile = person});
        App.Receive(data);
    };
    queue({Client.MyProfile, Player("2", "نیما")});
    // Player 2 is missing now, so that row must go, and three of four seats are taken.
    queue({Client.MyProfile, Player("3", LongName), Player("4", "مهسا")});
    Ui.WaitForGone("player:2");
    EXPECT_EQ(Ui.TextOf("quickMatch/count"), "3 / 4");
    Ui.SavePicture("quick-match");

    Ui.Back();
    EXPECT_EQ(App.TakeSent<Net_AutoPlayData>().at(0).Type, "remove");
}

// A win is credited on the room's copy of the player; the home page must not wait for a fresh profile.
TEST_F(ShellTest, ALevelFollowsTheRoomThatCreditedIt) {
    RoomRecord room{.roomStatus = RoomStatus::BackToRoom};
    room.room = {.roomType = std::string(Placed.Key), .Roomid = "5", .PlayerGameCapacity = 10};
    room.users = {{.Profile = {.Name = "سارا احمدی", .UserId = "10231", .Level = 156}, .SeatIndex = 0}};
    App.Receive(Net_RoomOrGameData{.RoomData = room});
    EXPECT_EQ(Ui.Property(PlacedLevel, "text"), "156");
    // A lower level from the room must not bring the shown 156 down, and other games keep their
    // own: foursome stays at 42.
    room.users[0].Profile.Level = 100;
    App.Receive(Net_RoomOrGameData{.RoomData = room});
    EXPECT_EQ(Ui.Property(PlacedLevel, "text"), "156");
    EXPECT_EQ(Ui.Property("tile:foursome/level", "text"), "42");
}

TEST_F(ShellTest, SettingsAreSavedOnlyWithAUsableName) {
    Ui.Click("tabs/settings");
    EXPECT_EQ(Ui.TextOf("inviteCode/value"), "482 913 570");
    EXPECT_EQ(Ui.TextOf("credit/value"), "۵۰۰٬۰۰۰");
    Ui.SavePicture("settings");
    Ui.Click("avatarLoader");
    // One character is below the shortest name of two, so the save must leave the file as it was,
    // avatar switch included.
    Ui.Type("settingsTab/name", "س");
    Ui.Click("save");
    EXPECT_TRUE(ReadSettingFile(App.Folder.Path()).AvatarLoader);

    // The leading space makes SetSettings drop both spaces. The switch is already in the file
    // before the question is answered.
    Ui.Type("settingsTab/name", " سارا جان");
    Ui.Click("save");
    EXPECT_FALSE(ReadSettingFile(App.Folder.Path()).AvatarLoader);
    Ui.Click("question/yes");
    EXPECT_EQ(App.TakeSent<Net_ProfileUpdate>().at(0).Name, "ساراجان");

    // No reply has renamed the profile, so the typed name still differs and the question comes
    // again; declining puts the old name back.
    Ui.Click("save");
    Ui.Click("question/no");
    EXPECT_EQ(Ui.TextOf("settingsTab/name"), "سارا احمدی");
}

TEST_F(ShellTest, SettingsSurviveAFolderThatCannotBeWritten) {
    // A path below a plain file cannot be created, so the save fails. The new value must still
    // hold in memory, without a saved notice.
    Client.Config.DataPath = App.Folder / "Settings.txt" / "below a file";
    Ui.Click("tabs/settings");
    Ui.Click("avatarLoader");
    Ui.Click("save");
    EXPECT_FALSE(Client.Settings.AvatarLoader);
    EXPECT_EQ(App.Notice(), "");
}

TEST_F(ShellTest, QuickMessagesAreAddedAndRemoved) {
    Ui.Click("tabs/settings");
    Ui.Click("insert");
    Ui.Type("input/field", "سلام");
    Ui.SavePicture("input");
    Ui.Click("input/yes");
    EXPECT_THAT(Client.Settings.MsgList, SizeIs(16));
    Ui.SavePicture("settings-messages");
    Ui.Click("message0");
    Ui.Click("question/yes");
    // From 16 to 14: the first message's text is in the list twice, and removal takes out both.
    EXPECT_THAT(Client.Settings.MsgList, SizeIs(14));
}

TEST_F(ShellTest, AccountRowsSendWhatWasTyped) {
    Ui.Click("tabs/settings");
    const auto answer = [&](const char* row, const char* text) {
        Ui.Click(row);
        Ui.Type("input/field", text);
        Ui.Key(Qt::Key_Return);
    };
    answer("inviter", "10231");
    EXPECT_THAT(App.TakeSent<Net_AddToDavatList>(), IsEmpty());
    // Three Persian digits and six Latin ones must arrive as nine Latin digits.
    answer("inviter", "۱۲۳456789");
    EXPECT_EQ(App.TakeSent<Net_AddToDavatList>().at(0).DavatId, "123456789");
    answer("setEmail", "sara@example.com");
    answer("restoreCode", "5512");
    const auto requests = App.TakeSent<Net_RestoreAccount>();
    EXPECT_EQ(requests.at(0).Email, "sara@example.com");
    EXPECT_EQ(requests.at(1).Code, "5512");
}

TEST_F(ShellTest, OnlyADeveloperSeesTheDeviceId) {
    // Reads the property behind the view, so the id must be absent from the data and not just
    // hidden.
    const auto shownAccount = [&] { return Screens.Settings.property("account").toMap().values(); };
    EXPECT_FALSE(shownAccount().contains(ToQt(Client.DiviceID)));
    Client.Config.Developer = true;
    Ui.Click("tabs/settings");
    EXPECT_EQ(Ui.TextOf("testText"), Client.DiviceID);
}

TEST_F(ShellTest, TheCardOffersWhatFitsTheRelation) {
    Net_Profile nima = Player("2", "نیما کریمی", "open");
    // Being BestPlayer counts for the viewer and not for the user shown, so the privileged buttons
    // stay hidden.
    nima.accountType = AccountType::BestPlayer;
    App.Receive(nima);
    Ui.WaitFor("profileCard/bestPlayer");
    Ui.SavePicture("profile-card");
    EXPECT_FALSE(Ui.IsShown("gozareshabadi"));
    Ui.Click("profileCard/inviteCode");
    EXPECT_EQ(App.Device.Clipboard, "482913570");

    // Declined, so the request for friendship is the one message sent.
    Ui.Click("block");
    Ui.Click("question/no");
    Ui.Click("friendadd");
    Ui.Click("question/yes");
    const auto sent = App.TakeSent<Net_FriendMsg>();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].msgType, "friendadd");
    EXPECT_EQ(sent[0].Reciver, "2");

    Client.MyProfile.accountType = AccountType::Admin;
    App.Receive(Player("2", "نیما کریمی", "friend"));
    Ui.WaitFor("frienddelete");
    Ui.WaitFor("gozareshabadi");
    // The card closes, but the request must still carry its user's id.
    Ui.Click("profileCard/favorite:nightly");
    EXPECT_EQ(App.TakeSent<Net_GetSavedGame>().at(0).TargeUserID, "2");
    Ui.WaitForGone("profileCard");

    // A robot's card, as a table's seat opens it, offers none of them.
    App.Receive(Player("robot3", "ربات 3", "open"));
    Ui.WaitFor("profileCard");
    // The viewer is still an admin here, so it is the robot's id that hides the last two.
    for (const char* command : {"friendadd", "block", "gozareshabadi", "setlevel"}) EXPECT_FALSE(Ui.IsShown(command));
}

TEST_F(ShellTest, FeaturesAddTabsAndButtonsWithBadges) {
    int pressed = 0;
    Screens.Home.Tabs.Add({.Id = "chats", .Label = "گفتگوها", .Icon = "forum", .Run = [&] { ++pressed; }});
    Screens.Home.Tabs.SetCount("chats", 3);
    Screens.Games.Buttons.Add({.Id = "online", .Icon = "account-multiple", .Run = [&] { ++pressed; }});
    Ui.Click("tabs/chats");
    Ui.Click("gamesTab/online");
    EXPECT_EQ(pressed, 2);
    Ui.WaitFor("tabs/chats/=3");
}

TEST_F(ShellTest, ScreensHoldOnASmallPhoneWithALongName) {
    Ui.Resize(360, 640);
    App.Receive(Player("10231", LongName, "my"));
    Ui.SavePicture("home-small");
    App.Receive(Player("2", LongName, "open"));
    Ui.SavePicture("profile-card-small");
    Ui.Click("profileCard/close");
    Ui.Click("me");
    Ui.SavePicture("settings-small");

    App.Receive(Net_loginManager{.type = "no"});
    EXPECT_EQ(Ui.Property("signUp/mobile/caret", "opacity").toDouble(), 0) << "it would cross the hint";
    Ui.Type("signUp/mobile", "0");
    EXPECT_EQ(Ui.Property("signUp/mobile/caret", "opacity").toDouble(), 1);
    // An empty number is refused with a notice before anything is sent.
    Ui.Type("signUp/mobile", "");
    Ui.Click("signUp/sendMobile");
    EXPECT_EQ(App.Notice(), "لطفا ابتدا شماره موبایل را به درستی وارد کنید");
    Ui.SavePicture("sign-up-small");
}

TEST(HelpOffer, ComesOnceAndOnlyToBeginners) {
    // 29 is the highest total that gets the offer and 30 the lowest that does not.
    for (const int total : {29, 30}) {
        OfflineClient app({}, {.HelpVideoUrl = "http://example.com/help.mp4"});
        Shell shell(app.Client);
        // The two levels add up to total: 20 and 9 give 29.
        const Net_Profile me{.UserId = "1", .Sath = {total - 9, 9}};
        app.LogIn(me);
        app.Answer(true);
        EXPECT_EQ(app.Device.Opened.size(), total == 29 ? 1u : 0u);
        app.LogIn(me);
        EXPECT_EQ(app.Question(), "");
    }
}

}  // namespace
}  // namespace pelmix
