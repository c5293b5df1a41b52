// The shop against the account server on the loopback, with a catalogue of its own: the server prices each purchase,
// checks it and pays it; the client shows what the server answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"
#include "platform/http/http_client.h"
#include "platform/text/strings.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/accounts/battle_pass.h"
#include "shooter/accounts/checkout.h"
#include "shooter/accounts/staff.h"
#include "shooter/accounts/vouchers.h"
#include "testing/shooter/accounts_bed.h"

namespace pelmix::shooter {
namespace {

// Coins: Sekke (1), Gohar (2.5). Weapons: 0 free, 1 and 2 for 250 (2 not for Gohar), 3 hidden, 4 by level 3 only,
// 5 for 250 not in Sekke.
constexpr char Catalogue[] = R"({
  "GameVersion": "1.0",
  "ScoreReward": {"ScoreForWinMatch": 100, "ScorePerTimePlayed": 1},
  "VirtualCoins": {"XPCoin": 0, "CoinScoreValue": 100},
  "howConsiderBotsEliminations": 1,
  "gameCoins": [{"CoinName": "Sekke", "Acronym": "SK", "CoinValue": 1, "InitialCoins": 300},
                {"CoinName": "Gohar", "Acronym": "GH", "CoinValue": 2.5, "InitialCoins": 100}],
  "AllWeapons": [
    {"Name": "Rifle"},
    {"Name": "Cheap", "Unlockability": {"UnlockMethod": 1, "Price": 250}},
    {"Name": "Other", "Unlockability": {"UnlockMethod": 1, "Price": 250, "NoAllowedCoins": [1]}},
    {"Name": "Secret", "Unlockability": {"UnlockMethod": 4, "Price": 10}},
    {"Name": "Veteran", "Unlockability": {"UnlockMethod": 2, "Price": 100, "UnlockAtLevel": 3}},
    {"Name": "Gem", "Unlockability": {"UnlockMethod": 3, "Price": 250, "UnlockAtLevel": 3, "NoAllowedCoins": [0]}},
    {"Name": "Prize", "Unlockability": {"UnlockMethod": 1, "Price": 900}}
  ]
})";

// The process id and the test's name keep parallel runs out of each other's folders. The
// constructor and the destructor both call this and must get the same path, which holds because
// the same test is current in both.
std::filesystem::path CataloguePath() {
    return std::filesystem::temp_directory_path() / ("shop-catalogue-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Writes the content that the expected numbers in these tests are worked out from, and returns the
// folder to load it from. Each stream is a temporary that closes at the end of its statement, so
// the files are complete before anything reads them.
std::string CatalogueFolder() {
    const auto folder = CataloguePath();
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "GameData.json") << Catalogue;
    // A pack's id is its position: product 10,0 is worth 500 coins and product 10,1 is worth 1200
    // and 300, so 1500.
    std::ofstream(folder / "ShopData.json") << R"({"CoinToApplyPurchases": 0, "CoinsPacks": [
        {"Name": "Small", "Coins": 500}, {"Name": "Big", "Coins": 1200, "BonusCoins": 300}]})";
    // The four levels lie 100 apart from 0 to 300. Type 0 is a free reward and type 1 needs the
    // pass, so levels 1 and 3 are free while 2 and 4 are premium.
    std::ofstream(folder / "BattlePassData.json") << R"({"ScoreDifference": 100, "PassCost": 500, "SkipCost": 10,
        "BPLevels": [{"BPItemType": 0, "Type": 10, "ID": 0, "ItemName": "500 Coins"},
                     {"BPItemType": 1, "Type": 0, "ID": 6, "ItemName": "Prize"},
                     {"BPItemType": 0, "Type": 10, "ID": 1, "ItemName": "1500 Coins"},
                     {"BPItemType": 1, "Type": 10, "ID": 0, "ItemName": "500 Coins"}]})";
    // A clan costs more than the 300 coins that an account starts with, and two members fill it,
    // so a test reaches both limits quickly. A role's number is its position in the list, which
    // makes 2 the leader.
    std::ofstream(folder / "ClanSettings.json") << R"({"maxClanMembers": 2, "clanCreationPrice": 400,
        "tagColors": ["#FFFFFFFF", "#F5B942FF", "#2FD3C4FF"],
        "roles": [{"RoleKey": "tier1"}, {"RoleKey": "tier2"}, {"RoleKey": "leader"}]})";
    std::ofstream(folder / "LevelManager.json")
        << R"({"Levels": [{"ScoreNeeded": 0}, {"ScoreNeeded": 1000}, {"ScoreNeeded": 2000}]})";
    return folder.string();
}

// Adds a catalogue and shop requests to the accounts bed. There are two ways to the server: the
// client classes over the database, which act for whoever signed in last, and raw requests, which
// carry a token of their own.
class ShopTest : public AccountsBed {
protected:
    // The folder is written while the base's argument is evaluated, so the content exists before
    // the base is built with it.
    ShopTest() : AccountsBed({.Content = AccountsContent::Load(CatalogueFolder())}) {}
    ~ShopTest() override { std::filesystem::remove_all(CataloguePath()); }

