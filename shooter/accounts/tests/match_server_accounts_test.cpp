// The real `pelmix-server shooter` with `-accountsUrl`: a signed-in user's player shows the account's nick, total score
// and tags to the others, whatever he writes of them himself.
#include <gtest/gtest.h>

#include <thread>

#include "platform/async/system_clock.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/net/keys.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/process/child_process.h"
#include "testing/shooter/shooter_probe.h"

namespace pelmix::shooter {
namespace {

constexpr char Secret[] = "the account door's ticket secret";
constexpr char DoorKey[] = "the account door's key";

class MatchServerAccountsTest : public ::testing::Test {
protected:
    MatchServerAccountsTest() {
        Serve("/zv_Register", {{"appAuth", "app"}, {"ticket", tickets.Sign({"u-ali"})}, {"nick", "Ali_1"}});
        // A sign-in makes him the admin that the settings name.
        Serve("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({"u-ali"})}});
    }

    void Serve(const std::string& path, HttpPairs form) {
        HttpRequest request{"POST", path, {}, BuildQuery(form)};
        request.PeerAddress = "127.0.0.1";
        ASSERT_EQ(accounts.Serve(request).Status, 200) << path;
    }

    ShooterProbe& Player(const std::string& nick, const std::string& userId) {
        probes.push_back(std::make_unique<ShooterProbe>(clock, nick, probes.size() + 1));
        ShooterProbe& probe = *probes.back();
        probe.Session().Lobby.SetTicketSource([this, userId](std::function<void(const std::string&)> done) {
            done(tickets.Sign({userId}));
            return Subscription();
        });
        probe.Connect("127.0.0.1", port);
        EXPECT_TRUE(Until([&] { return probe.Registered(); })) << nick;
        return probe;
    }

    bool Until(const std::function<bool()>& condition, Duration limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            for (auto& probe : probes) probe->Update();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    SystemClock clock;
    const TicketSigner tickets{clock, Secret};
    ShooterAccountsServer accounts{{.Database = PostgresCluster::Shared().FreshDatabase(),
                                    .Content = {.GameVersion = "1.0", .InitialCoins = {500}},
                                    .Staff = {{"u-ali", "admin"}},
                                    .TicketSecret = Secret,
                                    .ServerKey = DoorKey},
                                   clock};
    ChildProcess server{
        {"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-accountsUrl", accounts.Address(),
         "--log-level", "info"},
        ChildProcess::Environment{{TicketSecretVariable, Secret}, {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}}};
    uint16_t port = server.WaitUntilListening();
    std::vector<std::unique_ptr<ShooterProbe>> probes;
};

TEST_F(MatchServerAccountsTest, OthersSeeTheAccountsNickScoreAndTagsWhateverThePlayerWrites) {
    ShooterProbe& ali = Player("Fake", "u-ali");
    ali.CreateRoom({.roomName = "Accounts", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return ali.Joined(); }));
    // No account: the lobby's nick holds.
    ShooterProbe& seer = Player("Seer", "u-seer");
    seer.JoinRoom();
    ASSERT_TRUE(Until([&] { return seer.Joined(); }));

    PropertyTable forged;
    forged.Set(std::string(Keys::TotalScoreKey), 9999);
    forged.Set(std::string(Keys::NamePrefixKey), std::string("[Owner]"));
    ali.Session().Network.SetNickName("Fake Again");
    ali.Session().Network.SetPlayerProperties(ali.Session().Network.LocalPlayer(), forged);

    const auto seen = [&]() -> PlayerPtr { return seer.Session().RoomState.GetPlayer(ali.Actor()); };
    ASSERT_TRUE(Until([&] {
        const PlayerPtr player = seen();
        return player && player->NickName == "Ali_1" &&
               player->CustomProperties->ReadString(Keys::NamePrefixKey) == "[Admin]";
    })) << (seen() ? seen()->NickName : "nobody");
    // Long enough for a forged write to have come through, had it been relayed.
    const auto settle = std::chrono::steady_clock::now() + 500ms;
    Until([&] { return std::chrono::steady_clock::now() > settle; });
    EXPECT_EQ(seen()->NickName, "Ali_1");
    EXPECT_EQ(seen()->CustomProperties->ReadInt32(Keys::TotalScoreKey, -1), 0);
    EXPECT_EQ(seen()->CustomProperties->ReadString(Keys::NamePrefixKey), "[Admin]");
    const PlayerPtr own = ali.Session().RoomState.GetPlayer(seer.Actor());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->NickName, "Seer");
    EXPECT_NE(server.Output().find("No account for user u-seer"), std::string::npos);
}

}  // namespace
}  // namespace pelmix::shooter
