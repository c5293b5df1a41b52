// The shooter lobby's shared pieces in the running app, driven by clicks, against the real master with its fleet of
// match servers: the waiting room's add-friend button asks the world's friend list, which is the app's own friends.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/shooter/table/lobby_page.h"
#include "testing/app/test_app.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

struct LobbyParts : testing::Test {
    LobbyParts()
        : master({"pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "2"},
                 ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", "parts-key"},
                                           {"PELMIX_TICKET_SECRET", TestServer::TicketSecret}}),
          masterPort(master.WaitUntilListening()) {}

    void Open(TestPlayer& player) {
        player.App.ShooterLobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(masterPort));
        player.Click("shooterLobby");
        player.WaitFor("zorvLobby/play");
        if (player.App.ShooterLobby.NameWanted()) player.Click("zorvLobby/playerName/nameEnter");
    }
    // The index of that player's row in the waiting room that the phone shows.
    static int RowOf(TestPlayer& viewer, const std::string& userId) {
        const auto& rows = viewer.App.ShooterLobby.WaitingRoom()->Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].UserId == userId) return static_cast<int>(i);
        }
        return -1;
    }
    static QString Row(int index) { return "zorvLobby/zorvWaitingRoom/players/player" + QString::number(index); }

    ChildProcess master;
    const uint16_t masterPort;
    TestApp app;
    TestPlayer& sara = app.Join("Sara");
    TestPlayer& dara = app.Join("Dara");
};

// In a room made by the form and joined from the list, the joiner's row of the host offers the app's friend request,
// his own row does not; the request reaches the host as the app's, and the row then says it was sent.
TEST_F(LobbyParts, AStrangersRowOffersTheAppsFriendRequestAndTheOwnRowDoesNot) {
    Open(sara);
    sara.Click("zorvLobby/newRoom");
    sara.WaitFor("zorvLobby/zorvRoomForm/createRoom");
    sara.Click("zorvLobby/zorvRoomForm/createRoom");
    app.Await([&] { return !sara.App.ShooterLobby.Lobby()->JustCreatedRoomName().empty(); }, "the room of the form");
    const QString room = QString::fromStdString(sara.App.ShooterLobby.Lobby()->JustCreatedRoomName());
    sara.WaitFor("zorvLobby/zorvWaitingRoom/start");

    Open(dara);
    app.Await([&] { return dara.IsShown("zorvLobby/rooms/room:" + room); }, "the room in the other lobby's list");
    dara.Click("zorvLobby/rooms/room:" + room);
    // The rows take their places as the members get their teams.
    const auto host = [&] { return Row(RowOf(dara, sara.Id())); };
    const auto own = [&] { return Row(RowOf(dara, dara.Id())); };
    app.Await([&] { return RowOf(dara, dara.Id()) >= 0 && dara.IsShown(host() + "/addFriend"); }, "the host's button");
    EXPECT_FALSE(dara.IsShown(own() + "/addFriend")) << "nobody befriends himself";
    dara.SavePicture("shooter-waiting-room-add-friend");

    dara.Click(host() + "/addFriend");
    dara.WaitFor(host() + "/friendAsked");
    EXPECT_FALSE(dara.IsShown(host() + "/addFriend"));
    app.Await(
        [&] {
            return std::ranges::any_of(sara.Client.FriendRequestList,
                                       [&](const Net_Profile& asker) { return asker.UserId.Str() == dara.Id(); });
        },
        "the app's friend request at the host");
}

}  // namespace
}  // namespace pelmix
