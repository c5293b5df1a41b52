// The account client's flows against the account server on the loopback, the client on a virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"
#include "platform/http/http_client.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/accounts/local_store.h"
#include "shooter/accounts/login_flow.h"
#include "testing/shooter/accounts_bed.h"

namespace pelmix::shooter {
namespace {

// Takes the place of the real screens and records what the flow asks of them. Loading, Windows and
// Messages keep each call in order, while the log text, ban texts, scene, retry and LoadingShown
// keep the latest state. A test must therefore reset the screens, or clear the list in question,
// before it waits for something that has already happened once.
struct RecordingScreens final : zv_MireloUIBase {
    void ShowLoading(std::string_view text) override {
        Loading.emplace_back(text);
        LoadingShown = true;
    }
    // The texts in Loading stay, so a test can compare them after the loading screen has gone.
    void HideLoading() override { LoadingShown = false; }
    void OpenWindow(AccountWindow window) override { Windows.push_back(window); }
    void SetLogText(std::string_view text) override { Log = text; }
    // The retry is stored and not run; a test calls it when the player would press the button.
    void SetActiveMessageWindow(MessageType message, std::function<void()> retry) override {
        Messages.push_back(message);
        Retry = std::move(retry);
    }
    void ShowBan(std::string_view reason, std::string_view author) override {
        BanReason = reason;
        BanAuthor = author;
    }
    // Emptying the texts lets a test wait for the ban screen to go, as it waits for it to come.
    void HideBan() override {
        BanReason.clear();
        BanAuthor.clear();
    }
    void LoadScene(const std::string& scene) override { Scene = scene; }

    // True when the window was opened at any time since the last reset, whether or not another has
    // opened after it.
    bool Opened(AccountWindow window) const { return std::ranges::find(Windows, window) != Windows.end(); }

    std::vector<std::string> Loading;
    bool LoadingShown = false;
    std::vector<AccountWindow> Windows;
    std::string Log;
    std::vector<MessageType> Messages;
    std::function<void()> Retry;
    std::string BanReason, BanAuthor, Scene;
};

// Signed with the bed's own secret and by the server's clock, so that the server takes the ticket
// for a genuine and current one. user is a copy because the coroutine can run on after the
// caller's string is gone.
Task<std::string> SignedTicket(const Clock* clock, std::string user) {
    co_return TicketSigner(*clock, std::string(AccountsBed::Secret)).Sign({.UserId = user});
}

// The process id and the test's name keep tests that run side by side from reading each other's
// mail. Within one test the path is the same at each call.
std::string OutboxPath() {
    return (std::filesystem::temp_directory_path() / ("account-client-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name()))
        .string();
}

// Runs a client against the bed's account server. MakeClient gives a new session and flow on the
// same server, which acts as a restart of the app, while the accounts made earlier in the test
// remain.
class AccountClientTest : public AccountsBed {
protected:
    // OutboxPath is called here as well as for the outbox member, since members are built after
    // the base and the base needs the path first. Both calls must give the same file, or
    // FromLastMail would look where no mail arrives.
    AccountClientTest()
        : AccountsBed({.Content = {.GameVersion = "1.0", .InitialCoins = {500}},
                       .Outbox = OutboxPath(),
                       .OwnServerClock = true}) {}
    ~AccountClientTest() override { std::filesystem::remove(outbox); }

    // The player's client, as the app user `user` when one is given.
    void MakeClient(std::string user = {}, std::string version = "1.0") {
        // The old flow works on the old database, so it has to go before the next line replaces
        // that database.
        flow.reset();
        database = std::make_unique<zv_DataBase>(loop, loop, counting, settings);
        database->DeviceId = deviceId;
        LoginFlowSettings flowSettings{.GameVersion = std::move(version)};
        // Without a user there is no source of tickets, and the flow offers the window for name
        // and password instead.
        if (!user.empty()) {
            // user is copied into the lambda, because the parameter is gone by the time the flow
            // asks for a ticket.
            flowSettings.RequestTicket = [this, user] { return SignedTicket(&serverClock, user); };
        }
        flow = std::make_unique<zv_Seltra>(loop, loop, *database, screens, std::move(flowSettings));
    }

    std::string FromLastMail(const char* pattern) {
        std::ifstream file(outbox);
        // Each pass overwrites last, so only the final line of the outbox is searched, and a link
        // or key from an earlier mail cannot be picked up by mistake. With no mail or no match the
        // result is "".
        std::string line, last;
        while (std::getline(file, line)) last = line;
        std::smatch found;
        return std::regex_search(last, found, std::regex(pattern)) ? found.str() : "";
    }

    // An app user's account with that nick, made through the client.
    void SignUpAppUser(const std::string& user, const std::string& nick) {
        // An ASSERT in this helper leaves the helper alone; the calling test goes on and fails at
        // its own next check.
        MakeClient(user);
        flow->Start();
        // Opened looks back over all windows since the last reset. After one sign-up on the same
        // screens this holds at once, and a repeated call for the same user relies on that: an
        // account that has its nick signs in without the Nick window.
        ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::Nick); }));
        flow->SubmitNick(nick);
        ASSERT_TRUE(Until([&] { return flow->isLogin(); })) << screens.Log;
    }

