/*
 * Controls one ClipVoice, which the constructor hands to the mixer. State, position and settings
 * live in that voice, and the methods change them under the lock that MixInto() holds while it
 * mixes, so a change falls between two blocks of sound.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_voice.h"

namespace pelmix {

AudioSource::AudioSource(Mixer& mixer) : _voice(std::make_shared<ClipVoice>()) {
    mixer.Add(_voice);
}

void AudioSource::SetClip(ClipPtr clip) {
    // Stopping first puts the position at 0, so the new clip cannot begin past its end.
    Stop();
    const std::lock_guard lock(_voice->Mutex);
    // The old clip lands in the parameter and is let go after the unlock.
    _voice->Clip.swap(clip);
}

ClipPtr AudioSource::Clip() const {
    const std::lock_guard lock(_voice->Mutex);
    return _voice->Clip;
}

void AudioSource::PlayScheduled(double audioTime) {
    const std::lock_guard lock(_voice->Mutex);
    // Seconds become mixer frames: at 48000 Hz, 1.5 s would be frame 72000. The position is kept,
    // so play goes on from where it stood.
    _voice->Start(std::llround(audioTime * Mixer::SampleRate));
}

void AudioSource::Pause() {
    const std::lock_guard lock(_voice->Mutex);
    if (_voice->State == ClipVoice::Playing) _voice->State = ClipVoice::Paused;
}

void AudioSource::UnPause() {
    const std::lock_guard lock(_voice->Mutex);
    if (_voice->State == ClipVoice::Paused) _voice->State = ClipVoice::Playing;
}

void AudioSource::Stop() {
    const std::lock_guard lock(_voice->Mutex);
    _voice->State = ClipVoice::Stopped;
    _voice->Position = 0;
}

bool AudioSource::IsPlaying() const {
    const std::lock_guard lock(_voice->Mutex);
    return _voice->State == ClipVoice::Playing;
}

double AudioSource::Time() const {
    const std::lock_guard lock(_voice->Mutex);
    return _voice->Clip ? _voice->Position / _voice->Clip->SampleRate : 0;
}

void AudioSource::SetTime(double seconds) {
    const std::lock_guard lock(_voice->Mutex);
    // clamp() would let NaN through into the position.
    if (!_voice->Clip || std::isnan(seconds)) return;
    // Counted in frames of the clip, not of the mixer: 5 s asked of a 2 s clip at 44100 Hz gives
    // 88200, its end.
    _voice->Position = std::round(std::clamp(seconds, 0.0, _voice->Clip->Length()) * _voice->Clip->SampleRate);
}

void AudioSource::SetVolume(float volume) {
    const std::lock_guard lock(_voice->Mutex);
    _voice->Volume = volume;
}

void AudioSource::SetPitch(float pitch) {
    const std::lock_guard lock(_voice->Mutex);
    // An engine's note climbs to six times its recording at the top of its revs.
    _voice->Pitch = std::clamp(pitch, 0.05f, 8.f);
}

void AudioSource::SetPan(float pan) {
    const std::lock_guard lock(_voice->Mutex);
    _voice->Pan = std::clamp(pan, -1.f, 1.f);
}

void AudioSource::SetLoop(bool loop) {
    const std::lock_guard lock(_voice->Mutex);
    _voice->Loop = loop;
}

}  // namespace pelmix
