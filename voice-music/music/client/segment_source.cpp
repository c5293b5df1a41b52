/*
 * Holds the decoded segments of the current track in memory, filling them from the disk cache and,
 * where that has no file, over HTTP. Prefetch claims a segment in _inFlight and spawns Load, which
 * downloads if needed, decodes, gives up the claim and notifies _fetchEnded. Fetch waits for the
 * claim to vanish and returns what Clip then finds, so a failed download or decode shows up as a
 * null clip plus a log line. SetTrack comes first, because paths, addresses and clips all belong
 * to the current _trackId.
 */
#include "voice-music/music/client/segment_source.h"

#include "platform/audio/sound_file.h"
#include "platform/files/files.h"
#include "platform/log/log.h"

namespace pelmix {
namespace {

constexpr Duration SegmentTimeout = 15s;
// A service that refuses at once would otherwise be asked again in every frame.
constexpr Duration PauseAfterFailure = 500ms;
constexpr double LongestSegmentSec = 120;

}  // namespace

SegmentSource::SegmentSource(const MusicEnvironment& environment)
    : _environment(environment), _fetches(environment.Time, environment.MainThread) {}

void SegmentSource::SetTrack(const std::string& trackId) {
    if (std::exchange(_trackId, trackId) == trackId) return;
    AbortInFlight();
    _clips.clear();
}

ClipPtr SegmentSource::Clip(int segment) const {
    const auto found = _clips.find(segment);
    return found == _clips.end() ? nullptr : found->second;
}

void SegmentSource::Prefetch(int segment) {
    // The insert fails while a load of this segment is running, so asking again in each frame
    // starts no second download.
    if (!Clip(segment) && _inFlight.insert(segment).second) _fetches.Spawn(Load(segment));
}

Task<ClipPtr> SegmentSource::Fetch(int segment) {
    Prefetch(segment);
    while (_inFlight.contains(segment)) co_await _fetchEnded.Wait();
    co_return Clip(segment);
}

void SegmentSource::AbortInFlight() {
    _fetches.Cancel();
    _inFlight.clear();
    // Wakes callers waiting in Fetch: they find the claim gone and return without the cancelled
    // load.
    _fetchEnded.Notify();
}

Task<> SegmentSource::Load(int segment) {
    if (!IsCached(segment)) co_await Download(segment);
    if (IsCached(segment)) co_await LoadClip(segment);
    // The claim is still held during this pause, which keeps Prefetch idle and lets a waiting
    // Fetch return null only afterwards.
    if (!Clip(segment)) co_await Delay(PauseAfterFailure);
    _inFlight.erase(segment);
    _fetchEnded.Notify();
}

Task<> SegmentSource::Download(int segment) {
    const HttpRequest request{.Url = fmt::format("{}/v1/track/{}/seg{:03}.ogg", _httpBase, _trackId, segment)};
    const HttpResponse response = co_await _environment.Http.Send(request, SegmentTimeout);
    if (!response.IsSuccess()) {
        Log::Warning("[Music] seg{:03} download failed: {}", segment,
                     response.Status ? fmt::format("HTTP {}", response.Status) : response.Body);
        co_return;
    }
    const MusicCache& cache = _environment.Cache;
    try {
        AppendToFile(cache.BeginWrite(_trackId, segment), response.Body);
        cache.CommitWrite(_trackId, segment);
    } catch (const std::exception& error) {
        cache.AbortWrite(_trackId, segment);
        Log::Warning("[Music] cache write failed: {}", error.what());
    }
}

Task<> SegmentSource::LoadClip(int segment) {
    try {
        const ClipPtr clip =
            co_await RunOn(_environment.Worker, [path = _environment.Cache.SegmentPath(_trackId, segment)] {
                return ShareClip(DecodeSoundFile(ReadFile(path).value_or(""), LongestSegmentSec).Clip);
            });
        _clips[segment] = clip;
    } catch (const std::exception& error) {
        Log::Warning("[Music] seg{:03} decode failed: {}", segment, error.what());
        // So that it is downloaded again.
        _environment.Cache.Remove(_trackId, segment);
    }
}

}  // namespace pelmix
