// The shooter lobby's shared pieces in the whole app, against the real account server and the real master with its
// fleet of match servers: the loading cover over the lobby while it reaches its server, which fades away, the
// lobby's window switch to the account's shop and battle pass, and the waiting room's add-friend buttons, which ask
// the account's friend list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "apps/client/client_app.h"
#include "apps/client/tests/shooter_lobby_fixture.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/view/accounts/accounts_entry.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix {
namespace {

// The loading cover as one step of its world leaves it.
struct CoverStep {
    double Time = 0;
    bool Shown = false;
    double Alpha = 0;
    bool Bottom = false;
};

// The loading cover at each step of the lobby's world, from the lobby's first showing, which makes that world and its
// cover, until `Stop`.
class CoverSteps {
public:
    explicit CoverSteps(ShooterLobbyPage& lobby) : _lobby(lobby) {
        _shown = QObject::connect(&lobby, &Screen::activeChanged, [this] { Watch(); });
    }
    ~CoverSteps() { Stop(); }

    // Gone, as a step of its world has seen it.
    bool Gone() const {
        const auto shown = std::ranges::find_if(_steps, &CoverStep::Shown);
        return std::any_of(shown, _steps.end(), [](const CoverStep& step) { return !step.Shown; });
    }
    std::vector<CoverStep> Stop() {
        QObject::disconnect(_shown);
        if (_world) _world->RemoveStepHooks(this);
        _world = nullptr;
        return _steps;
    }

private:
    void Watch() {
        if (_world || !_lobby.IsActive()) return;
        _world = _lobby.Stage()->world();
        auto* cover =
            dynamic_cast<shooter::zv_LobbyLoadingScreen*>(shooter::zv_LobbyLoadingScreenBase::Instance(*_world));
        if (!cover) return ADD_FAILURE() << "no loading cover in the lobby's world";
        _world->AddStepHook(this, [this, cover](float) {
            _steps.push_back({_world->Time().Time, cover->Shown, cover->Alpha, cover->bottomAnimator.show});
        });
    }

    ShooterLobbyPage& _lobby;
    QMetaObject::Connection _shown;
    shooter::World* _world = nullptr;
    std::vector<CoverStep> _steps;
};

// The highest that the lobby's black cover rose, read at each change of the lobby.
class CoverPeak {
public:
    explicit CoverPeak(ShooterLobbyPage& lobby) {
        _changes = QObject::connect(&lobby, &ShooterLobbyPage::changed,
                                    [this, &lobby] { Peak = std::max(Peak, lobby.BlackCoverAlpha()); });
    }
    ~CoverPeak() { QObject::disconnect(_changes); }
    double Peak = 0;

private:
    QMetaObject::Connection _changes;
};

struct ShooterLobbyParts : ShooterLobbyFixture {
    // The path of that player's row in the waiting room that the phone shows; the rows take their places as the
    // members get their teams.
    static QString RowOf(TestPlayer& viewer, const std::string& userId) {
        const auto& rows = viewer.App.ShooterLobby.WaitingRoom()->Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].UserId == userId)
                return "shooterLobbyPage/shooterWaitingRoom/players/player" + QString::number(i);
        }
        return "shooterLobbyPage/shooterWaitingRoom/players/none";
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
    ShooterLobbyPage& lobby = mina.App.ShooterLobby;
};

TEST_F(ShooterLobbyParts, TheCoverFadesAsTheLobbyIsReadyAndItsWindowSwitchOpensTheShopAndThePass) {
    // The cover says what the lobby does until it is ready, then fades over half a second of the lobby world's clock
    // and goes. A slow frame of the phone runs many steps of that world at once, so the fade is read at each step.
    CoverSteps cover(lobby);
    SignIn(mina, "Mina");
    app.Await([&] { return cover.Gone(); }, "the loading cover shown and gone");
    const std::vector<CoverStep> steps = cover.Stop();
    mina.WaitForGone("shooterLobbyPage/loadingCover");
    EXPECT_EQ(ToStd(lobby.CoverText()), "LOADING LOCAL GAME CONTENT...");
    const auto fading = std::ranges::find_if(steps, [](const CoverStep& step) { return step.Shown && step.Alpha < 1; });
    ASSERT_NE(fading, steps.end()) << "the cover's fade";
    ASSERT_NE(fading, steps.begin()) << "the cover full before its fade";
    ASSERT_TRUE(std::prev(fading)->Shown) << "the cover full before its fade";
    const auto gone =
        std::find_if(fading, steps.end(), [](const CoverStep& step) { return !step.Shown || step.Alpha <= 0; });
    ASSERT_NE(gone, steps.end()) << "the cover faded out";
    const double began = std::prev(fading)->Time;
    EXPECT_TRUE(std::prev(fading)->Bottom) << "its strip while the cover is full";
    for (auto step = fading; step != gone; ++step) {
        EXPECT_LE(step->Alpha, std::prev(step)->Alpha) << "at " << step->Time - began << " s of the fade";
        EXPECT_FALSE(step->Bottom) << "its strip goes as it fades";
        // Seen halfway down at a quarter of a second; each step reads the frame before it, a step off the fade's own.
        if (std::abs(step->Time - began - 0.25) < 0.015) EXPECT_NEAR(step->Alpha, 0.5, 0.15);
    }
    EXPECT_NEAR(gone->Time - began, 0.5, 0.05) << "the fade's length, give or take two steps";
    mina.WaitFor("shooterLobbyPage/play");

    ShooterShopScreens& shop = mina.App.ShooterAccounts->Shop();
    mina.Click("shooterLobbyPage/shop");
    app.Await([&] { return shop.IsActive(); }, "the shop");
    EXPECT_EQ(ToStd(lobby.CurrentWindow()), "shop");
    EXPECT_EQ(shop.Tab(), 0);
    mina.WaitFor("shopScreens/tab0");
    SmallPicture(mina, "shooter-lobby-shop");
    // Its back is the lobby's home again, as every window of the lobby's.
    mina.Back();
    app.Await([&] { return !shop.IsActive() && lobby.CurrentWindow() == "home"; }, "the lobby's home");
    EXPECT_TRUE(lobby.IsActive());

    mina.Click("shooterLobbyPage/battlePass");
    app.Await([&] { return shop.IsActive() && shop.Tab() == 1; }, "the battle pass");
    EXPECT_EQ(ToStd(lobby.CurrentWindow()), "battle pass");
    SmallPicture(mina, "shooter-lobby-battle-pass");
    mina.Click("shopScreens/closeButton");
    app.Await([&] { return !shop.IsActive() && lobby.CurrentWindow() == "home"; }, "the lobby's home again");
}

