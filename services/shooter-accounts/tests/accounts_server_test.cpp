#include "services/shooter-accounts/accounts_server.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/http/http_message.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/nick_rules.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view Secret = "ticket-secret";

class AccountsServerTest : public ::testing::Test {
protected:
    AccountsServerTest() { Start(); }

    void Start() {
        Server.reset();
        Server = std::make_unique<ShooterAccountsServer>(
            ShooterAccountsSettings{.Database = Database,
                                    .Content = {.GameVersion = "1.0", .InitialCoins = {500}},
                                    .Staff = {{"staff-user", "admin"}},
                                    .TicketSecret = std::string(Secret),
                                    .ServerKey = "server-key"},
            Clock);
    }

    HttpResponse Post(std::string path, HttpPairs form, const std::string& token = {}) {
        HttpPairs headers;
        if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
        return Server->Serve({"POST", std::move(path), std::move(headers), BuildQuery(form)});
    }

    std::string Ticket(const std::string& user, AccountType type = AccountType::Other) {
        return TicketSigner(Clock, std::string(Secret)).Sign({.UserId = user, .Account = type});
    }

    // The user record's values by key, the session token among them.
    std::map<std::string, std::string> SignIn(const std::string& user, AccountType type = AccountType::Other) {
        const HttpResponse reply = Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket(user, type)}});
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        std::map<std::string, std::string> record;
        for (const std::string& line : Split(reply.Body, "\n")) {
            const size_t bar = line.find('|');
            if (bar != std::string::npos) record[line.substr(0, bar)] = line.substr(bar + 1);
        }
        return record;
    }

    std::string SignUp(const std::string& user, const std::string& nick) {
        return Post("/zv_Register", {{"appAuth", "app"}, {"ticket", Ticket(user)}, {"nick", nick}, {"coins", "99999"}})
            .Body;
    }

    VirtualLoop Clock;
    std::string Database = PostgresCluster::Shared().FreshDatabase();
    std::unique_ptr<ShooterAccountsServer> Server;
};

TEST_F(AccountsServerTest, InitGivesTheCallersAddressAndTheVersion) {
    HttpRequest request{.Method = "GET", .Url = "/zv_Init"};
    request.PeerAddress = "127.0.0.1";
    EXPECT_EQ(Server->Serve(request).Body, "127.0.0.1|1.0");
}

TEST_F(AccountsServerTest, AnAppUserSignsUpOnceAndSignsInByTicket) {
    EXPECT_EQ(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket("42")}}).Status, 401);
    EXPECT_EQ(SignUp("42", "Ali_1"), "success");
    EXPECT_EQ(SignUp("42", "Other"), "3");

    const auto record = SignIn("42");
    EXPECT_EQ(record.at("name"), "u1");
    EXPECT_EQ(record.at("nick"), "Ali_1");
    EXPECT_EQ(record.at("coins"), "500");
    EXPECT_EQ(record.at("kills"), "0");
    EXPECT_EQ(record.at("status"), "0");
    EXPECT_EQ(record.at("clan"), "-1");
    EXPECT_EQ(record.at("token").size(), 64u);

    // The next sign-in ends the session before it.
    const std::string second = SignIn("42").at("token");
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "Sara"}}, record.at("token")).Status,
              401);
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "Sara"}}, second).Status, 200);
    EXPECT_EQ(Server->Serve({"DELETE", "/zv_Login", {{"Authorization", "Bearer " + second}}, ""}).Status, 200);
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "Sara"}}, second).Status, 401);
}

