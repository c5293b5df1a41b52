/*
 * Gathers a player's match events as keyed counters and turns them into the summary screen's
 * figures, level bar and unlock list. The events fill the collector during the match,
 * `CollectData` then adds the play time, and `CalculateStats` reads the counters and writes the
 * match's gains back. The level functions share one table, the score needed for each level in
 * rising order, and work out from it where a score stands. Scores before and after the match drive
 * both the bar and the unlocks.
 */
#include "shooter/loadout/summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/text/strings.h"
#include "shooter/core/game_texts.h"
#include "shooter/loadout/matchmaking.h"

namespace pelmix::shooter {
namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The bytes are taken as `unsigned char`, since a negative value passed to `std::toupper` is
    // undefined.
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

}  // namespace

// Adds to a stat that is already there and doesn't replace it: "hs" given 1 twice holds 2. Code
// that stores a total rather than a step must therefore run once for each match.
void zv_Tessivar::SetStat(std::string_view key, int value) {
    const auto found = std::ranges::find(stats, key, &StatPropertie::Key);
    if (found == stats.end()) {
        stats.push_back({std::string(key), value});
    } else {
        found->Value += value;
    }
}

int zv_Tessivar::GetStat(std::string_view key) const {
    const auto found = std::ranges::find(stats, key, &StatPropertie::Key);
    // A key never recorded reads as 0, the same as one recorded with 0.
    return found == stats.end() ? 0 : found->Value;
}

void zv_Tessivar::OnLocalKill(std::string_view killer, std::string_view localNick, std::string_view weapon,
                              std::string_view victim, bool headShot) {
    if (killer != localNick) return;
    // Each weapon and each victim has a counter of its own under a prefix, "kw-" or "kp-", which
    // `Best` later searches by.
    SetStat(fmt::format("kw-{}", weapon), 1);
    SetStat(fmt::format("kp-{}", victim), 1);
    if (headShot) SetStat("hs", 1);
    ++killStreak;
}

void zv_Tessivar::OnLocalDeath() {
    SetStat("deaths", 1);
    // The best streak is taken before the running one is cleared; the other way round it would be
    // lost.
    highestStreak = std::max(highestStreak, killStreak);
    killStreak = 0;
}

void zv_Tessivar::OnLocalSpawn(int clockSeconds, int totalScore) {
    // Only the first spawn sets the start. As `SetStat` adds, a second one would add its clock and
    // score to the first's.
    if (!std::exchange(firstSpawn, false)) return;
    SetStat("start-time", clockSeconds);
    SetStat("start-score", totalScore);
}

void zv_Tessivar::CollectData(int clockSeconds) {
    // First spawn at 10 and clock at 70 give 60. A second call would add to that, so it is called
    // once, at the match's end.
    SetStat("play-time", clockSeconds - GetStat("start-time"));
}

std::string zv_Tessivar::Best(std::string_view prefix) const {
    const StatPropertie* best = nullptr;
    for (const StatPropertie& stat : stats) {
        // The comparison is strict, so in a tie the key recorded first wins. With "kw-Rifle" at 3
        // and "kw-Knife" at 5, the prefix "kw-" gives "Knife"; without a match the result is
        // empty.
        if (stat.Key.starts_with(prefix) && stat.Value > 0 && (!best || stat.Value > best->Value)) best = &stat;
    }
    return best ? best->Key.substr(prefix.size()) : std::string();
}

zv_MatchRewardRules RewardRulesOf(const zv_GameData& data) {
    return {.ScoreForWinMatch = data.ScoreReward.ScoreForWinMatch,
            .ScorePerTimePlayed = data.ScoreReward.ScorePerTimePlayed,
            .Coin = data.VirtualCoins,
            .BotKillsCount = data.howConsiderBotsEliminations == BotKillConsideration::SameAsRealPlayers};
}

