// The match server's side of the shooter's account server: when a user signs in by ticket, his account is asked for
// (`POST /server/account` under the server's key) and his player takes its nick, total score and name tags, which
// only the server writes. Without an answer within two seconds the player keeps the nick that the lobby gave him.
#pragma once

#include <string>

#include "platform/async/scope.h"
#include "shooter/net/master_client.h"

namespace pelmix::shooter {

class zv_ShooterSession;

class zv_AccountDoor {
public:
    static constexpr Duration AnswerTime = 2s;
    static constexpr std::string_view KeyVariable = "PELMIX_SHOOTER_ACCOUNTS_KEY";

    // Answers resume on `frames`, the executor that runs the session's frames.
    zv_AccountDoor(zv_ShooterSession& session, IMasterHttp& http, Clock& clock, Executor& frames, std::string url,
                   std::string key);
    ~zv_AccountDoor();
    zv_AccountDoor(const zv_AccountDoor&) = delete;

private:
    Task<> Ask(int32_t actor, std::string userId);

    zv_ShooterSession& _session;
    IMasterHttp& _http;
    std::string _url;
    const std::string _key;
    Scope _scope;
};

}  // namespace pelmix::shooter
