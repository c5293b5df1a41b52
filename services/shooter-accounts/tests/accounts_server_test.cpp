/*
 * Drives the accounts server in process, handing it HTTP requests and checking the status, the
 * body and what later requests show. The fixture joins one server to a database of its own, a
 * clock that the tests move by hand, and an outbox file in which the server's mail lands. Most
 * tests sign users up through the helpers, take the session token out of a sign-in's answer, and
 * send it along with the requests that follow. Calling Start() again in mid-test stands for a
 * restart: the database, clock and outbox stay, so whatever still holds afterwards was stored.
 * Short answers such as "3" or "11" are the codes that the game client gets in the body, mostly
 * with the refusal told there and not by the status.
 */
#include "services/shooter-accounts/accounts_server.h"
#include "services/shooter-accounts/accounts_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/async/virtual_loop.h"
#include "platform/crypto/crypto.h"
#include "platform/http/http_message.h"
#include "platform/json/json_value.h"
#include "platform/text/strings.h"
#include "shooter/accounts/nick_rules.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix::shooter {
namespace {

// The server checks tickets with this secret and Ticket() signs with it, so the two must stay the
// same; a ticket signed with another one is refused.
constexpr std::string_view Secret = "ticket-secret";

// The members have their initial values before the constructor's body runs, so Start() finds the
// database, outbox name and clock ready. A test that needs other settings changes the member and
// calls Start() again, as the timing test does with NameAttempts.
class AccountsServerTest : public ::testing::Test {
protected:
    AccountsServerTest() { Start(); }
    // Removing a file that was never written is no error, so tests that send no mail need nothing
    // special here.
    ~AccountsServerTest() override { std::filesystem::remove(Outbox); }

    void Start() {
        // The old server has to be gone before the new one is built: assigning alone would
        // construct the second while the first still had the same database and outbox in use.
        Server.reset();
        Server = std::make_unique<ShooterAccountsServer>(
            ShooterAccountsSettings{.Database = Database,
                                    .Content = {.GameVersion = "1.0", .InitialCoins = {500}},
                                    .Staff = {{"staff-user", "admin"}},
                                    .TicketSecret = std::string(Secret),
                                    .ServerKey = "server-key",
                                    .Outbox = Outbox,
                                    .NameAttempts = NameAttempts},
            Clock);
    }

    // An empty token sends no Authorization header at all, which is how a caller without a session
    // looks. The address defaults to the loopback, and so do the helpers built on this one unless
    // they take an address; tests of limits and bans therefore name their own.
    HttpResponse Post(std::string path, HttpPairs form, const std::string& token = {},
                      std::string address = "127.0.0.1") {
        HttpPairs headers;
        if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
        HttpRequest request{"POST", std::move(path), std::move(headers), BuildQuery(form)};
        // The address belongs to the connection and not to the form, so a test can set the two
        // against each other.
        request.PeerAddress = std::move(address);
        return Server->Serve(request);
    }

    // `deviceKey` is what the server gave a device at an earlier sign-in; `deviceId` what the device names itself.
    HttpResponse OwnSignIn(const std::string& name, const std::string& password, std::string address = "127.0.0.1",
                           const std::string& deviceKey = {}, const std::string& deviceId = {}) {
        // The value of appAuth tells the two kinds of sign-in apart on the same path: "app" comes
        // with a ticket, this one with a name and a password.
        HttpPairs form{{"name", name}, {"password", password}, {"appAuth", "mirelo"}};
        if (!deviceKey.empty()) form.emplace_back("deviceKey", deviceKey);
        if (!deviceId.empty()) form.emplace_back("deviceId", deviceId);
        return Post("/zv_Login", std::move(form), {}, std::move(address));
    }

    // The key that a sign-in's answer gives its device.
    static std::string DeviceKeyIn(const HttpResponse& reply) {
        for (const std::string& line : Split(reply.Body, "\n")) {
            // Ten is the length of "devicekey|", so what is left is the key alone.
            if (line.starts_with("devicekey|")) return line.substr(10);
        }
        return {};
    }

    // What the last mail holds of the pattern.
    std::string FromLastMail(const char* pattern) {
        // A mail is taken to be one line, so the last line read is the last mail. With no file the
        // loop never runs and the answer is empty, which callers see as a key or link that is
        // missing.
        std::ifstream file(Outbox);
        std::string line, last;
        while (std::getline(file, line)) last = line;
        // The match points into the string it was found in, so `last` has to stay alive until
        // str() has copied the text out.
        std::smatch found;
        return std::regex_search(last, found, std::regex(pattern)) ? found.str() : "";
    }
    // Reads the newest mail only: call it right after the request that sent the key, before
    // another mail takes its place.
    std::string MailedKey() { return FromLastMail("LS-[A-Z0-9]{8}"); }
    // The pattern takes just the path and query out of the link, which is what the server expects
    // as Url. Following the same mail twice sends the same key twice, and a test uses that to show
    // that a link works once.
    HttpResponse FollowMailedLink() {
        return Server->Serve({.Method = "GET", .Url = FromLastMail("/confirm\\?key=[0-9a-f]+")});
    }

    // Signs up an own account and confirms its address.
    std::string SignUpOwn(const std::string& name, const std::string& password, const std::string& email) {
        const std::string answer =
            Post("/zv_Register", {{"name", name}, {"nick", name}, {"password", password}, {"email", email}}).Body;
        // Only a successful sign-up has sent a mail; after a refusal the last link in the outbox
        // would be that of some earlier account.
        if (answer == "success") EXPECT_EQ(FollowMailedLink().Status, 200);
        return answer;
    }

    // Signed at the clock's present time, so a ticket made before a long Advance may have run out
    // by the time it is used. The account type travels in the ticket and can give its user a staff
    // role at sign-in.
    std::string Ticket(const std::string& user, AccountType type = AccountType::Other) {
        return TicketSigner(Clock, std::string(Secret)).Sign({.UserId = user, .Account = type});
    }

