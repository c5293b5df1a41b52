// The operator that a spawn shows, against the real `pelmix-server shooter` and the real account server on the
// loopback address: a player who bought the paid operator shows it to the others; a rogue's spawn naming it, an
// operator that does not exist, another team's or a template of its own choosing shows the team's default on every
// peer, each kind logged once.
#include <gtest/gtest.h>

#include "platform/http/http_client.h"
#include "protocol/ticket/ticket.h"
#include "shooter/accounts/user_record.h"
#include "shooter/core/properties.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

constexpr char Secret[] = "the operator suite's ticket secret";
constexpr char DoorKey[] = "the operator suite's server key";

// The real account server on a fresh database, once for the suite.
struct Accounts {
    Accounts()
        : Process({"pelmix-server", "shooter-accounts", "--bind", "127.0.0.1", "--port", "0", "--database",
                   PostgresCluster::Shared().UnusedDatabase()},
                  ChildProcess::Environment{{TicketSecretVariable, Secret}, {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}}),
          Url("http://127.0.0.1:" + std::to_string(Process.WaitUntilListening())) {}

    HttpResponse Post(const std::string& path, const HttpPairs& form, const std::string& token = {}) const {
        HttpRequest request{.Method = "POST", .Url = Url + path, .Body = BuildQuery(form)};
        request.Headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        if (!token.empty()) request.Headers.emplace_back("Authorization", "Bearer " + token);
        return SendHttpRequest(request);
    }
    // Signs the app's user up and in; gives the account's token.
    std::string SignUp(const TicketSigner& tickets, const std::string& user, const std::string& nick) const {
        EXPECT_EQ(Post("/zv_Register", {{"appAuth", "app"}, {"ticket", tickets.Sign({user})}, {"nick", nick}}).Body,
                  "success");
        const auto data =
            ParseLoginData(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({user})}}).Body);
        EXPECT_TRUE(data && data->contains("token"));
        return data ? data->at("token") : std::string();
    }

    ChildProcess Process;
    std::string Url;
};

class OperatorRogueTest : public ShooterServerTest {
protected:
    OperatorRogueTest()
        : ShooterServerTest({.OpenLobby = false,
                             .Environment = {{TicketSecretVariable, Secret}, {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}},
                             .Arguments = {"-accountsUrl", accounts().Url}}) {}

    static Accounts& accounts() {
        static Accounts server;
        return server;
    }

    ShooterProbe& Player(const std::string& nick) { return Ticketed(nick, tickets, "u-" + nick); }

    static PropertyTable Spawn(int32_t viewId, int32_t actor, Team team, int32_t operatorId,
                               const std::string& templateName) {
        PropertyTable spawn;
        spawn.Set(std::string(Keys::SpawnTemplateKey), templateName);
        spawn.Set("viewId", viewId);
        spawn.Set("actor", actor);
        spawn.Set("team", static_cast<int32_t>(team));
        spawn.Set("operatorId", operatorId);
        spawn.Set("bot", int32_t{0});
        for (const auto& [key, value] :
             {std::pair{"px", 0.f}, {"py", 0.f}, {"pz", 0.f}, {"rx", 0.f}, {"ry", 0.f}, {"rz", 0.f}, {"rw", 1.f}}) {
            spawn.Set(key, value);
        }
        return spawn;
    }
    // What a peer heard of that view's spawn: its operator and template.
    static std::optional<std::pair<int32_t, std::string>> Heard(ShooterProbe& seer, int32_t viewId) {
        for (const auto& arrival : seer.Recent()) {
            if (arrival.Code == EventCode::SpawnEvent && arrival.Table.ReadInt32("viewId", 0) == viewId) {
                return std::pair{arrival.Table.ReadInt32("operatorId", -1),
                                 arrival.Table.ReadString(Keys::SpawnTemplateKey)};
            }
        }
        return std::nullopt;
    }

    const TicketSigner tickets{clock, Secret};
};

