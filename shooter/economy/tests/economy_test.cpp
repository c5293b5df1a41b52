/*
 * Checks price conversion, locks and the owned-items text on small tables, then loads the real
 * content folder, so the last test also fails when the content's numbers change.
 */
#include "shooter/economy/economy.h"

#include <gtest/gtest.h>

namespace pelmix::shooter {
namespace {

TEST(Economy, APriceInACoinIsTheFloatQuotientRoundedDown) {
    // 250 / 3 is 83.33 and 1 / 0.3 is 3.33, so these rows show the rounding down; the others
    // divide evenly.
    for (const auto& [value, price, coins] : std::vector<std::tuple<float, int, int>>{
             {1.0f, 250, 250}, {2.5f, 250, 100}, {3.0f, 250, 83}, {2.5f, 0, 0}, {0.3f, 1, 3}}) {
        EXPECT_EQ((ZORVCoin{.CoinValue = value}.DoConversion(price)), coins) << value << " " << price;
    }
}

TEST(Economy, AnItemsLockFollowsItsMethodLevelAndOwnership) {
    struct Case {
        UnlockMethod Method;
        int Level;
        bool Owned;
        LockReason Reason;
    };
    // Levels 2 and 3 stand on either side of the UnlockAtLevel of 3 set below. The owned
    // LevelUpOnly row shows that owning does not replace the level.
    for (const Case& c : {Case{UnlockMethod::UnlockedByDefault, 1, false, LockReason::None},
                          Case{UnlockMethod::Hidden, 9, true, LockReason::Hidden},
                          Case{UnlockMethod::PurchasedOnly, 9, false, LockReason::NoPurchased},
                          Case{UnlockMethod::PurchasedOnly, 1, true, LockReason::None},
                          Case{UnlockMethod::LevelUpOnly, 2, true, LockReason::Level},
                          Case{UnlockMethod::LevelUpOnly, 3, false, LockReason::None},
                          Case{UnlockMethod::PurchasedOrLevelUp, 2, false, LockReason::NoPurchasedAndLevel},
                          Case{UnlockMethod::PurchasedOrLevelUp, 2, true, LockReason::None},
                          Case{UnlockMethod::PurchasedOrLevelUp, 3, false, LockReason::None}}) {
        const ZORVItemUnlockability item{.UnlockMethod = c.Method, .UnlockAtLevel = 3};
        EXPECT_EQ(item.GetLockReason(c.Level, c.Owned), c.Reason)
            << static_cast<int>(c.Method) << " at " << c.Level << (c.Owned ? " owned" : "");
    }
}

TEST(Economy, OwnedItemsTravelAsOneText) {
    EXPECT_EQ(CompilePurchases({{0, 3}, {4, 12}}), "0,3-4,12-");
    // The extra ",9" is ignored, the empty piece between the two dashes is skipped, and "x,1" is
    // dropped because its type is no number.
    EXPECT_EQ(DecompilePurchases("0,3-4,12,9--x,1-"), (std::vector<zv_ShopPurchase>{{0, 3}, {4, 12}}));
    EXPECT_TRUE(IsItemPurchased("0,3-4,12-", ShopItemType::Emblem, 12));
    // The id 12 is in the text, but under type 4, so the weapon 12 is not owned.
    EXPECT_FALSE(IsItemPurchased("0,3-4,12-", ShopItemType::Weapon, 12));
}

TEST(Economy, TheContentsCatalogueHasItsCoinsPacksAndLevels) {
    const zv_EconomyCatalogue catalogue = zv_EconomyCatalogue::Load(PELMIX_SHOOTER_CONTENT);
    // An ASSERT, because the next line indexes the list and must not run on a shorter one.
    ASSERT_EQ(catalogue.Coins.size(), 2u);
    EXPECT_FLOAT_EQ(catalogue.Coins[1].CoinValue, 2.5f);
    ASSERT_EQ(catalogue.Shop.CoinsPacks.size(), 2u);
    EXPECT_EQ(catalogue.Shop.CoinsPacks[1].GetCoins(), 1500);
    EXPECT_EQ(catalogue.LevelID(0), 1);
    // One point apart, these two show that a level begins exactly at its ScoreNeeded: 2100 reaches
    // the seventh entry, 2099 does not.
    EXPECT_EQ(catalogue.LevelID(2099), 6);
    EXPECT_EQ(catalogue.LevelID(2100), 7);
    // Find gives null for an unknown item, so this must stop the test before the pointer is
    // followed.
    ASSERT_TRUE(catalogue.Find(ShopItemType::Weapon, 2));
    EXPECT_EQ(catalogue.Find(ShopItemType::Weapon, 2)->Unlockability.Price, 1500);
    EXPECT_EQ(catalogue.InitialCoinsText(), "500&0");
}

}  // namespace
}  // namespace pelmix::shooter
