// The shop while the real `pelmix-server shooter-accounts` stands still for 30 s: a purchase made then is refused
// with a message that the checkout shows and may be tried again; once the server is back, the player's coins and
// items are what the server made of every request, the price paid once.
#include <gtest/gtest.h>

#include <thread>

#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"
#include "platform/http/http_client.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/accounts/checkout.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/process/child_process.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

constexpr const char* Secret = "the ticket secret";
constexpr auto Outage = 30s;

class BackendOutageTest : public ::testing::Test {
protected:
    BackendOutageTest()
        : server({"pelmix-server", "shooter-accounts", "--bind", "127.0.0.1", "--port", "0", "--database",
                  PostgresCluster::Shared().UnusedDatabase()},
                 {{TicketSecretVariable, Secret}, {"PELMIX_SHOOTER_ACCOUNTS_KEY", "server-key"}}) {
        settings.PhpHostPath = "http://127.0.0.1:" + std::to_string(server.WaitUntilListening());
        database = std::make_unique<zv_DataBase>(loop, loop, http, settings);
    }
    ~BackendOutageTest() override {
        if (stopped) server.Resume();
    }

    HttpResponse Post(const std::string& path, const HttpPairs& form) {
        return SendHttpRequest({.Method = "POST",
                                .Url = settings.PhpHostPath + path,
                                .Headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                                .Body = BuildQuery(form)});
    }
    // The account as the server keeps it, by a fresh sign-in.
    std::map<std::string, std::string> SignIn() {
        const auto data = ParseLoginData(
            Post("/zv_Login", {{"appAuth", "app"}, {"ticket", TicketSigner(clock, Secret).Sign({.UserId = "ali"})}})
                .Body);
        return data.value_or(std::map<std::string, std::string>{});
    }
    // The client's clock runs on while a request is on its way, until the condition holds.
    bool Until(const std::function<bool()>& condition, Duration limit) {
        const auto served = [&] {
            loop.RunUntilIdle();
            return condition();
        };
        return UntilInRealTime(served, limit, [&] { loop.Advance(5ms); }, 5ms);
    }

    SystemClock clock;
    ChildProcess server;
    VirtualLoop loop;
    ThreadPool requests{2, "accounts"};
    zv_WorkerMasterHttp http{requests};
    zv_SeltraDataBase settings;
    std::unique_ptr<zv_DataBase> database;
    const AccountsContent content = AccountsContent::Load(PELMIX_SHOOTER_CONTENT);
    bool stopped = false;
};

TEST_F(BackendOutageTest, APurchaseWhileTheServerStandsStillIsRefusedAndPaidOnceAfter) {
    ASSERT_EQ(
        Post("/zv_Register",
             {{"appAuth", "app"}, {"ticket", TicketSigner(clock, Secret).Sign({.UserId = "ali"})}, {"nick", "Ali"}})
            .Body,
        "success");
    const auto before = SignIn();
    ASSERT_EQ(before.at("coins"), "500&0");
    LoginUserInfo info;
    ASSERT_TRUE(info.ParseFullData(before));
    database->OnLogin(info, before.at("token"));
    // The desert camo, 150 of the first coin.
    const CatalogueItem* camo = content.Catalogue.Find(ShopItemType::WeaponCamo, 1);
    ASSERT_NE(camo, nullptr);
    zv_CheckoutWindow checkout(loop, loop, *database, content.Catalogue);
    checkout.Checkout({camo->Name, ShopItemType::WeaponCamo, 1, camo->Unlockability});

    // The purchase goes out once no thread of the server runs: the signal alone leaves the others serving a while.
    const auto stoppedAt = std::chrono::steady_clock::now();
    stopped = true;
    server.Pause();
    checkout.ConfimrPurchase(0);
    ASSERT_TRUE(Until([&] { return !checkout.isBusy(); }, Outage));
    EXPECT_EQ(checkout.CurrentPanel(), zv_CheckoutWindow::Panel::Unreachable);
    EXPECT_TRUE(checkout.IsOpen()) << "the player may try again";
    EXPECT_EQ(database->LocalUser().Coins, (std::vector<int64_t>{500, 0})) << "nothing changed on this side";

    std::this_thread::sleep_until(stoppedAt + Outage);
    server.Resume();
    stopped = false;
    // The server may still take the request that waited in its socket; the try again is then refused as owned.
    checkout.ConfimrPurchase(0);
    ASSERT_TRUE(Until([&] { return !checkout.isBusy(); }, 20s));
    const auto after = SignIn();
    EXPECT_EQ(after.at("coins"), "350&0");
    EXPECT_EQ(after.at("purchases"), "1,1-");
}

}  // namespace
}  // namespace pelmix::shooter
