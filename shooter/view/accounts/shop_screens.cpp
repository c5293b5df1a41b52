/*
 * Keeps the account windows' state for the shop, the checkout, vouchers, questions and the clan
 * tab, and hands it to the view as lists and maps. BuildData copies the catalogue into _items,
 * InstanceItems makes a card in cacheUI for each listed product, and each card works out in Setup
 * whether it is owned, buyable or locked by level. A purchase goes from the card's OnBuy through
 * PreviewItem to _checkout, whose onItemPurchased callback sets up the same cards again. Network
 * reads and timed banners run in _scope, which ForgetAccount cancels before it resets the shared
 * state.
 */
#include "shooter/view/accounts/shop_screens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>
#include <algorithm>
#include <cctype>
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

// What is sold, or with free listing also what is free; neither what is hidden nor, unless the settings show it,
// what only a level gives.
bool ShooterShopScreens::IsListed(const ShopProductData& product) const {
    const ZORVItemUnlockability& unlock = product.UnlockabilityInfo;
    const zv_ShopData& shop = _catalogue.Shop;
    if (unlock.UnlockMethod == UnlockMethod::Hidden) return false;
    if (unlock.UnlockMethod == UnlockMethod::LevelUpOnly && !shop.showBlockedByLevelOnly) return false;
    return (unlock.Price >= 1 && unlock.CanBePurchased()) || shop.ShowFreeItems;
}

ShooterShopScreens::ShooterShopScreens(Clock& clock, Executor& executor, zv_DataBase& session,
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
    // Must be set before InstanceItems runs, because AddCard calls it for each card. The cards
    // hold a reference to this screen.
    ItemPrefab = [this] { return std::make_unique<zv_ShopItemUI>(*this); };
    // The content is loaded before the screen is made.
    BuildData();
    InstanceItems();
    SetUpUI();
    // The expiry picker starts at a week.
    _expirationPicker.OnPickChange("7", Now());
    _checkout.Changed = [this] { emit changed(); };
    // The cards show what the purchase opened, in the order they stand.
    _checkout.onItemPurchased = [this] { SetUpCardsAgain(); };
}

// Works on the existing cards instead of making new ones, so the order stays and no new shuffle
// happens. Setup gets a reference to the card's own Info, so its first assignment copies the
// product onto itself.
void ShooterShopScreens::SetUpCardsAgain() {
    for (const auto& card : cacheUI) {
        card->Setup(card->Info);
        // The preview offers no second purchase of what was just bought.
        if (infoPreviewData && infoPreviewData->Type == card->TypeID && infoPreviewData->ID == card->ID) {
            Preview(card->Info, card->isOwned, card->canPurchase);
        }
    }
    emit changed();
}

void ShooterShopScreens::OnShown() {
    AccountRead();
}

// Resets every tab's state to that of a fresh screen. Cancelling comes first, so no late answer
// writes the old account's data back. The cards are made again near the end, when the session's
// user and the filter are those they should reflect.
void ShooterShopScreens::ForgetAccount() {
    // The requests still under way unwind, each taking its loading mark with it.
    _scope.Cancel();
    _checkout.Close();
    CloseQuestion();
    _tab = _staffTab = 0;
    _category = 0;
    _ownedOnly = false;
    sortByType = ShopItemType::None;
    _noCoins.clear();
    _banner.clear();
    _voucherMessage.clear();
    _redeemedProducts.clear();
    // redeem clears this only once its voucher is answered. Left set after a cancelled request, it
    // would refuse every code of the next account.
    _redeeming = false;
    _skipCount = 0;
    _claimedName.clear();
    _message.clear();
    _clanName.clear();
    _clanTag.clear();
    _clanMembers.clear();
    _clanScore.clear();
    _found.reset();
    _adminLog.clear();
    _ticketId.reset();
    _admin.ForgetTickets();
    _voucherList.clear();
    _itemSelector.Clear();
    _expirationPicker.OnPickChange("7", Now());
    _userRows.clear();
    _currentPage = 1;
    _pages = 0;
    _firstFetch = _listAsked = false;
    _paginationText.clear();
    _totals.reset();
    _diagnostic = {};
    _diagnosticRun = false;
    InstanceItems();
    RenewView();
}

