/*
 * Computes the playback volume as the user's setting times a duck level that falls while somebody
 * speaks. NoteRemoteSpeaking only moves a deadline on; Update, called each frame, picks the target
 * and eases the level towards it.
 */
#include "voice-music/music/client/music_volume.h"

#include <algorithm>

#include "platform/ui/preferences.h"

namespace pelmix {
namespace {

constexpr const char* VolumePrefKey = "pelmix_music_volume";
constexpr float DuckedVolume = 0.35f, FullVolume = 1;
// The times of a fall and a rise over the whole scale.
constexpr double DuckFadeDownSec = 0.2, DuckFadeUpSec = 0.5;
constexpr Duration SpeechHold = 600ms;

}  // namespace

MusicVolume::MusicVolume(Preferences& preferences, const Clock& clock)
    : _preferences(preferences),
      _clock(clock),
      _userVolume(std::clamp<float>(preferences.GetFloat(VolumePrefKey, 1), 0, 1)) {}

bool MusicVolume::SetUserVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 at volume 1 is no change and writes no
    // preference.
    if (std::exchange(_userVolume, volume) == volume) return false;
    _preferences.SetFloat(VolumePrefKey, volume);
    return true;
}

void MusicVolume::NoteRemoteSpeaking() {
    _remoteSpeakingUntil = _clock.Now() + SpeechHold;
}

float MusicVolume::Update(double seconds, bool micOpenLocal) {
    const float duckTarget = micOpenLocal || _clock.Now() < _remoteSpeakingUntil ? DuckedVolume : FullVolume;
    // The step is limited by frame time: over 0.02 s the level falls at most 0.1 or rises at most
    // 0.04.
    _duckCurrent += std::clamp<float>(duckTarget - _duckCurrent, -seconds / DuckFadeDownSec, seconds / DuckFadeUpSec);
    return _duckCurrent * _userVolume;
}

}  // namespace pelmix
