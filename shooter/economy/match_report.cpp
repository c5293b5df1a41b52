/*
 * Writes a match's result as JSON, reads it back, and works out what one player's line earns.
 * ToJson and Parse are the two ends of one format, so their keys must change together. On reading,
 * each count is forced into a fixed range before CreditMatch uses it. The reward rules come
 * separately, through FromGameData, so a report carries counts and never its own rewards.
 */
#include "shooter/economy/match_report.h"

#include <algorithm>
#include <limits>

namespace pelmix::shooter {

namespace {

// Ceilings for one player's line. They also keep CreditMatch's 64-bit sum far from overflow: the
// largest int per second over 21600 seconds is about 4.6e13.
constexpr int64_t MostKills = 10000;
constexpr int64_t MostScore = 1'000'000;
constexpr int64_t MostSeconds = 6 * 3600;
constexpr size_t MostMatchIdBytes = 64;

// Out-of-range counts are pulled to the nearest bound, not refused: -5 becomes 0.
int64_t Count(const JsonValue& value, int64_t most) {
    return std::clamp<int64_t>(value.AsInt(), 0, most);
}

}  // namespace

zv_MatchRewardRules zv_MatchRewardRules::FromGameData(const JsonValue& gameData) {
    return {.ScoreForWinMatch = static_cast<int>(gameData["ScoreReward"]["ScoreForWinMatch"].AsInt(0)),
            .ScorePerTimePlayed = static_cast<int>(gameData["ScoreReward"]["ScorePerTimePlayed"].AsInt(0)),
            .Coin = {.XPCoin = static_cast<int>(gameData["VirtualCoins"]["XPCoin"].AsInt(0)),
                     .CoinScoreValue = static_cast<int>(gameData["VirtualCoins"]["CoinScoreValue"].AsInt(0))},
            .BotKillsCount = gameData["howConsiderBotsEliminations"].AsInt(0) == 0};
}

JsonValue zv_MatchLine::ToJson() const {
    return JsonValue::Object({{"userId", UserId},
                              {"seat", Seat},
                              {"kills", Kills},
                              {"botKills", BotKills},
                              {"deaths", Deaths},
                              {"score", Score},
                              {"seconds", Seconds},
                              {"win", Win}});
}

zv_MatchLine zv_MatchLine::FromJson(const JsonValue& value) {
    const JsonValue& user = value["userId"];
    // The id may come as text or as a number, so 7 and "7" name the same user; null gives an empty
    // id. A seat that is not text is left empty.
    zv_MatchLine line{.UserId = user.IsString() ? user.AsString()
                                : user.IsNull() ? ""
                                                : std::to_string(user.AsInt()),
                      .Seat = value["seat"].IsString() ? value["seat"].AsString() : std::string(),
                      .Kills = Count(value["kills"], MostKills),
                      .Deaths = Count(value["deaths"], MostKills),
                      .Score = Count(value["score"], MostScore),
                      .Seconds = Count(value["seconds"], MostSeconds),
                      .Win = value["win"].AsBool()};
    // Set after the rest because it needs the kills already clamped: kills -5 and bot kills 3 give
    // min(0, 3) = 0.
    line.BotKills = std::min(line.Kills, Count(value["botKills"], MostKills));
    return line;
}

std::string zv_MatchReport::ToJson() const {
    JsonValue::Elements lines;
    for (const zv_MatchLine& line : Players) lines.push_back(line.ToJson());
    return JsonValue::Object({{"matchId", MatchId}, {"players", JsonValue::List(std::move(lines))}}).ToString();
}

// Only faults of the report as a whole refuse it. An empty list of players passes, and a line with
// odd counts is kept with them clamped.
std::optional<zv_MatchReport> zv_MatchReport::Parse(std::string_view text) {
    JsonValue value;
    try {
        value = JsonValue::Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    if (!value.IsObject() || !value["players"].IsList()) return std::nullopt;
    zv_MatchReport report{.MatchId = value["matchId"].AsString()};
    if (report.MatchId.empty() || report.MatchId.size() > MostMatchIdBytes) return std::nullopt;
    for (const JsonValue& line : value["players"].AsList()) report.Players.push_back(zv_MatchLine::FromJson(line));
    return report;
}

// Negative rewards count as 0, so a rule can add to the score but not take from it. Bot kills are
// bounded here again, since a line can be built without FromJson.
zv_MatchCredit CreditMatch(const zv_MatchLine& line, const zv_MatchRewardRules& rules) {
    zv_MatchCredit credit{.Kills = rules.BotKillsCount
                                       ? line.Kills
                                       : std::max<int64_t>(0, line.Kills - std::max<int64_t>(0, line.BotKills)),
                          .Deaths = line.Deaths,
                          .ScoreGained = line.Score + (line.Win ? std::max(0, rules.ScoreForWinMatch) : 0) +
                                         std::max(0, rules.ScorePerTimePlayed) * line.Seconds};
    // Rounds up by adding 59: 61 seconds give 120 / 60 = 2, while 60 give 119 / 60 = 1, which is
    // left at 0.
    if (const int64_t minutes = (line.Seconds + 59) / 60; minutes >= 2) credit.Minutes = minutes;
    // Capped before the cast, as a 64-bit score may not fit the int that GetCoinsPerScore takes.
    // The remainder buys nothing: 250 at 100 a coin is 2.
    credit.Coins = rules.Coin.GetCoinsPerScore(
        static_cast<int>(std::min<int64_t>(credit.ScoreGained, std::numeric_limits<int>::max())));
    credit.PassXP = credit.ScoreGained / 10;
    return credit;
}

}  // namespace pelmix::shooter
