// The decoded segments of one track: fetched into the cache, and decoded off the main thread.
#pragma once

#include <map>
#include <set>

#include "platform/async/scope.h"
#include "platform/audio/audio_clip.h"
#include "voice-music/music/client/music_cache.h"
#include "voice-music/music/client/music_http.h"

namespace pelmix {

// The surroundings of the music's units, which outlive them.
struct MusicEnvironment {
    Clock& Time;
    Executor& MainThread;
    // For hashing, decoding and pruning.
    Executor& Worker;
    MusicHttp& Http;
    MusicCache Cache;
};

class SegmentSource {
public:
    explicit SegmentSource(const MusicEnvironment& environment);

    void Configure(std::string httpBase) { _httpBase = std::move(httpBase); }
    // Another id drops every download and clip.
    void SetTrack(const std::string& trackId);

    bool IsCached(int segment) const { return _environment.Cache.Has(_trackId, segment); }
    // Null until it is ready.
    ClipPtr Clip(int segment) const;
    void Prefetch(int segment);
    // Null when the fetch failed or was aborted.
    Task<ClipPtr> Fetch(int segment);

    void AbortInFlight();
    void ReleaseClipsBefore(int segment) { _clips.erase(_clips.begin(), _clips.lower_bound(segment)); }

private:
    Task<> Load(int segment);
    Task<> Download(int segment);
    Task<> LoadClip(int segment);

    MusicEnvironment _environment;
    std::string _httpBase;
    std::string _trackId;
    std::map<int, ClipPtr> _clips;
    std::set<int> _inFlight;
    Signal _fetchEnded;
    Scope _fetches;
};

}  // namespace pelmix
