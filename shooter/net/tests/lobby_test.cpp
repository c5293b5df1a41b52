/*
 * Plays whole lobby sessions between one server and several client probes, from registration
 * through creating, joining and starting a room to its end. A probe sends a request, the server
 * decides, and the result comes back through polling, so a check on another session's state first
 * waits in Until. Where a request must have no effect there is nothing to wait for, and the test
 * calls Settle before it looks. The later tests configure modes that need two players and follow
 * the sides: who may start a match, and who wins when a side walks out.
 */
#include "shooter/net/keys.h"
#include "testing/shooter/session_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// Clients are numbered from 2. The test waits until the server has noticed that the first client
// left, because until then 2 is still taken and the third client would get 4.
TEST_F(ShooterSessionTest, ClientsGetTheLowestFreeActorNumber) {
    ShooterProbe& first = Registered("A");
    ShooterProbe& second = Registered("B");
    EXPECT_EQ(first.Actor(), 2);
    EXPECT_EQ(second.Actor(), 3);
    first.Session().Transport.Stop();
    ASSERT_TRUE(Until([&] { return Server.Transport.GetConnectedHumanClientCount() == 1; }));
    // Actors are reused, so that view ids, 100000 times the actor, stay in range however many come and go.
    EXPECT_EQ(Registered("C").Actor(), 2);
}

// Follows one room through its whole life with two clients, then makes a second room on the same
// server to show that nothing of the first is left in the way.
TEST_F(ShooterSessionTest, CreatesJoinsStartsAndEndsARoom) {
    ShooterProbe& host = Creator({.roomName = "Arena", .sceneName = "Sangar", .gameMode = GameMode::CTF});
    EXPECT_TRUE(host.Session().Lobby.IsLocalRoomHost());
    EXPECT_EQ(RoomProperties().ReadString(Keys::GameModeKey), "CTF");
    EXPECT_EQ(ServerLobby().GetRoomHostActor(), host.Actor());

    ShooterProbe& guest = Joiner("Guest");
    // The host's own copy of the player list has to catch up first: GetPlayer is dereferenced on
    // the next line and has no guest to return before that.
    ASSERT_TRUE(Until([&] { return host.Session().RoomState.HumanPlayerList().size() == 2; }));
    EXPECT_EQ(host.Session().RoomState.GetPlayer(guest.Actor())->NickName, "Guest");
    EXPECT_EQ(guest.Session().RoomState.CurrentRoom()->Name, "Arena");
    EXPECT_FALSE(guest.Session().Lobby.IsLocalRoomHost());

    // Only the host starts the match.
    guest.Session().Transport.SendEvent(EventCode::StartMatchRequestEvent, PropertyTable());
    // A refused start sends nothing that could be awaited, so the sessions get time to carry the
    // request before the flag is read.
    Settle();
    EXPECT_FALSE(ServerLobby().IsMatchStarted());
    host.StartMatch();
    ASSERT_TRUE(Until([&] { return guest.Session().Lobby.IsMatchStarted() && host.Session().Lobby.IsMatchStarted(); }));
    EXPECT_TRUE(Bootstrap.MatchSceneLoaded());
    EXPECT_FALSE(Server.Transport.IsPollingPaused());

    // The match ends; once the backstop fires, everybody is back in the lobby and a new room can be made.
    ServerLobby().ArmMatchEndAutoReset();
    // The reset runs on the test's clock, so a jump of 31 s is enough to set it off without
    // waiting in real time.
    Clock.Skip(31s);
    ASSERT_TRUE(Until([&] { return !ServerLobby().HasHostedRoom() && !guest.Joined() && !host.Joined(); }));
    EXPECT_FALSE(Bootstrap.MatchSceneLoaded());
    // Leaving the room does not by itself make a client ready for the next one; both have to be
    // registered again before the host may ask for a new room. This wait gets a longer limit of 20
    // s.
    ASSERT_TRUE(Until([&] { return host.Registered() && guest.Registered(); }, 20s));
    host.CreateRoom({.roomName = "Again"});
    ASSERT_TRUE(Until([&] { return host.Joined(); }));
    EXPECT_EQ(Server.RoomState.CurrentRoom()->Name, "Again");
}

