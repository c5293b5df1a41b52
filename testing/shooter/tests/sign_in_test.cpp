// Sign-in by the app's ticket against the real `pelmix-server shooter` on the loopback address: a handed-off room of
// four on its roster, and rogues who come without a good ticket, as somebody else, off the roster, or writing who
// they are themselves. None of them gets into the room or changes a player; a user who signs in again ends his older
// connection. Signed-in players of a running match get the grants of their teams' voice channels, which no client
// can send.
#include <gtest/gtest.h>

#include <thread>

#include "platform/async/virtual_loop.h"
#include "protocol/ticket/ticket.h"
#include "shooter/net/keys.h"
#include "shooter/net/team_voice_grants.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

constexpr char Secret[] = "the sign-in suite's ticket secret";
const BridgeRoster Roster{{"u-admin", "u-dara"}, {"u-sima", "u-kian"}};

PropertyTable Table(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
    PropertyTable table;
    for (const auto& [key, value] : entries) table.Set(key, value);
    return table;
}

class SignInTest : public ShooterServerTest {
protected:
    explicit SignInTest(GameMode mode = GameMode::TDM)
        : ShooterServerTest({.OpenLobby = false, .Environment = {{TicketSecretVariable, Secret}}}),
          admin(Player("Admin", "u-admin")),
          dara(Player("Dara", "u-dara")),
          sima(Player("Sima", "u-sima")) {
        admin.Session().Lobby.SetBridgeRoster(Roster);
        admin.CreateRoom({.roomName = "0123456789abcdef0123456789abcdef", .sceneName = "Sangar", .gameMode = mode});
        EXPECT_TRUE(Until([&] { return admin.Joined(); }));
        dara.JoinRoom();
        sima.JoinRoom();
        EXPECT_TRUE(Until([&] { return dara.Joined() && sima.Joined() && Members(admin) == 3; }));
    }

    // A player whose app hands him a fresh ticket of his user at every connection.
    ShooterProbe& Player(const std::string& nick, const std::string& userId, bool wait = true) {
        return Ticketed(nick, tickets, userId, wait);
    }

    static size_t Members(ShooterProbe& probe) { return probe.Session().RoomState.HumanPlayerList().size(); }

    // What every honest player sees of every player: user and side, by actor.
    std::map<int32_t, std::pair<std::string, std::string>> Identities(ShooterProbe& seer) {
        std::map<int32_t, std::pair<std::string, std::string>> seen;
        for (const PlayerPtr& player : seer.Session().RoomState.HumanPlayerList()) {
            seen[player->ActorNumber] = {player->CustomProperties->ReadString(Keys::BridgeUserIdKey),
                                         player->CustomProperties->ReadString(Keys::TeamKey)};
        }
        return seen;
    }

    const TicketSigner tickets{clock, Secret};
    ShooterProbe& admin;
    ShooterProbe& dara;
    ShooterProbe& sima;
};

TEST_F(SignInTest, TheServerWritesWhoEachPlayerIsAndOnWhichSideFromTheTicketAndTheRoster) {
    const std::map<int32_t, std::pair<std::string, std::string>> expected = {{admin.Actor(), {"u-admin", "Team1"}},
                                                                             {dara.Actor(), {"u-dara", "Team1"}},
                                                                             {sima.Actor(), {"u-sima", "Team2"}}};
    for (ShooterProbe* seer : {&admin, &dara, &sima}) EXPECT_EQ(Identities(*seer), expected);
    EXPECT_TRUE(server.Output().find("Actor 2 signed in as user u-admin.") != std::string::npos);
}

// In a mode without teams everybody is on the one side, whatever his seat: a client that names that side, as each
// spawn does, has nothing left to write, which the relay would drop.
class OneSideSignInTest : public SignInTest {
protected:
    OneSideSignInTest() : SignInTest(GameMode::GR) {}
};

TEST_F(OneSideSignInTest, TheServerPutsEveryPlayerOfAGunRaceOnTheOneSide) {
    const std::map<int32_t, std::pair<std::string, std::string>> expected = {
        {admin.Actor(), {"u-admin", "All"}}, {dara.Actor(), {"u-dara", "All"}}, {sima.Actor(), {"u-sima", "All"}}};
    for (ShooterProbe* seer : {&admin, &dara, &sima}) EXPECT_EQ(Identities(*seer), expected);
}

