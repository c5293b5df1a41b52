/*
 * Turns a track's segments into continuous sound and keeps the mapping between the audio clock and
 * the track's position. PlayFrom spawns BeginAt, which fetches the segment at the room's current
 * target and schedules it a little ahead; from then on Update, called once a frame, queues the
 * following segment at _scheduledUntilDsp, the moment the last one ends. Both go through Schedule,
 * which rotates the sources and moves _nextSegIndex on. PositionSec and IsStalled derive from the
 * same anchors and end time, so a change to the scheduling has to keep these consistent.
 */
#include "voice-music/music/client/segment_streamer.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix {
namespace {

constexpr double StartLeadSec = 0.15, ScheduleAheadSec = 3, StallAfterSec = 0.2;
// Somebody who only looks into a room downloads nothing.
constexpr Duration EnterGrace = 1500ms;

// Leaves at least 10 ms of the clip to play: 12 s into a 10 s clip becomes 9.99 s. A clip shorter
// than that starts at 0.
double ClampInto(const AudioClip& clip, double seconds) {
    constexpr double ShortestRest = 0.01;
    return std::clamp(seconds, 0.0, std::max(0.0, clip.Length() - ShortestRest));
}

}  // namespace

SegmentStreamer::SegmentStreamer(const MusicEnvironment& environment, Mixer& mixer)
    : _mixer(mixer),
      _segments(environment),
      _sources{AudioSource(mixer), AudioSource(mixer), AudioSource(mixer)},
      _starting(environment.Time, environment.MainThread) {}

void SegmentStreamer::PlayFrom(const MusicTrack& track, TargetProvider targetProvider) {
    // The id comes from another user, and is about to enter paths and an address.
    if (!IsSafeTrackId(track.TrackId) || track.SegCount < 1) return Stop();
    StopSources();
    _segments.SetTrack(track.TrackId);
    _track = track;
    _targetProvider = std::move(targetProvider);
    _playing = true;
    // A provisional anchor, so that PositionSec runs along with the room while the first segment
    // is still being fetched. BeginAt replaces it.
    _anchorTrackSec = std::max(0.0, _targetProvider());
    _anchorDsp = _mixer.Now();
    _starting.Spawn(BeginAt());
}

void SegmentStreamer::Pause() {
    _anchorTrackSec = PositionSec();
    _playing = false;
    StopSources();
}

void SegmentStreamer::Stop() {
    Pause();
    // Has to follow Pause(), which stores the current position here.
    _anchorTrackSec = 0;
    _track = {};
    _needsEntryGrace = true;
    _segments.SetTrack({});
}

void SegmentStreamer::StopSources() {
    _starting.Cancel();
    for (AudioSource& source : _sources) source.SetClip(nullptr);
    _scheduledUntilDsp = 0;
    _startFailed = false;
}

void SegmentStreamer::SetVolume(float volume) {
    for (AudioSource& source : _sources) source.SetVolume(volume);
}

Task<> SegmentStreamer::BeginAt() {
    // The flag is cleared after the wait, so a start cancelled during it waits anew the next time.
    if (_needsEntryGrace && !_segments.IsCached(SegmentAtTarget())) co_await Delay(EnterGrace);
    _needsEntryGrace = false;

    const int segment = SegmentAtTarget();
    const ClipPtr clip = co_await _segments.Fetch(segment);
    if (!clip) {
        Log::Warning("[Music] seg{:03} unavailable — will retry", segment);
        _startFailed = true;
        co_return;
    }
    const double nominalStart = static_cast<double>(segment) * SegSecOf();
    const double trim = TrimOf(segment, *clip);
    // The target is asked again because the room has moved on during the fetch. If it has left
    // this segment, the clamp plays the clip's last 10 ms and Update goes on from there.
    const double startAt = ClampInto(*clip, trim + std::max(0.0, _targetProvider() - nominalStart));
    _anchorDsp = _mixer.Now() + StartLeadSec;
    // With 10 s segments, segment 2, a trim of 0.1 s and a target of 25.3 s, startAt is 5.4 and
    // the anchor 5.4 - 0.1 + 20 = 25.3.
    _anchorTrackSec = startAt - trim + nominalStart;
    Schedule(segment, clip, startAt, _anchorDsp);
    if (DebugSeams)
        Log::Info("[Music] seg{:03} len={:.4f} trim={:.4f} startAt={:.4f}", segment, clip->Length(), trim, startAt);
}

