/*
 * Toggles the microphone of the client that this object belongs to; without a client it does
 * nothing.
 */
#include "client/lobby/room/push_to_talk_btn.h"

#include "client/core/client_code.h"

namespace pelmix {

void PushToTalkBtn::Flip() {
    const ClientCode* client = ClientCode::Of(this);
    if (!client) return;
    IVoice& voice = client->Voice();
    voice.IsMuted() ? voice.OpenMic() : voice.CloseMic();
}

}  // namespace pelmix
