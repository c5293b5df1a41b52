// A match's report as the game server sends it at the match's end, one line a signed-in player from the server's own
// counts, and what the account server credits for a line. The lobby's summary reads the same rules to show a player
// what his match earned him.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/economy/economy.h"

namespace pelmix::shooter {

// What a match earns besides its own counts: GameData's "ScoreReward", "VirtualCoins" and
// "howConsiderBotsEliminations".
struct zv_MatchRewardRules {
    int ScoreForWinMatch = 0;
    int ScorePerTimePlayed = 0;
    VirtualCoin Coin;
    // 0 (`SameAsRealPlayers`) counts a bot's kill as a player's; otherwise the account leaves it out.
    bool BotKillsCount = true;

    static zv_MatchRewardRules FromGameData(const JsonValue& gameData);
};

// One player's part in a match: the bot kills are among the kills.
struct zv_MatchLine {
    std::string UserId;
    // What the account server gave the game server for this player's account when it took him in; a line without
    // one credits nobody.
    std::string Seat;
    int64_t Kills = 0;
    int64_t BotKills = 0;
    int64_t Deaths = 0;
    int64_t Score = 0;
    int64_t Seconds = 0;
    bool Win = false;

    JsonValue ToJson() const;
    // Each count within what one match can hold; bot kills never more than the kills.
    static zv_MatchLine FromJson(const JsonValue& value);
};

struct zv_MatchReport {
    std::string MatchId;
    std::vector<zv_MatchLine> Players;

    std::string ToJson() const;
    // Nothing when it is no report: no JSON object, no id or an id over 64 bytes, no list of players.
    static std::optional<zv_MatchReport> Parse(std::string_view text);
};

// What a line adds to the account.
struct zv_MatchCredit {
    int64_t Kills = 0;
    int64_t Deaths = 0;
    // Score + the win's + per second played.
    int64_t ScoreGained = 0;
    // ⌈seconds ÷ 60⌉, and nothing under 2.
    int64_t Minutes = 0;
    // Of the coin at `Rules.Coin.XPCoin`.
    int64_t Coins = 0;
    // Our rule: a tenth of the score gained is pass experience.
    int64_t PassXP = 0;
};

zv_MatchCredit CreditMatch(const zv_MatchLine& line, const zv_MatchRewardRules& rules);

}  // namespace pelmix::shooter
