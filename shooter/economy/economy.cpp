/*
 * Builds one in-memory catalogue of coins, items, shop settings and levels from the content's
 * JSON, and answers what a purchase asks of it: whether an item is locked, what it costs in a
 * coin, whether an account owns it. Load reads the files, has FromJson take three of them, then
 * appends the items of the remaining lists. An item is known by its type and its place in its
 * list, and the owned-items text stores that same pair. So the order of the content's lists is
 * data: an entry inserted in the middle makes stored purchases name other items.
 */
#include "shooter/economy/economy.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/text/strings.h"

namespace pelmix::shooter {
namespace {

// The whole text must be one int: "12x", " 12", "+12" and a number too large for int give nothing,
// while "-1" is read.
std::optional<int> Integer(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first foreign character, so only comparing the end pointer
    // refuses "12x".
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// `required` governs opening alone. A file that opens but does not parse throws JsonError from
// Parse, optional or not.
JsonValue ReadJsonFile(const std::string& path, bool required) {
    std::ifstream file(path);
    if (!file) {
        if (required) throw std::runtime_error("Cannot read " + path);
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    return JsonValue::Parse(text.str());
}

}  // namespace

// Ownership does not open a LevelUpOnly item, nor a Hidden one. The level bound is inclusive: with
// UnlockAtLevel 3, level 2 is locked and level 3 is open.
LockReason ZORVItemUnlockability::GetLockReason(int level, bool owned) const {
    switch (UnlockMethod) {
        case UnlockMethod::UnlockedByDefault: return LockReason::None;
        case UnlockMethod::Hidden: return LockReason::Hidden;
        case UnlockMethod::PurchasedOnly: return owned ? LockReason::None : LockReason::NoPurchased;
        case UnlockMethod::LevelUpOnly: return level < UnlockAtLevel ? LockReason::Level : LockReason::None;
        case UnlockMethod::PurchasedOrLevelUp:
            // Either way is enough, so the level goes first and ownership matters only below it.
            if (level >= UnlockAtLevel) return LockReason::None;
            return owned ? LockReason::None : LockReason::NoPurchasedAndLevel;
    }
    // Reached only by a value outside the enum, which stays closed.
    return LockReason::Hidden;
}

// Tells what the method admits, not whether the item is open: Hidden counts here and in
// CanBeUnlockedByLevel, yet GetLockReason still answers Hidden.
bool ZORVItemUnlockability::CanBePurchased() const {
    return UnlockMethod == UnlockMethod::PurchasedOnly || UnlockMethod == UnlockMethod::PurchasedOrLevelUp ||
           UnlockMethod == UnlockMethod::Hidden;
}

bool ZORVItemUnlockability::CanBeUnlockedByLevel() const {
    return UnlockMethod == UnlockMethod::LevelUpOnly || UnlockMethod == UnlockMethod::PurchasedOrLevelUp ||
           UnlockMethod == UnlockMethod::Hidden;
}

// A list of refusals: when it is empty, each coin is accepted.
bool ZORVItemUnlockability::AllowsCoin(int coinId) const {
    return std::ranges::find(NoAllowedCoins, coinId) == NoAllowedCoins.end();
}

// The type comes from the caller, who knows which list the item stands in; an "ItemType" in the
// JSON is not read.
ZORVItemUnlockability ZORVItemUnlockability::FromJson(const JsonValue& value, ShopItemType type) {
    ZORVItemUnlockability unlockability{.ItemType = type};
    const int method = static_cast<int>(value["UnlockMethod"].AsInt(0));
    // Checked before the cast, so that an unknown number such as 5 or -1 hides the item instead of
    // opening it.
    unlockability.UnlockMethod =
        method >= 0 && method <= 4 ? static_cast<shooter::UnlockMethod>(method) : shooter::UnlockMethod::Hidden;
    unlockability.Price = static_cast<int>(value["Price"].AsInt(0));
    unlockability.UnlockAtLevel = static_cast<int>(value["UnlockAtLevel"].AsInt(0));
    if (value["NoAllowedCoins"].IsList()) {
        for (const JsonValue& coin : value["NoAllowedCoins"].AsList()) {
            unlockability.NoAllowedCoins.push_back(static_cast<int>(coin.AsInt()));
        }
    }
    return unlockability;
}

// At a CoinValue of 2.5 a price of 250 is 100 coins. The division must stay in float: price 1 at
// 0.1f gives 10, while the same value divided in double gives 9.99999985 and so 9.
int ZORVCoin::DoConversion(int realPrice) const {
    // A value of zero or less counts as 1, which also keeps the division from a zero divisor.
    const float value = CoinValue > 0 ? CoinValue : 1.0f;
    return static_cast<int>(std::floor(static_cast<float>(realPrice) / value));
}

// Each pair closes with its own dash, so two such texts joined end to end are still one valid
// text. Numbers must not be negative, as the minus sign is the separator: {0, -1} becomes "0,-1-"
// and reads back as nothing.
std::string CompilePurchases(const std::vector<zv_ShopPurchase>& purchases) {
    std::string text;
    for (const zv_ShopPurchase& purchase : purchases) {
        text += std::to_string(purchase.TypeID) + "," + std::to_string(purchase.ID) + "-";
    }
    return text;
}

// Order and duplicates are kept, and parts after the second are ignored.
std::vector<zv_ShopPurchase> DecompilePurchases(std::string_view text) {
    std::vector<zv_ShopPurchase> purchases;
    for (const std::string& piece : Split(text, "-")) {
        if (piece.empty()) continue;
        const std::vector<std::string> parts = Split(piece, ",");
        // Guards the reading of parts[1] below.
        if (parts.size() < 2) continue;
        const auto type = Integer(parts[0]);
        const auto id = Integer(parts[1]);
        if (type && id) purchases.push_back({*type, *id});
    }
    return purchases;
}

bool IsItemPurchased(std::string_view ownedItems, ShopItemType type, int id) {
    const zv_ShopPurchase wanted{static_cast<int>(type), id};
    const std::vector<zv_ShopPurchase> owned = DecompilePurchases(ownedItems);
    return std::ranges::find(owned, wanted) != owned.end();
}

zv_EconomyCatalogue zv_EconomyCatalogue::Load(const std::string& folder) {
    zv_EconomyCatalogue catalogue =
        FromJson(ReadJsonFile(folder + "/GameData.json", true), ReadJsonFile(folder + "/ShopData.json", false),
                 ReadJsonFile(folder + "/LevelManager.json", false));
    // The camos of the customiser, the badges of the emblems' catalogue and the operators are sold too, each by its
    // place.
    const auto add = [&](const JsonValue& list, ShopItemType type, const char* nameKey) {
        if (!list.IsList()) return;
        // Ids start again at 0 for each list, so an id means something only together with its
        // type.
        int id = 0;
        for (const JsonValue& item : list.AsList()) {
            // A list without a name key gives each item the name "Avatar". The id advances for
            // each entry, which keeps it equal to the entry's place.
            catalogue.Items.push_back({.Name = nameKey ? item[nameKey].AsString() : std::string("Avatar"),
                                       .ID = id++,
                                       .Unlockability = ZORVItemUnlockability::FromJson(item["Unlockability"], type)});
        }
    };
    add(ReadJsonFile(folder + "/CustomizerData.json", false)["GlobalCamos"], ShopItemType::WeaponCamo, "Name");
    const JsonValue badges = ReadJsonFile(folder + "/EmblemsDataBase.json", false);
    add(badges["emblems"], ShopItemType::Emblem, nullptr);
    add(badges["callingCards"], ShopItemType::CallingCard, "Name");
    // The operators are player skins.
    add(ReadJsonFile(folder + "/PlayerSelector.json", false)["AllPlayers"], ShopItemType::PlayerSkin, "Name");
    return catalogue;
}

// Works on parsed values alone, without touching the disk. Each section stands by itself: one that
// is absent or of the wrong kind leaves its part of the catalogue at the defaults.
zv_EconomyCatalogue zv_EconomyCatalogue::FromJson(const JsonValue& gameData, const JsonValue& shopData,
                                                  const JsonValue& levels) {
    zv_EconomyCatalogue catalogue;
    if (gameData["gameCoins"].IsList()) {
        for (const JsonValue& coin : gameData["gameCoins"].AsList()) {
            // A coin's place here is the id that Coin looks up, so entries are added without
            // skipping one.
            catalogue.Coins.push_back({.CoinName = coin["CoinName"].AsString(),
                                       .Acronym = coin["Acronym"].AsString(),
                                       .CoinValue = static_cast<float>(coin["CoinValue"].AsDouble(1)),
                                       .InitialCoins = static_cast<int>(coin["InitialCoins"].AsInt()),
                                       .Description = coin["Description"].AsString(),
                                       .CoinIcon = coin["CoinIcon"].AsString()});
        }
    }
    if (gameData["AllWeapons"].IsList()) {
        int id = 0;
        for (const JsonValue& gun : gameData["AllWeapons"].AsList()) {
            catalogue.Items.push_back(
                {.Name = gun["Name"].AsString(),
                 .ID = id++,
                 .Unlockability = ZORVItemUnlockability::FromJson(gun["Unlockability"], ShopItemType::Weapon)});
        }
    }
    if (shopData.IsObject()) {
        zv_ShopData& shop = catalogue.Shop;
        shop.CoinToApplyPurchases = static_cast<int>(shopData["CoinToApplyPurchases"].AsInt());
        if (shopData["CoinsPacks"].IsList()) {
            for (const JsonValue& pack : shopData["CoinsPacks"].AsList()) {
                shop.CoinsPacks.push_back({pack["Name"].AsString(), static_cast<int>(pack["Coins"].AsInt()),
                                           static_cast<int>(pack["BonusCoins"].AsInt())});
            }
        }
        if (shopData["categorys"].IsList()) {
            for (const JsonValue& category : shopData["categorys"].AsList()) {
                shop.categorys.push_back(
                    {category["Name"].AsString(), static_cast<ShopItemType>(category["itemType"].AsInt())});
            }
        }
        // The present value is passed as the fallback, so a setting missing from the JSON keeps
        // the default of zv_ShopData.
        shop.ShowFreeItems = shopData["ShowFreeItems"].AsBool(shop.ShowFreeItems);
        shop.showBlockedByLevelOnly = shopData["showBlockedByLevelOnly"].AsBool(shop.showBlockedByLevelOnly);
        shop.randomizeItemsInShop = shopData["randomizeItemsInShop"].AsBool(shop.randomizeItemsInShop);
        shop.allowPurchasesWithoutAccount =
            shopData["allowPurchasesWithoutAccount"].AsBool(shop.allowPurchasesWithoutAccount);
        shop.showEmeblemsInShop = shopData["showEmeblemsInShop"].AsBool(shop.showEmeblemsInShop);
    }
    if (levels["Levels"].IsList()) {
        for (const JsonValue& level : levels["Levels"].AsList()) {
            catalogue.Levels.push_back({level["Name"].AsString(), static_cast<int>(level["ScoreNeeded"].AsInt())});
        }
    }
    return catalogue;
}

// The pointer leads into Items: it is null when nothing matches, and no longer valid once Items
// grows or the catalogue is gone.
const CatalogueItem* zv_EconomyCatalogue::Find(ShopItemType type, int id) const {
    for (const CatalogueItem& item : Items) {
        if (item.Unlockability.ItemType == type && item.ID == id) return &item;
    }
    return nullptr;
}

const ZORVCoin* zv_EconomyCatalogue::Coin(int coinId) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    return coinId >= 0 && coinId < static_cast<int>(Coins.size()) ? &Coins[static_cast<size_t>(coinId)] : nullptr;
}

// Runs through the whole list without stopping, so the last entry reached wins. With thresholds 0,
// 100 and 300 a score of 250 passes the first two and gives 2; a score below them all gives 1.
int zv_EconomyCatalogue::LevelID(int score) const {
    int level = 1;
    for (size_t i = 0; i < Levels.size(); ++i) {
        if (score >= Levels[i].ScoreNeeded) level = static_cast<int>(i) + 1;
    }
    return level;
}

// A balance's place is its coin's id, so zero balances are written too. Without coins the text is
// "0".
std::string zv_EconomyCatalogue::InitialCoinsText() const {
    std::vector<std::string> parts;
    for (const ZORVCoin& coin : Coins) parts.push_back(std::to_string(coin.InitialCoins));
    return parts.empty() ? "0" : Join(parts, "&");
}

}  // namespace pelmix::shooter
