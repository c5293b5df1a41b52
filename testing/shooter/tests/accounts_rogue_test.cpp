// A rogue client against the real `pelmix-server shooter-accounts` on a throw-away database, asking as a raw client
// asks: each of his tries at another's account, an unpaid price, an item he does not own, a role he does not hold and a
// reset key used again is refused, a guesser of a password is held up however many his addresses are, a device's id
// copied from the owner's phone passes for nothing, skipped pass levels pay no coins back, and his and the other's
// accounts are as they were.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "platform/async/system_clock.h"
#include "platform/http/http_client.h"
#include "platform/json/json_value.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "protocol/ticket/ticket.h"
#include "shooter/economy/economy.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

constexpr const char* Secret = "the ticket secret";
constexpr const char* ServerKey = "the game servers' key";

class AccountsRogueTest : public testing::Test {
protected:
    AccountsRogueTest()
        : server({"pelmix-server", "shooter-accounts", "--bind", "127.0.0.1", "--port", "0", "--database", database,
                  "--outbox", outbox},
                 {{TicketSecretVariable, Secret}, {"PELMIX_SHOOTER_ACCOUNTS_KEY", ServerKey}}),
          url("http://127.0.0.1:" + std::to_string(server.WaitUntilListening())) {
        for (const char* user : {"ali", "reza"}) {
            EXPECT_EQ(Post("/zv_Register", {{"appAuth", "app"}, {"ticket", Ticket(user)}, {"nick", user}}).Body,
                      "success");
        }
    }
    ~AccountsRogueTest() override { std::filesystem::remove(outbox); }

    std::string Ticket(const std::string& user, AccountType type = AccountType::Other,
                       const std::string& secret = Secret) {
        return TicketSigner(clock, secret).Sign({.UserId = user, .Account = type});
    }
    // From the loopback address given, or the usual one.
    HttpResponse Post(const std::string& script, const HttpPairs& form, const std::string& token = {},
                      const std::string& from = {}) const {
        HttpRequest request{.Method = "POST", .Url = url + script, .Body = BuildQuery(form), .LocalAddress = from};
        request.Headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        if (!token.empty()) request.Headers.emplace_back("Authorization", "Bearer " + token);
        return SendHttpRequest(request);
    }
    // The account as its sign-in gives it, the session token among its values.
    std::map<std::string, std::string> SignIn(const std::string& user) {
        const HttpResponse reply = Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket(user)}});
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        std::map<std::string, std::string> record;
        for (const std::string& line : Split(reply.Body, "\n")) {
            const size_t bar = line.find('|');
            if (bar != std::string::npos) record[line.substr(0, bar)] = line.substr(bar + 1);
        }
        return record;
    }
    // His first coin's balance, as a sign-in gives it.
    int64_t Sekkes(const std::string& user) {
        return ParseInt64(Split(SignIn(user).at("coins"), "&").front()).value_or(-1);
    }
    // The key that a sign-in's answer gives its device, kept on it for the next.
    static std::string DeviceKeyIn(const HttpResponse& reply) {
        for (const std::string& line : Split(reply.Body, "\n")) {
            if (line.starts_with("devicekey|")) return line.substr(10);
        }
        return {};
    }
    // An own account, confirmed by the link that its mail brings.
    void OwnAccount(const std::string& name, const std::string& email, const std::string& from) {
        ASSERT_EQ(
            Post("/zv_Register", {{"name", name}, {"nick", name}, {"password", "secret1"}, {"email", email}}, {}, from)
                .Body,
            "success");
        ASSERT_EQ(SendHttpRequest({.Url = url + FromLastMail("/confirm\\?key=[0-9a-f]+")}).Status, 200);
    }
    // An own sign-in from the address, with what the device sends of itself.
    HttpResponse OwnSignIn(const std::string& name, const std::string& password, const std::string& from,
                           const std::string& deviceKey = {}, const std::string& deviceId = {}) {
        HttpPairs form{{"name", name}, {"password", password}, {"appAuth", "mirelo"}};
        if (!deviceKey.empty()) form.emplace_back("deviceKey", deviceKey);
        if (!deviceId.empty()) form.emplace_back("deviceId", deviceId);
        return Post("/zv_Login", form, {}, from);
    }
    // What the last mail holds of the pattern.
    std::string FromLastMail(const char* pattern) {
        std::ifstream file(outbox);
        std::string line, last;
        while (std::getline(file, line)) last = line;
        std::smatch found;
        return std::regex_search(last, found, std::regex(pattern)) ? found.str() : "";
    }

    SystemClock clock;
    std::string database = PostgresCluster::Shared().UnusedDatabase();
    std::string outbox = (std::filesystem::temp_directory_path() /
                          ("accounts-rogue-" + std::to_string(reinterpret_cast<uintptr_t>(this))))
                             .string();
    ChildProcess server;
    std::string url;
};