// The limit of three includes the host, so two guests with the right password fill the room. The
// refused probes stay connected but are not admitted, and so take none of the three places.
TEST_F(ShooterSessionTest, APrivateRoomAsksForItsPasswordAndAFullRoomTurnsPlayersAway) {
    Creator({.roomName = "Closed", .password = "secret", .maxPlayers = 3});
    ShooterProbe& listener = Registered("Listener");
    ASSERT_TRUE(Until([&] { return listener.RoomEventsSeen(EventCode::RoomListRefreshEvent) > 0; }));
    // Nobody outside the room sees the password, only that there is one.
    for (const auto& arrival : listener.Recent()) {
        // The table is dereferenced for every arrival that the listener kept, so each of them has
        // to carry roomProperties, not just the room lists.
        const TablePtr shown = arrival.Table.ReadTable("roomProperties");
        EXPECT_FALSE(shown->Has(Keys::RoomPassword)) << int(arrival.Code);
        if (arrival.Code == EventCode::RoomListRefreshEvent) EXPECT_TRUE(shown->ReadTrue(Keys::PrivateKey));
    }

    // An empty password fails as a wrong one does, and the comparison minds the case: "Secret"
    // does not open a room closed with "secret".
    struct Case {
        std::string Password;
        std::string_view Failure;
    } cases[] = {{"", zv_LiteNetLobby::WrongPasswordReason}, {"Secret", zv_LiteNetLobby::WrongPasswordReason}};
    for (const auto& [password, failure] : cases) {
        // Each attempt uses a new probe, so LastJoinFailure starts out empty and the wait below
        // cannot end on the reason left by the attempt before.
        ShooterProbe& refused = Registered("Wrong");
        refused.JoinRoom(password);
        ASSERT_TRUE(Until([&] { return !refused.Session().Lobby.LastJoinFailure().empty(); }));
        EXPECT_EQ(refused.Session().Lobby.LastJoinFailure(), failure);
        EXPECT_FALSE(ServerLobby().IsActorAdmittedToRoom(refused.Actor()));
    }
    Joiner("Second", "secret");
    Joiner("Third", "secret");
    ShooterProbe& fourth = Registered("Fourth");
    // The password is right this time, so the reason can only be the number of players: host,
    // Second and Third already make 3.
    fourth.JoinRoom("secret");
    ASSERT_TRUE(Until([&] { return !fourth.Session().Lobby.LastJoinFailure().empty(); }));
    EXPECT_EQ(fourth.Session().Lobby.LastJoinFailure(), zv_LiteNetLobby::FullRoomReason);
    EXPECT_EQ(Server.RoomState.GetHumanPlayerCount(), 3);
}

// The room passes to Second, who joined before Third. The test then starts the match as the new
// host, which shows that the server accepts his request and has not merely changed what it
// displays.
TEST_F(ShooterSessionTest, AHostWhoDropsBeforeTheStartPassesTheRoomOn) {
    ShooterProbe& host = Creator();
    ShooterProbe& second = Joiner("Second");
    ShooterProbe& third = Joiner("Third");
    host.Session().Transport.Stop();
    ASSERT_TRUE(Until([&] { return second.Session().Lobby.IsLocalRoomHost(); }));
    EXPECT_EQ(ServerLobby().GetRoomHostActor(), second.Actor());
    EXPECT_FALSE(third.Session().Lobby.IsLocalRoomHost());
    // 2 is the dropped host's actor, the first number that a client gets. Third has to see him go
    // as well, since each session keeps its own copy of the players.
    ASSERT_TRUE(Until([&] { return third.Session().RoomState.GetPlayer(2) == nullptr; }));
    second.StartMatch();
    EXPECT_TRUE(Until([&] { return third.Session().Lobby.IsMatchStarted(); }));
}