// Called whenever the screen is shown. Cards depend on the account's score and purchases, so they
// are set up again first; then the pass or the clan is loaded if its tab is open.
void ShooterShopScreens::AccountRead() {
    SetUpCardsAgain();
    // The tab shown reads what it shows again: a clan made or a level reached meanwhile.
    if (_tab == 1) _scope.Spawn(LoadPass());
    if (_tab == 2) _scope.Spawn(LoadClan());
}

namespace {

// The level table counts in 32 bits; a larger score is past its last level anyway.
int SaturatedScore(int64_t score) {
    // A negative score counts as 0, and 3,000,000,000 becomes 2,147,483,647. Casting without the
    // clamp could turn a high score into a negative number.
    return static_cast<int>(std::clamp<int64_t>(score, 0, std::numeric_limits<int>::max()));
}

// Gives an empty value for a file that cannot be opened, without a word, and for one that does not
// parse, with a warning. Callers test IsList before they iterate, so a missing file just yields no
// bars.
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

// One generator for every shop screen of the program, for the shop's shuffle.
std::mt19937& ShopChance() {
    // Seeded once, at the first call, and kept for the life of the program, so each shuffle
    // continues the sequence instead of starting it again.
    static std::mt19937 chance{std::random_device{}()};
    return chance;
}

// The type's name with a blank before each capital: WeaponCamo as WEAPON CAMO.
QString TypeLabel(ShopItemType type) {
    static const std::map<ShopItemType, const char*> Names = {{ShopItemType::Weapon, "Weapon"},
                                                              {ShopItemType::WeaponCamo, "WeaponCamo"},
                                                              {ShopItemType::PlayerSkin, "PlayerSkin"},
                                                              {ShopItemType::Emblem, "Emblem"},
                                                              {ShopItemType::CallingCard, "CallingCard"}};
    const auto found = Names.find(type);
    std::string label;
    for (const char letter : std::string(found != Names.end() ? found->second : "Item")) {
        if (std::isupper(static_cast<unsigned char>(letter)) && !label.empty()) label += ' ';
        label += letter;
    }
    return ToQt(ToUpper(label));
}

// The image slot of each type: 1 for operators (and, in the preview, emblems), 2 for camos, 0 for the rest.
int IconSlot(ShopItemType type, bool preview) {
    if (type == ShopItemType::PlayerSkin || (preview && type == ShopItemType::Emblem)) return 1;
    return type == ShopItemType::WeaponCamo ? 2 : 0;
}

}  // namespace