    // The user record's values by key, the session token among them.
    std::map<std::string, std::string> SignIn(const std::string& user, AccountType type = AccountType::Other) {
        // A refused sign-in is noted as a failure but does not stop here; the at() of a caller
        // then throws for the missing key, which ends that test.
        const HttpResponse reply = Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket(user, type)}});
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        std::map<std::string, std::string> record;
        for (const std::string& line : Split(reply.Body, "\n")) {
            // Splits at the first bar only, so a value may hold bars itself: "coins|500" gives the
            // key "coins" and the value "500", and a line with no bar is passed over.
            const size_t bar = line.find('|');
            if (bar != std::string::npos) record[line.substr(0, bar)] = line.substr(bar + 1);
        }
        return record;
    }

    // A game server's question for a player it takes in.
    HttpResponse Ask(const std::string& key, const std::vector<std::pair<std::string, std::string>>& fields) {
        // Sends each value as a JSON string under the given key; a wrong key in place of the
        // server's is how a test plays a caller who is no game server.
        JsonValue::Members body;
        for (const auto& [name, value] : fields) body.emplace_back(name, value);
        return Server->Serve({"POST", "/server/account", {{"X-API-Key", key}}, JsonValue::Object(body).ToString()});
    }

    // Always asks for 99999 coins as well, which the server must ignore: the tests find the 500 of
    // the settings in the record. The answer is "success", "3" when the user already has an
    // account, or "11" when the nick is taken.
    std::string SignUp(const std::string& user, const std::string& nick) {
        return Post("/zv_Register", {{"appAuth", "app"}, {"ticket", Ticket(user)}, {"nick", nick}, {"coins", "99999"}})
            .Body;
    }

    // Shared by the server and the ticket signer, and moved only by Advance, so a test can stand
    // exactly on the edge of a wait or a lifetime without sleeping.
    VirtualLoop Clock;
    // Starts as the server's own default, so the tests run with the usual limit unless they raise
    // it before a Start().
    int NameAttempts = ShooterAccountsSettings{}.NameAttempts;
    // The fixture's address in memory is part of the name, so two fixtures alive at once in one
    // process do not write into the same file.
    std::string Outbox = (std::filesystem::temp_directory_path() /
                          ("accounts-outbox-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                           std::to_string(reinterpret_cast<uintptr_t>(this))))
                             .string();
    // New for each test, so account numbers begin at 1 and a test can count on names such as "u1"
    // and "u2".
    std::string Database = PostgresCluster::Shared().FreshDatabase();
    // Declared last and so destroyed first, while the clock it was built with still exists.
    std::unique_ptr<ShooterAccountsServer> Server;
};

// The answer is the connection's address, a bar and the game version of the settings; it is given
// without any session.
TEST_F(AccountsServerTest, InitGivesTheCallersAddressAndTheVersion) {
    HttpRequest request{.Method = "GET", .Url = "/zv_Init"};
    request.PeerAddress = "127.0.0.1";
    EXPECT_EQ(Server->Serve(request).Body, "127.0.0.1|1.0");
}

TEST_F(AccountsServerTest, AnAppUserSignsUpOnceAndSignsInByTicket) {
    // The ticket is good but its user has no account yet, which is 401; a bad ticket gets 403
    // instead. The client can tell from this when to offer a sign-up.
    EXPECT_EQ(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket("42")}}).Status, 401);
    EXPECT_EQ(SignUp("42", "Ali_1"), "success");
    // The nick "Other" is free, so the refusal is about the user, who may have one account only.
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
    // A DELETE on the sign-in path signs out, and the token that worked a line earlier is refused
    // from then on.
    EXPECT_EQ(Server->Serve({"DELETE", "/zv_Login", {{"Authorization", "Bearer " + second}}, ""}).Status, 200);
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "Sara"}}, second).Status, 401);
}

TEST_F(AccountsServerTest, RefusesForgedAndExpiredTickets) {
    EXPECT_EQ(SignUp("42", "Ali_1"), "success");
    const std::string forged = TicketSigner(Clock, "another secret").Sign({.UserId = "42"});
    const std::string ticket = Ticket("42");
    // Moves to the very end of the lifetime, not past it: at that moment a ticket already counts
    // as expired.
    Clock.Advance(TicketLifetime);
    for (const std::string& bad : {forged, ticket, std::string("junk")}) {
        EXPECT_EQ(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", bad}}).Status, 403);
        EXPECT_EQ(Post("/zv_Register", {{"appAuth", "app"}, {"ticket", bad}, {"nick", "Sara"}}).Status, 403);
    }
}

TEST_F(AccountsServerTest, NicksFollowTheRulesAndAreUnique) {
    // The refused ones include both bounds: two characters are too few and nineteen too many,
    // while "abc" and the sixteen of "Sixteen_letters_" pass below. Spaces do not help a short
    // nick to its length, as "   a" shows. Each is tried on the shared rule and on the server,
    // which have to agree.
    for (const char* nick : {"Ali|x", "<b>x</b>", "ab", "a_very_long_nick_17", "   a", "نام", "fuckface"}) {
        EXPECT_FALSE(IsNickAllowed(nick)) << nick;
        EXPECT_EQ(Post("/zv_Register", {{"appAuth", "app"}, {"ticket", Ticket("7")}, {"nick", nick}}).Status, 400)
            << nick;
    }
    for (const char* nick : {"Ali_1", "Sara 22", "abc", "Sixteen_letters_"}) EXPECT_TRUE(IsNickAllowed(nick)) << nick;
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    // Nicks are compared without regard to case. The refusal leaves no half-made account behind,
    // as the same user signs up with another nick in the next step.
    EXPECT_EQ(SignUp("2", "ali_1"), "11");
    EXPECT_EQ(SignUp("2", "Reza"), "success");
    const std::string token = SignIn("2").at("token");
    EXPECT_EQ(Post("/zv_Account", {{"type", "4"}, {"data", "ALI_1"}}, token).Body, "11");
    EXPECT_EQ(Post("/zv_Account", {{"type", "4"}, {"data", "Ali|x"}}, token).Status, 400);
    // The form names another player's account as id, but the change goes to the session's own:
    // below, u1 is still Ali_1 and the caller has become Reza_2.
    EXPECT_EQ(Post("/zv_Account", {{"type", "4"}, {"data", "Reza_2"}, {"id", "u1"}}, token).Body, "success");
    EXPECT_EQ(SignIn("1").at("nick"), "Ali_1");
    EXPECT_EQ(SignIn("2").at("nick"), "Reza_2");
}

TEST_F(AccountsServerTest, APlayerWritesOnlyHisMetaAndFriends) {
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    EXPECT_EQ(SignUp("2", "Reza"), "success");
    const std::string token = SignIn("1").at("token");
    // Each form asks for something a player may not set: coins, score, address, purchases. For typ
    // 8 the key decides, so "purchases" and "coins" are refused where "friends" and "meta" are let
    // through.
    const std::vector<HttpPairs> refused = {
        {{"typ", "6"}, {"values", "1000"}, {"param", "0"}, {"key", "1"}},
        {{"typ", "1"}, {"key", "score"}, {"values", "99999"}, {"id", "2"}},
        {{"typ", "2"}, {"ip", "1.2.3.4"}},
        {{"typ", "3"}, {"values", "500"}},
        {{"typ", "8"}, {"key", "purchases"}, {"data", "1,1-"}},
        {{"typ", "8"}, {"key", "coins"}, {"data", "99999"}},
    };
    // The first pair of each form is its typ, which tells the failing case in the message.
    for (const HttpPairs& form : refused) EXPECT_EQ(Post("/zv_DataBase", form, token).Status, 403) << form[0].second;
    for (const char* type : {"1", "3"}) EXPECT_EQ(Post("/zv_Account", {{"type", type}}, token).Status, 403);
    // This account came from a ticket and has no mail address, so an empty one in the form must
    // not count as a match with it.
    EXPECT_EQ(Post("/zv_Account", {{"type", "2"}, {"id", "u1"}, {"email", ""}}, token).Body, "9");
    EXPECT_EQ(Post("/zv_Admin", {{"type", "8"}, {"name", "1"}, {"data", "2"}}, token).Status, 403);
    // The key is allowed, so this is a bad request and not a forbidden one. The bar separates key
    // from value in a user's record, and a friends list may not carry one.
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "a|status|2"}}, token).Status, 400);

    // The client sends its season progress inside the meta. The server keeps the loadouts and the
    // class but drops SeasonData, so a player cannot hand himself a pass or its points this way.
    const std::string meta = R"({"rawData":{"WeaponsLoadouts":"x","ClassKit":2,"SeasonData":{"Pass":1,"PassXP":900}}})";
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "meta"}, {"data", meta}, {"id", "2"}}, token).Status, 200);
    const auto record = SignIn("1");
    EXPECT_EQ(record.at("meta"), R"({"rawData":{"WeaponsLoadouts":"x","ClassKit":2}})");
    EXPECT_EQ(record.at("score"), "0");
    EXPECT_EQ(record.at("coins"), "500");
    EXPECT_EQ(record.at("purchases"), "");
    // The write named account 2 in its form, yet nothing arrived there: the session alone decides
    // whose meta is written.
    EXPECT_EQ(SignIn("2").at("meta"), "");
}

