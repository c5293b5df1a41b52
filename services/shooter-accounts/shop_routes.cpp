// The shop and the vouchers: a purchase priced, checked, paid and owned in one step, and a voucher's coins and items
// credited in its redemption.
#include "services/shooter-accounts/accounts_server.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <fmt/chrono.h>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"

namespace pelmix::shooter {

using namespace accounts;

namespace {

// The most products one voucher may hold; creation refuses a longer list.
constexpr size_t MaxVoucherProducts = 32;
// A code that nobody guesses within the wrong tries an account has: the screens' own make 36 characters.
constexpr size_t MinVoucherCodeLength = 12;
// Seconds, counted from the first wrong code of a window and not from the latest one.
constexpr int64_t WrongVoucherWindow = 3600;

// Shapes both the stored document and the answers. The accounts that redeemed a voucher are not
// among its fields: whoever stores it adds "redeemedBy", and the answers carry only their number.
JsonValue VoucherJson(int64_t id, const std::string& name, const std::string& description, int64_t usages,
                      int64_t limit, const std::string& products, const std::string& expiration,
                      const std::string& creator) {
    return JsonValue::Object({{"id", id},
                              {"name", name},
                              {"description", description},
                              {"usages", usages},
                              {"usage_limit", limit},
                              {"products", products},
                              {"expiration", expiration},
                              {"creator", creator}});
}

// "MM/dd/yyyy" as days since 1970; nothing when it is no such date.
std::optional<int64_t> ExpirationDay(std::string_view text) {
    // The month comes first, so "12/31/2030" is the last day of that year; fewer or more than
    // three parts is no date.
    const std::vector<std::string> parts = Split(text, "/");
    if (parts.size() != 3) return std::nullopt;
    const auto month = ParseInt(parts[0]), day = ParseInt(parts[1]), year = ParseInt(parts[2]);
    if (!month || !day || !year) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Turns away days that the calendar lacks, such as "02/30/2030".
    if (!date.ok()) return std::nullopt;
    // "01/02/1970" gives 1. RedeemVoucher compares this with the clock's seconds divided by 86400,
    // so days change at midnight UTC.
    return std::chrono::sys_days(date).time_since_epoch().count();
}

// What the log calls an item of the kind.
std::string_view KindName(ShopItemType type) {
    // Without a default, a compiler that warns of unhandled values can point at a kind added
    // later; a number outside the enum ends at "item", as None does.
    switch (type) {
        case ShopItemType::Weapon: return "weapon";
        case ShopItemType::WeaponCamo: return "camo";
        case ShopItemType::PlayerSkin: return "player skin";
        case ShopItemType::PlayerAccesory: return "accessory";
        case ShopItemType::Emblem: return "emblem";
        case ShopItemType::CallingCard: return "calling card";
        case ShopItemType::Emote: return "emote";
        case ShopItemType::SeasonPass: return "season pass";
        case ShopItemType::LootBox: return "loot box";
        case ShopItemType::Bundle: return "bundle";
        case ShopItemType::CoinPack: return "coin pack";
        case ShopItemType::None: break;
    }
    return "item";
}

}  // namespace

// Refuses in a fixed order: unknown item, not for sale, already unlocked, wrong coin, too little
// money. Only a copy of the account is changed, and one Commit stores the payment together with
// the item.
HttpResponse ShooterAccountsServer::Shop(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    if (IsBanned(*caller)) return Refused(403, "The account is banned.");
    if (Field(form, "type") != "0") return Refused(400, "Unknown shop command.");
    // The price, the item and the coin are the server's to decide: "coins" and "line" of the form count for nothing.
    const std::optional<int64_t> type = ParseInt(Field(form, "typeId"));
    const std::optional<int64_t> id = ParseInt(Field(form, "id"));
    const std::optional<int64_t> coinId = ParseInt(Field(form, "coinid"));
    const zv_EconomyCatalogue& catalogue = _settings.Content.Catalogue;
    // A missing number leaves the item null and ends in the 404 below. Ids from 1 << 30, which is
    // 1,073,741,824, are turned away before the cast to int could change them.
    const CatalogueItem* item = type && id && *id < (1 << 30)
                                    ? catalogue.Find(static_cast<ShopItemType>(*type), static_cast<int>(*id))
                                    : nullptr;
    if (!item) return Refused(404, "No such item.");
    const ZORVItemUnlockability& rule = item->Unlockability;
    if (rule.UnlockMethod == UnlockMethod::Hidden || !rule.CanBePurchased()) {
        return Refused(403, "This item is not for sale.");
    }
    // Owned and unlocked are two things: an item may also be open through the player's level. The
    // score is held to the largest int first, so that 3,000,000,000 counts as 2,147,483,647 and
    // does not wrap to a negative score.
    const bool owned = IsItemPurchased(caller->Purchases, rule.ItemType, item->ID);
    if (owned || rule.IsUnlocked(catalogue.LevelID(static_cast<int>(
                                     std::min<int64_t>(caller->Score, std::numeric_limits<int>::max()))),
                                 owned)) {
        return Refused(409, "The item is already unlocked.");
    }
    const ZORVCoin* coin = coinId && *coinId < (1 << 30) ? catalogue.Coin(static_cast<int>(*coinId)) : nullptr;
    // The coin has to exist in the catalogue and also be one that this item accepts.
    if (!coin || !rule.AllowsCoin(static_cast<int>(*coinId))) return Refused(403, "This coin does not pay for it.");
    std::vector<int64_t> balances = LoginBalances(caller->Coins, catalogue.Coins.size());
    // The item's price is converted into the chosen coin. A negative result becomes 0, for taking
    // away a negative price would add coins.
    const int64_t price = std::max(0, coin->DoConversion(rule.Price));
    // A reference into the list, so the subtraction below is what CoinsText writes and also what
    // the answer reports: 500 less a price of 120 is 380 in both places.
    int64_t& balance = balances[static_cast<size_t>(*coinId)];
    if (balance < price) return Refused(402, "Not enough coins.");
    balance -= price;

    ShooterAccount account = *caller;
    account.Coins = CoinsText(balances);
    // The new entry is added to the end of the text, and the purchases before it stay as they are.
    account.Purchases += CompilePurchases({{static_cast<int>(rule.ItemType), item->ID}});
    Commit(account);
    Log::Info("[Accounts] {} bought the {} {} ({}/{}) for {} {}.", account.LoginName, KindName(rule.ItemType),
              item->Name, static_cast<int>(rule.ItemType), item->ID, price, coin->CoinName);
    // The answer holds the balance left in the paying coin alone, then the whole purchases text,
    // not just the new entry.
    return Text(200, fmt::format("done|{}|{}", balance, account.Purchases));
}

// Type "3" redeems and is open to every signed-in account that is not banned, so it branches off
// before the staff check. Types "1", "2" and "4" create, list and delete, for admins and
// moderators.
HttpResponse ShooterAccountsServer::Voucher(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    if (IsBanned(*caller)) return Refused(403, "The account is banned.");
    const std::string type = Field(form, "type");
    if (type == "3") return RedeemVoucher(*caller, form);
    const bool staff = caller->Status == static_cast<int32_t>(AccountRole::Admin) ||
                       caller->Status == static_cast<int32_t>(AccountRole::Moderator);
    if (!staff) return Refused(403, "Staff only.");
    if (type == "1") {
        const std::string name = Field(form, "name");
        const std::string products = Field(form, "products");
        // An empty field is stored as the word "unlimited", which RedeemVoucher looks for to skip
        // the date.
        const std::string expiration = Field(form, "expiration").empty() ? "unlimited" : Field(form, "expiration");
        if (name.empty() || name.size() > 64 || !FitsRecord(name)) return Refused(400, "Voucher name can't be empty");
        // The name is itself the code that players type, hence a least length; together with the
        // test above, 12 to 64 bytes pass.
        if (name.size() < MinVoucherCodeLength) {
            return Refused(400,
                           "A voucher code needs " + std::to_string(MinVoucherCodeLength) + " characters or more.");
        }
        // The products are parsed here and compiled again for storing, so what is kept is what was
        // understood and not the form's raw text.
        const std::vector<zv_ShopPurchase> granted = DecompilePurchases(products);
        if (granted.empty() || granted.size() > MaxVoucherProducts) return Refused(400, "Select one or more items.");
        const zv_EconomyCatalogue& catalogue = _settings.Content.Catalogue;
        for (const zv_ShopPurchase& product : granted) {
            // A coin pack's ID is its place in the shop's list, so a range test does for it; other
            // kinds are looked up in the catalogue by type and ID.
            const bool known = product.TypeID == static_cast<int>(ShopItemType::CoinPack)
                                   ? product.ID >= 0 && product.ID < static_cast<int>(catalogue.Shop.CoinsPacks.size())
                                   : catalogue.Find(static_cast<ShopItemType>(product.TypeID), product.ID) != nullptr;
            if (!known) return Refused(400, "A product is unknown.");
        }
        // RedeemVoucher treats a date it cannot read as expired, so such a voucher is turned away
        // before it exists.
        if (expiration != "unlimited" && !ExpirationDay(expiration)) return Refused(400, "The expiration is no date.");
        // Redemption finds a voucher by name and takes the first match; a second one with the same
        // name could not be reached.
        if (std::ranges::any_of(_vouchers, [&](const auto& entry) { return entry.second.Name == name; })) {
            return Refused(205, "A voucher with that name exists.");
        }
        // A limit that is missing, below 1 or from 1 << 30 up is stored as -1. Redemption enforces
        // only limits of 1 or more, so -1 means any number of uses.
        const std::optional<int64_t> limit = ParseInt(Field(form, "usage"));
        // The id is one above the highest in the map, which is sorted by id: 1, 2 and 5 give 6,
        // and the gap is not filled.
        StoredVoucher voucher{
            .Id = _vouchers.empty() ? 1 : _vouchers.rbegin()->first + 1,
            .Name = name,
            .Description = Field(form, "description").substr(0, 500),
            .UsageLimit = limit && *limit >= 1 && *limit < (1 << 30) ? static_cast<int32_t>(*limit) : -1,
            .Products = CompilePurchases(granted),
            .Expiration = expiration,
            // The creator is the token's, never the form's.
            .Creator = caller->Nick.empty() ? "Admin" : caller->Nick};
        // Built while the voucher still has its texts, since the move into the map below takes
        // them away. Nobody has redeemed it yet, hence 0 uses and an empty list.
        JsonValue stored = VoucherJson(voucher.Id, voucher.Name, voucher.Description, 0, voucher.UsageLimit,
                                       voucher.Products, voucher.Expiration, voucher.Creator);
        stored.Set("redeemedBy", JsonValue::List());
        // Stored first and put in the map after, so the map gains the voucher only once Save has
        // returned.
        _store.Save({{VoucherKind, std::to_string(voucher.Id), stored.ToString()}});
        _vouchers[voucher.Id] = std::move(voucher);
        return Text(200, "created");
    }
    if (type == "2") {
        // At most 100 vouchers unless the form asks for another number; zero or less gives an
        // empty list.
        const int64_t most = ParseInt(Field(form, "usage")).value_or(100);
        JsonValue::Elements list;
        for (const auto& [id, voucher] : _vouchers) {
            if (static_cast<int64_t>(list.size()) >= most) break;
            list.push_back(VoucherJson(id, voucher.Name, voucher.Description,
                                       static_cast<int64_t>(voucher.RedeemedBy.size()), voucher.UsageLimit,
                                       voucher.Products, voucher.Expiration, voucher.Creator));
        }
        return {.Status = 200, .Body = JsonValue::List(std::move(list)).ToString(), .ContentType = "application/json"};
    }
    if (type == "4") {
        // For this command the field "name" carries the voucher's numeric id, not its code.
        const std::optional<int64_t> id = ParseInt(Field(form, "name"));
        if (!id || !_vouchers.contains(*id)) return Refused(404, "No such voucher.");
        // The entry without a text takes the stored document away, then the map lets go of it.
        // Accounts that redeemed the voucher are not touched and keep what they got.
        _store.Save({{VoucherKind, std::to_string(*id), std::nullopt}});
        _vouchers.erase(*id);
        return Text(200, "deleted");
    }
    return Refused(400, "Unknown voucher command.");
}

// Checks the account's wrong tries, then the code, the date, a use by the same account and the
// usage limit. Only an empty or unknown code counts as a wrong try; an expired or used-up one does
// not. Whatever passes is applied to copies of the account and the voucher, which are committed
// together.
HttpResponse ShooterAccountsServer::RedeemVoucher(const ShooterAccount& caller, const Form& form) {
    const std::string code = Field(form, "name");
    const int64_t now = _clock.UtcNow().UnixSeconds();
    // With a window begun at 10,000, the second 13,599 still belongs to it and 13,600 starts
    // afresh.
    const bool freshWindow = caller.WrongVouchersSince <= now - WrongVoucherWindow;
    // Tested before the code is looked up, so even a right code has to wait once the tries are
    // used up.
    if (!freshWindow && caller.WrongVouchers >= _settings.WrongVouchersAnHour) {
        return Refused(429, "Too many wrong voucher codes; try again in an hour.");
    }
    const auto found = std::ranges::find_if(_vouchers, [&](const auto& entry) { return entry.second.Name == code; });
    if (code.empty() || found == _vouchers.end()) {
        // Wrong codes count against the account, and survive a restart.
        ShooterAccount account = caller;
        // The count goes to 0 before the increment below, so the first wrong code of a window
        // leaves it at 1. Later ones do not move the start.
        if (freshWindow) {
            account.WrongVouchers = 0;
            account.WrongVouchersSince = now;
        }
        ++account.WrongVouchers;
        Commit(account);
        return Refused(204, "");
    }
    // A copy: the entry in the map stays as it was until the commit is done.
    StoredVoucher voucher = found->second;
    if (voucher.Expiration != "unlimited") {
        const int64_t today = _clock.UtcNow().UnixSeconds() / 86400;
        // The expiration day itself still counts in full: for "01/02/1970", day 1, second 172,799
        // is accepted and 172,800, day 2, is refused.
        if (const auto day = ExpirationDay(voucher.Expiration); !day || today > *day) return Refused(203, "");
    }
    // Comes before the usage limit, so an account that has used the voucher hears 208 even when
    // the voucher is used up.
    if (std::ranges::find(voucher.RedeemedBy, caller.Id) != voucher.RedeemedBy.end()) return Refused(208, "");
    if (voucher.UsageLimit >= 1 && static_cast<int32_t>(voucher.RedeemedBy.size()) >= voucher.UsageLimit) {
        return Refused(205, "");
    }
    // The coins of every pack to the shop's coin, and the items the account lacks, in the one step that counts the use.
    const zv_EconomyCatalogue& catalogue = _settings.Content.Catalogue;
    ShooterAccount account = caller;
    std::vector<int64_t> balances = LoginBalances(account.Coins, catalogue.Coins.size());
    // A negative coin setting means coin 0. The list grows if needed, because the loop below
    // writes to this place without a check.
    const size_t coin = static_cast<size_t>(std::max(0, catalogue.Shop.CoinToApplyPurchases));
    if (coin >= balances.size()) balances.resize(coin + 1, 0);
    // Ownership is tested against the text as it grows, so an item listed twice is added once,
    // while a coin pack listed twice pays twice.
    for (const zv_ShopPurchase& product : DecompilePurchases(voucher.Products)) {
        if (product.TypeID == static_cast<int>(ShopItemType::CoinPack)) {
            // Tested at creation too, but the voucher is stored and the shop's packs may have
            // changed since; a pack that is gone is passed over.
            if (product.ID >= 0 && product.ID < static_cast<int>(catalogue.Shop.CoinsPacks.size())) {
                // Plain addition of signed numbers is undefined on overflow, so the sum goes
                // through SaturatingAdd.
                balances[coin] = SaturatingAdd(balances[coin],
                                               catalogue.Shop.CoinsPacks[static_cast<size_t>(product.ID)].GetCoins());
            }
        } else if (!IsItemPurchased(account.Purchases, static_cast<ShopItemType>(product.TypeID), product.ID)) {
            account.Purchases += CompilePurchases({product});
        }
    }
    account.Coins = CoinsText(balances);
    // Added before the document is built, so that its "usages" and "redeemedBy" both include this
    // use.
    voucher.RedeemedBy.push_back(account.Id);
    JsonValue stored =
        VoucherJson(voucher.Id, voucher.Name, voucher.Description, static_cast<int64_t>(voucher.RedeemedBy.size()),
                    voucher.UsageLimit, voucher.Products, voucher.Expiration, voucher.Creator);
    JsonValue::Elements redeemed;
    for (const int64_t id : voucher.RedeemedBy) redeemed.emplace_back(id);
    stored.Set("redeemedBy", JsonValue::List(std::move(redeemed)));
    Commit(account, {{VoucherKind, std::to_string(voucher.Id), stored.ToString()}});
    // The map follows only after the commit. The local voucher is moved from here, so the answer
    // below reads the map's entry.
    found->second = std::move(voucher);
    JsonValue answer = VoucherJson(found->second.Id, found->second.Name, found->second.Description,
                                   static_cast<int64_t>(found->second.RedeemedBy.size()), found->second.UsageLimit,
                                   found->second.Products, found->second.Expiration, found->second.Creator);
    // Coins and purchases are the account's full state after the redemption; the accounts in
    // RedeemedBy are left out of the answer.
    answer.Set("coins", account.Coins);
    answer.Set("purchases", account.Purchases);
    return {.Status = 200, .Body = answer.ToString(), .ContentType = "application/json"};
}

}  // namespace pelmix::shooter
