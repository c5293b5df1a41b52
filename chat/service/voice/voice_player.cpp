/*
 * One source plays one message at a time, and Announce reports to that message's handler first,
 * then to PlaybackChanged. Update must be called regularly, since the end of a clip is noticed
 * only there. Other speeds play a stretched copy, so the source's time runs in that copy and
 * differs from the place in the message by the factor of the speed.
 */
#include "chat/service/voice/voice_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chat/service/voice/audio_time_stretch.h"
#include "platform/text/numbers.h"

namespace pelmix::chat {
namespace {

constexpr double ShortestLength = 0.01;
// Seeking stops this short of the end, so that there is still something to play.
constexpr double EndMargin = 0.05;

}  // namespace

void VoicePlayer::Update() {
    // A paused source is not playing either, and must not count as finished. The id is cleared
    // before the handlers run, so they already find the player idle.
    if (IsActive() && !_paused && !_source.IsPlaying()) Announce(std::exchange(_currentId, 0), false);
}

void VoicePlayer::Toggle(std::int64_t messageId, ClipPtr clip, StateHandler onState) {
    if (!clip) return;
    if (messageId == _currentId && _paused) {
        _stateCb = std::move(onState);
        return Resume();
    }
    if (_source.IsPlaying()) {
        if (messageId == _currentId) return Stop();
        // Just the old message's handler hears this; PlaybackChanged goes straight to the new id.
        if (_stateCb) _stateCb(_currentId, false);
    }

    _currentId = messageId;
    _stateCb = std::move(onState);
    _paused = false;
    _speed = 1;
    // The stretched copies belong to the clip they were made from.
    if (clip != _originalClip) _speedCache.clear();
    _originalClip = clip;
    _source.SetClip(std::move(clip));
    _source.Play();
    Announce(messageId, true);
}

void VoicePlayer::Stop() {
    _paused = false;
    _source.Stop();
    if (IsActive()) Announce(std::exchange(_currentId, 0), false);
}

void VoicePlayer::Pause() {
    if (!IsActive() || _paused) return;
    _source.Pause();
    _paused = true;
    Announce(_currentId, false);
}

void VoicePlayer::Resume() {
    if (!IsActive() || !_paused) return;
    _source.Play();
    _paused = false;
    Announce(_currentId, true);
}

void VoicePlayer::SetSpeed(float speed) {
    speed = AudioTimeStretch::UsableSpeed(speed);
    if (std::abs(speed - _speed) < AudioTimeStretch::SpeedTolerance) return;
    // Read before _speed changes, since it is converted with the old speed. A place 2 s into the
    // message becomes 1 s in the copy for speed 2.
    const double position = CurrentTime();
    const bool wasPlaying = _source.IsPlaying();
    _speed = speed;
    if (!_originalClip) return;

    ClipPtr& stretched = _speedCache[RoundToInt(speed * 100)];
    if (!stretched) stretched = AudioTimeStretch::Stretch(_originalClip, speed);
    _source.SetClip(stretched);
    _source.SetTime(std::min(position / speed, LatestTime()));
    if (wasPlaying) _source.Play();
}

void VoicePlayer::Seek(std::int64_t messageId, float progress01) {
    if (IsActive() && messageId == _currentId) _source.SetTime(std::clamp(progress01, 0.0f, 1.0f) * LatestTime());
}

float VoicePlayer::Progress() const {
    if (!IsActive()) return 0;
    return static_cast<float>(std::min(1.0, _source.Time() / std::max(ShortestLength, _source.Clip()->Length())));
}

// The handler is copied, since it may start another message.
void VoicePlayer::Announce(std::int64_t messageId, bool playing) {
    if (const StateHandler handler = _stateCb) handler(messageId, playing);
    PlaybackChanged(messageId, playing);
}

double VoicePlayer::LatestTime() const {
    // A 6 s clip gives 5.95; one shorter than the margin would give a negative time without the
    // lower bound.
    return std::max(ShortestLength, _source.Clip()->Length() - EndMargin);
}

}  // namespace pelmix::chat