// A player who closes his ticket to open the next is cut off after a few an hour, and so is an address that opens
// them for many accounts; an hour later each opens one again, and reading his own is never cut off.
TEST_F(AccountsServerTest, SupportTicketsAreLimitedAnHourByAccountAndByAddress) {
    const auto open = [&](const std::string& token, const std::string& address) {
        return Post("/zv_Support", {{"type", "1"}, {"title", "Lag"}, {"content", "The match lags."}}, token, address);
    };
    // Reads the caller's open ticket, whose answer has four parts between bars, and closes it by
    // the fourth, its id.
    const auto closeOwn = [&](const std::string& token) {
        const std::vector<std::string> answer = Split(Post("/zv_Support", {{"type", "2"}}, token).Body, "|");
        // Leaves only the lambda when it fails, and guards the answer[3] below from reading past
        // the end. The macro needs a function that returns nothing, so the lambda must not return
        // a value.
        ASSERT_EQ(answer.size(), 4u);
        EXPECT_EQ(Post("/zv_Support", {{"type", "5"}, {"id", answer[3]}}, token).Body, "success");
    };
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    const std::string ali = SignIn("1").at("token");
    const int most = ShooterAccountsSettings{}.TicketsAnHour;
    for (int i = 0; i < most; ++i) {
        ASSERT_EQ(open(ali, "10.0.0.1").Body, "success") << i;
        closeOwn(ali);
    }
    // Comes from an address that has opened none so far, so it is the account's own count that
    // refuses it, although no ticket of his is open.
    const HttpResponse refused = open(ali, "10.0.0.2");
    EXPECT_EQ(refused.Status, 429);
    EXPECT_EQ(refused.Body, "Too many tickets; try again in an hour.");
    // Reading is still answered after the limit, and the refused ticket was not stored.
    EXPECT_EQ(Post("/zv_Support", {{"type", "2"}}, ali).Body, "none");

    // Many accounts behind one address.
    int opened = 0;
    // The condition lets one ticket more than the limit through, so a server that did not count
    // would end with limit + 1 and fail below. User n + 2 is the first to be refused for a limit
    // of n, which the range of users reaches only while the limit is below 38.
    for (int user = 2; user < 40 && opened <= ShooterAccountsSettings{}.TicketsAnHourFromAnAddress; ++user) {
        ASSERT_EQ(SignUp(std::to_string(user), "Player" + std::to_string(user)), "success");
        // Sign-up and sign-in come from the loopback; only the ticket itself comes from the shared
        // address.
        const HttpResponse reply = open(SignIn(std::to_string(user)).at("token"), "10.0.0.9");
        if (reply.Status == 429) break;
        ASSERT_EQ(reply.Body, "success");
        ++opened;
    }
    EXPECT_EQ(opened, ShooterAccountsSettings{}.TicketsAnHourFromAnAddress);

    Clock.Advance(61min);
    // Uses the account and the address that were both cut off, so one request shows that both
    // counts have run out.
    EXPECT_EQ(open(ali, "10.0.0.9").Body, "success");
}

// A flood of requests, from one address or under one session's token wherever it comes from, is refused for the rest
// of the minute; other addresses, and the game servers by their key, are answered as before.
TEST_F(AccountsServerTest, AFloodOfRequestsIsCutOffByAddressAndBySessionForAMinute) {
    // Built here and not by Start() because these limits are not among the fixture's settings.
    // They are small, and the session's is half the address's, so that the test can reach either
    // without the other.
    Server.reset();
    Server = std::make_unique<ShooterAccountsServer>(
        ShooterAccountsSettings{.Database = Database,
                                .Content = {.GameVersion = "1.0", .InitialCoins = {500}},
                                .TicketSecret = std::string(Secret),
                                .ServerKey = "server-key",
                                .RequestsAMinuteFromAnAddress = 40,
                                .RequestsAMinuteOfASession = 20},
        Clock);
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    const std::string token = SignIn("1").at("token");
    const auto ranking = [&](const std::string& address, const std::string& session = {}) {
        return Post("/zv_Ranking", {{"type", "1"}}, session, address).Status;
    };
    // Twenty requests fill the session's count but only half of the address's forty, so the
    // refusal of the next one can come only from the session.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(ranking("10.0.0.1", token), 200) << i;
    EXPECT_EQ(ranking("10.0.0.1", token), 429);
    EXPECT_EQ(ranking("10.0.0.2", token), 429) << "the session's own limit, from wherever it asks";
    // The same address without the token is answered, so the refusal above did not fall on the
    // address.
    EXPECT_EQ(ranking("10.0.0.2"), 200);

    for (int i = 0; i < 40; ++i) ASSERT_EQ(ranking("10.0.0.3"), 200) << i;
    const HttpResponse refused = Post("/zv_Ranking", {{"type", "1"}}, {}, "10.0.0.3");
    EXPECT_EQ(refused.Status, 429);
    EXPECT_EQ(refused.Body, "Too many requests; wait a minute.");
    // Sent from the address that has just been cut off; the server key is what lets it pass.
    HttpRequest server{"POST", "/server/account", {{"X-API-Key", "server-key"}}, R"({"userId": "1"})"};
    server.PeerAddress = "10.0.0.3";
    EXPECT_EQ(Server->Serve(server).Status, 200) << "a game server is never held up";

    Clock.Advance(61s);
    EXPECT_EQ(ranking("10.0.0.3"), 200);
    EXPECT_EQ(ranking("10.0.0.1", token), 200);
}

TEST_F(AccountsServerTest, DeletionTakesOnlyTheCallersAccount) {
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    EXPECT_EQ(SignUp("2", "Reza"), "success");
    const std::string token = SignIn("1").at("token");
    // The form names the other player's account in both fields, and still only the caller's is
    // deleted.
    EXPECT_EQ(Post("/zv_Account", {{"type", "6"}, {"id", "2"}, {"data", "u2"}}, token).Status, 202);
    // The restart shows that the deletion itself was stored: the user now gets the 401 of somebody
    // who never signed up, and his old nick is free again.
    Start();
    EXPECT_EQ(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket("1")}}).Status, 401);
    EXPECT_EQ(SignIn("2").at("nick"), "Reza");
    // Numbers are never given twice, also after a deletion.
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    // Numbers 1 and 2 were given before the deletion, so the returning user gets 3 and not his old
    // number.
    EXPECT_EQ(SignIn("1").at("name"), "u3");
}

