/*
 * Answers a player's request for a music session with the service's addresses and a signed,
 * short-lived token stating what that user may do. The handler set up by Register looks up the
 * room and lets IssueSession decide, which checks membership, request rate and settings before it
 * signs. The rate buckets are the state that changes between requests, and a mutex guards them.
 */
#include "voice-music/music/server/music_session_server.h"

#include "platform/crypto/crypto.h"
#include "platform/log/log.h"
#include "server/hub/server_code.h"

namespace pelmix {
namespace {

constexpr Duration SessionLifetime = 300s;
constexpr Duration RateWindow = 300s;
constexpr int PerWindow = 10;
constexpr Duration MinInterval = 1s;

Net_MusicSession Refusal(const char* reason) {
    return {.Reason = reason};
}

// Null when the user is the DJ, which only the room's moderator is.
const char* PlayDenialReason(const RoomSummary& room, const std::string& userId) {
    if (room.Modir == userId) {
        Log::Info("[Music] dj=TRUE user={} room={}", userId, room.Roomid);
        return nullptr;
    }
    Log::Info("[Music] dj=false user={} room={} reason=not_room_owner (modir={})", userId, room.Roomid, room.Modir);
    return "not_room_owner";
}

}  // namespace

void MusicSessionServer::Register(ServerCode& server, MusicSessionSettings settings) {
    // The handler shares ownership of the issuer, which keeps it and its rate buckets alive
    // between requests.
    const auto issuer = std::make_shared<MusicSessionServer>(std::move(settings), server.GetClock());
    server.Records().Add<Net_MusicSessionRequest, Net_MusicSession>();
    server.Hooks().RegisterServer<Net_MusicSessionRequest>(
        [&server, issuer](const Net_MusicSessionRequest& request, const conection& sender, const PeerPtr& peer) {
            server.SendDatatoClient(issuer->IssueSession(server.Rooms().GetRoom(request.RoomId).get(), sender.userid),
                                    peer);
        });
}

MusicSessionServer::MusicSessionServer(MusicSessionSettings settings, const Clock& clock)
    : _settings(std::move(settings)), _clock(clock) {
    if (_settings.Secret.empty()) {
        Log::Info("[Music] no secret configured — room music is disabled.");
    } else {
        Log::Info("[Music] session issuer ready — service at {}", _settings.HttpBase);
    }
}

// Membership is checked first, so outsiders take no rate slot and leave no bucket behind. A
// request that is then refused as "unavailable" has used up its slot.
Net_MusicSession MusicSessionServer::IssueSession(const RoomSummary* room, const std::string& userId) {
    if (!_settings.GloballyEnabled) return Refusal("disabled");
    if (!room || !room->FindMember(userId)) return Refusal("not_in_room");
    if (!TakeRateSlot(userId)) return Refusal("rate_limited");
    if (_settings.Secret.empty() || _settings.WsUrl.empty() || _settings.HttpBase.empty())
        return Refusal("unavailable");

    const char* denial = PlayDenialReason(*room, userId);
    // A member who is not the DJ still gets a session, with Ok set and "not_room_owner" as the
    // reason. Callers must judge by Ok, not by an empty Reason.
    Net_MusicSession session{.Ok = true,
                             .Reason = denial ? denial : "",
                             .WsUrl = _settings.WsUrl,
                             .HttpBase = _settings.HttpBase,
                             .ExpiresUnix = (_clock.UtcNow() + SessionLifetime).UnixSeconds(),
                             .Dj = !denial,
                             .CanUpload = true};
    session.Token = Mint(userId, room->Roomid, session);
    return session;
}

// The window starts at a user's first request and does not slide. Ten grants at 0 to 9 s use it
// up, 299 s is refused, and 300 s opens a new one. Refused requests change neither the count nor
// the time of the last grant.
bool MusicSessionServer::TakeRateSlot(const std::string& userId) {
    const std::lock_guard lock(_mutex);
    const Duration now = _clock.Now();
    RateBucket& bucket = _buckets.try_emplace(userId, RateBucket{now}).first->second;
    // Last is carried over, so the one-second gap also holds across the border of two windows.
    if (now - bucket.WindowStart >= RateWindow) bucket = {now, 0, bucket.Last};
    if (bucket.Count >= PerWindow || (bucket.Last && now - *bucket.Last < MinInterval)) return false;
    ++bucket.Count;
    bucket.Last = now;
    return true;
}

std::string MusicSessionServer::Mint(const std::string& userId, const std::string& roomId,
                                     const Net_MusicSession& rights) const {
    // The ids are escaped so that a quote in one cannot end the string and alter the rights. The
    // flags are written as 1 or 0.
    return SignToken(_settings.Secret,
                     fmt::format(R"({{"u":"{}","r":"{}","dj":{:d},"up":{:d},"x":{}}})", JsonEscape(userId),
                                 JsonEscape(roomId), rights.Dj, rights.CanUpload, rights.ExpiresUnix));
}

}  // namespace pelmix