    const std::string outbox = OutboxPath();
    std::string deviceId;
    RecordingScreens screens;
    // Declared after screens, with the database in the base class, so the flow is destroyed before
    // both of the objects it works on.
    std::unique_ptr<zv_Seltra> flow;
};

// A long-lived account's totals pass 2^31 and must not wrap on their way in.
TEST(LoginUserInfoTest, ScoresAndTotalsPast32BitsReadWhole) {
    LoginUserInfo info;
    ASSERT_TRUE(info.ParseFullData({{"name", "sara"},
                                    {"nick", "Sara"},
                                    {"kills", "2147483648"},
                                    {"deaths", "3"},
                                    {"score", "5000000000"},
                                    {"playtime", "4294967297"},
                                    {"status", "0"},
                                    {"id", "7"},
                                    {"friends", ""},
                                    {"coins", "500&0"},
                                    {"ip", ""},
                                    {"purchases", ""},
                                    {"meta", ""},
                                    {"clan", "-1"},
                                    {"clan_invitations", ""}}));
    // 2147483648 is one more than a signed 32-bit number can hold. Cut to 32 bits, the score
    // 5000000000 would read as 705032704 and the play time 4294967297 as 1.
    EXPECT_EQ(info.Kills, 2147483648);
    EXPECT_EQ(info.Score, 5000000000);
    EXPECT_EQ(info.PlayTime, 4294967297);
}

TEST(SeltraDataBaseTest, TheAssetNamesItsScriptsAndFiltersNicksByItsOwnWords) {
    const zv_SeltraDataBase shipped;
    EXPECT_TRUE(shipped.FilterName("xXFuCkErXx")) << "whatever the case, inside a longer name";
    EXPECT_FALSE(shipped.FilterName("Sara"));
    const zv_SeltraDataBase asset = zv_SeltraDataBase::FromJson(JsonValue::Parse(
        R"({"PhpHostPath": "https://accounts.example", "LoginPhp": "enter", "DataBaseCreator": "check",
            "UserNameFilters": ["Noob"], "CanRegisterSameEmail": true, "RequiredEmailVerification": false})"));
    // The JSON names the scripts for Login and Creator only, so Register keeps its built-in name.
    // The host has no closing slash; GetUrl puts one in.
    EXPECT_EQ(asset.GetUrl(URLType::Login), "https://accounts.example/enter");
    EXPECT_EQ(asset.GetUrl(URLType::Creator), "https://accounts.example/check");
    EXPECT_EQ(asset.GetUrl(URLType::Register), "https://accounts.example/zv_Register");
    EXPECT_TRUE(asset.FilterName("bigNOOB1"));
    EXPECT_FALSE(asset.FilterName("fuck")) << "the asset's list stands in place of the shipped one";
    // The two numbers run opposite ways: CanRegisterSameEmail true gives 1, while
    // RequiredEmailVerification false gives 1.
    EXPECT_EQ(asset.CanRegisterSameEmailInt(), 1);
    EXPECT_EQ(asset.RequiereVerification(), 1);
    EXPECT_EQ(shipped.CanRegisterSameEmailInt(), 0);
    EXPECT_EQ(shipped.RequiereVerification(), 0);
    // An empty host counts as loopback, the letter case of the name does not matter, and neither
    // does the port.
    for (const auto& [host, loopback] :
         std::vector<std::pair<std::string, bool>>{{"", true},
                                                   {"http://127.0.0.1:80", true},
                                                   {"http://LocalHost:8080", true},
                                                   {"https://accounts.example", false}}) {
        zv_SeltraDataBase settings;
        settings.PhpHostPath = host;
        EXPECT_EQ(settings.IsLoopbackPhpHost(), loopback) << host;
    }
}

// The account server under a public name, and a page outside it that answers or not.
class ReroutingHttp final : public IMasterHttp {
public:
    ReroutingHttp(IMasterHttp& inner, std::string from, std::string to)
        : _inner(inner), _from(std::move(from)), _to(std::move(to)) {}
    Task<HttpResponse> Send(HttpRequest request, Duration timeout) override {
        if (!request.Url.starts_with(_from)) {
            Pages.push_back(request);
            // Status 0 stands for a page that gave no answer at all, with the error text in the
            // body.
            co_return HttpResponse{.Status = PageStatus, .Body = PageStatus == 0 ? "No answer" : ""};
        }
        request.Url = _to + request.Url.substr(_from.size());
        co_return co_await _inner.Send(std::move(request), timeout);
    }
    HttpResponse SendBlocking(HttpRequest, Duration) override { return {}; }