TEST_F(SignInTest, NoRogueGetsIntoTheRoomOrChangesAPlayer) {
    const auto before = Identities(admin);
    const VirtualLoop past(clock.UtcNow() - TicketLifetime - 1s);
    struct Case {
        const char* Name;
        std::string Ticket;
        bool Registers;  // Whether the server takes his registration at all.
    };
    const Case cases[] = {
        {"without a ticket", {}, false},
        {"with a forged ticket of a player", TicketSigner(clock, "a guess").Sign({"u-kian"}), false},
        {"with an expired ticket of a player", TicketSigner(past, Secret).Sign({"u-kian"}), false},
        {"with another user's ticket, calling himself a player", tickets.Sign({"u-stranger"}), true},
    };
    for (const Case& attack : cases) {
        SCOPED_TRACE(attack.Name);
        RogueProbe& rogue = AddRogue();
        rogue.Register("Kian", "user:u-kian", attack.Ticket);
        rogue.Join();
        // And as the room's maker, with a roster of his own, and as one who writes who he is.
        PropertyTable create = SerializeRoomInfo({.roomName = "Mine", .sceneName = "Sangar"});
        WriteBridgeRoster(create, {{"u-kian", "u-stranger"}, {}});
        rogue.SendEvent(EventCode::CreateRoomRequestEvent, create);
        rogue.SendEvent(EventCode::PlayerPropertiesEvent,
                        Table({{"properties", std::make_shared<PropertyTable>(
                                                  Table({{std::string(Keys::BridgeUserIdKey), std::string("u-kian")},
                                                         {std::string(Keys::TeamKey), std::string("Team2")}}))}}));
        Settle();
        EXPECT_EQ(rogue.Actor() >= 2, attack.Registers);
        for (const ShooterMessage& message : rogue.Received) {
            EXPECT_NE(message.Code, EventCode::RoomCreatedConfirmEvent);
            if (message.Code == EventCode::RoomSnapshotEvent) EXPECT_TRUE(message.Table->Has("reason"));
        }
        for (ShooterProbe* honest : {&admin, &dara, &sima}) {
            EXPECT_EQ(Identities(*honest), before);
            EXPECT_EQ(honest->Session().RoomState.CurrentRoom()->Name, "0123456789abcdef0123456789abcdef");
        }
    }
    // The right player still comes in, on his side.
    ShooterProbe& kian = Player("Kian", "u-kian");
    kian.JoinRoom();
    ASSERT_TRUE(Until([&] { return kian.Joined() && Members(admin) == 4; }));
    EXPECT_EQ(Identities(admin).at(kian.Actor()), std::make_pair(std::string("u-kian"), std::string("Team2")));
}

TEST_F(SignInTest, AMemberWritesNeitherHisUserNorHisSide) {
    dara.Session().Network.SetPlayerProperties(dara.Session().Network.LocalPlayer(),
                                               Table({{std::string(Keys::BridgeUserIdKey), std::string("u-admin")},
                                                      {std::string(Keys::TeamKey), std::string("Team2")}}));
    Settle();
    for (ShooterProbe* seer : {&admin, &sima}) {
        EXPECT_EQ(Identities(*seer).at(dara.Actor()), std::make_pair(std::string("u-dara"), std::string("Team1")));
    }
    EXPECT_TRUE(server.Output().find("it may not write Team, bridgeUserId") != std::string::npos ||
                server.Output().find("it may not write bridgeUserId, Team") != std::string::npos);
}

TEST_F(SignInTest, ASecondSignInOfTheSameUserEndsTheOlderConnection) {
    std::vector<std::string> failures;
    dara.Session().Callbacks.ConnectionFailed.push_back([&](const std::string& reason) { failures.push_back(reason); });
    ShooterProbe& again = Player("Dara", "u-dara");
    ASSERT_TRUE(Until([&] { return !failures.empty() && Members(admin) == 2; }));
    EXPECT_EQ(failures, std::vector<std::string>{"Your account has connected from another game session."});
    EXPECT_FALSE(dara.Session().Transport.IsRunning());
    EXPECT_FALSE(dara.Joined());
    // The older one does not come back to end the newer in turn, and the newer plays.
    again.JoinRoom();
    ASSERT_TRUE(Until([&] { return again.Joined() && Members(admin) == 3; }));
    Settle(3s);
    EXPECT_TRUE(again.Session().Transport.IsClientRegistered());
    EXPECT_EQ(Identities(admin).at(again.Actor()).first, "u-dara");
}

