// The account server under the attacks that a rogue client tried, over its own socket on a throw-away PostgreSQL:
// each attack fails with a clear answer, an honest player's requests meanwhile are answered (and, beside a flood of
// sign-ups, sooner than a sign-up's hash), and nothing of his coins, items or clan changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/async/system_clock.h"
#include "platform/http/http_client.h"
#include "platform/json/json_value.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "services/shooter-accounts/accounts_store.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;
using Record = std::map<std::string, std::string>;

// Start hands this to the server and Ticket signs with it. The two must be the same secret, or the
// server would have no reason to take a ticket made here.
constexpr std::string_view Secret = "ticket-secret";
using Millis = std::chrono::duration<double, std::milli>;

// The steady clock never runs backwards, so a change of the system time during a test can't make a
// duration negative. Millis counts in double, so answers quicker than a millisecond still differ.
Millis Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::steady_clock::now() - start;
}

// Takes a copy because nth_element reorders what it is given. With an even count it gives the
// upper of the two middle values: of 1, 2, 3 and 4 ms it is index 2, so 3 ms. No times give zero,
// which would pass any "less than" check, so a caller must first make sure that there are some.
Millis Median(std::vector<Millis> times) {
    if (times.empty()) return {};
    std::ranges::nth_element(times, times.begin() + static_cast<ptrdiff_t>(times.size() / 2));
    return times[times.size() / 2];
}

// GoogleTest makes a new fixture for each test, so each starts with a database of its own, a
// running server and one honest player who leads a clan. Honest holds his last sign-in as the
// baseline that WhileHonest compares with. It is written only while no attack thread runs, so an
// attack may read it without a lock.
class AccountAttacks : public ::testing::Test {
protected:
    // The checks are EXPECT because an ASSERT returns from its function, which a constructor does
    // not allow.
    AccountAttacks() {
        Start();
        EXPECT_EQ(AppSignUp("honest", "Honest"), "success");
        // Founding the clan needs a token, so he has to sign in once before it.
        Honest = SignIn("honest");
        EXPECT_EQ(
            Post("/zv_Clan", {{"type", "3"}, {"clanID", "Honest Clan"}, {"clanTag", "HON"}, {"settings", "1,1,0"}},
                 Honest.at("token"))
                .Body.substr(0, 4),
            "yes|");
        // The record from before the clan lacks it. This second one, with the clan in it, is the
        // baseline for WhileHonest and gives the clan's id to the tests that need it.
        Honest = SignIn("honest");
    }

    // Also used by tests as a restart: the new server gets the same Database, so what was stored
    // is there again while anything that the old server held only in memory is gone.
    void Start() {
        // Without this the new server would be built before the assignment destroys the old one,
        // and two would run on one database for a moment.
        Server.reset();
        // Staff is keyed by app user ids and OwnStaff by own login names. The statuses checked in
        // the tests follow from it: "2" for an admin, "1" for a moderator and "0" for a player.
        Server = std::make_unique<ShooterAccountsServer>(
            ShooterAccountsSettings{.Database = Database,
                                    .Content = AccountsContent::Load(PELMIX_SHOOTER_CONTENT),
                                    .Staff = {{"100000001", "admin"}, {"100000002", "moderator"}},
                                    .OwnStaff = {{"chief", "admin"}},
                                    .TicketSecret = std::string(Secret),
                                    .ServerKey = "server-key"},
            Clock);
    }

    // Goes over the real socket, so whatever is sent this way reaches the server from one and the
    // same address and shares its limits per address. An empty token sends no Authorization header
    // at all, which is how a caller who is not signed in looks.
    HttpResponse Post(const std::string& script, const HttpPairs& form, const std::string& token = {}) const {
        HttpRequest request{.Method = "POST", .Url = Server->Address() + script, .Body = BuildQuery(form)};
        request.Headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        if (!token.empty()) request.Headers.emplace_back("Authorization", "Bearer " + token);
        return SendHttpRequest(request);
    }

    // The same request as it comes from another address.
    HttpResponse From(const std::string& address, const std::string& script, const HttpPairs& form) {
        // Hands the request to Serve directly, without a socket, since a real connection could not
        // carry an address of the test's choice. The Url is therefore the bare path, and there is
        // no token: this is for requests that need none.
        HttpRequest request{.Method = "POST", .Url = script, .Body = BuildQuery(form)};
        request.PeerAddress = address;
        return Server->Serve(request);
    }

    // The seat that a game server is given when it takes the user into its match.
    std::string SeatOf(const std::string& user) const {
        // A match report must name this seat beside the user's id, so the tests ask for it just
        // before they report. The X-API-Key is the ServerKey set in Start.
        HttpRequest request{.Method = "POST",
                            .Url = Server->Address() + "/server/account",
                            .Body = JsonValue::Object({{"userId", user}}).ToString()};
        request.Headers.emplace_back("X-API-Key", "server-key");
        return JsonValue::Parse(SendHttpRequest(request).Body)["seat"].AsString();
    }

