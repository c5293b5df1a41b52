// The shooter lobby's shared pieces in the whole app, against the real account server and the real master with its
// fleet of match servers: the loading cover over the lobby while it reaches its server, which fades away, the
// lobby's window switch to the account's shop and battle pass, and the waiting room's add-friend buttons, which ask
// the account's friend list.
#include <gtest/gtest.h>

#include "apps/client/client_app.h"
#include "apps/client/tests/shooter_lobby_fixture.h"
#include "shooter/view/accounts/accounts_entry.h"

namespace pelmix {
namespace {

struct ShooterLobbyParts : ShooterLobbyFixture {
    // The path of that player's row in the waiting room that the phone shows; the rows take their places as the
    // members get their teams.
    static QString RowOf(TestPlayer& viewer, const std::string& userId) {
        const auto& rows = viewer.App.ShooterLobby.WaitingRoom()->Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].UserId == userId) return "zorvLobby/zorvWaitingRoom/players/player" + QString::number(i);
        }
        return "zorvLobby/zorvWaitingRoom/players/none";
    }

    // A picture of the phone held upright at 360 × 640, as small a phone as the app serves.
    static void SmallPicture(TestPlayer& player, const QString& name) {
        const QSize phone = player.App.Window.Window().size();
        player.Resize(360, 640);
        ASSERT_TRUE(player.ComesToRest());
        player.SavePicture(name);
        player.Resize(phone.width(), phone.height());
    }

    TestPlayer& mina = (app.Settings.ShooterAccounts = accounts.Address(), app.Join("Mina"));
    ZorvLobbyPage& lobby = mina.App.ShooterLobby;
};

TEST_F(ShooterLobbyParts, TheCoverFadesAsTheLobbyIsReadyAndItsWindowSwitchOpensTheShopAndThePass) {
    SignIn(mina, "Mina");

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
    SmallPicture(mina, "shooter-lobby-shop");
    // Its back is the lobby's home again, as every window of the lobby's.
    mina.Back();
    app.Await([&] { return !shop.IsActive() && lobby.CurrentWindow() == "home"; }, "the lobby's home");
    EXPECT_TRUE(lobby.IsActive());

    mina.Click("zorvLobby/battlePass");
    app.Await([&] { return shop.IsActive() && shop.Tab() == 1; }, "the battle pass");
    EXPECT_EQ(ToStd(lobby.CurrentWindow()), "battle pass");
    SmallPicture(mina, "shooter-lobby-battle-pass");
    mina.Click("shopScreens/closeButton");
    app.Await([&] { return !shop.IsActive() && lobby.CurrentWindow() == "home"; }, "the lobby's home again");
}

// In a room made by the form and joined from the list, the joiner's row of the host offers to befriend him, his own
// row does not; the host's nick joins the account's friends, and the row says so.
TEST_F(ShooterLobbyParts, AStrangersRowInTheWaitingRoomAddsHimToTheAccountsFriends) {
    TestPlayer& kian = app.Join("Kian");
    SignIn(mina, "Mina");
    mina.WaitFor("zorvLobby/newRoom");
    mina.Click("zorvLobby/newRoom");
    mina.WaitFor("zorvLobby/zorvRoomForm/createRoom");
    mina.Click("zorvLobby/zorvRoomForm/createRoom");
    app.Await([&] { return !lobby.Lobby()->JustCreatedRoomName().empty(); }, "the room of the form");
    const QString room = QString::fromStdString(lobby.Lobby()->JustCreatedRoomName());
    mina.WaitFor("zorvLobby/zorvWaitingRoom/start");

    SignIn(kian, "Kian");
    app.Await([&] { return kian.IsShown("zorvLobby/rooms/room:" + room); }, "the room in the other lobby's list");
    kian.Click("zorvLobby/rooms/room:" + room);
    const auto host = [&] { return RowOf(kian, mina.Id()); };
    const auto own = [&] { return RowOf(kian, kian.Id()); };
    app.Await([&] { return kian.IsShown(own()) && kian.IsShown(host() + "/addFriend"); }, "the host's button");
    EXPECT_FALSE(kian.IsShown(own() + "/addFriend")) << "nobody befriends himself";
    SmallPicture(kian, "shooter-waiting-room-add-friend");

    kian.Click(host() + "/addFriend");
    kian.WaitFor(host() + "/friendAsked");
    EXPECT_FALSE(kian.IsShown(host() + "/addFriend"));
    const shooter::zv_DataBase& account = kian.App.ShooterAccounts->Session();
    app.Await([&] { return account.LocalUser().FriendList == std::vector<std::string>{"Mina"}; },
              "the host among the account's friends");
}

}  // namespace
}  // namespace pelmix
