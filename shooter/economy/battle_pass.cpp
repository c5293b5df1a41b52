/*
 * Carries the battle pass between JSON and its structs and works out which level an amount of
 * experience reaches. The content's levels and prices are read once into zv_BattlePassData, while
 * PassData takes a season's items both ways. A player's progress sits inside a larger meta text:
 * FromMeta lifts it out, and after a change IntoMeta writes it back beside the other raw data. The
 * two functions at the end work from the number of levels alone.
 */
#include "shooter/economy/battle_pass.h"

namespace pelmix::shooter {

JsonValue BPItemInfo::ToJson() const {
    return JsonValue::Object({{"ID", ID},
                              {"LevelID", LevelID},
                              {"BPItemType", static_cast<int>(BPItemType)},
                              {"Type", static_cast<int>(Type)},
                              {"CoinType", CoinType},
                              {"ItemName", ItemName},
                              {"ScoreNeeded", ScoreNeeded},
                              {"Claimed", Claimed}});
}

// Absent fields get defaults, such as LevelID 1. Any track number but 1 reads as Free, so an
// unknown value never puts a reward on the premium track.
BPItemInfo BPItemInfo::FromJson(const JsonValue& value) {
    return {.ID = static_cast<int>(value["ID"].AsInt()),
            .LevelID = static_cast<int>(value["LevelID"].AsInt(1)),
            .BPItemType = value["BPItemType"].AsInt() == 1 ? BPItemType::Premium : BPItemType::Free,
            .Type = static_cast<ShopItemType>(value["Type"].AsInt(10)),
            .CoinType = static_cast<int>(value["CoinType"].AsInt()),
            .ItemName = value["ItemName"].AsString(),
            .ScoreNeeded = static_cast<int>(value["ScoreNeeded"].AsInt()),
            .Claimed = value["Claimed"].AsBool()};
}

JsonValue PassData::ToJson() const {
    JsonValue::Elements items;
    for (const BPItemInfo& item : Items) items.push_back(item.ToJson());
    return JsonValue::Object({{"Season", Season}, {"Items", JsonValue::List(std::move(items))}, {"EndDate", EndDate}});
}

PassData PassData::FromJson(const JsonValue& value) {
    PassData data{.Season = static_cast<int>(value["Season"].AsInt(1)), .EndDate = value["EndDate"].AsString()};
    if (value["Items"].IsList()) {
        for (const JsonValue& item : value["Items"].AsList()) data.Items.push_back(BPItemInfo::FromJson(item));
    }
    return data;
}

zv_BattlePassData zv_BattlePassData::FromJson(const JsonValue& value) {
    zv_BattlePassData data;
    // Has to be read before the levels, whose thresholds are computed from it. An absent field
    // keeps the struct's default.
    data.ScoreDifference = static_cast<int>(value["ScoreDifference"].AsInt(data.ScoreDifference));
    data.PassCost = static_cast<int>(value["PassCost"].AsInt(data.PassCost));
    data.PassCoinType = static_cast<int>(value["PassCoinType"].AsInt(data.PassCoinType));
    data.SkipCost = static_cast<int>(value["SkipCost"].AsInt(data.SkipCost));
    data.SkipCoinType = static_cast<int>(value["SkipCoinType"].AsInt(data.SkipCoinType));
    if (value["BPLevels"].IsList()) {
        int position = 0;
        for (const JsonValue& level : value["BPLevels"].AsList()) {
            BPItemInfo item = BPItemInfo::FromJson(level);
            // A level's place gives its number and its experience.
            item.LevelID = position + 1;
            // Whatever the content says for these two fields is overwritten, so the order of the
            // list matters. With a ScoreDifference of 100, the third entry gets LevelID 3 and
            // ScoreNeeded 200, and the first needs 0.
            item.ScoreNeeded = position * data.ScoreDifference;
            data.BPLevels.push_back(item);
            ++position;
        }
    }
    return data;
}

// Empty or unparsable text gives a fresh record instead of an error. Claims stays empty when no
// list is stored, so it can be shorter than the list of levels; compare sizes before indexing it.
SeasonProgress SeasonProgress::FromMeta(std::string_view meta) {
    SeasonProgress progress;
    if (meta.empty()) return progress;
    try {
        const JsonValue season = JsonValue::Parse(meta)["rawData"]["SeasonData"];
        progress.CurrentSeason = static_cast<int>(season["CurrentSeason"].AsInt());
        progress.PassXP = static_cast<int>(season["PassXP"].AsInt());
        progress.Pass = static_cast<int>(season["Pass"].AsInt());
        progress.SkippedXP = static_cast<int>(season["SkippedXP"].AsInt());
        if (season["Claims"].IsList()) {
            for (const JsonValue& claim : season["Claims"].AsList()) progress.Claims.push_back(claim.AsBool());
        }
    } catch (const JsonError&) {
    }
    return progress;
}

JsonValue SeasonProgress::ToJson() const {
    JsonValue::Elements claims;
    // Iterating a vector of bool yields proxy objects; the plain bool makes each one a real value
    // for the JSON constructor.
    for (const bool claim : Claims) claims.emplace_back(claim);
    return JsonValue::Object({{"CurrentSeason", CurrentSeason},
                              {"PassXP", PassXP},
                              {"Pass", Pass},
                              {"Claims", JsonValue::List(std::move(claims))},
                              {"SkippedXP", SkippedXP}});
}

std::string SeasonProgress::IntoMeta(std::string_view meta) const {
    JsonValue::Members raw;
    if (!meta.empty()) {
        try {
            const JsonValue before = JsonValue::Parse(meta);
            if (before["rawData"].IsObject()) {
                for (const auto& [name, value] : before["rawData"].AsObject()) {
                    // The old season is left out because the new one is appended below, and the
                    // name would otherwise appear twice.
                    if (name != "SeasonData") raw.emplace_back(name, value);
                }
            }
        } catch (const JsonError&) {
        }
    }
    raw.emplace_back("SeasonData", ToJson());
    return JsonValue::Object({{"rawData", JsonValue::Object(std::move(raw))}}).ToString();
}

// Eight levels give 700, as the first starts at 0. An empty list gives -100, so GetBPLevelID tests
// for that case before it calls this.
int GetMaxLevelScore(const std::vector<BPItemInfo>& levels) {
    return static_cast<int>(levels.size()) * 100 - 100;
}

// The result is an index, one below the LevelID that the content's levels get. With eight levels,
// 250 experience stops the loop at i = 3, since 300 > 250, and gives 2; 700 or more gives 7.
// Negative experience gives 0. An empty list gives 0 too, so check it before indexing with the
// result.
int GetBPLevelID(const std::vector<BPItemInfo>& levels, int passXp) {
    if (levels.empty()) return 0;
    if (passXp >= GetMaxLevelScore(levels)) return static_cast<int>(levels.size()) - 1;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (i * 100 > passXp) return i == 0 ? 0 : i - 1;
    }
    return static_cast<int>(levels.size()) - 1;
}

}  // namespace pelmix::shooter
