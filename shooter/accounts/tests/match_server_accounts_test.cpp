// The real `pelmix-server shooter` with `-accountsUrl`: a signed-in user's player shows the account's nick, total score
// and tags to the others, whatever he writes of them himself, and his clan's tag in its colour, white for a colour
// that the clan settings lack.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "platform/async/system_clock.h"
#include "platform/crypto/crypto.h"
#include "platform/json/json_value.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "services/shooter-accounts/accounts_store.h"
#include "shooter/accounts/clans.h"
#include "shooter/accounts/user_record.h"
#include "shooter/net/keys.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/process/child_process.h"
#include "testing/shooter/shooter_probe.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {
namespace {

// The fixture signs its tickets with this value, the account server takes it as its ticket secret,
// and the match server's process gets it from its environment. The three must agree, or a probe's
// ticket would verify at neither server.
constexpr char Secret[] = "the account door's ticket secret";
constexpr char DoorKey[] = "the account door's key";

// Runs the account server inside the test process and the match server as a child process, with
// probes as the players. The child keeps its own time, so the waits here run on the real clock and
// not on a virtual loop.
class MatchServerAccountsTest : public ::testing::Test {
protected:
    // Only u-ali is registered before a test begins. The other users are strangers to the account
    // server until they play or a test registers them.
    MatchServerAccountsTest() {
        Serve("/zv_Register", {{"appAuth", "app"}, {"ticket", tickets.Sign({"u-ali"})}, {"nick", "Ali_1"}});
        // A sign-in makes him the admin that the settings name.
        Serve("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({"u-ali"})}});
    }

    // Calls the account server directly, with no connection between, so the peer address has to be
    // filled in by hand. Status 200 is expected of each request, which makes this the wrong helper
    // for a request that ought to be refused.
    HttpResponse Serve(const std::string& path, HttpPairs form, const std::string& token = {}) {
        HttpRequest request{"POST", path, {}, BuildQuery(form)};
        if (!token.empty()) request.Headers.emplace_back("Authorization", "Bearer " + token);
        request.PeerAddress = "127.0.0.1";
        HttpResponse response = accounts->Serve(request);
        EXPECT_EQ(response.Status, 200) << path << ": " << response.Body;
        return response;
    }
    // Signs the user in anew at each call and gives the token of that sign-in, or an empty string
    // when the reply does not parse.
    std::string Token(const std::string& user) {
        const auto login =
            ParseLoginData(Serve("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({user})}}).Body);
        return login ? login->at("token") : "";
    }
    // Port 0 lets the system pick a free port, so the address has to be read from the running
    // server. The database is a parameter because a restart must open the same one to find the
    // accounts again.
    static ShooterAccountsSettings Settings(const std::string& database, uint16_t port = 0) {
        return {.Http = {.Port = port},
                .Database = database,
                .Content = AccountsContent::Load(PELMIX_SHOOTER_CONTENT),
                .Staff = {{"u-ali", "admin"}},
                .TicketSecret = Secret,
                .ServerKey = DoorKey};
    }
    // The address of the account server goes in as an argument, so that server must be running
    // first. The match server's own port is 0 here too, and WaitUntilListening tells which one it
    // got.
    static std::vector<std::string> MatchServer(const std::string& accountsUrl) {
        return {"pelmix-server", "shooter",      "-port",     "0",           "--bind",
                "127.0.0.1",     "-accountsUrl", accountsUrl, "--log-level", "info"};
    }
    inline static const ChildProcess::Environment MatchEnvironment{{TicketSecretVariable, Secret},
                                                                   {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}};
    // Both servers stopped, the account server's documents changed by hand, and both started again; the players
    // come anew.
    void RestartWith(const std::function<void(AccountsStore&)>& edit) {
        // The probes go first, then the match server, then the account server it talks to. A
        // ShooterProbe reference taken before this call dangles after it, so a test has to call
        // Player again.
        probes.clear();
        match.reset();
        accounts.reset();
        AccountsStore store(database);
        edit(store);
        // The account server starts before the match server, whose arguments need its new address.
        // The port is read again as well, because Player connects to whatever this field holds.
        accounts.emplace(Settings(database), clock);
        match.emplace(MatchServer(accounts->Address()), MatchEnvironment);
        port = match->WaitUntilListening();
    }
    // What the seer sees before the player's nick.
    std::string PrefixOf(ShooterProbe& seer, ShooterProbe& player) {
        // A player whom the seer does not know yet gives an empty string, the same as one without
        // a prefix. That lets a wait poll this before the player has arrived.
        const PlayerPtr seen = seer.Session().RoomState.GetPlayer(player.Actor());
        return seen ? seen->CustomProperties->ReadString(Keys::NamePrefixKey) : "";
    }

    // Connects a new player and returns once he is registered. The probes are held by pointer, so
    // the returned reference outlives the growth of the vector, though not a restart.
    ShooterProbe& Player(const std::string& nick, const std::string& userId, const std::string& accountKey = {}) {
        probes.push_back(std::make_unique<ShooterProbe>(clock, nick, probes.size() + 1));
        ShooterProbe& probe = *probes.back();
        // The key is captured by value because the session may ask for it after this method has
        // returned. Both sources are set before Connect, so the first sign-in already has them.
        probe.Session().Lobby.SetAccountKeySource([accountKey] { return accountKey; });
        // Signs a ticket at each request and hands it over at once, so there is nothing to cancel
        // and the subscription returned is empty.
        probe.Session().Lobby.SetTicketSource([this, userId](std::function<void(const std::string&)> done) {
            done(tickets.Sign({userId}));
            return Subscription();
        });
        probe.Connect("127.0.0.1", port);
        EXPECT_TRUE(Until([&] { return probe.Registered(); })) << nick;
        return probe;
    }

    // Updates all the probes while it waits. A plain sleep would leave their sessions standing
    // still, and the condition might never come true.
    bool Until(const std::function<bool()>& condition, Duration limit = 10s) {
        return UntilInRealTime(condition, limit, [&] {
            for (auto& probe : probes) probe->Update();
        });
    }

    // The order of these fields matters: the account server needs the database and the clock, the
    // match server needs the account server's address, and the port needs the match server.
    // Destruction runs backwards, so the players leave before the servers stop.
    SystemClock clock;
    const TicketSigner tickets{clock, Secret};
    const std::string database = PostgresCluster::Shared().FreshDatabase();
    std::optional<ShooterAccountsServer> accounts{std::in_place, Settings(database), clock};
    std::optional<ChildProcess> match{std::in_place, MatchServer(accounts->Address()), MatchEnvironment};
    uint16_t port = match->WaitUntilListening();
    std::vector<std::unique_ptr<ShooterProbe>> probes;
};

// Ali comes with a false nick, then writes a false nick, score and prefix from his own client.
// What counts is what a second player sees of him.
TEST_F(MatchServerAccountsTest, OthersSeeTheAccountsNickScoreAndTagsWhateverThePlayerWrites) {
    ShooterProbe& ali = Player("Fake", "u-ali");
    ali.CreateRoom({.roomName = "Accounts", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return ali.Joined(); }));
    // No account yet: his first play makes it, with the nick he came with.
    ShooterProbe& seer = Player("Seer", "u-seer");
    seer.JoinRoom();
    ASSERT_TRUE(Until([&] { return seer.Joined(); }));

    PropertyTable forged;
    forged.Set(std::string(Keys::TotalScoreKey), 9999);
    forged.Set(std::string(Keys::NamePrefixKey), std::string("[Owner]"));
    ali.Session().Network.SetNickName("Fake Again");
    ali.Session().Network.SetPlayerProperties(ali.Session().Network.LocalPlayer(), forged);

    // Looks the player up afresh at each call, since he may be absent at first, and gives null
    // until the seer knows him.
    const auto seen = [&]() -> PlayerPtr { return seer.Session().RoomState.GetPlayer(ali.Actor()); };
    ASSERT_TRUE(Until([&] {
        const PlayerPtr player = seen();
        return player && player->NickName == "Ali_1" &&
               player->CustomProperties->ReadString(Keys::NamePrefixKey) == "[Admin]";
    })) << (seen() ? seen()->NickName : "nobody");
    // Long enough for a forged write to have come through, had it been relayed.
    const auto settle = std::chrono::steady_clock::now() + 500ms;
    // Until is used for its updates, not its result: the probes go on receiving for the half
    // second.
    Until([&] { return std::chrono::steady_clock::now() > settle; });
    EXPECT_EQ(seen()->NickName, "Ali_1");
    // The default of -1 tells a missing score from the account's real 0, and either from the
    // forged 9999.
    EXPECT_EQ(seen()->CustomProperties->ReadInt32(Keys::TotalScoreKey, -1), 0);
    EXPECT_EQ(seen()->CustomProperties->ReadString(Keys::NamePrefixKey), "[Admin]");
    // This is the seer as Ali's client sees him, under the nick that he connected with.
    const PlayerPtr own = ali.Session().RoomState.GetPlayer(seer.Actor());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->NickName, "Seer");
    ASSERT_TRUE(Until([&] { return match->Output().find("is the account Seer.") != std::string::npos; }));
    EXPECT_FALSE(Token("u-seer").empty());
}

// The ticket names one user and the account key another account. The account key decides, and a
// key that matches nothing falls back to the ticket.
TEST_F(MatchServerAccountsTest, APlayerSignedInToHisOwnAccountPlaysAsThatAccount) {
    ASSERT_EQ(
        Serve("/zv_Register", {{"name", "sara"}, {"nick", "Sara_2"}, {"password", "secret1"}, {"email", "s@e.com"}})
            .Body,
        "success");
    RestartWith([](AccountsStore& store) {
        for (const auto& [id, json] : store.LoadAll("account")) {
            JsonValue account = JsonValue::Parse(json);
            // Ali's account is in the same table and must stay as it is, so the edit picks Sara's
            // by her login name.
            if (account["LoginName"].AsString() != "sara") continue;
            account.Set("EmailConfirmed", true);
            store.Save({{"account", id, account.ToString()}});
        }
    });
    // Ali's app user, signed in to Sara's account in the shooter, as the app's registrations carry it.
    ShooterProbe& sara = Player("Ali", "u-ali", [&] {
        // The lambda is called on the spot, so the key is ready before the probe connects. It is
        // the SHA-256 of the sign-in's token in hex, not the token itself, and it is empty if the
        // sign-in failed.
        const HttpResponse own = Serve("/zv_Login", {{"name", "sara"}, {"password", "secret1"}, {"appAuth", "mirelo"}});
        const auto login = ParseLoginData(own.Body);
        return login ? Sha256Hex(login->at("token")) : std::string();
    }());
    sara.CreateRoom({.roomName = "Own", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return sara.Joined(); }));
    ASSERT_TRUE(Until([&] {
        const PlayerPtr self = sara.Session().RoomState.GetPlayer(sara.Actor());
        return self && self->NickName == "Sara_2";
    }));
    EXPECT_EQ(sara.Session().RoomState.GetPlayer(sara.Actor())->CustomProperties->ReadString(Keys::NamePrefixKey), "")
        << "nothing of the admin that his app user's account is";
    // A key made up names no account: the player is his ticket's user, as without one.
    ShooterProbe& rogue = Player("Rogue", "u-rogue", Sha256Hex("made up"));
    rogue.JoinRoom();
    ASSERT_TRUE(Until([&] { return rogue.Joined(); }));
    ASSERT_TRUE(Until([&] {
        const PlayerPtr seen = sara.Session().RoomState.GetPlayer(rogue.Actor());
        return seen && seen->NickName == "Rogue";
    }));
    // The rogue's made-up key has not disturbed the player who holds a real one.
    EXPECT_EQ(sara.Session().RoomState.GetPlayer(sara.Actor())->NickName, "Sara_2");
}

TEST_F(MatchServerAccountsTest, TheClansTagShowsInItsColourAndAColourOutOfTheListInWhite) {
    // The last number of the settings is the tag's colour: 2 is stored as tagColor and shows as
    // #2FD3C4 below.
    const HttpResponse made = Serve(
        "/zv_Clan", {{"type", "3"}, {"clanID", "Tigers"}, {"clanTag", "TA"}, {"settings", "1,1,2"}}, Token("u-ali"));
    ASSERT_TRUE(made.Body.starts_with("yes|Tigers|")) << made.Body;
    ShooterProbe& seer = Player("Seer", "u-seer");
    seer.CreateRoom({.roomName = "Clans", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return seer.Joined(); }));
    ShooterProbe& ali = Player("Ali", "u-ali");
    ali.JoinRoom();
    ASSERT_TRUE(Until([&] { return PrefixOf(seer, ali) == "<color=#2FD3C4>[TA]</color> [Admin]"; }))
        << PrefixOf(seer, ali);

