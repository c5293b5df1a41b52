#include "shooter/net/account_door.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/async/wait.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

zv_AccountDoor::zv_AccountDoor(zv_ShooterSession& session, IMasterHttp& http, Clock& clock, Executor& frames,
                               std::string url, std::string key)
    : _session(session), _http(http), _url(std::move(url)), _key(std::move(key)), _clock(clock), _scope(clock, frames) {
    while (!_url.empty() && _url.back() == '/') _url.pop_back();
    _session.Lobby.OnUserSignedIn = [this](int32_t actor, const std::string& userId, const SignInProof& proof) {
        // His time in a match runs from his arrival, or from the match's start when he came before it, and a
        // return into his actor in the room keeps it; an earlier stay on this server that no match's end counted,
        // as a walk-out's, counts for nothing here.
        if (!_since.contains(userId) || !_session.Lobby.IsActorAdmittedToRoom(actor)) _since[userId] = _clock.Now();
        _scope.Spawn(Ask(actor, userId, proof));
    };
    _session.Lobby.OnMatchEnded = [this](const PropertyTable&) {
        const auto& room = _session.RoomState.CurrentRoom();
        // A room's name is the same for its next match; the count makes each match's id its own.
        const std::string matchId =
            fmt::format("{}#{}#{}", room ? room->Name : "", _clock.UtcNow().UnixSeconds(), ++_matches);
        if (std::string body = BuildReport(matchId); !body.empty()) _scope.Spawn(Report(std::move(body)));
        _matchStart.reset();
        _firstSpawn.clear();
    };
    _session.Callbacks.RoomPropertiesUpdate.push_back([alive = _alive](const PropertyTable& changed) {
        zv_AccountDoor* door = *alive;
        if (!door || !changed.Has(Keys::WaitingState)) return;
        if (changed.ReadInt32(Keys::WaitingState, 0) != 1) {
            door->_matchStart.reset();
        } else if (!door->_matchStart) {
            door->_matchStart = door->_clock.Now();
            door->_firstSpawn.clear();
        }
    });
    _session.Callbacks.PlayerSpawned.push_back([alive = _alive](int32_t actor) {
        zv_AccountDoor* door = *alive;
        const PlayerPtr player = door ? door->_session.RoomState.GetPlayer(actor) : nullptr;
        if (!player) return;
        const std::string user = player->CustomProperties->ReadString(Keys::BridgeUserIdKey);
        if (!user.empty()) door->_firstSpawn.try_emplace(user, door->_clock.Now());
    });
}

zv_AccountDoor::~zv_AccountDoor() {
    *_alive = nullptr;
    _session.Lobby.OnUserSignedIn = nullptr;
    _session.Lobby.OnMatchEnded = nullptr;
}

std::string zv_AccountDoor::BuildReport(const std::string& matchId) {
    const auto [winners, losers] = _session.Lobby.MatchOutcome();
    JsonValue::Elements players;
    for (const PlayerPtr& player : _session.RoomState.HumanPlayerList()) {
        const PropertyTable& counts = *player->CustomProperties;
        const std::string user = counts.ReadString(Keys::BridgeUserIdKey);
        if (user.empty()) continue;
        const auto since = _since.find(user);
        // From his first spawn in the match, as his summary counts it; without one, from his arrival, or from the
        // match's start when he came before it.
        const auto spawned = _firstSpawn.find(user);
        const Duration played =
            since == _since.end()
                ? Duration{}
                : _clock.Now() - std::max({since->second, _matchStart.value_or(since->second),
                                           spawned == _firstSpawn.end() ? since->second : spawned->second});
        _since[user] = _clock.Now();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(played).count();
        // His summary's time score is the one credited; it reaches him before the match's end does.
        PropertyTable credited;
        credited.Set(std::string(Keys::PlaySecondsKey), static_cast<int32_t>(seconds));
        _session.RoomState.SetPlayerProperties(player, credited, true);
        const ServerAccountFacts* facts = FactsOf(player->ActorNumber);
        players.push_back(JsonValue::Object({{"userId", user},
                                             {"seat", facts ? facts->Seat : std::string()},
                                             {"kills", counts.ReadInt32(Keys::KillsKey, 0)},
                                             {"botKills", counts.ReadInt32(Keys::BotKillsKey, 0)},
                                             {"deaths", counts.ReadInt32(Keys::DeathsKey, 0)},
                                             {"score", counts.ReadInt32(Keys::ScoreKey, 0)},
                                             {"seconds", seconds},
                                             {"win", std::ranges::find(winners, user) != winners.end()}}));
    }
    if (players.empty()) return {};
    return JsonValue::Object({{"matchId", matchId}, {"players", JsonValue::List(std::move(players))}}).ToString();
}

