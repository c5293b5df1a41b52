// The whole lobby as a newcomer meets it: every tile of the home page, and every game that robots play, reached by
// clicks alone and at its table within a minute of the window opening.
#include <gmock/gmock.h>

#include <QFile>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "games/client_games.h"
#include "games/server_games.h"
#include "server/hub/server_code.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"

namespace pelmix {
namespace {

// A game that a newcomer can play alone, and how its table says that his first move has come: both from its entry.
struct SoloGame {
    std::string Key;
    TableTurn Turn;
};

std::ostream& operator<<(std::ostream& out, const SoloGame& game) {
    return out << game.Key;
}

bool RobotsPlay(const GameDescriptor& game) {
    return game.QuickMatch || game.QuickStartSeats > 0 || game.RobotRooms;
}

std::vector<SoloGame> SoloGames() {
    std::vector<SoloGame> games;
    for (const GameClientEntry& entry : ClientGames()) {
        if (RobotsPlay(entry.Game)) games.push_back({entry.Game.Key, entry.Turn});
    }
    return games;
}

constexpr Duration AMinute = 60s;

struct PlayingAlone : testing::TestWithParam<SoloGame> {
    // As the real server does, it keeps rooms of robots open.
    TestApp app{{.Configure = [](ServerSettings& settings) { settings.Rooms.RobotRooms.IsEnabled = true; }}};
};

// The tile offers one of three ways: the quick match on the home page, the quick start of its menu, or a room that
// the server keeps full of robots but for one seat.
TEST_P(PlayingAlone, ANewcomerIsAtTheTableWithinAMinute) {
    const SoloGame& game = GetParam();
    ASSERT_FALSE(game.Turn.Table.empty() || game.Turn.Properties.empty()) << "its entry tells not how he may move";
    const QString table = ToQt(game.Turn.Table);
    const Duration opened = app.Server.Time().Now();
    TestPlayer& sara = app.Join("سارا");
    const GameDescriptor* descriptor = sara.Client.Games().Descriptors().Find(game.Key);
    ASSERT_NE(descriptor, nullptr);

    if (descriptor->QuickMatch) {
        sara.Click("quickMatch:" + ToQt(game.Key) + "/start");
        sara.Click("quickMatch/start");
    } else if (descriptor->QuickStartSeats > 0) {
        sara.Click("tile:" + ToQt(game.Key));
        sara.Click("menu/=شروع بازی");
    } else {
        ASSERT_TRUE(descriptor->RobotRooms) << "nothing lets a newcomer play it alone";
        RoomRegistry& rooms = app.Server.Code().Rooms().Context().Registry;
        app.HurryUntil([&] { return !rooms.RoomsOfType(game.Key, RoomStatus::InRoom).empty(); });
        sara.Click("tile:" + ToQt(game.Key) + "/rooms");
        sara.Click("room:" + ToQt(rooms.RoomsOfType(game.Key, RoomStatus::InRoom).front()->Summary()->Roomid));
        sara.Click("seat" + QString::number(descriptor->RobotRooms->Robots));
        sara.Click("setReady");
        app.HurryUntil([&] { return sara.CanClick("start") || sara.IsShown(table); });
        if (!sara.IsShown(table)) sara.Click("start");
    }
    const auto mayMove = [&] {
        if (!sara.IsShown(table)) return false;
        const Screen& panel = sara.Client.Games().TableOf(game.Key)->Panel();
        return std::ranges::any_of(game.Turn.Properties,
                                   [&](const std::string& turn) { return panel.property(turn.c_str()).toBool(); });
    };
    // He is at the table, with the game running, within the minute; his first move comes when the game gives it to
    // him, which robots' turns may put later (Monopoly's robots sit first, and a six gives one a turn more).
    app.HurryUntil([&] { return sara.IsShown(table); });
    EXPECT_LE(app.Server.Time().Now() - opened, AMinute);
    app.HurryUntil(mayMove);
    sara.SavePicture("alone-" + ToQt(game.Key));
}

INSTANTIATE_TEST_SUITE_P(EveryRobotGame, PlayingAlone, testing::ValuesIn(SoloGames()),
                         [](const auto& info) { return info.param.Key; });

// The client's robot games are the server's: none that the server lets robots play is left out.
TEST(PlayingAloneCases, ListEveryGameThatRobotsPlay) {
    std::set<std::string> listed, robotGames;
    for (const SoloGame& game : SoloGames()) listed.insert(game.Key);
    const GameCatalog served = ServerGames();
    for (const GameDescriptor& game : served.Descriptors().All()) {
        if (RobotsPlay(game)) robotGames.insert(game.Key);
    }
    EXPECT_EQ(listed, robotGames);
}

TEST(HomeTiles, EachShowsItsOwnPictureNameLevelRoomsFormAndBestPlayers) {
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    for (const GameDescriptor& game : sara.Client.Games().Descriptors().All()) {
        SCOPED_TRACE(game.Key);
        const QString tile = "tile:" + ToQt(game.Key);
        const QString icon = sara.Property(tile, "iconUrl").toString();
        EXPECT_EQ(icon, ToQt(game.Icon));
        EXPECT_FALSE(icon.endsWith("/other.svg"));
        EXPECT_TRUE(QFile::exists(icon.mid(3))) << icon.toStdString();
        EXPECT_EQ(sara.Property(tile, "name").toString(), ToQt(game.Name));
        EXPECT_EQ(sara.TextOf(tile + "/level"), std::to_string(sara.Property(tile, "level").toInt()));

        sara.Click(tile + "/rooms");
        sara.WaitFor("RoomList");
        sara.Back();
        sara.Click(tile);
        sara.Click("menu/=ساخت اتاق");
        sara.WaitFor(game.OwnForm ? "chooseScenario" : "confirm");
        sara.Back();
        sara.Click(tile);
        sara.Click("menu/=بازیکنان برتر");
        sara.WaitFor("bestPlayers");
        sara.Back();
    }
    sara.Resize(360, 640);
    ASSERT_TRUE(sara.ComesToRest());
    sara.SavePicture("home-tiles-small");
    sara.Click("tile:shelem");
    ASSERT_TRUE(sara.ComesToRest());
    sara.SavePicture("tile-menu-small");
    sara.Click("menu/=ساخت اتاق");
    ASSERT_TRUE(sara.ComesToRest());
    sara.SavePicture("create-form-small");
}

}  // namespace
}  // namespace pelmix
