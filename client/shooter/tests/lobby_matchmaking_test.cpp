// The shooter lobby's Play panel in the running app, driven by clicks, against the real master with its fleet of
// match servers: the first phone finds no room of its mode and makes one, the second joins it.
#include <gmock/gmock.h>

#include "client/shooter/lobby_page.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "testing/app/test_app.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

struct ShooterMaster {
    ShooterMaster()
        : Process({"pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "2"},
                  ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", "lobby-key"},
                                            {"PELMIX_TICKET_SECRET", TestServer::TicketSecret}}),
          Port(Process.WaitUntilListening()) {}

    ChildProcess Process;
    const uint16_t Port;
};

struct LobbyMatchmaking : testing::Test {
    void Open(TestPlayer& player) {
        player.App.ShooterLobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(master.Port));
        player.Click("shooterLobby");
        player.WaitFor("zorvLobby/play");
    }
    // The name of the room that the player's lobby joined or made, as its session knows it.
    static std::string RoomOf(TestPlayer& player) {
        return player.App.ShooterLobby.Lobby()->MasterSession.PendingJoinRoomName;
    }

    ShooterMaster master;
    TestApp app;
    TestPlayer& sara = app.Join("Sara");
    TestPlayer& dara = app.Join("Dara");
};

TEST_F(LobbyMatchmaking, TheFirstTdmCardMakesAPublicRoomAndTheSecondJoinsIt) {
    Open(sara);
    sara.SavePicture("shooter-lobby-home");
    sara.Click("zorvLobby/play");
    sara.WaitFor("zorvLobby/zorvMatchmaking/mode:TDM");
    sara.Click("zorvLobby/zorvMatchmaking/mode:TDM");
    const auto made = [&] { return sara.App.ShooterLobby.Lobby()->JustCreatedRoomName(); };
    app.Await([&] { return !made().empty(); }, "the room that the card made");
    EXPECT_THAT(made(), testing::MatchesRegex(R"(\[PUBLIC\] Sa[0-9]+)"));

    Open(dara);
    app.Await([&] { return dara.IsShown("zorvLobby/rooms/room:" + QString::fromStdString(made())); },
              "the new room in the other lobby's list");
    dara.SavePicture("shooter-lobby-rooms");
    dara.Click("zorvLobby/play");
    dara.Click("zorvLobby/zorvMatchmaking/mode:TDM");
    app.Await([&] { return RoomOf(dara) == made(); }, "the second card joining the first room");
    // Both are in the room, and each shows the other the emblem and card that his account has equipped.
    const auto cardOfOther = [&](TestPlayer& seer, TestPlayer& other) {
        shooter::zv_ShooterSession* session = seer.App.ShooterLobby.Session();
        const auto& room = session->RoomState.CurrentRoom();
        if (!room || room->Name != made()) return std::string();
        for (const shooter::PlayerPtr& player : session->RoomState.HumanPlayerList()) {
            if (player->CustomProperties->ReadString(shooter::Keys::BridgeUserIdKey) == other.Id()) {
                return player->CustomProperties->ReadString(shooter::Keys::CardIdKey);
            }
        }
        return std::string();
    };
    app.Await([&] { return cardOfOther(dara, sara) == "0&0" && cardOfOther(sara, dara) == "0&0"; },
              "both in the room with their cards");
}

}  // namespace
}  // namespace pelmix
