// The shooter's economy: coin types and the prices they pay, how an item is unlocked, the owned-items text that an
// account keeps ("0,3-4,12-"), and the content's catalogues of what the shop sells. Client and account server read the
// same catalogue; only the server's reading decides a purchase.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json_value.h"

namespace pelmix::shooter {

enum class UnlockMethod {
    UnlockedByDefault = 0,
    PurchasedOnly = 1,
    LevelUpOnly = 2,
    PurchasedOrLevelUp = 3,
    Hidden = 4
};

enum class ShopItemType : int32_t {
    Weapon = 0,
    WeaponCamo = 1,
    PlayerSkin = 2,
    PlayerAccesory = 3,
    Emblem = 4,
    CallingCard = 5,
    Emote = 6,
    SeasonPass = 7,
    LootBox = 8,
    Bundle = 9,
    CoinPack = 10,
    None = 99,
};

enum class LockReason { None = 0, NoPurchased = 1, Level = 2, NoPurchasedAndLevel = 3, Hidden = 4 };

struct ZORVItemUnlockability {
    shooter::UnlockMethod UnlockMethod = shooter::UnlockMethod::UnlockedByDefault;
    ShopItemType ItemType = ShopItemType::Weapon;
    // The real price; below 1 is free.
    int Price = 0;
    int UnlockAtLevel = 0;
    std::vector<int> NoAllowedCoins;

    // `level` is the 1-based level of the account's score, `owned` whether the account owns the item.
    LockReason GetLockReason(int level, bool owned) const;
    bool IsUnlocked(int level, bool owned) const { return GetLockReason(level, owned) == LockReason::None; }
    bool CanBePurchased() const;
    bool CanBeUnlockedByLevel() const;
    // A level opens it: its method allows a level, and it names one.
    bool AllowUnlockByLevel() const { return CanBeUnlockedByLevel() && UnlockAtLevel > 0; }
    bool IsFree() const { return Price < 1; }
    bool AllowsCoin(int coinId) const;

    // {"UnlockMethod", "ItemType", "Price", "UnlockAtLevel", "NoAllowedCoins"}.
    static ZORVItemUnlockability FromJson(const JsonValue& value, ShopItemType type);
};

struct ZORVCoin {
    std::string CoinName;
    std::string Acronym;
    // Price units that one coin is worth.
    float CoinValue = 1;
    int InitialCoins = 0;
    std::string Description;
    std::string CoinIcon;

    // The real price in this coin: 32-bit float division, rounded down.
    int DoConversion(int realPrice) const;
};

struct VirtualCoin {
    // The place in the coin list of the coin that score earns.
    int XPCoin = 0;
    int CoinScoreValue = 0;
    int GetCoinsPerScore(int score) const {
        return score >= 1 && CoinScoreValue >= 1 && CoinScoreValue <= score ? score / CoinScoreValue : 0;
    }
};

struct zv_ShopPurchase {
    int TypeID = 0;
    int ID = 0;
    bool operator==(const zv_ShopPurchase&) const = default;
};

// "{type},{id}-" for each, in order.
std::string CompilePurchases(const std::vector<zv_ShopPurchase>& purchases);
// Empty pieces are skipped, and pieces whose first two parts are not numbers.
std::vector<zv_ShopPurchase> DecompilePurchases(std::string_view text);
bool IsItemPurchased(std::string_view ownedItems, ShopItemType type, int id);

struct ShopVirtualCoins {
    std::string Name;
    int Coins = 0;
    int BonusCoins = 0;
    int GetCoins() const { return Coins + BonusCoins; }
};

// One choice of the shop's category filter.
struct ShopCategoryInfo {
    std::string Name;
    ShopItemType itemType = ShopItemType::None;
};

struct zv_ShopData {
    // The coin that a voucher's coin bundles are credited in.
    int CoinToApplyPurchases = 0;
    std::vector<ShopVirtualCoins> CoinsPacks;
    std::vector<ShopCategoryInfo> categorys;
    bool ShowFreeItems = true;
    bool showBlockedByLevelOnly = false;
    bool randomizeItemsInShop = true;
    bool allowPurchasesWithoutAccount = true;
    bool showEmeblemsInShop = false;
};

struct zv_LevelInfo {
    std::string Name;
    int ScoreNeeded = 0;
};

// One thing the shop may sell: its catalogue's index is its id.
struct CatalogueItem {
    std::string Name;
    int ID = 0;
    ZORVItemUnlockability Unlockability;
};

class zv_EconomyCatalogue {
public:
    std::vector<ZORVCoin> Coins;
    std::vector<CatalogueItem> Items;
    zv_ShopData Shop;
    std::vector<zv_LevelInfo> Levels;

    // GameData.json (coins, weapons) of the content folder, and ShopData.json and LevelManager.json when there.
    // Throws std::runtime_error when GameData.json cannot be read.
    static zv_EconomyCatalogue Load(const std::string& folder);
    static zv_EconomyCatalogue FromJson(const JsonValue& gameData, const JsonValue& shopData, const JsonValue& levels);

    const CatalogueItem* Find(ShopItemType type, int id) const;
    const ZORVCoin* Coin(int coinId) const;
    // 1-based: the last level whose score the account has reached; 1 without levels.
    int LevelID(int score) const;
    // "500&0": the starting balance of each coin, in order.
    std::string InitialCoinsText() const;
};

}  // namespace pelmix::shooter