    // Read at each Send, so a test can change the page's answer between two attempts.
    int PageStatus = 0;
    std::vector<HttpRequest> Pages;

private:
    IMasterHttp& _inner;
    std::string _from, _to;
};

TEST_F(AccountClientTest, WithoutTheInternetTheNoInternetWindowComesBeforeTheAccountServerIsAsked) {
    // Stands in front of counting, which therefore counts only requests passed on to the account
    // server. The MakeClient further down puts the client back on counting before this local
    // object is destroyed.
    ReroutingHttp http(counting, "https://accounts.example", server->Address());
    settings.PhpHostPath = "https://accounts.example";
    settings.ConnectionCheckPage = "https://page.example/";
    settings.BanComprobationInMid = false;
    // Built here because MakeClient would connect the session to counting directly and leave the
    // rerouting out.
    database = std::make_unique<zv_DataBase>(loop, loop, http, settings);
    flow = std::make_unique<zv_Seltra>(loop, loop, *database, screens, LoginFlowSettings{.GameVersion = "1.0"});
    // A signed-in session asks too, as a restart's remembered one would: the page never sees its token.
    database->OnLogin({}, "session-token");
    flow->Start();
    ASSERT_TRUE(Until([&] { return !screens.Messages.empty(); }));
    EXPECT_EQ(screens.Messages.front(), MessageType::NoInternet);
    EXPECT_EQ(screens.Loading, std::vector<std::string>{"Checking connection..."});
    EXPECT_FALSE(screens.LoadingShown);
    EXPECT_EQ(counting.Sent, 0) << "the account server is not asked";
    ASSERT_EQ(http.Pages.size(), 1);
    EXPECT_TRUE(std::ranges::none_of(http.Pages[0].Headers,
                                     [](const auto& header) { return header.first == "Authorization"; }));
    // Calling an empty std::function throws, so the test stops here if the flow left no retry.
    ASSERT_TRUE(screens.Retry);

    // A 404 is no internet either; a 200 goes on to the account server.
    http.PageStatus = 404;
    // Without this the first NoInternet message would satisfy the wait below before the second
    // attempt was over.
    screens.Messages.clear();
    screens.Retry();
    ASSERT_TRUE(Until([&] { return !screens.Messages.empty(); }));
    EXPECT_EQ(screens.Messages.front(), MessageType::NoInternet);
    http.PageStatus = 200;
    screens.Retry();
    EXPECT_TRUE(Until([&] { return screens.Opened(AccountWindow::SignIn); }));
    EXPECT_GT(counting.Sent, 0);

    // With the account server on this machine no page is asked.
    settings.PhpHostPath = server->Address();
    // The bed's server has a loopback address, so the page is left out although
    // ConnectionCheckPage is still set.
    MakeClient();
    screens = {};
    flow->Start();
    EXPECT_TRUE(Until([&] { return screens.Opened(AccountWindow::SignIn); }));
    EXPECT_TRUE(screens.Messages.empty());
    ASSERT_FALSE(screens.Loading.empty());
    // With the page left out, the account server's own text is the first one shown, not "Checking
    // connection...".
    EXPECT_EQ(screens.Loading.front(), "Collecting data base information...\n<size=10>Please wait.</size>");
}

