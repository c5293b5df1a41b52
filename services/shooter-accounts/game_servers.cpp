// What the shooter's game servers ask under their key: a signed-in player's account, and the report of a match.
#include "services/shooter-accounts/accounts_server.h"

#include <algorithm>
#include <limits>

#include "platform/crypto/crypto.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"
#include "shooter/accounts/nick_rules.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {

using namespace accounts;

namespace {

// The role word a game server is told. A number outside the four roles matches no case and falls
// out of the switch, so it reads as "default", the same as a plain player.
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

// 16 random bytes, which IssueSeat writes as 32 hex characters.
constexpr size_t SeatBytes = 16;
// Seats of one account not yet used: a player on a few servers at once, as the lobby's and a match's.
constexpr size_t MostOpenSeats = 4;

// Makes a fresh seat, the random name by which MatchReport later finds the account to credit. A
// seat lives in two places that must agree: _seats maps it to its account, and _openSeats lists
// the account's unused ones, oldest first. With four open, a fifth call drops the oldest from
// both, so a report under that one credits nothing.
std::string ShooterAccountsServer::IssueSeat(int64_t account) {
    std::vector<std::string>& open = _openSeats[account];
    if (open.size() >= MostOpenSeats) {
        _seats.erase(open.front());
        open.erase(open.begin());
    }
    std::string seat = ToHex(SecureRandomBytes(SeatBytes));
    _seats[seat] = {.Account = account};
    open.push_back(seat);
    return seat;
}

// Creates the account for an app user who has none yet and returns the stored entry, not the local
// copy. Null means that no free nick was found, and then nothing has been written. The caller must
// have checked the user's ticket first, since nothing here does.
const ShooterAccount* ShooterAccountsServer::AccountAtFirstPlay(const std::string& userId, const std::string& nick) {
    // The nick the player goes by, when the game's rules allow it and nobody has it; else one of his number.
    std::string chosen = Trim(nick);
    // With _nextId at 57, a refused or taken nick becomes "Player57". Somebody may already have
    // chosen that name, so the loop then tries up to eight like "Player57_312".
    if (!IsNickAllowed(chosen) || IsNickTaken(chosen, 0)) chosen = "Player" + std::to_string(_nextId);
    for (int tries = 0; IsNickTaken(chosen, 0) && tries < 8; ++tries) {
        chosen = "Player" + std::to_string(_nextId) + "_" + std::to_string(SecureRandomInt(0, 1000));
    }
    if (IsNickTaken(chosen, 0)) return nullptr;
    const ShooterAccount account{.Id = _nextId,
                                 .LoginName = "u" + std::to_string(_nextId),
                                 .Nick = chosen,
                                 .AppUser = userId,
                                 .Coins = CoinsText(_settings.Content.InitialCoins),
                                 .Date = TodayText(_clock)};
    Commit(account, {SequenceDocument()});
    // Counts on from the copy's Id, which the new account has now used up.
    _nextId = account.Id + 1;
    Log::Info("[Accounts] Account {} made at its first play for an app user.", account.LoginName);
    return &_accounts.at(account.Id);
}

// Finds the account in a fixed order: the session named by accountKey, then the account tied to
// the app user, then a new one made on the strength of a valid ticket. The answer carries what the
// server needs for play, and a seat to hand back in its match report.
HttpResponse ShooterAccountsServer::GameServerAccount(const HttpRequest& request) {
    // With no key configured every request is refused, so an empty header can't match an empty
    // setting.
    if (_settings.ServerKey.empty() || !SecretsEqual(request.Header("X-API-Key"), _settings.ServerKey)) {
        return Refused(401, "The key is wrong.");
    }
    std::string userId;
    std::string accountKey;
    std::string ticket;
    std::string nick;
    try {
        const JsonValue body = JsonValue::Parse(request.Body);
        // The user id may come as a string or as a number; 42 and "42" both end up as "42", the
        // form compared with the ticket's holder below.
        userId = body["userId"].IsString() ? body["userId"].AsString() : std::to_string(body["userId"].AsInt(0));
        accountKey = body["accountKey"].AsString();
        ticket = body["ticket"].AsString();
        nick = body["nick"].AsString();
    } catch (const JsonError&) {
        return Refused(400, "The body is no JSON object.");
    }
    // The shooter account he is signed in to, whichever kind it is.
    const ShooterAccount* account = nullptr;
    if (!accountKey.empty()) {
        // The key is lowered before the lookup, so its letter case doesn't matter.
        if (const auto found = _byToken.find(ToLower(accountKey)); found != _byToken.end()) {
            const auto signedIn = _accounts.find(found->second);
            if (signedIn != _accounts.end()) account = &signedIn->second;
        }
        if (!account) Log::Info("[Accounts] A game server named a session that has ended; he plays as his app user.");
    }
    if (!account) account = FindAppUser(userId);
    if (!account && !userId.empty()) {
        // Only the user's own ticket makes his account: a game server's word alone makes none.
        if (const std::optional<TicketHolder> holder = _tickets.Check(ticket); holder && holder->UserId == userId) {
            account = AccountAtFirstPlay(userId, nick);
        }
    }
    if (!account) return Refused(404, "No account.");
    JsonValue::Elements prefixes;
    if (account->Status == static_cast<int32_t>(AccountRole::Admin)) prefixes.emplace_back("Admin");
    if (account->Status == static_cast<int32_t>(AccountRole::Moderator)) prefixes.emplace_back("Moderator");
    JsonValue clanTag;
    // An account without a clan tag leaves clanTag at its default value, and the answer still has
    // the member.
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
        // A banned account is credited nothing.
        {"seat", IsBanned(*account) ? std::string() : IssueSeat(account->Id)},
    });
    return {.Status = 200, .Body = answer.ToString(), .ContentType = "application/json"};
}

