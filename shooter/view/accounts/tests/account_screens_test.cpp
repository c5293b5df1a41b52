// The account windows over the real account server on the loopback, the client on a virtual clock.
#include "shooter/view/accounts/account_screens.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickWindow>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"
#include "platform/http/http_client.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/shooter/waiting.h"

namespace pelmix {
namespace {

using namespace shooter;

constexpr std::string_view Secret = "ticket-secret";

Task<std::string> SignedTicket(const Clock* clock, std::string user, std::string secret) {
    co_return TicketSigner(*clock, std::move(secret)).Sign({.UserId = user});
}

class AccountScreensTest : public ::testing::Test {
protected:
    AccountScreensTest() { settings.PhpHostPath = server.Address(); }
    ~AccountScreensTest() override { std::filesystem::remove(outbox); }

    void Open(std::string appUser = {}) {
        // A restart: the window and the windows' presenter anew.
        ui.reset();
        window.reset();
        screens.reset();
        database = std::make_unique<zv_DataBase>(loop, loop, http, settings);
        LoginFlowSettings flow{.GameVersion = "1.0"};
        if (!appUser.empty()) {
            flow.RequestTicket = [this, appUser] { return SignedTicket(&serverClock, appUser, ticketSecret); };
        }
        // The device's store, which outlives the windows as a restart's would.
        flow.LoadRemembered = [this] { return remembered; };
        flow.StoreRemembered = [this](const std::string& entry) { remembered = entry; };
        flow.LoadPreference = [this](const std::string& key) { return device[key]; };
        flow.StorePreference = [this](const std::string& key, const std::string& value) { device[key] = value; };

        screens = std::make_unique<ZorvAccountScreens>(loop, loop, *database, std::move(flow));
        window = std::make_unique<PhoneWindow>("Accounts");
        window->Load(screens->View(), screens.get());
        ui = std::make_unique<UiDriver>(*window);
        screens->start();
    }