    // Signs the app user up and in; gives his token.
    std::string SignIn(const std::string& user, const std::string& nick) {
        // Hands the request straight to the server, so the peer address is set by hand.
        const auto post = [&](const std::string& path, HttpPairs form) {
            HttpRequest request{"POST", path, {}, BuildQuery(form)};
            request.PeerAddress = "127.0.0.1";
            return server->Serve(request);
        };
        const auto ticket = [&] { return TicketSigner(loop, std::string(Secret)).Sign({.UserId = user}); };
        // The answer is left unchecked because tests call SignIn again for a user who is
        // registered already. The sign-in after it is the one that must succeed.
        post("/zv_Register", {{"appAuth", "app"}, {"ticket", ticket()}, {"nick", nick}});
        const HttpResponse reply = post("/zv_Login", {{"appAuth", "app"}, {"ticket", ticket()}});
        const auto data = ParseLoginData(reply.Body);
        LoginUserInfo info;
        EXPECT_TRUE(data && info.ParseFullData(*data)) << reply.Body;
        // Makes this user the one that the database acts for. Later calls through it, and managers
        // built on it earlier, then run with his rights, so the order of sign-ins in a test
        // matters. Signing in again also replaces the client's copy of coins and purchases with
        // the server's.
        database->OnLogin(info, data->at("token"));
        return data->at("token");
    }

    // A game server's report of a match that the app user played, by the seat it gave him; `win` when he won it.
    HttpResponse ReportMatch(const std::string& match, const std::string& user, int score, bool win = false) {
        // Goes over HTTP with the server's key. The match id must be new for each report of a
        // user, since a repeated pair credits nothing. No seconds are sent, so the score gained is
        // the given score, plus 100 for a win. The strings are joined into the JSON unescaped and
        // must hold no quotes.
        return SendHttpRequest({.Method = "POST",
                                .Url = server->Address() + "/server/match",
                                .Headers = {{"X-API-Key", std::string(ServerKey)}},
                                .Body = R"({"matchId": ")" + match + R"(", "players": [{"userId": ")" + user +
                                        R"(", "seat": ")" + SeatOf(user) + R"(", "score": )" + std::to_string(score) +
                                        (win ? R"(, "win": true)" : "") + "}]}"});
    }

    // Sends what a client that ignores the checkout window could send. The line claims weapons 3
    // and 4, which are not for sale, and coins is the client's own word, so a test can see that
    // neither counts.
    HttpResponse Buy(const std::string& token, int type, int id, int coin, std::string coins = "0") {
        return Raw("/zv_Shop",
                   {{"type", "0"},
                    {"typeId", std::to_string(type)},
                    {"id", std::to_string(id)},
                    {"coinid", std::to_string(coin)},
                    {"coins", coins},
                    {"line", "0,3-0,4-"}},
                   token);
    }

    // The id must be in the catalogue, because the item found is used without a check.
    ShopProductData Product(int id) const {
        const CatalogueItem* item = catalogue.Find(ShopItemType::Weapon, id);
        return {item->Name, ShopItemType::Weapon, id, item->Unlockability};
    }

    // Refers to the content held by the base, the same catalogue that the expected prices come
    // from.
    const zv_EconomyCatalogue& catalogue = content.Catalogue;
};

// Buys through the checkout window first, then sends raw requests past it. The account starts with
// 300 Sekke and 100 Gohar, and the balances below follow from that.
TEST_F(ShopTest, TheServerPricesChecksAndPaysEveryPurchase) {
    const std::string token = SignIn("42", "Ali_1");
    zv_CheckoutWindow checkout(loop, loop, *database, catalogue);

    checkout.Checkout(Product(1));
    const auto buttons = checkout.Buttons();
    // One button for each coin that the product accepts.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].PriceText, "<b>250</b> <size=10>SK</size>");
    EXPECT_EQ(buttons[1].PriceText, "<b>100</b> <size=10>GH</size>") << "250 at a coin value of 2.5";
    checkout.ConfimrPurchase(0);
    ASSERT_TRUE(Until([&] { return !checkout.isBusy(); }));
    EXPECT_FALSE(checkout.IsOpen());
    // 300 less 250 leaves 50, and Gohar is untouched.
    EXPECT_EQ(database->LocalUser().Coins, (std::vector<int64_t>{50, 100}));
    // A purchase is kept as type, comma, id and a dash, so this is weapon 1.
    EXPECT_EQ(database->LocalUser().Purchases, "0,1-");

    // 250 that only Sekke pays, with 50 of it: the not-enough panel, and nothing sent.
    const int sent = counting.Sent;
    checkout.Checkout(Product(2));
    EXPECT_FALSE(checkout.Buttons()[0].Interactable);
    // Confirmed although the button is disabled, to show that the window itself stops the purchase
    // and does not rely on the button.
    checkout.ConfimrPurchase(0);
    EXPECT_EQ(checkout.CurrentPanel(), zv_CheckoutWindow::Panel::NotEnoughCoins);
    EXPECT_EQ(counting.Sent, sent);

    // Gohar pays 100 for a price of 250.
    checkout.Checkout(Product(5));
    ASSERT_EQ(checkout.Buttons().size(), 1u);
    // The argument is the coin's id and not the button's place: Gohar is coin 1 although its
    // button is the only one here.
    checkout.ConfimrPurchase(1);
    ASSERT_TRUE(Until([&] { return !checkout.isBusy(); }));
    EXPECT_EQ(database->LocalUser().Coins, (std::vector<int64_t>{50, 0}));

    // Whatever a raw client sends of coins and lists, the server refuses what it would not sell.
    struct Case {
        // What names the case in a failure. The rest is the weapon, the coin and the status
        // expected.
        const char* What;
        int Id, Coin, Status;
    };
    // By now he has 50 Sekke, no Gohar, and weapons 1 and 5. The status shows which check refused:
    // weapon 2 in Gohar gives 403 and not 402, although he has none, so the coin is checked before
    // the funds. Weapon 4 costs 100, more than he has, and is still refused as not for sale.
    for (const Case& raw : {Case{"for 0 coins with too little", 2, 0, 402}, Case{"hidden", 3, 0, 403},
                            Case{"owned", 1, 0, 409}, Case{"by level only", 4, 0, 403}, Case{"unknown", 99, 0, 404},
                            Case{"in a coin it does not take", 2, 1, 403}, Case{"in no coin", 2, 7, 403}}) {
        EXPECT_EQ(Buy(token, 0, raw.Id, raw.Coin).Status, raw.Status) << raw.What;
    }
    EXPECT_EQ(Buy("forged", 0, 2, 0).Status, 401);
    // The raw requests went past the client's copy, so a new sign-in is needed to see whether they
    // changed anything on the server.
    SignIn("42", "Ali_1");
    EXPECT_EQ(database->LocalUser().Coins, (std::vector<int64_t>{50, 0}));
    EXPECT_EQ(database->LocalUser().Purchases, "0,1-0,5-");
}