TEST_F(AccountsRogueTest, AnothersAccountAnUnpaidPriceAndAnItemNotOwnedAreRefused) {
    const auto before = SignIn("reza");
    const auto ali = SignIn("ali");
    const std::string token = ali.at("token");
    // Writes in Reza's name: his meta by id, his score, his coins, his deletion.
    const std::string meta = R"({"rawData":{"ClassKit":2}})";
    EXPECT_EQ(
        Post("/zv_DataBase", {{"typ", "8"}, {"key", "meta"}, {"data", meta}, {"id", before.at("id")}}, token).Status,
        200);
    EXPECT_EQ(
        Post("/zv_DataBase", {{"typ", "1"}, {"key", "score"}, {"values", "99999"}, {"id", before.at("id")}}, token)
            .Status,
        403);
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "coins"}, {"data", "99999"}}, token).Status, 403);
    // A gun of 1,500 coins with 500, whatever price and coins the form names; purchases written by hand.
    for (const char* coins : {"0", "99999"}) {
        EXPECT_EQ(Post("/zv_Shop",
                       {{"type", "0"}, {"typeId", "0"}, {"id", "2"}, {"coinid", "0"}, {"coins", coins}, {"price", "0"}},
                       token)
                      .Status,
                  402);
    }
    EXPECT_EQ(Post("/zv_Shop", {{"type", "0"}, {"typeId", "0"}, {"id", "2"}, {"coinid", "7"}}, token).Status, 403);
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "8"}, {"key", "purchases"}, {"data", "0,2-0,3-"}}, token).Status, 403);
    // A match's credit is the game servers' to report, with their key.
    EXPECT_EQ(Post("/zv_DataBase", {{"typ", "6"}, {"values", "1000"}, {"param", "0"}, {"key", "1"}}, token).Status,
              403);
    EXPECT_EQ(SendHttpRequest({.Method = "POST",
                               .Url = url + "/server/account",
                               .Headers = {{"X-API-Key", "guess"}},
                               .Body = R"({"userId":"reza"})"})
                  .Status,
              401);

    const auto after = SignIn("ali");
    EXPECT_EQ(after.at("coins"), ali.at("coins"));
    EXPECT_EQ(after.at("purchases"), "");
    EXPECT_EQ(after.at("score"), "0");
    EXPECT_EQ(after.at("meta"), meta) << "his own meta, not Reza's";
    const auto reza = SignIn("reza");
    EXPECT_EQ(reza.at("meta"), before.at("meta"));
    EXPECT_EQ(reza.at("score"), before.at("score"));
    EXPECT_EQ(reza.at("coins"), before.at("coins"));
}

