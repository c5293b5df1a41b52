// The battle pass as client and account server read it: a season's levels, 100 experience apart on the ladder, each
// with a reward on the free or the premium track, and what the pass and its skips cost. The player's progress
// (`SeasonInfo`) is the server's: it rides in his meta data, and only the pass commands and match reports change it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/economy/economy.h"

namespace pelmix::shooter {

enum class BPItemType : int32_t { Free = 0, Premium = 1 };

struct BPItemInfo {
    int ID = 0;
    int LevelID = 1;
    shooter::BPItemType BPItemType = shooter::BPItemType::Free;
    ShopItemType Type = ShopItemType::CoinPack;
    int CoinType = 0;
    std::string ItemName;
    int ScoreNeeded = 0;
    bool Claimed = false;

    bool IsReached(int passXp) const { return passXp >= ScoreNeeded; }
    JsonValue ToJson() const;
    static BPItemInfo FromJson(const JsonValue& value);
};

struct PassData {
    int Season = 1;
    std::vector<BPItemInfo> Items;
    // ISO-8601, UTC.
    std::string EndDate;

    JsonValue ToJson() const;
    static PassData FromJson(const JsonValue& value);
};

struct zv_BattlePassData {
    int ScoreDifference = 100;
    int PassCost = 500;
    int PassCoinType = 0;
    int SkipCost = 10;
    int SkipCoinType = 0;
    // A season's levels as the content gives them; none makes the server's own eight.
    std::vector<BPItemInfo> BPLevels;

    static zv_BattlePassData FromJson(const JsonValue& value);
};

// The player's progress in a season.
struct SeasonProgress {
    int CurrentSeason = 0;
    int PassXP = 0;
    int Pass = 0;
    std::vector<bool> Claims;
    // The part of `PassXP` that skips bought: a coin reward is paid only at a level that the rest reaches, so that
    // no skip pays back more than it cost.
    int SkippedXP = 0;

    // Whether the experience of matches reaches the level, as a coin reward asks.
    bool EarnedUpTo(const BPItemInfo& level) const { return PassXP - SkippedXP >= level.ScoreNeeded; }
    // From the meta data text's "rawData.SeasonData"; a new record when there is none.
    static SeasonProgress FromMeta(std::string_view meta);
    // The meta data text with this as its season, the rest as it was.
    std::string IntoMeta(std::string_view meta) const;
    JsonValue ToJson() const;
};

// (levels × 100) − 100.
int GetMaxLevelScore(const std::vector<BPItemInfo>& levels);
// The 0-based level that the experience has reached.
int GetBPLevelID(const std::vector<BPItemInfo>& levels, int passXp);

}  // namespace pelmix::shooter
