/*
 * Keeps the client's copy of the season and of the player's progress in step with the account
 * server. CheckBP fetches the season, and until it has succeeded once there are no items to mark.
 * The commands pass through Command, which sends one form and writes the answer over the signed-in
 * user's progress, coins and purchases. The progress lives in the session's user record; the
 * season's items carry a copy of the claim flags, which both paths refresh.
 */
#include "shooter/accounts/battle_pass.h"

#include <algorithm>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/economy/economy.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {

Task<bool> zv_BattlePassManager::CheckBP() {
    const MireloResult result =
        co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Season), {{"type", "3"}});
    if (result.HTTPCode != 200) {
        Log::Warning("[BattlePass] {}", LogSafe(result.Describe()));
        co_return false;
    }
    try {
        // The assignment comes after a full parse, so an unreadable answer leaves the season
        // fetched earlier in place.
        _season = PassData::FromJson(JsonValue::Parse(result.RawText));
    } catch (const JsonError&) {
        co_return false;
    }
    SeasonInfo& progress = _session.LocalUser().metaData.rawData.SeasonData;
    // Progress of season 2 against a fetched season 3 is reset; that of an equal or later season
    // is kept.
    if (progress.CurrentSeason < _season->Season) {
        Log::Info("New Season");
        ResetBP();
    }
    // One flag for each item, so that the loop can index both lists: 3 claims for 5 items gain two
    // false ones.
    progress.Claims.resize(_season->Items.size(), false);
    for (size_t i = 0; i < _season->Items.size(); ++i) _season->Items[i].Claimed = progress.Claims[i];
    co_return true;
}

void zv_BattlePassManager::ResetBP() {
    // What the server will hold at the next command: a new season starts from nothing, its owned items kept.
    SeasonInfo& progress = _session.LocalUser().metaData.rawData.SeasonData;
    // The members not named here return to their defaults. Without a fetched season the number
    // stays as it was.
    progress = {.CurrentSeason = _season ? _season->Season : progress.CurrentSeason};
}

bool zv_BattlePassManager::CanClaim(const BPItemInfo& level) const {
    // A coin pack is judged by its claim flag, any other reward by the user's purchases.
    if (level.Type == ShopItemType::CoinPack ? level.Claimed
                                             : IsItemPurchased(_session.LocalUser().Purchases, level.Type, level.ID)) {
        return false;
    }
    // Coins come only at a level that matches reached: those of a skipped one wait for them, as the server has it.
    const SeasonInfo& progress = Progress();
    // With PassXP 500 and SkippedXP 200, coins are judged at 300 and other rewards at 500.
    const int reaching = level.Type == ShopItemType::CoinPack ? progress.PassXP - progress.SkippedXP : progress.PassXP;
    return level.IsReached(reaching) && !IsLocked(level);
}

Task<bool> zv_BattlePassManager::Activate() {
    co_return co_await Command({{"type", "4"}});
}

Task<bool> zv_BattlePassManager::SkipTiers(int levels) {
    co_return co_await Command({{"type", "5"}, {"levels", std::to_string(levels)}});
}

Task<bool> zv_BattlePassManager::UnlockBPLevel(int levelId) {
    // The insert tests and marks the level in one step, before the coroutine first waits.
    if (!_busy.insert(levelId).second) co_return false;
    const bool made = co_await Command({{"type", "6"}, {"level", std::to_string(levelId)}});
    // Freed after a refusal as well, so the level can be tried again.
    _busy.erase(levelId);
    co_return made;
}

Task<bool> zv_BattlePassManager::Command(HttpPairs form) {
    if (!_session.IsUserLogged()) co_return false;
    const MireloResult result = co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Season), form);
    if (result.HTTPCode != 200) {
        Log::Warning("[BattlePass] {}", LogSafe(result.Describe()));
        co_return false;
    }
    try {
        const JsonValue answer = JsonValue::Parse(result.RawText);
        const JsonValue& season = answer["SeasonData"];
        SeasonInfo& progress = _session.LocalUser().metaData.rawData.SeasonData;
        progress.CurrentSeason = static_cast<int>(season["CurrentSeason"].AsInt());
        progress.PassXP = static_cast<int>(season["PassXP"].AsInt());
        progress.Pass = static_cast<int>(season["Pass"].AsInt());
        progress.SkippedXP = static_cast<int>(season["SkippedXP"].AsInt());
        progress.Claims.clear();
        for (const JsonValue& claim : season["Claims"].AsList()) progress.Claims.push_back(claim.AsBool());
        if (const auto coins = LoginUserInfo::ParseCoins(answer["coins"].AsString()))
            _session.LocalUser().Coins = *coins;
        _session.LocalUser().Purchases = answer["purchases"].AsString();
        if (_season) {
            // Bounded by both lists, as the answer may hold fewer claims than the season has
            // items.
            for (size_t i = 0; i < _season->Items.size() && i < progress.Claims.size(); ++i) {
                _season->Items[i].Claimed = progress.Claims[i];
            }
        }
    } catch (const JsonError&) {
        co_return false;
    }
    // Told last, so that the listener finds progress, coins and purchases already replaced.
    if (_session.OnUpdateData) _session.OnUpdateData(_session.LocalUser());
    co_return true;
}

}  // namespace pelmix::shooter