// Either purchase alone fits the 300 coins, but both would cost 500. The server has to check and
// pay as one step, or both could pass the check.
TEST_F(ShopTest, OfTwoPurchasesAtOnceWithFundsForOneOneIsMade) {
    const std::string token = SignIn("43", "Omid");
    // Two threads, so that the requests can overlap at the server.
    auto first = std::async(std::launch::async, [&] { return Buy(token, 0, 1, 0).Body; });
    auto second = std::async(std::launch::async, [&] { return Buy(token, 0, 2, 0).Body; });
    const std::string a = first.get(), b = second.get();
    // Adds the two results as 0 or 1. A sum of 2 would mean that both were sold with 50 left, and
    // 0 that neither was.
    EXPECT_EQ(a.starts_with("done|50|") + b.starts_with("done|50|"), 1) << a << " / " << b;
}

// Staff make the vouchers, then two players redeem them. The database acts for the last one signed
// in, so each SignIn changes whose rights and coins the next lines are about.
TEST_F(ShopTest, AVoucherCreditsItsPackAndItemOnceAnAccountUpToItsLimit) {
    SignIn("staff", "Boss");
    zv_Vouchers vouchers(*database);
    EXPECT_EQ(Run(vouchers.CreateVoucher({.name = "WELCOME-SPRING-27",
                                          .usage_limit = 1,
                                          .products = "10,0-0,6-",
                                          .expiration = "unlimited",
                                          .creator = "Nobody"}))
                  .Code,
              200);
    // A name that is taken gives 205 and stores nothing, which is why the list below holds two
    // vouchers and not three.
    const VoucherCreation taken = Run(vouchers.CreateVoucher({.name = "WELCOME-SPRING-27", .products = "0,6-"}));
    EXPECT_EQ(taken.Code, 205);
    EXPECT_EQ(taken.Message, "A voucher with that name exists.");
    // A date in the past is accepted when the voucher is made and refused when someone redeems it.
    EXPECT_EQ(
        Run(vouchers.CreateVoucher({.name = "OLD-AUTUMN-2019", .products = "0,6-", .expiration = "01/31/2020"})).Code,
        200);
    const auto listed = Run(vouchers.FetchVouchers());
    ASSERT_TRUE(listed && listed->size() == 2);
    EXPECT_EQ(listed->front().creator, "Boss") << "the server writes who made it";

    SignIn("42", "Ali_1");
    // A player signed in by the ordinary way may redeem vouchers but not make them.
    EXPECT_EQ(Run(vouchers.CreateVoucher({.name = "MINE", .products = "10,1-"})).Code, 403);
    const VoucherRedemption first = Run(vouchers.VerifyVoucher("WELCOME-SPRING-27"));
    EXPECT_EQ(first.Code, 200);
    // 300 and the 500 of the first pack. The client's copy is already up to date without a new
    // sign-in.
    EXPECT_EQ(database->LocalUser().Coins, (std::vector<int64_t>{800, 100}));
    EXPECT_EQ(database->LocalUser().Purchases, "0,6-");
    // Each refusal has a message of its own. The spring voucher has also reached its limit of one
    // by now, but he is told that he redeemed it himself.
    for (const auto& [code, message] : std::vector<std::pair<std::string, std::string>>{
             {"WELCOME-SPRING-27", "You already redeem this voucher."},
             {"NOPE", "The provided voucher code doesn't exist or has expired."},
             {"OLD-AUTUMN-2019", "The voucher code has expired."}}) {
        EXPECT_EQ(Run(vouchers.VerifyVoucher(code)).Message, message) << code;
    }
    SignIn("43", "Omid");
    EXPECT_EQ(Run(vouchers.VerifyVoucher("WELCOME-SPRING-27")).Message,
              "The provided voucher code has been redeemed or the max usage limit reached.");
    // The refused voucher left the second account with its starting coins.
    EXPECT_EQ(database->LocalUser().Coins, (std::vector<int64_t>{300, 100}));

    // What the server keeps, as the next sign-in reads it.
    SignIn("42", "Ali_1");
    EXPECT_EQ(database->LocalUser().Coins, (std::vector<int64_t>{800, 100}));
    EXPECT_EQ(database->LocalUser().Purchases, "0,6-");
}

