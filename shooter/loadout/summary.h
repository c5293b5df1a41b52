// The end of a match for the local player: the statistics that his events add up (`zv_Tessivar`), the summary's
// figures and rows, and the steps of the level bar that awards the score gained. It credits nothing: its sums are
// the match report's, by the same rule.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "shooter/core/game_data.h"
#include "shooter/economy/match_report.h"

namespace pelmix::shooter {

struct StatPropertie {
    std::string Key;
    int Value = 0;
};

class zv_Tessivar {
public:
    int returnToLobbyIn = 60;
    std::vector<StatPropertie> stats;
    bool firstSpawn = true;
    int killStreak = 0, highestStreak = 0;

    // Adds to the key, making it at `value`.
    void SetStat(std::string_view key, int value);
    int GetStat(std::string_view key) const;

    // The local player's events; a kill counts only when its killer is the local nick.
    void OnLocalKill(std::string_view killer, std::string_view localNick, std::string_view weapon,
                     std::string_view victim, bool headShot);
    void OnLocalDeath();
    void OnLocalFire() { SetStat("bf", 1); }
    void OnLocalHit() { SetStat("hits", 1); }
    void OnLocalSpawn(int clockSeconds, int totalScore);
    // "play-time": the match clock less the first spawn's.
    void CollectData(int clockSeconds);
    // The "kw-" or "kp-" key with the most, the first on ties; empty when none is above 0.
    std::string Best(std::string_view prefix) const;
};

struct SummaryInput {
    // The local player's own counts and the room's bot kills credited to him.
    int Kills = 0, BotKills = 0, Deaths = 0, Score = 0;
    bool Won = false;
    int SavedTotalScore = 0;
};

struct SummaryStats {
    int Kills = 0, Deaths = 0, Score = 0;
    std::string KillDeath;
    int ScorePerMinute = 0;
    int ScoreGained = 0, CoinsGained = 0;
    std::string Accuracy, HeadShots;
    std::string BestWeapon, AdoptedPlayer;
    // Name in upper case and value, in the screen's order.
    std::vector<std::pair<std::string, std::string>> Rows;
};

zv_MatchRewardRules RewardRulesOf(const zv_GameData& data);
// Fills "total-score-gained" and "total-coins-gained" of the collector.
SummaryStats CalculateStats(zv_Tessivar& collector, const SummaryInput& input, const zv_GameData& data);

// One crossed level of the bar: where it starts and ends within the level and the score it awards.
struct LevelBarStep {
    int Level = 0;
    float Start = 0, End = 0;
    int ToGain = 0;
    int Needed = 0;
};
// `needed` is each level's score in order; the zero-based level of a score is the last one reached.
std::vector<LevelBarStep> LevelBarSteps(const std::vector<int>& needed, int startScore, int gained);
int LevelIndexOf(const std::vector<int>& needed, int score);
float RelativePercentage(const std::vector<int>& needed, int score);
// The "bar" sound's pitch for a fill of that long, within the mixer's 0.92 to 1.5.
float BarPitch(float clipSeconds, float fillSeconds);

}  // namespace pelmix::shooter