// A role comes either from the settings' list of staff or from the account type in the ticket, and
// is given at sign-in. The status in the record is 0 for a player, 1 for a moderator, 2 for an
// admin and 3 for a banned one.
TEST_F(AccountsServerTest, StaffAreMadeAtSignInAndAdminsSetRoles) {
    for (const char* user : {"staff-user", "developer", "vip", "player"}) {
        // The first letter of each user keeps the four nicks apart: "Nick s", "Nick d", "Nick v"
        // and "Nick p".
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
    // Signing in still works for a banned player, who learns of the ban by his status; it is the
    // write after it that is refused.
    const auto banned = SignIn("player");
    EXPECT_EQ(banned.at("status"), "3");
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "x"}}, banned.at("token")).Status, 403);
}

TEST_F(AccountsServerTest, OwnAccountsSignUpInAndChangeTheirPassword) {
    const HttpPairs signUp = {
        {"name", "sara"}, {"nick", "Sara"}, {"password", "secret1"}, {"email", "s@example.com"}, {"coins", "99999"}};
    EXPECT_EQ(Post("/zv_Register", signUp).Body, "success");
    EXPECT_EQ(FollowMailedLink().Status, 200);
    EXPECT_EQ(Post("/zv_Register", signUp).Body, "3");
    EXPECT_EQ(Post("/zv_Register", {{"name", "reza"}, {"nick", "Reza"}, {"password", "x1234"}, {"email", "nope"}}).Body,
              "4");
    // Differs from the first account's address only in the case of one letter, and so counts as
    // already in use.
    EXPECT_EQ(
        Post("/zv_Register", {{"name", "reza"}, {"nick", "Reza"}, {"password", "x1234"}, {"email", "S@example.com"}})
            .Body,
        "5");
    EXPECT_EQ(
        Post("/zv_Register", {{"name", "reza"}, {"nick", "Reza"}, {"password", "x12"}, {"email", "r@e.com"}}).Status,
        400);
    // A "u" and a number is the form of name that the server itself gives to accounts made by
    // ticket, so nobody may choose one, in capitals either.
    EXPECT_EQ(
        Post("/zv_Register", {{"name", "U7"}, {"nick", "Reza"}, {"password", "x1234"}, {"email", "r@e.com"}}).Status,
        400);

    EXPECT_EQ(OwnSignIn("sara", "wrong").Status, 401);
    const HttpResponse signedIn = OwnSignIn("sara", "secret1");
    ASSERT_EQ(signedIn.Status, 200);
    EXPECT_NE(signedIn.Body.find("coins|500\n"), std::string::npos);
    EXPECT_EQ(signedIn.Body.find("secret1"), std::string::npos);
    // Skips the six characters of "token|" and takes the 64 that a session token has.
    const std::string token = signedIn.Body.substr(signedIn.Body.find("token|") + 6, 64);

    // A valid session is not enough to change the password: the old one has to be given as well,
    // and "2" says that it was wrong.
    EXPECT_EQ(Post("/zv_Account", {{"type", "1"}, {"password", "wrong"}, {"data", "second2"}}, token).Body, "2");
    EXPECT_EQ(Post("/zv_Account", {{"type", "1"}, {"password", "secret1"}, {"data", "second2"}}, token).Body,
              "success");
    Start();
    EXPECT_EQ(OwnSignIn("sara", "secret1").Status, 401);
    EXPECT_NE(OwnSignIn("sara", "second2").Body.find("token|"), std::string::npos);
    // Nothing stored holds the password.
    std::ifstream outbox(Outbox);
    // A missing outbox passes, since the stream then tests false and there is no mail that could
    // hold the password.
    EXPECT_FALSE(outbox &&
                 std::string(std::istreambuf_iterator<char>(outbox), {}).find("second2") != std::string::npos);
}

TEST_F(AccountsServerTest, WrongPasswordsLockANameFromOneAddressOnlyWithGrowingWaits) {
    EXPECT_EQ(SignUpOwn("sara", "secret1", "s@e.com"), "success");
    EXPECT_EQ(SignUpOwn("omid", "secret2", "o@e.com"), "success");
    // Looks for the token line, which only a successful sign-in's answer has.
    const auto signsIn = [&](const std::string& name, const std::string& password, const std::string& address) {
        return OwnSignIn(name, password, address).Body.find("token|") != std::string::npos;
    };
    // A stranger's tries count down and lock the name from his address, as an unknown name's do, word for word.
    for (const char* name : {"sara", "nobody"}) {
        // Five tries are checked and count down from 4 to 0; the sixth is refused unchecked, so
        // even the right password gets 429.
        for (int left = 4; left >= 0; --left) {
            const HttpResponse wrong = OwnSignIn(name, "wrong", "10.0.0.1");
            EXPECT_EQ(wrong.Status, 401);
            EXPECT_EQ(wrong.Body, "Wrong user name or password; attempts left: " + std::to_string(left));
        }
        EXPECT_EQ(OwnSignIn(name, "secret1", "10.0.0.1").Status, 429) << name;
    }
    // Neither the owner elsewhere nor another player behind the stranger's address is locked out.
    EXPECT_TRUE(signsIn("sara", "secret1", "10.0.9.9"));
    EXPECT_TRUE(signsIn("omid", "secret2", "10.0.0.1"));
    // The next lock of the name from there waits twice as long.
    Clock.Advance(300s);
    // The first lock lasted 300 s and is over, so five more tries are checked and the second lock
    // begins, for 600 s. After 590 s the answer says 10 s, after 9 more it still refuses, and with
    // the last second the sign-in goes through.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(OwnSignIn("sara", "wrong", "10.0.0.1").Status, 401);
    Clock.Advance(590s);
    // The refusal tells the seconds that the lock has left, for the client to count.
    const HttpResponse locked = OwnSignIn("sara", "secret1", "10.0.0.1");
    EXPECT_EQ(locked.Status, 429);
    EXPECT_EQ(locked.Body, "Too many failed sign-ins; wait 10 s.");
    Clock.Advance(9s);
    EXPECT_EQ(OwnSignIn("sara", "secret1", "10.0.0.1").Status, 429);
    Clock.Advance(1s);
    EXPECT_TRUE(signsIn("sara", "secret1", "10.0.0.1"));

    // An address that tries many names waits for each name that has not signed in from there before.
    for (int i = 0; i < 30; ++i) OwnSignIn("name" + std::to_string(i), "x", "10.0.2.2");
    EXPECT_EQ(OwnSignIn("sara", "secret1", "10.0.2.2").Status, 429);
    EXPECT_TRUE(signsIn("omid", "secret2", "10.0.0.1"));
    EXPECT_TRUE(signsIn("sara", "secret1", "10.0.2.3"));
}

