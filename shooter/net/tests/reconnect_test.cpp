/*
 * Plays out lost connections in a started match with a real server and clients from the session
 * fixture. A client that drops leaves its actor reserved, and the token it was given lets it claim
 * that actor again. The tests follow the reservation from both sides: who may take it, how long
 * server and client wait, and what the other players get to see. Time limits are crossed by
 * skipping the fixture's clock instead of waiting.
 */
#include "shooter/net/keys.h"
#include "testing/shooter/session_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// Each test starts with a host and one player in a running match, and with 4 kills on the player's
// record so that a lost or replaced actor would show.
class ReconnectTest : public ShooterSessionTest {
protected:
    // Members are initialised in the order of their declaration, not of this list. The host must
    // stay declared first, because the player needs a room to join.
    ReconnectTest() : host(Creator()), player(Joiner("Player")) {
        PropertyTable kills;
        kills.Set("Kills", int32_t{4});
        // The score is the server's to keep.
        Server.RoomState.SetPlayerProperties(Server.RoomState.GetPlayer(player.Actor()), kills, true);
        host.StartMatch();
        // Waits for the client's own view of the start, since a test that drops the player earlier
        // would be testing the lobby instead of a match.
        EXPECT_TRUE(Until([&] { return player.Session().Lobby.IsMatchStarted(); }));
        EXPECT_TRUE(Until(
            [&] { return Server.RoomState.GetPlayer(player.Actor())->CustomProperties->ReadInt32("Kills", 0) == 4; }));
    }

    ShooterProbe& host;
    ShooterProbe& player;
};

TEST_F(ReconnectTest, APlayerWhoDropsComesBackWithItsTokenIntoItsOwnActor) {
    const int32_t actor = player.Actor();
    // Copied before the drop, because the client holds a different token once it has returned.
    const std::string token = player.Session().Lobby.ReconnectToken();
    ASSERT_FALSE(token.empty());
    player.Session().Transport.LoseServerConnection(false);
    // The drop must have been noticed by the server first. Otherwise the client could still count
    // as registered from before, and the wait below would prove nothing.
    ASSERT_TRUE(Until([&] { return ServerLobby().IsActorReservedForReconnect(actor); }));
    // Nobody is told that he left, and his player keeps its score.
    EXPECT_EQ(host.RoomEventsSeen(EventCode::PlayerLeft), 0);
    // Nothing here tells the client to return: it reconnects by itself, and the longer limit
    // leaves time for that.
    ASSERT_TRUE(Until([&] { return player.Registered(); }, 15s));
    EXPECT_EQ(player.Actor(), actor);
    EXPECT_FALSE(ServerLobby().IsActorReservedForReconnect(actor));
    EXPECT_TRUE(ServerLobby().IsActorAdmittedToRoom(actor));
    EXPECT_EQ(Server.RoomState.GetPlayer(actor)->CustomProperties->ReadInt32("Kills", 0), 4);
    ASSERT_TRUE(Until([&] { return player.Session().Lobby.HasJoinedLobbyRoom(); }));
    // A return hands out a fresh token, so the one used for it isn't the one for the next drop.
    EXPECT_NE(player.Session().Lobby.ReconnectToken(), token);
    // Everybody in the match was asked to send his player to the one who came back.
    EXPECT_TRUE(Until([&] { return host.RoomEventsSeen(EventCode::ResyncSpawnsRequestEvent) > 0; }));
}

TEST_F(ReconnectTest, AHostWhoLeavesPassesTheMatchToAConnectedPlayerNotToOneWhoDropped) {
    ShooterProbe& third = Joiner("Third");
    ASSERT_TRUE(Until([&] { return ServerLobby().IsActorAdmittedToRoom(third.Actor()); }));
    // The earlier player drops, and is kept for a return that does not come yet.
    const int32_t dropped = player.Actor();
    // The dropped player must have the lower number, or choosing the lowest actor present would
    // give the right host by chance.
    ASSERT_LT(dropped, third.Actor());
    // Stop, unlike a lost connection, keeps the client from reconnecting by itself, so the actor
    // stays reserved for the rest of the test.
    player.Session().Transport.Stop();
    ASSERT_TRUE(Until([&] { return ServerLobby().IsActorReservedForReconnect(dropped); }));
    ASSERT_NE(Server.RoomState.GetPlayer(dropped), nullptr);
    host.Session().Transport.SendEvent(EventCode::LeaveMatchEvent, PropertyTable());
    // Waits for any change of host and only then compares, so a wrong choice shows up as a wrong
    // actor and not as a timeout.
    ASSERT_TRUE(Until([&] { return ServerLobby().GetRoomHostActor() != host.Actor(); }));
    EXPECT_EQ(ServerLobby().GetRoomHostActor(), third.Actor());
    EXPECT_TRUE(Until([&] { return third.Session().Lobby.IsLocalRoomHost(); }));
}

