// Voice signals that the app server relays to the users of their `GamerList`.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {

// Push-to-talk, a sticker, or the start of room voice.
struct Net_Speack {
    bool InGame = false;
    Text SessionID;
    Text EmojiName;
    Text UserID;
    Text Type;
    Text RoomID;
    std::vector<std::string> GamerList;
};
PELMIX_RECORD(Net_Speack, "Net_Speack", InGame, SessionID, EmojiName, UserID, Type, RoomID, GamerList);

struct Net_VoiceConnection {
    std::vector<std::string> GamerList;
    Text userid;
    Text sessionID;
    Text Type;
};
PELMIX_RECORD(Net_VoiceConnection, "Net_VoiceConnection", GamerList, userid, sessionID, Type);

struct Net_SetMeViceChatServer {
    int NumSend = 0;  // Passes through the server so far.
    Text RoomID;
    Text UserID;
    Text ActionType;
    std::vector<std::string> GamerList;
};
PELMIX_RECORD(Net_SetMeViceChatServer, "Net_SetMeViceChatServer", NumSend, RoomID, UserID, ActionType, GamerList);

}  // namespace pelmix
