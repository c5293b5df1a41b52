// The token that lets this phone use the music service in its room: asked for, renewed, and asked for again if refused.
#pragma once

#include <functional>

#include "platform/async/clock.h"
#include "protocol/music/session_records.h"

namespace pelmix {

class MusicSession {
public:
    MusicSession(const Clock& clock, std::function<void()> request) : _clock(clock), _request(std::move(request)) {}

    // Once a frame while in a room: asks when a session is needed and asking is allowed.
    void Update();
    void RequestNow();
    // Asks at the next chance, since the rights may have changed.
    void Renew() { _nextSessionRefreshAt = {}; }
    void OnAnswer(const Net_MusicSession& answer);
    // What the service says of a token that it took.
    void OnAccepted(int64_t expiresUnix, bool dj);
    void OnTokenRefused();
    void Reset();

    // With its token and reasons empty while there is no session.
    const Net_MusicSession& Granted() const { return _granted; }
    bool HasToken() const { return !_granted.Token.empty(); }
    bool IsExpiring() const;
    // The code of the app server's last refusal; empty after a success.
    const std::string& LastDenial() const { return _lastSessionDenial; }

private:
    const Clock& _clock;
    std::function<void()> _request;
    Net_MusicSession _granted;
    std::string _lastSessionDenial;
    Duration _nextSessionRefreshAt{}, _nextSessionRequestAt{}, _sessionBackoff{};
};

}  // namespace pelmix
