#include "shooter/engine/input.h"
#include "shooter/net/keys.h"
#include "testing/shooter/runtime_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// Both players in the running match with their bodies, the host on Team1 with three kills.
class ReconnectTest : public RuntimeTest {
protected:
    ReconnectTest() {
        StartMatch();
        host = Clients[0].get();
        guest = Clients[1].get();
        SetStats(*host, "Team1", 3);
        SetStats(*guest, "Team2", 1);
        host->Match.SpawnLocalPlayer(Team::Team1);
        guest->Match.SpawnLocalPlayer(Team::Team2);
        EXPECT_TRUE(Until([&] {
            const PlayerPtr seen = Server.Session->RoomState.GetPlayer(host->Actor());
            return seen && seen->CustomProperties->ReadInt32(Keys::KillsKey, 0) == 3 &&
                   host->ViewsOf(guest->Actor()).size() == 1 && guest->ViewsOf(host->Actor()).size() == 1;
        }));
    }

    // A player picks his team; his kills are the server's to write.
    void SetStats(Participant& side, const std::string& team, int32_t kills) {
        PropertyTable choice;
        choice.Set(std::string(Keys::TeamKey), team);
        side.Session->Network.SetPlayerProperties(side.Session->Network.LocalPlayer(), choice);
        PropertyTable counts;
        counts.Set(std::string(Keys::KillsKey), kills);
        Server.Session->Network.SetPlayerProperties(Server.Session->RoomState.GetPlayer(side.Actor()), counts);
    }

    Participant* host = nullptr;
    Participant* guest = nullptr;
};

TEST_F(ReconnectTest, AClientAbortedMidMatchReturnsIntoItsActorWithTeamKillsAndTheWorld) {
    const int32_t actor = host->Actor();
    auto& lobby = host->Session->Lobby;
    host->Session->Transport.LoseServerConnection(true);
    // The way back is kept where a restarted app finds it too.
    ASSERT_TRUE(Until([&] { return lobby.HasSavedReconnectSession(); }));
    const auto saved = lobby.TryGetReconnectEndpoint();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Address, "127.0.0.1");
    EXPECT_EQ(saved->Port, Server.Session->Transport.Port());

    ASSERT_TRUE(Until([&] {
        return host->Session->Transport.IsClientRegistered() && host->Match.LocalPlayer() &&
               host->ViewsOf(guest->Actor()).size() == 1;
    }));
    EXPECT_EQ(host->Actor(), actor);
    // His team and kills came back with the room, and his body is on his team's side.
    const PlayerPtr& local = host->Session->RoomState.LocalPlayer();
    EXPECT_EQ(local->CustomProperties->ReadString(Keys::TeamKey), "Team1");
    EXPECT_EQ(local->CustomProperties->ReadInt32(Keys::KillsKey, 0), 3);
    const auto* view = host->Match.LocalPlayer()->GetComponent<zv_LiteNetView>();
    EXPECT_EQ(view->OwnerActorNumber, actor);
    EXPECT_EQ(view->SpawnTeam, 1);
    EXPECT_LT(host->Match.LocalPlayer()->Position().z, 0) << "Team1 spawns at the south end";
    EXPECT_TRUE(host->Match.ShownScores.has_value());
    // The restore is over and the saved session forgotten.
    EXPECT_FALSE(lobby.IsRestoringReconnectSession());
    EXPECT_FALSE(lobby.HasSavedReconnectSession());
    // Everybody has one body of him, and the server kept his statistics.
    EXPECT_TRUE(Until([&] { return guest->ViewsOf(actor).size() == 1 && Server.ViewsOf(actor).size() == 1; }));
    EXPECT_EQ(Server.Session->RoomState.GetPlayer(actor)->CustomProperties->ReadInt32(Keys::KillsKey, 0), 3);
    EXPECT_FALSE(Server.Session->Lobby.IsActorReservedForReconnect(actor));
}

