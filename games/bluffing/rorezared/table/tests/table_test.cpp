/*
 * Plays the table through a whole offline client: server records go in, and the checks read the
 * drawn items, the noted voice and the records sent back. The fixture holds one room and builds
 * views of it for a chosen viewer. A test sends such a view first, since it sets the seats and
 * roles, and then the events that move the game on. Clicks go through the window, while direct
 * calls on the table reach past a blocked button to see that the table itself refuses. Messages
 * and endings that close by themselves are reached by advancing the loop's clock.
 */
#include <gmock/gmock.h>

#include <QQuickItem>

#include "client/core/collaborators.h"
#include "client/core/game_hand_off.h"
#include "games/bluffing/rorezared/table/client_entry.h"
#include "games/bluffing/rorezared/table/rorezared_table.h"
#include "testing/client/noted_voice.h"
#include "testing/client/offline_client.h"

namespace pelmix::rorezared {
namespace {

using testing::ElementsAre;
using enum CubaRolls;

const std::string Me = "1001";

// Five players: the godfather "god", then "1001" (the viewer, first in passing order), "ali", "reza" and "nima".
struct RoreZaredTableTest : testing::Test {
    RoreZaredTableTest() {
        app.Client.Install(voice);
        app.LogIn();
        room = RunningRoom(GameKey, "555",
                           {{"god", "پدر"},
                            {"1001", "سارا"},
                            {"ali", "علی"},
                            {"reza", "رضا محمدی‌نژاد"},
                            {"nima", "Nima_77"}});
    }

    // A view for `viewer` that shows these roles (None where hidden).
    RoreZaredAction View(const std::string& viewer, Actions action = Actions::None, std::vector<CubaRolls> roles = {}) {
        const std::vector<std::string> order = {"1001", "ali", "reza", "nima", "god"};
        // Short lists are filled up with None, so {None, FBI} gives ali the FBI role and hides the
        // other three. The godfather is not in the list: his role is always shown.
        roles.resize(4, None);
        RoreZaredAction view{
            .RoomId = "555", .MainPlayerUserId = viewer, .IsFullData = true, .Action = action, .Smoke = "0;0"};
        // MyIndex is the place in passing order plus one: 1001 is 1, reza is 3 and the godfather
        // is 5. The killer's question counts on these numbers.
        for (int i = 0; i < 5; ++i) {
            view.Players.push_back({.Roll = i == 4 ? Godfather : roles[i],
                                    .UserId = order[i],
                                    .IsFirstPlayer = i == 0,
                                    .IsLastPlayer = i == 3,
                                    .MyIndex = i + 1});
        }
        return view;
    }
    void Send(const RoreZaredAction& data) {
        // Each record travels with the room as it is at that moment, so a test that changes the
        // users must do it before it sends.
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_RoreZaredGame{data}});
    }
    void SendEvent(Actions action, std::string target = "", std::string sender = "") {
        Send({.RoomId = "555", .Action = action, .TargetId = std::move(target), .SenderId = std::move(sender)});
    }
    // Each record becomes its action number, a colon and its target: "20:ali", or "7:" when there
    // is no target. Comparing the whole list also catches a record too many.
    std::vector<std::string> Sent() {
        std::vector<std::string> codes;
        for (const auto& sent : app.TakeSent<Net_RoreZaredGame>()) {
            const RoreZaredAction& a = sent.RoreZaredGameData;
            codes.push_back(std::to_string(static_cast<int>(a.Action)) + ":" + a.TargetId);
        }
        return codes;
    }
    RoreZaredTable& Table() { return static_cast<RoreZaredTable&>(*app.Client.Games().TableOf(GameKey)); }
    // The godfather's phone once the box is back.
    void AsGodfather() {
        // The constructor has already logged in as the default user. The change of user comes
        // before the view, which is made out to "god".
        app.LogIn(OfflineClient::Person("god", "پدر"));
        Send(View("god"));
        SendEvent(Actions::StartedGame);
    }