// In a room made by the form and joined from the list, each under the lobby's black cover until the waiting room
// shows, the joiner's row of the host offers to befriend him, his own row does not; the host's nick joins the
// account's friends on the account server, and the row says so.
TEST_F(ShooterLobbyParts, AStrangersRowInTheWaitingRoomAddsHimToTheAccountsFriends) {
    TestPlayer& kian = app.Join("Kian");
    SignIn(mina, "Mina");
    mina.WaitFor("shooterLobbyPage/newRoom");
    mina.Click("shooterLobbyPage/newRoom");
    mina.WaitFor("shooterLobbyPage/shooterRoomForm/createRoom");
    const auto coveredUntilTheRoom = [&](TestPlayer& player, const CoverPeak& cover) {
        ShooterLobbyPage& page = player.App.ShooterLobby;
        player.WaitFor("shooterLobbyPage/shooterWaitingRoom/ready");
        app.Await([&] { return page.BlackCoverAlpha() == 0; }, "the cover gone from the waiting room");
        EXPECT_GT(cover.Peak, 0) << "the cover rose over the lobby";
        EXPECT_FALSE(page.BlackCoverHolds());
        EXPECT_FALSE(page.EmptyLoading()) << "the join's words went with the cover";
        player.WaitForGone("shooterLobbyPage/localLevelCover");
    };
    {
        const CoverPeak cover(lobby);
        mina.Click("shooterLobbyPage/shooterRoomForm/createRoom");
        app.Await([&] { return !lobby.Lobby()->JustCreatedRoomName().empty(); }, "the room of the form");
        coveredUntilTheRoom(mina, cover);
    }
    const QString room = QString::fromStdString(lobby.Lobby()->JustCreatedRoomName());
    mina.WaitFor("shooterLobbyPage/shooterWaitingRoom/start");

    SignIn(kian, "Kian");
    app.Await([&] { return kian.IsShown("shooterLobbyPage/rooms/room:" + room); },
              "the room in the other lobby's list");
    {
        const CoverPeak cover(kian.App.ShooterLobby);
        kian.Click("shooterLobbyPage/rooms/room:" + room);
        coveredUntilTheRoom(kian, cover);
    }
    const auto host = [&] { return RowOf(kian, mina.Id()); };
    const auto own = [&] { return RowOf(kian, kian.Id()); };
    app.Await([&] { return kian.IsShown(own()) && kian.IsShown(host() + "/addFriend"); }, "the host's button");
    EXPECT_FALSE(kian.IsShown(own() + "/addFriend")) << "nobody befriends himself";
    SmallPicture(kian, "shooter-waiting-room-add-friend");

    kian.Click(host() + "/addFriend");
    kian.WaitFor(host() + "/friendAsked");
    EXPECT_FALSE(kian.IsShown(host() + "/addFriend"));

    // The account server keeps her among his account's friends: his phone, started again, reads his account from it,
    // and its friends' window names her.
    const shooter::zv_DataBase& account = kian.App.ShooterAccounts->Session();
    app.Await([&] { return account.LocalUser().FriendList == std::vector<std::string>{"Mina"}; },
              "the save of his friends answered");
    app.Close(kian);
    TestPlayer& again = app.Open("Kian");
    app.Await([&] { return again.Client.ConecctetComplet; }, "his phone signed in again");
    again.Click("shooterAccount");
    again.Click("accountScreens/toFriends");
    again.WaitFor("accountScreens/zv_FriendListUI/friend:Mina");
}

}  // namespace
}  // namespace pelmix