TEST_F(AccountsServerTest, RefusesForgedAndExpiredTickets) {
    EXPECT_EQ(SignUp("42", "Ali_1"), "success");
    const std::string forged = TicketSigner(Clock, "another secret").Sign({.UserId = "42"});
    const std::string ticket = Ticket("42");
    Clock.Advance(TicketLifetime);
    for (const std::string& bad : {forged, ticket, std::string("junk")}) {
        EXPECT_EQ(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", bad}}).Status, 403);
        EXPECT_EQ(Post("/zv_Register", {{"appAuth", "app"}, {"ticket", bad}, {"nick", "Sara"}}).Status, 403);
    }
}

TEST_F(AccountsServerTest, NicksFollowTheRulesAndAreUnique) {
    for (const char* nick : {"Ali|x", "<b>x</b>", "ab", "a_very_long_nick_17", "   a", "نام", "fuckface"}) {
        EXPECT_FALSE(IsNickAllowed(nick)) << nick;
        EXPECT_EQ(Post("/zv_Register", {{"appAuth", "app"}, {"ticket", Ticket("7")}, {"nick", nick}}).Status, 400)
            << nick;
    }
    for (const char* nick : {"Ali_1", "Sara 22", "abc", "Sixteen_letters_"}) EXPECT_TRUE(IsNickAllowed(nick)) << nick;
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    EXPECT_EQ(SignUp("2", "ali_1"), "11");
    EXPECT_EQ(SignUp("2", "Reza"), "success");
    const std::string token = SignIn("2").at("token");
    EXPECT_EQ(Post("/zv_Account", {{"type", "4"}, {"data", "ALI_1"}}, token).Body, "11");
    EXPECT_EQ(Post("/zv_Account", {{"type", "4"}, {"data", "Ali|x"}}, token).Status, 400);
    EXPECT_EQ(Post("/zv_Account", {{"type", "4"}, {"data", "Reza_2"}, {"id", "u1"}}, token).Body, "success");
    EXPECT_EQ(SignIn("1").at("nick"), "Ali_1");
    EXPECT_EQ(SignIn("2").at("nick"), "Reza_2");
}

TEST_F(AccountsServerTest, APlayerWritesOnlyHisMetaAndFriends) {
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    EXPECT_EQ(SignUp("2", "Reza"), "success");
    const std::string token = SignIn("1").at("token");
    const std::vector<HttpPairs> refused = {
        {{"typ", "6"}, {"values", "1000"}, {"param", "0"}, {"key", "1"}},
        {{"typ", "1"}, {"key", "score"}, {"values", "99999"}, {"id", "2"}},
        {{"typ", "2"}, {"ip", "1.2.3.4"}},
        {{"typ", "3"}, {"values", "500"}},
        {{"typ", "8"}, {"key", "purchases"}, {"data", "1,1-"}},
        {{"typ", "8"}, {"key", "coins"}, {"data", "99999"}},
    };
    for (const HttpPairs& form : refused) EXPECT_EQ(Post("/zv_DataBase", form, token).Status, 403) << form[0].second;
    for (const char* type : {"1", "2", "3", "5"}) EXPECT_EQ(Post("/zv_Account", {{"type", type}}, token).Status, 403);
    EXPECT_EQ(Post("/zv_Admin", {{"type", "8"}, {"name", "1"}, {"data", "2"}}, token).Status, 403);
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "a|status|2"}}, token).Status, 400);

    const std::string meta = R"({"rawData":{"WeaponsLoadouts":"x","ClassKit":2,"SeasonData":{"Pass":1,"PassXP":900}}})";
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "meta"}, {"data", meta}, {"id", "2"}}, token).Status, 200);
    const auto record = SignIn("1");
    EXPECT_EQ(record.at("meta"), R"({"rawData":{"WeaponsLoadouts":"x","ClassKit":2}})");
    EXPECT_EQ(record.at("score"), "0");
    EXPECT_EQ(record.at("coins"), "500");
    EXPECT_EQ(record.at("purchases"), "");
    EXPECT_EQ(SignIn("2").at("meta"), "");
}

TEST_F(AccountsServerTest, DeletionTakesOnlyTheCallersAccount) {
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    EXPECT_EQ(SignUp("2", "Reza"), "success");
    const std::string token = SignIn("1").at("token");
    EXPECT_EQ(Post("/zv_Account", {{"type", "6"}, {"id", "2"}, {"data", "u2"}}, token).Status, 202);
    Start();
    EXPECT_EQ(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket("1")}}).Status, 401);
    EXPECT_EQ(SignIn("2").at("nick"), "Reza");
    // Numbers are never given twice, also after a deletion.
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    EXPECT_EQ(SignIn("1").at("name"), "u3");
}

TEST_F(AccountsServerTest, StaffAreMadeAtSignInAndAdminsSetRoles) {
    for (const char* user : {"staff-user", "developer", "vip", "player"}) {
        EXPECT_EQ(SignUp(user, std::string("Nick ") + user[0]), "success");
    }
    EXPECT_EQ(SignIn("staff-user").at("status"), "2");
    EXPECT_EQ(SignIn("developer", AccountType::Developer).at("status"), "2");
    EXPECT_EQ(SignIn("vip", AccountType::VipModerator).at("status"), "1");
    const auto player = SignIn("player");
    EXPECT_EQ(player.at("status"), "0");

    const std::string admin = SignIn("staff-user").at("token");
    EXPECT_EQ(Post("/zv_Admin", {{"type", "8"}, {"name", player.at("id")}, {"data", "3"}}, admin).Body, "success");
    // A ban outlasts the restart and the next sign-in, and stops the banned player's writes.
    Start();
    const auto banned = SignIn("player");
    EXPECT_EQ(banned.at("status"), "3");
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "x"}}, banned.at("token")).Status, 403);
}

}  // namespace
}  // namespace pelmix::shooter
