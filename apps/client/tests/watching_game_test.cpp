// A friend comes to watch a running game as players do: from his contacts, by the join button beside the name of a
// friend who plays, into games whose running rooms no list shows. The table opens for him as it stands, and each way
// out of it takes him back where he came from, past the room that still plays the game.
#include <gmock/gmock.h>

#include "apps/testbed/chat_app.h"
#include "client/core/game_hand_off.h"
#include "platform/files/files.h"

namespace pelmix {
namespace {

// The ways out of a table: its own Back, the device's back key, and the game menu's «خروج از بازی».
struct WayOut {
    const char* Name;
    void (*Take)(TestPlayer& player);
};

const WayOut TableBack{"the table's Back", [](TestPlayer& player) { player.Click("tableBack"); }};
const WayOut BackKey{"the back key", [](TestPlayer& player) { player.Back(); }};
const WayOut MenuLeave{"the game menu", [](TestPlayer& player) {
                           player.Click("gameMenu");
                           player.Click("gameMenuSheet/leave");
                       }};

struct WatchingAFriend : testing::Test {
    WatchingAFriend() { app.MakeFriends(sara, nima); }

    static QVariant Table(const TestPlayer& player, const std::string& game, const char* property) {
        return player.Client.Games().TableOf(game)->Panel().property(property);
    }

    // Nima opens his contacts, waits until Sara is in her game, and taps the join button beside her name.
    void NimaFollowsSara(const std::string& game, const QString& table) {
        nima.Click("tabs/chats");
        nima.Click("chatTabs/bar/contacts");
        const QString row = "friends/row:" + ToQt(sara.Id());
        nima.WaitFor(row + "/=داخلِ بازی");
        nima.Click(row + "/follow");
        app.HurryUntil([&] { return nima.IsShown(table) && Table(nima, game, "isSpectator").toBool(); });
    }

    // Nima leaves the table that he watches, and is back at his contacts, where Sara still plays; the room, whose game
    // goes on, never shows.
    void NimaLeaves(const QString& table, const WayOut& way) {
        way.Take(nima);
        app.HurryUntil([&] { return !nima.IsShown(table); });
        nima.WaitFor("friends/row:" + ToQt(sara.Id()) + "/=داخلِ بازی");
        app.Skip(3s);
        EXPECT_FALSE(nima.IsShown("Room")) << way.Name;
    }

