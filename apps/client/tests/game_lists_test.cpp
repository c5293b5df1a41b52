// The best players and the running and saved games, as the real server reports them.
#include <gtest/gtest.h>

#include "apps/testbed/test_app.h"
#include "client/shell/home/game_properties.h"
#include "protocol/game_types.h"
#include "server/hub/server_code.h"

namespace pelmix {
namespace {

// Checks the home screen's lists against a real server: tiles, best players, running games and
// saved games. Scripted users fill a room under this fixed id and the server runs their game,
// while Sara, who never sits in it, looks at the lists through her client. The id is shared by the
// messages that create the room, the actions in it and the path of its row in the list. Time on
// the server moves when a test skips it, so waits for a game's outcome skip inside their
// condition.
constexpr char RoomId[] = "4821";

struct GameLists : testing::Test {
    /// Scripted users take these seats of a new room and get ready; the first is its moderator.
    void FillRoom(Net_primaryRoom room, const std::vector<int>& seats) {
        // Users are stored in the order of the seats given, not by seat number: with seats {0, 2,
        // 3, 4, 5}, users[1] sits on seat 2.
        for (const int seat : seats) {
            ScriptedClient& user = *users.emplace_back(app.Server.LogIn("seat" + std::to_string(seat)));
            // Only the first user creates the room, and waits for the answer so that the room
            // exists before anybody acts in it. The room is taken by value because its moderator
            // and id are filled in here.
            if (users.size() == 1) {
                room.Modir = user.UserId();
                room.Roomid = RoomId;
                user.Send(room);
                user.Expect<Net_RoomOrGameData>();
            }
            // Act syncs after each request, so joining, sitting and getting ready go out one at a
            // time and in this order.
            for (const auto action : {RoomActionType::AddToRoom, RoomActionType::SetSeat, RoomActionType::SetReady})
                Act(user, action, seat);
        }
    }

    static void Act(ScriptedClient& user, RoomActionType action, int seat = 0) {
        user.Send(
            Net_UpdateRoom{.ActionType = action, .Profile = user.Profile(), .roomid = RoomId, .PlayerNumber = seat});
        user.Sync();
    }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    // Declared after app, so the clients are destroyed before the server they are logged in to.
    // The pointers keep references to users valid while the vector grows.
    std::vector<std::unique_ptr<ScriptedClient>> users;
};

TEST_F(GameLists, EveryBoardGameHasItsTileAndRooms) {
    for (const char* game : {"chess", "checkers", "atallo", "dot", "domino"}) {
        SCOPED_TRACE(game);
        sara.Click(QString("tile:") + game);
        sara.WaitFor("menu/=ساخت اتاق");
        sara.Back();
    }
}

TEST_F(GameLists, TheWinnersOfHokmLeadItsBestPlayers) {
    // No StartGame is sent: with all four seats taken and ready, the game has to begin without
    // one, or the wait below fails.
    FillRoom({.roomName = "Hokm", .roomType = "hokm", .numdast = 1, .PlayerGameCapacity = 4}, {0, 1, 2, 3});
    const auto levelOf = [this](const ScriptedClient& user) {
        return StaticProfileManager::GetLevel(app.Server.Code().Db().GetProfile(user.UserId(), ""), 0);
    };
    // Nobody plays a card, so the server plays for all four.
    ASSERT_TRUE(WaitUntil([&] {
        app.Skip(2s);
        // Seats 0 and 1 are on opposing teams, so their levels differ once the result is counted.
        return levelOf(*users[0]) != levelOf(*users[1]);
    }));
    // Partners sit two seats apart: team 0 is seats 0 and 2, team 1 is seats 1 and 3.
    const int team = levelOf(*users[0]) > levelOf(*users[1]) ? 0 : 1;

    sara.Click("tile:hokm");
    sara.Click("menu/=بازیکنان برتر");
    sara.Click("periods/tab0");
    sara.WaitFor("bestPlayers/empty");
    sara.Click("periods/tab2");
    // The two winners may share the top in either order, so each needs only rank 1 or 2.
    for (const int seat : {team, team + 2})
        EXPECT_LE(std::stoi(sara.TextOf("player:" + ToQt(users[seat]->UserId()) + "/rank")), 2);
    ASSERT_TRUE(sara.ComesToRest());
    sara.SavePicture("best-players-hokm");
    sara.Click("player:" + ToQt(users[team]->UserId()));
    sara.WaitFor("profileCard");
}

TEST_F(GameLists, TheRunningAndSavedGamesSaySoWhenThereAreNone) {
    const auto shows = [this](const QString& list, const char* picture) {
        // Seeing the loading state first proves that the empty list is an answer and not just the
        // page before its data.
        sara.WaitFor(list + "/loading");
        ASSERT_TRUE(WaitUntil([&] {
            app.Skip(1s);
            return sara.IsShown(list + "/empty");
        }));
        ASSERT_TRUE(sara.ComesToRest());
        sara.SavePicture(picture);
        sara.Back();
    };
    sara.Click("tile:mafia/live");
    shows("RunningGames", "running-games-none");
    sara.Click("tile:mafia");
    sara.Click("menu/=تاریخچه");
    shows("SavedGames", "saved-games-none");
}

TEST_F(GameLists, MafiaGamesAreListedWhileTheyRunAndAfterwards) {
    // Five users sit in six places; without the moderator, users[0], that leaves four players for
    // four roles.
    const std::vector roles = {Rolls::Godfather, Rolls::Doctor, Rolls::Sniper, Rolls::Detective};
    FillRoom({.MafiaSenario = {.Rolls = roles}, .roomName = "Mafia", .roomType = "mafia", .PlayerGameCapacity = 6},
             {0, 2, 3, 4, 5});
    Act(*users[0], RoomActionType::StartGame);
    // Messages about the room alone carry no game data; the first that does shows that the game
    // has started.
    users[0]->Expect<Net_RoomOrGameData>([](const auto& data) { return data.GameData.Type() != nullptr; });

    const GameBank mafia{.Type = "mafia"};
    const GameProperties tile(sara.Client, mafia);
    tile.OpenRunedGames();
    sara.WaitFor(QString("RunningGames/game:") + RoomId);
    sara.SavePicture("running-games-real");
    sara.Back();

    // Written straight to the database instead of playing a game to its end. Sara is named in the
    // record, and her history then counts one game.
    app.Server.Code().Db().SaveGame("77", "mafia", app.Server.Time().UtcNow(), {{sara.Id(), "Godfather"}},
                                    {{users[1]->UserId(), "Doctor"}, {users[2]->UserId(), "Sniper"}}, "");
    tile.GetSavedGame();
    sara.WaitFor("SavedGames/~تعداد بازیها: 1");
    ASSERT_TRUE(sara.ComesToRest());
    sara.SavePicture("saved-games-real");
}

}  // namespace
}  // namespace pelmix