TEST_F(AccountClientTest, AnAppUsersFirstSignInAsksForANickAndMakesTheAccount) {
    MakeClient("42");
    flow->Start();
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::Nick); }));
    EXPECT_EQ(flow->CurrentIp(), "127.0.0.1");
    EXPECT_FALSE(screens.Opened(AccountWindow::SignIn)) << "an app user never types a name";

    // The client refuses what the server would refuse, and sends nothing.
    for (const auto& [nick, message] : std::vector<std::pair<std::string, std::string>>{
             {"Ali|x", "Nick Name contain not allowed characters."},
             {"<b>x</b>", "Nick Name contain not allowed characters."},
             {"Al", "Nick name need to have at least 3 or more characters length."},
             {"fuckface", "Nick Name contain not allowed words"}}) {
        // Each nick breaks a single rule, so the message shows which check refused it. "|" also
        // parts the fields in the server's replies, and "Al" has two characters where three are
        // needed. The refusal comes within the call itself, so no Until is needed before the
        // checks.
        flow->SubmitNick(nick);
        EXPECT_EQ(screens.Log, message) << nick;
        EXPECT_FALSE(flow->isRequesting());
    }
    flow->SubmitNick("Ali_1");
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::Summary); })) << screens.Log;
    const LoginUserInfo& user = database->LocalUser();
    EXPECT_EQ(user.NickName, "Ali_1");
    // The player typed no login name; the server made this one. Accounts are named in order of
    // sign-up, and later tests rely on that when they ban "u1" or "u2".
    EXPECT_EQ(user.LoginName, "u1");
    // The 500 are the InitialCoins that the fixture's constructor gives the server.
    EXPECT_EQ(user.Coins, std::vector<int64_t>{500});
    EXPECT_EQ(user.Kills, 0);
    EXPECT_EQ(user.authenticationType, AuthenticationType::App);
    EXPECT_TRUE(database->IsUserLogged());

    // A second app user cannot take the nick, whatever its letter case.
    screens = {};
    MakeClient("43");
    flow->Start();
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::Nick); }));
    // "ali_1" keeps all the client's own rules, so the refusal has to come from the server, and
    // the test waits for it.
    flow->SubmitNick("ali_1");
    ASSERT_TRUE(Until([&] { return !flow->isRequesting() && !screens.Log.empty(); }));
    EXPECT_EQ(screens.Log, "This nick name is already taken.");
}

TEST_F(AccountClientTest, AnotherVersionOnTheServerOpensTheOutdatedWindowOnly) {
    // The bed's server is set to "1.0", so a client that calls itself "0.9" does not match.
    MakeClient("42", "0.9");
    flow->Start();
    ASSERT_TRUE(Until([&] { return !screens.Messages.empty(); }));
    EXPECT_EQ(screens.Messages.front(), MessageType::OutdateVersion);
    // The flow stops at the message: neither the sign-in nor the nick window may open behind it.
    EXPECT_TRUE(screens.Windows.empty());
    EXPECT_FALSE(screens.LoadingShown);
}

TEST_F(AccountClientTest, WithTheServerDownStartUpRetriesThreeTimesAndEndsInAnErrorWithRetry) {
    // Nothing is expected to listen on port 1 of this machine, so each attempt fails.
    settings.PhpHostPath = "http://127.0.0.1:1";
    MakeClient("42");
    const Duration started = loop.Now();
    flow->Start();
    ASSERT_TRUE(Until([&] { return !screens.Messages.empty(); }));
    EXPECT_EQ(screens.Messages.front(), MessageType::InitFailed);
    // The first text belongs to the first attempt and the counters start at 2, so four texts mean
    // one attempt and three retries.
    const std::vector<std::string> expected = {"Collecting data base information...\n<size=10>Please wait.</size>",
                                               "Retrying server connection (2/4)...\n<size=10>Please wait.</size>",
                                               "Retrying server connection (3/4)...\n<size=10>Please wait.</size>",
                                               "Retrying server connection (4/4)...\n<size=10>Please wait.</size>"};
    EXPECT_EQ(screens.Loading, expected);
    EXPECT_FALSE(screens.LoadingShown);
    // Measured on the loop's virtual clock, so the pauses between attempts count in full without
    // the test having to sit through them.
    EXPECT_LT(loop.Now() - started, 15s);
    EXPECT_FALSE(screens.Opened(AccountWindow::SignIn));
    ASSERT_TRUE(screens.Retry) << "every wait ends in an error with a retry";

    // The retry reaches the server once it is there.
    settings.PhpHostPath = server->Address();
    MakeClient("42");
    // The recorded retry came from the flow that MakeClient has just destroyed, so it is replaced
    // by one that starts the new flow.
    screens.Retry = [this] { flow->Start(); };
    screens.Retry();
    EXPECT_TRUE(Until([&] { return screens.Opened(AccountWindow::Nick); }));
}

