// Notices that the server shows to one player.
#pragma once

#include "platform/json/record.h"

namespace pelmix {

// A timed notice.
struct Net_ServerMessage {
    float Timer = 0;  // Seconds on screen.
    Text msg;
};
PELMIX_RECORD(Net_ServerMessage, "Net_ServerMessage", Timer, msg);

// A notice with a link.
struct Net_AppUpdate {
    Text Url;
    Text Msg;
};
PELMIX_RECORD(Net_AppUpdate, "Net_AppUpdate", Url, Msg);

}  // namespace pelmix
