// The shop, checkout, pass and clan card over the real account server, with the shooter's own content.
#include "shooter/view/accounts/shop_screens.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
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

TEST(ShopScreens, TheShopCheckoutPassAndClanCardShowTheServersWord) {
    VirtualLoop loop;
    const AccountsContent content = AccountsContent::Load(PELMIX_SHOOTER_CONTENT);
    ShooterAccountsServer server({.Database = PostgresCluster::Shared().FreshDatabase(),
                                  .Content = content,
                                  .TicketSecret = std::string(Secret),
                                  .ServerKey = "key"},
                                 loop);
    const auto post = [&](const std::string& path, HttpPairs form, const std::string& token = {}) {
        HttpRequest request{"POST", path, {}, BuildQuery(form)};
        if (!token.empty()) request.Headers.emplace_back("Authorization", "Bearer " + token);
        request.PeerAddress = "127.0.0.1";
        return server.Serve(request);
    };
    const TicketSigner tickets(loop, std::string(Secret));
    post("/zv_Register", {{"appAuth", "app"}, {"ticket", tickets.Sign({"42"})}, {"nick", "Ali_1"}});
    // A good match first: 2000 coins, and pass experience.
    HttpRequest report{"POST",
                       "/server/match",
                       {{"X-API-Key", "key"}},
                       R"({"matchId": "m", "players": [{"userId": "42", "score": 199500, "win": true}]})"};
    ASSERT_EQ(server.Serve(report).Status, 200);
    const auto login = ParseLoginData(post("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({"42"})}}).Body);
    ASSERT_TRUE(login);
    post("/zv_Clan", {{"type", "3"}, {"clanID", "Tigers"}, {"clanTag", "TA"}, {"settings", "1,1,2"}},
         login->at("token"));
    const auto again = ParseLoginData(post("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({"42"})}}).Body);
    LoginUserInfo info;
    ASSERT_TRUE(again && info.ParseFullData(*again));

    ThreadPool requests{2, "shop"};
    zv_WorkerMasterHttp http{requests};
    zv_SeltraDataBase settings;
    settings.PhpHostPath = server.Address();
    zv_DataBase session(loop, loop, http, settings);
    session.OnLogin(info, again->at("token"));
    ZorvShopScreens screens(loop, loop, session, content.Catalogue, content.Clans.TagColors, content.Clans.MaxMembers);
    PhoneWindow window("Shop");
    window.Load(screens.View(), &screens);
    UiDriver ui(window);
    const auto until = [&](const std::function<bool()>& condition) {
        for (int i = 0; i < 4000 && !condition(); ++i) {
            loop.RunUntilIdle();
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    };

    ui.WaitFor("card:Shotgun");
    ui.SavePicture("shooter-shop");
    ui.Click("card:Shotgun");
    ui.WaitFor("checkout/pay0");
    ui.SavePicture("shooter-shop-checkout");
    ui.Click("checkout/pay0");
    ASSERT_TRUE(until([&] { return !screens.CheckoutOpen(); }));
    EXPECT_TRUE(IsItemPurchased(session.LocalUser().Purchases, ShopItemType::Weapon, 2));

    ui.Click("tab1");
    ASSERT_TRUE(until([&] { return screens.MaxScore() == 700; }));
    ui.WaitFor("level8");
    ui.SavePicture("shooter-battle-pass");
    ui.Click("tab2");
    ASSERT_TRUE(until([&] { return screens.ClanTag() == "TA"; }));
    EXPECT_EQ(ToStd(screens.ClanColor()), "#2FD3C4");
    ui.SavePicture("shooter-clan-card");
}

TEST(ShopScreens, TheAdministrationPanelShowsTheServersAnswers) {
    VirtualLoop loop;
    const AccountsContent content = AccountsContent::Load(PELMIX_SHOOTER_CONTENT);
    ShooterAccountsServer server({.Database = PostgresCluster::Shared().FreshDatabase(),
                                  .Content = content,
                                  .Staff = {{"boss", "admin"}},
                                  .TicketSecret = std::string(Secret),
                                  .ServerKey = "key"},
                                 loop);
    const TicketSigner tickets(loop, std::string(Secret));
    const auto post = [&](const std::string& path, HttpPairs form) {
        HttpRequest request{"POST", path, {}, BuildQuery(form)};
        request.PeerAddress = "10.0.0.7";
        return server.Serve(request);
    };
    for (const auto& [user, nick] :
         std::vector<std::pair<std::string, std::string>>{{"p", "Parsa"}, {"boss", "Boss"}}) {
        post("/zv_Register", {{"appAuth", "app"}, {"ticket", tickets.Sign({user})}, {"nick", nick}});
        post("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({user})}});
    }
    const auto login = ParseLoginData(post("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({"boss"})}}).Body);
    LoginUserInfo info;
    ASSERT_TRUE(login && info.ParseFullData(*login));

    ThreadPool requests{2, "admin"};
    zv_WorkerMasterHttp http{requests};
    zv_SeltraDataBase settings;
    settings.PhpHostPath = server.Address();
    zv_DataBase session(loop, loop, http, settings);
    session.OnLogin(info, login->at("token"));
    ZorvShopScreens screens(loop, loop, session, content.Catalogue, content.Clans.TagColors, content.Clans.MaxMembers);
    PhoneWindow window("Admin");
    window.Load(screens.View(), &screens);
    UiDriver ui(window);
    const auto until = [&](const std::function<bool()>& condition) {
        for (int i = 0; i < 4000 && !condition(); ++i) {
            loop.RunUntilIdle();
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    };
    ui.Click("tab3");
    ui.Type("adminSearch", "Parsa");
    ui.Click("adminSearchButton");
    ASSERT_TRUE(until([&] { return screens.AdminLog() == "information obtained."; }));
    ui.Click("addCoins");
    ASSERT_TRUE(until([&] { return screens.AdminLog().startsWith("User coins updated"); }));
    EXPECT_EQ(ToStd(screens.AdminLog()), "User coins updated, the new total is: 600");
    ui.Type("banReason", "Cheating");
    ui.Click("banButton");
    ASSERT_TRUE(until([&] { return screens.AdminLog() == "Player banned"; }));
    ASSERT_TRUE(until([&] { return screens.Found().value("role") == "Banned"; }));
    ui.SavePicture("shooter-admin-panel");
}

}  // namespace
}  // namespace pelmix