TEST_F(AccountClientTest, AnOwnAccountSignsUpInAndOutAndResetsItsPasswordOnce) {
    MakeClient();
    flow->Start();
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::SignIn); }));
    // CheckSignUp returns the message for a broken rule, or "" when the sign-up may go ahead. It
    // answers at once; the request itself is made by SinUp.
    EXPECT_EQ(flow->CheckSignUp("sara", "Sara", "abc", "abc", "sara@example.com"),
              "your password must be at least <b>5</b> characters");
    EXPECT_EQ(flow->CheckSignUp("sara", "sara", "secret1", "secret1", "sara@example.com"),
              "Nick name can't be same as Login Name.");
    EXPECT_EQ(flow->CheckSignUp("sara", "Sara", "secret1", "secret1", "sara@example"),
              "The given email is not a email format.");
    ASSERT_EQ(flow->CheckSignUp("sara", "Sara S", "secret1", "secret1", "sara@example.com"), "");
    flow->SinUp("sara", "Sara S", "secret1", "sara@example.com");
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::RegisterDone); })) << screens.Log;

    // Not before the address is confirmed by the mailed link.
    flow->Login("sara", "secret1");
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::NotVerified); })) << screens.Log;
    const std::string link = FromLastMail("http://[^ ]+/confirm\\?key=[0-9a-f]+");
    // The link is opened outside the client, as a mail reader or browser would open it.
    ASSERT_EQ(SendHttpRequest({.Url = link}).Status, 200);

    flow->Login("sara", "secret1");
    ASSERT_TRUE(Until([&] { return flow->isLogin(); })) << screens.Log;
    EXPECT_EQ(database->LocalUser().NickName, "Sara S");
    flow->ChangePassword("secret1", "secret2");
    ASSERT_TRUE(Until([&] { return screens.Log == "your password has been changed successfully."; })) << screens.Log;

    flow->SignOut();
    // Both conditions are awaited, so the next Login starts with no session and no request under
    // way.
    ASSERT_TRUE(Until([&] { return !database->IsUserLogged() && !flow->isRequesting(); }));
    flow->Login("sara", "secret1");
    // The old password worked a moment ago; after the change it must fail, or the change reached
    // the client alone.
    ASSERT_TRUE(Until([&] { return !flow->isRequesting() && screens.Log.starts_with("The username"); }));
    flow->Login("sara", "secret2");
    ASSERT_TRUE(Until([&] { return flow->isLogin(); })) << screens.Log;
    flow->SignOut();
    ASSERT_TRUE(Until([&] { return !database->IsUserLogged(); }));

    flow->RequestNewPassword("sara", "sara@example.com");
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::ResetWithKey); })) << screens.Log;
    const std::string key = FromLastMail("LS-[A-Z0-9]{8}");
    ASSERT_FALSE(key.empty());
    flow->ResetPassword("sara", key, "secret3");
    ASSERT_TRUE(Until([&] { return screens.Log.starts_with("your password has been reset"); })) << screens.Log;
    // The key was used up by the reset above, so this second try must change nothing; the sign-in
    // below succeeds with "secret3", not "secret4".
    flow->ResetPassword("sara", key, "secret4");
    ASSERT_TRUE(Until([&] { return !flow->isRequesting() && screens.Log == "Wrong Reset Key."; })) << screens.Log;
    flow->Login("sara", "secret3");
    ASSERT_TRUE(Until([&] { return flow->isLogin(); })) << screens.Log;

    // Nothing the client keeps or logs holds a password.
    for (const auto& [key, value] : database->LocalUser().rawData) {
        EXPECT_EQ(value.find("secret"), std::string::npos) << key;
    }
}

// What the device keeps is unreadable in its file and reads back whole; a changed value never reads as the entry.
TEST(LocalStore, KeepsValuesEncipheredAndReadsThemBackWhole) {
    // The bytes added at the end lie outside ASCII and must come through the round trip unchanged.
    const std::string entry = "0:sara:9f2c" + std::string("\xd8\xb3\xd8\xa7\xd8\xb1\xd8\xa7");
    const std::string kept = LocalEncrypt(entry);
    EXPECT_EQ(kept.find("sara"), std::string::npos);
    EXPECT_EQ(LocalDecrypt(kept), entry);
    EXPECT_EQ(LocalEncrypt(entry), kept) << "the same key is found again";
    EXPECT_EQ(LocalEncrypt(""), "");
    std::string changed = kept;
    // One character in the middle is exchanged for another letter that Base64 allows, so the
    // change does not show from the alphabet alone. Choosing between 'A' and 'B' makes sure that
    // the character really differs.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_NE(LocalDecrypt(changed), entry);
    // Text that cannot be decoded gives "", the same as an empty entry, so a damaged file reads as
    // nothing remembered.
    EXPECT_EQ(LocalDecrypt("not base64 at all!"), "");
}

