// The match server's side of the shooter's account server: when a user signs in by ticket, his account is asked for
// (`POST /server/account` under the server's key): the shooter account he is signed in to, else his app user's, which
// his ticket makes at his first play. His player takes its nick, total score and name tags, which only the server
// writes. Without an answer within two seconds the player keeps the nick that the lobby gave him. At each match's end
// the server reports what every signed-in user did (`POST /server/match`), each by the seat that the account server
// gave for him, until the account server has taken it; its answer holds each player's seat for his next match.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/scope.h"
#include "shooter/net/lobby.h"
#include "shooter/net/master_client.h"

namespace pelmix::shooter {

class zv_ShooterSession;

// What the server keeps of a signed-in player's account for its checks: the items he owns ("0,3-4,2-"), his total
// score, which gives his level, and his meta data as the account server keeps it.
struct ServerAccountFacts {
    std::string Purchases;
    int32_t Score = 0;
    std::string Meta;
    // What the next report credits his account by; empty when nothing may be credited to it.
    std::string Seat;
};

class zv_AccountDoor {
public:
    static constexpr Duration AnswerTime = 2s;
    static constexpr std::string_view KeyVariable = "PELMIX_SHOOTER_ACCOUNTS_KEY";

    // Answers resume on `frames`, the executor that runs the session's frames.
    zv_AccountDoor(zv_ShooterSession& session, IMasterHttp& http, Clock& clock, Executor& frames, std::string url,
                   std::string key);
    ~zv_AccountDoor();
    zv_AccountDoor(const zv_AccountDoor&) = delete;

    // The account of that actor, once the account server has answered for him; none for a guest.
    const ServerAccountFacts* FactsOf(int32_t actor) const;

    // Between tries of a report that found no account server.
    static constexpr Duration ReportRetry = 5s;
    static constexpr int ReportTries = 12;

private:
    Task<> Ask(int32_t actor, std::string userId, SignInProof proof);
    // The match's report, built from the server's own counts.
    std::string BuildReport(const std::string& matchId);
    Task<> Report(std::string body);
    // The seats that a taken report's answer gives for the next match.
    void TakeNextSeats(const std::string& answer);

    zv_ShooterSession& _session;
    IMasterHttp& _http;
    std::string _url;
    const std::string _key;
    Clock& _clock;
    // When each user's part in the match began: his sign-in, or the last match's end.
    std::map<std::string, Duration> _since;
    // When the room's match started; none while the room waits. A player's time before it, in the room or between
    // two matches, is no time played.
    std::optional<Duration> _matchStart;
    // Each user's first spawn in the running match: his summary's clock starts there, and so does his time played.
    std::map<std::string, Duration> _firstSpawn;
    std::shared_ptr<zv_AccountDoor*> _alive = std::make_shared<zv_AccountDoor*>(this);
    std::map<int32_t, ServerAccountFacts> _facts;
    int _matches = 0;
    Scope _scope;
};

}  // namespace pelmix::shooter
