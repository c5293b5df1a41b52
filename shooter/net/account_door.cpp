#include "shooter/net/account_door.h"

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

zv_AccountDoor::zv_AccountDoor(zv_ShooterSession& session, IMasterHttp& http, Clock& clock, Executor& frames,
                               std::string url, std::string key)
    : _session(session), _http(http), _url(std::move(url)), _key(std::move(key)), _scope(clock, frames) {
    while (!_url.empty() && _url.back() == '/') _url.pop_back();
    _session.Lobby.OnUserSignedIn = [this](int32_t actor, const std::string& userId) {
        _scope.Spawn(Ask(actor, userId));
    };
}

zv_AccountDoor::~zv_AccountDoor() {
    _session.Lobby.OnUserSignedIn = nullptr;
}

Task<> zv_AccountDoor::Ask(int32_t actor, std::string userId) {
    const HttpResponse response =
        co_await _http.Send({.Method = "POST",
                             .Url = _url + "/server/account",
                             .Headers = {{"Content-Type", "application/json"}, {"X-API-Key", _key}},
                             .Body = JsonValue::Object({{"userId", userId}}).ToString()},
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
    PropertyTable keys;
    keys.Set(std::string(Keys::TotalScoreKey), static_cast<int32_t>(account["score"].AsInt()));
    keys.Set(std::string(Keys::NamePrefixKey), Join(prefixes, " "));
    _session.Lobby.TakeAccount(actor, userId, account["nick"].AsString(), std::move(keys));
}

}  // namespace pelmix::shooter