TEST_F(AccountClientTest, ARememberedSessionComesBackByItsTokenUntilSignOut) {
    // Plays the part of the device's storage. It lives on while client() replaces the session and
    // the flow, so each call of client() is a restart of the app.
    std::string remembered;
    const auto client = [&] {
        flow.reset();
        database = std::make_unique<zv_DataBase>(loop, loop, counting, settings);
        flow = std::make_unique<zv_Seltra>(
            loop, loop, *database, screens,
            LoginFlowSettings{.GameVersion = "1.0",
                              .LoadRemembered = [&] { return remembered; },
                              .StoreRemembered = [&](const std::string& entry) { remembered = entry; }});
    };
    client();
    flow->Start();
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::SignIn); }));
    flow->SinUp("nima", "Nima", "secret1", "nima@example.com");
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::RegisterDone); }));
    ASSERT_EQ(SendHttpRequest({.Url = FromLastMail("http://[^ ]+/confirm\\?key=[0-9a-f]+")}).Status, 200);
    // Kept only when the player asks.
    flow->Login("nima", "secret1");
    ASSERT_TRUE(Until([&] { return flow->isLogin(); }));
    EXPECT_EQ(remembered, "");
    flow->SetRememberMe(true);
    // The choice takes effect at a sign-in, so the player signs in once more for the entry to be
    // written.
    flow->Login("nima", "secret1");
    ASSERT_TRUE(Until([&] { return !flow->isRequesting() && !remembered.empty(); }));
    EXPECT_TRUE(remembered.starts_with("0:nima:"));
    EXPECT_EQ(remembered.find("secret1"), std::string::npos);

    // The next run signs in by itself, with a new token.
    const std::string first = remembered;
    screens = {};
    client();
    flow->Start();
    ASSERT_TRUE(Until([&] { return flow->isLogin(); }));
    EXPECT_FALSE(screens.Opened(AccountWindow::SignIn));
    // The entry is rewritten at the automatic sign-in as well, so the one kept before it is out of
    // date.
    EXPECT_NE(remembered, first);

    // Signed out, the entry goes and its token is no good.
    const std::string last = remembered;
    flow->SignOut();
    ASSERT_TRUE(Until([&] { return remembered.empty(); }));
    // Puts the entry back as though the device had never dropped it. Now only the server can
    // refuse it.
    remembered = last;
    screens = {};
    client();
    flow->Start();
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::SignIn); }));
    EXPECT_FALSE(flow->isLogin());
    // A refused entry is deleted too, so the next start does not try it again.
    EXPECT_TRUE(remembered.empty());
}

TEST_F(AccountClientTest, SixWrongPasswordsLockTheAccountOnTheServer) {
    MakeClient();
    flow->Start();
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::SignIn); }));
    flow->SinUp("omid", "Omid", "secret1", "omid@example.com");
    ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::RegisterDone); }));
    ASSERT_EQ(SendHttpRequest({.Url = FromLastMail("http://[^ ]+/confirm\\?key=[0-9a-f]+")}).Status, 200);
    // Ends as soon as the lock shows and after six attempts at most. The checks ask that the lock
    // comes within six, not at which attempt.
    for (int attempt = 0; attempt < 6 && !screens.Opened(AccountWindow::Blocked); ++attempt) {
        // A fresh client each time: whatever it counts, the server counts.
        MakeClient();
        // Login is called without Start: a sign-in by password does not need the start-up round
        // before it.
        flow->Login("omid", "wrong");
        ASSERT_TRUE(Until([&] { return !flow->isRequesting(); }));
    }
    EXPECT_TRUE(screens.Opened(AccountWindow::Blocked));
    MakeClient();
    flow->Login("omid", "secret1");
    ASSERT_TRUE(Until([&] { return !flow->isRequesting(); }));
    EXPECT_FALSE(flow->isLogin()) << "the right password waits out the lock too";
}