    // The order of these members matters: the client uses the voice and the window uses the
    // client, and members are destroyed in reverse, so each outlives its user.
    NotedVoice voice;
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
};

TEST_F(RoreZaredTableTest, TheGodfatherTakesAtMostFiveDiamondsAndNoToken) {
    app.LogIn(OfflineClient::Person("god", "پدر"));
    RoreZaredAction opening = View("god", Actions::ShowBoxToGodfather);
    // Two lists joined by a slash: what the box holds now, then what it held in full. Both start
    // with the diamonds, so the count reads 15/15 and, five takes later, 10/15.
    opening.TargetId = "15;1;0;1;0;1/15;1;0;1;0;1";
    opening.WaitTime = 5;
    Send(opening);
    EXPECT_EQ(ui.TextOf("bigBox/take:Diamond/count"), "15/15");
    EXPECT_FALSE(ui.CanClick("bigBox/take:FBI"));
    ui.SavePicture("rorezared-godfather-box");
    for (int i = 0; i < 5; ++i) ui.Click("bigBox/take:Diamond");
    EXPECT_FALSE(ui.CanClick("bigBox/take:Diamond")) << "a sixth is not his";
    // Goes past the blocked button straight to the table. Had this sixth take been let through,
    // the list below would hold six entries and the count would read 9/15.
    Table().Take("Diamond");
    EXPECT_EQ(Sent(), std::vector<std::string>(5, "7:"));
    EXPECT_EQ(ui.TextOf("bigBox/take:Diamond/count"), "10/15");
    EXPECT_EQ(ui.TextOf("myRole/roleName"), "پدرخوانده");

    SendEvent(Actions::ShowBox);
    EXPECT_FALSE(ui.IsShown("bigBox"));
    ui.WaitFor("seat:god/box");
}

TEST_F(RoreZaredTableTest, BackAsksWhetherToLeaveTheGame) {
    AsGodfather();
    // The caption and its timer run along the top strip and stop short of the Back.
    const QQuickItem* back = ui.Find("tableBack");
    const QQuickItem* caption = ui.Find("caption");
    // Stops the test here if either item is missing, since both are dereferenced below.
    ASSERT_TRUE(back && caption);
    // Both edges are mapped to the scene because the two items need not share a parent: the
    // caption's right edge against the left edge of Back.
    EXPECT_LE(caption->mapToScene({caption->width(), 0}).x(), back->mapToScene({0, 0}).x());
    EXPECT_TRUE(app.LeavesByBack(ui));
}

TEST_F(RoreZaredTableTest, TheFirstPasserRemovesATokenThenTakesOneAndIsBlocked) {
    Send(View(Me));
    RoreZaredAction box = View(Me, Actions::SendBox);
    box.TargetId = Me;
    // With SendBox the target names the holder, so the contents travel in SenderId, not in
    // TargetId as they do for the godfather.
    box.SenderId = "10;1;0;1;0;1/15;1;0;1;0;1";
    box.WaitTime = 10;
    Send(box);
    ui.WaitFor("bigBox/removal");
    ui.SavePicture("rorezared-passer-box");
    ui.Click("bigBox/removeYes");
    // While a removal is pending only tokens can be tapped, so a diamond is blocked although the
    // box still has ten.
    EXPECT_FALSE(ui.CanClick("bigBox/take:Diamond"));
    ui.Click("bigBox/take:FBI");
    EXPECT_EQ(ui.TextOf("topMessage"), "یک ژتون نقش اف بی ای رو از بازی حذف کردین!");
    EXPECT_EQ(ui.TextOf("bigBox/take:FBI/count"), "0/1");
    app.Loop.Advance(3100ms);
    EXPECT_FALSE(ui.IsShown("topMessage"));
    ui.Click("bigBox/take:Loyal");
    // Three clicks make only two records, the removal and then the token taken. The checks after
    // this need no answer from the server: the table blocks the items and shows the new role by
    // itself.
    EXPECT_THAT(Sent(), ElementsAre("15:", "12:"));
    for (const char* item : {"Diamond", "Driver", "Loyal"}) EXPECT_FALSE(ui.CanClick(QString("bigBox/take:") + item));
    EXPECT_EQ(ui.TextOf("myRole/roleName"), "وفادار");
    ui.Resize(360, 640);
    ui.SavePicture("rorezared-passer-box-small");
}

