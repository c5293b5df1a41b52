// The battle pass window of the shop's screens: its levels and rewards, the season's time, the premium pass and the
// skips, each asked with its price.
#include "shooter/view/accounts/shop_screens.h"

#include "platform/async/date_time.h"
#include "shooter/core/rich_text.h"

namespace pelmix {

using namespace shooter;

// Builds the whole list anew at each call, from the season, the progress and the user's purchases,
// so it holds no state of its own. Without a season it is empty.
QVariantList ShooterShopScreens::Levels() const {
    QVariantList levels;
    if (!_pass.Season()) return levels;
    for (const BPItemInfo& level : _pass.Season()->Items) {
        QString name = ToQt(level.ItemName);
        if (level.Type == ShopItemType::CoinPack) {
            // "500 Coins" in the coin's own name.
            std::string digits;
            // Gathers all the digits of the name, so a coin pack's name should hold no number but
            // its amount. With a coin named "Gem", "500 Coins" becomes "500 Gems"; a coin the
            // catalogue does not know gives "500 Coins".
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
        // A type that the table lacks still gets a row, as "REWARD" with the gift picture.
        const auto kind = Kinds.find(level.Type);
        // Several flags can hold at once. An item bought in the shop ahead of its level is both
        // `claimed` and `ownedBefore`, though not `reached`. An unlocked coin level that was only
        // skipped to is `reached` and `waitsForMatches`, but not `claimable`.
        levels.append(QVariantMap{
            {"level", level.LevelID},
            {"name", name},
            {"kind", kind != Kinds.end() ? kind->second.first : "REWARD"},
            {"icon", kind != Kinds.end() ? kind->second.second : "gift"},
            {"premium", level.BPItemType == BPItemType::Premium},
            {"reached", level.IsReached(_pass.Progress().PassXP)},
            {"claimable", _pass.CanClaim(level)},
            // Taken already: a coin reward by its claim, an item by owning it.
            {"claimed", level.Type == ShopItemType::CoinPack
                            ? level.Claimed
                            : IsItemPurchased(_session.LocalUser().Purchases, level.Type, level.ID)},
            // An item owned before its level is reached was bought in the shop, not claimed here.
            {"ownedBefore", level.Type != ShopItemType::CoinPack && !level.IsReached(_pass.Progress().PassXP) &&
                                IsItemPurchased(_session.LocalUser().Purchases, level.Type, level.ID)},
            // Coins that a skip reached, which matches have still to reach.
            {"waitsForMatches", level.Type == ShopItemType::CoinPack && !level.Claimed &&
                                    level.IsReached(_pass.Progress().PassXP) && !_pass.IsLocked(level) &&
                                    !_pass.CanClaim(level)},
            {"locked", _pass.IsLocked(level)},
            {"busy", _pass.IsBusy(level.LevelID)}});
    }
    return levels;
}

int ShooterShopScreens::MaxScore() const {
    return _pass.Season() ? GetMaxLevelScore(_pass.Season()->Items) : 0;
}

QString ShooterShopScreens::SeasonText() const {
    if (!_pass.Season()) return {};
    // The colour tag belongs to the game's rich text, which Qt does not read, hence the turn into
    // HTML.
    return ToQt(GameRichTextToHtml(fmt::format("<b><color=#EB611A>Season:</color></b> {}", _pass.Season()->Season)));
}

QString ShooterShopScreens::TimeText() const {
    if (!_pass.Season()) return {};
    const std::optional<DateTime> end = DateTime::Parse(_pass.Season()->EndDate);
    if (!end) return {};
    // Whole days, with the rest cut off: 36 hours left are 129600 / 86400 = 1, and within the last
    // 24 hours the text says 0.
    const int64_t days = (end->UnixSeconds() - _clock.UtcNow().UnixSeconds()) / 86400;
    return ToQt(GameRichTextToHtml(fmt::format("<b><color=#EB611A>Time Remaining:</color></b> {} Days", days)));
}

QString ShooterShopScreens::PassTypeText() const {
    return ToQt(GameRichTextToHtml(std::string("<b><color=#EB611A>Battle Pass:</color></b> ") +
                                   (HasPass() ? "<color=#FF00F1>Premium</color>" : "Free")));
}

// The most levels that can still be skipped. With 50 levels and GetBPLevelID giving 9, `level` is
// 10 and 40 remain. The size is cast to int before subtracting, as an unsigned difference would
// wrap round, and the floor of 0 keeps the result usable as the upper bound of std::clamp below.
int ShooterShopScreens::MaxCount() const {
    if (!_pass.Season() || _pass.Season()->Items.empty()) return 0;
    const int level = GetBPLevelID(_pass.Season()->Items, _pass.Progress().PassXP) + 1;
    return std::max(0, static_cast<int>(_pass.Season()->Items.size()) - level);
}

QString ShooterShopScreens::SkipCostText() const {
    // The coin that pays, by its short name, where the price tags of the shop show theirs.
    const ZORVCoin* coin = _catalogue.Coin(_passData.SkipCoinType);
    // Qualified to reach the manager's static function; the bare name would find this method.
    const QString cost = ToQt(zv_BattlePassManager::SkipCostText(_skipCount, _passData.SkipCost));
    return coin ? cost + " " + ToQt(coin->Acronym) : cost;
}

QString ShooterShopScreens::PassPrice() const {
    const ZORVCoin* coin = _catalogue.Coin(_passData.PassCoinType);
    return QString("%1 %2").arg(_passData.PassCost).arg(coin ? ToQt(coin->Acronym) : QString());
}

// Signals without waiting for the outcome, so that the view reads `busy` and the other flags
// again; Claim signals once more when the answer is in.
void ShooterShopScreens::claim(int levelId) {
    _scope.Spawn(Claim(levelId));
    emit changed();
}

// Looks the name up through Levels() before the wait, so the pop-up shows the same text as the
// list, coin name included, whatever changes meanwhile. An id that is not in the season leaves the
// name empty.
Task<> ShooterShopScreens::Claim(int levelId) {
    QString name;
    for (const QVariant& level : Levels()) {
        if (level.toMap()["level"].toInt() == levelId) name = level.toMap()["name"].toString();
    }
    const bool made = co_await _pass.UnlockBPLevel(levelId);
    _message = made ? QString() : QString("The reward was not claimed.");
    if (made) {
        // The pop-up stands two seconds.
        _claimedName = name;
        // The name has to be set before this, as a directly connected slot runs inside the emit.
        emit claimed();
        emit changed();
        co_await Delay(2s);
        _claimedName.clear();
    }
    emit changed();
}

// A shortfall is put up with an empty action, so there is nothing to buy from it. Otherwise the
// purchase task is only created inside the action, not while the question is being asked.
void ShooterShopScreens::activatePass() {
    const std::string missing = Shortfall(_passData.PassCost, _passData.PassCoinType);
    if (!missing.empty()) return Ask(ToQt("Not enough coins for the premium pass. " + missing), {});
    Ask(QString("Buy the premium pass of this season for %1?").arg(PassPrice()),
        [this] { _scope.Spawn(RunPass(_pass.Activate(), "No Funds!")); });
}

// Stays between 0 and MaxCount(): at a maximum of 3, one more than 3 is still 3, and one less than
// 0 is still 0.
void ShooterShopScreens::changeSkip(int delta) {
    _skipCount = std::clamp(_skipCount + delta, 0, MaxCount());
    emit changed();
}

// Text that is no whole number, or too large for an int, counts as 0, for which skip() does
// nothing. With a maximum of 40, " 7 " gives 7, "99" gives 40 and "7a" gives 0.
void ShooterShopScreens::setSkip(const QString& count) {
    bool number = false;
    const int typed = count.trimmed().toInt(&number);
    _skipCount = number ? std::clamp(typed, 0, MaxCount()) : 0;
    emit changed();
}

void ShooterShopScreens::skip() {
    if (_skipCount < 1) return;
    // Copied, so that the price, the question and the command keep the same count even if the
    // selector moves while the question stands. Five levels at 100 each are asked for as 500.
    const int levels = _skipCount;
    const int cost = levels * _passData.SkipCost;
    const ZORVCoin* coin = _catalogue.Coin(_passData.SkipCoinType);
    const std::string missing = Shortfall(cost, _passData.SkipCoinType);
    if (!missing.empty()) return Ask(ToQt("No Funds! " + missing), {});
    Ask(QString("Skip %1 levels for %2 %3?").arg(levels).arg(cost).arg(coin ? ToQt(coin->Acronym) : QString()),
        [this, levels] {
            // The lambda captures nothing and takes its values as parameters, because a coroutine
            // copies parameters into its frame, while captures would die with this temporary
            // lambda at the end of the statement.
            _scope.Spawn([](ShooterShopScreens* self, int levels) -> Task<> {
                co_await self->RunPass(self->_pass.SkipTiers(levels), "No Funds!");
                // Back to 0 whether or not the skip was made. RunPass has already signalled with
                // the old count, so a second signal follows.
                self->_skipCount = 0;
                emit self->changed();
            }(this, levels));
        });
}

// Shared by the premium pass and the skips. Task and text come by value and so live in this frame
// across the wait. A success also clears the message of an earlier failure.
Task<> ShooterShopScreens::RunPass(Task<bool> command, std::string failed) {
    const bool made = co_await std::move(command);
    _message = made ? QString() : ToQt(failed);
    emit changed();
}

// The season's texts and lists are empty until a season is there, so the view is told to read them
// again after the check, whatever it found.
Task<> ShooterShopScreens::LoadPass() {
    co_await _pass.CheckBP();
    emit changed();
}

}  // namespace pelmix