TEST_F(AccountsServerTest, AGuesserOnManyAddressesWaitsLongerEachTimeWhileTheOwnersPlacesSignInAtOnce) {
    EXPECT_EQ(SignUpOwn("sara", "secret1", "s@e.com"), "success");
    EXPECT_EQ(SignUpOwn("omid", "secret2", "o@e.com"), "success");
    const auto signsIn = [&](const std::string& name, const std::string& password, const std::string& address,
                             const std::string& deviceKey = {}) {
        return OwnSignIn(name, password, address, deviceKey).Body.find("token|") != std::string::npos;
    };
    // Sara's phone at home, which the server gives a key of its making, and Omid behind the address that the
    // guesser will use.
    const HttpResponse home = OwnSignIn("sara", "secret1", "10.1.0.1", {}, "sara-phone-0001");
    // The server's answer holds the key; the device only named itself. Every later check of her
    // phone rests on this value, hence the stop if it is not 64 characters long.
    const std::string phone = DeviceKeyIn(home);
    ASSERT_EQ(phone.size(), 64u) << home.Body;
    EXPECT_EQ(DeviceKeyIn(OwnSignIn("sara", "secret1", "10.1.0.1", phone)), phone) << "a known key is kept";
    ASSERT_TRUE(signsIn("omid", "secret2", "10.9.0.1"));
    // Two tries from each of five addresses, none near its own lock: the tenth makes the name wait a minute.
    for (int i = 0; i < 10; ++i) {
        const HttpResponse wrong =
            OwnSignIn("sara", "guess" + std::to_string(i), "10.9.0." + std::to_string(1 + i / 2));
        EXPECT_EQ(wrong.Status, 401) << i << ": " << wrong.Body;
    }
    // This address has tried nothing before, so the 60 s belong to the name and not to the place.
    const HttpResponse waiting = OwnSignIn("sara", "secret1", "10.9.0.77");
    EXPECT_EQ(waiting.Status, 429);
    EXPECT_EQ(waiting.Body, "Too many failed sign-ins; wait 60 s.");
    // Her home, and her phone on a new network, sign in at once; a stranger's machine waits even with her password,
    // also when it names her phone's id, or brings a key of its own making.
    EXPECT_TRUE(signsIn("sara", "secret1", "10.1.0.1"));
    EXPECT_TRUE(signsIn("sara", "secret1", "10.2.0.2", phone));
    EXPECT_EQ(OwnSignIn("sara", "secret1", "10.2.0.3", {}, "sara-phone-0001").Status, 429);
    // As long as a real key but never given out by the server, so it opens nothing.
    EXPECT_EQ(OwnSignIn("sara", "secret1", "10.2.0.3", std::string(64, 'a')).Status, 429);
    // The other player behind the guesser's address is not held up.
    EXPECT_TRUE(signsIn("omid", "secret2", "10.9.0.1"));

    // Each wrong try after the wait makes the next one twice as long.
    for (const int wait : {120, 240}) {
        // Half of the coming wait is the whole of the present one: 60 s pass, one wrong try is
        // checked and the next is told 120 s; then 120 s pass and the same gives 240 s.
        Clock.Advance(std::chrono::seconds(wait / 2));
        EXPECT_EQ(OwnSignIn("sara", "guess", "10.9.1.1").Status, 401);
        EXPECT_EQ(OwnSignIn("sara", "guess", "10.9.1.2").Body,
                  "Too many failed sign-ins; wait " + std::to_string(wait) + " s.");
    }
    // Once the wait is over the password itself, right from a new place, starts the count again.
    Clock.Advance(240s);
    EXPECT_TRUE(signsIn("sara", "secret1", "10.2.0.3"));
    // Two wrong tries in a row are both checked again. Before the count was started afresh, the
    // second would have been told to wait.
    EXPECT_EQ(OwnSignIn("sara", "guess", "10.9.2.1").Status, 401);
    EXPECT_EQ(OwnSignIn("sara", "guess", "10.9.2.2").Status, 401);
    // The places outlast a restart.
    Start();
    // The guessing is repeated on the restarted server until the name waits once more; the phone
    // then gets in from an address it never used, so its key was read back from the database.
    for (int i = 0; i < 10; ++i) OwnSignIn("sara", "guess", "10.9.3." + std::to_string(i / 2));
    EXPECT_EQ(OwnSignIn("sara", "secret1", "10.5.5.6").Status, 429);
    EXPECT_TRUE(signsIn("sara", "secret1", "10.5.5.5", phone));
    // The server keeps no key but by its hash.
    for (const auto& [id, json] : AccountsStore(Database).LoadAll("account")) {
        // Looks through the stored accounts for the key in the clear, in the same database that
        // the running server uses.
        EXPECT_EQ(json.find(phone), std::string::npos) << id;
    }
}

// After a guessing run the owner on a new phone and a new address waits as a stranger does, until he resets his
// password by the key that his account's mail brings.
TEST_F(AccountsServerTest, AResetByTheAccountsMailEndsTheGuessersWaitForTheOwner) {
    EXPECT_EQ(SignUpOwn("sara", "secret1", "s@e.com"), "success");
    // Signs her in from one place only, so the address used from here on is as new to the server
    // as a stranger's.
    ASSERT_EQ(OwnSignIn("sara", "secret1", "10.1.0.1").Status, 200);
    for (int i = 0; i < 10; ++i) OwnSignIn("sara", "guess", "10.9.0." + std::to_string(i));
    const HttpResponse waiting = OwnSignIn("sara", "secret1", "10.3.0.1");
    ASSERT_EQ(waiting.Status, 429) << waiting.Body;

    // Asked for while the name is waiting: the wait holds up sign-ins, not the request for a key
    // or the reset itself.
    ASSERT_EQ(Post("/zv_Account", {{"type", "2"}, {"id", "sara"}, {"email", "s@e.com"}}, {}, "10.3.0.1").Body,
              "success");
    ASSERT_EQ(Post("/zv_Account", {{"type", "3"}, {"id", "sara"}, {"password", "new12"}, {"data", MailedKey()}}, {},
                   "10.3.0.1")
                  .Body,
              "success");
    // The clock has not moved since the refusal, so it is the reset that ended the wait and not
    // time.
    const HttpResponse back = OwnSignIn("sara", "new12", "10.3.0.1");
    EXPECT_EQ(back.Status, 200) << back.Body;
    // The guessers start their count again, against a password they have not seen.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(OwnSignIn("sara", "guess", "10.8.0." + std::to_string(i)).Status, 401);
    // After ten new wrong tries the name waits again for places it does not know, even with the
    // new password. The phone passes by the key that the sign-in after the reset gave it.
    EXPECT_EQ(OwnSignIn("sara", "new12", "10.4.0.1").Status, 429);
    EXPECT_EQ(OwnSignIn("sara", "new12", "10.4.0.2", DeviceKeyIn(back)).Status, 200) << "his phone, anywhere";
}