    // Sara makes a room of the game, sits, has robots sit in the seats from `firstRobotSeat` up to `seats`, is ready
    // and starts it.
    void StartWithRobots(const QString& game, int firstRobotSeat, int seats) {
        sara.Click("tile:" + game + "/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Sit(0);
        for (int seat = firstRobotSeat; seat < seats; ++seat) sara.SeatRobot(seat);
        sara.Click("setReady");
        sara.Click("start");
    }

    // Sara makes a room of the game and sits, `other` sits in the second seat, both are ready and she starts it.
    void StartWith(TestPlayer& other, const QString& game) {
        for (TestPlayer* player : {&sara, &other}) player->Click("tile:" + game + "/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Sit(0);
        other.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
        other.Click("seat1");
        sara.WaitFor("seat1/name");
        for (TestPlayer* player : {&sara, &other}) player->Click("setReady");
        sara.Click("start");
    }

    ChatApp app{TestApp::WithRobotRooms()};
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
};

// He comes in 20 s into her first guess: his ring shows what is left of it, not the whole minute.
TEST_F(WatchingAFriend, TheCodeBreakerWithTheTimeLeftOfTheTurn) {
    sara.Click("tile:fekr");
    sara.Click("menu/=شروع بازی");
    app.HurryUntil([&] { return sara.IsShown("codeBreakerTable"); });
    app.Skip(20s);
    NimaFollowsSara("fekr", "codeBreakerTable");
    nima.WaitFor("codeBreakerTable/watching");
    EXPECT_FALSE(nima.IsShown("palette:a"));
    // The table opens with the state and sets the ring from the time-left record that follows it.
    app.Await([&] { return Table(nima, "fekr", "turnSecondsLeft").toDouble() < 60; }, "the time left of the turn");
    const double left = Table(nima, "fekr", "turnSecondsLeft").toDouble();
    // Some more of it passes while his client hurries to the table.
    EXPECT_LT(left, 45);
    EXPECT_GT(left, 0);
    nima.SavePicture("app-codebreaker-watching");
    NimaLeaves("codeBreakerTable", TableBack);
}

// Arrowfell seats no robots: Ali plays against her.
TEST_F(WatchingAFriend, Arrowfell) {
    TestPlayer& ali = app.Join("علی");
    StartWith(ali, "arrowfell");
    app.Await([&] { return sara.IsShown("arrowfellTable/setupPanel"); }, "the settings");
    ali.Click("arrowfellTable/ready");
    sara.Click("start");
    app.HurryUntil([&] { return !sara.IsShown("arrowfellTable/setupPanel"); });
    NimaFollowsSara("arrowfell", "arrowfellTable");
    EXPECT_FALSE(nima.IsShown("arrowfellTable/setupPanel"));
    nima.SavePicture("app-arrowfell-watching");
    NimaLeaves("arrowfellTable", BackKey);
}

TEST_F(WatchingAFriend, AirSoccer) {
    app.SitWithRobots(sara, "airsoccer", 1);
    app.HurryUntil([&] { return sara.IsShown("airsoccerTable"); });
    NimaFollowsSara("airsoccer", "airsoccerTable");
    nima.SavePicture("app-airsoccer-watching");
    NimaLeaves("airsoccerTable", MenuLeave);
}

TEST_F(WatchingAFriend, Carrom) {
    StartWithRobots("carom", 1, 2);
    app.HurryUntil([&] { return sara.IsShown("carromTable"); });
    NimaFollowsSara("carom", "carromTable");
    nima.SavePicture("app-carrom-watching");
    NimaLeaves("carromTable", TableBack);
}

// DivOruzi has no robots: Ali plays against her.
TEST_F(WatchingAFriend, DivOruzi) {
    TestPlayer& ali = app.Join("علی");
    StartWith(ali, "vurovur");
    app.Await([&] { return sara.IsShown("divoruziTable"); }, "the table");
    NimaFollowsSara("vurovur", "divoruziTable");
    EXPECT_FALSE(nima.IsShown("selection/slots")) << "a spectator has no hand to fill";
    EXPECT_FALSE(nima.IsShown("selection/ready"));
    nima.SavePicture("app-divoruzi-watching-choice");
    for (TestPlayer* player : {&sara, &ali}) {
        for (int card : {13, 11, 14, 1, 6}) player->Click(QString("selection/card:%1").arg(card));
        player->Click("selection/ready");
    }
    app.Await([&] { return Table(nima, "vurovur", "started").toBool(); }, "the battle for the spectator");
    nima.WaitFor("watching");
    EXPECT_FALSE(nima.IsShown("gold")) << "the gold is a player's own";
    nima.SavePicture("app-divoruzi-watching");
    NimaLeaves("divoruziTable", TableBack);
}

// Mafia's running games are listed under its tile. Scripted players play one, and Sara watches it from the list and
// leaves it, each way out in turn.
TEST(WatchingMafia, EachWayOutOfTheTableLeadsHome) {
    constexpr char roomId[] = "4822";
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    std::vector<std::unique_ptr<ScriptedClient>> users;
    const auto act = [&](ScriptedClient& user, RoomActionType action, int seat = 0) {
        user.Send(
            Net_UpdateRoom{.ActionType = action, .Profile = user.Profile(), .roomid = roomId, .PlayerNumber = seat});
        user.Sync();
    };
    for (const int seat : {0, 2, 3, 4, 5}) {
        ScriptedClient& user = *users.emplace_back(app.Server.LogIn("seat" + std::to_string(seat)));
        if (users.size() == 1) {
            Net_primaryRoom room{
                .MafiaSenario = {.Rolls = {Rolls::Godfather, Rolls::Doctor, Rolls::Sniper, Rolls::Detective}},
                .roomName = "Mafia",
                .roomType = "mafia",
                .PlayerGameCapacity = 6};
            room.Modir = user.UserId();
            room.Roomid = roomId;
            user.Send(room);
            user.Expect<Net_RoomOrGameData>();
        }
        for (const auto action : {RoomActionType::AddToRoom, RoomActionType::SetSeat, RoomActionType::SetReady})
            act(user, action, seat);
    }
    act(*users[0], RoomActionType::StartGame);
    users[0]->Expect<Net_RoomOrGameData>([](const auto& data) { return data.GameData.Type() != nullptr; });

    for (const WayOut& way : {TableBack, BackKey, MenuLeave}) {
        SCOPED_TRACE(way.Name);
        sara.Click("tile:mafia/live");
        sara.Click(QString("RunningGames/game:") + roomId + "/watch");
        sara.WaitFor("mafia/tableBack");
        if (&way == &TableBack) sara.SavePicture("mafia-watching");
        way.Take(sara);
        app.HurryUntil([&] { return !sara.IsShown("mafia"); });
        sara.WaitFor("tile:mafia/live");
        app.Skip(3s);
        EXPECT_FALSE(sara.IsShown("Room"));
    }
    sara.SavePicture("mafia-watched-and-left");
}

}  // namespace
}  // namespace pelmix
