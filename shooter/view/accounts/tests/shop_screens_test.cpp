// The shop, checkout, pass and clan card over the real account server, with the shooter's own content.
#include "shooter/view/accounts/shop_screens.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSet>
#include <regex>

#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"
#include "shooter/view/accounts/tests/screens_bed.h"

namespace pelmix {
namespace {

using namespace shooter;

class ShopScreens : public ScreensBed {
protected:
    ShopScreens() : ScreensBed({{"boss", "admin"}}) {}
    ShooterShopScreens& Screens(zv_DataBase& session) {
        screens = std::make_unique<ShooterShopScreens>(loop, loop, session, content.Catalogue, content.Clans.TagColors,
                                                       content.Clans.MaxMembers);
        screens->SetPassData(content.BattlePass);
        screens->SetPreviewBars(ShooterShopScreens::PreviewBarsIn(PELMIX_SHOOTER_CONTENT));
        window.Load(screens->View(), screens.get());
        return *screens;
    }

    std::unique_ptr<ShooterShopScreens> screens;
    PhoneWindow window{"Shop"};
    UiDriver ui{window};
};

TEST_F(ShopScreens, TheShopCheckoutPassAndClanCardShowTheServersWord) {
    // Good matches first: 3500 coins, and pass experience.
    SignIn("42", "Ali_1");
    Credit("42", 299500, "m");
    Credit("42", 50000, "m2");
    Post("/zv_Clan", {{"type", "3"}, {"clanID", "Tigers"}, {"clanTag", "TA"}, {"settings", "1,1,2"}},
         SignIn("42", "Ali_1").second);
    zv_DataBase& session = Session("42", "Ali_1");
    ShooterShopScreens& screens = Screens(session);
    const auto until = [&](const std::function<bool()>& condition) { return Until(condition); };

    ui.WaitFor("card:Shotgun");
    // Each item has one card, by its own name: the guns, the operators and the camos, also what only a level gives
    // (the launcher, a camo), but neither the bare camo nor the badges, which this shop does not sell.
    QStringList names;
    for (const QVariant& card : screens.Items()) names << card.toMap()["name"].toString();
    names.sort();
    EXPECT_EQ(ToStd(names.join(",")),
              "Desert,Forest,Grenade,Knife,Launcher,Pistol,Rifle,Shotgun,Sniper,آرش,سورنا,کاوه");
    ui.SavePicture("shooter-shop");
    // The shotgun comes with the levels he has, unbought; the sniper is sold only.
    for (const QVariant& card : screens.Items()) {
        if (card.toMap()["name"] != "Shotgun") continue;
        EXPECT_EQ(card.toMap()["state"].toString(), "Unlocked");
        EXPECT_FALSE(card.toMap()["buyable"].toBool());
    }
    ui.Click("card:Sniper");
    ui.WaitFor("checkout/pay0");
    ui.SavePicture("shooter-shop-checkout");
    ui.Click("checkout/pay0");
    ASSERT_TRUE(until([&] { return !screens.CheckoutOpen(); }));
    EXPECT_TRUE(IsItemPurchased(session.LocalUser().Purchases, ShopItemType::Weapon, 3));
    // The paid operator is for sale beside the guns.
    ui.Click("card:سورنا");
    ui.WaitFor("checkout/pay0");
    ui.Click("checkout/pay0");
    ASSERT_TRUE(until([&] { return !screens.CheckoutOpen(); }));
    EXPECT_TRUE(IsItemPurchased(session.LocalUser().Purchases, ShopItemType::PlayerSkin, 2));
    ui.Click("card:Desert");
    ui.WaitFor("checkout/pay0");
    ui.Click("checkout/pay0");
    ASSERT_TRUE(until([&] { return IsItemPurchased(session.LocalUser().Purchases, ShopItemType::WeaponCamo, 1); }));
    EXPECT_FALSE(IsItemPurchased(session.LocalUser().Purchases, ShopItemType::Weapon, 1));

    ui.Click("tab1");
    ASSERT_TRUE(until([&] { return screens.MaxScore() == 700; }));
    ui.WaitFor("level8");
    ui.SavePicture("shooter-battle-pass");
    ui.Click("tab2");
    ASSERT_TRUE(until([&] { return screens.ClanTag() == "TA"; }));
    EXPECT_EQ(ToStd(screens.ClanColor()), "#2FD3C4");
    ui.SavePicture("shooter-clan-card");
}

// The categories filter the cards, the owned ones stand apart, and a card shows its item's bars in the preview.
TEST_F(ShopScreens, TheCategoriesFilterTheCardsAndThePreviewShowsTheBars) {
    SignIn("42", "Ali_1");
    zv_DataBase& session = Session("42", "Ali_1");
    ShooterShopScreens& screens = Screens(session);
    const auto shown = [&] {
        QStringList names;
        for (const QVariant& card : screens.Items()) names << card.toMap()["name"].toString();
        names.sort();
        return ToStd(names.join(","));
    };
    EXPECT_EQ(ToStd(screens.Categories().join(",")), "ALL,WEAPONS,OPERATORS,CAMOS");
    ui.Click("category1");
    EXPECT_EQ(shown(), "Grenade,Knife,Launcher,Pistol,Rifle,Shotgun,Sniper");
    // At the first level: the launcher waits for its own, the shotgun is sold and says the level that gives it.
    for (const QVariant& card : screens.Items()) {
        const QVariantMap shown = card.toMap();
        if (shown["name"] == "Launcher") {
            EXPECT_EQ(ui.TextOf("card:Launcher/levelBlockUI"), "Level 5");
            EXPECT_FALSE(shown["buyable"].toBool());
        }
        if (shown["name"] == "Shotgun") EXPECT_EQ(ui.TextOf("card:Shotgun/freeAtUI"), "Free at level 3");
        if (shown["name"] == "Rifle") EXPECT_FALSE(ui.IsShown("card:Rifle/freeAtUI"));
    }
    ui.SavePicture("shooter-shop-weapons-levels");
    ui.Click("card:Rifle");
    EXPECT_EQ(ui.TextOf("InfoPanel/PreviewNameText"), "RIFLE");
    const struct {
        const char* Label;
        double Fill;
    } rifle[] = {{"DAMAGE:", 0.24}, {"FIRE RATE:", 0.1}, {"ACCURACY:", 0.8}, {"WEIGHT:", 0.125}};
    const QVariantList bars = screens.Preview()["bars"].toList();
    ASSERT_EQ(bars.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ToStd(bars[i].toMap()["label"].toString()), rifle[i].Label);
        EXPECT_NEAR(bars[i].toMap()["fill"].toDouble(), rifle[i].Fill, 1e-6) << rifle[i].Label;
    }
    EXPECT_FALSE(ui.IsShown("InfoPanel/BuyPreviewButton")) << "the rifle is everybody's";
    ui.SavePicture("shooter-shop-weapons-preview");
    ui.Click("category2");
    EXPECT_EQ(shown(), "آرش,سورنا,کاوه");
    ui.Click("card:آرش");
    EXPECT_EQ(ToStd(screens.Preview()["bars"].toList()[0].toMap()["label"].toString()), "HEALTH:");
    EXPECT_NEAR(screens.Preview()["bars"].toList()[0].toMap()["fill"].toDouble(), 0.8, 1e-6);
    // 500 coins buy no shotgun: the shop's window says how many more in each coin, and no checkout opens.
    ui.Click("category1");
    ui.Click("card:Shotgun");
    EXPECT_EQ(ui.TextOf("NoCoinsWindow/noCoinsText"), "You need 1000 more SK or 600 more GH.");
    EXPECT_FALSE(screens.CheckoutOpen());
    ui.SavePicture("shooter-shop-too-few-coins");
    ui.Click("NoCoinsWindow/closeNoCoins");
    ui.Click("ShowInventory");
    EXPECT_EQ(shown(), "Grenade,Knife,Pistol,Rifle,آرش,کاوه") << "what is open to him, bought or not";
    ui.Resize(360, 640);
    ui.SavePicture("shooter-shop-owned-360");
}

// The pass names the season's end, skips the levels chosen after asking their price, tells a premium pass that the
// coins cannot pay how many are missing, keeps the coins that only the skip reached for later, and shows a claimed
// reward.
TEST_F(ShopScreens, ThePassAsksEachPurchaseWithItsPriceAndShowsAClaim) {
    SignIn("42", "Ali_1");
    Credit("42", 1000, "m");
    zv_DataBase& session = Session("42", "Ali_1");
    ShooterShopScreens& screens = Screens(session);
    ui.Click("tab1");
    ASSERT_TRUE(Until([&] { return screens.MaxScore() > 0; }));
    EXPECT_TRUE(std::regex_match(ui.TextOf("TimeText"), std::regex(".*Time Remaining:.* (29|30) Days")))
        << ui.TextOf("TimeText");
    const int xp = screens.PassXp();
    const int64_t coins = session.LocalUser().Coins.front();

    for (int i = 0; i < 3; ++i) ui.Click("skipMore");
    EXPECT_EQ(ToStd(screens.SkipCostText()), "Cost: 30 SK");
    ui.Click("TierSkipper/BuyButton");
    EXPECT_EQ(ui.TextOf("questionText"), "Skip 3 levels for 30 SK?");
    ui.SavePicture("shooter-pass-skip-three");
    ui.Click("questionYes");
    ASSERT_TRUE(Until([&] { return screens.PassXp() == xp + 300; }));
    EXPECT_EQ(session.LocalUser().Coins.front(), coins - 30);
    EXPECT_EQ(screens.SkipCount(), 0);
    // 500 for the premium pass is more than he has left.
    ui.Click("ActivateButton");
    EXPECT_EQ(ui.TextOf("questionText"),
              fmt::format("Not enough coins for the premium pass. You need {} more SK.", 500 - (coins - 30)));
    EXPECT_FALSE(ui.IsShown("questionYes"));
    ui.Click("questionNo");
    EXPECT_FALSE(screens.HasPass());

    // The free coins that only the skip reached wait for matches to reach them, and a tap takes nothing; those that
    // the match reached say CLAIM, a tap adds them, and the level reads Claimed.
    QString waiting, claimable;
    int64_t reward = 0;
    for (const QVariant& level : screens.Levels()) {
        const QVariantMap shown = level.toMap();
        if (shown["premium"].toBool() || shown["kind"].toString() != "COINS") continue;
        if (shown["level"].toInt() > xp / 100 + 1 && shown["reached"].toBool()) {
            EXPECT_FALSE(shown["claimable"].toBool()) << shown["level"].toInt();
            waiting = "level" + shown["level"].toString();
        } else if (shown["claimable"].toBool()) {
            claimable = "level" + shown["level"].toString();
            reward = shown["name"].toString().split(' ').front().toLongLong();
        }
    }
    ASSERT_FALSE(waiting.isEmpty()) << "the skip reached a free coin reward";
    ASSERT_FALSE(claimable.isEmpty()) << "the match reached a free coin reward";
    EXPECT_EQ(ui.TextOf(waiting + "/passState"), "Play to claim");
    ui.Click(waiting);
    EXPECT_EQ(session.LocalUser().Coins.front(), coins - 30);
    EXPECT_EQ(ui.TextOf(claimable + "/passState"), "CLAIM");
    ui.Click(claimable);
    ASSERT_TRUE(Until([&] { return ui.IsShown("ClaimPopup"); }));
    EXPECT_EQ(session.LocalUser().Coins.front(), coins - 30 + reward);
    EXPECT_EQ(ui.TextOf(claimable + "/passState"), "Claimed");
    ui.SavePicture("shooter-pass-claimed");
    ui.Resize(360, 640);
    ui.SavePicture("shooter-pass-claimed-360");
}

// A camo bought in the shop before its level of the pass is reached is owned there, not claimed.
TEST_F(ShopScreens, ThePassCallsARewardBoughtBeforeItsLevelOwned) {
    const auto [ali, token] = SignIn("42", "Ali_1");
    ASSERT_EQ(Post("/zv_Shop", {{"type", "0"}, {"typeId", "1"}, {"id", "1"}, {"coinid", "0"}}, token).Status, 200);
    // Coins from staff for the premium pass, which opens the camo's row.
    ASSERT_EQ(Post("/zv_DataBase",
                   {{"typ", "6"}, {"id", std::to_string(ali.ID)}, {"key", "1"}, {"values", "1000"}, {"param", "0"}},
                   SignIn("boss", "Boss").second)
                  .Status,
              200);
    ShooterShopScreens& screens = Screens(Session("42", "Ali_1"));
    ui.Click("tab1");
    ASSERT_TRUE(Until([&] { return screens.MaxScore() > 0; }));
    ui.Click("ActivateButton");
    ui.Click("questionYes");
    ASSERT_TRUE(Until([&] { return screens.HasPass(); }));
    int desert = 0;
    for (const QVariant& level : screens.Levels()) {
        const QVariantMap shown = level.toMap();
        if (shown["name"].toString() != "Desert") continue;
        ++desert;
        ASSERT_FALSE(shown["reached"].toBool());
        EXPECT_EQ(ui.TextOf("level" + shown["level"].toString() + "/passState"), "Owned");
    }
    EXPECT_EQ(desert, 1);
}

// The account server does not answer: the checkout says so and keeps its buttons for another try.
TEST_F(ShopScreens, ACheckoutThatReachesNoServerSaysSoAndMayBeTriedAgain) {
    SignIn("42", "Ali_1");
    Credit("42", 199500, "m");
    auto [info, token] = SignIn("42", "Ali_1");
    zv_SeltraDataBase unreachable;
    unreachable.PhpHostPath = "http://127.0.0.1:1";
    sessions.push_back(std::make_unique<zv_DataBase>(loop, loop, http, unreachable));
    sessions.back()->OnLogin(info, token);
    ShooterShopScreens& screens = Screens(*sessions.back());
    ui.WaitFor("card:Desert");
    ui.Click("card:Desert");
    ui.Click("checkout/pay0");
    ASSERT_TRUE(
        Until([&] { return screens.CheckoutPanel() == static_cast<int>(zv_CheckoutWindow::Panel::Unreachable); }));
    EXPECT_TRUE(screens.CheckoutOpen());
    ui.WaitFor("checkout/pay0");
    ui.SavePicture("shooter-shop-unreachable");
    EXPECT_FALSE(IsItemPurchased(sessions.back()->LocalUser().Purchases, ShopItemType::WeaponCamo, 1));
}

// A purchase that the server refuses says why in the window: here the camo was bought meanwhile on another screen
// of the same session, and nothing is paid twice.
TEST_F(ShopScreens, ARefusedPurchaseShowsTheServersReasonInTheCheckout) {
    SignIn("42", "Ali_1");
    Credit("42", 199500, "m");
    auto [info, token] = SignIn("42", "Ali_1");
    zv_SeltraDataBase settings;
    settings.PhpHostPath = server.Address();
    sessions.push_back(std::make_unique<zv_DataBase>(loop, loop, http, settings));
    sessions.back()->OnLogin(info, token);
    ShooterShopScreens& screens = Screens(*sessions.back());
    const int64_t coins = zv_UserWallet::GetCoins(*sessions.back(), 0);
    ui.WaitFor("card:Desert");
    ui.Click("card:Desert");
    ui.WaitFor("checkout/pay0");
    EXPECT_FALSE(ui.IsShown("checkout/checkoutRefusal"));
    ASSERT_EQ(Post("/zv_Shop", {{"type", "0"}, {"typeId", "1"}, {"id", "1"}, {"coinid", "0"}}, token).Status, 200);
    ui.Click("checkout/pay0");
    ASSERT_TRUE(Until([&] { return !screens.CheckoutRefusal().isEmpty(); }));
    EXPECT_EQ(ToStd(screens.CheckoutRefusal()), "The item is already unlocked.");
    ui.WaitFor("checkout/checkoutRefusal");
    EXPECT_EQ(ToStd(ui.Property("checkout/checkoutRefusal", "text").toString()), "The item is already unlocked.");
    EXPECT_TRUE(screens.CheckoutOpen());
    ui.SavePicture("shooter-shop-refused");
    EXPECT_EQ(zv_UserWallet::GetCoins(*sessions.back(), 0), coins);
}

// Staff by clicks, each change asked first: coins given, a role changed, a ban and its restore; a ticket answered; a
// voucher made, redeemed by a player in the shop's field, and deleted.
TEST_F(ShopScreens, TheAdministrationPanelAsksEachChangeAndShowsTheServersAnswers) {
    SignIn("p", "Parsa");
    ShooterShopScreens& screens = Screens(Session("boss", "Boss"));
    const auto until = [&](const std::function<bool()>& condition) { return Until(condition); };
    // Each question's accepting button says what it does.
    const auto confirm = [&](const char* question, const char* yes = "Confirm") {
        ui.WaitFor("question/questionYes");
        EXPECT_EQ(ui.TextOf("question/questionText"), question);
        EXPECT_EQ(ToStd(ui.Property("question/questionYes", "text").toString()), yes);
        ui.Click("question/questionYes");
    };
    ui.Click("tab3");
    ui.Type("SearchInput", "Parsa");
    ui.Click("adminSearchButton");
    ASSERT_TRUE(until([&] { return screens.AdminLog() == "information obtained."; }));
    ui.Type("coinsInputField", "100");
    ui.Click("addCoins");
    EXPECT_EQ(ui.TextOf("question/questionDetail"),
              "Give 100 " + content.Catalogue.Coins.front().CoinName + " to Parsa.");
    confirm("Confirm Operation");
    ASSERT_TRUE(until([&] { return screens.AdminLog().startsWith("User coins updated"); }));
    EXPECT_EQ(ToStd(screens.AdminLog()), "User coins updated, the new total is: 600");
    // The ban's reason, asked right after the grant, is asked alone.
    ui.Click("IntentBan");
    ui.WaitFor("zv_ConfirmationWindowWithInput/questionField");
    EXPECT_FALSE(ui.IsShown("question/questionDetail")) << ui.TextOf("question/questionDetail");
    ui.Click("question/questionNo");
    ui.Click("role1");
    confirm("Change account role?", "Change");
    ASSERT_TRUE(until([&] { return screens.AdminLog() == "Player role changed."; }));
    EXPECT_EQ(screens.Found().value("role").toInt(), 1);
    ui.Click("role0");
    confirm("Change account role?", "Change");
    ASSERT_TRUE(until([&] { return screens.Found().value("role").toInt() == 0; }));
    // The ban asks its reason in a window of its own; an empty one bans nobody.
    ui.Click("IntentBan");
    ui.WaitFor("zv_ConfirmationWindowWithInput/questionField");
    EXPECT_EQ(ui.TextOf("question/questionText"), "BAN REASON");
    ui.Click("question/questionYes");
    ASSERT_TRUE(until([&] { return screens.AdminLog() == "Write an reason to ban this user."; }));
    ui.Click("IntentBan");
    ui.Type("question/questionField", "Cheating");
    ui.Click("question/questionYes");
    confirm("Ban Parsa?", "Ban");
    ASSERT_TRUE(until([&] { return screens.Found().value("banned").toBool(); }));
    // The record says why and who banned, beside the role.
    const QStringList lines = screens.Found().value("lines").toStringList();
    EXPECT_TRUE(lines.contains("<b>Ban Reason:</b> Cheating")) << ToStd(lines.join("\n"));
    EXPECT_TRUE(lines.contains("<b>Banned By:</b> Boss")) << ToStd(lines.join("\n"));
    ui.SavePicture("shooter-admin-banned");
    ui.Click("unbanButton");
    confirm("Restore Parsa account?", "Restore");
    ASSERT_TRUE(until([&] { return screens.AdminLog() == "Player account restored"; }));
    ASSERT_TRUE(until([&] { return !screens.Found().value("banned").toBool(); }));
    ui.SavePicture("shooter-admin-restored");

    // Parsa's ticket, answered.
    const std::string parsa = SignIn("p", "Parsa").second;
    ASSERT_EQ(Post("/zv_Support",
                   {{"name", "Parsa"}, {"title", "Stuck"}, {"content", "I cannot join a room."}, {"type", "1"}}, parsa)
                  .Status,
              200);
    ui.Click("staffTab1");
    ASSERT_TRUE(until([&] { return screens.Tickets().size() == 1; }));
    ui.Click("ticket1");
    EXPECT_EQ(ui.TextOf("TicketViewUI/ticketMessage"), "I cannot join a room.");
    // The box invites the answer without holding it: what is typed is all that is sent.
    EXPECT_EQ(ToStd(ui.Property("TicketViewUI/ReplyInput", "text").toString()), "");
    EXPECT_EQ(ToStd(ui.Property("TicketViewUI/ReplyInput", "placeholder").toString()), "Reply...");
    ui.Click("TicketViewUI/ReplyTicket");
    ui.Type("TicketViewUI/ReplyInput", "Try again now.");
    ui.Click("TicketViewUI/ReplyTicket");
    ASSERT_TRUE(until([&] { return screens.AdminLog() == "The ticket was answered."; }));
    EXPECT_NE(Post("/zv_Support", {{"name", "Parsa"}, {"type", "2"}}, parsa).Body.find("|Try again now.|"),
              std::string::npos);
    // Answered, it leaves the list; the refresh lets the notice go.
    ASSERT_TRUE(until([&] { return screens.Tickets().isEmpty(); }));
    ui.Click("LoadTickets");
    EXPECT_EQ(ToStd(screens.AdminLog()), "");

    // A voucher of a coin pack and a weapon: nothing picked is refused here, a code too short to be safe from guessing
    // in the server's words; a generated code passes, unlimited for seven days.
    ui.Click("staffTab2");
    ui.Type("vouncherNameInput", "SPRING27");
    ui.Click("CreateVouncher");
    EXPECT_EQ(ToStd(screens.AdminLog()), "Select one or more game items to unlock with the voucher.");
    ui.Click("zv_VouncherItemUI:10,0");
    ui.Click("CreateVouncher");
    ASSERT_TRUE(until([&] { return screens.AdminLog() == "A voucher code needs 12 characters or more."; }))
        << ToStd(screens.AdminLog());
    EXPECT_TRUE(screens.Vouchers().isEmpty());
    const CatalogueItem* weapon = nullptr;
    for (const CatalogueItem& item : content.Catalogue.Items) {
        if (!weapon && item.Unlockability.ItemType == ShopItemType::Weapon && !item.Unlockability.IsFree() &&
            item.Unlockability.UnlockMethod != UnlockMethod::UnlockedByDefault) {
            weapon = &item;
        }
    }
    ASSERT_NE(weapon, nullptr);
    ui.Click(QString("zv_VouncherItemUI:0,%1").arg(weapon->ID));
    ui.Click("generateVouncherName");
    const std::string code = ToStd(ui.Property("vouncherNameInput", "text").toString());
    const QString row = "voucher:" + ToQt(code);
    EXPECT_TRUE(
        std::regex_match(code, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << code;
    EXPECT_EQ(ui.TextOf("datePreviewText").rfind("EXPIRATION DATE: ", 0), 0u);
    ui.Click("CreateVouncher");
    ASSERT_TRUE(until([&] { return ui.IsShown(row); })) << ToStd(screens.AdminLog());
    // The creator starts again; the row tells its uses over no limit and what it grants.
    EXPECT_EQ(ToStd(ui.Property("vouncherNameInput", "text").toString()), "");
    EXPECT_EQ(ui.TextOf(row + "/usageText"), "USED 0/\u221e");
    EXPECT_EQ(ui.TextOf(row + "/productsText"), content.Catalogue.Shop.CoinsPacks.front().Name + ", " + weapon->Name);
    ui.Click(row + "/CopyVoucher");
    EXPECT_EQ(ToStd(screens.AdminLog()), "Voucher copied!");
    ui.SavePicture("shooter-admin-vouchers");
    {
        zv_DataBase& player = Session("p", "Parsa");
        ShooterShopScreens playerShop(loop, loop, player, content.Catalogue, content.Clans.TagColors,
                                      content.Clans.MaxMembers);
        PhoneWindow shopWindow("Player's shop");
        shopWindow.Load(playerShop.View(), &playerShop);
        UiDriver shopUi(shopWindow);
        const int64_t before = player.LocalUser().Coins.front();
        // The code pasted as it was copied.
        shopUi.Click("PasteClipboard");
        EXPECT_EQ(ToStd(shopUi.Property("voucherInput", "text").toString()), code);
        shopUi.Click("SubmitVoucher");
        // A second tap while the first is answered is not taken, or it would say the voucher was his already: the
        // button waits for the answer.
        EXPECT_FALSE(shopUi.Property("SubmitVoucher", "enabled").toBool());
        ASSERT_TRUE(Until([&] { return playerShop.VoucherMessage() == "Voucher redeemed!"; }))
            << ToStd(playerShop.VoucherMessage());
        // Every request asked by then has been answered, and its answer taken.
        requests.WaitUntilIdle();
        loop.RunUntilIdle();
        QCoreApplication::processEvents();
        EXPECT_EQ(ToStd(playerShop.VoucherMessage()), "Voucher redeemed!");
        EXPECT_EQ(player.LocalUser().Coins.front(), before + 500);
        EXPECT_TRUE(IsItemPurchased(player.LocalUser().Purchases, ShopItemType::Weapon, weapon->ID));
        shopUi.WaitFor("voucherRedeemed");
        EXPECT_NE(shopUi.TextOf("voucherRedeemed/redeemedProducts").find(weapon->Name), std::string::npos);
        shopUi.SavePicture("shooter-shop-voucher-redeemed");
    }
    ui.Click(row + "/DeleteVoucher");
    confirm("Delete this voucher?\nThis operation can't be undone", "Delete");
    ASSERT_TRUE(until([&] { return screens.Vouchers().isEmpty(); })) << ToStd(screens.AdminLog());
}

// The account list a page at a time under the backend's totals, a row opening its account, and the diagnostic.
TEST_F(ShopScreens, StaffPageThroughTheAccountsAndReadTheBackendsDiagnostic) {
    for (int i = 0; i < 11; ++i) SignIn("u" + std::to_string(i), "Player_" + std::to_string(i));
    ShooterShopScreens& screens = Screens(Session("boss", "Boss"));
    screens.SetGameVersion("1.0");
    const auto until = [&](const std::function<bool()>& condition) { return Until(condition); };
    ui.Click("tab3");
    ui.Click("staffTab3");
    // Twelve accounts, ten a page.
    ASSERT_TRUE(until([&] { return screens.PaginationText() == "1/2" && !screens.Totals().isEmpty(); }));
    EXPECT_EQ(screens.UserRows().size(), 10);
    EXPECT_EQ(screens.Totals().value("players").toLongLong(), 12);
    EXPECT_EQ(screens.Totals().value("banned").toLongLong(), 0);
    ui.SavePicture("shooter-admin-accounts");
    ui.Click("pageBack");
    ui.Click("pageForward");
    ASSERT_TRUE(until([&] { return screens.PaginationText() == "2/2"; }));
    EXPECT_EQ(screens.UserRows().size(), 2);
    ui.Click("pageForward");
    EXPECT_EQ(ToStd(screens.PaginationText()), "2/2");
    const QString login = screens.UserRows().back().toMap()["login"].toString();
    ui.Click("zv_AdminUserListRow:" + login + "/viewUser");
    ASSERT_TRUE(until([&] { return screens.Found().value("login").toString() == login; }));
    EXPECT_EQ(screens.StaffTab(), 0);

    ui.Click("staffTab4");
    // This server's own states only: no script language, library or peer-to-peer encryption that it lacks.
    ASSERT_TRUE(until([&] { return screens.DiagnosticRows().size() == 9; })) << ToStd(screens.AdminLog());
    const auto row = [&](const char* title) {
        for (const QVariant& line : screens.DiagnosticRows()) {
            if (line.toMap()["title"] == title) return line.toMap();
        }
        return QVariantMap{};
    };
    EXPECT_EQ(row("DataBase Connection").value("value").toString(), "Reachable");
    EXPECT_EQ(row("Game Version").value("mark").toInt(), 1);
    EXPECT_EQ(row("Using HTTPS").value("mark").toInt(), -1);
    ui.SavePicture("shooter-admin-diagnostic");
    // A second run shows its own lines only.
    ui.Click("runDiagnostic");
    ASSERT_TRUE(until([&] { return screens.DiagnosticRows().size() == 9; }));
}

TEST(BackendDiagnostic, JudgesTheAnswerAgainstThisClient) {
    zv_SeltraDataBase settings;
    settings.PhpHostPath = std::string(ExampleHostPath);
    const DiagnosticReport report = zv_AdminOperations::ShowResults(
        R"({"data":{"game_version":"0.9","db_reacheable":true,"p2p":true,"mail_script":true}})", settings, "1.0");
    // The two of this client, and those that the server named: no row for a state it did not give.
    std::vector<std::string> titles;
    for (const DiagnosticReport::Line& result : report.Results) titles.push_back(result.Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"URL", "Using HTTPS", "DataBase Connection", "Game Version",
                                                "Peer To Peer Encryption"}));
    EXPECT_EQ(report.Results[0].Value, "Example Url");
    EXPECT_EQ(report.Results[2].Mark, 1);
    EXPECT_EQ(report.Results[3].Value, "0.9 No Match");
    EXPECT_EQ(report.Results[4].Mark, 0);
    // A bad result's line comes first; the mailer script is there, so its line is not.
    EXPECT_TRUE(report.LogText.starts_with("[*] Still using the example URL"));
    EXPECT_EQ(report.LogText.find("Mailer script"), std::string::npos);
    EXPECT_NE(zv_AdminOperations::ShowResults(R"({"data":{"mail_script":false}})", settings, "1.0")
                  .LogText.find("Mailer script"),
              std::string::npos);
    for (const std::string_view body : {"", "{}", R"({"data":1})", "not json"}) {
        const DiagnosticReport bad = zv_AdminOperations::ShowResults(body, settings, "1.0");
        EXPECT_TRUE(bad.Results.empty());
        EXPECT_EQ(bad.LogText, "[*] Diagnostic error.\n") << body;
    }
}

// The shop's own settings: without free listing only what is sold is shown, without level rewards nothing that only a
// level gives; each full list is shuffled anew and a category keeps the last shuffle's order. The first item of the
// catalogue is previewed only where it is shown, and a guest's buy button asks for an account.
TEST_F(ShopScreens, TheListingSettingsTheShuffleAndAGuestsBuyButton) {
    SignIn("42", "Ali_1");
    zv_DataBase& session = Session("42", "Ali_1");
    session.CreateGuestSession("Guest_1");
    zv_EconomyCatalogue catalogue = content.Catalogue;
    catalogue.Shop.ShowFreeItems = false;
    catalogue.Shop.showBlockedByLevelOnly = false;
    catalogue.Shop.allowPurchasesWithoutAccount = true;
    // The catalogue's own order first; the content shuffles it.
    catalogue.Shop.randomizeItemsInShop = false;
    screens = std::make_unique<ShooterShopScreens>(loop, loop, session, catalogue, content.Clans.TagColors,
                                                   content.Clans.MaxMembers);
    window.Load(screens->View(), screens.get());
    const auto shown = [&] {
        QStringList names;
        for (const QVariant& card : screens->Items()) names << card.toMap()["name"].toString();
        return names;
    };
    // The rifle, first of the catalogue, is free: it is not listed, and so nothing is previewed.
    EXPECT_TRUE(screens->Preview().isEmpty());
    EXPECT_FALSE(ui.IsShown("InfoPanel"));
    QStringList sorted = shown();
    sorted.sort();
    EXPECT_EQ(ToStd(sorted.join(",")), "Desert,Shotgun,Sniper,سورنا") << "neither the free ones nor what a level gives";
    // A guest buys nothing: every card asks a purchase, and its buy button asks for an account first.
    for (const QVariant& card : screens->Items()) EXPECT_TRUE(card.toMap()["BuyUI"].toBool());
    ui.Click("card:Shotgun");
    EXPECT_EQ(ToStd(screens->Banner()), "YOU NEED AN ACCOUNT TO MAKE PURCHASES.");
    EXPECT_FALSE(screens->CheckoutOpen());
    EXPECT_EQ(ToStd(screens->Preview()["name"].toString()), "SHOTGUN");
    ui.Resize(360, 640);
    ui.SavePicture("shooter-shop-guest-360");

    catalogue.Shop.randomizeItemsInShop = true;
    QSet<QString> orders;
    for (int rebuild = 0; rebuild < 12; ++rebuild) {
        ui.Click("category0");
        orders.insert(shown().join(","));
    }
    EXPECT_GT(orders.size(), 1) << "a full list is shuffled each time it is made";
    const QStringList last = shown();
    ui.Click("category1");
    QStringList weapons;
    for (const QString& name : last) {
        if (name == "Shotgun" || name == "Sniper") weapons << name;
    }
    EXPECT_EQ(shown(), weapons) << "a category keeps the order of the last shuffle";
    EXPECT_EQ(shown(), shown()) << "and the same list stands until it is made again";

    // The L key builds the catalogue again in its own order, under the category chosen; the full list is shuffled
    // again by each press. A letter typed into the voucher's field stays there.
    ui.Key(Qt::Key_L);
    EXPECT_EQ(ToStd(shown().join(",")), "Shotgun,Sniper");
    ui.Click("category0");
    orders.clear();
    for (int rebuild = 0; rebuild < 12; ++rebuild) {
        ui.Key(Qt::Key_L);
        orders.insert(shown().join(","));
    }
    EXPECT_GT(orders.size(), 1) << "each press shuffles the full list";
    const QStringList before = shown();
    ui.Type("voucherInput", "LL");
    EXPECT_EQ(ToStd(ui.Find("voucherInput")->property("text").toString()), "LL");
    EXPECT_EQ(shown(), before) << "typing is no rebuild";
}

// What was just bought is owned on its card and in the preview, which offers it no more.
TEST_F(ShopScreens, ABoughtItemIsOwnedOnItsCardAndInThePreview) {
    SignIn("42", "Ali_1");
    Credit("42", 299500, "m");
    zv_DataBase& session = Session("42", "Ali_1");
    ShooterShopScreens& screens = Screens(session);
    ui.Click("card:Sniper");
    EXPECT_TRUE(ui.IsShown("InfoPanel/BuyPreviewButton"));
    ui.Click("checkout/pay0");
    ASSERT_TRUE(Until([&] { return IsItemPurchased(session.LocalUser().Purchases, ShopItemType::Weapon, 3); }));
    EXPECT_TRUE(ui.IsShown("card:Sniper/OwnedUI"));
    EXPECT_FALSE(ui.IsShown("card:Sniper/BuyUI"));
    EXPECT_FALSE(ui.IsShown("InfoPanel/BuyPreviewButton"));
    EXPECT_TRUE(screens.Preview()["owned"].toBool());
}

}  // namespace
}  // namespace pelmix
