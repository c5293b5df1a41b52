// A shooter match handed over from an app room, by clicks, against the real app server in this process and the real
// shooter master with its fleet of match servers beside it.
#include <gmock/gmock.h>

#include <optional>

#include "client/core/game_hand_off.h"
#include "client/shooter/game_manager.h"
#include "client/shooter/match_page.h"
#include "games/shooter/records.h"
#include "testing/app/test_app.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

constexpr char MasterKey[] = "hand-off-key";

// The master, with one idle match server kept ready, before the app server that hands its address to the rooms.
struct ShooterMaster {
    ShooterMaster()
        : Process({"pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "2"},
                  ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", MasterKey}}),
          Port(Process.WaitUntilListening()) {}

    ChildProcess Process;
    const uint16_t Port;
};

struct ShooterHandOff : testing::Test {
    TestServer::Options WithMaster() {
        return {.Configure = [this](ServerSettings& settings) {
            settings.Rooms.ZorvEndpoints = {"127.0.0.1:" + std::to_string(master.Port)};
        }};
    }

    ZorvGameManager& Manager(TestPlayer& player) {
        return dynamic_cast<ZorvGameManager&>(*player.Client.Games().TableOf("zorv"));
    }

    ShooterMaster master;
    TestApp app{WithMaster()};
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& dara = app.Join("دارا");
};

TEST_F(ShooterHandOff, TheModeratorStartsAndBothAreHandedIntoTheMatch) {
    for (TestPlayer* player : {&sara, &dara}) player->Click("tile:zorv/rooms");
    sara.Click("createRoom");
    sara.SavePicture("shooter-hand-off-form");
    sara.Click("confirm");
    sara.WaitFor("user:" + ToQt(sara.Id()));
    sara.Click("seat0");
    dara.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
    dara.Click("seat1");
    for (TestPlayer* player : {&sara, &dara}) player->WaitFor("seat1/=دارا");
    dara.Click("setReady");
    sara.Click("setReady");
    app.Await([&] { return Manager(sara).Bridge().HasStarted() || sara.IsShown("start"); }, "the start");
    if (sara.IsShown("start")) sara.Click("start");

    app.Await([&] { return Manager(sara).Bridge().HasStarted() && Manager(dara).Bridge().HasStarted(); },
              "both hand-offs");
    dara.WaitFor("externalGameLoadingScreen/attempt");
    dara.SavePicture("shooter-hand-off-cover");
    const auto* game = sara.Client.MyRoom.room.roomType == "zorv" ? &Manager(sara) : nullptr;
    ASSERT_NE(game, nullptr);
    EXPECT_THAT(Manager(sara).Manager().Session.MatchId, testing::MatchesRegex("[0-9a-f]{32}"));

    app.Await([&] { return Manager(sara).Manager().Session.IsAdmin(); }, "the admin's room on a match server");
    app.Await([&] { return !Manager(dara).Cover().IsActive() && !Manager(sara).Cover().IsActive(); },
              "both matches playing");
    sara.SavePicture("shooter-hand-off-match");
}

}  // namespace
}  // namespace pelmix
