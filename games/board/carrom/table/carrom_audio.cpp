/*
 * Turns the table's events into named sounds on the client; a volume only decides whether the
 * sound plays, and its size is not passed on.
 */
#include "games/board/carrom/table/carrom_audio.h"

#include "client/core/client_code.h"

namespace pelmix::carrom {

void CarromAudioManager::PlayCoinHitSoundEffect(float volume) {
    if (volume >= FaintestHit) _client.PlaySound("tap");
}

void CarromAudioManager::PlayStrikeSoundEffect(float volume) {
    if (volume > 0) _client.PlaySound("pop");
}

void CarromAudioManager::PlayPocketingSoundEffect(float volume) {
    if (volume > 0) _client.PlaySound("collect");
}

void CarromAudioManager::PlayNextTurnSoundEffect() {
    _client.PlaySound("turn");
}

}  // namespace pelmix::carrom
