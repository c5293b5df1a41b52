#include "shooter/view/accounts/shop_screens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>
#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>

#include "platform/async/date_time.h"
#include "platform/async/wait.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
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
      _clock(clock),
      _clanColors(std::move(clanColors)),
      _maxClanMembers(maxClanMembers),
      _checkout(clock, executor, session, catalogue),
      _pass(session),
      _admin(session),
      _vouchers(session),
      _itemSelector(catalogue),
      _scope(clock, executor) {
    for (const CatalogueItem& item : _catalogue.Items) {
        if (IsListed(item)) _order.push_back({item.Unlockability.ItemType, item.ID});
    }
    if (_catalogue.Shop.randomizeItemsInShop) {
        std::mt19937 chance(static_cast<uint32_t>(clock.UtcNow().UnixSeconds()));
        std::ranges::shuffle(_order, chance);
    }
    // The expiry picker starts at a week.
    _expirationPicker.OnPickChange("7", Now());
    _checkout.Changed = [this] { emit changed(); };
    // The cards are made again from the account after each purchase.
    _checkout.onItemPurchased = [this] { emit changed(); };
}

namespace {

// The level table counts in 32 bits; a larger score is past its last level anyway.
int SaturatedScore(int64_t score) {
    return static_cast<int>(std::clamp<int64_t>(score, 0, std::numeric_limits<int>::max()));
}

JsonValue ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    try {
        return in ? JsonValue::Parse(text.str()) : JsonValue();
    } catch (const JsonError& error) {
        Log::Warning("[Accounts] {} is unusable: {}", file.filename().string(), error.what());
        return {};
    }
}

// "WeaponCamo" as WEAPON CAMO.
QString TypeLabel(ShopItemType type) {
    static const std::map<ShopItemType, const char*> Names = {{ShopItemType::Weapon, "WEAPON"},
                                                              {ShopItemType::WeaponCamo, "WEAPON CAMO"},
                                                              {ShopItemType::PlayerSkin, "PLAYER SKIN"},
                                                              {ShopItemType::Emblem, "EMBLEM"},
                                                              {ShopItemType::CallingCard, "CALLING CARD"}};
    const auto found = Names.find(type);
    return found != Names.end() ? found->second : "ITEM";
}

}  // namespace

// The shop preview's bars: a gun's damage, fire rate, accuracy and weight; an operator's health, speed,
// regeneration and noise, read from his template where it says them and from the player's defaults where not.
std::map<std::pair<ShopItemType, int>, ZorvShopScreens::PreviewBars> ZorvShopScreens::PreviewBarsIn(
    const std::filesystem::path& content) {
    std::map<std::pair<ShopItemType, int>, ZorvShopScreens::PreviewBars> bars;
    const JsonValue game = ReadJson(content / "GameData.json");
    if (game["AllWeapons"].IsList()) {
        int id = 0;
        for (const JsonValue& gun : game["AllWeapons"].AsList()) {
            // The content counts accuracy in percent.
            bars[{ShopItemType::Weapon, id++}] = {{"DAMAGE:", gun["Damage"].AsDouble() / 100},
                                                  {"FIRE RATE:", gun["FireRate"].AsDouble()},
                                                  {"ACCURACY:", gun["Accuracy"].AsDouble() / 100},
                                                  {"WEIGHT:", gun["Weight"].AsDouble() * 0.25}};
        }
    }
    const JsonValue selector = ReadJson(content / "PlayerSelector.json");
    if (selector["AllPlayers"].IsList()) {
        int id = 0;
        for (const JsonValue& player : selector["AllPlayers"].AsList()) {
            double health = 100, walk = 4.5, regeneration = 3;
            const JsonValue body = ReadJson(content / "templates" / (player["Prefab"].AsString() + ".json"));
            if (body["components"].IsList()) {
                for (const JsonValue& part : body["components"].AsList()) {
                    health = part["maxHealth"].AsDouble(health);
                    walk = part["WalkSpeed"].AsDouble(walk);
                    regeneration = part["RegenerationSpeed"].AsDouble(regeneration);
                }
            }
            bars[{ShopItemType::PlayerSkin, id++}] = {
                {"HEALTH:", health / 125}, {"SPEED:", walk / 5}, {"REGENERATION:", regeneration / 5}, {"NOISE:", 0.9}};
        }
    }
    return bars;
}

QStringList ZorvShopScreens::Categories() const {
    QStringList names{"ALL"};
    for (const ShopCategoryInfo& category : _catalogue.Shop.categorys) names << ToQt(ToUpper(category.Name));
    return names;
}

bool ZorvShopScreens::LockShown() const {
    return !_catalogue.Shop.allowPurchasesWithoutAccount && !_session.IsUserLogged();
}