TEST_F(AccountsRogueTest, AForgedRoleAndAReplayedResetKeyAreRefused) {
    const auto ali = SignIn("ali");
    const std::string token = ali.at("token");
    const std::string reza = SignIn("reza").at("id");
    // A ban, a role and a staff name that only an admin gives; a ticket that names him a developer under another
    // secret.
    EXPECT_EQ(Post("/zv_Admin", {{"type", "8"}, {"name", reza}, {"data", "3"}}, token).Status, 403);
    EXPECT_EQ(Post("/zv_Admin", {{"type", "8"}, {"name", ali.at("id")}, {"data", "2"}}, token).Status, 403);
    EXPECT_EQ(Post("/zv_Support", {{"type", "3"}, {"name", "dev"}}, token).Status, 403);
    EXPECT_EQ(
        Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket("ali", AccountType::Developer, "guessed")}}).Status,
        403);
    EXPECT_EQ(SignIn("ali").at("status"), "0");
    EXPECT_EQ(SignIn("reza").at("status"), "0");

    // An own account's mailed reset key works once.
    ASSERT_EQ(
        Post("/zv_Register", {{"name", "sara"}, {"nick", "Sara"}, {"password", "secret1"}, {"email", "s@e.com"}}).Body,
        "success");
    ASSERT_EQ(SendHttpRequest({.Url = url + FromLastMail("/confirm\\?key=[0-9a-f]+")}).Status, 200);
    ASSERT_EQ(Post("/zv_Account", {{"type", "2"}, {"id", "sara"}, {"email", "s@e.com"}}).Body, "success");
    const std::string key = FromLastMail("LS-[A-Z0-9]{8}");
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(Post("/zv_Account", {{"type", "3"}, {"id", "sara"}, {"password", "new12"}, {"data", key}}).Body,
              "success");
    EXPECT_EQ(Post("/zv_Account", {{"type", "3"}, {"id", "sara"}, {"password", "again"}, {"data", key}}).Status, 403);
    const auto own = [&](const char* password) {
        return Post("/zv_Login", {{"name", "sara"}, {"password", password}, {"appAuth", "mirelo"}});
    };
    EXPECT_EQ(own("again").Status, 401);
    EXPECT_NE(own("new12").Body.find("token|"), std::string::npos);
}