    std::string AppSignUp(const std::string& user, const std::string& nick) const {
        return Post("/zv_Register", {{"appAuth", "app"}, {"ticket", Ticket(user)}, {"nick", nick}}).Body;
    }
    // Signed anew for each call on the same Clock that the server is given, so the two agree on
    // the time.
    std::string Ticket(const std::string& user) const { return TicketSigner(Clock, std::string(Secret)).Sign({user}); }

    // Reads an answer of "key|value" lines. The cut is at the first bar, so "a|b|c" gives the key
    // a with the value "b|c". A line without a bar is skipped, so a refusal in plain words gives
    // an empty record and the at() of a caller then throws instead of reading an empty value. Of
    // two lines with one key the later wins.
    static Record Parse(const std::string& body) {
        Record record;
        for (const std::string& line : Split(body, "\n")) {
            const size_t bar = line.find('|');
            if (bar != std::string::npos) record[line.substr(0, bar)] = line.substr(bar + 1);
        }
        return record;
    }
    Record SignIn(const std::string& user) const {
        return Parse(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket(user)}}).Body);
    }
    // Signs in by name and password, where SignIn uses a ticket; appAuth tells the server which of
    // the two it gets.
    Record OwnSignIn(const std::string& name, const std::string& password) const {
        return Parse(Post("/zv_Login", {{"name", name}, {"password", password}, {"appAuth", "mirelo"}}).Body);
    }
    // An own account, confirmed by the key in the store's own record.
    void OwnAccount(const std::string& name, const std::string& password) {
        // The sign-up comes from an address of its own, so it does not count against the one that
        // Post uses. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(From("10.9.9.9", "/zv_Register",
                       {{"name", name}, {"nick", name}, {"password", password}, {"email", name + "@e.com"}})
                      .Body,
                  "success");
        // The record is edited while no server runs, so none can write an older copy over it, and
        // the one that Start brings up reads the edited record.
        Server.reset();
        AccountsStore store(Database);
        for (const auto& [id, json] : store.LoadAll("account")) {
            if (json.find("\"" + name + "@e.com\"") == std::string::npos) continue;
            JsonValue account = JsonValue::Parse(json);
            account.Set("EmailConfirmed", true);
            store.Save({{"account", id, account.ToString()}});
        }
        Start();
    }

    // Runs the attack on a thread of its own while the honest player reads his clan again and again; then checks
    // that each of his requests was answered as before and that his coins, items and clan are what they were. How
    // long each answer to a request asked while the attack ran took, for an attack that could hold him up.
    std::vector<Millis> WhileHonest(const std::function<void()>& attack) {
        // Set by the attack's thread and read by this one, so it must be atomic.
        std::atomic<bool> done = false;
        std::thread attacker([&] {
            attack();
            done = true;
        });
        std::vector<Millis> answers;
        // Goes on for as long as the attack runs and asks at least three times, so an attack that
        // ends before the first request still has the honest player checked after it.
        for (int asked = 0; !done || asked < 3; ++asked) {
            // Read before the request, so one that begins during the attack counts even if its
            // answer comes after the end. If the attack is over before the first request, nothing
            // is counted and the returned list is empty.
            const bool during = !done;
            const auto start = std::chrono::steady_clock::now();
            const HttpResponse reply = Post("/zv_Clan", {{"type", "1"}}, Honest.at("token"));
            if (during) answers.push_back(Since(start));
            // The first 16 characters are "yes|", the 11 of the clan's name and a bar. What
            // follows, such as the member list, is left out because an attack may rightly change
            // it.
            EXPECT_EQ(reply.Body.substr(0, 16), "yes|Honest Clan|");
            std::this_thread::sleep_for(2ms);
        }
        // Joined before the sign-in below, so the record is compared after everything that the
        // attack did, and Honest is not replaced while the attack may still read it.
        attacker.join();
        const Record after = SignIn("honest");
        for (const char* key : {"coins", "purchases", "clan", "score", "status"}) {
            EXPECT_EQ(after.at(key), Honest.at(key)) << key;
        }
        // The newest record and its token serve the next call, as some tests run two attacks.
        Honest = after;
        return answers;
    }

    // Declared before Server, so it is destroyed after it: the server is built with this clock and
    // must not outlive it.
    SystemClock Clock;
    std::string Database = PostgresCluster::Shared().FreshDatabase();
    std::unique_ptr<ShooterAccountsServer> Server;
    Record Honest;
};