TEST_F(RoreZaredTableTest, OthersSeeOnlyWhoHoldsTheBoxAndAForcedDiamondCountsOnce) {
    Send(View(Me));
    RoreZaredAction box = View(Me, Actions::SendBox);
    box.TargetId = "ali";
    Send(box);
    EXPECT_FALSE(ui.IsShown("bigBox"));
    ui.WaitFor("seat:ali/box");
    ui.SavePicture("rorezared-passing");
    // Here the target is the count and the sender the item's name. The three diamonds must give
    // exactly 3, and they make the viewer a thief without a tap of his.
    SendEvent(Actions::ForceToSetRoll, "3", "Diamond");
    EXPECT_EQ(Table().Taken().at("Diamond"), 3);
    EXPECT_EQ(Table().MyRoll(), Thief);
    ui.Click("myItems");
    EXPECT_THAT(ui.TextOf("itemPanel/items"), testing::StartsWith("الماس: 3"));
    // The counts are drawn in Persian digits, as the seats' numbers are.
    EXPECT_TRUE(ui.Property("itemPanel/items", "drawnText").toString().contains(u"الماس: ۳"));
    ui.SavePicture("rorezared-items");
    ui.Click("itemPanel/closeItems");
    ui.Click("myRole");
    EXPECT_THAT(ui.TextOf("help/helpText"), testing::HasSubstr("همه ی دزد ها"));
    ui.SavePicture("rorezared-help");
}

TEST_F(RoreZaredTableTest, OneWhoComesBackSeesTheStepThatRunsAndWhatHeTook) {
    RoreZaredAction back = View(Me, Actions::StartedGame, {Thief});
    // Players[0] is the viewer. This single view has to restore the caption, his seat's diamonds
    // and his own items, as no earlier event reached this client.
    back.Players[0].DiamondCount = 4;
    Send(back);
    EXPECT_EQ(ui.TextOf("caption"), "پدرخوانده بازجویی می‌کند");
    EXPECT_EQ(ui.TextOf("seat:1001/diamonds"), "4");
    ui.Click("myItems");
    EXPECT_THAT(ui.TextOf("itemPanel/items"), testing::StartsWith("الماس: 4"));
    ui.Click("itemPanel/closeItems");

    app.LogIn(OfflineClient::Person("ali", "علی"));
    // The view carries no list of items: the one FBI token in ali's panel comes from his role
    // alone.
    Send(View("ali", Actions::StartedGame, {None, FBI}));
    ui.Click("myItems");
    EXPECT_THAT(ui.TextOf("itemPanel/items"), testing::HasSubstr("ژتون اف بی ای: 1"));
}

TEST_F(RoreZaredTableTest, TheGodfatherGivesTheFloorAccusesAndAlwaysTalks) {
    AsGodfather();
    EXPECT_TRUE(voice.Talks) << "the godfather talks for the whole questioning";
    EXPECT_EQ(voice.Room, "555");
    ui.Click("seat:ali/tap");
    ui.Click("accuse");
    ui.Click("seat:reza/tap");
    // The accusation uses up the mode, and every further tap waits for the server; ContinueGame
    // below frees the seats again.
    EXPECT_FALSE(ui.CanClick("seat:nima/tap")) << "one accusation a tap";
    EXPECT_THAT(Sent(), ElementsAre("20:ali", "23:reza"));
    // CloseMic ends the floor of a player, but the godfather's microphone must stay open through
    // it.
    SendEvent(Actions::CloseMic);
    EXPECT_TRUE(voice.Talks);
    SendEvent(Actions::ContinueGame);
    EXPECT_TRUE(ui.CanClick("seat:nima/tap"));
    ui.SavePicture("rorezared-questioning");
}