// The creator's expiry from the days typed, its usage limit, and the products it offers and sends.
TEST(VoucherCreator, ReadsDaysLimitsAndProductsAsStaffTypeAndPickThem) {
    using std::chrono::sys_days;
    // Late in the evening and near the end of the year: seven days from here cross into 2028, and
    // three stay in 2027.
    const auto now = sys_days{std::chrono::year{2027} / 12 / 28} + std::chrono::hours(23);
    zv_VoucherExpirationPicker picker;
    for (const auto& [typed, days, date] :
         std::vector<std::tuple<std::string, int, std::string>>{{"7", 7, "01/04/2028"},
                                                                {"3", 3, "12/31/2027"},
                                                                {"0", 0, "unlimited"},
                                                                {"-2", -2, "unlimited"},
                                                                {"soon", 7, "01/04/2028"}}) {
        // One picker serves all the cases in turn. The word that is no number comes after -2, so
        // its 7 is a real return to the default and not a value left from the case before.
        picker.OnPickChange(typed, now);
        EXPECT_EQ(picker.days, days) << typed;
        EXPECT_EQ(picker.GetExpirationDateString(now), date) << typed;
        EXPECT_EQ(picker.datePreviewText(), "EXPIRATION DATE: <b>" + date + "</b>") << typed;
    }
    // An empty field goes back to a week and leaves the preview as it was.
    picker.OnPickChange("", now);
    EXPECT_EQ(picker.days, 7);
    EXPECT_EQ(picker.datePreviewText(), "EXPIRATION DATE: <b>01/04/2028</b>");
    picker.days = 0;
    // With zero days to add, the date itself comes out in ticks of 100 nanoseconds from the start
    // of year 1: 719162 days of 864,000,000,000 ticks.
    EXPECT_EQ(picker.GetExpitationDateTicks(sys_days{std::chrono::year{1970} / 1 / 1}), 621'355'968'000'000'000);

    for (const auto& [typed, limit] : std::vector<std::pair<std::string, int64_t>>{
             {"", -1}, {"0", -1}, {"many", -1}, {"-4", -1}, {"1", 1}, {"25", 25}}) {
        // -1 stands for no limit. Zero, negative numbers and text that is no number all lead to
        // it, so a mistyped limit gives an unlimited voucher.
        EXPECT_EQ(UsageLimitFrom(typed), limit) << typed;
    }
    EXPECT_EQ(UsageText({.usages = 3, .usage_limit = -1}), "3/\u221e");
    EXPECT_EQ(UsageText({.usages = 3, .usage_limit = 10}), "3/10");
    EXPECT_NE(GenerateVouncherName(), GenerateVouncherName());

    // Coin bundles, then what is bought; nothing free, no bare camo, no badges.
    const zv_EconomyCatalogue catalogue = zv_EconomyCatalogue::Load(PELMIX_SHOOTER_CONTENT);
    zv_VouncherItemSelector selector(catalogue);
    std::vector<std::string> titles;
    for (const auto& section : selector.Sections()) {
        titles.push_back(section.Title);
        for (const auto& cell : section.Cells) {
            const CatalogueItem* item = catalogue.Find(cell.Data.Type, cell.Data.ID);
            // A coin pack is let through before the item is looked at, because the pointer found
            // for it may be null.
            EXPECT_TRUE(cell.Data.Type == ShopItemType::CoinPack || (item && !item->Unlockability.IsFree()))
                << cell.Data.Name;
            EXPECT_FALSE(cell.Data.Type == ShopItemType::WeaponCamo && cell.Data.ID == 0);
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"COINS", "WEAPONS", "PLAYER SKINS", "WEAPON CAMOS"}));
    ASSERT_FALSE(selector.Sections()[1].Cells.empty());
    // Taken from the loaded content, so the test does not depend on which weapon comes first
    // there.
    const int weapon = selector.Sections()[1].Cells.front().Data.ID;
    // Picked in any order, sent in the list's; a second tap leaves it.
    EXPECT_TRUE(selector.OnClick(ShopItemType::Weapon, weapon));
    EXPECT_TRUE(selector.OnClick(ShopItemType::CoinPack, 1));
    EXPECT_TRUE(selector.OnClick(ShopItemType::CoinPack, 0));
    // The second tap takes the pack out again and still returns true: the result says that the
    // product is offered, not that it is now selected.
    EXPECT_TRUE(selector.OnClick(ShopItemType::CoinPack, 0));
    // Emblems are not among the sections, so there is nothing to select.
    EXPECT_FALSE(selector.OnClick(ShopItemType::Emblem, 0));
    VoucherData data{.Products = selector.GetSelections()};
    // The weapon was tapped first, yet the pack leads, because the selection follows the order of
    // the sections.
    EXPECT_EQ(data.PrepareProductsForDB(), "10,1-0," + std::to_string(weapon) + "-");
    // Parsing replaces what was selected before. Had it added to the list, there would be three
    // packs and two items below.
    data.ParseProducts("10,2-2,1-10,0-");
    EXPECT_EQ(data.GetCoins().size(), 2u);
    ASSERT_EQ(data.GetGameItems().size(), 1u);
    EXPECT_EQ(data.GetGameItems().front().Type, ShopItemType::PlayerSkin);
}

