// Five players play RoreZared to its end by clicks, against the real server and voice relay.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "apps/testbed/ear.h"
#include "apps/testbed/test_app.h"
#include "apps/testbed/voice_relay_bed.h"
#include "client/core/game_hand_off.h"
#include "client/core/popups/popups.h"
#include "games/bluffing/rorezared/table/rorezared_table.h"
#include "platform/log/log_capture.h"

namespace pelmix::rorezared {
namespace {

using Players = std::vector<TestPlayer*>;

RoreZaredTable& TableOf(TestPlayer& player) {
    return static_cast<RoreZaredTable&>(*player.Client.Games().TableOf(GameKey));
}

QString SeatOf(const TestPlayer& player, const char* part) {
    return ToQt("seat:" + player.Id() + "/" + part);
}

class WholeGame : public testing::Test {
protected:
    void Act(TestPlayer& player, RoomActionType action, int seat = 0) {
        player.Client.SendDataToServer(Net_UpdateRoom{
            .ActionType = action, .Profile = player.Client.MyProfile, .roomid = roomId, .PlayerNumber = seat});
    }

    void SitDown(TestPlayer& player, int seat) {
        Act(player, RoomActionType::AddToRoom);
        Act(player, RoomActionType::SetSeat, seat);
        Act(player, RoomActionType::SetReady);
    }

    int Ready() { return static_cast<int>(std::ranges::count(god.Client.MyRoom.users, true, &SessionUser::IsReady)); }

    // The passer whose big box is open, once one is.
    TestPlayer& NextHolder(const Players& done) {
        TestPlayer* holder = nullptr;
        app.HurryUntil([&] {
            for (TestPlayer* player : players) {
                if (TableOf(*player).IsBigBoxOpen() && !std::ranges::count(done, player)) holder = player;
            }
            return holder != nullptr;
        });
        return *holder;
    }

    LogCapture log;
    VoiceRelayBed voice;
    TestApp app{voice.ServerOptions()};
    TestPlayer& god = app.Join("پدرخوانده‌ی بازی");
    Players players;
    std::string roomId;
};

TEST_F(WholeGame, TheGodfatherFindsEveryDiamond) {
    god.Client.RoomBrowser().SubmitRoom({.roomType = GameKey, .PlayerGameCapacity = MostPlayers});
    ASSERT_TRUE(WaitUntil([&] { return god.Client.MyRoomUser(); }));
    roomId = god.Client.MyRoom.room.Roomid;
    SitDown(god, 0);
    for (int i = 1; i < FewestPlayers; ++i) players.push_back(&app.Join(fmt::format("بازیکن {}", i)));
    // Four are too few: the room does not start. The last comes in once the start has been refused, so that his
    // readiness never races the request.
    for (int i = 1; i < FewestPlayers - 1; ++i) SitDown(*players[i - 1], i);
    ASSERT_TRUE(WaitUntil([&] { return Ready() == FewestPlayers - 1; }));
    Act(god, RoomActionType::StartGame);
    app.Skip(1s);
    EXPECT_NE(god.Client.MyRoom.roomStatus, RoomStatus::InGame);
    SitDown(*players.back(), FewestPlayers - 1);
    ASSERT_TRUE(WaitUntil([&] { return Ready() == FewestPlayers; }));
    EXPECT_NE(god.Client.MyRoom.roomStatus, RoomStatus::InGame);
    Act(god, RoomActionType::StartGame);

    // The godfather alone looks into the full box, and takes one diamond.
    god.WaitFor("bigBox/take:Diamond");
    EXPECT_EQ(god.TextOf("bigBox/take:Diamond/count"), "15/15");
    EXPECT_EQ(god.TextOf("bigBox/take:Loyal/count"), "1/1");
    for (TestPlayer* player : players) EXPECT_FALSE(TableOf(*player).IsBigBoxOpen());
    god.SavePicture("rorezared-real-godfather");
    god.Click("bigBox/take:Diamond");

    // The first passer keeps every token and takes the loyal one, the second all the diamonds, the third the
    // driver's token, and the last takes nothing.
    Players done;
    TestPlayer& loyal = *done.emplace_back(&NextHolder(done));
    loyal.Click("bigBox/removeNo");
    loyal.Click("bigBox/take:Loyal");
    TestPlayer& thief = *done.emplace_back(&NextHolder(done));
    EXPECT_EQ(thief.TextOf("bigBox/take:Diamond/count"), "14/15");
    thief.SavePicture("rorezared-real-passer");
    for (int i = 0; i < 14; ++i) thief.Click("bigBox/take:Diamond");
    TestPlayer& driver = *done.emplace_back(&NextHolder(done));
    driver.Click("bigBox/take:Driver");
    TestPlayer& tramp = *done.emplace_back(&NextHolder(done));
    app.HurryUntil([&] { return TableOf(god).ShowsAccuseButton(); });
    // The server tells each phone apart, and the godfather's may hear first.
    ASSERT_TRUE(WaitUntil([&] {
        return TableOf(tramp).MyRoll() != CubaRolls::None && TableOf(thief).MyRoll() != CubaRolls::None;
    })) << "each passer's roll on his own phone";
    EXPECT_EQ(TableOf(tramp).MyRoll(), CubaRolls::Tramp);
    EXPECT_EQ(TableOf(thief).MyRoll(), CubaRolls::Thief);
    EXPECT_EQ(thief.TextOf(SeatOf(thief, "diamonds")), "14");
    EXPECT_FALSE(loyal.IsShown(SeatOf(thief, "diamonds"))) << "another's pocket is hidden";

    // The godfather talks all along; the one given the floor is heard too.
    god.Click(SeatOf(loyal, "tap"));
    loyal.WaitFor("micBanner");
    // What the listener's phone plays, from now on.
    const auto hears = [&](TestPlayer& listener, const TestPlayer& speaker) {
        const Ear ear(app, listener);
        return WaitUntil([&] {
            const std::vector<std::string> speakers = listener.App.Voice.Connection.RemoteSpeakers();
            return ear.Strength(TestPhone::VoiceHertz) > 0.3 && std::ranges::count(speakers, speaker.Id()) > 0;
        });
    };
    EXPECT_TRUE(hears(god, loyal)) << "the godfather does not hear the floor";
    EXPECT_TRUE(hears(tramp, god)) << "a player does not hear the godfather";
    EXPECT_EQ(std::ranges::count(god.App.Voice.Connection.RemoteSpeakers(), thief.Id()), 0)
        << "one without the floor is heard";
    loyal.SavePicture("rorezared-real-floor");

    god.Click("accuse");
    god.Click(SeatOf(thief, "tap"));
    app.HurryUntil([&] { return loyal.IsShown("endGame"); });
    EXPECT_EQ(loyal.TextOf("endGame/result"), "برنده شدین");
    EXPECT_EQ(god.TextOf("endGame/result"), "برنده شدین");
    app.HurryUntil([&] { return thief.IsShown("endGame"); });
    EXPECT_EQ(thief.TextOf("endGame/result"), "باختید");
    EXPECT_EQ(thief.TextOf(SeatOf(thief, "roleName")), "دزد");
    thief.SavePicture("rorezared-real-end");
    app.HurryUntil([&] { return !loyal.IsShown("rorezaredTable"); });
    EXPECT_NE(driver.Client.MyRoom.roomStatus, RoomStatus::InGame);
}

}  // namespace
}  // namespace pelmix::rorezared
