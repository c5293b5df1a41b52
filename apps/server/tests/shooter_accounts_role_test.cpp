/*
 * Runs the pelmix-server program in its shooter-accounts role as a child process and drives it
 * over plain HTTP. The fixture signs tickets with the same secret that it puts in the server's
 * environment, so a test can register and sign in whichever user it names. Start may be called
 * again within a test: the database name stays the same for the fixture's life, so the second
 * process finds what the first one stored.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "platform/async/system_clock.h"
#include "platform/http/http_client.h"
#include "protocol/ticket/ticket.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

using testing::HasSubstr;

// The real account server on a throw-away database, asked as a raw client asks.
struct ShooterAccountsRole : testing::Test {
    void Start(ChildProcess::Environment environment = {{TicketSecretVariable, "secret"},
                                                        {"PELMIX_SHOOTER_ACCOUNTS_KEY", "server-key"}}) {
        Server.emplace(std::vector<std::string>{"pelmix-server", "shooter-accounts", "--bind", "127.0.0.1", "--port",
                                                "0", "--database", Database},
                       environment);
        // The system picks the port, so Url is known only once the server listens, and it changes
        // with each Start.
        Url = "http://127.0.0.1:" + std::to_string(Server->WaitUntilListening());
    }
    HttpResponse Post(const std::string& script, const HttpPairs& form, const std::string& token = {}) const {
        HttpRequest request{.Method = "POST", .Url = Url + script, .Body = BuildQuery(form)};
        request.Headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        if (!token.empty()) request.Headers.emplace_back("Authorization", "Bearer " + token);
        return SendHttpRequest(request);
    }
    // The session token of a sign-in by ticket.
    std::string SignIn(const std::string& user) const {
        const HttpResponse reply = Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Tickets.Sign({user})}});
        // The prefix is 6 characters long and the token is the 64 after it; without the prefix the
        // result is empty.
        const size_t token = reply.Body.find("token|");
        return token == std::string::npos ? "" : reply.Body.substr(token + 6, 64);
    }

    // Order matters here: Database is asked of Cluster and Tickets is built on Time, so each
    // follows what it needs.
    PostgresCluster& Cluster = PostgresCluster::Shared();
    const std::string Database = Cluster.UnusedDatabase();
    SystemClock Time;
    const TicketSigner Tickets{Time, "secret"};
    std::optional<ChildProcess> Server;
    std::string Url;
};

TEST_F(ShooterAccountsRole, AnAnsweredChangeSurvivesAKillAndARestart) {
    Start();
    const HttpResponse init = SendHttpRequest({.Url = Url + "/zv_Init"});
    EXPECT_EQ(init.Body, "127.0.0.1|1.0");
    // A well-signed ticket is not enough to sign in: user 42 has to register first.
    EXPECT_EQ(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Tickets.Sign({"42"})}}).Status, 401);
    EXPECT_EQ(Post("/zv_Register", {{"appAuth", "app"}, {"ticket", Tickets.Sign({"42"})}, {"nick", "Ali_1"}}).Body,
              "success");
    const std::string token = SignIn("42");
    ASSERT_EQ(token.size(), 64u);
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "Sara/Reza"}}, token).Body, "success");

    // SIGKILL leaves the server no chance to save on its way out, so what the next process finds
    // was stored before.
    Server->Stop(SIGKILL);
    Start();
    const HttpResponse reply = Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Tickets.Sign({"42"})}});
    EXPECT_THAT(reply.Body, HasSubstr("\nnick|Ali_1\n"));
    EXPECT_THAT(reply.Body, HasSubstr("\nfriends|Sara/Reza\n"));
    EXPECT_THAT(reply.Body, HasSubstr("\ncoins|500&0\n"));
    // That sign-in ended the session before the kill.
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "x"}}, token).Status, 401);
}

TEST_F(ShooterAccountsRole, RefusesToStartWithoutItsKey) {
    // Start is not used, as it would wait for a port that this process never opens.
    Server.emplace(std::vector<std::string>{"pelmix-server", "shooter-accounts", "--port", "0", "--database", Database},
                   ChildProcess::Environment{{TicketSecretVariable, "secret"}});
    EXPECT_EQ(Server->Wait(), 1);
    EXPECT_THAT(Server->Output(), HasSubstr("PELMIX_SHOOTER_ACCOUNTS_KEY"));
}

}  // namespace
}  // namespace pelmix
