// How a phone asks the app server for the right to use the music service in its room.
#pragma once

#include "platform/json/record.h"

namespace pelmix {

struct Net_MusicSessionRequest {
    Text RoomId = "";
};
PELMIX_RECORD(Net_MusicSessionRequest, "Net_MusicSessionRequest", RoomId);

struct Net_MusicSession {
    bool Ok = false;
    // Why nothing was issued; with `Ok`, why the user is not the DJ.
    Text Reason = "";
    Text Token = "";
    Text WsUrl = "";
    Text HttpBase = "";
    int64_t ExpiresUnix = 0;
    bool Dj = false;
    bool CanUpload = false;
    Text UploadReason = "";
};
PELMIX_RECORD(Net_MusicSession, "Net_MusicSession", Ok, Reason, Token, WsUrl, HttpBase, ExpiresUnix, Dj, CanUpload,
              UploadReason);

// The text as the inside of a JSON string, in the music messages' own way: a control character becomes a space.
std::string JsonEscape(std::string_view text);

}  // namespace pelmix
