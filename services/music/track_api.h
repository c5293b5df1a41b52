// The music service's HTTP side: probes, uploads and segments. Any thread may call it.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "platform/http/http_message.h"
#include "services/music/session_token.h"
#include "services/music/track_store.h"

namespace pelmix {

struct UploadLimits {
    int MaxSeconds = 600;
    int UploadsPerHour = 30;
    size_t BytesPerDay = 300 << 20;
    // Each holds a whole decoded track in memory.
    size_t AtOnce = 2;
    size_t ReservedDiskBytes = 200 << 20;
};

class TrackApi {
public:
    TrackApi(const TrackStore& tracks, const SessionTokens& tokens, const Clock& clock, UploadLimits limits)
        : _tracks(tracks), _tokens(tokens), _clock(clock), _limits(limits) {}

    HttpResponse Serve(const HttpRequest& request);

private:
    struct PastUpload {
        Duration At;
        std::string UserId;
        size_t Bytes;
    };

    HttpResponse Segment(std::string_view path) const;
    HttpResponse Probe(const HttpRequest& request) const;
    HttpResponse Upload(const HttpRequest& request);
    // The refusal; or nothing, and the track is then in flight.
    std::optional<HttpResponse> Admit(const std::string& userId, const std::string& trackId, size_t bytes);
    HttpResponse Transcode(const std::string& trackId, std::string_view file) const;

    const TrackStore& _tracks;
    const SessionTokens& _tokens;
    const Clock& _clock;
    UploadLimits _limits;
    std::mutex _mutex;
    std::set<std::string> _inFlight;
    std::deque<PastUpload> _lastDay;
};

}  // namespace pelmix