// Credits each line of the report through its seat. Lines are taken one by one: an unusable one is
// skipped and the rest still count, so the answer is 200 even when nothing was credited.
HttpResponse ShooterAccountsServer::MatchReport(const HttpRequest& request) {
    if (_settings.ServerKey.empty() || !SecretsEqual(request.Header("X-API-Key"), _settings.ServerKey)) {
        return Refused(401, "The key is wrong.");
    }
    const std::optional<zv_MatchReport> report = zv_MatchReport::Parse(request.Body);
    if (!report) return Refused(400, "No match.");
    int taken = 0;
    JsonValue::Members nextSeats;
    // Each credited account's total score, by its next seat: its level in the player's next match.
    JsonValue::Members totals;
    for (const zv_MatchLine& line : report->Players) {
        const auto seat = _seats.find(line.Seat);
        // An empty seat is what GameServerAccount gives for a banned account; an unknown one was
        // dropped or never issued.
        if (line.Seat.empty() || seat == _seats.end()) continue;
        // A report that comes again, as a retry, is told the same next seat and credits nothing more.
        if (!seat->second.Match.empty()) {
            // A used seat remembers its match and its successor. A retry of the same match gets
            // that successor again but no entry in the scores, while a report of another match
            // under the used seat gets nothing.
            if (seat->second.Match == report->MatchId) nextSeats.emplace_back(line.Seat, seat->second.Next);
            continue;
        }
        const auto held = _accounts.find(seat->second.Account);
        // Checked again here, because the account may have been banned or deleted since its seat
        // was issued.
        if (held == _accounts.end() || IsBanned(held->second)) continue;
        const ShooterAccount* found = &held->second;
        const std::string key = report->MatchId + "/" + std::to_string(found->Id);
        // One account is credited once per match, even if it held two seats in it. The key for
        // match "m1" and account 57 is "m1/57".
        if (_reportsTaken.contains(key)) continue;
        const zv_MatchCredit credit = CreditMatch(line, _settings.Content.MatchRewards);
        // The changes gather on a copy and reach the stored account only through Commit.
        ShooterAccount account = *found;
        account.Kills = SaturatingAdd(account.Kills, credit.Kills);
        account.Deaths = SaturatingAdd(account.Deaths, credit.Deaths);
        account.Score = SaturatingAdd(account.Score, credit.ScoreGained);
        account.PlayTime = SaturatingAdd(account.PlayTime, credit.Minutes);
        std::vector<int64_t> balances = LoginBalances(account.Coins, _settings.Content.Catalogue.Coins.size());
        // A coin index outside the catalogue pays no coins, while the score and the other gains
        // are still credited.
        if (const int coin = _settings.Content.MatchRewards.Coin.XPCoin;
            coin >= 0 && static_cast<size_t>(coin) < balances.size()) {
            balances[static_cast<size_t>(coin)] = SaturatingAdd(balances[static_cast<size_t>(coin)], credit.Coins);
        }
        account.Coins = CoinsText(balances);
        SeasonProgress progress = ProgressOf(account);
        // The sum is held to what an int can hold before the cast: 2147483000 plus 1000 becomes
        // 2147483647 rather than wrapping.
        progress.PassXP = static_cast<int>(
            std::min<int64_t>(SaturatingAdd(progress.PassXP, credit.PassXP), std::numeric_limits<int>::max()));
        account.Meta = progress.IntoMeta(account.Meta);
        std::vector<AccountDocument> more{
            {ReportKind, key, JsonValue::Object({{"gained", credit.ScoreGained}}).ToString()}};
        // The clan's score comes from its members' reports alone.
        AddClanScore(account.Clan, credit.ScoreGained, more);
        // The account, the mark that this match was credited and any clan changes go into one
        // commit. The mark in memory follows only afterwards, so a commit that throws doesn't
        // leave the match counted as taken.
        Commit(account, std::move(more));
        _reportsTaken.insert(key);
        ++taken;
        // The seat is used: the player's next match on that server credits him by the next one.
        std::vector<std::string>& open = _openSeats[account.Id];
        // The seat leaves the open list before IssueSeat runs, which could otherwise drop it as
        // the oldest and make the lookup by at() below throw.
        std::erase(open, line.Seat);
        // Only the last used seat of an account is kept for retries; the one used before it is
        // forgotten here.
        if (const auto before = _usedSeats.find(account.Id); before != _usedSeats.end()) _seats.erase(before->second);
        _usedSeats[account.Id] = line.Seat;
        const std::string next = IssueSeat(account.Id);
        Seat& used = _seats.at(line.Seat);
        used.Match = report->MatchId;
        used.Next = next;
        // Keyed by the old seat, whereas totals is keyed by the new one: seat "a" followed by "b"
        // at score 1250 gives seats {"a": "b"} and scores {"b": 1250}.
        nextSeats.emplace_back(line.Seat, next);
        totals.emplace_back(next, account.Score);
    }
    Log::Info("[Accounts] The report of match {} credited {} account(s).", LogSafe(report->MatchId), taken);
    return {.Status = 200,
            .Body = JsonValue::Object({{"taken", taken},
                                       {"seats", JsonValue::Object(std::move(nextSeats))},
                                       {"scores", JsonValue::Object(std::move(totals))}})
                        .ToString(),
            .ContentType = "application/json"};
}

}  // namespace pelmix::shooter
