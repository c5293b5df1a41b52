// The shooter lobby's shared pieces in the whole app, against the real account server and the real master with its
// fleet of match servers: the loading cover over the lobby while it reaches its server, which fades away, and the
// lobby's window switch to the account's shop and battle pass.
#include <gtest/gtest.h>

#include "apps/client/client_app.h"
#include "games/shooter/table/lobby_page.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/view/accounts/accounts_entry.h"
#include "testing/app/chat_app.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

constexpr char DoorKey[] = "the parts' door key";

struct ShooterLobbyParts : testing::Test {
    ShooterLobbyParts()
        : master({"pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "2",
                  "--accounts-url", accounts.Address()},
                 ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", "parts-key"},
                                           {"PELMIX_TICKET_SECRET", TestServer::TicketSecret},
                                           {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}}),
          masterPort(master.WaitUntilListening()) {}

    // A picture of the phone held upright at 360 × 640, as small a phone as the app serves.
    void SmallPicture(const QString& name) {
        const QSize phone = mina.App.Window.Window().size();
        mina.Resize(360, 640);
        ASSERT_TRUE(mina.ComesToRest());
        mina.SavePicture(name);
        mina.Resize(phone.width(), phone.height());
    }

    ChatApp app;
    shooter::ShooterAccountsServer accounts{{.Database = PostgresCluster::Shared().FreshDatabase(),
                                             .Content = shooter::AccountsContent::Load(PELMIX_SHOOTER_CONTENT),
                                             .TicketSecret = TestServer::TicketSecret,
                                             .ServerKey = DoorKey},
                                            app.Server.Time()};
    ChildProcess master;
    const uint16_t masterPort;
    TestPlayer& mina = (app.Settings.ShooterAccounts = accounts.Address(), app.Join("Mina"));
    ZorvLobbyPage& lobby = mina.App.ShooterLobby;
};

TEST_F(ShooterLobbyParts, TheCoverFadesAsTheLobbyIsReadyAndItsWindowSwitchOpensTheShopAndThePass) {
    lobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(masterPort));
    mina.Click("shooterAccount");
    mina.WaitFor("accountScreens/nickInput");
    mina.Type("accountScreens/nickInput", "Mina");
    mina.Click("accountScreens/nickButton");
    mina.WaitFor("accountScreens/summaryName");
    mina.Click("accountScreens/continueButton");

    // The cover says what the lobby does until it is ready, then fades over half a second and goes.
    app.Await([&] { return lobby.CoverShown(); }, "the loading cover");
    EXPECT_EQ(ToStd(lobby.CoverText()), "LOADING LOCAL GAME CONTENT...");
    EXPECT_TRUE(mina.IsShown("zorvLobby/loadingCover"));
    app.Await([&] { return lobby.CoverShown() && lobby.CoverAlpha() > 0.1 && lobby.CoverAlpha() < 0.9; },
              "the cover's fade");
    EXPECT_FALSE(lobby.CoverBottom()) << "its strip goes as it fades";
    app.Await([&] { return !lobby.CoverShown(); }, "the cover gone");
    mina.WaitForGone("zorvLobby/loadingCover");
    mina.WaitFor("zorvLobby/play");

    ZorvShopScreens& shop = mina.App.ShooterAccounts->Shop();
    mina.Click("zorvLobby/shop");
    app.Await([&] { return shop.IsActive(); }, "the shop");
    EXPECT_EQ(ToStd(lobby.CurrentWindow()), "shop");
    EXPECT_EQ(shop.Tab(), 0);
    mina.WaitFor("shopScreens/tab0");
    SmallPicture("shooter-lobby-shop");
    // Its back is the lobby's home again, as every window of the lobby's.
    mina.Back();
    app.Await([&] { return !shop.IsActive() && lobby.CurrentWindow() == "home"; }, "the lobby's home");
    EXPECT_TRUE(lobby.IsActive());

    mina.Click("zorvLobby/battlePass");
    app.Await([&] { return shop.IsActive() && shop.Tab() == 1; }, "the battle pass");
    EXPECT_EQ(ToStd(lobby.CurrentWindow()), "battle pass");
    SmallPicture("shooter-lobby-battle-pass");
    mina.Click("shopScreens/closeButton");
    app.Await([&] { return !shop.IsActive() && lobby.CurrentWindow() == "home"; }, "the lobby's home again");
}

}  // namespace
}  // namespace pelmix