TEST_F(ShooterSessionTest, AHandedOffAdminWhoComesBackDoesNotTakeHisRoomBackByHisClientIdAlone) {
    // The probe is built here by hand because it needs the user id "42". Probes holds pointers, so
    // the reference taken below stays good when a later push_back moves the vector's storage.
    Probes.push_back(std::make_unique<ShooterProbe>(Clock, "Admin", 11, "42"));
    ShooterProbe& admin = *Probes.back();
    admin.Connect("127.0.0.1", Server.Transport.Port());
    ASSERT_TRUE(Until([&] { return admin.Registered(); }));
    admin.CreateRoom({.roomName = "Match-42"});
    ASSERT_TRUE(Until([&] { return admin.Joined(); }));
    ShooterProbe& player = Joiner("Player");
    admin.Session().Transport.Stop();
    // The room must already belong to the player before the admin returns; otherwise the test
    // would not tell a room kept from a room taken back.
    ASSERT_TRUE(Until([&] { return ServerLobby().GetRoomHostActor() == player.Actor(); }));

    // "user:42" is only what the client says it is; until a ticket vouches for it, it takes nothing back.
    Probes.push_back(std::make_unique<ShooterProbe>(Clock, "Admin", 12, "42"));
    ShooterProbe& back = *Probes.back();
    back.Connect("127.0.0.1", Server.Transport.Port());
    ASSERT_TRUE(Until([&] { return back.Registered(); }));
    back.JoinRoom();
    ASSERT_TRUE(Until([&] { return back.Joined(); }));
    // A wrongful return of the room could arrive some time after the join, so the test waits a
    // little before it looks at who is host.
    Settle();
    EXPECT_EQ(ServerLobby().GetRoomHostActor(), player.Actor());
    // Actor numbers are reused, so the returning client may hold the very number that the admin
    // had. The creator on record must not match him through that number either.
    EXPECT_NE(ServerLobby().GetRoomCreatorActor(), back.Actor());
    EXPECT_FALSE(back.Session().Lobby.IsLocalRoomHost());
}

// Three senders ask for a new room while a match runs: an outsider, who is told that the server is
// busy, a guest, whose request changes nothing, and the host, whose request replaces the match.
TEST_F(ShooterSessionTest, ACreateRequestDuringAMatchIsRefusedUnlessTheHostSendsIt) {
    ShooterProbe& host = Creator();
    ShooterProbe& guest = Joiner("Guest");
    host.StartMatch();
    ASSERT_TRUE(Until([&] { return guest.Session().Lobby.IsMatchStarted(); }));
    ShooterProbe& outsider = Registered("Outsider");
    outsider.CreateRoom({.roomName = "Mine"});
    ASSERT_TRUE(Until([&] { return outsider.Session().Lobby.ConsumeCreateRejectedServerBusy(); }));
    // The event goes straight to the transport, so the decision is left to the server. The guest's
    // request must neither touch the match nor cost him his connection.
    guest.Session().Transport.SendEvent(EventCode::CreateRoomRequestEvent, SerializeRoomInfo({.roomName = "Mine"}));
    Settle();
    EXPECT_EQ(Server.RoomState.CurrentRoom()->Name, "Arena");
    EXPECT_TRUE(ServerLobby().IsMatchStarted());
    EXPECT_TRUE(guest.Session().Transport.IsClientConnected());

    // The host may replace his own match: the others go.
    host.CreateRoom({.roomName = "Rematch"});
    // There may be no current room while the old one gives way to the new, hence the null check
    // before the name is read.
    ASSERT_TRUE(
        Until([&] { return Server.RoomState.CurrentRoom() && Server.RoomState.CurrentRoom()->Name == "Rematch"; }));
    EXPECT_FALSE(ServerLobby().IsMatchStarted());
    // Actor is read anew on every poll, as the number can change when the guest is put out. A
    // reading of 1, below the first client's 2, also ends the wait.
    EXPECT_TRUE(Until([&] { return !ServerLobby().IsActorAdmittedToRoom(guest.Actor()) || guest.Actor() == 1; }));
}

