#include "shooter/view/accounts/shop_screens.h"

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

namespace {

// The level table counts in 32 bits; a larger score is past its last level anyway.
int SaturatedScore(int64_t score) {
    return static_cast<int>(std::clamp<int64_t>(score, 0, std::numeric_limits<int>::max()));
}

std::string PlayTimeText(int64_t minutes) {
    return fmt::format("{:02}h:{:02}m", minutes / 60, minutes % 60);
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

void ZorvShopScreens::setCategory(int index) {
    _category = std::clamp(index, 0, static_cast<int>(_catalogue.Shop.categorys.size()));
    _ownedOnly = false;
    emit changed();
}

void ZorvShopScreens::showOwned() {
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

void ZorvShopScreens::buyPreview() {
    const QVariantMap shown = Preview();
    if (shown.isEmpty()) return;
    if (!_session.IsUserLogged()) {
        Log::Warning("You has to be login in order to make a purchase.");
        return ShowBanner("You need an account to make purchases.");
    }
    checkout(shown["type"].toInt(), shown["id"].toInt());
}

void ZorvShopScreens::redeem(const QString& code) {
    if (code.trimmed().isEmpty()) return;
    if (!_session.IsUserLogged()) return ShowBanner("You need an account to make purchases.");
    _scope.Spawn([](ZorvShopScreens* self, std::string code) -> Task<> {
        const VoucherRedemption redemption = co_await self->_vouchers.Redeem(std::move(code));
        self->_voucherMessage = ToQt(redemption.Message);
        emit self->changed();
    }(this, ToStd(code.trimmed())));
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
    const std::optional<ShopItemType> only =
        _category > 0 ? std::optional(_catalogue.Shop.categorys[static_cast<size_t>(_category - 1)].itemType)
                      : std::nullopt;
    for (const auto& [type, id] : _order) {
        const CatalogueItem* item = _catalogue.Find(type, id);
        if (!item) continue;
        if (only && type != *only) continue;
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
        items.append(
            QVariantMap{{"id", id},
                        {"type", static_cast<int>(type)},
                        {"name", ToQt(item->Name)},
                        {"typeText", TypeLabel(type)},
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
        // What the reward is, as a word and a picture beside its name.
        static const std::map<ShopItemType, std::pair<const char*, const char*>> Kinds = {
            {ShopItemType::Weapon, {"WEAPON", "crosshairs"}},
            {ShopItemType::WeaponCamo, {"CAMO", "palette"}},
            {ShopItemType::PlayerSkin, {"OPERATOR", "account-star"}},
            {ShopItemType::Emblem, {"EMBLEM", "shield"}},
            {ShopItemType::CallingCard, {"CALLING CARD", "account-card-details"}},
            {ShopItemType::CoinPack, {"COINS", "cash-multiple"}}};
        const auto kind = Kinds.find(level.Type);
        levels.append(QVariantMap{{"level", level.LevelID},
                                  {"name", name},
                                  {"kind", kind != Kinds.end() ? kind->second.first : "REWARD"},
                                  {"icon", kind != Kinds.end() ? kind->second.second : "gift"},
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
    if (!_pass.Season()) return {};
    return ToQt(GameRichTextToHtml(fmt::format("<b><color=#EB611A>Season:</color></b> {}", _pass.Season()->Season)));
}

QString ZorvShopScreens::TimeText() const {
    if (!_pass.Season()) return {};
    const std::optional<DateTime> end = DateTime::Parse(_pass.Season()->EndDate);
    if (!end) return {};
    const int64_t days = (end->UnixSeconds() - _clock.UtcNow().UnixSeconds()) / 86400;
    return ToQt(GameRichTextToHtml(fmt::format("<b><color=#EB611A>Time Remaining:</color></b> {} Days", days)));
}

QString ZorvShopScreens::PassTypeText() const {
    return ToQt(GameRichTextToHtml(std::string("<b><color=#EB611A>Battle Pass:</color></b> ") +
                                   (HasPass() ? "<color=#FF00F1>Premium</color>" : "Free")));
}

int ZorvShopScreens::SkipMax() const {
    if (!_pass.Season() || _pass.Season()->Items.empty()) return 0;
    const int level = GetBPLevelID(_pass.Season()->Items, _pass.Progress().PassXP) + 1;
    return std::max(0, static_cast<int>(_pass.Season()->Items.size()) - level);
}

QString ZorvShopScreens::SkipCostText() const {
    return ToQt(zv_BattlePassManager::SkipCostText(_skipCount, _passData.SkipCost));
}

QString ZorvShopScreens::PassPrice() const {
    const ZORVCoin* coin = _catalogue.Coin(_passData.PassCoinType);
    return QString("%1 %2").arg(_passData.PassCost).arg(coin ? ToQt(coin->Acronym) : QString());
}

std::string ZorvShopScreens::Shortfall(int price, int coinId) const {
    const ZORVCoin* coin = _catalogue.Coin(coinId);
    const int64_t missing = price - zv_UserWallet::GetCoins(_session, coinId);
    if (!coin || missing <= 0) return {};
    return fmt::format("You need {} more {}.", missing, coin->Acronym);
}

void ZorvShopScreens::Ask(QString question, std::function<void()> yes, QString yesText) {
    _question = std::move(question);
    _questionYes = std::move(yesText);
    _onYes = std::move(yes);
    emit changed();
}

void ZorvShopScreens::answer(bool yes) {
    auto then = std::exchange(_onYes, nullptr);
    _question.clear();
    emit changed();
    if (yes && then) then();
}

QVariantMap ZorvShopScreens::Found() const {
    if (!_found) return {};
    const auto& user = *_found;
    const MireloAccountRole* role = _session.Data().GetRole(user.Role);
    // The coins as the panel lists them: "- [Sekke: 500] " for each.
    std::string coins;
    for (size_t i = 0; i < user.Coins.size(); ++i) {
        const ZORVCoin* coin = _catalogue.Coin(static_cast<int>(i));
        coins += fmt::format("- [{}: <b>{}</b>] ", coin ? coin->CoinName : std::to_string(i), user.Coins[i]);
    }
    const auto date = user.rawData.find("user_date");
    const auto plain = [](const std::string& text) { return ToQt(EscapeMarkup(text)); };
    return {{"name", plain(user.NickName)},
            {"login", plain(user.LoginName)},
            {"lines",
             QStringList{"<b>Name:</b> " + plain(user.NickName), QString("<b>Kills:</b> %1").arg(user.Kills),
                         QString("<b>Deaths:</b> %1").arg(user.Deaths), QString("<b>Score:</b> %1").arg(user.Score),
                         "<b>IP:</b> " + plain(user.SavedIP.empty() ? std::string("hidden") : user.SavedIP),
                         "<b>Role:</b> " + (role ? plain(role->RoleName) : QString("None")),
                         ToQt("<b>Play Time:</b> " + PlayTimeText(user.PlayTime)), "<b>Coins:</b> " + ToQt(coins),
                         "<b>Register Date:</b> " + plain(date != user.rawData.end() ? date->second : std::string())}},
            {"role", user.Role},
            {"banned", role && ToLower(role->RoleKey) == "banned"},
            {"coins", user.Coins.empty() ? 0 : static_cast<qlonglong>(user.Coins.front())}};
}

QVariantList ZorvShopScreens::Roles() const {
    QVariantList roles;
    const auto& list = _session.Data().roles;
    for (size_t i = 0; i < list.size(); ++i) {
        if (ToLower(list[i].RoleKey) == "banned") continue;
        roles.append(QVariantMap{{"status", static_cast<int>(i)}, {"name", ToQt(ToUpper(list[i].RoleName))}});
    }
    return roles;
}

QStringList ZorvShopScreens::CoinNames() const {
    QStringList names;
    for (const ZORVCoin& coin : _catalogue.Coins) names << ToQt(coin.CoinName);
    return names;
}

void ZorvShopScreens::search(const QString& name) {
    if (!name.trimmed().isEmpty()) _scope.Spawn(Search(ToStd(name.trimmed())));
}

void ZorvShopScreens::ban(const QString& reason) {
    if (!_found) {
        _adminLog = "Don't have any user to ban";
        return emit changed();
    }
    const MireloAccountRole* role = _session.Data().GetRole(_found->Role);
    const std::string key = role ? ToLower(role->RoleKey) : std::string();
    if (key == "admin") {
        _adminLog = "Admins can't be banned.";
    } else if (key == "moderator" && !IsAdmin()) {
        _adminLog = "You have to be logged as Admin to ban a Moderator.";
    } else if (reason.trimmed().isEmpty()) {
        _adminLog = "Write an reason to ban this user.";
    } else {
        return Ask(
            ToQt("Ban " + _found->NickName + "?"),
            [this, reason = ToStd(reason.trimmed())] { _scope.Spawn(Ban(reason)); }, "Ban");
    }
    emit changed();
}

void ZorvShopScreens::unBan() {
    if (!_found || !Found()["banned"].toBool()) return;
    Ask(
        ToQt("Restore " + _found->NickName + " account?"),
        [this] {
            _scope.Spawn([](ZorvShopScreens* self) -> Task<> {
                self->_adminLog = ToQt(co_await self->_admin.UnBan(self->_found->LoginName));
                self->_found = co_await self->_admin.Search(self->_found->LoginName);
                emit self->changed();
            }(this));
        },
        "Restore");
}

void ZorvShopScreens::changeRole(int status) {
    if (!_found || _found->LoginName.empty()) return;
    const MireloAccountRole* role = _session.Data().GetRole(status);
    const std::string key = role ? ToLower(role->RoleKey) : std::string();
    if ((key == "admin" || key == "moderator") && !IsAdmin()) {
        _adminLog = "Only Admins can rise other Admins or Moderators.";
        return emit changed();
    }
    Ask(
        "Change account role?",
        [this, status] {
            _scope.Spawn([](ZorvShopScreens* self, int status) -> Task<> {
                if (co_await self->_admin.ChangeStatus(self->_found->LoginName, status)) {
                    self->_found->Role = status;
                    self->_adminLog = "Player role changed.";
                } else {
                    self->_adminLog = "The role was not changed.";
                }
                emit self->changed();
            }(this, status));
        },
        "Change");
}

void ZorvShopScreens::resetStats() {
    if (!_found || _found->NickName.empty()) return Log::Info("There's not user selected.");
    Ask(
        "Reset user statistics?",
        [this] {
            _scope.Spawn([](ZorvShopScreens* self) -> Task<> {
                if (co_await self->_admin.ResetStats(self->_found->ID)) {
                    self->_found->Kills = self->_found->Deaths = self->_found->Score = self->_found->PlayTime = 0;
                    self->_adminLog = "Player stats updated.";
                } else {
                    self->_adminLog = "The statistics were not reset.";
                }
                emit self->changed();
            }(this));
        },
        "Reset");
}

void ZorvShopScreens::changeCoins(int coinId, const QString& amount, bool add) {
    bool number = false;
    const qlonglong value = amount.trimmed().toLongLong(&number);
    if (!number || value < 1) return Log::Info("Coins have to be > 0 to request an update operation.");
    if (!_found || _found->LoginName.empty()) return;
    Ask("Confirm Operation", [this, coinId, value, add] { _scope.Spawn(AddCoins(coinId, value, add)); }, "Confirm");
}

void ZorvShopScreens::openStaffTab(int tab) {
    _staffTab = std::clamp(tab, 0, 4);
    if (_staffTab == 1) _scope.Spawn(LoadTickets());
    if (_staffTab == 2) _scope.Spawn(LoadVouchers());
    // The list's first page and the totals once; later pages only by the page buttons.
    if (_staffTab == 3 && !_listAsked) {
        _listAsked = true;
        _scope.Spawn(GetUserList());
        _scope.Spawn(GetDataBaseStats());
    }
    if (_staffTab == 4 && !_diagnosticRun) runDiagnostic();
    emit changed();
}

Task<> ZorvShopScreens::GetUserList() {
    std::optional<AdminUserPage> page = co_await _admin.UserList(usersPerPage, _currentPage);
    _firstFetch = true;
    // No page keeps the rows shown.
    if (page) {
        _userRows = std::move(page->Users);
        _pages = static_cast<int>((page->Total + usersPerPage - 1) / usersPerPage);
        _paginationText = QString("%1/%2").arg(_currentPage).arg(_pages);
    }
    emit changed();
}

Task<> ZorvShopScreens::GetDataBaseStats() {
    if (std::optional<BackendTotals> totals = co_await _admin.Statistics()) _totals = *totals;
    emit changed();
}

void ZorvShopScreens::changePage(bool forward) {
    if (_pages < 1) return;
    if (forward && _currentPage < _pages) {
        ++_currentPage;
    } else if (!forward && _currentPage >= 2) {
        --_currentPage;
    } else {
        return;
    }
    _scope.Spawn(GetUserList());
}

void ZorvShopScreens::viewUser(const QString& loginName) {
    _staffTab = 0;
    search(loginName);
    emit changed();
}

QVariantList ZorvShopScreens::UserRows() const {
    QVariantList rows;
    for (const AdminUserRow& user : _userRows) {
        const MireloAccountRole* role = _session.Data().GetRole(user.Status);
        rows.append(QVariantMap{{"id", static_cast<qlonglong>(user.Id)},
                                {"login", ToQt(user.LoginName)},
                                {"nick", ToQt(user.Nick)},
                                {"kills", static_cast<qlonglong>(user.Kills)},
                                {"score", static_cast<qlonglong>(user.Score)},
                                {"role", role ? ToQt(role->RoleName) : QString("None")},
                                {"items", user.Purchases},
                                {"playTime", ToQt(PlayTimeText(user.PlayTime))}});
    }
    return rows;
}

QVariantMap ZorvShopScreens::Totals() const {
    if (!_totals) return {};
    return {{"players", static_cast<qlonglong>(_totals->Players)},
            {"lastPlayers", static_cast<qlonglong>(_totals->LastPlayers)},
            {"banned", static_cast<qlonglong>(_totals->Banned)},
            {"playTime", ToQt(PlayTimeText(_totals->Minutes))}};
}

void ZorvShopScreens::runDiagnostic() {
    _diagnosticRun = true;
    _diagnostic = {};
    _adminLog = "Checking the backend...";
    emit changed();
    _scope.Spawn([](ZorvShopScreens* self) -> Task<> {
        self->_diagnostic = co_await self->_admin.RunDiagnostic(self->_gameVersion);
        self->_adminLog = ToQt(self->_diagnostic.PanelLog);
        emit self->changed();
    }(this));
}

QVariantList ZorvShopScreens::DiagnosticRows() const {
    QVariantList rows;
    for (const DiagnosticReport::Line& line : _diagnostic.Results) {
        rows.append(QVariantMap{{"title", ToQt(line.Title)}, {"value", ToQt(line.Value)}, {"mark", line.Mark}});
    }
    return rows;
}

QVariantList ZorvShopScreens::Tickets() const {
    QVariantList tickets;
    for (const SupportTicketInfo& ticket : _admin.Tickets()) {
        tickets.append(QVariantMap{
            {"id", static_cast<qlonglong>(ticket.Id)}, {"title", ToQt(ticket.Title)}, {"user", ToQt(ticket.User)}});
    }
    return tickets;
}

QVariantMap ZorvShopScreens::Ticket() const {
    for (const SupportTicketInfo& ticket : _admin.Tickets()) {
        if (_ticketId && ticket.Id == *_ticketId) {
            return {{"title", ToQt(ticket.Title)},
                    {"message", ToQt(ticket.Message)},
                    {"user", ToQt(ticket.User)},
                    {"reply",
                     ToQt(ticket.Reply.empty() ? std::string(zv_AdminOperations::ReplyPlaceholder) : ticket.Reply)}};
        }
    }
    return {};
}

void ZorvShopScreens::selectTicket(int id) {
    _ticketId = id;
    emit changed();
}

void ZorvShopScreens::replyTicket(const QString& reply) {
    if (!_ticketId || reply.trimmed().isEmpty()) return;
    _scope.Spawn([](ZorvShopScreens* self, int64_t id, std::string reply) -> Task<> {
        // Neither separator of the lists may stand in the answer.
        reply = ReplaceAll(ReplaceAll(reply, "|", ""), "&&", "");
        if (co_await self->_admin.Reply(id, reply)) {
            self->_ticketId.reset();
            self->_adminLog = "The ticket was answered.";
            co_await self->LoadTickets();
        } else {
            self->_adminLog = "The answer was not sent.";
        }
        emit self->changed();
    }(this, *_ticketId, ToStd(reply.trimmed())));
}

Task<> ZorvShopScreens::LoadTickets() {
    if (!co_await _admin.LoadTickets()) _adminLog = "The tickets could not be loaded.";
    emit changed();
}

QVariantList ZorvShopScreens::Vouchers() const {
    QVariantList vouchers;
    for (const VoucherJson& voucher : _voucherList) {
        vouchers.append(QVariantMap{
            {"id", static_cast<qlonglong>(voucher.id)},
            {"name", ToQt(voucher.name)},
            {"detail",
             ToQt(fmt::format("{} used of {} · until {} · by {}", voucher.usages,
                              voucher.usage_limit < 1 ? std::string("unlimited") : std::to_string(voucher.usage_limit),
                              voucher.expiration, voucher.creator))}});
    }
    return vouchers;
}

Task<> ZorvShopScreens::LoadVouchers() {
    const auto list = co_await _vouchers.Fetch();
    if (list) {
        _voucherList = *list;
    } else {
        _adminLog = "The vouchers could not be loaded.";
    }
    emit changed();
}

void ZorvShopScreens::createVoucher(const QString& name, const QString& description, const QString& usage,
                                    const QString& products, const QString& expiration) {
    if (name.trimmed().isEmpty()) {
        _adminLog = "Voucher name can't be empty";
        return emit changed();
    }
    VoucherJson voucher{.name = ToStd(name.trimmed()),
                        .description = ToStd(description.trimmed()),
                        .usage_limit = usage.trimmed().toLongLong(),
                        .products = ToStd(products.trimmed()),
                        .expiration = expiration.trimmed().isEmpty() ? "unlimited" : ToStd(expiration.trimmed())};
    _scope.Spawn([](ZorvShopScreens* self, VoucherJson voucher) -> Task<> {
        self->_adminLog = ToQt((co_await self->_vouchers.Create(voucher)).Message);
        co_await self->LoadVouchers();
    }(this, std::move(voucher)));
}

void ZorvShopScreens::deleteVoucher(int id) {
    Ask(
        "Delete this voucher?",
        [this, id] {
            _scope.Spawn([](ZorvShopScreens* self, int64_t id) -> Task<> {
                self->_adminLog =
                    co_await self->_vouchers.Delete(id) ? "Voucher deleted." : "The voucher was not deleted.";
                co_await self->LoadVouchers();
            }(this, id));
        },
        "Delete");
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

Task<> ZorvShopScreens::AddCoins(int coinId, int64_t amount, bool add) {
    // The server's total, or nothing changed.
    const std::optional<int64_t> total = co_await _admin.UpdateCoins(_found->ID, coinId, amount, add);
    if (total) _found->SetCoinLocally(coinId, *total);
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
    _previewed = std::pair{static_cast<ShopItemType>(type), itemId};
    _checkout.Checkout({item->Name, item->Unlockability.ItemType, itemId, item->Unlockability});
}

void ZorvShopScreens::closeCheckout() {
    _checkout.Close();
    emit changed();
}

void ZorvShopScreens::claim(int levelId) {
    _scope.Spawn(Claim(levelId));
    emit changed();
}

Task<> ZorvShopScreens::Claim(int levelId) {
    QString name;
    for (const QVariant& level : Levels()) {
        if (level.toMap()["level"].toInt() == levelId) name = level.toMap()["name"].toString();
    }
    const bool made = co_await _pass.UnlockBPLevel(levelId);
    _message = made ? QString() : QString("The reward was not claimed.");
    if (made) {
        // The pop-up stands two seconds.
        _claimedName = name;
        emit claimed();
        emit changed();
        co_await Delay(2s);
        _claimedName.clear();
    }
    emit changed();
}

void ZorvShopScreens::activatePass() {
    const std::string missing = Shortfall(_passData.PassCost, _passData.PassCoinType);
    if (!missing.empty()) return Ask(ToQt("Not enough coins for the premium pass. " + missing), {});
    Ask(QString("Buy the premium pass of this season for %1?").arg(PassPrice()),
        [this] { _scope.Spawn(RunPass(_pass.Activate(), "No Funds!")); });
}

void ZorvShopScreens::changeSkip(int delta) {
    _skipCount = std::clamp(_skipCount + delta, 0, SkipMax());
    emit changed();
}

void ZorvShopScreens::setSkip(const QString& count) {
    bool number = false;
    const int typed = count.trimmed().toInt(&number);
    _skipCount = number ? std::clamp(typed, 0, SkipMax()) : 0;
    emit changed();
}

void ZorvShopScreens::skip() {
    if (_skipCount < 1) return;
    const int levels = _skipCount;
    const int cost = levels * _passData.SkipCost;
    const ZORVCoin* coin = _catalogue.Coin(_passData.SkipCoinType);
    const std::string missing = Shortfall(cost, _passData.SkipCoinType);
    if (!missing.empty()) return Ask(ToQt("No Funds! " + missing), {});
    Ask(QString("Skip %1 levels for %2 %3?").arg(levels).arg(cost).arg(coin ? ToQt(coin->Acronym) : QString()),
        [this, levels] {
            _scope.Spawn([](ZorvShopScreens* self, int levels) -> Task<> {
                co_await self->RunPass(self->_pass.SkipTiers(levels), "No Funds!");
                self->_skipCount = 0;
                emit self->changed();
            }(this, levels));
        });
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