TEST_F(ShopTest, TheRankingListsTheBestScoresByNickWithoutTheBanned) {
    // Nobody yet: 204, an empty list.
    const auto none = Run(database->FetchRanking(10));
    // An empty list and a failed request are different results: this one holds a value with
    // nothing in it.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    SignIn("a", "Arash");
    SignIn("b", "Bahram");
    // Both accounts start at 0, so the report puts the one who registered later in front.
    ASSERT_EQ(ReportMatch("m", "b", 900).Status, 200);
    const auto ranking = Run(database->FetchRanking(10));
    ASSERT_TRUE(ranking && ranking->size() == 2);
    EXPECT_EQ(ranking->front().NickName, "Bahram");
    EXPECT_EQ(ranking->front().LoginName, "Bahram") << "no login name is shown to others";
    EXPECT_EQ(ranking->front().Score, 900);
}

TEST_F(ShopTest, AMatchReportCreditsEachTicketHolderOnceAndOnlyWithTheKey) {
    SignIn("42", "Ali_1");
    // The second player has no account and no seat, so his entry should be passed over without
    // spoiling the first one's.
    const std::string report = R"({"matchId": "m-1", "players": [
        {"userId": "42", "kills": 3, "botKills": 1, "deaths": 1, "score": 89, "seconds": 61, "win": true, "seat": ")" +
                               SeatOf("42") + R"("},
        {"userId": "nobody", "kills": 9, "score": 900, "seconds": 61}]})";
    const auto post = [&](const std::string& key) {
        return SendHttpRequest({.Method = "POST",
                                .Url = server->Address() + "/server/match",
                                .Headers = {{"X-API-Key", key}, {"Content-Type", "application/json"}},
                                .Body = report});
    };
    EXPECT_EQ(post("wrong").Status, 401);
    // The post with the wrong key did not use up the match: the same report still counts for the
    // one player with a seat.
    EXPECT_EQ(JsonValue::Parse(post("server-key").Body)["taken"].AsInt(), 1);
    EXPECT_EQ(JsonValue::Parse(post("server-key").Body)["taken"].AsInt(), 0) << "once a match and user";

    SignIn("42", "Ali_1");
    const LoginUserInfo& user = database->LocalUser();
    // 3 kills less the 1 that was a bot.
    EXPECT_EQ(user.Kills, 2) << "bot kills are left out by this content";
    EXPECT_EQ(user.Deaths, 1);
    // 89, 100 for the win and 61 for the seconds.
    EXPECT_EQ(user.Score, 250);
    // Minutes are rounded up.
    EXPECT_EQ(user.PlayTime, 2) << "61 s are two minutes";
    // One coin for each full 100 of score: 250 gives 2 on top of the 300.
    EXPECT_EQ(user.Coins, (std::vector<int64_t>{302, 100}));
}