void SegmentStreamer::Update() {
    const int segment = _nextSegIndex;
    const double now = _mixer.Now();
    if (_scheduledUntilDsp <= 0 || segment >= _track.SegCount || _scheduledUntilDsp - now > ScheduleAheadSec) return;
    const ClipPtr clip = _segments.Clip(segment);
    if (!clip) return _segments.Prefetch(segment);

    double start = _scheduledUntilDsp;
    // The next clip came too late and the sound has run out. Playing resumes at this segment's
    // beginning, and the anchor moves with it so that the silence does not count as progress.
    if (start < now) {
        _anchorDsp = start = now + StartLeadSec;
        _anchorTrackSec = static_cast<double>(segment) * SegSecOf();
    }
    const double trim = TrimOf(segment, *clip);
    Schedule(segment, clip, trim, start);
    if (DebugSeams)
        Log::Info("[Music] seg{:03} len={:.4f} trim={:.4f} playable={:.4f}", segment, clip->Length(), trim,
                  clip->Length() - trim);
    // Keeps the clip before this one, which may still be sounding.
    _segments.ReleaseClipsBefore(segment - 1);
    if (_nextSegIndex < _track.SegCount) _segments.Prefetch(_nextSegIndex);
}

void SegmentStreamer::Schedule(int segment, ClipPtr clip, double startAt, double audioTime) {
    AudioSource& source = _sources[_sourceCursor++ % _sources.size()];
    source.SetClip(clip);
    source.SetTime(startAt);
    // The source's own time lies on a whole sample, and so will the seam.
    _scheduledUntilDsp = audioTime + clip->Length() - source.Time();
    source.PlayScheduled(audioTime);
    _nextSegIndex = segment + 1;
}

int SegmentStreamer::SegmentAtTarget() const {
    // A target of 25.3 s with 10 s segments gives 2.53, hence segment 2; a target past the end
    // gives the last segment.
    return static_cast<int>(std::clamp<double>(_targetProvider() / SegSecOf(), 0, _track.SegCount - 1));
}

// What is left of the lead-in: the clip's length beyond the segment's nominal one.
double SegmentStreamer::TrimOf(int segment, const AudioClip& clip) const {
    if (segment == 0) return 0;
    // The last segment may be shorter: in a 45 s track with 10 s segments, segment 4 has 5 s, so a
    // clip of 5.1 s is trimmed by 0.1 s.
    const double nominal =
        std::clamp<double>(_track.DurationSec - static_cast<double>(segment) * SegSecOf(), 0, SegSecOf());
    const double trim = clip.Length() - nominal;
    if (trim < -0.001) {
        const double leadMs = std::max(0, _track.OverlapMs);
        Log::Warning("[Music] seg{:03} decoder dropped {:.0f}ms > lead-in {:.0f}ms", segment, leadMs - trim * 1000,
                     leadMs);
    }
    return ClampInto(clip, trim);
}

double SegmentStreamer::PositionSec() const {
    if (!_playing) return _anchorTrackSec;
    // Capped at the end of what is scheduled, so the position stands still once the sound runs
    // out.
    const double now = _scheduledUntilDsp > 0 ? std::min(_mixer.Now(), _scheduledUntilDsp) : _mixer.Now();
    return _anchorTrackSec + now - _anchorDsp;
}

bool SegmentStreamer::IsStalled() const {
    return _startFailed || (_scheduledUntilDsp > 0 && _mixer.Now() > _scheduledUntilDsp + StallAfterSec);
}

}  // namespace pelmix