TEST_F(ReconnectTest, ADroppedPlayersBodyStaysUnlessTheModeCountsTheLiving) {
    for (const char* mode : {"TDM", "ELIM"}) {
        SCOPED_TRACE(mode);
        PropertyTable properties;
        properties.Set(std::string(Keys::GameModeKey), std::string(mode));
        Server.Session->RoomState.SetRoomProperties(properties, true);
        Participant& player = *Clients.back();
        const int32_t actor = player.Actor();
        player.Session->Transport.LoseServerConnection(false);
        player.Session->Transport.Stop();
        ASSERT_TRUE(Until([&] { return Server.Session->Lobby.IsActorReservedForReconnect(actor); }));
        Run(300ms);
        const size_t bodies = std::string_view(mode) == "TDM" ? 1 : 0;
        EXPECT_EQ(Server.ViewsOf(actor).size(), bodies);
        EXPECT_EQ(host->ViewsOf(actor).size(), bodies);
        if (bodies == 0) break;
        // The next one to drop: a second guest, in elimination.
        Participant& next = AddClient("Second");
        ASSERT_TRUE(Until([&] { return next.Session->Transport.IsClientRegistered(); }));
        next.Session->Lobby.SetPendingClientJoin(true);
        next.Session->Lobby.RequestJoinRoom();
        ASSERT_TRUE(Until([&] { return next.Session->Lobby.HasJoinedLobbyRoom(); }));
        next.Match.SpawnLocalPlayer(Team::Team2);
        ASSERT_TRUE(Until([&] { return host->ViewsOf(next.Actor()).size() == 1; }));
    }
}

TEST_F(ReconnectTest, AnAppQuitInAMatchStartsAgainIntoItsActor) {
    const int32_t actor = host->Actor();
    auto& lobby = host->Session->Lobby;
    ASSERT_FALSE(lobby.HasSavedReconnectSession());
    lobby.OnApplicationPauseOrQuit();
    ASSERT_TRUE(lobby.HasSavedReconnectSession());
    // The app is gone; the next one reads the same preferences and goes to that server, not to its own.
    auto preferences = std::make_shared<MemoryPreferences>();
    for (const char* key : {"reconnectActive", "reconnectServer", "reconnectPort", "reconnectToken"}) {
        const std::string stored = host->Session->Identity.GetPlayerPrefsKey(key);
        preferences->SetString(stored, PreferencesOf(host->GameWorld).GetString(stored));
    }
    host->Session->Transport.Stop();
    Participant& again = *Clients.emplace_back(std::make_unique<Participant>(Loop, false, "Host", "Host"));
    SetPreferences(again.GameWorld, preferences);
    ASSERT_TRUE(again.Session->Lobby.ConnectToSavedSession());
    EXPECT_EQ(again.Session->Transport.ConnectPort(), Server.Session->Transport.Port());
    // It loads the match's map, and its player is back in his actor with his team.
    ASSERT_TRUE(Until([&] { return again.Match.LocalPlayer() != nullptr; }));
    EXPECT_EQ(again.Actor(), actor);
    EXPECT_EQ(again.Runtime.ActiveSceneName(), "Sangar");
    EXPECT_EQ(again.Match.LocalPlayer()->GetComponent<zv_LiteNetView>()->SpawnTeam, 1);
    EXPECT_EQ(again.Session->RoomState.LocalPlayer()->CustomProperties->ReadInt32(Keys::KillsKey, 0), 3);
    EXPECT_TRUE(Until([&] { return again.ViewsOf(guest->Actor()).size() == 1; }));
    EXPECT_FALSE(again.Session->Lobby.HasSavedReconnectSession());
    // A saved session that the server no longer knows is forgotten at the first try.
    Participant& stranger = *Clients.emplace_back(std::make_unique<Participant>(Loop, false, "Stranger", "Stranger"));
    stranger.Runtime.SaveReconnectEndpoint(ReconnectEndpoint{"127.0.0.1", Server.Session->Transport.Port(), "feed"});
    ASSERT_TRUE(stranger.Session->Lobby.ConnectToSavedSession());
    ASSERT_TRUE(Until([&] { return stranger.Session->Transport.IsClientRegistered(); }));
    EXPECT_TRUE(Until([&] { return !stranger.Session->Lobby.HasSavedReconnectSession(); }));
    EXPECT_NE(stranger.Actor(), actor);
    // A saved session without its server's address goes to the loopback address and the default port.
    Participant& bare = *Clients.emplace_back(std::make_unique<Participant>(Loop, false, "Bare", "Bare"));
    bare.Runtime.SaveReconnectEndpoint(ReconnectEndpoint{});
    EXPECT_EQ(bare.Session->Lobby.TryGetReconnectEndpoint(),
              (ReconnectEndpoint{"127.0.0.1", zv_LiteNetTransport::DefaultPort, ""}));
    // Leaving the room forgets the way back into it.
    guest->Session->Lobby.OnApplicationPauseOrQuit();
    ASSERT_TRUE(guest->Session->Lobby.HasSavedReconnectSession());
    guest->Session->Network.LeaveRoom();
    EXPECT_FALSE(guest->Session->Lobby.HasSavedReconnectSession());
    EXPECT_FALSE(guest->Session->Lobby.ConnectToSavedSession());
}