// `CollectData` has to come first when the server's seconds are negative, because the play time is
// then read from the collector. The gains are added to the collector, so a second call for the
// same match would count them twice.
SummaryStats CalculateStats(zv_Tessivar& collector, const SummaryInput& input, const zv_GameData& data) {
    // One clock, from the first spawn to the match's end: the server's count of it once it has credited the match,
    // else this player's own.
    const int playTime =
        std::max(0, input.CreditedSeconds >= 0 ? input.CreditedSeconds : collector.GetStat("play-time"));
    // The account server credits the match by the same rule.
    const zv_MatchCredit sums = CreditMatch(
        {.Kills = input.Kills, .BotKills = input.BotKills, .Score = input.Score, .Seconds = playTime, .Win = input.Won},
        RewardRulesOf(data));
    SummaryStats stats;
    // The credit's count of kills, not the input's, so the summary shows what the reward was
    // reckoned from.
    stats.Kills = static_cast<int>(sums.Kills);
    stats.Deaths = input.Deaths;
    stats.Score = input.Score;
    // Kills per death; without deaths, the kills themselves. No kills is a ratio of nought, never below it.
    const double ratio =
        stats.Kills > 0 && stats.Deaths > 0 ? static_cast<double>(stats.Kills) / stats.Deaths : stats.Kills;
    stats.KillDeath = fmt::format("{:.1f}", ratio);
    // Whole minutes only: a score of 900 in 150 s is 900 / 2 = 450. Under a minute the score
    // itself stands, which also avoids a division by zero.
    stats.ScorePerMinute = playTime < 60 ? stats.Score : stats.Score / (playTime / 60);
    // Until the match is credited, the gains show as 0 even though they have been worked out.
    stats.ScoreGained = input.Credited ? static_cast<int>(sums.ScoreGained) : 0;
    stats.CoinsGained = input.Credited ? static_cast<int>(sums.Coins) : 0;
    collector.SetStat("total-score-gained", stats.ScoreGained);
    collector.SetStat("total-coins-gained", stats.CoinsGained);
    const int hs = collector.GetStat("hs"), hits = collector.GetStat("hits"), fired = collector.GetStat("bf");
    // Head shots are a share of the hits, and accuracy is the hits' share of the shots fired: 3
    // head shots, 12 hits and 48 shots give 25.0% for both.
    stats.HeadShots = fmt::format("{:.1f}%", hs >= 1 && hits >= 1 ? 100.0 * hs / hits : 0.0);
    stats.Accuracy = fmt::format("{:.1f}%", hits > 0 && fired > 0 ? 100.0 * hits / fired : 0.0);
    stats.BestWeapon = collector.Best("kw-");
    stats.AdoptedPlayer = collector.Best("kp-");
    const auto row = [&](std::string_view name, std::string value) {
        stats.Rows.push_back({.Name = Upper(name), .Value = std::move(value)});
    };
    row("Kills", std::to_string(stats.Kills));
    row("Deaths", std::to_string(stats.Deaths));
    row("Score", std::to_string(stats.Score));
    row("Shots Fired", std::to_string(fired));
    row("Shots Hit", std::to_string(hits));
    row("Head Shots", std::to_string(hs));
    row("Time Played", MatchmakingTimeText(playTime));
    row("Score Per Minute", std::to_string(stats.ScorePerMinute));
    row("Total XP Gained", std::to_string(stats.ScoreGained));
    // The gain is added here, so `SavedTotalScore` has to be the total without it.
    row("Total Score", std::to_string(stats.ScoreGained + input.SavedTotalScore));
    return stats;
}

// The last index whose need is met: with {0, 400, 1000}, a score of 500 is at index 1. An empty
// table, or a score below every need, gives 0.
int LevelIndexOf(const std::vector<int>& needed, int score) {
    int level = 0;
    for (size_t i = 0; i < needed.size(); ++i) {
        if (needed[i] <= score) level = static_cast<int>(i);
    }
    return level;
}

// How far the score is from its level's need to the next one's: with {0, 400, 1000}, 550 is 150 of
// 600, so 0.25. The last level has no next one and counts as full, as does an empty table.
float RelativePercentage(const std::vector<int>& needed, int score) {
    const int level = LevelIndexOf(needed, score);
    if (static_cast<size_t>(level) + 1 >= needed.size()) return 1;
    const int span = needed[static_cast<size_t>(level) + 1] - needed[static_cast<size_t>(level)];
    return span > 0 ? std::clamp(static_cast<float>(score - needed[static_cast<size_t>(level)]) / span, 0.f, 1.f) : 1;
}

// One step for each level that the bar runs through. With {0, 400, 1000}, a start of 300 and a
// gain of 250, the first step fills level 0 from 0.75 to 1 and the second fills level 1 from 0 to
// 0.25.
std::vector<LevelBarStep> LevelBarSteps(const std::vector<int>& needed, int startScore, int gained) {
    std::vector<LevelBarStep> steps;
    if (needed.empty()) return steps;
    // A negative gain counts as none, so the bar never runs backwards.
    const int newScore = startScore + std::max(0, gained);
    const int startLevel = LevelIndexOf(needed, startScore);
    const int crossed = LevelIndexOf(needed, newScore) - startLevel + 1;
    for (int i = 0; i < crossed; ++i) {
        const int level = startLevel + i;
        const bool last = i == crossed - 1;
        const int span = static_cast<size_t>(level) + 1 < needed.size()
                             ? needed[static_cast<size_t>(level) + 1] - needed[static_cast<size_t>(level)]
                             : 0;
        LevelBarStep step{.Level = level,
                          .Start = i == 0 ? RelativePercentage(needed, startScore) : 0.f,
                          .End = last ? RelativePercentage(needed, newScore) : 1.f,
                          .Needed = span};
        // The level's span less what was there at the start and, in the last step, less what is
        // still open at the end. In the example above that is 400 - 300 = 100, then 600 - 450 =
        // 150, together the gain of 250.
        step.ToGain = span - static_cast<int>(std::floor(step.Start * span)) -
                      (last ? static_cast<int>(std::floor((1 - step.End) * span)) : 0);
        steps.push_back(step);
    }
    return steps;
}

