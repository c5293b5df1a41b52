// The match server's side of the shooter's account server: when a user signs in by ticket, his account is asked for
// (`POST /server/account` under the server's key) and his player takes its nick, total score and name tags, which
// only the server writes. Without an answer within two seconds the player keeps the nick that the lobby gave him. At
// each match's end the server reports what every signed-in user did (`POST /server/match`), until the account server
// has taken it.
#pragma once

#include <map>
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

    // Between tries of a report that found no account server.
    static constexpr Duration ReportRetry = 5s;
    static constexpr int ReportTries = 12;

private:
    Task<> Ask(int32_t actor, std::string userId);
    // The match's report, built from the server's own counts.
    std::string BuildReport(const std::string& matchId);
    Task<> Report(std::string body);

    zv_ShooterSession& _session;
    IMasterHttp& _http;
    std::string _url;
    const std::string _key;
    Clock& _clock;
    // When each user's part in the match began: his sign-in, or the last match's end.
    std::map<std::string, Duration> _since;
    int _matches = 0;
    Scope _scope;
};

}  // namespace pelmix::shooter