// An unknown scene refuses the whole request and leaves no room behind, whereas an unsuitable name
// is cleaned and the room is still made.
TEST_F(ShooterSessionTest, ARoomNamesOnlyTheServersScenesAndItsNameIsMadePlain) {
    ShooterProbe& host = Registered("Host");
    host.CreateRoom({.roomName = "Arena", .sceneName = "../../etc/passwd"});
    ASSERT_TRUE(Until([&] { return !host.Session().Lobby.LastJoinFailure().empty(); }));
    EXPECT_EQ(host.Session().Lobby.LastJoinFailure(), zv_LiteNetLobby::UnknownSceneReason);
    EXPECT_FALSE(ServerLobby().HasHostedRoom());

    Clock.Skip(2s);
    host.CreateRoom(
        {.roomName = "Arena\n<color=#f00>Official</color> | 1,000 && more of it than fits", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return host.Joined(); }));
    // The line break, the bar, the comma and the ampersands turn into spaces, runs of spaces
    // shrink to one, and the colour tags vanish with their contents kept. What remains is cut,
    // here after 31 characters and with no space at the end.
    EXPECT_EQ(Server.RoomState.CurrentRoom()->Name, "Arena Official 1 000 more of it");
}

TEST_F(ShooterSessionTest, ARoomListRequestIsAnsweredToTheAskerOnly) {
    Creator();
    ShooterProbe& asker = Registered("Asker");
    ShooterProbe& other = Registered("Other");
    // Registering Other may itself have caused room lists to be sent. They have to land before the
    // counts are taken, or they would look like answers to the requests below.
    Settle();
    const int before = other.RoomEventsSeen(EventCode::RoomListRefreshEvent);
    const int asked = asker.RoomEventsSeen(EventCode::RoomListRefreshEvent);
    for (int i = 0; i < 5; ++i) asker.Session().Lobby.RequestRoomList();
    // Every request gets its own answer: five requests raise the asker's count by exactly five,
    // with none merged or dropped.
    ASSERT_TRUE(Until([&] { return asker.RoomEventsSeen(EventCode::RoomListRefreshEvent) == asked + 5; }));
    Settle();
    EXPECT_EQ(other.RoomEventsSeen(EventCode::RoomListRefreshEvent), before);

    // The list shows the room, with the endpoint that it was seen on; a list from elsewhere takes the live count.
    ASSERT_EQ(asker.RoomList.size(), 1u);
    const RoomListEntry& shown = asker.RoomList.front();
    EXPECT_EQ(shown.Name, "Arena");
    EXPECT_EQ(shown.PlayerCount, 1);
    EXPECT_EQ(shown.Properties->ReadString(Keys::MasterServerHostKey), "127.0.0.1");
    EXPECT_EQ(shown.Properties->ReadInt32(Keys::MasterServerPortKey, 0), Server.Transport.Port());
    // The entry shares only its name with the live room. ApplyLiveRoomCounts changes it in place:
    // 0 of 0 players becomes 1 of 16.
    std::vector<RoomListEntry> elsewhere = {{.Name = "Arena", .MaxPlayers = 0, .PlayerCount = 0}};
    asker.Session().Lobby.ApplyLiveRoomCounts(elsewhere);
    EXPECT_EQ(elsewhere.front().PlayerCount, 1);
    EXPECT_EQ(elsewhere.front().MaxPlayers, 16);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// Each control character becomes a space, so the words on either side stay apart. In the nick the
// escape ends at 01, because N is not a hexadecimal digit.
TEST_F(ShooterSessionTest, RoomNamesAndNicksLoseTheirControlCharacters) {
    ShooterProbe& host = Registered("Bad\x01Nick");
    host.CreateRoom({.roomName = "Arena\n2", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return host.Joined(); }));
    EXPECT_EQ(Server.RoomState.CurrentRoom()->Name, "Arena 2");
    EXPECT_EQ(Server.RoomState.GetPlayer(host.Actor())->NickName, "Bad Nick");
}
}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// Team matches wait for two players, one a side, as the content's modes do.
class SidesByHandTest : public ShooterSessionTest {
protected:
    SidesByHandTest()
        : ShooterSessionTest({.GameModes = {{.Mode = GameMode::TDM, .TimeLimits = {300}, .RequiredPlayers = 2},
                                            {.Mode = GameMode::FFA, .TimeLimits = {300}, .RequiredPlayers = 2}}}) {}

    // Sets the side as a client does, on his own player. The server learns of it only after
    // polling, so callers wait before they check what it decides.
    static void TakeSide(ShooterProbe& probe, const std::string& team) {
        PropertyTable side;
        side.Set(std::string(Keys::TeamKey), team);
        probe.Session().Network.SetPlayerProperties(probe.Session().Network.LocalPlayer(), side);
    }
};