TEST_F(AccountsRogueTest, AGuesserOnTenAddressesIsHeldUpWhileTheOwnerAndHisNeighbourSignInAtOnce) {
    // Sara signs up and in from her own address; Omid plays behind an address that the guesser will also use.
    const auto signIn = [&](const std::string& name, const std::string& password, const std::string& from) {
        return Post("/zv_Login", {{"name", name}, {"password", password}, {"appAuth", "mirelo"}}, {}, from);
    };
    OwnAccount("sara", "s@e.com", "127.0.0.2");
    OwnAccount("omid", "o@e.com", "127.0.0.3");
    ASSERT_EQ(signIn("sara", "secret1", "127.0.0.2").Status, 200);
    ASSERT_EQ(signIn("omid", "secret1", "127.0.1.1").Status, 200);

    // Fifty guesses at her password, five from each of ten addresses, in turn.
    std::map<int, int> answers;
    for (int i = 0; i < 50; ++i) {
        const HttpResponse guess = signIn("sara", "guess" + std::to_string(i), "127.0.1." + std::to_string(1 + i % 10));
        ++answers[guess.Status];
        if (guess.Status == 429) EXPECT_THAT(guess.Body, testing::StartsWith("Too many failed sign-ins; wait "));
    }
    EXPECT_EQ(answers[401], 10) << "checked";
    EXPECT_EQ(answers[429], 40) << "made to wait";
    RecordProperty("checked", answers[401]);
    RecordProperty("waited", answers[429]);
    // Even her right password waits from where she never signed in.
    EXPECT_EQ(signIn("sara", "secret1", "127.0.1.11").Status, 429);

    // She, from where she signed in before, and Omid, behind one of the guesser's addresses, are in at once.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(signIn("sara", "secret1", "127.0.0.2").Status, 200);
    EXPECT_EQ(signIn("omid", "secret1", "127.0.1.1").Status, 200);
    RecordProperty(
        "ownerMs",
        static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
}

// Her phone is known by the key that the server gave it, never by the id it names: after a guessing run a stranger
// who copied that id waits, her phone signs in at once from a new network, and a reset by her account's mail lets her
// in from where she reset it.
TEST_F(AccountsRogueTest, AKnownDevicesIdWithoutItsKeyWaitsAndAResetByMailLiftsTheHold) {
    OwnAccount("sara", "s@e.com", "127.0.0.2");
    const HttpResponse home = OwnSignIn("sara", "secret1", "127.0.0.2", {}, "sara-phone-0001");
    const std::string phone = DeviceKeyIn(home);
    ASSERT_EQ(phone.size(), 64u) << home.Body;
    for (int i = 0; i < 20; ++i)
        OwnSignIn("sara", "guess" + std::to_string(i), "127.0.1." + std::to_string(1 + i % 10));

    const struct {
        const char* Who;
        std::string Key, Id;
        int Status;
    } comers[] = {
        {"her phone's id copied", {}, "sara-phone-0001", 429},
        {"a key of the stranger's making", std::string(64, 'a'), "sara-phone-0001", 429},
        {"her phone", phone, "sara-phone-0001", 200},
    };
    for (const auto& [who, key, id, status] : comers) {
        EXPECT_EQ(OwnSignIn("sara", "secret1", "127.0.2.1", key, id).Status, status) << who;
    }

    // On a new phone and a new network she waits still, until the key that her mail brings resets the password.
    ASSERT_EQ(OwnSignIn("sara", "secret1", "127.0.2.2").Status, 429);
    ASSERT_EQ(Post("/zv_Account", {{"type", "2"}, {"id", "sara"}, {"email", "s@e.com"}}, {}, "127.0.2.2").Body,
              "success");
    const std::string mailed = FromLastMail("LS-[A-Z0-9]{8}");
    ASSERT_FALSE(mailed.empty());
    ASSERT_EQ(
        Post("/zv_Account", {{"type", "3"}, {"id", "sara"}, {"password", "new12"}, {"data", mailed}}, {}, "127.0.2.2")
            .Body,
        "success");
    EXPECT_EQ(OwnSignIn("sara", "new12", "127.0.2.2").Status, 200);
}

// A fresh account skips the pass's levels one at a time and tries every claim after each skip: the skips cost their
// price, and no claim that they reach pays coins back.
TEST_F(AccountsRogueTest, SkippedPassLevelsPayNoCoinsBack) {
    const std::string token = SignIn("ali").at("token");
    const JsonValue season = JsonValue::Parse(Post("/Season", {{"type", "3"}}, token).Body);
    const JsonValue::Elements& levels = season["Items"].AsList();
    ASSERT_GE(levels.size(), 8u);
    const auto coins = [&](size_t level) {
        return levels[level - 1]["Type"].AsInt() == static_cast<int>(shooter::ShopItemType::CoinPack);
    };
    // The first level stands at no experience: the season's gift, which no skip reaches.
    if (coins(1)) EXPECT_EQ(Post("/Season", {{"type", "6"}, {"level", "1"}}, token).Status, 200);
    const int64_t before = Sekkes("ali");

    // 10 coins a level skipped.
    std::map<int, int> coinClaims;
    for (int skips = 1; skips <= 7; ++skips) {
        const std::string player = SignIn("ali").at("token");
        ASSERT_EQ(Post("/Season", {{"type", "5"}, {"levels", "1"}}, player).Status, 200) << skips;
        for (size_t level = 1; level <= levels.size(); ++level) {
            const int status = Post("/Season", {{"type", "6"}, {"level", std::to_string(level)}}, player).Status;
            if (coins(level)) ++coinClaims[status];
        }
        EXPECT_EQ(Sekkes("ali"), before - 10 * skips) << "after " << skips << " skips";
    }
    EXPECT_EQ(coinClaims[200], 0) << "a skipped level's coins were paid";
    EXPECT_GT(coinClaims[403], 0) << "no skipped level held coins";
    RecordProperty("before", static_cast<int>(before));
    RecordProperty("after", static_cast<int>(Sekkes("ali")));
}

}  // namespace
}  // namespace pelmix
