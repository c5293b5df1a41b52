// The music's volume: the user's own, lowered while somebody talks.
#pragma once

#include "platform/async/clock.h"

namespace pelmix {

class Preferences;

class MusicVolume {
public:
    MusicVolume(Preferences& preferences, const Clock& clock);

    float UserVolume() const { return _userVolume; }
    // Remembers it between runs; false when that was no change.
    bool SetUserVolume(float volume);

    void NoteRemoteSpeaking();
    // Once a frame: moves the duck level on, and gives the volume to play at.
    float Update(double seconds, bool micOpenLocal);

private:
    Preferences& _preferences;
    const Clock& _clock;
    float _userVolume;
    float _duckCurrent = 1;
    Duration _remoteSpeakingUntil{};
};

}  // namespace pelmix
