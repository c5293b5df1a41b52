// Plays voice messages, one at a time, with pause, seeking and faster speeds at the same pitch.
#pragma once

#include <map>

#include "platform/async/event.h"
#include "platform/audio/audio_source.h"

namespace pelmix::chat {

// Main thread only.
class VoicePlayer {
public:
    using StateHandler = std::function<void(std::int64_t messageId, bool playing)>;

    explicit VoicePlayer(Mixer& mixer) : _source(mixer) {}

    // For every start, pause, resume, stop and end.
    Event<std::int64_t, bool> PlaybackChanged;

    // Once a frame: notices the end of a message.
    void Update();

    // Stops that message when it plays, resumes it when it is paused, and otherwise starts it at speed 1.
    void Toggle(std::int64_t messageId, ClipPtr clip, StateHandler onState = {});
    void Stop();
    void Pause();
    void Resume();
    void SetSpeed(float speed);
    // For the current message only.
    void Seek(std::int64_t messageId, float progress01);

    // The message that is playing or paused; 0 for none.
    std::int64_t ActiveId() const { return _currentId; }
    std::int64_t PlayingId() const { return _source.IsPlaying() ? _currentId : 0; }
    bool IsActive() const { return _currentId != 0; }
    bool IsPaused() const { return _paused; }
    float Speed() const { return _speed; }
    float Progress() const;
    // Both in seconds of the recording, whatever the speed.
    double CurrentTime() const { return _source.Time() * _speed; }
    double ClipLength() const { return _originalClip ? _originalClip->Length() : 0; }

private:
    void Announce(std::int64_t messageId, bool playing);
    double LatestTime() const;

    AudioSource _source;
    std::int64_t _currentId = 0;
    StateHandler _stateCb;
    bool _paused = false;
    ClipPtr _originalClip;
    float _speed = 1;
    std::map<int, ClipPtr> _speedCache;  // By the speed in hundredths.
};

}  // namespace pelmix::chat