// Walks SidesCanPlay through three states: one player on Team1 and one undecided may play, two on
// Team1 may not, and one on each side may again.
TEST_F(SidesByHandTest, AMatchOfSidesTakenByHandStartsOnlyWithAPlayerOnEachSide) {
    ShooterProbe& host = Creator({.roomName = "Arena", .sceneName = "Sangar", .autoTeamSelection = false});
    ShooterProbe& guest = Joiner("Guest");
    // Whoever has not chosen may still take the empty side, on the map if not before.
    TakeSide(host, "Team1");
    ASSERT_TRUE(Until([&] { return TeamNumberOf(*Server.RoomState.GetPlayer(host.Actor())->CustomProperties) == 1; }));
    EXPECT_TRUE(ServerLobby().SidesCanPlay());
    TakeSide(guest, "Team1");
    ASSERT_TRUE(Until([&] {
        // The player is looked up anew on each poll and may be null, so both the lookup and the
        // team are part of the condition.
        const PlayerPtr seen = Server.RoomState.GetPlayer(guest.Actor());
        return seen && TeamNumberOf(*seen->CustomProperties) == 1;
    }));
    EXPECT_FALSE(ServerLobby().SidesCanPlay());
    // The Start that the screen withholds is refused by the server as well: the match would wait with no end.
    host.Session().Transport.SendEvent(EventCode::StartMatchRequestEvent, PropertyTable());
    Settle();
    EXPECT_FALSE(ServerLobby().IsMatchStarted());

    TakeSide(guest, "Team2");
    ASSERT_TRUE(Until([&] { return ServerLobby().SidesCanPlay(); }));
    host.StartMatch();
    EXPECT_TRUE(Until([&] { return guest.Session().Lobby.IsMatchStarted(); }));
}