// The shop preview's bars: a gun's damage, fire rate, accuracy and weight; an operator's health, speed,
// regeneration and noise, read from his template where it says them and from the player's defaults where not.
std::map<std::pair<ShopItemType, int>, ShooterShopScreens::PreviewBars> ShooterShopScreens::PreviewBarsIn(
    const std::filesystem::path& content) {
    std::map<std::pair<ShopItemType, int>, ShooterShopScreens::PreviewBars> bars;
    const JsonValue game = ReadJson(content / "GameData.json");
    if (game["AllWeapons"].IsList()) {
        // The position in the list serves as the product's ID, and Preview looks the bars up by
        // type and that ID. Entries must therefore stand in the same order as the catalogue's IDs.
        // A gun with Damage 35 and Weight 2 gets bars of 0.35 and 0.5.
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
            // These defaults give bars of 0.8 (100 / 125), 0.9 (4.5 / 5) and 0.6 (3 / 5). Stronger
            // operators can pass 1, as 150 health gives 1.2; Preview clamps the fill to 1 when it
            // shows it.
            double health = 100, walk = 4.5, regeneration = 3;
            const JsonValue body = ReadJson(content / "templates" / (player["Prefab"].AsString() + ".json"));
            if (body["components"].IsList()) {
                for (const JsonValue& part : body["components"].AsList()) {
                    // Each read passes the current value as the fallback, so a component without
                    // the field changes nothing. If several components name it, the last one
                    // counts.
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

// Fills _items by type: weapons, operators, camos, then emblems and calling cards if the settings
// show them. Hidden and unlisted products are included as well; the filtering happens when the
// cards are made. Starting from an empty list also undoes an earlier shuffle.
void ShooterShopScreens::BuildData() {
    _items.clear();
    const auto add = [&](ShopItemType type, bool shown) {
        for (const CatalogueItem& item : _catalogue.Items) {
            if (item.Unlockability.ItemType != type || !shown) continue;
            // The camo at 0 stands for none.
            if (type == ShopItemType::WeaponCamo && item.ID == 0) continue;
            _items.push_back({item.Name, type, item.ID, item.Unlockability});
        }
    };
    add(ShopItemType::Weapon, true);
    add(ShopItemType::PlayerSkin, true);
    add(ShopItemType::WeaponCamo, true);
    add(ShopItemType::Emblem, _catalogue.Shop.showEmeblemsInShop);
    add(ShopItemType::CallingCard, _catalogue.Shop.showEmeblemsInShop);
}

void ShooterShopScreens::InstanceItems() {
    CleanPanel();
    // A Fisher-Yates shuffle: the last open place swaps with a random one at or before it, then
    // the range shrinks by one, which makes all orders equally likely. It reorders _items itself,
    // so a category chosen later shows its products in the shuffled order. With a category chosen
    // nothing is shuffled.
    if (sortByType == ShopItemType::None && _catalogue.Shop.randomizeItemsInShop) {
        for (size_t n = _items.size(); n > 1; --n) {
            const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(ShopChance());
            std::swap(_items[k], _items[n - 1]);
        }
    }
    for (size_t i = 0; i < _items.size(); ++i) {
        const ShopProductData& product = _items[i];
        if (!IsListed(product)) continue;
        if (sortByType != ShopItemType::None && sortByType != product.Type) continue;
        AddCard(product, i);
    }
    emit changed();
}

// `position` is the product's index in _items, not its place among the cards. Only the product at
// index 0 goes into the preview, with owned and buyable both off until previewCard or
// SetUpCardsAgain passes the card's own marks.
void ShooterShopScreens::AddCard(const ShopProductData& product, size_t position) {
    std::unique_ptr<zv_ShopItemUI> card = ItemPrefab();
    card->Setup(product);
    cacheUI.push_back(std::move(card));
    if (position == 0) Preview(product, false, false);
}

// "ALL" takes index 0, so a category of the settings stands one place later here than in its own
// list. ChangeCategory relies on that shift.
void ShooterShopScreens::SetUpUI() {
    _categories = {"ALL"};
    for (const ShopCategoryInfo& category : _catalogue.Shop.categorys) _categories << ToQt(ToUpper(category.Name));
    emit changed();
}

bool ShooterShopScreens::LockShown() const {
    return !_catalogue.Shop.allowPurchasesWithoutAccount && !_session.IsUserLogged();
}

// The order matters: the cards are made from _items, so the catalogue has to be copied first.
void ShooterShopScreens::rebuild() {
    BuildData();
    InstanceItems();
    SetUpUI();
}

void ShooterShopScreens::ChangeCategory(int index) {
    // The buttons offer only the categories there are.
    if (index < 0 || index > static_cast<int>(_catalogue.Shop.categorys.size())) return;
    _category = index;
    _ownedOnly = false;
    // Button 0 shows everything and button n stands for category n - 1: with four categories, 0 to
    // 4 are valid and 3 reads categorys[2]. The bound above therefore lets the index equal the
    // list's size.
    sortByType = index == 0 ? ShopItemType::None : _catalogue.Shop.categorys[static_cast<size_t>(index - 1)].itemType;
    InstanceItems();
}

// Does not ask IsListed, so unlocked items the shop leaves out, such as free or level-only ones,
// do appear here. Hidden ones stay out even when unlocked. The category of -1 matches no button.
void ShooterShopScreens::showInventory() {
    _ownedOnly = true;
    _category = -1;
    CleanPanel();
    for (size_t i = 0; i < _items.size(); ++i) {
        if (IsUnlockedFor(_items[i]) && _items[i].UnlockabilityInfo.UnlockMethod != UnlockMethod::Hidden) {
            AddCard(_items[i], i);
        }
    }
    emit changed();
}

void ShooterShopScreens::previewCard(int index) {
    if (index < 0 || index >= static_cast<int>(cacheUI.size())) return;
    const zv_ShopItemUI& card = *cacheUI[static_cast<size_t>(index)];
    Preview(card.Info, card.isOwned, card.canPurchase);
}

void ShooterShopScreens::buyCard(int index) {
    if (index >= 0 && index < static_cast<int>(cacheUI.size())) cacheUI[static_cast<size_t>(index)]->OnBuy();
}

// One entry for each coin the product accepts, with the price converted into that coin's amount.
// The index in Coins is the coin's ID, here as in the wallet.
QStringList ShooterShopScreens::ShowPrices(const ZORVItemUnlockability& unlockability) const {
    QStringList prices;
    for (int coin = 0; coin < static_cast<int>(_catalogue.Coins.size()); ++coin) {
        if (!unlockability.AllowsCoin(coin)) continue;
        const ZORVCoin& data = _catalogue.Coins[static_cast<size_t>(coin)];
        prices << QString("%1 %2").arg(data.DoConversion(unlockability.Price)).arg(ToQt(data.Acronym));
    }
    return prices;
}

void ShooterShopScreens::Preview(const ShopProductData& product, bool isOwned, bool canPurchase) {
    infoPreviewData = product;
    _previewOwned = isOwned;
    _previewCanPurchase = canPurchase;
    emit changed();
}

QVariantMap ShooterShopScreens::Preview() const {
    if (!infoPreviewData) return {};
    const ShopProductData& shown = *infoPreviewData;
    // Weapons and operators show their bars; a camo or a badge only its picture.
    const bool info = shown.Type == ShopItemType::Weapon || shown.Type == ShopItemType::PlayerSkin;
    QVariantList bars;
    // Products without bars, and types that show none, give an empty list. Both conditions are
    // needed, since the iterator may be read only when the search found something.
    if (const auto found = _bars.find({shown.Type, shown.ID}); info && found != _bars.end()) {
        for (const auto& [label, fill] : found->second) {
            bars.append(QVariantMap{{"label", ToQt(label)}, {"fill", std::clamp(fill, 0.0, 1.0)}});
        }
    }
    return {{"type", static_cast<int>(shown.Type)},
            {"id", shown.ID},
            {"name", ToQt(ToUpper(shown.Name))},
            {"typeText", TypeLabel(shown.Type)},
            {"PreviewIcons", IconSlot(shown.Type, true)},
            {"InfoPanel", info},
            {"bars", bars},
            {"owned", _previewOwned},
            {"previewPriceUI", ShowPrices(shown.UnlockabilityInfo).join("  ")},
            {"buyable", _previewCanPurchase && !_previewOwned}};
}

void ShooterShopScreens::ShowCurrentPreview() {
    if (!infoPreviewData) return;
    if (!_session.IsUserLogged()) return NeedAccount();
    PreviewItem(*infoPreviewData);
}

void ShooterShopScreens::NeedAccount() {
    Log::Warning("You has to be login in order to make a purchase.");
    ShowBanner("You need an account to make purchases.");
}

void ShooterShopScreens::NoCoinsWindow(const ShopProductData& product) {
    // In each coin that may pay: "You need 1000 more SK or 600 more GH."
    QStringList missing;
    for (int coin = 0; coin < static_cast<int>(_catalogue.Coins.size()); ++coin) {
        if (!product.UnlockabilityInfo.AllowsCoin(coin)) continue;
        const ZORVCoin& data = _catalogue.Coins[static_cast<size_t>(coin)];
        // The price is converted before the balance is taken off, so both are in the same coin: a
        // converted price of 1500 against a balance of 500 leaves 1000. Coins that already cover
        // the price are left out, and if that leaves none the general sentence is shown.
        const int64_t need =
            data.DoConversion(product.UnlockabilityInfo.Price) - zv_UserWallet::GetCoins(_session, coin);
        if (need > 0) missing << QString("%1 more %2").arg(need).arg(ToQt(data.Acronym));
    }
    _noCoins = missing.isEmpty() ? QString("You don't have enough coins.") : "You need " + missing.join(" or ") + ".";
    emit changed();
}

void ShooterShopScreens::closeNoCoins() {
    _noCoins.clear();
    emit changed();
}

void ShooterShopScreens::redeem(const QString& code) {
    // A second tap while the first is answered would be told the voucher is his already.
    if (code.trimmed().isEmpty() || _redeeming) return;
    if (!_session.IsUserLogged()) return ShowBanner("You need an account to make purchases.");
    _redeeming = true;
    emit changed();
    _scope.Spawn([](ShooterShopScreens* self, std::string code) -> Task<> {
        const VoucherRedemption redemption = co_await self->_vouchers.VerifyVoucher(std::move(code));
        // The mark is released as soon as the answer is there, whatever it says. The message is
        // shown for refused codes too, while the product list is emptied first and filled only
        // when a voucher came back.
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

QString ShooterShopScreens::pasteClipboard() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void ShooterShopScreens::closeRedeemed() {
    _redeemedProducts.clear();
    _voucherMessage.clear();
    emit changed();
}

// For coin packs the ID is an index into CoinsPacks, not a catalogue ID, so it is checked against
// that list. Anything unknown still gets a name, "Coins" or for instance "Item 7", so a redeemed
// voucher lists all its products.
QString ShooterShopScreens::ProductName(const ShopProductData& product) const {
    if (product.Type == ShopItemType::CoinPack) {
        const auto& packs = _catalogue.Shop.CoinsPacks;
        return product.ID >= 0 && product.ID < static_cast<int>(packs.size())
                   ? ToQt(packs[static_cast<size_t>(product.ID)].Name)
                   : QString("Coins");
    }
    const CatalogueItem* item = _catalogue.Find(product.Type, product.ID);
    return item ? ToQt(item->Name) : QString("Item %1").arg(product.ID);
}

void ShooterShopScreens::ShowBanner(const std::string& text) {
    _banner = ToQt(ToUpper(text));
    emit changed();
    // The clearing waits in _scope, so the call returns at once and the banner goes after three
    // seconds. ForgetAccount cancels the wait and empties the banner itself.
    _scope.Spawn([](ShooterShopScreens* self) -> Task<> {
        co_await Delay(3s);
        self->_banner.clear();
        emit self->changed();
    }(this));
}

// Derives the level from the score and the purchase from the user's purchase list, then leaves the
// verdict to the product's own rule. Cards and inventory both go through here, so they agree on
// what is unlocked.
LockReason ShooterShopScreens::GetLockReason(const ShopProductData& product) const {
    const int level = _catalogue.LevelID(SaturatedScore(_session.LocalUser().Score));
    const bool purchased = IsItemPurchased(_session.LocalUser().Purchases, product.Type, product.ID);
    return product.UnlockabilityInfo.GetLockReason(level, purchased);
}

bool ShooterShopScreens::IsUnlockedFor(const ShopProductData& product) const {
    return GetLockReason(product) == LockReason::None;
}

// The rows stand in the order of cacheUI, and previewCard and buyCard take their index into that
// same list. Reordering the rows here would make a tap hit another card.
QVariantList ShooterShopScreens::Items() const {
    QVariantList cards;
    for (const auto& card : cacheUI) cards.append(card->View());
    return cards;
}

// Settles a card in one of three states. `purchase` is never true without `blocked`, so exactly
// one of BuyUI, OwnedUI and levelBlockUI comes out true. A level-only item for level 12, seen by a
// player at level 5, is blocked but not for sale: it shows the level block and "Level 12".
void zv_ShopItemUI::Setup(const ShopProductData& product) {
    Info = product;
    ID = product.ID;
    TypeID = product.Type;
    NameText = ToQt(ToUpper(product.Name));
    typeText = TypeLabel(product.Type);
    const ZORVItemUnlockability& unlock = product.UnlockabilityInfo;
    const UnlockMethod method = unlock.UnlockMethod;
    const LockReason reason = _manager.GetLockReason(product);
    const bool purchased = IsItemPurchased(_manager.Session().LocalUser().Purchases, product.Type, product.ID);
    // Blocked while a purchase or a level is wanting; a guest has bought nothing, whatever his level.
    bool blocked = method != UnlockMethod::UnlockedByDefault && reason != LockReason::None;
    bool purchase = blocked && method != UnlockMethod::LevelUpOnly;
    StateText = "Owned";
    if (reason == LockReason::Level) StateText = QString("Level %1").arg(unlock.UnlockAtLevel);
    if (reason == LockReason::None && !purchased) StateText = "Unlocked";
    // Acts only on a guest whose level or lack of a lock left the card open. For the methods that
    // involve a purchase it turns the card back into one for sale, with its prices, and OnBuy then
    // asks him for an account.
    if (!blocked && !_manager.Session().IsUserLogged() &&
        (method == UnlockMethod::PurchasedOnly || method == UnlockMethod::PurchasedOrLevelUp ||
         method == UnlockMethod::Hidden)) {
        blocked = purchase = true;
    }
    // What is sold and also opens at a level says that level under its price.
    FreeAtText = purchase && reason == LockReason::NoPurchasedAndLevel
                     ? QString("Free at level %1").arg(unlock.UnlockAtLevel)
                     : QString();
    priceUI = purchase ? _manager.ShowPrices(unlock) : QStringList();
    BuyUI = BuyButton = purchase;
    OwnedUI = !blocked;
    levelBlockUI = blocked && !purchase;
    isOwned = !blocked;
    canPurchase = purchase;
    Icons = IconSlot(product.Type, false);
}

// The checks run from the login to the funds to the checkout, and the first that fails shows its
// own notice. The login comes first because a guest should hear about the account, not about
// missing coins.
void zv_ShopItemUI::OnBuy() {
    if (!_manager.Session().IsUserLogged()) return _manager.NeedAccount();
    if (!zv_UserWallet::HasFundsFor(_manager.Session(), _manager.Catalogue(), Info.UnlockabilityInfo)) {
        return _manager.NoCoinsWindow(Info);
    }
    _manager.PreviewItem(Info);
}

QVariantMap zv_ShopItemUI::View() const {
    return {{"id", ID},
            {"type", static_cast<int>(TypeID)},
            {"name", ToQt(Info.Name)},
            {"NameText", NameText},
            {"typeText", typeText},
            {"Icons", Icons},
            {"freeAt", FreeAtText},
            {"state", StateText},
            {"buyable", BuyButton},
            {"BuyUI", BuyUI},
            {"owned", OwnedUI},
            {"levelBlock", levelBlockUI},
            {"prices", priceUI}};
}

// Lists every coin of the catalogue, also those at zero, as in "500 SK   20 GH".
QString ShooterShopScreens::Wallet() const {
    QStringList parts;
    for (int coin = 0; coin < static_cast<int>(_catalogue.Coins.size()); ++coin) {
        parts << QString("%1 %2")
                     .arg(zv_UserWallet::GetCoins(_session, coin))
                     .arg(ToQt(_catalogue.Coins[static_cast<size_t>(coin)].Acronym));
    }
    return parts.join("   ");
}

QString ShooterShopScreens::CheckoutName() const {
    return _checkout.ItemInCart() ? ToQt(ToUpper(_checkout.ItemInCart()->Name)) : QString();
}

QVariantList ShooterShopScreens::BuyButtons() const {
    QVariantList buttons;
    for (const auto& button : _checkout.Buttons()) {
        // The price text carries the game's rich-text markup and is turned into HTML, which the Qt
        // view can render.
        buttons.append(QVariantMap{{"coin", button.CoinID},
                                   {"text", ToQt(GameRichTextToHtml(button.PriceText))},
                                   {"enabled", button.Interactable}});
    }
    return buttons;
}

// Here `price` is already in the coin's own amount and is not converted again. 300 against a
// balance of 120 gives "You need 180 more" with the coin's acronym. An empty string means the
// funds suffice or the coin is unknown.
std::string ShooterShopScreens::Shortfall(int price, int coinId) const {
    const ZORVCoin* coin = _catalogue.Coin(coinId);
    const int64_t missing = price - zv_UserWallet::GetCoins(_session, coinId);
    if (!coin || missing <= 0) return {};
    return fmt::format("You need {} more {}.", missing, coin->Acronym);
}

// Replaces whatever question is open, callback included. Clearing _onInput makes this a yes/no
// question; a leftover text callback would make answerInput treat it as one that wants input.
void ShooterShopScreens::Ask(QString question, std::function<void()> yes, QString yesText, QString detail) {
    _question = std::move(question);
    _questionDetail = std::move(detail);
    _questionYes = std::move(yesText);
    _onYes = std::move(yes);
    _onInput = nullptr;
    emit changed();
}

void ShooterShopScreens::AskText(QString question, std::function<void(std::string)> then, QString yesText) {
    Ask(std::move(question), nullptr, std::move(yesText));
    // Has to follow Ask, which clears _onInput.
    _onInput = std::move(then);
    emit changed();
}

void ShooterShopScreens::CloseQuestion() {
    _question.clear();
    _questionDetail.clear();
    _onYes = nullptr;
    _onInput = nullptr;
    emit changed();
}

// The callback is taken out before CloseQuestion, which would erase it, and called after, so it
// may open a further question without having it closed again. A "no" simply drops it.
void ShooterShopScreens::answer(bool yes) {
    auto then = std::exchange(_onYes, nullptr);
    CloseQuestion();
    if (yes && then) then();
}

void ShooterShopScreens::answerInput(bool yes, const QString& text) {
    auto then = std::exchange(_onInput, nullptr);
    // Without a text callback the open question is a yes/no one, so the reply goes to answer.
    // Otherwise the trimmed text is passed on, and only after a yes.
    if (!then) return answer(yes);
    CloseQuestion();
    if (yes) then(ToStd(text.trimmed()));
}

void ShooterShopScreens::openTab(int tab) {
    // The staff tab is the last one, and everyone else is held to the tab before it, whatever
    // number the view sends.
    _tab = std::clamp(tab, 0, IsStaff() ? StaffTabIndex : StaffTabIndex - 1);
    _message.clear();
    if (_tab == 1) _scope.Spawn(LoadPass());
    if (_tab == 2) _scope.Spawn(LoadClan());
    emit changed();
}

void ShooterShopScreens::PreviewItem(const ShopProductData& product, int /*position*/) {
    _checkout.Checkout(product);
}

void ShooterShopScreens::closeCheckout() {
    _checkout.Close();
    emit changed();
}

// Closes one layer per call: the missing-coins notice, then the question, then the checkout. An
// open question counts as answered with no, which also discards a text callback. False means
// nothing was open, so the caller can use the back step itself.
bool ShooterShopScreens::TakeBack() {
    if (!_noCoins.isEmpty()) {
        closeNoCoins();
    } else if (!_question.isEmpty()) {
        answer(false);
    } else if (_checkout.IsOpen()) {
        closeCheckout();
    } else {
        return false;
    }
    return true;
}

Task<> ShooterShopScreens::LoadClan() {
    const MireloResult result =
        co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Clans), {{"type", "1"}});
    // An error and an answer that holds no clan end the same way, with the name emptied. The
    // remaining fields are written only when a clan was read.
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