TEST_F(ReconnectTest, WithEveryClientGoneTheMatchIsHeldThenResetAfterTheGrace) {
    for (Participant* side : {host, guest}) {
        side->Session->Transport.LoseServerConnection(false);
        side->Session->Transport.Stop();
    }
    ASSERT_TRUE(Until([&] { return Server.Session->Transport.GetConnectedHumanClientCount() == 0; }));
    auto& lobby = Server.Session->Lobby;
    EXPECT_TRUE(lobby.IsActorReservedForReconnect(host->Actor()) || lobby.HasActorsReservedForReconnect());
    Run(44s);
    EXPECT_TRUE(lobby.HasHostedRoom());
    EXPECT_TRUE(lobby.IsMatchStarted());
    ASSERT_TRUE(Until([&] { return !lobby.HasHostedRoom(); }, 2s));
    EXPECT_FALSE(lobby.HasActorsReservedForReconnect());
    // The server is back in its lobby scene, its world empty.
    EXPECT_EQ(Server.Runtime.ActiveSceneName(), "DedicatedServer");
    EXPECT_TRUE(Server.Runtime.Views().empty());
}

TEST_F(ReconnectTest, AClientWhoseServerDiedGivesUpAfterNinetySeconds) {
    std::vector<std::string> failures;
    host->Session->Callbacks.ConnectionFailed.push_back([&](const std::string& reason) { failures.push_back(reason); });
    Server.Session->Transport.Stop();
    ASSERT_TRUE(Until([&] { return !host->Session->Transport.IsClientConnected(); }));
    const double lost = host->Session->Now();
    auto& lobby = host->Session->Lobby;
    Run(85s);
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(lobby.HasSavedReconnectSession());
    ASSERT_TRUE(Until([&] { return !failures.empty(); }, 10s));
    EXPECT_NEAR(host->Session->Now() - lost, zv_LiteNetTransport::ReconnectGiveUpSeconds, 1);
    EXPECT_EQ(failures, (std::vector<std::string>{"reconnect failed"}));
    // It stopped, forgot the way back and its room, and went home.
    EXPECT_FALSE(host->Session->Transport.IsRunning());
    EXPECT_FALSE(lobby.HasSavedReconnectSession());
    EXPECT_FALSE(lobby.HasJoinedLobbyRoom());
    EXPECT_TRUE(host->Runtime.Views().empty());
    EXPECT_EQ(host->Runtime.ActiveSceneName(), "MainMenu");
    Run(15s);
    EXPECT_FALSE(host->Session->Transport.IsRunning()) << "no attempt after giving up";
}

TEST_F(RuntimeTest, ARestoreThatLacksItsTeamIsForcedOnceTheTeamIsKnown) {
    StartMatch();
    Participant& host = *Clients[0];
    host.Match.SpawnLocalPlayer(Team::Team1);
    host.Session->Transport.LoseServerConnection(true);
    ASSERT_TRUE(Until([&] { return host.Session->Lobby.IsRestoringReconnectSession(); }));
    // Nothing in the room says his team: the restore waits, through both of the checks after the join.
    Run(6s);
    EXPECT_EQ(host.Match.LocalPlayer(), nullptr);
    EXPECT_TRUE(host.Session->Lobby.IsRestoringReconnectSession());
    PropertyTable team;
    team.Set(std::string(Keys::TeamKey), std::string("Team2"));
    host.Session->Network.SetPlayerProperties(host.Session->Network.LocalPlayer(), team);
    // The check of a started match without the player's body, once a second, forces it after seven.
    ASSERT_TRUE(Until([&] { return host.Match.LocalPlayer() != nullptr; }, 8s));
    EXPECT_EQ(host.Match.LocalPlayer()->GetComponent<zv_LiteNetView>()->SpawnTeam, 2);
    EXPECT_FALSE(host.Session->Lobby.IsRestoringReconnectSession());
}

}  // namespace
}  // namespace pelmix::shooter