// His own seat takes no accusation, which the server would drop and leave him with no seat to tap until the next word.
TEST_F(RoreZaredTableTest, TheGodfatherCannotAccuseHimself) {
    AsGodfather();
    EXPECT_TRUE(ui.CanClick("seat:god/tap")) << "he may give himself the floor";
    ui.Click("accuse");
    EXPECT_FALSE(ui.CanClick("seat:god/tap"));
    // The direct call must send nothing, and must not use up the accusation either: the tap on
    // reza that follows still goes out as 23 and not as 20, which would give him the floor.
    Table().TapSeat("god");
    EXPECT_THAT(Sent(), ElementsAre());
    ui.Click("seat:reza/tap");
    EXPECT_THAT(Sent(), ElementsAre("23:reza"));
}

TEST_F(RoreZaredTableTest, APlayerGivenTheFloorIsToldAndLosesItToTheNext) {
    Send(View(Me, Actions::None, {Tramp}));
    SendEvent(Actions::StartedGame);
    SendEvent(Actions::OpenMic, Me);
    EXPECT_TRUE(voice.Talks);
    ui.WaitFor("micBanner");
    ui.WaitFor("seat:1001/mic");
    ui.SavePicture("rorezared-floor");
    // No CloseMic comes in between: giving the floor to ali is itself what takes it from the
    // viewer, so his microphone, banner and seat mark must all go on this one event.
    SendEvent(Actions::OpenMic, "ali");
    EXPECT_FALSE(voice.Talks);
    EXPECT_FALSE(ui.IsShown("micBanner"));
    ui.WaitFor("seat:ali/mic");
    EXPECT_FALSE(ui.IsShown("seat:1001/mic"));
    ui.Click("speaker");
    EXPECT_FALSE(voice.Hears);
}

TEST_F(RoreZaredTableTest, AKillerIsAskedAboutTheAccusedBySeatNumber) {
    Send(View(Me, Actions::None, {Killer}));
    SendEvent(Actions::StartedGame);
    // The target is the accused and the sender the killer who is asked. The question names reza by
    // his number, 3, and the answer is sent without a target.
    SendEvent(Actions::WakeupKiller, "reza", Me);
    EXPECT_EQ(ui.TextOf("killer/question"),
              "پدرخوانده به بازیکن شماره 3 گفته جیباشو خالی کنه، میخوای بازیکن شماره 3 بکشی؟");
    EXPECT_TRUE(ui.Property("killer/question", "drawnText").toString().contains(u"شماره ۳ بکشی"));
    ui.SavePicture("rorezared-killer");
    ui.Click("killer/kill");
    EXPECT_THAT(Sent(), ElementsAre("25:"));
    EXPECT_FALSE(ui.IsShown("killer"));
}

TEST_F(RoreZaredTableTest, APlayerPutOutOfTheGameIsToldSoInsteadOfTheQuestioning) {
    RoreZaredAction view = View(Me, Actions::None, {Tramp});
    Send(view);
    SendEvent(Actions::StartedGame);
    EXPECT_EQ(ui.TextOf("caption"), "پدرخوانده بازجویی می‌کند");
    view.Players[0].IsKilled = true;
    view.Players[0].ShowThisRollForOtherPlayers = true;
    // A second view in the middle of the game brings the news. The ContinueGame after it must not
    // put the questioning caption back for a player who is out.
    Send(view);
    SendEvent(Actions::ContinueGame);
    EXPECT_EQ(ui.TextOf("caption"), "از بازی کنار گذاشته شدید");
    ui.SavePicture("rorezared-out");
}