TEST_F(AccountClientTest, ARawClientWithAGoodTokenChangesOnlyItsMeta) {
    SignUpAppUser("42", "Ali_1");
    SignUpAppUser("43", "Other");
    // The next sign-up builds a new session, so the second account's token has to be taken out
    // now.
    const std::string other = database->LocalUser().rawData.at("token");
    // Signs the first player in again; the token read below is the one of this latest sign-in.
    SignUpAppUser("42", "Ali_1");
    const std::string token = database->LocalUser().rawData.at("token");
    // Raw posts the form straight to the server, past all checks in the client. The same coin form
    // succeeds with a staff token in the ban test, so what fails here is the player's right to use
    // it and not the form.
    EXPECT_NE(Raw("/zv_DataBase", {{"typ", "6"}, {"values", "1000"}, {"param", "0"}, {"key", "1"}}, token).Status, 200);
    EXPECT_NE(Raw("/zv_DataBase", {{"typ", "1"}, {"key", "score"}, {"values", "99999"}}, token).Status, 200);
    EXPECT_NE(Raw("/zv_DataBase", {{"typ", "8"}, {"key", "purchases"}, {"data", "1,0-2,6-"}}, token).Status, 200);
    EXPECT_EQ(Raw("/zv_Account", {{"type", "4"}, {"data", "Ali|x"}}, token).Status, 400);
    EXPECT_EQ(Raw("/zv_Account", {{"type", "4"}, {"data", "<b>x</b>"}}, token).Status, 400);
    EXPECT_EQ(Raw("/zv_Account", {{"type", "4"}, {"data", "other"}}, token).Body, "11");
    // The account named is the token's, whatever the form says.
    EXPECT_EQ(Raw("/zv_Account", {{"type", "4"}, {"data", "Renamed"}, {"id", "2"}, {"name", "u2"}}, other).Body,
              "success");

    // One save carries both changes. The avatar is the player's to set, the season is not, so the
    // next sign-in shows which part the server took over.
    database->LocalUser().metaData.rawData.Avatar = 7;
    database->LocalUser().metaData.rawData.SeasonData.PassXP = 5000;
    bool saved = false;
    // The session and the flag are passed as parameters, not captured. Captures live in the lambda
    // object, a temporary that is gone once this statement ends, while a coroutine's parameters
    // are copied into its own frame.
    scope.Spawn(
        [](zv_DataBase* db, bool* done) -> Task<> { *done = co_await db->SaveUserMetaData(); }(database.get(), &saved));
    ASSERT_TRUE(Until([&] { return saved; }));

    // Signing in again rebuilds the session, so the checks below see the server's figures and not
    // the copy edited above.
    SignUpAppUser("42", "Ali_1");
    const LoginUserInfo& user = database->LocalUser();
    EXPECT_EQ(user.metaData.rawData.Avatar, 7);
    EXPECT_EQ(user.metaData.rawData.SeasonData.PassXP, 0) << "the season is the server's";
    // Had the refused forms been accepted, there would be 1500 coins, a score of 99999 and a list
    // of purchases.
    EXPECT_EQ(user.Coins, std::vector<int64_t>{500});
    EXPECT_EQ(user.Score, 0);
    EXPECT_EQ(user.Purchases, "");
    EXPECT_EQ(user.NickName, "Ali_1");
}

TEST_F(AccountClientTest, ABanItsRestoreAndAStaffGrantReachTheSessionWithinARoundOfOneLoop) {
    SignUpAppUser("42", "Ali_1");
    // Three sign-ins on the one session object.
    for (int i = 0; i < 2; ++i) {
        // The Summary window of the sign-in before would otherwise end the wait below at once.
        screens.Windows.clear();
        // The new flow is built while the old one still exists, so for a moment two flows share
        // the session. The old one is destroyed by the assignment.
        auto fresh = std::make_unique<zv_Seltra>(loop, loop, *database, screens,
                                                 LoginFlowSettings{.GameVersion = "1.0", .RequestTicket = [this] {
                                                                       return SignedTicket(&serverClock, "42");
                                                                   }});
        flow = std::move(fresh);
        flow->Start();
        ASSERT_TRUE(Until([&] { return screens.Opened(AccountWindow::Summary); }));
    }
    SignUpAppUser("staff", "Boss");
    // Taken out before the player signs in on this same session and replaces the token. The staff
    // forms below are sent with it.
    const std::string admin = database->LocalUser().rawData.at("token");
    // Back as the player.
    flow = std::make_unique<zv_Seltra>(
        loop, loop, *database, screens,
        LoginFlowSettings{.GameVersion = "1.0", .RequestTicket = [this] { return SignedTicket(&serverClock, "42"); }});
    flow->Start();
    ASSERT_TRUE(Until([&] { return flow->isLogin(); }));
    // Taken after the last sign-in, so only checks made from here on are counted.
    const int before = counting.BanChecks;
    ASSERT_EQ(Raw("/zv_Admin", {{"type", "1"}, {"name", "u1"}, {"data", "Cheating"}, {"author", "Nobody"}}, admin).Body,
              "success");
    const Duration banned = loop.Now();
    // The wait allows 70 seconds, more than the 60 asked for below, so a ban that arrives a little
    // late fails at the limit and not as a bare timeout.
    ASSERT_TRUE(Until([&] { return !screens.BanReason.empty(); }, 70s));
    EXPECT_LE(loop.Now() - banned, 60s);
    // A loop left over from an earlier sign-in would ask in the same minute and make this 2 or
    // more.
    EXPECT_EQ(counting.BanChecks - before, 1) << "one loop, however many sign-ins";
    EXPECT_EQ(screens.BanReason, "<b>Reason:</b> Cheating");
    // Who banned him is the staff's to know.
    EXPECT_EQ(screens.BanAuthor, "<b>Author:</b> Staff");
    EXPECT_FALSE(database->IsUserLogged());

    // And at the next sign-in.
    screens = {};
    MakeClient("42");
    flow->Start();
    ASSERT_TRUE(Until([&] { return !screens.BanReason.empty(); }));
    EXPECT_EQ(screens.BanAuthor, "<b>Author:</b> Staff");
    EXPECT_FALSE(flow->isLogin());
    EXPECT_FALSE(screens.Opened(AccountWindow::Summary));

    // The restore takes the ban screen away and signs him in again, without a restart.
    ASSERT_EQ(Raw("/zv_Admin", {{"type", "2"}, {"name", "u1"}}, admin).Body, "success");
    const Duration restored = loop.Now();
    // Start is not called again. The flow that was refused keeps asking by itself and signs in
    // once the ban is gone.
    ASSERT_TRUE(Until([&] { return flow->isLogin(); }, 70s));
    EXPECT_LE(loop.Now() - restored, 60s);
    EXPECT_TRUE(screens.BanReason.empty());
    EXPECT_TRUE(database->IsUserLogged());
    // A staff grant: the figures are read again at the next round.
    ASSERT_EQ(
        Raw("/zv_DataBase", {{"typ", "6"}, {"id", "1"}, {"values", "500"}, {"param", "0"}, {"key", "1"}}, admin).Body,
        "success1000");
    const Duration granted = loop.Now();
    // 500 coins from the sign-up and 500 from the grant. The server already has them; the wait is
    // for the client's copy to follow.
    ASSERT_TRUE(Until([&] { return database->LocalUser().Coins == std::vector<int64_t>{1000}; }, 70s));
    EXPECT_LE(loop.Now() - granted, 60s);
}

