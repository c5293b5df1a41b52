// Friends, pictures and the account, by clicks, against the real servers.
#include <gmock/gmock.h>

#include "apps/client/tests/photos.h"
#include "apps/testbed/chat_app.h"
#include "client/core/profile_image_manager.h"
#include "client/core/user_lists.h"

namespace pelmix {
namespace {

// Works only for a button that raises a question: the second click waits on that question's own
// yes.
void Confirm(TestPlayer& player, const QString& button) {
    player.Click(button);
    player.Click("question/yes");
}

/// A user with the developer's controls, of which the chat's panel is put away.
TestPlayer& JoinAsDeveloper(TestApp& app, const std::string& name) {
    // The setting belongs to the whole app, not to this player, so it stays on for whoever joins
    // the same app afterwards.
    app.Settings.Client.Developer = true;
    TestPlayer& player = app.Join(name);
    player.Key(Qt::Key_F1);
    return player;
}

// The host must stand at home, where the tile is, and ends seated in seat 0, so that guests find
// the host's card by a click on that seat. From there one step back leads to the room list and a
// second one home.
void OpenRoom(TestPlayer& host) {
    host.Click("tile:hokm/rooms");
    host.Click("createRoom");
    host.Click("confirm");
    host.WaitFor("user:" + ToQt(host.Id()));
    host.Click("seat0");
}

// One friendship from start to end: asked for at a seat, accepted from the request list, used for
// an invitation, then ended by a block that is lifted again. Each step needs the state that the
// one before it left on both screens.
TEST(Friends, MeetAtASeatInviteEachOtherAndBlock) {
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = JoinAsDeveloper(app, "نیما");
    OpenRoom(nima);
    sara.Click("tile:hokm/rooms");
    sara.Click("room:" + ToQt(nima.App.Lobby.Room.RoomId()));
    sara.Click("seat0/=نیما");
    Confirm(sara, "friendadd");
    sara.WaitFor("notice/=درخواست دوستی فرستاده شد");
    for (TestPlayer* player : {&sara, &nima}) player->Client.BackToIntro();

    nima.Click("tabs/settings");
    nima.WaitFor("requestList/=1");
    nima.Click("requestList");
    nima.Click("people/row:" + ToQt(sara.Id()) + "/button0");
    nima.Click("people/close");
    EXPECT_EQ(nima.App.Shell.Settings.DeveloperRows.Find("requestList")->Count, 0);
    // She clicks nothing here: the card that she opened at his seat is still up and turns to a
    // friend's by itself once he accepts.
    sara.WaitFor("profileCard/friend");
    sara.Click("profileCard/close");

    OpenRoom(sara);
    sara.Click("invite");
    sara.SavePicture("invite-friends");
    sara.Click("people/row:" + ToQt(nima.Id()) + "/button0");
    sara.Click("people/close");
    nima.WaitFor("question/~سارا شما را به بازی حکم");
    nima.SavePicture("invitation");
    nima.Click("question/yes");
    sara.WaitFor("user:" + ToQt(nima.Id()));

    nima.Click("seat0/=سارا");
    Confirm(nima, "block");
    nima.WaitFor("profileCard/unblock");
    // The block reaches her app through the server, so it is awaited. Her friends are then read
    // once, without a wait: the friendship must be gone by the time the block is known to her.
    ASSERT_TRUE(WaitUntil([&] { return HoldsId(sara.Client.BlockMeList, nima.Id()); }));
    EXPECT_THAT(sara.Client.FriendList, testing::IsEmpty());
    nima.Click("profileCard/close");
    nima.Client.BackToIntro();
    nima.Click("blockList");
    nima.SavePicture("blocked-users");
    nima.Click("people/row:" + ToQt(sara.Id()));
    Confirm(nima, "unblock");
    nima.WaitFor("profileCard/block");
    ASSERT_TRUE(WaitUntil([&] { return sara.Client.BlockMeList.empty(); }));
    // The list of the blocked, still open under her card, no longer holds her.
    nima.Click("profileCard/close");
    nima.WaitFor("people/=کسی را بلاک نکرده‌اید");
    EXPECT_FALSE(nima.IsShown("people/row:" + ToQt(sara.Id())));
    nima.SavePicture("blocked-users-after-unblock");
}

/// Sara and Nima, friends already.
struct TwoFriends : testing::Test {
    // Members are built in the order of their declaration, before this body runs, so both players
    // have joined by the time they are made friends.
    TwoFriends() { app.MakeFriends(sara, nima); }

    ChatApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
};

TEST_F(TwoFriends, AreNotInvitedFromHomeIntoARoomThatWasLeft) {
    OpenRoom(sara);
    sara.Back();  // to the room list
    sara.Back();
    sara.Click("onlineFriends");
    // The row is awaited first; without it, the missing invite button below would prove nothing,
    // as an empty list has none either.
    sara.WaitFor("people/row:" + ToQt(nima.Id()));
    EXPECT_FALSE(sara.IsShown("people/row:" + ToQt(nima.Id()) + "/button0"));
    EXPECT_EQ(sara.Client.MyRoom.room.Roomid, "");
}

TEST_F(TwoFriends, SeeEachOtherEnterAndLeaveARoom) {
    nima.Click("tabs/chats");
    nima.Click("chatTabs/bar/contacts");
    const QString detail = "friends/row:" + ToQt(sara.Id());
    nima.WaitFor(detail + "/=آنلاین");
    OpenRoom(sara);
    nima.WaitFor(detail + "/=داخلِ اتاق");
    nima.SavePicture("friend-in-room");
    sara.Back();
    nima.WaitFor(detail + "/=آنلاین");

    // She stood at the room list; the quick match starts from home.
    sara.Back();
    sara.Click("quickMatch:hokm/start");
    sara.Click("quickMatch/start");
    app.HurryUntil([&] { return sara.IsShown("hokmTable"); });
    nima.WaitFor(detail + "/=داخلِ بازی");
    sara.Click("gameMenu");
    sara.Click("leave");
    sara.Click("question/yes");
    nima.WaitFor(detail + "/=آنلاین");
    // The leave must last: after two more minutes have been skipped, the row still has to say that
    // she is online.
    app.Skip(60s);
    app.Skip(60s);
    nima.WaitFor(detail + "/=آنلاین");
}

// The friendship begins while both are already in the room, so neither list has seen the other
// enter, yet both must show the leave.
TEST(Friends, WhoMetInARoomSeeEachOtherLeaveIt) {
    ChatApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
    OpenRoom(nima);
    sara.Click("tile:hokm/rooms");
    sara.Click("room:" + ToQt(nima.App.Lobby.Room.RoomId()));
    sara.WaitFor("seat0/=نیما");
    app.MakeFriends(sara, nima);
    nima.Back();
    nima.Back();
    sara.Back();
    sara.Back();
    for (TestPlayer* player : {&sara, &nima}) {
        TestPlayer& other = player == &sara ? nima : sara;
        player->Click("tabs/chats");
        player->Click("chatTabs/bar/contacts");
        player->WaitFor("friends/row:" + ToQt(other.Id()) + "/=آنلاین");
    }
}

TEST_F(TwoFriends, ShowTheirGamesOfTheWeekEvenWhenThereAreNone) {
    sara.Click("onlineFriends");
    sara.Click("people/row:" + ToQt(nima.Id()));
    sara.Click("profileCard/favorite:hokm");
    sara.WaitFor("SavedGames/loading");
    // The condition also acts: each look skips another second, so time goes on while the games are
    // loading.
    ASSERT_TRUE(WaitUntil([&] {
        app.Skip(1s);
        return sara.IsShown("SavedGames/empty");
    }));
}

TEST_F(TwoFriends, AnAvatarIsCroppedAndReachesTheFriendWhoIsLookingAtIt) {
    nima.Click("onlineFriends");
    // This reference is held through both rounds, so her list has to stay open and keep this row.
    const QQuickItem& row = nima.WaitFor("people/row:" + ToQt(sara.Id()));

    sara.Click("tabs/settings");
    // The second colour shows that a new picture replaces the old one. The two differ by 142 in
    // red and 130 in blue, 272 together, far over the 20 that ShowsSky allows, so the first avatar
    // can't pass for the second.
    for (const QColor sky : {QColor("#5aa9ff"), QColor("#e8697d")}) {
        Confirm(sara, "changeAvatar");
        Pick(app, sara, Landscape({1600, 1000}, sky));
        sara.WaitFor("cropper");
        sara.SavePicture("cropper-whole");
        // The crop may move only so far: its top left corner must stay in the sky, where ShowsSky
        // looks. In this picture of 1000 pixels' height the hills begin 600 down.
        sara.Drag("corner2", {-40, -40});
        sara.Drag("square", {-30, 15});
        sara.SavePicture("cropper");
        sara.Click("cropper/confirm");
        ASSERT_TRUE(WaitUntil([&] { return ShowsSky(row, sky) && ShowsSky(sara.WaitFor("settingsTab"), sky); }));
        // The first round crops in the window's starting size, the second in this small one.
        sara.Resize(360, 640);
    }
    // Whatever the square's size, the stored picture is 400 by 400. A missing file fails here too,
    // since an image that can't be loaded has no size.
    EXPECT_EQ(QImage(ToQt((app.Folder / "pictures" / (sara.Id() + ".jpg")).string())).size(), QSize(400, 400));
    sara.SavePicture("avatar-changed");
    nima.SavePicture("online-friends");
}

TEST(Avatar, CanBeTakenWithTheDevelopersCamera) {
    TestApp app;
    app.Settings.Developer.CameraFile = app.Folder / "camera.png";
    // The camera's picture has to lie at its path before the photo is taken.
    Landscape({640, 480}, Qt::blue).save(ToQt(app.Settings.Developer.CameraFile.string()));
    TestPlayer& sara = JoinAsDeveloper(app, "سارا");
    sara.Click("tabs/settings");
    sara.Click("developer");
    sara.Click("=دوربین");
    Confirm(sara, "takePhoto");
    sara.Click("cropper/confirm");
    ASSERT_TRUE(WaitUntil([&] { return sara.Client.Avatars().IsInCache(sara.Id()); }));
}

TEST(Account, AnInvitationCodeIsSharedAndCountsOnce) {
    TestApp app;
    app.Settings.Client.DownloadPageUrl = "https://example.org/pelmix";
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
    const std::string code = sara.Client.MyProfile.MyInviteID;
    sara.Click("tabs/settings");
    sara.Click("shareCode");
    sara.SavePicture("share-code");
    sara.Click("notice/close");
    EXPECT_THAT(sara.Device.Clipboard, testing::ContainsRegex("example.org/pelmix\n.*\n" + code + "\n"));

    nima.Click("tabs/settings");
    std::vector<std::string> answers;
    for (int attempt = 0; attempt < 2; ++attempt) {
        nima.Click("inviter");
        nima.Type("input/field", ToQt(code));
        nima.Click("input/yes");
        answers.push_back(nima.TextOf("notice/text"));
        // The first notice must be gone before the next attempt, or its text could be read as the
        // second answer.
        app.HurryUntil([&] { return !nima.IsShown("notice"); });
    }
    // Two different answers and a count of one: the repeated code is refused, not counted again.
    EXPECT_NE(answers[0], answers[1]);
    EXPECT_EQ(sara.TextOf("invited/value"), "1");
}

TEST(Account, AfterSigningOutAnSmsCodeRestoresIt) {
    constexpr char Number[] = "09121234567";
    TestApp app;
    app.Settings.Client.Storetype = StoreType::Myket;
    const auto signIn = [&]() -> TestPlayer& {
        TestPlayer& player = app.Open("phone");
        player.Type("signUp/mobile", Number);
        player.Click("sendMobile");
        player.WaitFor("notice/~کد ارسال شد");
        // The code is taken only after the notice says that it was sent.
        player.Type("signUp/code", ToQt(app.Server.Sms.TakeCode(Number)));
        player.Click("sendCode");
        player.WaitForGone("signUp");
        player.WaitFor("home");
        return player;
    };

    TestPlayer& first = signIn();
    // Kept as a copy, because the player is closed before the comparison.
    const std::string userId = first.Id();
    app.HurryUntil([&] { return first.IsShown("notice/close"); });
    first.Click("notice/close");
    first.Click("tabs/settings");
    first.Click("signOut");
    first.SavePicture("sign-out");
    first.Click("question/yes");
    ASSERT_TRUE(WaitUntil([&] { return first.Device.HasQuit; }));
    app.Close(first);

    // The same number on the same device name must lead back to the first account, not to a new
    // one.
    EXPECT_EQ(signIn().Id(), userId);
}

}  // namespace
}  // namespace pelmix
