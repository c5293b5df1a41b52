// What the shooter's game servers ask under their key: a signed-in player's account, and the report of a match.
#include "services/shooter-accounts/accounts_server.h"

#include <algorithm>
#include <limits>

#include "platform/crypto/crypto.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "services/shooter-accounts/account_helpers.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {

using namespace accounts;

namespace {

const char* RoleName(int32_t status) {
    switch (static_cast<AccountRole>(status)) {
        case AccountRole::Default: return "default";
        case AccountRole::Moderator: return "moderator";
        case AccountRole::Admin: return "admin";
        case AccountRole::Banned: return "banned";
    }
    return "default";
}

}  // namespace

HttpResponse ShooterAccountsServer::GameServerAccount(const HttpRequest& request) const {
    if (_settings.ServerKey.empty() || !SecretsEqual(request.Header("X-API-Key"), _settings.ServerKey)) {
        return Refused(401, "The key is wrong.");
    }
    std::string userId;
    try {
        const JsonValue body = JsonValue::Parse(request.Body);
        userId = body["userId"].IsString() ? body["userId"].AsString() : std::to_string(body["userId"].AsInt(0));
    } catch (const JsonError&) {
        return Refused(400, "The body is no JSON object.");
    }
    const ShooterAccount* account = FindAppUser(userId);
    if (!account) return Refused(404, "No account.");
    JsonValue::Elements prefixes;
    if (account->Status == static_cast<int32_t>(AccountRole::Admin)) prefixes.emplace_back("Admin");
    if (account->Status == static_cast<int32_t>(AccountRole::Moderator)) prefixes.emplace_back("Moderator");
    JsonValue clanTag;
    if (const auto tag = ClanTagOf(*account))
        clanTag = JsonValue::Object({{"tag", tag->first}, {"color", tag->second}});
    const JsonValue answer = JsonValue::Object({
        {"clanTag", clanTag},
        {"nick", account->Nick},
        {"score", account->Score},
        {"role", RoleName(account->Status)},
        {"prefixes", JsonValue::List(std::move(prefixes))},
        {"purchases", account->Purchases},
        {"meta", account->Meta},
    });
    return {.Status = 200, .Body = answer.ToString(), .ContentType = "application/json"};
}

HttpResponse ShooterAccountsServer::MatchReport(const HttpRequest& request) {
    if (_settings.ServerKey.empty() || !SecretsEqual(request.Header("X-API-Key"), _settings.ServerKey)) {
        return Refused(401, "The key is wrong.");
    }
    const std::optional<zv_MatchReport> report = zv_MatchReport::Parse(request.Body);
    if (!report) return Refused(400, "No match.");
    int taken = 0;
    for (const zv_MatchLine& line : report->Players) {
        const ShooterAccount* found = FindAppUser(line.UserId);
        if (!found) continue;
        const std::string key = report->MatchId + "/" + std::to_string(found->Id);
        if (_reportsTaken.contains(key)) continue;
        const zv_MatchCredit credit = CreditMatch(line, _settings.Content.MatchRewards);
        ShooterAccount account = *found;
        account.Kills = SaturatingAdd(account.Kills, credit.Kills);
        account.Deaths = SaturatingAdd(account.Deaths, credit.Deaths);
        account.Score = SaturatingAdd(account.Score, credit.ScoreGained);
        account.PlayTime = SaturatingAdd(account.PlayTime, credit.Minutes);
        std::vector<int64_t> balances = LoginBalances(account.Coins, _settings.Content.Catalogue.Coins.size());
        if (const int coin = _settings.Content.MatchRewards.Coin.XPCoin;
            coin >= 0 && static_cast<size_t>(coin) < balances.size()) {
            balances[static_cast<size_t>(coin)] = SaturatingAdd(balances[static_cast<size_t>(coin)], credit.Coins);
        }
        account.Coins = CoinsText(balances);
        SeasonProgress progress = ProgressOf(account);
        progress.PassXP = static_cast<int>(
            std::min<int64_t>(SaturatingAdd(progress.PassXP, credit.PassXP), std::numeric_limits<int>::max()));
        account.Meta = progress.IntoMeta(account.Meta);
        std::vector<AccountDocument> more{
            {ReportKind, key, JsonValue::Object({{"gained", credit.ScoreGained}}).ToString()}};
        // The clan's score comes from its members' reports alone.
        AddClanScore(account.Clan, credit.ScoreGained, more);
        Commit(account, std::move(more));
        _reportsTaken.insert(key);
        ++taken;
    }
    Log::Info("[Accounts] The report of match {} credited {} account(s).", LogSafe(report->MatchId), taken);
    return {.Status = 200, .Body = JsonValue::Object({{"taken", taken}}).ToString(), .ContentType = "application/json"};
}

}  // namespace pelmix::shooter
