// The battle pass: the season kept by the server, buying the pass, skipping levels and claiming rewards.
#include "services/shooter-accounts/accounts_server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <fmt/chrono.h>

#include "platform/json/json_value.h"
#include "services/shooter-accounts/account_helpers.h"

namespace pelmix::shooter {

using namespace accounts;

namespace {

// SeedSeason turns this into seconds: 30 days of 86400 are 2,592,000 seconds after the moment of
// the call.
constexpr int SeasonDays = 30;
constexpr int SeedLevels = 8;

// "yyyy-MM-ddTHH:mm:ssZ" in Unix seconds; nothing when it reads otherwise.
std::optional<int64_t> EndSeconds(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%dZ", &year, &month, &day, &hour, &minute, &second) != 6) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return std::nullopt;
    // Dividing a duration by one second leaves a plain number: "1970-01-02T01:00:00Z" is one day,
    // 86400, and one hour, 3600, so 90000.
    return std::chrono::sys_days(date).time_since_epoch() / std::chrono::seconds(1) + hour * 3600 + minute * 60 +
           second;
}

}  // namespace

// Builds a season as a value and stores nothing: the caller saves it and puts it into _season. The
// end is counted from the clock's present time, not from the end of the season before.
PassData ShooterAccountsServer::SeedSeason(int number) const {
    const zv_BattlePassData& pass = _settings.Content.BattlePass;
    PassData season{.Season = number};
    const int64_t end = _clock.UtcNow().UnixSeconds() + int64_t{SeasonDays} * 86400;
    const std::chrono::sys_seconds endTime{std::chrono::seconds(end)};
    // EndSeconds reads this text back, so the two patterns have to change together.
    season.EndDate = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", endTime);
    // Levels from the settings win and are copied as they stand; the made-up ones below serve only
    // when there are none.
    if (!pass.BPLevels.empty()) {
        season.Items = pass.BPLevels;
        return season;
    }
    // Eight levels, free and premium in turn: coins on the free track, the shop's items on the premium one.
    std::vector<const CatalogueItem*> items;
    for (const CatalogueItem& item : _settings.Content.Catalogue.Items) {
        if (item.Unlockability.CanBePurchased() && item.Unlockability.UnlockMethod != UnlockMethod::Hidden) {
            items.push_back(&item);
        }
    }
    for (int i = 0; i < SeedLevels; ++i) {
        // LevelID counts from 1 and the score from 0: with a ScoreDifference of 1000, level 1
        // needs 0 and level 8 needs 7000.
        BPItemInfo level{.LevelID = i + 1,
                         .BPItemType = i % 2 == 0 ? BPItemType::Free : BPItemType::Premium,
                         .ScoreNeeded = i * pass.ScoreDifference};
        if (i % 2 == 1 && !items.empty()) {
            // The premium levels have i = 1, 3, 5 and 7, so i / 2 gives 0, 1, 2 and 3; with three
            // items the fourth level wraps round to item 0.
            const CatalogueItem& item = *items[static_cast<size_t>(i / 2) % items.size()];
            level.Type = item.Unlockability.ItemType;
            level.ID = item.ID;
            level.ItemName = item.Name;
        } else {
            // A premium level lands here too when nothing is for sale. The ID is a place in
            // CoinsPacks, which is how a claim reads it.
            const auto& packs = _settings.Content.Catalogue.Shop.CoinsPacks;
            level.Type = ShopItemType::CoinPack;
            level.ID = 0;
            level.ItemName = std::to_string(packs.empty() ? 0 : packs[0].GetCoins()) + " Coins";
        }
        season.Items.push_back(level);
    }
    return season;
}

// Works out progress without saving it. An account last seen in an earlier season starts again
// with only the season number set, so a new season needs no pass over all the accounts.
SeasonProgress ShooterAccountsServer::ProgressOf(const ShooterAccount& account) const {
    SeasonProgress progress = SeasonProgress::FromMeta(account.Meta);
    if (progress.CurrentSeason < _season.Season) progress = {.CurrentSeason = _season.Season};
    // Claims runs parallel to the season's Items. The claim command indexes it without a check of
    // its own, so it must be as long; flags already there are kept and new places are unclaimed.
    progress.Claims.resize(_season.Items.size(), false);
    return progress;
}

// Commands "4", "5" and "6" work on a copy of the account and on a list of balances, and share the
// commit at the end. A refusal on the way returns before it and so leaves the account as it was.
HttpResponse ShooterAccountsServer::Season(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    if (IsBanned(*caller)) return Refused(403, "The account is banned.");
    const std::string type = Field(form, "type");
    // A season that has ended gives way to the next, with the same levels, when it is next asked for.
    if (const auto end = EndSeconds(_season.EndDate); end && *end <= _clock.UtcNow().UnixSeconds()) {
        PassData next = SeedSeason(_season.Season + 1);
        // SeedSeason may have filled in the settings' levels or made-up ones; the running season's
        // take their place.
        next.Items = _season.Items;
        _store.Save({{SeasonKind, "current", next.ToJson().ToString()}});
        _season = std::move(next);
    }
    // The season is read after the change above, so the answer is never one whose end was found to
    // have passed.
    if (type == "3") return {.Status = 200, .Body = _season.ToJson().ToString(), .ContentType = "application/json"};
    if (type == "7") {
        if (caller->Status != static_cast<int32_t>(AccountRole::Admin)) return Refused(403, "Admins only.");
        // Starts the next season whatever the end date says. Accounts are not touched: ProgressOf
        // resets each one when it sees the higher number.
        PassData next = SeedSeason(_season.Season + 1);
        next.Items = _season.Items;
        _store.Save({{SeasonKind, "current", next.ToJson().ToString()}});
        _season = std::move(next);
        return {.Status = 200, .Body = _season.ToJson().ToString(), .ContentType = "application/json"};
    }
    const zv_BattlePassData& pass = _settings.Content.BattlePass;
    const zv_EconomyCatalogue& catalogue = _settings.Content.Catalogue;
    ShooterAccount account = *caller;
    SeasonProgress progress = ProgressOf(account);
    std::vector<int64_t> balances = LoginBalances(account.Coins, catalogue.Coins.size());
    // Takes the whole amount or nothing: from 500, a cost of 200 leaves 300, while 600 returns
    // false and leaves 500. The test for a negative coin comes first, because the cast to size_t
    // would make it a huge index.
    const auto pay = [&](int coin, int64_t amount) {
        if (coin < 0 || static_cast<size_t>(coin) >= balances.size() || balances[static_cast<size_t>(coin)] < amount) {
            return false;
        }
        balances[static_cast<size_t>(coin)] -= amount;
        return true;
    };
    if (type == "4") {
        // Asked before paying, so that an owner is not charged again.
        if (progress.Pass != 0) return Refused(409, "The pass is owned.");
        if (!pay(pass.PassCoinType, pass.PassCost)) return Refused(402, "Not enough coins.");
        progress.Pass = 1;
    } else if (type == "5") {
        const std::optional<int64_t> count = ParseInt(Field(form, "levels"));
        // With eight levels and an index of 2 from GetBPLevelID, the level is 3 and 5 are left to
        // skip.
        const int level = GetBPLevelID(_season.Items, progress.PassXP) + 1;
        const int left = static_cast<int>(_season.Items.size()) - level;
        if (!count || *count < 1 || *count > left) return Refused(400, "That many levels are not left.");
        // The count is already held to the levels left, and the product is made in 64 bits, so a
        // large SkipCost does not overflow an int.
        if (!pay(pass.SkipCoinType, int64_t{pass.SkipCost} * *count)) return Refused(402, "Not enough coins.");
        // Each level skipped is a level's experience: the rewards of the levels it passes are reached. It is kept
        // apart too, so that their coins wait for the matches that reach them.
        const int bought = pass.ScoreDifference * static_cast<int>(*count);
        // With a ScoreDifference of 1000, three levels add 3000 to both numbers, and the
        // difference between them stays the same.
        progress.PassXP += bought;
        progress.SkippedXP += bought;
    } else if (type == "6") {
        const std::optional<int64_t> levelId = ParseInt(Field(form, "level"));
        // The number is taken as a place in Items counted from 1; it is not looked up among the
        // LevelIDs.
        if (!levelId || *levelId < 1 || *levelId > static_cast<int64_t>(_season.Items.size())) {
            return Refused(404, "No such level.");
        }
        const size_t at = static_cast<size_t>(*levelId - 1);
        const BPItemInfo& level = _season.Items[at];
        if (!level.IsReached(progress.PassXP)) return Refused(403, "The level is not reached.");
        if (level.BPItemType == BPItemType::Premium && progress.Pass == 0) return Refused(403, "The pass is needed.");
        if (level.Type == ShopItemType::CoinPack) {
            const auto& packs = catalogue.Shop.CoinsPacks;
            // Coins leave no trace in Purchases, so the flag in Claims is what stops a second
            // payment. The range test has to come before the pack is read by its ID.
            if (progress.Claims[at] || level.ID < 0 || level.ID >= static_cast<int>(packs.size())) {
                return Refused(409, "Already claimed.");
            }
            // Coins bought back by a skip would make coins from nothing: they wait, unclaimed, for the matches.
            if (!progress.EarnedUpTo(level))
                return Refused(403, "The level's coins come with the matches that reach it.");
            // A negative CoinType means coin 0, and a coin beyond the list makes the list grow
            // with zeros.
            const size_t coin = static_cast<size_t>(std::max(0, level.CoinType));
            if (coin >= balances.size()) balances.resize(coin + 1, 0);
            balances[coin] += packs[static_cast<size_t>(level.ID)].GetCoins();
        } else {
            // For an item, Purchases decides and not the flag: one that was bought in the shop
            // meanwhile is refused here as well.
            if (IsItemPurchased(account.Purchases, level.Type, level.ID)) return Refused(409, "Already claimed.");
            account.Purchases += CompilePurchases({{static_cast<int>(level.Type), level.ID}});
        }
        progress.Claims[at] = true;
    } else {
        return Refused(400, "Unknown season command.");
    }
    // Balances and progress go back into the copy before Commit; the answer is then made from that
    // same copy.
    account.Coins = CoinsText(balances);
    account.Meta = progress.IntoMeta(account.Meta);
    Commit(account);
    const JsonValue answer = JsonValue::Object(
        {{"SeasonData", progress.ToJson()}, {"coins", account.Coins}, {"purchases", account.Purchases}});
    return {.Status = 200, .Body = answer.ToString(), .ContentType = "application/json"};
}

}  // namespace pelmix::shooter