TEST_F(ReconnectTest, AGuessedTokenOrAnotherClientIdGivesANewActor) {
    const int32_t actor = player.Actor();
    player.Session().Transport.LoseServerConnection(false);
    ASSERT_TRUE(Until([&] { return ServerLobby().IsActorReservedForReconnect(actor); }));
    // The real player is kept from coming back, so that only the thief can claim the reserved
    // actor.
    player.Session().Transport.Stop();

    RawClient& thief = AddRaw();
    PropertyTable claim;
    claim.Set("nickName", std::string("Thief"));
    // The client id is the right one and only the token is made up, which shows that knowing the
    // id isn't enough.
    claim.Set("clientId", player.Session().Lobby.ResolveNetworkClientId());
    claim.Set("reconnectToken", std::string(32, '0'));
    thief.SendEvent(EventCode::ClientRegisterEvent, claim);
    ASSERT_TRUE(Until([&] { return !thief.Received.empty(); }));
    const ShooterMessage& info = thief.Received.front();
    ASSERT_EQ(info.Code, EventCode::JoinInfo);
    EXPECT_NE(info.Table->ReadInt32("actorNumber", 0), actor);
    EXPECT_FALSE(info.Table->ReadTrue("reconnect"));
    // The failed claim must not use up the reservation either, or a stranger could cost the player
    // his seat.
    EXPECT_TRUE(ServerLobby().IsActorReservedForReconnect(actor));
}

TEST_F(ReconnectTest, AReturnWhileTheOldConnectionLivesTakesTheActorFromIt) {
    const int32_t actor = player.Actor();
    ShooterProbe& again = AddProbe("Player");
    // Takes over the token while the first connection is still up, as when a client restarts
    // before the server has noticed its loss. The server gives the actor to the newcomer and
    // closes the old connection, and the host sees nobody leave.
    again.Session().Lobby.SetReconnectToken(player.Session().Lobby.ReconnectToken());
    ASSERT_TRUE(Until([&] { return again.Registered(); }));
    EXPECT_EQ(again.Actor(), actor);
    EXPECT_TRUE(Until([&] { return !player.Session().Transport.IsClientConnected(); }));
    EXPECT_EQ(host.RoomEventsSeen(EventCode::PlayerLeft), 0);
}

TEST_F(ReconnectTest, AnEmptyMatchIsHeldForTheGraceAndThenReset) {
    host.Session().Transport.LoseServerConnection(false);
    player.Session().Transport.LoseServerConnection(false);
    host.Session().Transport.Stop();
    player.Session().Transport.Stop();
    // Both clients are stopped as well as cut off, so no one returns during the grace and the
    // count stays at zero.
    ASSERT_TRUE(Until([&] { return Server.Transport.GetConnectedHumanClientCount() == 0; }));
    Settle();
    EXPECT_TRUE(ServerLobby().IsMatchStarted());
    // Skips past the grace period. The check before it shows that the match survived the moment
    // when the last player went.
    Clock.Skip(46s);
    EXPECT_TRUE(Until([&] { return !ServerLobby().HasHostedRoom(); }));
}

TEST_F(ReconnectTest, AClientThatCannotReachItsServerForNinetySecondsGivesUp) {
    Server.Transport.Stop();
    ASSERT_TRUE(Until([&] { return !player.Session().Transport.IsClientConnected(); }, 20s));
    // The limit is approached in two steps: after 60 s the client must still be trying, and after
    // 60 + 31 = 91 s it must have stopped.
    Clock.Skip(60s);
    Settle();
    EXPECT_TRUE(player.Session().Transport.IsRunning());
    Clock.Skip(31s);
    ASSERT_TRUE(Until([&] { return !player.Session().Transport.IsRunning(); }));
    // Giving up also forgets the token and the room, so a later connection starts afresh.
    EXPECT_TRUE(player.Session().Lobby.ReconnectToken().empty());
    EXPECT_FALSE(player.Joined());
    // A second look after some time, since a retry still pending could start the transport again.
    Settle();
    EXPECT_FALSE(player.Session().Transport.IsRunning());
}

}  // namespace
}  // namespace pelmix::shooter