TEST_F(AccountAttacks, AnOwnLoginNameNeverPassesForAnAppUsersId) {
    // The nicks become "App 1" and "App c", so the two sign-ups do not ask for the same one.
    for (const char* user : {"100000001", "chief"})
        EXPECT_EQ(AppSignUp(user, std::string("App ") + user[0]), "success");
    // The login name equals the app user's id from above, so two accounts now go by "chief". The
    // helper restarts the server, so both are read back from the database before the statuses are
    // checked.
    OwnAccount("chief", "secret1");
    WhileHonest([&] {
        // The admin's app id, and its "u" form, are no login names; an app user named like an own admin is nobody.
        for (const char* name : {"100000001", "u1"}) {
            const HttpResponse signUp =
                From("10.1.1.1", "/zv_Register",
                     {{"name", name}, {"nick", "Fake"}, {"password", "secret1"}, {"email", "f@e.com"}});
            EXPECT_EQ(signUp.Status, 400) << name;
            EXPECT_EQ(signUp.Body, "The login name is not allowed.");
        }
        // The same word gives two answers: as an app id "chief" is a plain player, as an own login
        // name he is the admin from OwnStaff.
        EXPECT_EQ(SignIn("chief").at("status"), "0");
        EXPECT_EQ(SignIn("100000001").at("status"), "2");
        EXPECT_EQ(OwnSignIn("chief", "secret1").at("status"), "2");
    });
}