float BarPitch(float clipSeconds, float fillSeconds) {
    // A clip and a fill of equal length give 1.1. A fill of no time avoids the division and ends,
    // like any slow fill, at the lower limit of 0.92.
    const float pitch = std::max(0.75f, fillSeconds > 0 ? clipSeconds / fillSeconds : 0.75f) + 0.1f;
    return std::clamp(pitch, 0.92f, 1.5f);
}

int WithinLevel(double percentage, int needed) {
    // A float's share of a whole score may fall a hair short of it: 16 of 400 is no 15.
    return static_cast<int>(std::floor(percentage * needed + 1e-3));
}

// The bar's final state without its steps. With {0, 400, 1000}, going from 300 to 550 ends at
// level 1 with 150 of 600 and an award of 250.
LevelBarEnd SkipToFinish(const std::vector<int>& needed, int startScore, int runtimeScore) {
    LevelBarEnd end;
    if (needed.empty()) return end;
    end.Level = LevelIndexOf(needed, runtimeScore);
    const auto level = static_cast<size_t>(end.Level);
    end.Needed = level + 1 < needed.size() ? needed[level + 1] - needed[level] : 0;
    end.Difference = RelativePercentage(needed, runtimeScore);
    end.Relative = WithinLevel(end.Difference, end.Needed);
    // The base is the part that was filled before the match; once a new level is reached, its bar
    // starts from nothing.
    end.Base = end.Level == LevelIndexOf(needed, startScore) ? RelativePercentage(needed, startScore) : 0.f;
    end.Award = runtimeScore - startScore;
    return end;
}

std::vector<UnlockItemInfo> SummaryUnlocks(const zv_EconomyCatalogue& catalogue, int startScore, int runtimeScore,
                                           int count) {
    const int from = catalogue.LevelID(startScore), now = catalogue.LevelID(runtimeScore);
    std::vector<const CatalogueItem*> items;
    for (const CatalogueItem& item : catalogue.Items) {
        const ZORVItemUnlockability& lock = item.Unlockability;
        if (lock.CanBeUnlockedByLevel() && lock.UnlockMethod != UnlockMethod::Hidden && lock.UnlockAtLevel > 0 &&
            lock.UnlockAtLevel >= from) {
            items.push_back(&item);
        }
    }
    // Sorted before the list is cut to `count`, so the lowest levels stay; the stable sort keeps
    // the catalogue's order within a level.
    std::ranges::stable_sort(items, {}, [](const CatalogueItem* item) { return item->Unlockability.UnlockAtLevel; });
    std::vector<UnlockItemInfo> list;
    for (const CatalogueItem* item : items) {
        // A count of 0 or less sets no limit.
        if (count > 0 && std::ssize(list) >= count) break;
        const int at = item->Unlockability.UnlockAtLevel;
        // Asked of a fresh lock that holds just the level, so the item's other ways of unlocking
        // don't bear on the mark.
        const bool open =
            ZORVItemUnlockability{.UnlockMethod = UnlockMethod::LevelUpOnly, .UnlockAtLevel = at}.IsUnlocked(now,
                                                                                                             false);
        list.push_back({.Name = item->Name, .Preview = item->Name, .Level = at, .Unlocked = open});
    }
    return list;
}

void zv_TessivarUnlocks::Fetch(const zv_EconomyCatalogue& catalogue, int startScore, int runtimeScore) {
    // The first call fixes the list, even an empty one; later calls with other scores change
    // nothing.
    if (std::exchange(itemsFetched, true)) return;
    items = SummaryUnlocks(catalogue, startScore, runtimeScore, showUnlockItemCount);
}

void zv_GunRaceUI::SetScores(std::string_view leader) {
    ScoreText = FormatText(zv_GameTexts::PlayerStart, {std::string(leader)});
}

}  // namespace pelmix::shooter
