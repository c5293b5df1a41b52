// The carrom table's sounds, on the client's sound player: a hit, a strike, a coin falling and the next turn.
#pragma once

namespace pelmix {
class ClientCode;
}

namespace pelmix::carrom {

class CarromAudioManager {
public:
    explicit CarromAudioManager(ClientCode& client) : _client(client) {}

    // The client plays every effect at one loudness, so a hit too faint to hear is left out.
    void PlayCoinHitSoundEffect(float volume);
    void PlayStrikeSoundEffect(float volume);
    void PlayPocketingSoundEffect(float volume);
    void PlayNextTurnSoundEffect();

    static constexpr float FaintestHit = 0.05f;

private:
    ClientCode& _client;
};

}  // namespace pelmix::carrom