    // Colour 99 written into the stored clan by hand.
    RestartWith([](AccountsStore& store) {
        const std::string clan = store.LoadAll("clan").at("1");
        // The space after the colon is optional in the pattern, so the edit does not depend on how
        // the stored JSON is spaced.
        const std::string changed = std::regex_replace(clan, std::regex(R"("tagColor": ?2)"), R"("tagColor": 99)");
        // Fails if the pattern matched nothing, since the rest of the test would then run with the
        // old colour. The assertion leaves the lambda, not the whole test.
        ASSERT_NE(changed, clan);
        store.Save({{"clan", "1", changed}});
    });
    // He signs in to both servers again; the tag shows, in white.
    const std::string token = Token("u-ali");
    EXPECT_EQ(token.size(), 64u);
    EXPECT_TRUE(Serve("/zv_Clan", {{"type", "1"}}, token).Body.starts_with("yes|Tigers|")) << "the clan's own line";
    // The restart destroyed the earlier probes, so both players are made anew and the room is
    // created again on the new match server.
    ShooterProbe& host = Player("Seer", "u-seer");
    host.CreateRoom({.roomName = "Clans", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return host.Joined(); }));
    ShooterProbe& again = Player("Ali", "u-ali");
    again.JoinRoom();
    ASSERT_TRUE(Until([&] { return PrefixOf(host, again) == "<color=#FFFFFF>[TA]</color> [Admin]"; }))
        << PrefixOf(host, again);
    // And the client's clan screens read it as white.
    EXPECT_EQ(zv_ClanSettings::Load(PELMIX_SHOOTER_CONTENT).TagColor(99), "#FFFFFF");
}

}  // namespace
}  // namespace pelmix::shooter
