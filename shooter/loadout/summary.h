// The end of a match for the local player: the statistics that his events add up (`zv_Tessivar`), the summary's
// figures and rows, and the steps of the level bar that awards the score gained. It credits nothing: its sums are
// the match report's, by the same rule.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shooter/core/game_data.h"
#include "shooter/core/hud_bases.h"
#include "shooter/economy/match_report.h"

// The summary's own pieces, as the match's add-ons name them.
namespace pelmix::shooter::Addon::Tessivar {

struct StatPropertie {
    std::string Key;
    int Value = 0;
};

// The collector of the local player's match. It is the match's summary: the match clock has it collect when the match
// is over and show once its final countdown has ended.
class zv_Tessivar : public IZORVResumeScreen {
public:
    int returnToLobbyIn = 60;
    std::vector<StatPropertie> stats;
    bool firstSpawn = true;
    int killStreak = 0, highestStreak = 0;
    // The match clock in whole seconds; the screen's fetch of the figures once they are collected, and its show.
    std::function<int()> MatchSeconds;
    std::function<void()> OnFetch, OnShow;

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
    // "play-time": the match clock less the first spawn's; then the screen fetches what the match holds.
    void CollectData() override {
        CollectData(MatchSeconds ? MatchSeconds() : 0);
        if (OnFetch) OnFetch();
    }
    void CollectData(int clockSeconds);
    void Show() override {
        if (OnShow) OnShow();
    }
    // The "kw-" or "kp-" key with the most, the first on ties; empty when none is above 0.
    std::string Best(std::string_view prefix) const;
};

// A row of the summary's statistics: its name in upper case, its value, and a tag beside it when it has one.
struct zv_TessivarStat {
    std::string Name, Value, Tag;
    bool operator==(const zv_TessivarStat&) const = default;
};

// An item of the unlock list: what a level from the match's start on opens, and whether the level now has it.
struct UnlockItemInfo {
    std::string Name, Preview;
    int Level = 0;
    bool Unlocked = false;
};

// The summary's unlock list: the items that levels open from the match's start on, fetched once.
class zv_TessivarUnlocks {
public:
    int showUnlockItemCount = 5;
    std::vector<UnlockItemInfo> items;
    bool itemsFetched = false;

    void Fetch(const zv_EconomyCatalogue& catalogue, int startScore, int runtimeScore);
};

}  // namespace pelmix::shooter::Addon::Tessivar

namespace pelmix::shooter::Addon::GunRace {

// The gun race's panel: the race's star. It shows only while the room's HUD layers hold the top scoreboard.
class zv_GunRaceUI {
public:
    bool ContentShown = false;
    std::string ScoreText;

    void ShowUp(bool topScoreBoard) { ContentShown = topScoreBoard; }
    void Hide() { ContentShown = false; }
    // "PLAYER STAR:" over the leader's name.
    void SetScores(std::string_view leader);
};

}  // namespace pelmix::shooter::Addon::GunRace

namespace pelmix::shooter {

using Addon::GunRace::zv_GunRaceUI;
using Addon::Tessivar::StatPropertie;
using Addon::Tessivar::UnlockItemInfo;
using Addon::Tessivar::zv_Tessivar;
using Addon::Tessivar::zv_TessivarStat;
using Addon::Tessivar::zv_TessivarUnlocks;

struct SummaryInput {
    // The local player's own counts and the room's bot kills credited to him.
    int Kills = 0, BotKills = 0, Deaths = 0, Score = 0;
    bool Won = false;
    int SavedTotalScore = 0;
    // The seconds that the match server reported for him to the account server; -1 when it reported none, and the
    // collector's play time counts.
    int CreditedSeconds = -1;
    // Whether the match is credited to the account: a match played offline is not, and gains nothing.
    bool Credited = true;
};

struct SummaryStats {
    int Kills = 0, Deaths = 0, Score = 0;
    std::string KillDeath;
    int ScorePerMinute = 0;
    int ScoreGained = 0, CoinsGained = 0;
    std::string Accuracy, HeadShots;
    std::string BestWeapon, AdoptedPlayer;
    // In the screen's order.
    std::vector<zv_TessivarStat> Rows;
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

// Where the level bar stands once it is done, as a skip puts it at once: the boxes at the level of the score now and
// the next, the difference bar at the score's place within that level, the base bar at where the match began when
// it is still the same level, and the award since the match's start.
struct LevelBarEnd {
    int Level = 0;
    float Base = 0, Difference = 0;
    int Relative = 0, Needed = 0;
    int Award = 0;
};
LevelBarEnd SkipToFinish(const std::vector<int>& needed, int startScore, int runtimeScore);
// The score within a level at the bar's place, rounded down.
int WithinLevel(double percentage, int needed);

// The summary's scoreboard: a table a team in its colour (one for everybody in a one-team match), best score first,
// as the match's own scoreboard last stood.
struct SummaryScoreboardRow {
    std::string Name;
    int Kills = 0, Deaths = 0, Score = 0;
    bool Local = false, Bot = false;
    // The level's number, from 1; 0 for none.
    int Level = 0;
};
struct SummaryScoreboardTable {
    // The team's name in upper case, and its colour as "#rrggbb" or "#rrggbbaa"; empty in a one-team match.
    std::string Team, Color;
    std::vector<SummaryScoreboardRow> Rows;
};

// The shop's items that levels open, from the start score's level on, by level and at most `count` (all for 0);
// each is open once the score now has reached its level, by the same lock rule as the shop's.
std::vector<UnlockItemInfo> SummaryUnlocks(const zv_EconomyCatalogue& catalogue, int startScore, int runtimeScore,
                                           int count);

// What the summary shows of the match beside the player's own figures.
struct SummaryBoard {
    std::vector<SummaryScoreboardTable> Tables;
    zv_GunRaceUI GunRace;
};

}  // namespace pelmix::shooter