    bool Until(const std::function<bool()>& condition, Duration limit = 20s) {
        const auto shown = [&] {
            QCoreApplication::processEvents();
            return condition();
        };
        return UntilServed(loop, requests, shown, limit);
    }
    bool InWindow(AccountWindow shown) {
        return Until([&] { return screens->Window() == static_cast<int>(shown) && !screens->Loading(); });
    }
    // Sara's sign-in, by the window's fields and button.
    void SignIn(const char* password) {
        ui->Type("signInUser", "sara");
        ui->Type("signInPassword", password);
        ui->Click("signInButton");
    }
    std::string Text(const char* name) { return ToStd(ui->Property(name, "text").toString()); }
    // A form posted straight to the account server, from an address off this machine, under the token if any.
    HttpResponse Post(const std::string& path, const HttpPairs& form, const std::string& token = {}) {
        HttpRequest request{"POST", path, {}, BuildQuery(form)};
        if (!token.empty()) request.Headers.emplace_back("Authorization", "Bearer " + token);
        request.PeerAddress = "10.0.0.8";
        return server.Serve(request);
    }
    // The staff's admin "boss" signs up and in by his app ticket: his token, empty when the sign-in fails.
    std::string StaffToken() {
        const std::string ticket = TicketSigner(serverClock, std::string(Secret)).Sign({.UserId = "boss"});
        Post("/zv_Register", {{"appAuth", "app"}, {"ticket", ticket}, {"nick", "Boss"}});
        const auto login = ParseLoginData(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", ticket}}).Body);
        return login && login->contains("token") ? login->at("token") : std::string();
    }
    // The app's user 42 opens the shooter's account, picks the nick Ali_1 and comes to his summary.
    void OpenAsAli() {
        Open("42");
        ASSERT_TRUE(InWindow(AccountWindow::Nick));
        ui->Type("nickInput", "Ali_1");
        ui->Click("nickButton");
        ASSERT_TRUE(InWindow(AccountWindow::Summary)) << ToStd(screens->LogText());
    }
    // The staff ban the signed-in account for a wall hack, and his window takes it in.
    void BanHim() {
        const std::string boss = StaffToken();
        ASSERT_FALSE(boss.empty());
        const std::string name = database->LocalUser().LoginName;
        ASSERT_EQ(Post("/zv_Admin", {{"type", "1"}, {"name", name}, {"data", "wall hack"}}, boss).Body, "success");
        ASSERT_TRUE(Until([&] { return screens->Banned(); }));
    }

    VirtualLoop serverClock;
    VirtualLoop loop;
    // What the app signs its tickets with.
    std::string ticketSecret{Secret};
    std::string outbox = (std::filesystem::temp_directory_path() /
                          ("account-screens-" + std::to_string(reinterpret_cast<uintptr_t>(this))))
                             .string();
    ShooterAccountsServer server{{.Database = PostgresCluster::Shared().FreshDatabase(),
                                  .Content = {.GameVersion = "1.0", .InitialCoins = {500}},
                                  .Staff = {{"boss", "admin"}},
                                  .TicketSecret = std::string(Secret),
                                  .ServerKey = "server-key",
                                  .Outbox = outbox},
                                 serverClock};
    ThreadPool requests{2, "accounts"};
    zv_WorkerMasterHttp http{requests};
    zv_SeltraDataBase settings;
    std::unique_ptr<zv_DataBase> database;
    std::string remembered;
    std::map<std::string, std::string> device;
    std::unique_ptr<ZorvAccountScreens> screens;
    // Declared after the presenters, so destroyed before them.
    std::unique_ptr<PhoneWindow> window;
    std::unique_ptr<UiDriver> ui;
};

TEST_F(AccountScreensTest, AnAppUserPicksHisNickByKeysAndSeesHisSummary) {
    Open("42");
    ui->SavePicture("shooter-account-signing-in");
    ASSERT_TRUE(InWindow(AccountWindow::Nick));
    ui->WaitFor("nickInput");
    EXPECT_EQ(ToStd(screens->Selected()), "nickInput");

    // Tab and Shift+Tab walk the window in list order, round.
    struct Step {
        Qt::Key Key;
        const char* Selected;
    };
    for (const Step step :
         {Step{Qt::Key_Tab, "nickButton"}, Step{Qt::Key_Tab, "toSignIn"}, Step{Qt::Key_Tab, "nickInput"},
          Step{Qt::Key_Backtab, "toSignIn"}, Step{Qt::Key_Backtab, "nickButton"}, Step{Qt::Key_Backtab, "nickInput"}}) {
        ui->Key(step.Key);
        EXPECT_EQ(ToStd(screens->Selected()), step.Selected);
    }
    ui->Type("nickInput", "Ali|x");
    ui->Key(Qt::Key_Tab);
    ui->Key(Qt::Key_Space);
    ASSERT_TRUE(Until([&] { return !screens->LogText().isEmpty(); }));
    EXPECT_EQ(ToStd(screens->LogText()), "Nick Name contain not allowed characters.");
    ui->SavePicture("shooter-account-nick");

    ui->Type("nickInput", "Ali_1");
    ui->Key(Qt::Key_Tab);
    ASSERT_EQ(ToStd(screens->Selected()), "nickButton");
    ui->Key(Qt::Key_Return);
    ASSERT_TRUE(InWindow(AccountWindow::Summary)) << ToStd(screens->LogText());
    ui->WaitFor("summaryName");
    EXPECT_EQ(Text("summaryName"), "Ali_1");
    EXPECT_EQ(ToStd(screens->Coins()), "500");
    // Every coin has its tile, the second at nought.
    screens->SetCoinNames({"Sekke", "Gohar"});
    EXPECT_EQ(screens->CoinTiles(), (QVariantList{QVariantList{"SEKKE", "500"}, QVariantList{"GOHAR", "0"}}));
    EXPECT_EQ(ToStd(screens->Kills()), "0");
    ui->SavePicture("shooter-account-summary");
}

// Behind the ban his summary keeps his own figures and the links that his way in offers: an app user has no password
// to change.
TEST_F(AccountScreensTest, BehindTheBanTheSummaryShowsHisOwnFiguresAndLinks) {
    settings.CheckBanEach = 1;
    ASSERT_NO_FATAL_FAILURE(OpenAsAli());
    screens->SetCoinNames({"Sekke"});
    EXPECT_FALSE(ui->IsShown("ChangePassButton"));

    ASSERT_NO_FATAL_FAILURE(BanHim());
    EXPECT_TRUE(ui->IsShown("banScreen"));
    EXPECT_EQ(ToStd(screens->Coins()), "500");
    EXPECT_EQ(Text("summaryName"), "Ali_1");
    EXPECT_FALSE(ui->IsShown("ChangePassButton"));
    ui->SavePicture("shooter-account-banned");
}

// A banned player reads BANNED, its reason and its author at once at any size: sideways the window shows a band of the
// upright summary and scrolls it, and the ban stays in the band wherever the page stands.
TEST_F(AccountScreensTest, TheBanItsReasonAndAuthorStandInTheWindowUprightAndSideways) {
    settings.CheckBanEach = 1;
    ASSERT_NO_FATAL_FAILURE(OpenAsAli());
    ASSERT_NO_FATAL_FAILURE(BanHim());

    QQuickWindow& frame = window->Window();
    struct Size {
        int Width, Height;
        bool Scrolls;
    };
    for (const Size size : {Size{640, 360, true}, Size{360, 640, false}, Size{800, 400, true}}) {
        ui->Resize(size.Width, size.Height);
        const double range = frame.property("scrollRange").toDouble();
        EXPECT_EQ(range > 0, size.Scrolls) << size.Width << "x" << size.Height;
        for (const double scrolled : {0.0, range / 2, range}) {
            frame.setProperty("scrolled", scrolled);
            const QRectF shown(0, 0, size.Width, size.Height);
            const auto inView = [&](const char* part) { return shown.contains(ui->SceneRect(part)); };
            EXPECT_TRUE(WaitUntil([&] { return inView("banTitle") && inView("banReason") && inView("banAuthor"); }))
                << "at " << size.Width << "x" << size.Height << " scrolled " << scrolled << " the reason stands at "
                << ui->SceneRect("banReason").y() << " to " << ui->SceneRect("banReason").bottom();
        }
        ui->SavePicture(QString("shooter-account-banned-%1x%2").arg(size.Width).arg(size.Height));
    }
}

TEST_F(AccountScreensTest, AnOwnAccountSignsUpAndResetsItsPassword) {
    Open();
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    ui->SavePicture("shooter-account-sign-in");
    ui->Click("toSignUp");
    ASSERT_TRUE(InWindow(AccountWindow::SignUp));
    ui->Type("signUpUser", "sara");
    ui->Type("signUpNick", "Sara S");
    ui->Type("signUpEmail", "sara@example.com");
    ui->Type("signUpPassword", "secret1");
    ui->Type("signUpRepeat", "secret2");
    ui->Click("signUpButton");
    EXPECT_EQ(ToStd(screens->LogText()), "Passwords doesn't match.");
    ui->SavePicture("shooter-account-sign-up");
    ui->Type("signUpRepeat", "secret1");
    ui->Click("signUpButton");
    ASSERT_TRUE(InWindow(AccountWindow::RegisterDone)) << ToStd(screens->LogText());
    std::string line, confirm;
    std::ifstream mails(outbox);
    while (std::getline(mails, line)) confirm = line.substr(line.find("http://"));
    ASSERT_EQ(SendHttpRequest({.Url = confirm}).Status, 200);

    screens->open(static_cast<int>(AccountWindow::ResetRequest));
    ASSERT_TRUE(InWindow(AccountWindow::ResetRequest));
    ui->Type("resetUser", "sara");
    ui->Type("resetEmail", "sara@example.com");
    ui->SavePicture("shooter-account-reset");
    ui->Click("resetSend");
    ASSERT_TRUE(InWindow(AccountWindow::ResetWithKey)) << ToStd(screens->LogText());
    std::ifstream again(outbox);
    std::string last;
    while (std::getline(again, line)) last = line;
    std::smatch key;
    ASSERT_TRUE(std::regex_search(last, key, std::regex("LS-[A-Z0-9]{8}")));
    ui->Type("resetKey", QString::fromStdString(key.str()));
    ui->Type("resetPassword", "secret3");
    ui->Type("resetRepeat", "secret3");
    ui->SavePicture("shooter-account-reset-key");
    ui->Click("resetButton");
    ASSERT_TRUE(InWindow(AccountWindow::SignIn)) << ToStd(screens->LogText());
    SignIn("secret3");
    ASSERT_TRUE(InWindow(AccountWindow::Summary)) << ToStd(screens->LogText());
    EXPECT_TRUE(ui->IsShown("ChangePassButton"));

    // Deleting needs the game's name, in any letter case.
    ui->Click("toDeletion");
    ASSERT_TRUE(InWindow(AccountWindow::Deletion));
    ui->Type("deletionInput", "delete");
    ui->Click("deleteButton");
    EXPECT_EQ(ToStd(screens->LogText()), "Wrong confirmation text");
    ui->SavePicture("shooter-account-deletion");
    ui->Type("deletionInput", "zorv");
    ui->Click("deleteButton");
    ASSERT_TRUE(InWindow(AccountWindow::SignIn)) << ToStd(screens->LogText());
    SignIn("secret3");
    ASSERT_TRUE(Until([&] { return ToStd(screens->LogText()).starts_with("The username"); }));
}

// Sara's own account, confirmed, through the server's own sign-up and mail.
void SignUpConfirmed(ShooterAccountsServer& server, const std::string& outbox) {
    HttpRequest request{
        "POST",
        "/zv_Register",
        {},
        BuildQuery({{"name", "sara"}, {"nick", "Sara S"}, {"password", "secret1"}, {"email", "sara@example.com"}})};
    request.PeerAddress = "10.0.0.9";
    ASSERT_EQ(server.Serve(request).Status, 200);
    std::string line, confirm;
    std::ifstream mails(outbox);
    while (std::getline(mails, line)) confirm = line.substr(line.find("http://"));
    ASSERT_EQ(SendHttpRequest({.Url = confirm}).Status, 200);
}

TEST_F(AccountScreensTest, WrongPasswordsCountDownToTheLockWhoseContinueWaitsForItsEnd) {
    SignUpConfirmed(server, outbox);
    Open();
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    ui->Type("signInUser", "sara");
    const char* const told[] = {"The username or password you've entered are incorrect!",
                                "The username or password you've entered are incorrect!, attempts left: 3",
                                "The username or password you've entered are incorrect!, attempts left: 2",
                                "The username or password you've entered are incorrect!, attempts left: 1"};
    for (const char* line : told) {
        ui->Type("signInPassword", "wrong");
        ui->Click("signInButton");
        ASSERT_TRUE(Until([&] { return ToStd(screens->LogText()) == line; })) << ToStd(screens->LogText());
    }
    ui->SavePicture("shooter-account-attempts-left");
    // «Forgot password?» opens without the last wrong-password line.
    ui->Click("toReset");
    EXPECT_EQ(ToStd(screens->LogText()), "");
    ui->Click("toSignIn");

    ui->Type("signInPassword", "wrong");
    ui->Click("signInButton");
    ASSERT_TRUE(InWindow(AccountWindow::Blocked));
    EXPECT_EQ(Text("lockCount"), "05m:00s");
    EXPECT_FALSE(ui->Property("backButton", "enabled").toBool());
    loop.Advance(61s);
    ASSERT_TRUE(Until([&] { return Text("lockCount") == "03m:59s"; })) << Text("lockCount");
    ui->SavePicture("shooter-account-locked");

    // A restart within the lock opens on it.
    Open();
    ASSERT_TRUE(InWindow(AccountWindow::Blocked));
    loop.Advance(240s);
    ASSERT_TRUE(Until([&] { return screens->LockDone(); }));
    EXPECT_EQ(Text("lockCount"), "00m:00s");
    serverClock.Advance(301s);
    ui->Click("backButton");
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    SignIn("secret1");
    ASSERT_TRUE(InWindow(AccountWindow::Summary)) << ToStd(screens->LogText());
}

// A lock that wrong passwords of an earlier run began is counted down to the end the server tells, not from its start.
TEST_F(AccountScreensTest, ALockBegunElsewhereCountsTheServersTimeLeft) {
    SignUpConfirmed(server, outbox);
    for (int i = 0; i < 5; ++i) {
        HttpRequest wrong{
            "POST", "/zv_Login", {}, BuildQuery({{"appAuth", "mirelo"}, {"name", "sara"}, {"password", "wrong"}})};
        wrong.PeerAddress = "127.0.0.1";
        ASSERT_EQ(server.Serve(wrong).Status, 401);
    }
    serverClock.Advance(200s);
    Open();
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    SignIn("secret1");
    ASSERT_TRUE(InWindow(AccountWindow::Blocked));
    EXPECT_EQ(Text("lockCount"), "01m:40s");
}

TEST_F(AccountScreensTest, ARememberedOwnAccountIsSignedInAfterARestartUntilItSignsOut) {
    SignUpConfirmed(server, outbox);
    Open("42");
    ASSERT_TRUE(InWindow(AccountWindow::Nick));
    ui->Type("nickInput", "Ali_1");
    ui->Click("nickButton");
    ASSERT_TRUE(InWindow(AccountWindow::Summary));
    // The app's user signs out of the shooter and in with his own account, asking to be remembered.
    ui->Click("signOutButton");
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    EXPECT_EQ(ToStd(screens->LogText()), "") << "the last window's message is gone";
    EXPECT_FALSE(ui->Property("RememberToggle", "checked").toBool());
    ui->Type("signInUser", "sara");
    ui->Type("signInPassword", "secret1");
    ui->Click("signInPassword/showPassword");
    EXPECT_EQ(ui->Property("signInPassword", "shown").toBool(), true);
    ui->Click("RememberToggle");
    EXPECT_TRUE(ui->Property("RememberToggle", "checked").toBool());
    ui->Click("signInButton");
    ASSERT_TRUE(InWindow(AccountWindow::Summary));
    EXPECT_TRUE(remembered.starts_with("0:sara:")) << remembered;
    EXPECT_EQ(remembered.find("secret1"), std::string::npos) << "the password is never kept";
    // The device keeps the key that the server gave it, and sends it again: the server knows it and keeps it.
    const std::string key = device[DeviceKeyKey];
    EXPECT_EQ(key.size(), 64u);

    Open("42");
    ASSERT_TRUE(InWindow(AccountWindow::Summary)) << ToStd(screens->LogText());
    EXPECT_EQ(Text("summaryName"), "Sara S");
    EXPECT_EQ(device[DeviceKeyKey], key);
    // Reading the account again keeps the device's key, which stays out of the account's record.
    bool read = false;
    screens->Flow().RefreshAccount([&] { read = true; });
    ASSERT_TRUE(Until([&] { return read; }));
    EXPECT_EQ(device[DeviceKeyKey], key);
    EXPECT_FALSE(database->LocalUser().rawData.contains("devicekey"));
    ui->SavePicture("shooter-account-remembered");
    ui->Click("signOutButton");
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    EXPECT_EQ(remembered, "");
    EXPECT_EQ(Text("signInPassword"), "");
    // The sign-in window leads back to the app's user.
    ui->Click("appSignIn");
    ASSERT_TRUE(InWindow(AccountWindow::Summary)) << ToStd(screens->LogText());
    EXPECT_EQ(Text("summaryName"), "Ali_1");
}

// An app user without an account of the game is not bound to make one: the nick window leads to the sign-in window,
// where guest play waits; and a player who signs out finds guest play there again.
TEST_F(AccountScreensTest, GuestPlayIsOfferedBesideTheNickWindowAndAfterASignOut) {
    Open("42");
    ASSERT_TRUE(InWindow(AccountWindow::Nick));
    ui->Click("zv_NickNamePanel/toSignIn");
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    EXPECT_TRUE(ui->IsShown("GuestButton"));
    ui->SavePicture("shooter-account-other-ways-in");
    ui->Click("appSignIn");
    ASSERT_TRUE(InWindow(AccountWindow::Nick));
    ui->Type("nickInput", "Ali_1");
    ui->Click("nickButton");
    ASSERT_TRUE(InWindow(AccountWindow::Summary));

    ui->Click("signOutButton");
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    ui->WaitFor("GuestButton");
    ui->Click("GuestButton");
    ASSERT_TRUE(Until([&] { return database->IsGuest() && database->LoginFlowCompleted(); }));
}

// The account signs in on another device, which ends this one's session on the server: the in-session check finds
// it ended and says so over the sign-in window, rather than keep a session whose every save would be refused.
TEST_F(AccountScreensTest, ASignInOnAnotherDeviceEndsTheSessionHereAndSaysSo) {
    OpenAsAli();
    ASSERT_TRUE(database->IsUserLogged());
    // As the app's entry does, the screens forget the account signed out.
    screens->Flow().OnLogOut = [this] { screens->ForgetAccount(); };
    const std::string ticket = TicketSigner(serverClock, std::string(Secret)).Sign({.UserId = "42"});
    ASSERT_EQ(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", ticket}}).Status, 200);
    // Within a round of the check.
    ASSERT_TRUE(Until([&] { return screens->Window() == static_cast<int>(AccountWindow::SignIn); },
                      std::chrono::seconds(settings.CheckBanEach + 5)));
    EXPECT_FALSE(database->IsUserLogged());
    EXPECT_EQ(ToStd(screens->LogText()), "You were signed out: your account signed in on another device.");
    EXPECT_TRUE(ui->IsShown("GuestButton"));
    ui->SavePicture("shooter-account-signed-in-elsewhere");
}

// A ticket that the server refuses is told as refused, over the sign-in window, and is no lost connection; one that
// passes later signs in from there.
TEST_F(AccountScreensTest, ARefusedTicketIsToldAsRefusedAndCanBeTriedAgain) {
    ticketSecret = "not-the-servers";
    Open("42");
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    ASSERT_TRUE(Until([&] { return !screens->LogText().isEmpty(); }));
    EXPECT_EQ(ToStd(screens->LogText()), "Pelmix's sign-in was refused: The ticket is refused.");
    EXPECT_FALSE(ui->IsShown("retryButton"));
    ui->SavePicture("shooter-account-ticket-refused");
    ticketSecret = std::string(Secret);
    ui->Click("appSignIn");
    ASSERT_TRUE(InWindow(AccountWindow::Nick)) << ToStd(screens->LogText());
}

// Settings that remember only the name put it back into the field and sign in nobody; a name alone is no session.
TEST_F(AccountScreensTest, ARememberedLoginNameComesBackInTheFieldAndIsNoSession) {
    SignUpConfirmed(server, outbox);
    settings.rememberMeBehave = RememberMeBehave::RememberUserName;
    Open();
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    ui->Type("signInUser", "sara");
    ui->Type("signInPassword", "secret1");
    ui->Click("RememberToggle");
    ui->Click("signInButton");
    ASSERT_TRUE(InWindow(AccountWindow::Summary));
    EXPECT_EQ(remembered, "sara");

    Open();
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    EXPECT_EQ(Text("signInUser"), "sara");
    EXPECT_EQ(Text("signInPassword"), "");
    EXPECT_TRUE(ui->Property("RememberToggle", "checked").toBool());

    settings.rememberMeBehave = RememberMeBehave::RememberSession;
    Open();
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    EXPECT_EQ(remembered, "") << "deleted, as it cannot sign in";
    EXPECT_EQ(Text("signInUser"), "");
}

// The change asks for this sign-in's password before anything is sent; the new one is the one the profile asks for
// afterwards, here and at the next sign-in.
TEST_F(AccountScreensTest, APasswordChangedFromTheSummaryIsTheOneAskedForAfterwards) {
    SignUpConfirmed(server, outbox);
    Open();
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    SignIn("secret1");
    ASSERT_TRUE(InWindow(AccountWindow::Summary));
    ui->Click("ChangePassButton");
    ASSERT_TRUE(InWindow(AccountWindow::ChangePassword));
    const auto change = [&](const char* current, const char* next, const char* repeat) {
        ui->Type("currentPassword", current);
        ui->Type("newPassword", next);
        ui->Type("repeatPassword", repeat);
        ui->Click("changeButton");
        return ToStd(screens->LogText());
    };
    EXPECT_EQ(change("wrong1", "better2", "better2"), "Password doesn't match!");
    EXPECT_EQ(change("secret1", "better2", "better3"), "New Passwords do not match.");
    EXPECT_EQ(change("secret1", "secret1", "secret1"), "New password can't be the same as the current.");
    EXPECT_FALSE(screens->Flow().isRequesting()) << "nothing was sent";
    change("secret1", "better2", "better2");
    ASSERT_TRUE(InWindow(AccountWindow::Summary));
    EXPECT_EQ(ToStd(screens->LogText()), "your password has been changed successfully.");

    ui->Click("ChangeNameButton");
    ui->Type("nickPassword", "secret1");
    ui->Type("newNick", "Sara Two");
    ui->Click("changeNickButton");
    EXPECT_EQ(ToStd(screens->LogText()), "Password doesn't match!") << "the old password is no longer the one";
    ui->Type("nickPassword", "better2");
    ui->Click("changeNickButton");
    ASSERT_TRUE(InWindow(AccountWindow::Summary));
    EXPECT_EQ(Text("summaryName"), "Sara Two");

    ui->Click("signOutButton");
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    SignIn("better2");
    EXPECT_TRUE(InWindow(AccountWindow::Summary)) << ToStd(screens->LogText());
}

// From the summary: the ranking, a nick changed under the account's password, and a ticket written, answered by staff
// and closed.
TEST_F(AccountScreensTest, TheProfileRanksChangesTheNickAndTakesATicketToItsAnswer) {
    SignUpConfirmed(server, outbox);
    Open();
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    SignIn("secret1");
    ASSERT_TRUE(InWindow(AccountWindow::Summary));

    ui->Click("toRanking");
    ASSERT_TRUE(Until([&] { return screens->Ranking().size() == 1; }));
    EXPECT_EQ(ToStd(screens->Ranking()[0].toMap()["name"].toString()), "Sara S");
    ui->SavePicture("shooter-account-ranking");
    ui->Click("toSummary");

    ui->Click("ChangeNameButton");
    ui->Type("nickPassword", "wrong1");
    ui->Type("newNick", "Sara Star");
    ui->Click("changeNickButton");
    EXPECT_EQ(ToStd(screens->LogText()), "Password doesn't match!");
    ui->Type("nickPassword", "secret1");
    ui->Type("newNick", "Sa");
    ui->Click("changeNickButton");
    EXPECT_EQ(ToStd(screens->LogText()), "Nick name should have 3 or more characters");
    ui->Type("newNick", "Sara Star");
    ui->SavePicture("shooter-account-nick-change");
    ui->Click("changeNickButton");
    ASSERT_TRUE(InWindow(AccountWindow::Summary));
    EXPECT_EQ(ToStd(screens->LogText()), "Changed nick name!");
    EXPECT_EQ(Text("summaryName"), "Sara Star");

    ui->Click("toSupport");
    ui->Type("ticketTitle", "Coins");
    ui->Type("ticketText", "short");
    EXPECT_FALSE(ui->Property("submitTicket", "enabled").toBool()) << "eight letters at least";
    ui->Type("ticketText", "My coins are gone after a match.");
    ui->Click("submitTicket");
    ASSERT_TRUE(Until([&] { return screens->TicketShown(); }));
    EXPECT_EQ(Text("ticketReply"), "AWAITING FOR REPLY...");
    EXPECT_FALSE(ui->Property("closeTicket", "enabled").toBool());

    // An admin answers it on the server's own support script.
    const std::string boss = StaffToken();
    ASSERT_FALSE(boss.empty());
    const auto staffPost = [&](const HttpPairs& form) { return Post("/zv_Support", form, boss); };
    const std::string list = staffPost({{"name", "dev"}, {"type", "3"}}).Body;
    std::smatch id;
    ASSERT_TRUE(std::regex_search(list, id, std::regex(R"(\|(\d+)\|Sara Star)"))) << list;
    ASSERT_EQ(staffPost({{"name", "dev"}, {"id", id[1].str()}, {"reply", "Sent back to you."}, {"type", "4"}}).Status,
              200);
    ui->Click("toSummary");
    ui->Click("toSupport");
    ASSERT_TRUE(Until([&] { return ToStd(screens->TicketReply()) == "Sent back to you."; }));
    ui->SavePicture("shooter-account-ticket-answered");
    ui->Click("closeTicket");
    ASSERT_TRUE(Until([&] { return !screens->TicketShown(); }));
    EXPECT_EQ(ToStd(screens->LogText()), "Close ticket!");
}

Task<std::optional<std::vector<FriendState>>> FriendsAnswer(std::vector<FriendState> states) {
    co_return states;
}

// Friends by nick: the server must know the nick, and the list is the account's, there again after a restart. Each
// row shows where the lobby hears the friend is, and joins his room.
TEST_F(AccountScreensTest, FriendsAreNicksTheServerKnowsKeptInTheAccount) {
    SignUpConfirmed(server, outbox);
    const std::string ticket = TicketSigner(serverClock, std::string(Secret)).Sign({.UserId = "omid"});
    server.Serve({"POST", "/zv_Register", {}, BuildQuery({{"appAuth", "app"}, {"ticket", ticket}, {"nick", "Omid"}})});
    const std::string nima = TicketSigner(serverClock, std::string(Secret)).Sign({.UserId = "nima"});
    server.Serve({"POST", "/zv_Register", {}, BuildQuery({{"appAuth", "app"}, {"ticket", nima}, {"nick", "Nima"}})});
    const auto signIn = [&] {
        ASSERT_TRUE(InWindow(AccountWindow::SignIn));
        SignIn("secret1");
        ASSERT_TRUE(InWindow(AccountWindow::Summary));
    };
    Open();
    signIn();
    ui->Click("toFriends");
    const auto add = [&](const char* nick) {
        ui->Type("friendName", nick);
        ui->Click("addFriend");
        EXPECT_TRUE(Until([&] { return !screens->FriendBusy(); }));
        return ToStd(screens->LogText());
    };
    EXPECT_EQ(add("Nobody"), "Player 'Nobody' not exist.");
    // The panel's messages stay 3 s.
    loop.Advance(2s);
    QCoreApplication::processEvents();
    EXPECT_EQ(ToStd(screens->LogText()), "Player 'Nobody' not exist.");
    EXPECT_TRUE(Until([&] { return screens->LogText().isEmpty(); }, 2s));
    EXPECT_EQ(add("Sara S"), "You can't add yourself.");
    EXPECT_EQ(add("Omid"), "");
    ASSERT_EQ(screens->Friends().size(), 1);
    EXPECT_EQ(screens->Friends()[0].toMap().value("name").toString(), "Omid");
    EXPECT_EQ(ui->TextOf("friend:Omid/status"), "[OFFLINE]") << "nobody to ask";
    EXPECT_FALSE(ui->IsShown("friend:Omid/joinFriend"));
    screens->joinFriend("Omid");
    EXPECT_EQ(ToStd(screens->LogText()), "This room doesn't exits more");
    EXPECT_EQ(add("Omid"), "Already has added this friend.");
    EXPECT_EQ(add("Nima"), "");

    Open();
    signIn();
    std::vector<std::string> joined;
    std::vector<FriendState> where{{"Omid", true, "Arena"}};
    screens->LookUpFriends = [&](std::vector<std::string> names) {
        EXPECT_EQ(names, (std::vector<std::string>{"Omid", "Nima"}));
        return FriendsAnswer(where);
    };
    screens->JoinFriendRoom = [&](const std::string& room) { joined.push_back(room); };
    ui->Click("toFriends");
    ASSERT_TRUE(Until([&] { return ui->TextOf("friend:Omid/status") == "[ONLINE]"; }));
    EXPECT_EQ(ui->TextOf("friendsCount"), "Friends online: 1/2");
    ui->SavePicture("shooter-account-friends");
    ui->Click("friend:Omid/joinFriend");
    EXPECT_EQ(joined, std::vector<std::string>{"Arena"});
    // Out of his room, then gone: the next second's answers.
    where = {{"Omid", true, ""}};
    ASSERT_TRUE(Until([&] { return !ui->IsShown("friend:Omid/joinFriend"); }));
    where = {};
    ASSERT_TRUE(Until([&] { return ui->TextOf("friend:Omid/status") == "[OFFLINE]"; }));
    EXPECT_EQ(ui->TextOf("friendsCount"), "Friends online: 0/2");
    // The one online comes first, though added last; unless the player wants them as added.
    const auto first = [&] { return screens->Friends()[0].toMap().value("name").toString(); };
    where = {{"Nima", true, ""}};
    ASSERT_TRUE(Until([&] { return first() == "Nima"; }));
    ui->Click("SortOnline");
    EXPECT_EQ(first(), "Omid");
    // Expanded, each row tells where the friend is (and the window widens where the screen has room).
    EXPECT_FALSE(ui->IsShown("friend:Nima/where"));
    ui->Click("expandFriends");
    ASSERT_TRUE(Until([&] { return ui->IsShown("friend:Nima/where"); }));
    EXPECT_EQ(ui->TextOf("friend:Nima/where"), "In the lobby");
    EXPECT_EQ(ui->TextOf("friend:Omid/where"), "Not playing now");
    ui->SavePicture("shooter-account-friends-wide");
    for (const char* name : {"friend:Omid/removeFriend", "friend:Nima/removeFriend"}) {
        ASSERT_TRUE(ui->IsShown(name));
        const auto before = screens->Friends().size();
        ui->Click(name);
        ASSERT_TRUE(Until([&] { return screens->Friends().size() < before; }));
    }
    Open();
    signIn();
    EXPECT_TRUE(screens->Friends().isEmpty());
}

TEST_F(AccountScreensTest, TheUnverifiedWindowTakesTheAddressAndWaitsAMinuteBetweenMails) {
    HttpRequest request{
        "POST",
        "/zv_Register",
        {},
        BuildQuery({{"name", "sara"}, {"nick", "Sara S"}, {"password", "secret1"}, {"email", "sara@example.com"}})};
    request.PeerAddress = "10.0.0.9";
    ASSERT_EQ(server.Serve(request).Status, 200);
    serverClock.Advance(61s);
    Open();
    ASSERT_TRUE(InWindow(AccountWindow::SignIn));
    SignIn("secret1");
    ASSERT_TRUE(InWindow(AccountWindow::NotVerified)) << ToStd(screens->LogText());
    EXPECT_FALSE(ui->IsShown("resendEmail"));
    ui->Click("resendButton");
    ui->Type("resendEmail", "sara@example.com");
    EXPECT_EQ(Text("resendEmail"), "sara@example.com") << "the field takes typing";
    ui->Click("resendButton");
    ASSERT_TRUE(Until([&] { return ui->IsShown("resendWait"); }));
    EXPECT_EQ(ToStd(screens->LogText()), "Verification email sent!");
    ui->SavePicture("shooter-account-resend-wait");
    loop.Advance(61s);
    ASSERT_TRUE(Until([&] { return ui->IsShown("resendButton"); }));
}

}  // namespace
}  // namespace pelmix