// What the server changed meanwhile (here the nick, changed from his other device) reaches the signed-in player's
// figures when they are read again, as they are after a match; the windows hear of it.
// Where the settings ban by device, a banned player's device keeps the ban for a new account on it, from the start.
TEST_F(AccountClientTest, ABannedDeviceIsRefusedAtStartUpForAnyAccount) {
    settings.banMethod = MireloBanMethod::Both;
    SignUpAppUser("staff", "Boss");
    const std::string admin = database->LocalUser().rawData.at("token");
    // Set after the staff account was made, so the ban below ties this device to the player's
    // account alone.
    deviceId = "0f3c9a1e5b7d2468ace0f3c9a1e5b7d2";
    SignUpAppUser("42", "Ali_1");
    // The staff account came first and is "u1", so the player is "u2" here.
    ASSERT_EQ(Raw("/zv_Admin", {{"type", "1"}, {"name", "u2"}, {"data", "Cheating"}}, admin).Body, "success");

    screens = {};
    MakeClient("43");
    flow->Start();
    ASSERT_TRUE(Until([&] { return !screens.BanReason.empty(); }));
    EXPECT_EQ(screens.BanReason, "<b>Reason:</b> Cheating");
    // App user 43 has no account yet, so without the device's ban this start would end at the Nick
    // window.
    EXPECT_FALSE(screens.Opened(AccountWindow::Nick));

    // Settings that ban by address alone name no device.
    settings.banMethod = MireloBanMethod::IP;
    screens = {};
    // The ban still stands on the server and the device id is the same; only the client's setting
    // has changed.
    MakeClient("43");
    flow->Start();
    EXPECT_TRUE(Until([&] { return screens.Opened(AccountWindow::Nick); }));
}

TEST_F(AccountClientTest, AnAccountReadAgainShowsWhatTheServerChanged) {
    SignUpAppUser("42", "Sara");
    int updates = 0;
    database->OnUpdateData = [&](const LoginUserInfo&) { ++updates; };

    // A second session for the same user on the same loop. The flow below works on it and on its
    // own screens, so it is declared last and destroyed first.
    zv_DataBase otherDevice(loop, loop, counting, settings);
    RecordingScreens otherScreens;
    zv_Seltra other(
        loop, loop, otherDevice, otherScreens,
        LoginFlowSettings{.GameVersion = "1.0", .RequestTicket = [this] { return SignedTicket(&serverClock, "42"); }});
    other.Start();
    ASSERT_TRUE(Until([&] { return other.isLogin(); })) << otherScreens.Log;
    const MireloResult renamed = Run(otherDevice.ChangeNick("Sara_2"));
    ASSERT_TRUE(renamed.isSuccess()) << renamed.RawText;
    // The server does not push the new nick; this device shows the old one until it asks.
    EXPECT_EQ(database->LocalUser().NickName, "Sara");

    // Who asked is told once the figures are in, not before.
    std::string readAs;
    // The callback notes the nick as it stands at that moment. Were it called before the new
    // figures were in, it would note "Sara" and the wait would run out.
    flow->RefreshAccount([&] { readAs = database->LocalUser().NickName; });
    ASSERT_TRUE(Until([&] { return readAs == "Sara_2"; })) << screens.Log;
    // The other device has its own session, so its renaming does not count here; the one update is
    // the refresh.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(database->IsUserLogged());
}

}  // namespace
}  // namespace pelmix::shooter
