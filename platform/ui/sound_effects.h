// The interface's sounds. Each is synthesised from a few notes and rustles the first time that it is played.
#pragma once

#include <map>
#include <string>

#include "platform/audio/audio_clip.h"

namespace pelmix {

class Mixer;

// The names are "tap", "pop", "notice", "message", "error", "join", "leave", "start", "turn", "tick", "card", "deal",
// "collect", "dice", "win" and "lose".
class SoundEffects {
public:
    explicit SoundEffects(Mixer& mixer) : _mixer(mixer) {}

    // An unknown name is logged and stays silent.
    void Play(const std::string& name);
    // From 0, which mutes them, to 1.
    void SetVolume(float volume) { _volume = volume; }

private:
    Mixer& _mixer;
    std::map<std::string, ClipPtr> _clips;
    float _volume = 1;
};

}  // namespace pelmix
