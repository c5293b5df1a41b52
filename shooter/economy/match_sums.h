// What one match earns a player, as the account server credits it and the summary shows it: the kills that count,
// the score gained with the win bonus and the time played, and the coins that score buys. One rule for both.
#pragma once

#include <cstdint>

#include "shooter/economy/economy.h"

namespace pelmix::shooter {

struct MatchCounts {
    int64_t Kills = 0;
    // Kills of bots among `Kills`.
    int64_t BotKills = 0;
    int64_t Score = 0;
    int64_t Seconds = 0;
    bool Won = false;
};

struct MatchRewardRules {
    // Bots' kills count as players' (the game data's `SameAsRealPlayers`).
    bool BotKillsCount = true;
    int32_t ScoreForWinMatch = 0;
    int32_t ScorePerTimePlayed = 0;
    VirtualCoin Coins;
};

struct MatchSums {
    int64_t Kills = 0;
    int64_t ScoreGained = 0;
    int64_t CoinsGained = 0;
};

inline MatchSums SumMatch(const MatchCounts& counts, const MatchRewardRules& rules) {
    MatchSums sums;
    const int64_t bots = counts.BotKills < 0 ? 0 : (counts.BotKills > counts.Kills ? counts.Kills : counts.BotKills);
    sums.Kills = rules.BotKillsCount ? counts.Kills : counts.Kills - bots;
    if (sums.Kills < 0) sums.Kills = 0;
    const int64_t perSecond = rules.ScorePerTimePlayed > 0 ? rules.ScorePerTimePlayed : 0;
    sums.ScoreGained = counts.Score + (counts.Won ? rules.ScoreForWinMatch : 0) + perSecond * counts.Seconds;
    sums.CoinsGained = rules.Coins.GetCoinsPerScore(static_cast<int>(sums.ScoreGained));
    return sums;
}

}  // namespace pelmix::shooter
