// The shooter's account inside the app: a signed-in user opens it from the games' buttons, comes in by a ticket of the
// app server, chooses his nick on his first time, sees his summary and goes on into the shooter's lobby, which buys
// through his account; the account server is the real one.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "apps/testbed/test_app.h"
#include "games/shooter/table/lobby_page.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/economy/match_report.h"
#include "shooter/match/game_manager.h"
#include "shooter/view/shooter_stage.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix {
namespace {

// An app whose shooter accounts are the real account server's, on a fresh database, and Sara, signed in to the app.
struct ShooterAccounts : testing::Test {
    // Her first time in the shooter's account: she chooses her nick and sees her summary.
    void ChooseNick() {
        sara.Click("shooterAccount");
        sara.WaitFor("accountScreens/nickInput");
        sara.Type("accountScreens/nickInput", "Sara_1");
        sara.Click("accountScreens/nickButton");
        sara.WaitFor("accountScreens/summaryName");
    }

    // An account of the game, made and confirmed on the server by its mailed link.
    void OwnAccount(const std::string& name, const std::string& password) {
        HttpRequest signUp{
            .Method = "POST",
            .Url = "/zv_Register",
            .Body =
                BuildQuery({{"name", name}, {"nick", name}, {"password", password}, {"email", name + "@example.com"}}),
            .PeerAddress = "127.0.0.1"};
        ASSERT_EQ(accounts.Serve(signUp).Body, "success");
        std::ifstream mails(outbox);
        std::string line, link;
        while (std::getline(mails, line)) link = line.substr(line.find("/confirm?key="));
        ASSERT_EQ(accounts.Serve({.Url = link}).Status, 200);
    }
    ~ShooterAccounts() override { std::filesystem::remove(outbox); }

    // A match that a game server reports for her: it takes her account in by her app user, as it does when she comes
    // into its match, and its report credits her that score.
    void CreditAMatch(int64_t score, const std::string& match = "a match of the test's own") {
        const HttpPairs door{{"X-API-Key", DoorKey}};
        const HttpResponse taken = accounts.Serve({.Method = "POST",
                                                   .Url = "/server/account",
                                                   .Headers = door,
                                                   .Body = JsonValue::Object({{"userId", sara.Id()}}).ToString(),
                                                   .PeerAddress = "127.0.0.1"});
        ASSERT_EQ(taken.Status, 200) << taken.Body;
        const shooter::zv_MatchReport report{
            .MatchId = match,
            .Players = {
                {.UserId = sara.Id(), .Seat = JsonValue::Parse(taken.Body)["seat"].AsString(), .Score = score}}};
        const HttpResponse credited = accounts.Serve({.Method = "POST",
                                                      .Url = "/server/match",
                                                      .Headers = door,
                                                      .Body = report.ToJson(),
                                                      .PeerAddress = "127.0.0.1"});
        ASSERT_EQ(credited.Status, 200) << credited.Body;
    }

    static constexpr char DoorKey[] = "the tests' door key";