// Follows one account through a season. Sekke goes 300, 315, 815, 315, 295, then 315 and 1815, and
// each step is explained where it happens.
TEST_F(ShopTest, TheBattlePassIsBoughtSkippedAndClaimedOnTheServer) {
    SignIn("staff", "Boss");
    SignIn("42", "Ali_1");
    // 1500 gained in a match: 150 of pass experience.
    ASSERT_EQ(ReportMatch("m-1", "42", 1400, true).Status, 200);
    // Brings the match's credit into the client's copy. The token is kept for the raw requests,
    // which test the server without the manager's own checks.
    const std::string signedIn = SignIn("42", "Ali_1");
    zv_BattlePassManager pass(*database);
    // Loads the season and the player's progress, which the lines below read.
    ASSERT_TRUE(Run(pass.CheckBP()));
    const std::vector<BPItemInfo>& levels = pass.Season()->Items;
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(GetMaxLevelScore(levels), 300);
    // A tenth of the score gained: 1400 and 100 for the win give 150.
    EXPECT_EQ(pass.Progress().PassXP, 150);
    EXPECT_EQ(GetBPLevelID(levels, pass.Progress().PassXP), 1);
    // 1500 of score pays 15 coins.
    EXPECT_EQ(database->LocalUser().Coins, (std::vector<int64_t>{315, 100}));

    // A double click on the coin reward: the second finds the level busy, and the server credits it once.
    std::optional<bool> first, second;
    // The manager and the result are passed as parameters, which the coroutine keeps in its own
    // frame. Captures would live in the lambda, a temporary that is gone by the time the coroutine
    // resumes.
    scope.Spawn([](zv_BattlePassManager* p, std::optional<bool>* out) -> Task<> {
        out->emplace(co_await p->UnlockBPLevel(1));
    }(&pass, &first));
    scope.Spawn([](zv_BattlePassManager* p, std::optional<bool>* out) -> Task<> {
        out->emplace(co_await p->UnlockBPLevel(1));
    }(&pass, &second));
    ASSERT_TRUE(Until([&] { return first && second; }));
    // The coroutine spawned first takes the level, and the second gets false.
    EXPECT_TRUE(*first);
    EXPECT_FALSE(*second);
    EXPECT_EQ(database->LocalUser().Coins[0], 815);
    const auto raw = [&](HttpPairs form) { return Raw("/Season", form, signedIn).Status; };
    // Sent past the manager, so this refusal is the server's own.
    EXPECT_EQ(raw({{"type", "6"}, {"level", "1"}}), 409);

    // The premium reward waits for the pass of 500.
    EXPECT_TRUE(pass.IsLocked(levels[1]));
    EXPECT_FALSE(pass.CanClaim(levels[1]));
    EXPECT_EQ(raw({{"type", "6"}, {"level", "2"}}), 403);
    ASSERT_TRUE(Run(pass.Activate()));
    // 815 less the 500 of the pass.
    EXPECT_EQ(database->LocalUser().Coins[0], 315);
    EXPECT_TRUE(pass.CanClaim(levels[1]));
    // The experience was there from the start, since 150 is past this level's 100. Just the pass
    // was missing.
    ASSERT_TRUE(Run(pass.UnlockBPLevel(2)));
    EXPECT_EQ(database->LocalUser().Purchases, "0,6-");

    // Two levels are left: they cost 20 and give 200.
    EXPECT_EQ(zv_BattlePassManager::SkipCostText(2, 10), "Cost: 20");
    // One level more than are left is refused outright, not cut down to two.
    EXPECT_EQ(raw({{"type", "5"}, {"levels", "3"}}), 400);
    ASSERT_TRUE(Run(pass.SkipTiers(2)));
    // 315 less two levels at 10 each.
    EXPECT_EQ(database->LocalUser().Coins[0], 295);
    // 150 and 200. The experience may go past the last level's 300.
    EXPECT_EQ(pass.Progress().PassXP, 350);
    // The free coins that the skip reached wait for the matches: no skip pays back more than it cost.
    const auto skipped = std::ranges::find_if(pass.Season()->Items, [](const BPItemInfo& level) {
        // Finds level 3, which needs 200: more than the 150 earned, less than the 350 reached with
        // the skip.
        return level.BPItemType == BPItemType::Free && !level.IsReached(150) && level.IsReached(350);
    });
    ASSERT_NE(skipped, pass.Season()->Items.end()) << "the skip passed a free reward";
    // Skipped experience is kept apart from the total, so 350 less 200 still gives the 150 that
    // was earned.
    EXPECT_EQ(pass.Progress().SkippedXP, 200);
    EXPECT_FALSE(pass.CanClaim(*skipped));
    EXPECT_FALSE(Run(pass.UnlockBPLevel(skipped->LevelID)));
    EXPECT_EQ(database->LocalUser().Coins[0], 295);
    // A match that reaches it brings them, claimed as earned ones are, and claimed still at the next look.
    ASSERT_EQ(ReportMatch("m-2", "42", 2000).Status, 200);
    const std::string played = SignIn("42", "Ali_1");
    // A new manager, so that the progress comes from the server. The old one must stay alive,
    // because the iterator found above points into its season.
    zv_BattlePassManager reached(*database);
    ASSERT_TRUE(Run(reached.CheckBP()));
    // Read after the match was credited: 295 and 20 for a score of 2000.
    const int64_t before = database->LocalUser().Coins[0];
    // Level ids start at 1 and the items at 0, hence the subtraction. Earned experience is now 150
    // and 200, past the 200 that this level needs.
    EXPECT_TRUE(reached.CanClaim(reached.Season()->Items[static_cast<size_t>(skipped->LevelID - 1)]));
    ASSERT_TRUE(Run(reached.UnlockBPLevel(skipped->LevelID)));
    EXPECT_EQ(database->LocalUser().Coins[0], before + 1500) << "the big pack and its bonus";
    // A third manager has no memory of the claim made through the second, so a refusal here comes
    // from what the server stored.
    zv_BattlePassManager again(*database);
    ASSERT_TRUE(Run(again.CheckBP()));
    EXPECT_FALSE(again.CanClaim(again.Season()->Items[static_cast<size_t>(skipped->LevelID - 1)]));
    EXPECT_EQ(Raw("/Season", {{"type", "6"}, {"level", std::to_string(skipped->LevelID)}}, played).Status, 409);
    EXPECT_EQ(Raw("/Season", {{"type", "7"}}, played).Status, 403) << "only an admin starts a season";

    // Season 2 clears experience, pass and claims; the items stay.
    SignIn("staff", "Boss");
    ASSERT_TRUE(Run(zv_BattlePassManager(*database).CheckBP()));
    // Starting a season needs an admin's token, and the one from this latest sign-in is used.
    const std::string fresh = database->LocalUser().rawData.at("token");
    ASSERT_EQ(Raw("/Season", {{"type", "7"}}, fresh).Status, 200);
    SignIn("42", "Ali_1");
    zv_BattlePassManager next(*database);
    ASSERT_TRUE(Run(next.CheckBP()));
    EXPECT_EQ(next.Season()->Season, 2);
    EXPECT_EQ(next.Progress().PassXP, 0);
    EXPECT_FALSE(next.HasPass());
    // Level 1 starts at 0, so it can be claimed at once in the new season although it was claimed
    // in the last.
    EXPECT_TRUE(next.CanClaim(next.Season()->Items[0])) << "the coin claims are cleared";
    EXPECT_FALSE(next.CanClaim(next.Season()->Items[1])) << "the item stays owned";
    EXPECT_EQ(database->LocalUser().Purchases, "0,6-");
}