void ZorvShopScreens::changeCategory(int index) {
    _category = std::clamp(index, 0, static_cast<int>(_catalogue.Shop.categorys.size()));
    _ownedOnly = false;
    emit changed();
}

void ZorvShopScreens::showInventory() {
    _ownedOnly = true;
    _category = -1;
    emit changed();
}

void ZorvShopScreens::previewItem(int type, int itemId) {
    if (!_catalogue.Find(static_cast<ShopItemType>(type), itemId)) return;
    _previewed = std::pair{static_cast<ShopItemType>(type), itemId};
    emit changed();
}

QVariantMap ZorvShopScreens::Preview() const {
    // The first card when nothing was chosen yet.
    std::optional<std::pair<ShopItemType, int>> shown = _previewed;
    if (!shown) {
        const QVariantList items = Items();
        if (items.isEmpty()) return {};
        const QVariantMap first = items.front().toMap();
        shown = std::pair{static_cast<ShopItemType>(first["type"].toInt()), first["id"].toInt()};
    }
    const CatalogueItem* item = _catalogue.Find(shown->first, shown->second);
    if (!item) return {};
    const bool owned = IsUnlockedFor(*item);
    QVariantList bars;
    if (const auto found = _bars.find(*shown); found != _bars.end()) {
        for (const auto& [label, fill] : found->second) {
            bars.append(QVariantMap{{"label", ToQt(label)}, {"fill", std::clamp(fill, 0.0, 1.0)}});
        }
    }
    const ZORVCoin* coin = _catalogue.Coin(0);
    return {{"type", static_cast<int>(shown->first)},
            {"id", shown->second},
            {"name", ToQt(ToUpper(item->Name))},
            {"typeText", TypeLabel(shown->first)},
            {"bars", bars},
            {"owned", owned},
            {"price", QString("%1 %2")
                          .arg(coin ? coin->DoConversion(item->Unlockability.Price) : item->Unlockability.Price)
                          .arg(coin ? ToQt(coin->Acronym) : QString())},
            {"buyable", !owned && item->Unlockability.CanBePurchased() && item->Unlockability.Price >= 1}};
}

void ZorvShopScreens::showCurrentPreview() {
    const QVariantMap shown = Preview();
    if (shown.isEmpty()) return;
    if (!_session.IsUserLogged()) {
        Log::Warning("You has to be login in order to make a purchase.");
        return ShowBanner("You need an account to make purchases.");
    }
    checkout(shown["type"].toInt(), shown["id"].toInt());
}

void ZorvShopScreens::redeem(const QString& code) {
    // A second tap while the first is answered would be told the voucher is his already.
    if (code.trimmed().isEmpty() || _redeeming) return;
    if (!_session.IsUserLogged()) return ShowBanner("You need an account to make purchases.");
    _redeeming = true;
    emit changed();
    _scope.Spawn([](ZorvShopScreens* self, std::string code) -> Task<> {
        const VoucherRedemption redemption = co_await self->_vouchers.VerifyVoucher(std::move(code));
        self->_redeeming = false;
        self->_voucherMessage = ToQt(redemption.Message);
        self->_redeemedProducts.clear();
        if (redemption.Voucher) {
            for (const ShopProductData& product : GetVoucherData(*redemption.Voucher).Products) {
                self->_redeemedProducts << self->ProductName(product);
            }
        }
        emit self->changed();
    }(this, ToStd(code)));
}

QString ZorvShopScreens::pasteClipboard() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void ZorvShopScreens::closeRedeemed() {
    _redeemedProducts.clear();
    _voucherMessage.clear();
    emit changed();
}

QString ZorvShopScreens::ProductName(const ShopProductData& product) const {
    if (product.Type == ShopItemType::CoinPack) {
        const auto& packs = _catalogue.Shop.CoinsPacks;
        return product.ID >= 0 && product.ID < static_cast<int>(packs.size())
                   ? ToQt(packs[static_cast<size_t>(product.ID)].Name)
                   : QString("Coins");
    }
    const CatalogueItem* item = _catalogue.Find(product.Type, product.ID);
    return item ? ToQt(item->Name) : QString("Item %1").arg(product.ID);
}

void ZorvShopScreens::ShowBanner(const std::string& text) {
    _banner = ToQt(ToUpper(text));
    emit changed();
    _scope.Spawn([](ZorvShopScreens* self) -> Task<> {
        co_await Delay(3s);
        self->_banner.clear();
        emit self->changed();
    }(this));
}

bool ZorvShopScreens::IsUnlockedFor(const CatalogueItem& item) const {
    const int level = _catalogue.LevelID(SaturatedScore(_session.LocalUser().Score));
    const bool purchased = IsItemPurchased(_session.LocalUser().Purchases, item.Unlockability.ItemType, item.ID);
    return item.Unlockability.GetLockReason(level, purchased) == LockReason::None;
}