    TestApp app;
    const std::string outbox = (std::filesystem::temp_directory_path() /
                                ("shooter-accounts-" + std::to_string(reinterpret_cast<uintptr_t>(this))))
                                   .string();
    shooter::ShooterAccountsServer accounts{{.Database = PostgresCluster::Shared().FreshDatabase(),
                                             .Content = shooter::AccountsContent::Load(PELMIX_SHOOTER_CONTENT),
                                             .OwnStaff = {{"mina", "admin"}},
                                             .TicketSecret = TestServer::TicketSecret,
                                             .ServerKey = DoorKey,
                                             .Outbox = outbox},
                                            app.Server.Time()};
    // Her client starts with the account server in its settings.
    TestPlayer& sara = (app.Settings.ShooterAccounts = accounts.Address(), app.Join("سارا"));
};

TEST_F(ShooterAccounts, AnAppUserComesInByTicketAndChoosesHisNickOnce) {
    ChooseNick();
    EXPECT_EQ(ToStd(sara.Property("accountScreens/summaryName", "text").toString()), "Sara_1");
    EXPECT_EQ(sara.App.ShooterAccounts->Session().LocalUser().Coins.front(), 500);
    sara.SavePicture("shooter-account-in-app");

    // A camo from the coins she was given, bought in the shop. Back, asked first, closes the checkout alone.
    sara.Click("accountScreens/toShop");
    sara.Click("shopScreens/card:Desert");
    sara.WaitFor("shopScreens/checkout");
    sara.Back();
    sara.WaitForGone("shopScreens/checkout");
    EXPECT_TRUE(sara.IsShown("shopScreens"));
    sara.Click("shopScreens/card:Desert");
    sara.Click("shopScreens/checkout/pay0");
    TestApp::Await(
        [&] {
            return shooter::IsItemPurchased(sara.App.ShooterAccounts->Session().LocalUser().Purchases,
                                            shooter::ShopItemType::WeaponCamo, 1);
        },
        "the camo's purchase");
    sara.Click("shopScreens/closeButton");

    // On into the shooter's lobby, whose customiser fits what her account owns.
    sara.Click("accountScreens/continueButton");
    sara.WaitForGone("accountScreens");
    sara.Click("shooterLobbyPage/customizer");
    sara.Click("shooterCustomizer/part4");
    sara.Click("shooterCustomizer/option1");
    EXPECT_EQ(ToStd(sara.Property("shooterCustomizer/part4/chosen", "text").toString()), "DESERT");
    // Back closes the camos' sheet, asks about the camo chosen and not saved, then goes back to the lobby, and the
    // lobby to the app.
    sara.Back();
    sara.WaitForGone("shooterCustomizer/options");
    sara.Back();
    sara.Click("shooterCustomizer/leaveUnsaved");
    sara.WaitForGone("shooterCustomizer");
    sara.Back();
    sara.WaitForGone("shooterLobbyPage");
    // The account's summary, which the lobby came from; the shop, closed before, stays closed.
    sara.WaitFor("accountScreens/summaryName");
    EXPECT_FALSE(sara.IsShown("shopScreens"));

    // Back in the app and in again: signed in already, straight to the summary.
    sara.Back();
    sara.WaitForGone("accountScreens");
    sara.Click("shooterAccount");
    sara.WaitFor("accountScreens/summaryName");
    EXPECT_FALSE(sara.IsShown("accountScreens/nickInput"));
    // Her clans from the summary: she has none yet, so the clan home opens.
    sara.Click("accountScreens/toClans");
    sara.WaitFor("clanScreens/toCreate");
    sara.SavePicture("shooter-clans-in-app");
}

// An admin who signs out of the window leaves nothing of his windows to the player who signs in after him: the shop
// opens on its first tab without the staff's, and the clan's form is empty.
TEST_F(ShooterAccounts, AnAdminWhoSignsOutLeavesNothingOfHisWindowsToThePlayerAfterHim) {
    OwnAccount("mina", "secret1");
    ChooseNick();
    sara.Click("accountScreens/signOutButton");
    sara.Type("accountScreens/signInUser", "mina");
    sara.Type("accountScreens/signInPassword", "secret1");
    sara.Click("accountScreens/signInButton");
    sara.WaitFor("accountScreens/toStaff");
    // The admin's panel at its diagnostic, and a clan begun and left.
    sara.Click("accountScreens/toShop");
    sara.Click("shopScreens/tab3");
    sara.Click("shopScreens/staffTab4");
    TestApp::Await([&] { return !sara.App.ShooterAccounts->Shop().DiagnosticRows().isEmpty(); }, "the diagnostic");
    sara.Click("shopScreens/closeButton");
    sara.Click("accountScreens/toClans");
    sara.Click("clanScreens/toCreate");
    sara.Type("clanScreens/createName", "Lions");
    sara.Type("clanScreens/createDescription", "Mina's own");
    sara.Click("clanScreens/closeButton");
    sara.Click("clanScreens/closeButton");

    // The app's user again, in the same window.
    sara.Click("accountScreens/signOutButton");
    sara.Click("accountScreens/appSignIn");
    sara.WaitFor("accountScreens/summaryName");
    EXPECT_EQ(ToStd(sara.Property("accountScreens/summaryName", "text").toString()), "Sara_1");
    EXPECT_FALSE(sara.IsShown("accountScreens/toStaff"));
    sara.Click("accountScreens/toShop");
    sara.WaitFor("shopScreens/tab0");
    EXPECT_FALSE(sara.IsShown("shopScreens/tab3"));
    EXPECT_FALSE(sara.IsShown("shopScreens/zv_AdminWindowManager"));
    EXPECT_EQ(sara.App.ShooterAccounts->Shop().Tab(), 0);
    EXPECT_TRUE(sara.IsShown("shopScreens/card:Desert")) << "the shop's own tab";
    sara.Click("shopScreens/closeButton");
    sara.Click("accountScreens/toClans");
    sara.Click("clanScreens/toCreate");
    EXPECT_EQ(sara.TextOf("clanScreens/createName"), "");
    EXPECT_EQ(sara.TextOf("clanScreens/createDescription"), "");
}

// The shooter lobby reads the signed-in account: a level reached since the lobby last showed opens its window once,
// over whatever page she is on when her client reads the server's credit, but for a match of the lobby's, whose end
// it waits for.
TEST_F(ShooterAccounts, TheLobbyShowsALevelReachedSinceItLastShowedOnce) {
    ChooseNick();
    // The account's way on leads into the lobby: the first visit remembers the level; a match's score, which a game
    // server reports and her client reads back, takes her to the sixth.
    sara.Click("accountScreens/continueButton");
    sara.WaitForGone("accountScreens");
    sara.WaitFor("shooterLobbyPage/play");
    EXPECT_FALSE(sara.IsShown("shooterLevelUp/levelNumber"));
    sara.Client.BackToIntro();
    CreditAMatch(1500);
    TestApp::Await([&] { return sara.App.ShooterAccounts->Session().LocalUser().Score == 1500; },
                   "the credited score read again");
    sara.WaitFor("shooterLevelUp/levelNumber");
    EXPECT_EQ(sara.TextOf("shooterLevelUp/levelNumber"), "6");
    sara.SavePicture("shooter-lobby-level-up");
    sara.Click("shooterLevelUp/levelUpClose");
    sara.WaitForGone("shooterLevelUp/levelNumber");
    sara.Client.BackToIntro();
    sara.Click("shooterLobby");
    sara.WaitFor("shooterLobbyPage/play");
    EXPECT_FALSE(sara.IsShown("shooterLevelUp/levelNumber"));

    // In a match, the pause menu's rank is the account's level, as the lobby showed it.
    ShooterOfflineMatchPage& offline = sara.App.ShooterLobby.OfflineMatch();
    sara.Click("shooterLobbyPage/playOffline");
    app.Await(
        [&] {
            return offline.IsActive() && offline.Stage() &&
                   offline.Stage()->world()->Service<shooter::zv_GameManager>().Joined;
        },
        "the offline match joined");
    sara.Back();
    const auto rank = [&] {
        return offline.Stage()->menus()->property("levels").toMap().value("current").toMap().value("id").toInt();
    };
    app.Await([&] { return rank() != 0; }, "the pause menu's levels");
    EXPECT_EQ(rank(), 6);

    // A match credited while one shows: the level that it took her to waits for the match to be gone, and opens its
    // window then, once.
    CreditAMatch(4000, "a second match of the test's own");
    TestApp::Await([&] { return sara.App.ShooterAccounts->Session().LocalUser().Score == 5500; },
                   "the second credit read again");
    const int reached = sara.App.ShooterLobby.Content().LevelOf(5500);
    ASSERT_GT(reached, 6) << "the second credit takes her past the sixth level";
    const auto looked = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    TestApp::Await(
        [&] { return sara.IsShown("shooterLevelUp/levelNumber") || std::chrono::steady_clock::now() > looked; },
        "a second of the match");
    EXPECT_FALSE(sara.IsShown("shooterLevelUp/levelNumber")) << "the new level's window over the match";
    sara.Click("leaveMatch");
    sara.Click("leaveYes");
    app.Await([&] { return !offline.IsActive(); }, "the offline match left");
    sara.WaitFor("shooterLevelUp/levelNumber");
    EXPECT_EQ(sara.TextOf("shooterLevelUp/levelNumber"), std::to_string(reached));
}

// The lobby's operators button: the paid operator stays locked for an account that has not bought it, and her team
// keeps its default; once she has bought him in the shop, her team keeps him. That a match spawns her as the operator
// her team keeps is played on the whole-app bed
// (`ShooterOperatorsBed.ABoughtOperatorSpawnsAsItselfOnEveryPeerAndAGuestAsHisTeamsDefault`).
TEST_F(ShooterAccounts, TheLobbyKeepsThePaidOperatorForHerTeamOnceHerAccountOwnsHim) {
    ChooseNick();
    sara.Click("accountScreens/continueButton");
    sara.WaitForGone("accountScreens");
    sara.WaitFor("shooterLobbyPage/operators");
    sara.SavePicture("shooter-lobby-operators-button");

    // She picks him for her team, and goes back to the teams: the one her team keeps is named on its panel.
    const auto picksForHerTeam = [&] {
        sara.Click("shooterLobbyPage/shooterOperators/team1");
        sara.WaitFor("shooterLobbyPage/shooterOperators/operator2");
        sara.Click("shooterLobbyPage/shooterOperators/operator2");
        sara.Click("shooterLobbyPage/shooterOperators/back");
        sara.WaitFor("shooterLobbyPage/shooterOperators/team1");
    };
    sara.Click("shooterLobbyPage/operators");
    picksForHerTeam();
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/shooterOperators/team1/=آرش")) << "nobody sold him to her";
    sara.Click("shooterLobbyPage/shooterOperators/back");

    sara.Click("shooterLobbyPage/shop");
    sara.Click("shopScreens/card:سورنا");
    sara.Click("shopScreens/checkout/pay0");
    TestApp::Await(
        [&] {
            return shooter::IsItemPurchased(sara.App.ShooterAccounts->Session().LocalUser().Purchases,
                                            shooter::ShopItemType::PlayerSkin, 2);
        },
        "the operator's purchase");
    sara.Click("shopScreens/closeButton");
    sara.Click("shooterLobbyPage/operators");
    picksForHerTeam();
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/shooterOperators/team1/=سورنا"));
    sara.SavePicture("shooter-lobby-operators");
}

}  // namespace
}  // namespace pelmix