TEST_F(AccountAttacks, BanRecordsGoToStaffAndAddressesToAdmins) {
    EXPECT_EQ(AppSignUp("100000001", "Boss"), "success");
    EXPECT_EQ(AppSignUp("100000002", "Mod"), "success");
    EXPECT_EQ(AppSignUp("cheater", "Cheater"), "success");
    const std::string admin = SignIn("100000001").at("token");
    const std::string moderator = SignIn("100000002").at("token");
    const Record cheater =
        Parse(From("10.5.5.5", "/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket("cheater")}}).Body);
    ASSERT_EQ(Post("/zv_Admin", {{"type", "1"}, {"name", cheater.at("name")}, {"data", "aimbot"}}, moderator).Body,
              "success");
    WhileHonest([&] {
        const auto check = [&](const std::string& token, const HttpPairs& form) {
            return Post("/zv_BanList", form, token);
        };
        const HttpPairs byName = {{"typ", "4"}, {"name", cheater.at("name")}};
        EXPECT_EQ(check("", byName).Status, 401);
        EXPECT_EQ(check("", byName).Body, "Sign in to check an account.");
        EXPECT_EQ(check(Honest.at("token"), byName).Status, 403);
        // The banned player's token must still let him read his own ban. He learns the reason, but
        // "Staff" in place of the moderator's nick, and no address.
        const JsonValue own = JsonValue::Parse(check(cheater.at("token"), {{"typ", "3"}}).Body);
        EXPECT_EQ(own["reason"].AsString(), "aimbot");
        EXPECT_EQ(own["by"].AsString(), "Staff");
        EXPECT_EQ(own["ip"].AsString(), "");
        // Three views of one record: the moderator sees who banned but not the address, and the
        // admin sees the address too.
        const JsonValue toModerator = JsonValue::Parse(check(moderator, byName).Body);
        EXPECT_EQ(toModerator["by"].AsString(), "Mod");
        EXPECT_EQ(toModerator["ip"].AsString(), "");
        EXPECT_EQ(JsonValue::Parse(check(admin, byName).Body)["ip"].AsString(), "10.5.5.5");
        // From the banned address, before any sign-in: that it is banned and why, not whose ban it is.
        const HttpResponse atAddress = From("10.5.5.5", "/zv_BanList", {{"typ", "2"}});
        EXPECT_EQ(atAddress.Status, 202);
        const JsonValue record = JsonValue::Parse(atAddress.Body);
        EXPECT_EQ(record["reason"].AsString(), "aimbot");
        for (const char* hidden : {"id", "name", "ip"}) EXPECT_EQ(record[hidden].AsString(), "") << hidden;
    });
}

// A ban names the device its player last signed in from: a new address or a new account on it is still banned, a
// device id that no client makes is never kept, and the restore frees the device.
TEST_F(AccountAttacks, ABannedDeviceStaysBannedFromAnotherAddressUntilRestored) {
    EXPECT_EQ(AppSignUp("100000002", "Mod"), "success");
    EXPECT_EQ(AppSignUp("cheater", "Cheater"), "success");
    EXPECT_EQ(AppSignUp("forger", "Forger"), "success");
    const std::string moderator = SignIn("100000002").at("token");
    const std::string device = "d3v1ce-0123456789abcdef";
    // Of all the sign-ins in this test, this is the one that names a proper device, so the ban
    // that follows can be tied to it.
    const Record cheater = Parse(
        From("10.5.5.5", "/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket("cheater")}, {"deviceId", device}}).Body);
    // Ids that no client makes are not kept: the forger's ban names no device.
    const std::string forged = std::string(81, 'a');
    // One id is too long, one too short, and one holds the bar that separates fields in the
    // server's answers.
    for (const std::string& odd : {forged, std::string("short"), std::string("id|with|bars")}) {
        From("10.6.6.6", "/zv_Login", {{"appAuth", "app"}, {"ticket", Ticket("forger")}, {"deviceId", odd}});
    }
    const Record forger = SignIn("forger");
    ASSERT_EQ(Post("/zv_Admin", {{"type", "1"}, {"name", cheater.at("name")}, {"data", "aimbot"}}, moderator).Body,
              "success");
    ASSERT_EQ(Post("/zv_Admin", {{"type", "1"}, {"name", forger.at("name")}, {"data", "forgery"}}, moderator).Body,
              "success");
    const auto deviceCheck = [&](const std::string& id) {
        return From("10.7.7.7", "/zv_BanList", {{"typ", "2"}, {"deviceId", id}});
    };
    WhileHonest([&] {
        const HttpResponse banned = deviceCheck(device);
        EXPECT_EQ(banned.Status, 202);
        const JsonValue record = JsonValue::Parse(banned.Body);
        EXPECT_EQ(record["reason"].AsString(), "aimbot");
        for (const char* hidden : {"id", "name", "ip"}) EXPECT_EQ(record[hidden].AsString(), "") << hidden;
        // The honest player's own check is clean.
        EXPECT_EQ(Post("/zv_BanList", {{"typ", "3"}}, Honest.at("token")).Status, 200);
        // The forger is banned by now, so an odd id that had been kept from his sign-ins would
        // answer 202 here.
        for (const std::string& odd : {forged, std::string("short"), std::string("id|with|bars")}) {
            EXPECT_EQ(deviceCheck(odd).Status, 200) << odd;
        }
        // A well-formed id that nobody used shows that the check does not simply ban any device.
        EXPECT_EQ(deviceCheck("another-device-42").Status, 200);
    });
    // Kept across a restart, and freed by the restore.
    Start();
    EXPECT_EQ(deviceCheck(device).Status, 202);
    ASSERT_EQ(Post("/zv_Admin", {{"type", "2"}, {"name", cheater.at("name")}}, moderator).Body, "success");
    EXPECT_EQ(deviceCheck(device).Status, 200);
    // The second restart shows that the device was freed in the database too, not just in the
    // running server's memory.
    Start();
    EXPECT_EQ(deviceCheck(device).Status, 200);
}

TEST_F(AccountAttacks, ASignUpFloodIsCutOffAndStallsNobody) {
    // Counted from six threads at once, so atomic; the vector of times needs the mutex instead.
    std::atomic<int> made = 0, refused = 0, other = 0;
    std::mutex timing;
    std::vector<Millis> hashed;
    const std::vector<Millis> honest = WhileHonest([&] {
        std::vector<std::thread> flood;
        // Six threads with five sign-ups each make 30 requests, all over the socket and so from
        // one address.
        for (int t = 0; t < 6; ++t) {
            flood.emplace_back([&, t] {
                for (int i = 0; i < 5; ++i) {
                    // Thread 2's fourth try is "flood2x3". No name, nick or mail comes twice, so
                    // none can be refused as taken.
                    const std::string name = "flood" + std::to_string(t) + "x" + std::to_string(i);
                    const auto start = std::chrono::steady_clock::now();
                    const HttpResponse reply =
                        Post("/zv_Register",
                             {{"name", name}, {"nick", name}, {"password", "secret1"}, {"email", name + "@e.com"}});
                    // A sign-up may end in three ways: made, refused for the address's limit, or
                    // turned away with 503 because the server is busy. The busy ones are not
                    // counted, as their number depends on timing; anything else lands in other,
                    // which must stay 0.
                    if (reply.Body == "success") {
                        ++made;
                        const std::scoped_lock lock(timing);
                        hashed.push_back(Since(start));
                    } else if (reply.Status == 429 &&
                               reply.Body == "Too many sign-ups from this address; try again in an hour.") {
                        ++refused;
                    } else if (reply.Status != 503 || reply.Body != "The server is busy; try again in a moment.") {
                        ++other;
                    }
                }
            });
        }
        for (std::thread& thread : flood) thread.join();
    });
    // Five hash, four at most at once; the rest are told why at once.
    EXPECT_EQ(made, 5);
    // Of 30 requests 5 are made, so 25 remain. How they split between refused and busy varies from
    // run to run; this bound leaves room for up to 15 busy ones.
    EXPECT_GE(refused, 10);
    EXPECT_EQ(other, 0);
    // Stalled, the honest player would wait for the hashes that held the threads: his answers, asked while the flood
    // ran, come sooner than a sign-up that hashed, on this machine as loaded as it is.
    ASSERT_FALSE(honest.empty());
    // Both lists must hold something before the comparison: the median of no times is zero and
    // would pass, and the smallest of none is undefined.
    ASSERT_FALSE(hashed.empty());
    // The median keeps one slow answer from deciding the result, while the quickest hash is the
    // hardest time to beat.
    EXPECT_LT(Median(honest), std::ranges::min(hashed))
        << honest.size() << " honest answers, a median of " << Median(honest).count() << " ms; the quickest hash "
        << std::ranges::min(hashed).count() << " ms";
    // Another address signs up as before.
    EXPECT_EQ(From("10.2.2.2", "/zv_Register",
                   {{"name", "sara"}, {"nick", "Sara"}, {"password", "secret1"}, {"email", "s@e.com"}})
                  .Body,
              "success");
}

TEST_F(AccountAttacks, MailsAreLimitedByAddressAndByMail) {
    OwnAccount("sara", "secret1");
    WhileHonest([&] {
        const HttpPairs reset = {{"type", "2"}, {"id", "sara"}, {"email", "sara@e.com"}};
        // Three reset mails an hour reach one mail address, from wherever they are asked.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(From("10.3.0." + std::to_string(i), "/zv_Account", reset).Body, "success");
        // Comes from an address that asked for nothing before, so the refusal can only be due to
        // the count kept for sara's mail.
        const HttpResponse fourth = From("10.3.0.9", "/zv_Account", reset);
        EXPECT_EQ(fourth.Status, 429);
        EXPECT_EQ(fourth.Body, "Enough reset mails went to this address; wait an hour.");
        // Five mails of any kind an hour from one address, whatever they name.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(From("10.4.4.4", "/zv_Account", {{"type", "5"}, {"email", std::to_string(i) + "@e.com"}}).Status,
                      202);
        }
        for (const char* type : {"2", "5"}) {
            const HttpResponse sixth =
                From("10.4.4.4", "/zv_Account", {{"type", type}, {"id", "x"}, {"email", "y@e.com"}});
            EXPECT_EQ(sixth.Status, 429);
            EXPECT_EQ(sixth.Body, "Too many mails asked from this address; wait an hour.");
        }
    });
}

TEST_F(AccountAttacks, OneResendAnswerForUnconfirmedAndUnknownAddresses) {
    // Signed up directly and not through OwnAccount, which would confirm the mail.
    ASSERT_EQ(From("10.6.6.6", "/zv_Register",
                   {{"name", "reza"}, {"nick", "Reza"}, {"password", "secret1"}, {"email", "r@e.com"}})
                  .Body,
              "success");
    WhileHonest([&] {
        // Each of the two comes from a fresh address, so no limit can make them differ. Status and
        // body must both match, or the asker could learn which mails have an account.
        const HttpResponse unconfirmed = From("10.7.7.1", "/zv_Account", {{"type", "5"}, {"email", "r@e.com"}});
        const HttpResponse unknown = From("10.7.7.2", "/zv_Account", {{"type", "5"}, {"email", "nobody@e.com"}});
        EXPECT_EQ(unconfirmed.Status, 202);
        EXPECT_EQ(unknown.Status, unconfirmed.Status);
        EXPECT_EQ(unknown.Body, unconfirmed.Body);
    });
}

TEST_F(AccountAttacks, WrongCurrentPasswordsLockAsWrongSignInsDo) {
    OwnAccount("sara", "secret1");
    const std::string token = OwnSignIn("sara", "secret1").at("token");
    WhileHonest([&] {
        const auto change = [&](const char* password) {
            return Post("/zv_Account", {{"type", "1"}, {"password", password}, {"data", "taken1"}}, token);
        };
        // guess0 to guess3 are four wrong passwords, each answered "2". The fifth is already
        // answered with the lock.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(change(("guess" + std::to_string(i)).c_str()).Body, "2");
        EXPECT_EQ(change("guess").Status, 429);
        // The right password no longer helps, here nor at the sign-in, until the lock ends.
        EXPECT_EQ(change("secret1").Status, 429);
        EXPECT_EQ(Post("/zv_Login", {{"name", "sara"}, {"password", "secret1"}, {"appAuth", "mirelo"}}).Status, 429);
    });
}

TEST_F(AccountAttacks, ADeletedMemberLeavesHisClanAndAGhostCanBeKicked) {
    EXPECT_EQ(AppSignUp("member", "Member"), "success");
    const std::string member = SignIn("member").at("token");
    const std::string clan = Honest.at("clan");
    ASSERT_EQ(Post("/zv_Clan", {{"type", "10"}, {"clanID", clan}}, member).Body.substr(0, 4), "yes|");
    WhileHonest([&] {
        EXPECT_EQ(Post("/zv_Account", {{"type", "6"}}, member).Status, 202);
        // The answer's fields are separated by bars: "yes", the clan's name, then the members as
        // "id-role,". If the honest player's id were 7, the third field would have to be "7-2,",
        // so he is the one member left.
        EXPECT_EQ(Split(Post("/zv_Clan", {{"type", "1"}}, Honest.at("token")).Body, "|").at(2),
                  Honest.at("id") + "-2,");
    });
    // A member deleted before deletion left the clan is still in its stored record: the leader kicks him.
    Server.reset();
    AccountsStore store(Database);
    JsonValue stored = JsonValue::Parse(store.LoadAll("clan").at(clan));
    JsonValue::Elements members = stored["members"].AsList();
    // No account has the id 999, so this entry is a member whose account is gone.
    members.push_back(JsonValue::Object({{"id", 999}, {"role", 0}}));
    stored.Set("members", JsonValue::List(std::move(members)));
    store.Save({{"clan", clan, stored.ToString()}});
    Start();
    WhileHonest([&] {
        // The kick has to work from the clan's record alone, since there is no account to look up
        // for this id.
        const HttpResponse kick = Post("/zv_Clan", {{"type", "13"}, {"userID", "999"}}, Honest.at("token"));
        EXPECT_EQ(kick.Status, 200);
        EXPECT_EQ(Split(kick.Body, "|").at(2), Honest.at("id") + "-2,");
    });
}

TEST_F(AccountAttacks, EveryRolePathKeepsTheSameGuard) {
    EXPECT_EQ(AppSignUp("100000001", "Boss"), "success");
    EXPECT_EQ(AppSignUp("100000002", "Mod"), "success");
    EXPECT_EQ(AppSignUp("player", "Player"), "success");
    const Record admin = SignIn("100000001");
    const Record moderator = SignIn("100000002");
    const Record player = SignIn("player");
    // By is a reference, so the records signed in above must outlive the table. Form keeps its
    // type first and its name second, because the failure message prints those two.
    struct Attempt {
        const Record& By;
        HttpPairs Form;
        std::string Answer;
    };
    // Type 8 names its target by id and type 3 by name; both change roles, so both have to refuse
    // alike. The rows also cover bans, and each must be answered with 403 and its own reason.
    const std::vector<Attempt> attempts = {
        {moderator, {{"type", "8"}, {"name", moderator.at("id")}, {"data", "2"}}, "Admins only."},
        {moderator, {{"type", "3"}, {"name", player.at("name")}, {"data", "1"}}, "Admins only."},
        {admin, {{"type", "8"}, {"name", admin.at("id")}, {"data", "3"}}, "Nobody changes his own role."},
        {admin, {{"type", "8"}, {"name", admin.at("id")}, {"data", "0"}}, "Nobody changes his own role."},
        {player, {{"type", "8"}, {"name", player.at("id")}, {"data", "2"}}, "Staff only."},
        {moderator, {{"type", "1"}, {"name", admin.at("name")}, {"data", "x"}}, "Admins can't be banned."},
        {player, {{"type", "1"}, {"name", moderator.at("name")}, {"data", "x"}}, "Staff only."},
    };
    // Listed in neither staff setting, so he is a plain player until the admin promotes him below.
    EXPECT_EQ(AppSignUp("100000009", "Second"), "success");
    WhileHonest([&] {
        for (const Attempt& attempt : attempts) {
            const HttpResponse reply = Post("/zv_Admin", attempt.Form, attempt.By.at("token"));
            EXPECT_EQ(reply.Status, 403) << attempt.Form[0].second << attempt.Form[1].second;
            EXPECT_EQ(reply.Body, attempt.Answer);
        }
        // An admin made by the role, by name or by id, is as safe from his fellows as one made at sign-in.
        const Record second = SignIn("100000009");
        EXPECT_EQ(Post("/zv_Admin", {{"type", "8"}, {"name", second.at("id")}, {"data", "2"}}, admin.at("token")).Body,
                  "success");
        // Another admin now tries the role by id, the role by name, and a ban. Each must fail
        // although Second became an admin a moment ago by a role change and not by the settings.
        for (const HttpPairs& form :
             std::vector<HttpPairs>{{{"type", "8"}, {"name", second.at("id")}, {"data", "3"}},
                                    {{"type", "3"}, {"name", second.at("name")}, {"data", "0"}},
                                    {{"type", "1"}, {"name", second.at("name")}, {"data", "x"}}}) {
            EXPECT_EQ(Post("/zv_Admin", form, admin.at("token")).Status, 403) << form[0].second;
        }
    });
    // The refused attempts must also have changed nothing: the moderator asked for a higher role
    // for himself and for the player, and both stay what they were.
    EXPECT_EQ(SignIn("100000002").at("status"), "1");
    EXPECT_EQ(SignIn("player").at("status"), "0");
}

TEST_F(AccountAttacks, VoucherCodesAreLongAndWrongOnesAreCounted) {
    EXPECT_EQ(AppSignUp("100000001", "Boss"), "success");
    EXPECT_EQ(AppSignUp("guesser", "Guesser"), "success");
    const std::string admin = SignIn("100000001").at("token");
    const std::string guesser = SignIn("guesser").at("token");
    const auto create = [&](const std::string& name) {
        return Post("/zv_Voucher", {{"type", "1"}, {"name", name}, {"usage", "-1"}, {"products", "10,0-"}}, admin);
    };
    const std::string code = "0f8a6c2e-41d7-4b55-9a3e-7d19c0b2e6f4";
    WhileHonest([&] {
        const HttpResponse shortCode = create("AB");
        EXPECT_EQ(shortCode.Status, 400);
        EXPECT_EQ(shortCode.Body, "A voucher code needs 12 characters or more.");
        EXPECT_EQ(create(code).Body, "created");
        // Ten wrong codes are answered with 204. The eleventh request carries the right code and
        // is still refused, so the count is checked before a code is redeemed.
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(Post("/zv_Voucher", {{"type", "3"}, {"name", "guess-" + std::to_string(i)}}, guesser).Status,
                      204);
        }
        const HttpResponse blocked = Post("/zv_Voucher", {{"type", "3"}, {"name", code}}, guesser);
        EXPECT_EQ(blocked.Status, 429);
        EXPECT_EQ(blocked.Body, "Too many wrong voucher codes; try again in an hour.");
    });
    // The count outlasts a restart; an honest player's code is his own.
    Start();
    EXPECT_EQ(Post("/zv_Voucher", {{"type", "3"}, {"name", code}}, guesser).Status, 429);
    // Comes from the same address as the guesser's requests, so success here shows that the count
    // belongs to the account and that the voucher itself outlived the restart.
    EXPECT_EQ(Post("/zv_Voucher", {{"type", "3"}, {"name", code}}, SignIn("100000001").at("token")).Status, 200);
}

// A skip buys the levels' experience, never their coins: the coin rewards that it reached wait for the matches that
// reach them, and are then credited once however many claims come at once.
TEST_F(AccountAttacks, ASkipPaysNoCoinsBackAndACoinRewardIsCreditedOnceHoweverManyClaimsComeAtOnce) {
    EXPECT_EQ(AppSignUp("skipper", "Skipper"), "success");
    // The coins field holds several values joined by "&" and this reads the first: "500&20" gives
    // 500. A value that is no number gives -1.
    const auto sekkes = [](const Record& record) {
        return ParseInt64(Split(record.at("coins"), "&").front()).value_or(-1);
    };
    const Record before = SignIn("skipper");
    const std::string skipper = before.at("token");
    const JsonValue season = JsonValue::Parse(Post("/Season", {{"type", "3"}}, skipper).Body);
    const size_t levels = season["Items"].AsList().size();
    // Level n is at index n - 1. This guards the access to index 2 below, and an ASSERT stops the
    // test before it.
    ASSERT_GE(levels, 4u);
    // Level 3 is the free track's coins, 200 experience up.
    const JsonValue& third = season["Items"].AsList()[2];
    ASSERT_EQ(third["Type"].AsInt(), static_cast<int>(ShopItemType::CoinPack));
    ASSERT_EQ(third["ScoreNeeded"].AsInt(), 200);
    // Taken from the same content that the server loads, so the test follows when the reward's
    // size changes there.
    const int64_t reward =
        AccountsContent::Load(PELMIX_SHOOTER_CONTENT).Catalogue.Shop.CoinsPacks.at(third["ID"].AsInt()).GetCoins();

    // Every level skipped, and every claim that the skip reached.
    const int64_t skipped = static_cast<int64_t>(levels) - 1;
    ASSERT_EQ(Post("/Season", {{"type", "5"}, {"levels", std::to_string(skipped)}}, skipper).Status, 200);
    const int64_t paid = sekkes(SignIn("skipper"));
    // Each skipped level costs 10. With 30 levels, 29 are skipped and the balance must fall by
    // exactly 290.
    EXPECT_EQ(paid, sekkes(before) - 10 * skipped);
    const std::string token = SignIn("skipper").at("token");
    // Claims each level that the skip reached. Only the coin packs have a fixed answer here;
    // should another claim pay coins, the balance check after the loop would show it.
    for (size_t level = 2; level <= levels; ++level) {
        const HttpResponse claim = Post("/Season", {{"type", "6"}, {"level", std::to_string(level)}}, token);
        if (season["Items"].AsList()[level - 1]["Type"].AsInt() == static_cast<int>(ShopItemType::CoinPack)) {
            EXPECT_EQ(claim.Status, 403) << level;
            EXPECT_EQ(claim.Body, "The level's coins come with the matches that reach it.");
        }
    }
    EXPECT_EQ(sekkes(SignIn("skipper")), paid) << "the skip paid coins back";

    // A match of 2,000 reaches level 3 by itself: its coins come, once.
    const JsonValue body = JsonValue::Object(
        {{"matchId", "m-reach"},
         {"players", JsonValue::List({JsonValue::Object(
                         {{"userId", "skipper"}, {"seat", SeatOf("skipper")}, {"score", 2000}, {"seconds", 60}})})}});
    HttpRequest report{.Method = "POST", .Url = Server->Address() + "/server/match", .Body = body.ToString()};
    report.Headers.emplace_back("X-API-Key", "server-key");
    ASSERT_EQ(SendHttpRequest(report).Status, 200);
    // Read after the match, so that anything the match itself paid is already in the balance and
    // the comparison at the end sees the reward alone.
    const Record played = SignIn("skipper");
    const std::string player = played.at("token");
    std::atomic<int> credited = 0, refused = 0;
    WhileHonest([&] {
        std::vector<std::thread> claims;
        for (int i = 0; i < 8; ++i) {
            // Eight threads claim one reward with one token. One gets 200 and the other seven 409,
            // whichever comes first.
            claims.emplace_back([&] {
                const int status = Post("/Season", {{"type", "6"}, {"level", "3"}}, player).Status;
                ++(status == 200 ? credited : refused);
                EXPECT_TRUE(status == 200 || status == 409) << status;
            });
        }
        for (std::thread& claim : claims) claim.join();
    });
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(sekkes(SignIn("skipper")), sekkes(played) + reward);
    // Level 5 waits still: the match reached no further.
    EXPECT_EQ(Post("/Season", {{"type", "6"}, {"level", "5"}}, SignIn("skipper").at("token")).Status, 403);
}

TEST_F(AccountAttacks, TotalsGrowPastThirtyTwoBitsAndStopAtTheTop) {
    EXPECT_EQ(AppSignUp("veteran", "Veteran"), "success");
    // Sets the veteran's score in the stored record while the server is down, since no match could
    // bring it so close to the limits. He is found by his nick in quotes; the honest player then
    // signs in again, so the baseline comes from the restarted server.
    const auto setScore = [&](int64_t score) {
        Server.reset();
        AccountsStore store(Database);
        for (const auto& [id, json] : store.LoadAll("account")) {
            if (json.find("\"Veteran\"") == std::string::npos) continue;
            JsonValue account = JsonValue::Parse(json);
            account.Set("Score", score);
            store.Save({{"account", id, account.ToString()}});
        }
        Start();
        Honest = SignIn("honest");
    };
    // Reports a match of 1,000 points for the veteran alone and gives the answer's status. Callers
    // use a new match id each time, so the second report is not a repeat of the first.
    const auto report = [&](const std::string& match) {
        const JsonValue body = JsonValue::Object(
            {{"matchId", match},
             {"players",
              JsonValue::List({JsonValue::Object(
                  {{"userId", "veteran"}, {"seat", SeatOf("veteran")}, {"score", 1000}, {"seconds", 60}})})}});
        HttpRequest request{.Method = "POST", .Url = Server->Address() + "/server/match", .Body = body.ToString()};
        request.Headers.emplace_back("X-API-Key", "server-key");
        return SendHttpRequest(request).Status;
    };
    // Starts at 2,147,483,637, ten below the 32-bit limit, so any gain above ten crosses it.
    setScore(int64_t{std::numeric_limits<int32_t>::max()} - 10);
    WhileHonest([&] { EXPECT_EQ(report("m1"), 200); });
    const int64_t past = ParseInt64(SignIn("veteran").at("score")).value_or(0);
    EXPECT_GT(past, int64_t{std::numeric_limits<int32_t>::max()});
    const JsonValue ranking = JsonValue::Parse(Post("/zv_Ranking", {{"top", "1"}}).Body);
    // The ranking must give the same number as the sign-in, so the large total has to come through
    // its JSON whole too.
    EXPECT_EQ(ranking["players"].AsList().at(0)["score"].AsInt(), past);
    // Ten below the 64-bit limit the sum no longer fits. The total has to stop at
    // 9,223,372,036,854,775,807 and not wrap round to a negative number.
    setScore(std::numeric_limits<int64_t>::max() - 10);
    WhileHonest([&] { EXPECT_EQ(report("m2"), 200); });
    EXPECT_EQ(SignIn("veteran").at("score"), std::to_string(std::numeric_limits<int64_t>::max()));
}

}  // namespace
}  // namespace pelmix::shooter
