// The account windows over the real account server on the loopback, the client on a virtual clock.
#include "shooter/view/accounts/account_screens.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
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

namespace pelmix {
namespace {

using namespace shooter;

constexpr std::string_view Secret = "ticket-secret";

Task<std::string> SignedTicket(const Clock* clock, std::string user) {
    co_return TicketSigner(*clock, std::string(Secret)).Sign({.UserId = user});
}

class AccountScreensTest : public ::testing::Test {
protected:
    AccountScreensTest() { settings.PhpHostPath = server.Address(); }
    ~AccountScreensTest() override { std::filesystem::remove(outbox); }

    void Open(std::string appUser = {}) {
        database = std::make_unique<zv_DataBase>(loop, loop, http, settings);
        LoginFlowSettings flow{.GameVersion = "1.0"};
        if (!appUser.empty()) flow.RequestTicket = [this, appUser] { return SignedTicket(&serverClock, appUser); };
        screens = std::make_unique<ZorvAccountScreens>(loop, loop, *database, std::move(flow));
        window.Load(screens->View(), screens.get());
        ui = std::make_unique<UiDriver>(window);
        screens->start();
    }

    bool Until(const std::function<bool()>& condition, Duration limit = 20s) {
        for (const Duration end = loop.Now() + limit; loop.Now() < end;) {
            loop.RunUntilIdle();
            QCoreApplication::processEvents();
            if (condition()) return true;
            if (!requests.IsIdle()) {
                std::this_thread::sleep_for(1ms);
            } else {
                loop.Advance(10ms);
            }
        }
        return condition();
    }
    bool InWindow(AccountWindow shown) {
        return Until([&] { return screens->Window() == static_cast<int>(shown) && !screens->Loading(); });
    }
    std::string Text(const char* name) { return ToStd(ui->Property(name, "text").toString()); }

    VirtualLoop serverClock;
    VirtualLoop loop;
    std::string outbox = (std::filesystem::temp_directory_path() /
                          ("account-screens-" + std::to_string(reinterpret_cast<uintptr_t>(this))))
                             .string();
    ShooterAccountsServer server{{.Database = PostgresCluster::Shared().FreshDatabase(),
                                  .Content = {.GameVersion = "1.0", .InitialCoins = {500}},
                                  .TicketSecret = std::string(Secret),
                                  .ServerKey = "server-key",
                                  .Outbox = outbox},
                                 serverClock};
    ThreadPool requests{2, "accounts"};
    zv_WorkerMasterHttp http{requests};
    zv_SeltraDataBase settings;
    std::unique_ptr<zv_DataBase> database;
    std::unique_ptr<ZorvAccountScreens> screens;
    PhoneWindow window{"Accounts"};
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
    for (const Step step : {Step{Qt::Key_Tab, "nickButton"}, Step{Qt::Key_Tab, "nickInput"},
                            Step{Qt::Key_Backtab, "nickButton"}, Step{Qt::Key_Backtab, "nickInput"}}) {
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
    EXPECT_EQ(ToStd(screens->Kills()), "0");
    ui->SavePicture("shooter-account-summary");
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
    ui->Type("signInUser", "sara");
    ui->Type("signInPassword", "secret3");
    ui->Click("signInButton");
    ASSERT_TRUE(InWindow(AccountWindow::Summary)) << ToStd(screens->LogText());
    EXPECT_TRUE(ui->IsShown("changePasswordButton"));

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
    ui->Type("signInUser", "sara");
    ui->Type("signInPassword", "secret3");
    ui->Click("signInButton");
    ASSERT_TRUE(Until([&] { return ToStd(screens->LogText()).starts_with("The username"); }));
}

}  // namespace
}  // namespace pelmix