Task<> zv_AccountDoor::Report(std::string body) {
    for (int attempt = 1; attempt <= ReportTries; ++attempt) {
        const HttpResponse response =
            co_await _http.Send({.Method = "POST",
                                 .Url = _url + "/server/match",
                                 .Headers = {{"Content-Type", "application/json"}, {"X-API-Key", _key}},
                                 .Body = body},
                                AnswerTime);
        if (response.Status == 200) {
            TakeNextSeats(response.Body);
            co_return;
        }
        // A refusal stays one: only a missing answer is worth another try.
        if (response.Status != 0) {
            Log::Warning("[Accounts] The match report was refused ({}).", response.Status);
            co_return;
        }
        co_await Delay(ReportRetry);
    }
    Log::Warning("[Accounts] The match report found no account server; it is dropped.");
}

void zv_AccountDoor::TakeNextSeats(const std::string& answer) {
    JsonValue taken;
    try {
        taken = JsonValue::Parse(answer);
    } catch (const JsonError&) {
        return;
    }
    if (!taken["seats"].IsObject()) return;
    for (const auto& [used, next] : taken["seats"].AsObject()) {
        for (auto& [actor, facts] : _facts) {
            if (facts.Seat.empty() || facts.Seat != used) continue;
            facts.Seat = next.AsString();
            // The credited total is his level from now on, in this room's next match too.
            const JsonValue& total = taken["scores"][facts.Seat];
            if (total.IsNull()) continue;
            facts.Score = static_cast<int32_t>(std::clamp<int64_t>(total.AsInt(), 0, INT32_MAX));
            _session.Lobby.UpdateAccountKey(actor, Keys::TotalScoreKey, facts.Score);
        }
    }
}

Task<> zv_AccountDoor::Ask(int32_t actor, std::string userId, SignInProof proof) {
    _facts.erase(actor);
    // The ticket lets the account server make his account at his first play; it is never logged.
    const HttpResponse response = co_await _http.Send(
        {.Method = "POST",
         .Url = _url + "/server/account",
         .Headers = {{"Content-Type", "application/json"}, {"X-API-Key", _key}},
         .Body =
             JsonValue::Object(
                 {{"userId", userId}, {"accountKey", proof.AccountKey}, {"ticket", proof.Ticket}, {"nick", proof.Nick}})
                 .ToString()},
        AnswerTime);
    if (response.Status != 200) {
        Log::Warning("[Accounts] No account for user {} ({}); his nick stays the lobby's.", LogSafe(userId),
                     response.Status == 0 ? std::string("no answer") : std::to_string(response.Status));
        co_return;
    }
    JsonValue account;
    try {
        account = JsonValue::Parse(response.Body);
    } catch (const JsonError&) {
        Log::Warning("[Accounts] The account of user {} is no JSON object.", LogSafe(userId));
        co_return;
    }
    std::vector<std::string> prefixes;
    if (account["prefixes"].IsList()) {
        for (const JsonValue& prefix : account["prefixes"].AsList()) {
            // A tag is its letters only: no markup and no separator reaches another player's screen.
            const std::string tag = NormaliseName(prefix.AsString(), MaxNickLength);
            if (!tag.empty()) prefixes.push_back("[" + tag + "]");
        }
    }
    // The clan's tag, in its colour, before the role's.
    if (const JsonValue& clan = account["clanTag"]; clan.IsObject()) {
        const std::string tag = NormaliseName(clan["tag"].AsString(), MaxNickLength);
        std::string color = clan["color"].AsString();
        const bool isColor = color.size() == 7 && color[0] == '#' &&
                             std::all_of(color.begin() + 1, color.end(), [](char c) { return std::isxdigit(c); });
        if (!isColor) color = "#FFFFFF";
        if (!tag.empty()) prefixes.insert(prefixes.begin(), "<color=" + color + ">[" + tag + "]</color>");
    }
    // The account's score is 64-bit; the player's key holds 32 bits, and stops at their largest rather than wrap.
    const auto score = static_cast<int32_t>(std::clamp<int64_t>(account["score"].AsInt(), 0, INT32_MAX));
    PropertyTable keys;
    keys.Set(std::string(Keys::TotalScoreKey), score);
    keys.Set(std::string(Keys::NamePrefixKey), Join(prefixes, " "));
    _facts[actor] = {.Purchases = account["purchases"].AsString(),
                     .Score = score,
                     .Meta = account["meta"].AsString(),
                     .Seat = account["seat"].AsString()};
    _session.Lobby.TakeAccount(actor, userId, account["nick"].AsString(), std::move(keys));
}

const ServerAccountFacts* zv_AccountDoor::FactsOf(int32_t actor) const {
    const auto found = _facts.find(actor);
    return found == _facts.end() ? nullptr : &found->second;
}

}  // namespace pelmix::shooter
