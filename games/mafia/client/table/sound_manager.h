// The table's one sound player. Every kind has a short synthesised cue, and a new one cuts off the one before.
#pragma once

#include <map>

#include "games/mafia/client/state/audio_type.h"
#include "platform/audio/audio_clip.h"

namespace pelmix {
class ClientCode;
}

namespace pelmix::mafia {

class SoundManager {
public:
    explicit SoundManager(ClientCode& client) : _client(client) {}

    void PlaySFX(AudioType type);
    void StopPlay();
    ClipPtr GetAudioByType(AudioType type);
    // How long the game waits after it asks for a cue of this kind; the cue is shorter.
    static double Within(AudioType type);

    bool EnableSound = true;

private:
    ClientCode& _client;
    std::map<AudioType, ClipPtr> _clips;
};

}  // namespace pelmix::mafia