TEST_F(AccountsServerTest, AWrongPasswordTakesAsLongForAnUnknownNameAsForAKnownOne) {
    // Every try comes from a new address: the name's own count would make the later ones wait unchecked.
    NameAttempts = 1000;
    // NameAttempts is read when the server is built, so the new value needs a restart to count.
    Start();
    EXPECT_EQ(SignUpOwn("sara", "secret1", "s@e.com"), "success");
    EXPECT_EQ(SignUp("42", "Ali_1"), "success");
    // Taken in turns within one run, each from an address of its own so that no lock answers early; the medians
    // leave out the moments that a loaded machine took from either.
    std::map<std::string, std::vector<double>> times;
    // An odd number of rounds gives a median that is one of the measured values, the eighth of
    // fifteen when sorted.
    for (int round = 0; round < 15; ++round) {
        for (const char* name : {"sara", "nobody", "u1"}) {
            // Real time, unlike the rest of the tests: the fixture's clock stands still while the
            // server works on a password.
            const auto start = std::chrono::steady_clock::now();
            const HttpResponse reply =
                OwnSignIn(name, "wrong", "10.7." + std::to_string(round) + "." + std::to_string(name[0]));
            times[name].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ASSERT_EQ(reply.Status, 401) << name << " " << reply.Body;
        }
    }
    // Takes a copy on purpose: sorting the caller's list would break the order of the rounds, by
    // which the ratios below pair the times. The list must not be empty.
    const auto median = [](std::vector<double> all) {
        std::ranges::sort(all);
        return all[all.size() / 2];
    };
    const double known = median(times["sara"]);
    // Each round's two answers met the machine as loaded as the other: the median of their ratios is what the answers
    // themselves tell, whatever the load did between rounds.
    for (const char* other : {"nobody", "u1"}) {
        std::vector<double> ratios;
        for (size_t round = 0; round < times["sara"].size(); ++round) {
            ratios.push_back(times[other][round] / times["sara"][round]);
        }
        // Allows a fifth either way. A larger gap would let the time of an answer tell whether a
        // name has an account.
        EXPECT_NEAR(median(ratios), 1.0, 0.2) << other << ": " << median(times[other]) << " s, sara: " << known;
    }
    // Put into the test's report in whole milliseconds, so that a slow change can be followed
    // without a failure.
    RecordProperty("knownMs", static_cast<int>(known * 1000));
    RecordProperty("unknownMs", static_cast<int>(median(times["nobody"]) * 1000));
}

TEST_F(AccountsServerTest, AMailedResetKeyWorksOnceAndForHalfAnHour) {
    EXPECT_EQ(SignUpOwn("sara", "secret1", "s@e.com"), "success");
    // "9" is the answer to an address that is not the account's, and no key is sent for it.
    EXPECT_EQ(Post("/zv_Account", {{"type", "2"}, {"id", "sara"}, {"email", "other@e.com"}}).Body, "9");
    // The key the device makes up is not the one.
    EXPECT_EQ(Post("/zv_Account", {{"type", "2"}, {"id", "sara"}, {"email", "s@e.com"}, {"data", "LS-AAAAAAAA"}}).Body,
              "success");
    const std::string key = MailedKey();
    ASSERT_FALSE(key.empty());
    // The key that came with the device's own request is refused, and trying it does not use up
    // the mailed one.
    EXPECT_EQ(
        Post("/zv_Account", {{"type", "3"}, {"id", "sara"}, {"password", "new12"}, {"data", "LS-AAAAAAAA"}}).Status,
        403);
    EXPECT_EQ(Post("/zv_Account", {{"type", "3"}, {"id", "sara"}, {"password", "new12"}, {"data", key}}).Body,
              "success");
    // The key has been spent by the reset before, so it cannot set a second password.
    EXPECT_EQ(Post("/zv_Account", {{"type", "3"}, {"id", "sara"}, {"password", "again"}, {"data", key}}).Status, 403);
    EXPECT_NE(OwnSignIn("sara", "new12").Body.find("token|"), std::string::npos);

    EXPECT_EQ(Post("/zv_Account", {{"type", "2"}, {"id", "sara"}, {"email", "s@e.com"}}).Body, "success");
    // Stands exactly at the end of the half hour, when the newly mailed key is already too old.
    Clock.Advance(30min);
    EXPECT_EQ(Post("/zv_Account", {{"type", "3"}, {"id", "sara"}, {"password", "late1"}, {"data", MailedKey()}}).Status,
              403);
}

TEST_F(AccountsServerTest, BansHoldByAccountTokenAndAddressUntilRestored) {
    EXPECT_EQ(SignUp("staff-user", "Boss"), "success");
    EXPECT_EQ(SignUp("vip", "Mod"), "success");
    EXPECT_EQ(SignUp("player", "Cheater"), "success");
    const std::string admin = SignIn("staff-user").at("token");
    const std::string moderator = SignIn("vip", AccountType::VipModerator).at("token");
    // Posted directly since SignIn() comes from the loopback: the ban has to find an address of
    // the player's that it can hold.
    const HttpResponse signedIn = Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket("player")}}, {}, "10.1.1.1");
    const std::string player = signedIn.Body.substr(signedIn.Body.find("token|") + 6, 64);
    // The typ chooses how a ban is looked for: "3" by the session, "4" by a name, which needs a
    // session, and "2" by the connection's address. The answer is 200 with no ban and 202 with
    // one.
    const auto check = [&](const char* typ, const std::string& token, const std::string& address, HttpPairs form = {}) {
        form.emplace_back("typ", typ);
        return Post("/zv_BanList", form, token, address);
    };
    EXPECT_EQ(check("3", player, "10.1.1.1").Status, 200);

    // A moderator may ban neither the admin nor, in the next line, his own account. A player he
    // may, but only with a reason: an empty one is a bad request.
    EXPECT_EQ(Post("/zv_Admin", {{"type", "1"}, {"name", "u1"}, {"data", "x"}}, moderator).Status, 403);
    EXPECT_EQ(Post("/zv_Admin", {{"type", "1"}, {"name", "u2"}, {"data", "x"}}, moderator).Status, 403);
    EXPECT_EQ(Post("/zv_Admin", {{"type", "1"}, {"name", "u3"}, {"data", ""}}, moderator).Status, 400);
    EXPECT_EQ(Post("/zv_Admin",
                   {{"type", "1"}, {"name", "u3"}, {"data", "wall hack"}, {"author", "Someone"}, {"ip", "9.9.9.9"}},
                   moderator)
                  .Body,
              "success");

    // The ban and the sessions both outlast the restart, as the tokens taken before it are used
    // from here on.
    Start();
    // The player learns why, not who banned him nor from where; staff learn who, and only admins the address.
    const HttpResponse byToken = check("3", player, "10.2.2.2");
    EXPECT_EQ(byToken.Status, 202);
    const JsonValue record = JsonValue::Parse(byToken.Body);
    EXPECT_EQ(record["reason"].AsString(), "wall hack");
    EXPECT_EQ(record["by"].AsString(), "Staff");
    EXPECT_EQ(record["ip"].AsString(), "");
    const JsonValue toModerator = JsonValue::Parse(check("4", moderator, "127.0.0.1", {{"name", "u3"}}).Body);
    EXPECT_EQ(toModerator["by"].AsString(), "Mod");
    EXPECT_EQ(toModerator["ip"].AsString(), "");
    EXPECT_EQ(JsonValue::Parse(check("4", admin, "127.0.0.1", {{"name", "u3"}}).Body)["ip"].AsString(), "10.1.1.1");
    EXPECT_EQ(check("4", "", "10.2.2.2", {{"name", "u3"}, {"ip", "1.1.1.1"}}).Status, 401);
    // At start-up the connection's address counts, whatever address the form names.
    EXPECT_EQ(check("2", "", "10.1.1.1", {{"ip", "8.8.8.8"}}).Status, 202);
    EXPECT_EQ(check("2", "", "10.3.3.3", {{"ip", "10.1.1.1"}}).Status, 200);
    // Sent from the loopback, which is not banned, so the account's ban alone stops the write.
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "x"}}, player).Status, 403);

    // A ban of someone on the loopback bans no address: every local player comes from there.
    EXPECT_EQ(Post("/zv_Admin", {{"type", "1"}, {"name", "u2"}, {"data", "spam"}}, admin).Body, "success");
    EXPECT_EQ(check("2", "", "127.0.0.1").Status, 200);

    // Lifts the ban by account, session and address at once; the restart after it shows that no
    // part of the ban comes back from the database.
    EXPECT_EQ(Post("/zv_Admin", {{"type", "2"}, {"name", "u3"}}, admin).Body, "success");
    Start();
    EXPECT_EQ(check("3", player, "10.1.1.1").Status, 200);
    EXPECT_EQ(check("2", "", "10.1.1.1").Status, 200);
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "friends"}, {"data", "x"}}, player).Status, 200);
}