// A match handed over from an app room, whose players one side leaves by the menu's leave: once the room's first
// minutes are over its server ends it for those who stayed, however the count stands, and signs them the winners;
// sooner, or while one of a side stays, it plays on.
TEST_F(SidesByHandTest, ASideThatWalksOutOfAHandedOffMatchLeavesItToThoseWhoStayed) {
    // Each row plays one match. Side is filled when a team is left standing, Player when a single
    // player is, and Winners holds user ids in both cases. The rows with 80 s and 91 s lie on
    // either side of the time from which a walkout counts.
    const struct {
        const char* Name;
        GameMode Mode;
        std::vector<std::string> Teams;  // the host's first
        std::vector<size_t> Leaving;     // by place in `Teams`
        Duration Played;
        std::string Side, Player;  // to whom the match went; both empty when it played on
        std::vector<std::string> Winners;
        bool Over = false;  // the match had ended before they left
    } cases[] = {
        {"the other side leaves, ahead on the count",
         GameMode::TDM,
         {"Team1", "Team2", "Team2"},
         {1, 2},
         91s,
         "Team1",
         "",
         {"user0"}},
        {"one of two on a side leaves", GameMode::TDM, {"Team1", "Team2", "Team2"}, {1}, 91s, "", "", {"user2"}},
        {"the other side leaves in the first minutes", GameMode::TDM, {"Team1", "Team2"}, {1}, 80s, "", "", {}},
        {"the other side leaves the ended match's screens",
         GameMode::TDM,
         {"Team1", "Team2"},
         {1},
         91s,
         "",
         "",
         {},
         true},
        {"all but one leave a match without sides",
         GameMode::FFA,
         {"All", "All", "All"},
         {0, 2},
         91s,
         "",
         "p1",
         {"user1"}},
    };
    for (const auto& match : cases) {
        SCOPED_TRACE(match.Name);
        std::vector<ShooterProbe*> players{
            &Creator({.roomName = "Arena", .sceneName = "Sangar", .gameMode = match.Mode})};
        // The guests' nicks follow their index, as the user ids below do: the player at index 1 is
        // "p1" to the lobby and "user1" to the roster, which is why the last row names him in both
        // ways.
        for (size_t i = 1; i < match.Teams.size(); ++i) players.push_back(&Joiner("p" + std::to_string(i)));
        ASSERT_TRUE(Until([&] { return Server.RoomState.HumanPlayerList().size() == players.size(); }));
        BridgeRoster roster;
        for (size_t i = 0; i < players.size(); ++i) {
            const std::string user = "user" + std::to_string(i);
            PropertyTable identity;
            identity.Set(std::string(Keys::BridgeUserIdKey), user);
            identity.Set(std::string(Keys::TeamKey), match.Teams[i]);
            // The side that leaves leads the count.
            identity.Set(std::string(Keys::KillsKey), static_cast<int32_t>(i));
            // The properties are set on the server itself, so they hold at once and need no wait.
            // Kills equal the index, so in the match without sides user2 leads until he leaves.
            Server.RoomState.SetPlayerProperties(Server.RoomState.GetPlayer(players[i]->Actor()), identity, true);
            (match.Teams[i] == "Team2" ? roster.Team2 : roster.Team1).push_back(user);
        }
        PropertyTable count;
        // Team2 leads with 9 in every row. In the first row Team1 still wins, and in the second
        // user2 is the winner so far, as the one who stayed on the leading side.
        count.Set(std::string(Keys::Team2Score), int32_t{9});
        Server.RoomState.SetRoomProperties(count, true);
        ServerLobby().SetBridgeRoster(roster);
        players[0]->StartMatch();
        ASSERT_TRUE(Until([&] { return ServerLobby().IsMatchStarted(); }));
        Clock.Skip(match.Played);
        // Arming the reset marks the match as ended, so the departures that follow are players
        // leaving its closing screens and must not count as a walkout.
        if (match.Over) ServerLobby().ArmMatchEndAutoReset();
        for (const size_t leaving : match.Leaving) {
            // The number is copied before the player leaves, because the wait below has to ask the
            // server about the actor that he had in the match.
            const int32_t actor = players[leaving]->Actor();
            players[leaving]->Session().Transport.SendEvent(EventCode::LeaveMatchEvent, PropertyTable());
            ASSERT_TRUE(Until([&] { return !Server.RoomState.GetPlayer(actor); }));
        }
        Settle();

        const auto& walkedOut = ServerLobby().WalkedOut();
        ASSERT_EQ(walkedOut.has_value(), !match.Side.empty() || !match.Player.empty());
        if (walkedOut) {
            EXPECT_EQ(walkedOut->Side, match.Side);
            EXPECT_EQ(walkedOut->Player, match.Player);
        }
        EXPECT_EQ(ServerLobby().MatchOutcome().first, match.Winners);
        // All rows share the fixture's server, so the room is cleared and every probe disconnected
        // before the next row creates its own.
        ServerLobby().ResetHostedMatch("next case");
        for (ShooterProbe* player : players) player->Session().Transport.Stop();
        Settle();
    }
}

class NoSecondSideTest : public SidesByHandTest, public ::testing::WithParamInterface<ZORVRoomInfo> {};

// The counterpart to the refusal above: a lone host on Team1 can start when sides are handed out,
// when everyone plays alone, or when bots fill the room.
TEST_P(NoSecondSideTest, StartsWithOneSide) {
    ShooterProbe& host = Creator(GetParam());
    TakeSide(host, "Team1");
    Settle();
    host.StartMatch();
    EXPECT_TRUE(Until([&] { return ServerLobby().IsMatchStarted(); }));
}

// Each room has one reason to need no second side, and the last two switch automatic teams off so
// that it is the only one. The room's name becomes the test's name, so it must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rooms, NoSecondSideTest,
    ::testing::Values(
        ZORVRoomInfo{.roomName = "SidesGiven", .sceneName = "Sangar", .autoTeamSelection = true},
        ZORVRoomInfo{
            .roomName = "EveryoneAlone", .sceneName = "Sangar", .gameMode = GameMode::FFA, .autoTeamSelection = false},
        ZORVRoomInfo{.roomName = "WithBots", .sceneName = "Sangar", .withBots = true, .autoTeamSelection = false}),
    [](const auto& room) { return room.param.roomName; });

}  // namespace
}  // namespace pelmix::shooter
