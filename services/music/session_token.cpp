/*
 * Turns a signed token into the rights it grants, or into the code of the first check it fails;
 * the payload is parsed only once the signature holds.
 */
#include "services/music/session_token.h"

#include "platform/crypto/crypto.h"
#include "platform/json/json.h"

namespace pelmix {
namespace {

constexpr int64_t LongestLifetimeSec = 900;

struct Payload {
    std::string u, r;
    int dj = 0, up = 0;
    int64_t x = 0;
};
PELMIX_RECORD(Payload, "MusicSessionToken", u, r, dj, up, x);

}  // namespace

MusicRights SessionTokens::Check(std::string_view token) const {
    if (token.empty()) return {"session_missing"};
    if (token.find('.') == token.npos) return {"session_malformed"};
    const auto text = OpenToken(_secret, token);
    if (!text) return {"session_bad_signature"};
    const auto payload = TryReadJson<Payload>(*text, Dialect::Plain);
    if (!payload) return {"session_malformed"};

    const int64_t now = _clock.UtcNow().UnixSeconds();
    // A token whose x is the present second has already expired.
    if (payload->x <= now) return {"session_expired"};
    // Exactly 900 seconds ahead still passes, 901 does not.
    if (payload->x > now + LongestLifetimeSec) return {"session_lifetime_too_long"};
    if (payload->u.empty()) return {"session_no_user"};
    if (payload->r.empty()) return {"session_no_room"};
    // Refusal stays empty here, which is how callers tell success. A flag counts only when it is
    // exactly 1.
    return {.UserId = payload->u,
            .RoomId = payload->r,
            .Dj = payload->dj == 1,
            .CanUpload = payload->up == 1,
            .ExpiresUnix = payload->x};
}

}  // namespace pelmix
