// The app server's part in room music: it decides who may use the music service, and signs a token that says so.
#pragma once

#include <mutex>
#include <unordered_map>

#include "platform/async/clock.h"
#include "protocol/music/session_records.h"

namespace pelmix {

class ServerCode;
struct RoomSummary;

struct MusicSessionSettings {
    bool GloballyEnabled = true;
    // Shared with the music service; without one there is no music.
    std::string Secret;
    // The service as phones reach it.
    std::string HttpBase = "http://127.0.0.1:8081";
    std::string WsUrl = "ws://127.0.0.1:8081/ws";
};

// Any thread may call it.
class MusicSessionServer {
public:
    static constexpr const char* HttpBaseEnvVar = "PELMIX_MUSIC_HTTP_BASE";
    static constexpr const char* WsUrlEnvVar = "PELMIX_MUSIC_WS_URL";

    // Makes the server answer Net_MusicSessionRequest; call it before the server starts.
    static void Register(ServerCode& server, MusicSessionSettings settings);

    MusicSessionServer(MusicSessionSettings settings, const Clock& clock);

    // The room is null when there is none of the id asked for.
    Net_MusicSession IssueSession(const RoomSummary* room, const std::string& userId);

private:
    struct RateBucket {
        Duration WindowStart;
        int Count = 0;
        std::optional<Duration> Last;
    };

    bool TakeRateSlot(const std::string& userId);
    std::string Mint(const std::string& userId, const std::string& roomId, const Net_MusicSession& rights) const;

    const MusicSessionSettings _settings;
    const Clock& _clock;
    std::mutex _mutex;
    std::unordered_map<std::string, RateBucket> _buckets;
};

}  // namespace pelmix