TEST_F(AccountsServerTest, GameServersReadAnAccountWithTheKey) {
    EXPECT_EQ(SignUp("staff-user", "Boss"), "success");
    // The list of staff takes effect at sign-in, so without this the account would not yet have
    // the admin's role that is read below.
    SignIn("staff-user");
    EXPECT_EQ(Ask("wrong", {{"userId", "staff-user"}}).Status, 401);
    EXPECT_EQ(Ask("server-key", {{"userId", "nobody"}}).Status, 404);
    const HttpResponse reply = Ask("server-key", {{"userId", "staff-user"}});
    ASSERT_EQ(reply.Status, 200);
    const JsonValue account = JsonValue::Parse(reply.Body);
    EXPECT_EQ(account["nick"].AsString(), "Boss");
    EXPECT_EQ(account["score"].AsInt(), 0);
    EXPECT_EQ(account["role"].AsString(), "admin");
    EXPECT_EQ(account["prefixes"].ToString(), R"(["Admin"])");
    // The seat is what a match report later has to show to credit this account.
    EXPECT_EQ(account["seat"].AsString().size(), 32u);
}

TEST_F(AccountsServerTest, AMatchCreditsTheSignedInAccountOfEachPlayerTakenInOnce) {
    EXPECT_EQ(SignUp("42", "Ali_1"), "success");
    EXPECT_EQ(SignUp("43", "Reza_1"), "success");
    EXPECT_EQ(SignUp("44", "Idle_1"), "success");
    EXPECT_EQ(SignUpOwn("sara", "secret1", "s@e.com"), "success");
    // App user 43 signed out of his ticket's account and into his own.
    const HttpResponse own = OwnSignIn("sara", "secret1");
    const std::string token = own.Body.substr(own.Body.find("token|") + 6, 64);
    // The hash of the session token picks the account that is signed in, so the answer is Sara's
    // although the user id is 43. The game server names the session without ever holding its
    // token.
    const JsonValue sara =
        JsonValue::Parse(Ask("server-key", {{"userId", "43"}, {"accountKey", Sha256Hex(token)}}).Body);
    EXPECT_EQ(sara["nick"].AsString(), "sara");
    const std::string ali = JsonValue::Parse(Ask("server-key", {{"userId", "42"}}).Body)["seat"].AsString();
    // Reports each player with 40 kills and a score of 51100, so an account's total tells how
    // often it was credited.
    const auto report = [&](const std::string& match, const std::vector<std::pair<std::string, std::string>>& seats) {
        JsonValue::Elements lines;
        for (const auto& [user, seat] : seats) {
            lines.push_back(JsonValue::Object({{"userId", user}, {"seat", seat}, {"kills", 40}, {"score", 51100}}));
        }
        const HttpResponse reply = Server->Serve(
            {"POST",
             "/server/match",
             {{"X-API-Key", "server-key"}},
             JsonValue::Object({{"matchId", match}, {"players", JsonValue::List(std::move(lines))}}).ToString()});
        EXPECT_EQ(reply.Status, 200);
        return JsonValue::Parse(reply.Body);
    };
    // Idle was taken into no match: no seat of his, a made-up one, nor Ali's seat twice credits more.
    const JsonValue first =
        report("m1", {{"42", ali}, {"43", sara["seat"].AsString()}, {"44", ""}, {"44", "f00d"}, {"42", ali}});
    // Ali and Sara are the two; the empty seat, the invented one and Ali's second line add
    // nothing.
    EXPECT_EQ(first["taken"].AsInt(), 2);
    EXPECT_EQ(report("m1", {{"42", ali}})["seats"].ToString(),
              JsonValue::Object({{ali, first["seats"][ali]}}).ToString())
        << "a retry is told the same next seat";
    EXPECT_EQ(report("m1", {{"42", ali}})["taken"].AsInt(), 0);
    EXPECT_EQ(report("m2", {{"42", ali}})["taken"].AsInt(), 0) << "a used seat credits no other match";
    // The answer to a report holds the next seat under the used one. Playing on with it is what
    // lets the second match count.
    EXPECT_EQ(report("m2", {{"42", first["seats"][ali].AsString()}})["taken"].AsInt(), 1);

    // Two credits of 51100, from m1 and m2; the repeated report and the used seat have added
    // nothing.
    EXPECT_EQ(SignIn("42").at("score"), "102200");
    EXPECT_EQ(SignIn("43").at("score"), "0") << "his ticket's account played nothing";
    EXPECT_EQ(SignIn("44").at("score"), "0");
    EXPECT_NE(OwnSignIn("sara", "secret1").Body.find("score|51100\n"), std::string::npos);
}

TEST_F(AccountsServerTest, AFirstPlayMakesTheAccountOfTheTicketsUserAlone) {
    EXPECT_EQ(SignUp("41", "Kian"), "success");
    // Without his ticket, or with another user's, a game server's word makes no account.
    EXPECT_EQ(Ask("server-key", {{"userId", "45"}, {"nick", "Kian"}}).Status, 404);
    // The ticket is valid in itself but belongs to user 46, so it proves nothing about 45.
    EXPECT_EQ(Ask("server-key", {{"userId", "45"}, {"ticket", Ticket("46")}, {"nick", "Kian"}}).Status, 404);
    // His nick when it is free and allowed, else one of his number.
    const JsonValue made =
        JsonValue::Parse(Ask("server-key", {{"userId", "45"}, {"ticket", Ticket("45")}, {"nick", "Kian"}}).Body);
    // Kian is account 1 and holds the nick, so the new account, number 2, is named after its
    // number. The nick of the user after him is free and is kept as asked.
    EXPECT_EQ(made["nick"].AsString(), "Player2");
    EXPECT_FALSE(made["seat"].AsString().empty());
    EXPECT_EQ(
        JsonValue::Parse(Ask("server-key", {{"userId", "47"}, {"ticket", Ticket("47")}, {"nick", "Dara"}}).Body)["nick"]
            .AsString(),
        "Dara");
    // The account window then signs him in, with no nick to choose first.
    EXPECT_EQ(SignIn("45").at("nick"), "Player2");
    // The first play made a full account, so a sign-up by the same user is refused like any second
    // one.
    EXPECT_EQ(SignUp("45", "Other"), "3");
}