TEST_F(SignInTest, EachPlayerOfTheRunningMatchIsGrantedHisTeamsVoiceAndNoClientGrantsIt) {
    // The grants that reach each player, checked under the secret.
    std::map<ShooterProbe*, std::vector<TeamVoiceGrant>> granted;
    const auto listen = [&](ShooterProbe& probe) {
        probe.Session().Network.AddCallback(EventCode::TeamVoiceGrantEvent, [&, player = &probe](const auto& table) {
            const auto notice = ReadTeamVoiceGrant(table);
            const auto grant = notice ? tickets.CheckGrant(notice->Grant) : std::nullopt;
            ASSERT_TRUE(grant) << "a grant that the relay would refuse";
            EXPECT_EQ(std::tie(grant->MatchId, grant->Team), std::tie(notice->MatchId, notice->Team));
            granted[player].push_back(*grant);
        });
    };
    for (ShooterProbe* player : {&admin, &dara, &sima}) listen(*player);
    Settle();
    EXPECT_TRUE(granted.empty()) << "none before the match starts";
    admin.StartMatch();
    ASSERT_TRUE(Until([&] { return granted.size() == 3; }));
    // A handed-off match's id is its hand-off's; whoever comes into it later is granted too.
    const std::string match = "0123456789abcdef0123456789abcdef";
    ShooterProbe& kian = Player("Kian", "u-kian");
    listen(kian);
    kian.JoinRoom();
    ASSERT_TRUE(Until([&] { return granted.size() == 4; }));
    const std::map<ShooterProbe*, std::tuple<std::string, std::string, int>> expected = {
        {&admin, {"u-admin", match, 1}},
        {&dara, {"u-dara", match, 1}},
        {&sima, {"u-sima", match, 2}},
        {&kian, {"u-kian", match, 2}}};
    for (const auto& [player, grants] : granted) {
        ASSERT_EQ(grants.size(), 1u);
        EXPECT_EQ(std::tie(grants[0].UserId, grants[0].MatchId, grants[0].Team), expected.at(player));
    }

    // A member's own grant for the other side's channel, to everybody and to one, reaches nobody.
    const PropertyTable forged = WriteTeamVoiceGrant({match, 1, tickets.SignGrant({"u-kian", match, 1})});
    kian.SendEvent(EventCode::TeamVoiceGrantEvent, forged);
    kian.Session().Transport.SendEventToActor(EventCode::TeamVoiceGrantEvent, forged, admin.Actor());
    Settle();
    for (ShooterProbe* player : {&admin, &dara, &sima}) EXPECT_EQ(granted[player].size(), 1u);
    EXPECT_TRUE(LoggedOnce(fmt::format("Dropped code 238 from actor {}: only the server sends it", kian.Actor())));
}

// A room that is no hand-off's: its players choose their sides, and the start of its match draws a new id.
class LobbyRoomVoiceTest : public ShooterServerTest {
protected:
    LobbyRoomVoiceTest() : ShooterServerTest({.OpenLobby = false, .Environment = {{TicketSecretVariable, Secret}}}) {}

    ShooterProbe& Player(const std::string& user) {
        ShooterProbe& probe = AddProbe(user);
        probe.Session().Lobby.SetTicketSource([this, user](std::function<void(const std::string&)> done) {
            done(tickets.Sign({user}));
            return Subscription();
        });
        probe.Session().Network.AddCallback(EventCode::TeamVoiceGrantEvent, [this, user](const PropertyTable& table) {
            const auto notice = ReadTeamVoiceGrant(table);
            if (const auto grant = notice ? tickets.CheckGrant(notice->Grant) : std::nullopt) {
                granted[user].push_back(*grant);
            }
        });
        probe.Connect("127.0.0.1", port);
        EXPECT_TRUE(Until([&] { return probe.Registered(); }));
        return probe;
    }
    static void Side(ShooterProbe& probe, const char* team) {
        probe.Session().Network.SetPlayerProperties(probe.Session().Network.LocalPlayer(),
                                                    Table({{std::string(Keys::TeamKey), std::string(team)}}));
    }

    const TicketSigner tickets{clock, Secret};
    std::map<std::string, std::vector<TeamVoiceGrant>> granted;
};

TEST_F(LobbyRoomVoiceTest, TheMatchDrawsItsIdAndGrantsTheSideThatAPlayerChooses) {
    ShooterProbe& ali = Player("u-ali");
    ali.CreateRoom({.roomName = "Arena", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return ali.Joined(); }));
    ShooterProbe& dara = Player("u-dara");
    dara.JoinRoom();
    ASSERT_TRUE(Until([&] { return dara.Joined(); }));
    Side(ali, "Team1");
    Side(dara, "Team1");
    ali.StartMatch();
    ASSERT_TRUE(Until([&] { return granted["u-ali"].size() == 1 && granted["u-dara"].size() == 1; }));
    const std::string match = granted["u-ali"][0].MatchId;
    EXPECT_EQ(match.size(), 32u);
    EXPECT_EQ(match.find_first_not_of("0123456789abcdef"), std::string::npos) << match;
    EXPECT_EQ(std::tie(granted["u-dara"][0].MatchId, granted["u-dara"][0].Team), std::tuple(match, 1));
    // Dara changes sides: a grant of the other team's channel of the same match, and nothing new for Ali.
    Side(dara, "Team2");
    ASSERT_TRUE(Until([&] { return granted["u-dara"].size() == 2; }));
    EXPECT_EQ(std::tie(granted["u-dara"][1].MatchId, granted["u-dara"][1].Team), std::tuple(match, 2));
    Settle();
    EXPECT_EQ(granted["u-ali"].size(), 1u);
}

}  // namespace
}  // namespace pelmix
