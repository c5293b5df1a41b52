/*
 * Decides when to ask for a session token and holds the one granted. Update asks through
 * RequestNow, and the answer comes back through OnAnswer. One time says when a new token is
 * wanted, another the earliest moment to ask, so refusals slow the asking down without losing the
 * need.
 */
#include "voice-music/music/client/music_session.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix {
namespace {

constexpr Duration SessionRefresh = 180s, SessionRetry = 3s, SessionBackoffMax = 60s;
constexpr int64_t SessionExpirySkewSec = 30;

}  // namespace

void MusicSession::Update() {
    const bool isNeeded = !HasToken() || _clock.Now() >= _nextSessionRefreshAt || IsExpiring();
    if (isNeeded && _clock.Now() >= _nextSessionRequestAt) RequestNow();
}

void MusicSession::RequestNow() {
    // Both times are set before the call, so that an answer arriving inside it has the last word.
    _nextSessionRequestAt = _clock.Now() + SessionRetry;
    _nextSessionRefreshAt = _clock.Now() + SessionRefresh;
    _request();
}

void MusicSession::OnAnswer(const Net_MusicSession& answer) {
    if (answer.Ok) {
        _granted = answer;
        _lastSessionDenial.clear();
        _sessionBackoff = {};
        _nextSessionRefreshAt = _clock.Now() + SessionRefresh;
        return;
    }
    // Only the first denial in a row is logged, as the back-off is zero until then.
    if (_sessionBackoff == 0s) {
        Log::Warning(
            "[Music] session denied: {} — اگر «unavailable» است یعنی PELMIX_MUSIC_SECRET یا PELMIX_MUSIC_HTTP_BASE روی سرور بازی ست نشده.",
            answer.Reason.Str());
    }
    _granted = {};
    _lastSessionDenial = answer.Reason;
    // The waits after repeated denials are 3, 6, 12, 24, 48 and then 60 seconds.
    _sessionBackoff = std::clamp(_sessionBackoff * 2, SessionRetry, SessionBackoffMax);
    _nextSessionRequestAt = _clock.Now() + _sessionBackoff;
}

void MusicSession::OnAccepted(int64_t expiresUnix, bool dj) {
    if (expiresUnix > 0) _granted.ExpiresUnix = expiresUnix;
    _granted.Dj = dj;
}

void MusicSession::OnTokenRefused() {
    _granted.Token.clear();
    _granted.ExpiresUnix = 0;
    // The empty token makes Update want a new one, but not before three seconds have passed.
    _nextSessionRequestAt = _clock.Now() + SessionRetry;
}

void MusicSession::Reset() {
    _granted = {};
    _lastSessionDenial.clear();
    _nextSessionRequestAt = _sessionBackoff = {};
}

bool MusicSession::IsExpiring() const {
    // Zero means that no expiry is known. A token that ends at 1000 counts as expiring from 971
    // on.
    return _granted.ExpiresUnix > 0 && _granted.ExpiresUnix - _clock.UtcNow().UnixSeconds() < SessionExpirySkewSec;
}

}  // namespace pelmix
