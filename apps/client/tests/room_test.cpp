// Rooms as several people use them together, by clicks, against the real server.
#include <gtest/gtest.h>

#include "apps/testbed/test_app.h"

namespace pelmix {
namespace {

struct RoomTest : testing::Test {
    /// Sara makes a Hokm room from its list, the others see it come into theirs, and she sits down as they enter it.
    RoomTest() {
        for (TestPlayer* player : everybody) player->Click("tile:hokm/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        // Her own entry must show before the room's id is read for the guests' row.
        sara.WaitFor("user:" + ToQt(sara.Id()));
        row = "room:" + ToQt(sara.App.Lobby.Room.RoomId());
        for (TestPlayer* guest : {&nima, &mahsa, &arash}) guest->WaitFor(row);
        sara.Click("seat0");
        for (TestPlayer* guest : {&nima, &mahsa, &arash}) guest->Click(row);
    }

    // Seats the three guests; Sara took seat 0 in the constructor. A player's index in everybody
    // is also the seat number, so seat 2 is clicked by everybody[2], Mahsa.
    void SitDown() {
        for (int seat = 1; seat < 4; ++seat) everybody[seat]->Click("seat" + QString::number(seat));
        AllSee("seat0/=سارا");
        AllSee("seat1/=نیما");
        AllSee("seat2/=مهسا");
        AllSee("seat3/~آرش");
    }

    // Waits on one client after another, so each must show the path at some time, not all at the
    // same moment.
    void AllSee(const QString& path) {
        for (TestPlayer* player : everybody) player->WaitFor(path);
    }

    // Declared before the players, whose initialisers call Join on it, and so destroyed after
    // them.
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
    TestPlayer& mahsa = app.Join("مهسا");
    TestPlayer& arash = app.Join("آرش کمانگیر قهرمان البرز");
    std::vector<TestPlayer*> everybody = {&sara, &nima, &mahsa, &arash};
    QString row;
};

TEST_F(RoomTest, TheModeratorSilencesEditsExpelsAndHandsOver) {
    SitDown();
    nima.Click("setReady");
    AllSee("seat1/ready");

    sara.Click("seat2");
    sara.Click("menu/=سکوت");
    AllSee("seat2/silent");

    // The button stays held until all four clients show him speaking; only then is it released and
    // the mark expected to go.
    nima.Press("talk");
    AllSee("seat1/speaking");
    nima.Release();
    sara.WaitForGone("seat1/speaking");

    sara.Click("moderate");
    sara.Click("menu/=ویرایش بازی");
    sara.Click("control1/switch");
    sara.Click("confirm");
    AllSee("~✅");

    mahsa.Click("stickers");
    mahsa.Click("sticker:rose");
    AllSee("seat2/sticker");
    sara.SavePicture("room-of-four");

    sara.Click("seat3");
    sara.Click("menu/=اخراج");
    // Expulsion puts Arash back on the room list. He closes the notice there, and his click on the
    // same row then brings the refusal instead of the room.
    arash.WaitFor("RoomList");
    arash.Click("notice/close");
    arash.Click(row);
    arash.WaitFor("notice/=به دلیل جذابیت بیش از حد اخراج شدی");
    nima.WaitFor("seat3/=بشین");

    sara.Click("seat1");
    sara.Click("menu/=واگذاری مدیریت");
    nima.WaitFor("moderate");
    sara.WaitForGone("moderate");
    // Mahsa, who had no part in the handover, must see the mark on Nima's seat too.
    mahsa.WaitFor("seat1/moderator");
}

TEST_F(RoomTest, FourReadyPlayersStartAGameThatIsWatchedAndThenCancelledFromTheBar) {
    SitDown();
    for (TestPlayer* player : everybody) player->Click("setReady");
    AllSee("hand");

    sara.Click("reactions");
    sara.SavePicture("game-reactions");
    sara.Click("sticker:wink");
    AllSee("emoji");
    nima.SavePicture("game-bar");

    TestPlayer& watcher = app.Join("رها");
    // Hokm has no list of running games, but can be watched all the same.
    watcher.App.Lobby.Running.SendSeeGame(ToQt(sara.Client.MyRoom.room.Roomid));
    watcher.WaitFor("watching");
    // Five users are the four players and the watcher; Sara's client must count the watcher before
    // she makes the game private, which sends the watcher back to the home tiles.
    ASSERT_TRUE(WaitUntil([this] { return sara.Client.MyRoom.users.size() == 5; }));
    sara.Resize(360, 640);
    sara.Click("gameMenu");
    sara.SavePicture("game-menu-small");
    sara.Click("private");
    watcher.WaitFor("tile:hokm");
    sara.Back();

    // Three of the four ask to cancel and Arash does not, yet the game ends for all four and they
    // are back in the room.
    for (TestPlayer* player : {&sara, &nima, &mahsa}) {
        player->Click("gameMenu");
        player->Click("cancelGame");
    }
    AllSee("Room/moderator");
    EXPECT_FALSE(sara.IsShown("gameMenu"));
}

TEST(HomeControls, TheListsAndTheDevelopersPageOpenFromHome) {
    TestApp app;
    // Set before Join, so that the setting is already there when Sara's client opens.
    app.Settings.Client.Developer = true;
    TestPlayer& sara = app.Join("سارا");
    sara.Key(Qt::Key_F1);  // Hides the chat's test panel.
    sara.Click("onlineFriends");
    sara.Click("people/close");
    sara.Click("=تنظیمات");
    sara.Click("blockList");
    sara.Click("people/close");
    sara.Click("developer");
    sara.WaitFor("textSamples");
}

}  // namespace
}  // namespace pelmix
