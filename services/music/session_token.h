// Checks the session tokens that the app server signs for room music.
#pragma once

#include <string>

#include "platform/async/clock.h"

namespace pelmix {

struct MusicRights {
    // The error code of a refused token; empty for a good one.
    std::string Refusal;
    std::string UserId, RoomId;
    bool Dj = false, CanUpload = false;
    int64_t ExpiresUnix = 0;
};

class SessionTokens {
public:
    SessionTokens(const Clock& clock, std::string secret) : _clock(clock), _secret(std::move(secret)) {}

    MusicRights Check(std::string_view token) const;

private:
    const Clock& _clock;
    std::string _secret;
};

}  // namespace pelmix