TEST_F(RoreZaredTableTest, ACaughtThiefIsShownAndTheEndListsTheWinners) {
    Send(View(Me, Actions::None, {Loyal}));
    SendEvent(Actions::StartedGame);
    // This event uses its fields in its own way: the sender is the number of diamonds and Smoke is
    // the role's name, not the pair of counts a view has there.
    RoreZaredAction caught{
        .RoomId = "555", .Action = Actions::KillThef, .TargetId = "ali", .SenderId = "4", .Smoke = "Thief"};
    Send(caught);
    EXPECT_EQ(ui.TextOf("seat:ali/roleName"), "دزد");
    EXPECT_EQ(ui.TextOf("seat:ali/diamonds"), "4");
    // The list ends in a semicolon, which must not add a third, empty winner. Names come from the
    // room, and the viewer has won because his id is listed.
    SendEvent(Actions::EndGame, "1001;god;", "Godfather");
    EXPECT_EQ(ui.TextOf("endGame/winners"), "گروه برنده : پدرخوانده\n1) سارا\n2) پدر\n");
    EXPECT_EQ(ui.TextOf("endGame/result"), "برنده شدین");
    ui.SavePicture("rorezared-end");
    ui.Resize(360, 640);
    ui.SavePicture("rorezared-end-small");
}

TEST_F(RoreZaredTableTest, ASpectatorWatchesAndSeesTheEndTooButSendsNothing) {
    room.users.push_back({.Profile = {.Name = "سارا", .UserId = Me}, .IsSpectator = true});
    // Drops the viewer's seated entry and spares the spectator one just added under the same id,
    // so the room knows him only as a spectator.
    std::erase_if(room.users, [](const SessionUser& u) { return u.Profile.UserId == Me && !u.IsSpectator; });
    RoreZaredAction view = View(SpectatorId);
    // Takes his id out of the game's list as well; otherwise the view would still seat him as the
    // first passer.
    view.Players[0].UserId = "sam";
    Send(view);
    ui.WaitFor("watching");
    EXPECT_FALSE(ui.IsShown("stickers"));
    // The sticker buttons are hidden from him, so the call goes to the table directly to show that
    // it sends nothing.
    Table().SendSticker(2);
    EXPECT_THAT(Sent(), testing::IsEmpty());
    SendEvent(Actions::EndGame, "ali;", "FBI");
    EXPECT_EQ(ui.TextOf("endGame/result"), "بازی تمام شد");
    app.Loop.Advance(5100ms);
    EXPECT_FALSE(ui.IsShown("rorezaredTable")) << "spectators leave the table after the end too";
}

TEST_F(RoreZaredTableTest, TenPlayersFitTheSmallWindow) {
    RoreZaredAction view = View(Me, Actions::None, {Thief});
    // The godfather must stay last in passing order, so he is taken off, p5 to p9 are added with
    // numbers 5 to 9, and he returns as number 10.
    view.Players.pop_back();
    for (int i = 5; i < 10; ++i) {
        const std::string id = "p" + std::to_string(i);
        room.users.push_back({.Profile = {.Name = "بازیکن شماره " + std::to_string(i), .UserId = id}});
        view.Players.push_back({.UserId = id, .MyIndex = i});
    }
    view.Players.push_back({.Roll = Godfather, .UserId = "god", .MyIndex = 10});
    view.Players[8].IsLastPlayer = true;
    view.Smoke = "1;2";
    Send(view);
    SendEvent(Actions::StartedGame);
    ui.Resize(360, 640);
    for (const MiniMafiaCubaPlayer& p : view.Players)
        EXPECT_TRUE(ui.CanClick(ToQt("seat:" + p.UserId + "/name")) || ui.IsShown(ToQt("seat:" + p.UserId + "/name")))
            << p.UserId;
    EXPECT_EQ(ui.TextOf("smoke"), "سیگار 1/2");
    ui.SavePicture("rorezared-ten-small");
}

}  // namespace
}  // namespace pelmix::rorezared
