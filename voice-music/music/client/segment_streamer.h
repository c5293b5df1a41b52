// Plays one track from its segments, each scheduled on the audio clock exactly where the one before ends.
#pragma once

#include <array>

#include "platform/audio/audio_source.h"
#include "protocol/music/music_state.h"
#include "voice-music/music/client/segment_source.h"

namespace pelmix {

class SegmentStreamer {
public:
    // Where the room is in the track now, in seconds.
    using TargetProvider = std::function<double()>;

    SegmentStreamer(const MusicEnvironment& environment, Mixer& mixer);

    // Logs a line for every scheduled segment.
    bool DebugSeams = false;

    void Configure(std::string httpBase) { _segments.Configure(std::move(httpBase)); }
    void PlayFrom(const MusicTrack& track, TargetProvider targetProvider);
    // Keeps the downloads and the decoded segments.
    void Pause();
    void Stop();
    void SetVolume(float volume);
    void AbortInFlight() { _segments.AbortInFlight(); }
    // Once a frame: schedules the next segment when its time is near.
    void Update();

    bool IsPlaying() const { return _playing; }
    const std::string& TrackId() const { return _track.TrackId; }
    double PositionSec() const;
    // It should be playing, but its sound has run out or never began.
    bool IsStalled() const;

private:
    Task<> BeginAt();
    void Schedule(int segment, ClipPtr clip, double startAt, double audioTime);
    void StopSources();
    int SegSecOf() const { return std::max(1, _track.SegSec); }
    int SegmentAtTarget() const;
    double TrimOf(int segment, const AudioClip& clip) const;

    Mixer& _mixer;
    SegmentSource _segments;
    // Three, so that a new one never cuts off the one playing or the one scheduled.
    std::array<AudioSource, 3> _sources;
    size_t _sourceCursor = 0;

    MusicTrack _track;
    TargetProvider _targetProvider;
    bool _playing = false;
    bool _startFailed = false;
    bool _needsEntryGrace = true;
    // The track's position _anchorTrackSec sounds at the audio clock's time _anchorDsp.
    double _anchorDsp = 0, _anchorTrackSec = 0;
    // 0 while nothing is scheduled.
    double _scheduledUntilDsp = 0;
    int _nextSegIndex = 0;
    Scope _starting;
};

}  // namespace pelmix