// Founds a clan, fills it and tries its limits, with raw requests from several accounts. The
// tokens say who acts, whoever signed in last.
TEST_F(ShopTest, AClanIsBoughtJoinedAndRunByItsMembersRights) {
    const auto clan = [&](const std::string& token, HttpPairs form) { return Raw("/zv_Clan", form, token); };
    const HttpPairs create = {{"type", "3"}, {"clanID", "Tigers"}, {"clanTag", "TA"}, {"settings", "1,0,2"}};
    // The clan's line up to its id: the date and description follow.
    const auto Head = [](const std::string& body) {
        // Stops at the seventh bar, which follows the clan's id in
        // yes|name|members|tag|settings|score|id. With fewer bars the whole body is returned, so a
        // refusal shows in full when a comparison fails.
        size_t at = 0;
        for (int field = 0; field < 7 && at != std::string::npos; ++field) at = body.find('|', at + 1);
        return body.substr(0, at);
    };
    std::string a = SignIn("a", "Arash");
    const std::string aId = database->LocalUser().rawData.at("id");
    // 300 and 99 from a match: one coin short.
    ASSERT_EQ(ReportMatch("m-1", "a", 9900).Status, 200);
    // 9900 of score pays 99 coins, so he has 399 of the 400.
    EXPECT_EQ(clan(a, create).Status, 402);
    // One more coin, which makes exactly the price.
    ASSERT_EQ(ReportMatch("m-2", "a", 100).Status, 200);
    // The founder is listed with role 2, the leader. The clan's score starts at 0: what he gained
    // before it existed does not count.
    EXPECT_EQ(Head(clan(a, create).Body), "yes|Tigers|" + aId + "-2,|TA|1,0,2|0|1");
    a = SignIn("a", "Arash");
    EXPECT_EQ(database->LocalUser().Coins[0], 0) << "the server took the 400";
    EXPECT_EQ(database->LocalUser().ClanId, 1);
    // He has no coins left either, but the answer is 409 and not 402: being in a clan is checked
    // before the price.
    EXPECT_EQ(clan(a, create).Status, 409) << "one clan an account";

    const std::string b = SignIn("b", "Bahram");
    const std::string bId = database->LocalUser().rawData.at("id");
    // Joining takes two steps here: the request from the player, then the leader's acceptance
    // below, after which he is listed with role 0.
    EXPECT_EQ(clan(b, {{"type", "12"}, {"clanID", "1"}}).Status, 200);
    EXPECT_EQ(Head(clan(a, {{"type", "7"}, {"clanID", "1"}, {"userID", bId}}).Body),
              "yes|Tigers|" + aId + "-2," + bId + "-0,|TA|1,0,2|0|1");
    // What B may not do as a member, however he words it.
    struct Case {
        const char* What;
        HttpPairs Form;
    };
    // Each form is one that the leader could have reason to send, or names a role or score of the
    // sender's choosing. The server has to judge by the token's account and not by what the form
    // says.
    for (const Case& rogue : {Case{"make himself leader", {{"type", "14"}, {"userID", bId}, {"role", "promote"}}},
                              Case{"send a role list", {{"type", "14"}, {"settings", bId + "-2," + aId + "-0,"}}},
                              Case{"demote the leader", {{"type", "14"}, {"userID", aId}, {"role", "demote"}}},
                              Case{"write the tag", {{"type", "16"}, {"clanTag", "BB"}, {"settings", "1,1,1"}}},
                              Case{"kick the leader", {{"type", "13"}, {"userID", aId}}},
                              Case{"set the score", {{"type", "99"}, {"settings", "100000"}}}}) {
        HttpPairs form = rogue.Form;
        form.emplace_back("clanID", "1");
        // Any refusal will do, because the cases differ in which check stops them.
        EXPECT_GE(clan(b, form).Status, 400) << rogue.What;
    }
    // The leader reads the same line as before: members, roles, tag and score have survived all
    // the attempts.
    EXPECT_EQ(Head(clan(a, {{"type", "1"}}).Body), "yes|Tigers|" + aId + "-2," + bId + "-0,|TA|1,0,2|0|1");

    // An invitation by nick; a private clan takes the invited, and the list is the server's.
    const std::string d = SignIn("d", "Dara");
    // The nick is written in small letters and still finds Dara. A member of the lowest role may
    // invite.
    EXPECT_EQ(clan(b, {{"type", "5"}, {"clanID", "1"}, {"userID", "dara"}}).Body, "done");
    EXPECT_EQ(clan(d, {{"type", "19"}}).Body, "yes|Tigers,0,1");
    // The client sends an empty list, and the server removes the one invitation by the clan's id.
    // Dara does not become a member by this, as the last line of the clan shows.
    EXPECT_EQ(clan(d, {{"type", "11"}, {"clanID", "1"}, {"settings", ""}}).Body, "done");
    EXPECT_EQ(clan(d, {{"type", "19"}}).Status, 204);
    const std::string members = clan(a, {{"type", "2"}, {"clanID", "1"}}).Body;
    EXPECT_NE(members.find(R"("name":"Bahram")"), std::string::npos) << members;

    // The clan is full at two; its score is its members' reports'.
    const std::string c = SignIn("c", "Cyrus");
    // The leader and Bahram fill the two places, so a request to join is refused before anyone has
    // to answer it.
    EXPECT_EQ(clan(c, {{"type", "12"}, {"clanID", "1"}}).Status, 403);
    ASSERT_EQ(ReportMatch("m-3", "b", 250).Status, 200);
    // The 250 that Bahram gained as a member, and nothing of the 10000 that the leader had gained
    // before.
    EXPECT_EQ(Head(clan(a, {{"type", "1"}}).Body), "yes|Tigers|" + aId + "-2," + bId + "-0,|TA|1,0,2|250|1");
    // The tag in its colour, for the match servers.
    const HttpResponse account = SendHttpRequest({.Method = "POST",
                                                  .Url = server->Address() + "/server/account",
                                                  .Headers = {{"X-API-Key", "server-key"}},
                                                  .Body = R"({"userId": "b"})"});
    // Colour 2 of the settings, counted from 0, and without the last two digits that the content
    // file gives it.
    EXPECT_NE(account.Body.find(R"("clanTag":{"tag":"TA","color":"#2FD3C4"})"), std::string::npos) << account.Body;
}

// Tries the same operations as player, moderator and admin. The accounts are later found by the
// names u2, u3 and u4, which follow the order of the sign-ins here, so that order must not change.
TEST_F(ShopTest, StaffRightsAreTheServersByTheTokensRole) {
    SignIn("staff", "Boss");
    const int64_t adminId = database->LocalUser().ID;
    SignIn("mod", "Mina");
    SignIn("other-mod", "Omid");
    const std::string player = SignIn("p", "Parsa");
    const int64_t playerId = database->LocalUser().ID;
    // The admin makes two moderators.
    SignIn("staff", "Boss");
    zv_AdminOperations admin(*database);
    // Role 1 is the moderator. The search runs first because the role is set by the account's id
    // and not by its name.
    for (const char* name : {"u2", "u3"}) {
        ASSERT_TRUE(Run(database->SetUserRole(Run(admin.Search(name))->ID, 1))) << name;
    }

    // A raw ban from a default account, whatever author it names.
    const auto raw = [&](const std::string& token, HttpPairs form) { return Raw("/zv_Admin", form, token); };
    // The author in the form is the admin's nick, but the token belongs to a player, and the token
    // decides.
    EXPECT_EQ(raw(player, {{"type", "1"}, {"name", "u2"}, {"data", "x"}, {"author", "Boss"}}).Status, 403);

    SignIn("mod", "Mina");
    // A second object on the same database. What it may do follows from who is signed in there,
    // not from the object, which is why the admin's one can be used again further down.
    zv_AdminOperations moderator(*database);
    EXPECT_EQ(Run(moderator.Ban("u3", "Spam")), "You have to be logged as Admin to ban a Moderator.");
    EXPECT_EQ(Run(moderator.Ban("u4", "Spam")), "Player banned");
    // Role 3 is the banned one: a ban is a change of role.
    EXPECT_EQ(Run(moderator.Search("u4"))->Role, 3);
    EXPECT_EQ(Run(moderator.Search("u4"))->SavedIP, "") << "addresses are for admins";
    // The refusal gives no total, and the player's coins stay at 300 for the admin's change below.
    EXPECT_FALSE(Run(moderator.UpdateCoins(playerId, 0, 100, true))) << "coins are for admins";

    SignIn("staff", "Boss");
    EXPECT_EQ(Run(admin.UpdateCoins(playerId, 0, 100, true)), 400) << "the server's total: 300 and 100";
    EXPECT_EQ(Run(admin.Search("u4"))->Coins, (std::vector<int64_t>{400, 100}));
    EXPECT_NE(adminId, playerId);
}

// Points a second client at an address that does not answer, while the first has already provided
// a signed-in user.
TEST_F(ShopTest, WithTheServerDownACoinChangeErrsAndChangesNothing) {
    SignIn("staff", "Boss");
    const int64_t self = database->LocalUser().ID;
    // Set before the second database is made from these settings. Port 1 on the local machine is
    // expected to refuse the connection.
    settings.PhpHostPath = "http://127.0.0.1:1";
    zv_DataBase unreachable(loop, loop, counting, settings);
    // Hands over the user and token directly, since this client could not sign in by itself.
    unreachable.OnLogin(database->LocalUser(), database->LocalUser().rawData.at("token"));
    zv_AdminOperations admin(unreachable);
    EXPECT_FALSE(Run(admin.UpdateCoins(self, 0, 100, true)));
    // The client's copy changes when the server has answered, not before, so a failed request
    // leaves nothing to undo.
    EXPECT_EQ(unreachable.LocalUser().Coins, (std::vector<int64_t>{300, 100}));
}

// A player opens a ticket, staff list and answer it, and the player reads the answer. The player's
// requests carry his own token, so the staff sign-in in between does not affect them.
TEST_F(ShopTest, ASupportTicketListsOnceHoweverOftenTheListIsLoaded) {
    const std::string player = SignIn("p", "Parsa");
    const auto support = [&](HttpPairs form) { return Raw("/zv_Support", form, player); };
    // Title and content carry characters that the protocol uses to separate fields. They are
    // accepted and then dropped, as the texts read back below show.
    EXPECT_EQ(support({{"type", "1"}, {"title", "Lost|coins"}, {"content", "My && coins"}, {"name", "dev"}}).Body,
              "success");
    // The name in the form claims to be staff, but the token's role is what counts.
    EXPECT_EQ(support({{"type", "3"}, {"name", "dev"}}).Status, 403) << "no name makes a player staff";
    SignIn("staff", "Boss");
    zv_AdminOperations admin(*database);
    ASSERT_TRUE(Run(admin.LoadTickets()));
    ASSERT_TRUE(Run(admin.LoadTickets()));
    // One entry after two loads: the second replaces the list and does not add to it.
    ASSERT_EQ(admin.Tickets().size(), 1u);
    EXPECT_EQ(admin.Tickets()[0].Title, "Lostcoins");
    EXPECT_EQ(admin.Tickets()[0].User, "Parsa");
    // An empty answer is refused, so the ticket is still open for the real one below.
    EXPECT_FALSE(Run(admin.Reply(admin.Tickets()[0].Id, "")));
    ASSERT_TRUE(Run(admin.Reply(admin.Tickets()[0].Id, "Sent back.")));
    // The two spaces are what is left of the text around the dropped characters.
    EXPECT_EQ(support({{"type", "2"}}).Body, "reply|My  coins|Sent back.|1");
}

}  // namespace
}  // namespace pelmix::shooter