QVariantList ZorvShopScreens::Items() const {
    QVariantList items;
    const int level = _catalogue.LevelID(SaturatedScore(_session.LocalUser().Score));
    const std::optional<ShopItemType> sortByType =
        _category > 0 ? std::optional(_catalogue.Shop.categorys[static_cast<size_t>(_category - 1)].itemType)
                      : std::nullopt;
    for (const auto& [type, id] : _order) {
        const CatalogueItem* item = _catalogue.Find(type, id);
        if (!item) continue;
        if (sortByType && type != *sortByType) continue;
        if (_ownedOnly && !IsUnlockedFor(*item)) continue;
        const bool owned = IsItemPurchased(_session.LocalUser().Purchases, type, id);
        const LockReason reason = item->Unlockability.GetLockReason(level, owned);
        QString state = "Owned";
        if (reason == LockReason::Level) state = QString("Level %1").arg(item->Unlockability.UnlockAtLevel);
        if (reason == LockReason::NoPurchased) state = QString::number(item->Unlockability.Price);
        // Bought now, or free at its level.
        if (reason == LockReason::NoPurchasedAndLevel) {
            state = QString("%1 or Level %2").arg(item->Unlockability.Price).arg(item->Unlockability.UnlockAtLevel);
        }
        if (reason == LockReason::None && !owned) state = "Unlocked";
        // Blocked while a purchase or a level is wanting; a guest has bought nothing, whatever his level.
        const UnlockMethod method = item->Unlockability.UnlockMethod;
        bool blocked = method != UnlockMethod::UnlockedByDefault && reason != LockReason::None;
        bool purchase = blocked && method != UnlockMethod::LevelUpOnly;
        if (!blocked && !_session.IsUserLogged() &&
            (method == UnlockMethod::PurchasedOnly || method == UnlockMethod::PurchasedOrLevelUp ||
             method == UnlockMethod::Hidden)) {
            blocked = purchase = true;
            state = QString::number(item->Unlockability.Price);
        }
        // The price in each coin that may pay it.
        QStringList prices;
        for (int coin = 0; purchase && coin < static_cast<int>(_catalogue.Coins.size()); ++coin) {
            if (!item->Unlockability.AllowsCoin(coin)) continue;
            const ZORVCoin& data = _catalogue.Coins[static_cast<size_t>(coin)];
            prices << QString("%1 %2").arg(data.DoConversion(item->Unlockability.Price)).arg(ToQt(data.Acronym));
        }
        items.append(QVariantMap{{"id", id},
                                 {"type", static_cast<int>(type)},
                                 {"name", ToQt(item->Name)},
                                 {"typeText", TypeLabel(type)},
                                 // What is sold and also opens at a level says that level under its price.
                                 {"freeAt", purchase && reason == LockReason::NoPurchasedAndLevel
                                                ? QString("Free at level %1").arg(item->Unlockability.UnlockAtLevel)
                                                : QString()},
                                 {"state", state},
                                 {"buyable", purchase},
                                 {"owned", !blocked},
                                 {"levelBlock", blocked && !purchase},
                                 {"prices", prices}});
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

std::string ZorvShopScreens::Shortfall(int price, int coinId) const {
    const ZORVCoin* coin = _catalogue.Coin(coinId);
    const int64_t missing = price - zv_UserWallet::GetCoins(_session, coinId);
    if (!coin || missing <= 0) return {};
    return fmt::format("You need {} more {}.", missing, coin->Acronym);
}

void ZorvShopScreens::Ask(QString question, std::function<void()> yes, QString yesText, QString detail) {
    _question = std::move(question);
    _questionDetail = std::move(detail);
    _questionYes = std::move(yesText);
    _onYes = std::move(yes);
    _onInput = nullptr;
    emit changed();
}

void ZorvShopScreens::answer(bool yes) {
    auto then = std::exchange(_onYes, nullptr);
    _onInput = nullptr;
    _question.clear();
    emit changed();
    if (yes && then) then();
}

void ZorvShopScreens::answerInput(bool yes, const QString& text) {
    auto then = std::exchange(_onInput, nullptr);
    if (!then) return answer(yes);
    _question.clear();
    emit changed();
    if (yes) then(ToStd(text.trimmed()));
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
    _previewed = std::pair{static_cast<ShopItemType>(type), itemId};
    _checkout.Checkout({item->Name, item->Unlockability.ItemType, itemId, item->Unlockability});
}

void ZorvShopScreens::closeCheckout() {
    _checkout.Close();
    emit changed();
}

bool ZorvShopScreens::TakeBack() {
    if (!_question.isEmpty()) {
        answer(false);
    } else if (_checkout.IsOpen()) {
        closeCheckout();
    } else {
        return false;
    }
    return true;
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