TEST_F(OperatorRogueTest, ABoughtOperatorShowsAndARoguesOperatorIsHisTeamsDefaultOnEveryPeer) {
    // Ali buys the paid operator with his starting coins; Dara and the rogue have accounts that own nothing.
    const std::string ali = accounts().SignUp(tickets, "u-Ali", "Ali_1");
    accounts().SignUp(tickets, "u-Dara", "Dara_1");
    accounts().SignUp(tickets, "u-Rogue", "Rogue_1");
    const HttpResponse bought =
        accounts().Post("/zv_Shop", {{"type", "0"}, {"typeId", "2"}, {"id", "2"}, {"coinid", "0"}}, ali);
    ASSERT_EQ(bought.Status, 200) << bought.Body;
    EXPECT_NE(bought.Body.find("2,2-"), std::string::npos) << bought.Body;

    ShooterProbe& aliProbe = Player("Ali");
    ShooterProbe& dara = Player("Dara");
    aliProbe.CreateRoom({.roomName = "Operators", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return aliProbe.Joined(); }));
    dara.JoinRoom();
    RogueProbe& rogue = AddRogue();
    rogue.Register("Rogue", "user:u-Rogue", tickets.Sign({"u-Rogue"}));
    ASSERT_TRUE(Until([&] { return rogue.Actor() >= 2; }));
    rogue.Join();
    ASSERT_TRUE(Until([&] { return dara.Joined() && aliProbe.Session().RoomState.HumanPlayerList().size() == 3; }));
    ASSERT_TRUE(Until([&] { return LogLines("is the account") >= 3; })) << server.Output();

    aliProbe.SendEvent(EventCode::SpawnEvent,
                       Spawn(aliProbe.ViewId(), aliProbe.Actor(), Team::Team1, 2, "MPlayerSorena"));
    const int32_t first = rogue.Actor() * Keys::ViewIdsPerActor + 1000;
    struct Forged {
        Team Side;
        int32_t OperatorId;
        const char* Template;
        int32_t Shown;
        const char* ShownTemplate;
    } forged[] = {
        {Team::Team2, 2, "MPlayerSorena", 1, "MPlayer2"},  // bought by nobody here
        {Team::Team2, 9, "MPlayer2", 1, "MPlayer2"},       // no such operator
        {Team::Team1, 1, "MPlayer2", 0, "MPlayer"},        // the other team's
        {Team::Team1, 0, "MPlayerSorena", 0, "MPlayer"},   // a free operator with the paid one's look
        {Team::Team1, 2, "MPlayerSorena", 0, "MPlayer"},   // a second unbought one: logged once
    };
    for (size_t i = 0; i < std::size(forged); ++i) {
        rogue.SendEvent(EventCode::SpawnEvent, Spawn(first + static_cast<int32_t>(i), rogue.Actor(), forged[i].Side,
                                                     forged[i].OperatorId, forged[i].Template));
    }
    ASSERT_TRUE(Until([&] {
        return Heard(dara, aliProbe.ViewId()) && Heard(aliProbe, first + static_cast<int32_t>(std::size(forged)) - 1) &&
               Heard(dara, first + static_cast<int32_t>(std::size(forged)) - 1);
    }));
    EXPECT_EQ(Heard(dara, aliProbe.ViewId()), (std::pair<int32_t, std::string>{2, "MPlayerSorena"}));
    for (ShooterProbe* seer : {&aliProbe, &dara}) {
        for (size_t i = 0; i < std::size(forged); ++i) {
            EXPECT_EQ(Heard(*seer, first + static_cast<int32_t>(i)),
                      (std::pair<int32_t, std::string>{forged[i].Shown, forged[i].ShownTemplate}))
                << i;
        }
    }
    // "OpReady" is a switch: a rogue's text there reaches nobody.
    rogue.SendEvent(207, [] {
        PropertyTable properties;
        properties.Set(std::string(Keys::OperatorReadyKey), std::string("<b>yes</b>"));
        PropertyTable change;
        change.Set("properties", std::make_shared<PropertyTable>(properties));
        return change;
    }());
    Settle();
    for (ShooterProbe* seer : {&aliProbe, &dara}) {
        const PlayerPtr player = seer->Session().RoomState.GetPlayer(rogue.Actor());
        ASSERT_TRUE(player);
        EXPECT_FALSE(player->CustomProperties->Has(Keys::OperatorReadyKey));
    }
    EXPECT_TRUE(LoggedOnce("spawned with an operator that his account has not opened")) << server.Output();
    EXPECT_TRUE(LoggedOnce("spawned with an operator that does not exist"));
    EXPECT_TRUE(LoggedOnce("spawned with an operator of another team"));
}

}  // namespace
}  // namespace pelmix