TEST_F(AccountsServerTest, AnOwnAccountSignsInOnceItsAddressIsConfirmed) {
    EXPECT_EQ(Post("/zv_Register", {{"name", "sara"},
                                    {"nick", "Sara"},
                                    {"password", "secret1"},
                                    {"email", "s@e.com"},
                                    {"emailVerification", "1"}})
                  .Body,
              "success");
    // Kept to show later that a newer mail puts an end to this link.
    const std::string firstLink = FromLastMail("/confirm\\?key=[0-9a-f]+");
    EXPECT_EQ(OwnSignIn("sara", "secret1").Body, "7");
    // Both name and address are right, but until the address is confirmed no reset key goes there.
    EXPECT_EQ(Post("/zv_Account", {{"type", "2"}, {"id", "sara"}, {"email", "s@e.com"}}).Body, "9");
    // One answer for an unconfirmed address, one within its minute, and an unknown one; the mail goes only when due.
    EXPECT_EQ(Post("/zv_Account", {{"type", "5"}, {"id", "0"}, {"email", "s@e.com"}}).Status, 202);
    // The last link is unchanged, so no second mail went out within the minute although the answer
    // was 202.
    EXPECT_EQ(FromLastMail("/confirm\\?key=[0-9a-f]+"), firstLink);
    Clock.Advance(61s);
    EXPECT_EQ(Post("/zv_Account", {{"type", "5"}, {"id", "0"}, {"email", "nobody@e.com"}}).Status, 202);
    EXPECT_EQ(Post("/zv_Account", {{"type", "5"}, {"id", "0"}, {"email", "S@e.com"}}).Status, 202);
    // The mail sent after the minute carries a new key, and the first link is dead from then on.
    // The new one works once.
    EXPECT_EQ(Server->Serve({.Method = "GET", .Url = firstLink}).Status, 404);
    EXPECT_EQ(FollowMailedLink().Status, 200);
    EXPECT_EQ(FollowMailedLink().Status, 404);
    EXPECT_NE(OwnSignIn("sara", "secret1").Body.find("token|"), std::string::npos);
}

TEST_F(AccountsServerTest, StaffSeeTheTotalsThePagedAccountsAndTheDiagnostic) {
    EXPECT_EQ(SignUp("staff-user", "Boss"), "success");
    EXPECT_EQ(SignUp("vip", "Mod"), "success");
    // Staff hold accounts 1 and 2, so p0 to p9 are numbers 3 to 12; u12, banned below, is "Player
    // 9".
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SignUp("p" + std::to_string(i), "Player " + std::to_string(i)), "success");
    const std::string admin = SignIn("staff-user").at("token");
    const std::string moderator = SignIn("vip", AccountType::VipModerator).at("token");
    const std::string player = SignIn("p0").at("token");
    EXPECT_EQ(Post("/zv_Admin", {{"type", "1"}, {"name", "u12"}, {"data", "spam"}}, admin).Body, "success");
    // Eight days put all the sign-ins so far outside the week, so the one that follows is the
    // single recent one in the totals.
    Clock.Advance(8 * 24h);
    SignIn("p1");

    // Accounts, those signed in within a week, the banned, and minutes played.
    EXPECT_EQ(Post("/zv_Admin", {{"name", "admin"}, {"type", "6"}}, moderator).Body, "success|12|1|1|0");
    // The JSON follows the seven letters of "success" directly. Pages count from 1: with five to a
    // page the third begins at account 11 and holds the last two of twelve.
    const JsonValue page =
        JsonValue::Parse(Post("/zv_Admin", {{"type", "9"}, {"count", "5"}, {"page", "3"}}, moderator).Body.substr(7));
    EXPECT_EQ(page["total"].AsInt(), 12);
    ASSERT_EQ(page["users"].AsList().size(), 2u);
    const JsonValue& last = page["users"].AsList().back();
    EXPECT_EQ(last["id"].AsInt(), 12);
    EXPECT_EQ(last["nick"].AsString(), "Player 9");
    EXPECT_EQ(last["status"].AsInt(), 3);
    // A moderator sees the list without addresses; the same list read by an admin below has them.
    EXPECT_EQ(last["ip"].AsString(), "");
    EXPECT_EQ(JsonValue::Parse(
                  Post("/zv_Admin", {{"type", "9"}, {"count", "5"}, {"page", "1"}}, admin).Body.substr(7))["users"]
                  .AsList()
                  .front()["ip"]
                  .AsString(),
              "127.0.0.1");

    const HttpResponse diagnostic = Post("/zv_DatabaseCreator", {{"type", "6"}}, moderator);
    EXPECT_EQ(diagnostic.Status, 202);
    const JsonValue data = JsonValue::Parse(diagnostic.Body)["data"];
    EXPECT_EQ(data["game_version"].AsString(), "1.0");
    // The names are spelled as the client reads them, "db_reacheable" included, so they must not
    // be tidied up here.
    for (const char* flag : {"db_reacheable", "db_table", "db_info_changed", "mailer_exist"}) {
        EXPECT_TRUE(data[flag].AsBool()) << flag;
    }
    // States that this server does not have are not made up.
    for (const char* none : {"p2p", "seclib_exist", "phpversion", "mail_script"}) {
        EXPECT_TRUE(data[none].IsNull()) << none;
    }

    for (const HttpPairs& form : std::vector<HttpPairs>{{{"type", "6"}}, {{"type", "9"}}}) {
        EXPECT_EQ(Post("/zv_Admin", form, player).Status, 403);
    }
    EXPECT_EQ(Post("/zv_DatabaseCreator", {{"type", "6"}}, player).Status, 403);
}

TEST_F(AccountsServerTest, ASeasonThatHasEndedGivesWayToTheNext) {
    EXPECT_EQ(SignUp("1", "Ali_1"), "success");
    const std::string token = SignIn("1").at("token");
    const JsonValue first = JsonValue::Parse(Post("/Season", {{"type", "3"}}, token).Body);
    EXPECT_EQ(first["Season"].AsInt(), 1);
    Clock.Advance(31 * 24h);
    const JsonValue next = JsonValue::Parse(Post("/Season", {{"type", "3"}}, token).Body);
    EXPECT_EQ(next["Season"].AsInt(), 2);
    // The dates are compared as text, which works as long as their format sorts in the order of
    // time.
    EXPECT_GT(next["EndDate"].AsString(), first["EndDate"].AsString());
    // The new season is stored: a restart neither goes back to the first nor begins a third.
    Start();
    EXPECT_EQ(JsonValue::Parse(Post("/Season", {{"type", "3"}}, token).Body)["Season"].AsInt(), 2);
}

}  // namespace
}  // namespace pelmix::shooter
