// Two client worlds against the real dedicated server program on the loopback address.
#include "shooter/engine/character.h"
#include "shooter/net/keys.h"
#include "testing/process/child_process.h"
#include "testing/shooter/runtime_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// Each test starts its own server process. Program must stay declared above Port: members are
// initialized in that order, and Port waits on the running program.
class ProgramTest : public WorldsTest {
protected:
    // Port 0 lets the system choose a free port, so that runs side by side do not collide; the
    // real number is then learned from the program.
    ChildProcess Program{
        {"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-openLobby", "--log-level", "info"}};
    const uint16_t Port = Program.WaitUntilListening();

    // Searches everything printed so far, so once true it stays true and can be polled with Until.
    bool Printed(const std::string& text) const { return Program.Output().find(text) != std::string::npos; }
};

TEST_F(ProgramTest, TheDedicatedServerLoadsTheMapAndCarriesTheSpawns) {
    EXPECT_TRUE(Printed("Waiting for a host to create a room."));
    StartMatch(Port, {.roomName = "Arena", .sceneName = "Sangar"});
    Participant& host = *Clients[0];
    Participant& guest = *Clients[1];
    // The program knows the match's own template only.
    host.Match.Template = guest.Match.Template = "MPlayer";
    ASSERT_TRUE(Until([&] { return Printed("Loading simulation map 'Sangar'"); }));

    host.Match.SpawnHeight = 10;
    host.Match.SpawnLocalPlayer(Team::Team1);
    const int32_t viewId = host.Match.LocalPlayer()->GetComponent<zv_LiteNetView>()->ViewID;
    // View ids are built from the actor number: actor 2 gets 201000 for this body.
    EXPECT_EQ(viewId, 100000 * host.Actor() + 1000);
    // The guest spawns after the host's spawn reached the server: the world that the server sends him holds the
    // server's own copy of the host.
    Run(300ms);
    guest.Match.SpawnLocalPlayer(Team::Team2);
    ASSERT_TRUE(Until([&] { return guest.Runtime.FindView(viewId) != nullptr; }));
    EXPECT_TRUE(Until(
        [&] { return Printed(fmt::format("Resynced world spawns to actor {} (bots=0, players=1).", guest.Actor())); }));
    GameObject& copy = guest.Runtime.FindView(viewId)->Object();
    const auto* capsule = copy.GetComponent<CharacterCapsule>();
    // The host was given a height of 10, yet the guest's copy stands on the ground at 0: the gap
    // of 0.05 plus the distance from the capsule's bottom to the pivot.
    EXPECT_NEAR(copy.Position().y, 0.05f + capsule->CapsuleHeight() / 2 - capsule->CapsuleCenter().y, 1e-3);
    EXPECT_TRUE(Until([&] { return host.ViewsOf(guest.Actor()).size() == 1; }));
}

TEST_F(ProgramTest, AClientComesBackIntoItsActorAndGivesUpOnceTheServerIsGone) {
    StartMatch(Port, {.roomName = "Arena", .sceneName = "Sangar"});
    Participant& host = *Clients[0];
    Participant& guest = *Clients[1];
    host.Match.Template = guest.Match.Template = "MPlayer";
    PropertyTable team;
    team.Set(std::string(Keys::TeamKey), std::string("Team2"));
    // The team has to be in the room's properties before the connection is lost, since the restore
    // takes it from there to spawn the player again.
    host.Session->Network.SetPlayerProperties(host.Session->Network.LocalPlayer(), team);
    host.Match.SpawnLocalPlayer(Team::Team2);
    guest.Match.SpawnLocalPlayer(Team::Team1);
    const int32_t actor = host.Actor();
    // Both bodies must be seen on both sides first; otherwise the counts after the reconnect could
    // be met by a late first spawn.
    ASSERT_TRUE(Until([&] { return guest.ViewsOf(actor).size() == 1 && host.ViewsOf(guest.Actor()).size() == 1; }));

    host.Session->Transport.LoseServerConnection(true);
    ASSERT_TRUE(Until([&] { return host.Session->Lobby.HasSavedReconnectSession(); }));
    ASSERT_TRUE(Until([&] { return host.Session->Transport.IsClientRegistered() && host.Match.LocalPlayer(); }));
    EXPECT_EQ(host.Actor(), actor);
    EXPECT_EQ(host.Match.LocalPlayer()->GetComponent<zv_LiteNetView>()->SpawnTeam, 2);
    EXPECT_TRUE(Until([&] { return host.ViewsOf(guest.Actor()).size() == 1 && guest.ViewsOf(actor).size() == 1; }));

    std::vector<std::string> failures;
    guest.Session->Callbacks.ConnectionFailed.push_back([&](const std::string& reason) { failures.push_back(reason); });
    Program.Stop();
    // The client keeps trying for about ninety seconds before it gives up, so the wait has to be
    // longer than that.
    ASSERT_TRUE(Until([&] { return !failures.empty(); }, 100s));
    EXPECT_EQ(failures.front(), "reconnect failed");
    EXPECT_FALSE(guest.Session->Lobby.HasSavedReconnectSession());
}

}  // namespace
}  // namespace pelmix::shooter
