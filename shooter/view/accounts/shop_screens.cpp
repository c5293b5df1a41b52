#include "shooter/view/accounts/shop_screens.h"

#include <QVariantMap>
#include <algorithm>
#include <random>

#include "platform/text/strings.h"
#include "shooter/accounts/clans.h"
#include "shooter/core/rich_text.h"

namespace pelmix {

using namespace shooter;

// The shop's cards: every weapon and camo but the bare one, the badges only where the shop settings ask for them, and
// of those what is sold or, with free listing, also what is free; a level's reward only where the settings show it.
bool ZorvShopScreens::IsListed(const CatalogueItem& item) const {
    const ZORVItemUnlockability& unlock = item.Unlockability;
    const zv_ShopData& shop = _catalogue.Shop;
    if (unlock.ItemType == ShopItemType::WeaponCamo && item.ID == 0) return false;
    const bool badge = unlock.ItemType == ShopItemType::Emblem || unlock.ItemType == ShopItemType::CallingCard;
    if (badge && !shop.showEmeblemsInShop) return false;
    if (unlock.UnlockMethod == UnlockMethod::Hidden) return false;
    if (unlock.UnlockMethod == UnlockMethod::LevelUpOnly && !shop.showBlockedByLevelOnly) return false;
    return (unlock.Price >= 1 && unlock.CanBePurchased()) || shop.ShowFreeItems;
}

ZorvShopScreens::ZorvShopScreens(Clock& clock, Executor& executor, zv_DataBase& session,
                                 const zv_EconomyCatalogue& catalogue, std::vector<std::string> clanColors,
                                 int maxClanMembers)
    : Screen(clock, executor, "shopScreens", ViewUrl("Pelmix.Shooter.Accounts", "ShopWindows")),
      _session(session),
      _catalogue(catalogue),
      _clanColors(std::move(clanColors)),
      _maxClanMembers(maxClanMembers),
      _checkout(clock, executor, session, catalogue),
      _pass(session),
      _admin(session),
      _scope(clock, executor) {
    for (const CatalogueItem& item : _catalogue.Items) {
        if (IsListed(item)) _order.push_back({item.Unlockability.ItemType, item.ID});
    }
    if (_catalogue.Shop.randomizeItemsInShop) {
        std::mt19937 chance(static_cast<uint32_t>(clock.UtcNow().UnixSeconds()));
        std::ranges::shuffle(_order, chance);
    }
    _checkout.Changed = [this] { emit changed(); };
    // The cards are made again from the account after each purchase.
    _checkout.onItemPurchased = [this] { emit changed(); };
}

QVariantList ZorvShopScreens::Items() const {
    QVariantList items;
    const int level = _catalogue.LevelID(_session.LocalUser().Score);
    for (const auto& [type, id] : _order) {
        const CatalogueItem* item = _catalogue.Find(type, id);
        if (!item) continue;
        const bool owned = IsItemPurchased(_session.LocalUser().Purchases, type, id);
        const LockReason reason = item->Unlockability.GetLockReason(level, owned);
        QString state = "Owned";
        if (reason == LockReason::Level) state = QString("Level %1").arg(item->Unlockability.UnlockAtLevel);
        if (reason == LockReason::NoPurchased || reason == LockReason::NoPurchasedAndLevel) {
            state = QString::number(item->Unlockability.Price);
        }
        if (reason == LockReason::None && !owned) state = "Unlocked";
        items.append(
            QVariantMap{{"id", id},
                        {"type", static_cast<int>(type)},
                        {"name", ToQt(item->Name)},
                        {"state", state},
                        {"buyable", reason == LockReason::NoPurchased || reason == LockReason::NoPurchasedAndLevel}});
    }
    return items;
}

QString ZorvShopScreens::Wallet() const {
    QStringList parts;
    for (int coin = 0; coin < static_cast<int>(_catalogue.Coins.size()); ++coin) {
        parts << QString("%1 %2")
                     .arg(zv_UserWallet::GetCoins(_session, coin))
                     .arg(ToQt(_catalogue.Coins[static_cast<size_t>(coin)].Acronym));
    }
    return parts.join("   ");
}

QString ZorvShopScreens::CheckoutName() const {
    return _checkout.ItemInCart() ? ToQt(ToUpper(_checkout.ItemInCart()->Name)) : QString();
}

QVariantList ZorvShopScreens::BuyButtons() const {
    QVariantList buttons;
    for (const auto& button : _checkout.Buttons()) {
        buttons.append(QVariantMap{{"coin", button.CoinID},
                                   {"text", ToQt(GameRichTextToHtml(button.PriceText))},
                                   {"enabled", button.Interactable}});
    }
    return buttons;
}

QVariantList ZorvShopScreens::Levels() const {
    QVariantList levels;
    if (!_pass.Season()) return levels;
    for (const BPItemInfo& level : _pass.Season()->Items) {
        QString name = ToQt(level.ItemName);
        if (level.Type == ShopItemType::CoinPack) {
            // "500 Coins" in the coin's own name.
            std::string digits;
            for (const char c : level.ItemName) {
                if (c >= '0' && c <= '9') digits += c;
            }
            const ZORVCoin* coin = _catalogue.Coin(level.CoinType);
            name = ToQt(digits + " " + (coin ? coin->CoinName : std::string("Coin")) + "s");
        }
        levels.append(QVariantMap{{"level", level.LevelID},
                                  {"name", name},
                                  {"premium", level.BPItemType == BPItemType::Premium},
                                  {"reached", level.IsReached(_pass.Progress().PassXP)},
                                  {"claimable", _pass.CanClaim(level)},
                                  {"locked", _pass.IsLocked(level)},
                                  {"busy", _pass.IsBusy(level.LevelID)}});
    }
    return levels;
}

int ZorvShopScreens::MaxScore() const {
    return _pass.Season() ? GetMaxLevelScore(_pass.Season()->Items) : 0;
}

QString ZorvShopScreens::SeasonText() const {
    return _pass.Season() ? QString("SEASON %1").arg(_pass.Season()->Season) : QString();
}

QVariantMap ZorvShopScreens::Found() const {
    if (!_found) return {};
    const auto& user = *_found;
    static const char* const Roles[] = {"Player", "Moderator", "Admin", "Banned"};
    return {{"name", ToQt(user.NickName)},
            {"login", ToQt(user.LoginName)},
            {"kills", user.Kills},
            {"deaths", user.Deaths},
            {"score", user.Score},
            {"role", user.Role >= 0 && user.Role <= 3 ? Roles[user.Role] : "None"},
            {"ip", ToQt(user.SavedIP.empty() ? std::string("hidden") : user.SavedIP)},
            {"coins", user.Coins.empty() ? 0 : static_cast<qlonglong>(user.Coins.front())}};
}

void ZorvShopScreens::search(const QString& name) {
    if (!name.trimmed().isEmpty()) _scope.Spawn(Search(ToStd(name.trimmed())));
}

void ZorvShopScreens::ban(const QString& reason) {
    if (_found) _scope.Spawn(Ban(ToStd(reason)));
}

void ZorvShopScreens::addCoins(int amount) {
    if (_found) _scope.Spawn(AddCoins(amount));
}

Task<> ZorvShopScreens::Search(std::string name) {
    _found = co_await _admin.Search(std::move(name));
    _adminLog = _found ? "information obtained." : "User not found, have you sign out?";
    emit changed();
}

Task<> ZorvShopScreens::Ban(std::string reason) {
    _adminLog = ToQt(co_await _admin.Ban(_found->LoginName, std::move(reason)));
    _found = co_await _admin.Search(_found->LoginName);
    emit changed();
}

Task<> ZorvShopScreens::AddCoins(int amount) {
    // The server's total, or nothing changed.
    const std::optional<int64_t> total = co_await _admin.UpdateCoins(_found->ID, 0, amount, true);
    if (total) _found->SetCoinLocally(0, *total);
    _adminLog = total ? QString("User coins updated, the new total is: %1").arg(*total)
                      : QString("The coins were not changed.");
    emit changed();
}

void ZorvShopScreens::openTab(int tab) {
    _tab = std::clamp(tab, 0, 3);
    _message.clear();
    if (_tab == 1) _scope.Spawn(LoadPass());
    if (_tab == 2) _scope.Spawn(LoadClan());
    emit changed();
}

void ZorvShopScreens::checkout(int type, int itemId) {
    const CatalogueItem* item = _catalogue.Find(static_cast<ShopItemType>(type), itemId);
    if (!item) return;
    _checkout.Checkout({item->Name, item->Unlockability.ItemType, itemId, item->Unlockability});
}

void ZorvShopScreens::closeCheckout() {
    _checkout.Close();
    emit changed();
}

void ZorvShopScreens::claim(int levelId) {
    _scope.Spawn(RunPass(_pass.UnlockBPLevel(levelId), "The reward was not claimed."));
    emit changed();
}

void ZorvShopScreens::activatePass() {
    _scope.Spawn(RunPass(_pass.Activate(), "No Funds!"));
}

void ZorvShopScreens::skip(int levels) {
    _scope.Spawn(RunPass(_pass.SkipTiers(levels), "No Funds!"));
}

Task<> ZorvShopScreens::RunPass(Task<bool> command, std::string failed) {
    const bool made = co_await std::move(command);
    _message = made ? QString() : ToQt(failed);
    emit changed();
}

Task<> ZorvShopScreens::LoadPass() {
    co_await _pass.CheckBP();
    emit changed();
}

Task<> ZorvShopScreens::LoadClan() {
    const MireloResult result =
        co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Clans), {{"type", "1"}});
    const std::optional<zv_ClanInfo> clan = result.isError() ? std::nullopt : zv_ClanInfo::FromAnswer(result.RawText);
    if (!clan) {
        _clanName.clear();
        emit changed();
        co_return;
    }
    _clanName = ToQt(clan->Name);
    _clanMembers = QString("%1/%2").arg(clan->Members.size()).arg(_maxClanMembers);
    _clanTag = ToQt(clan->Tag);
    // A colour out of the list is white.
    const bool known = clan->TagColor >= 0 && clan->TagColor < static_cast<int>(_clanColors.size());
    _clanColor = known ? ToQt(_clanColors[static_cast<size_t>(clan->TagColor)].substr(0, 7)) : QString("#FFFFFF");
    _clanScore = QString::number(clan->Score);
    emit changed();
}

}  // namespace pelmix
