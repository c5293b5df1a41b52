/*
 * Sends the player's talk and sticker signals to the server and keeps the microphone in step with
 * what the room record allows. Room updates come in through SetupVoiceConnection, and talking
 * starts and ends through StartVoice and EndVoice. All of them read the shared room cache at the
 * moment of the call, so a change of seat or a silencing counts from the next call on.
 */
#include "client/lobby/room/room_talk.h"

#include "client/core/client_code.h"
#include "client/core/emojis.h"
#include "client/lobby/room_queries.h"
#include "platform/ui/qt_text.h"
#include "protocol/voice_records.h"

namespace pelmix {
namespace {

constexpr float SilencedNoticeSeconds = 30;

}  // namespace

bool EnsureVoiceRoom(ClientCode& client, const std::string& roomId) {
    if (client.Voice().IsConect(roomId)) return false;
    client.Voice().Connect();
    client.Voice().JoinRoom(roomId);
    return true;
}

QVariantList StickerChoices() {
    QVariantList stickers;
    for (const std::string_view name : Emojies()) {
        stickers.append(QVariantMap{{"name", ToQt(name)}, {"picture", ToQt(EmojiShoter(name))}});
    }
    return stickers;
}

bool RoomTalk::IsKeptQuiet() const {
    return IsSilenced(_room, _client.MyId()) || IsBanned(_room, _client.MyId());
}

void RoomTalk::SetupVoiceConnection(bool isShown) {
    const bool hasJoined = isShown && FindMember(_room, _client.MyId()) && EnsureVoiceRoom(_client, _room.room.Roomid);
    // A fresh join starts with the microphone closed. Otherwise an update closes it just for a
    // user who is unseated or kept quiet, so one that changes something else does not cut off a
    // player in mid-speech.
    if (hasJoined || !IsSeated(_room, _client.MyId()) || IsKeptQuiet()) _client.Voice().CloseMic();
}

Net_Speack RoomTalk::Signal(const char* type, std::vector<std::string> receivers) const {
    return {.SessionID = _room.room.Roomid,
            .UserID = _client.MyId(),
            .Type = type,
            .RoomID = _room.room.Roomid,
            .GamerList = std::move(receivers)};
}

void RoomTalk::StartVoice() {
    if (_client.MyRoom.roomStatus != RoomStatus::InRoom) return;
    if (IsKeptQuiet()) {
        _client.Voice().CloseMic();
        _client.TimerWindowseOpen("توسط مدیر اتاق سکوت شدی", SilencedNoticeSeconds);
        return;
    }
    EnsureVoiceRoom(_client, _room.room.Roomid);
    if (!IsSeated(_room, _client.MyId())) {
        _client.Voice().CloseMic();
        return;
    }
    // Everyone in the room hears the talk, unseated users included, while a sticker goes to the
    // seated ones.
    _client.SendDataToServer(Signal("startvoiceinroom", GetAllPlayerUserID(_room)));
    _client.Voice().OpenMic();
}

void RoomTalk::EndVoice() {
    _client.SendDataToServer(Signal("endvoiceinroom", GetAllPlayerUserID(_room)));
    _client.Voice().CloseMic();
}

void RoomTalk::SendSticker(const QString& name) {
    Net_Speack sticker = Signal("emojiinroom", SeatedUserIds(_room));
    sticker.EmojiName = ToStd(name);
    _client.SendDataToServer(std::move(sticker));
}

}  // namespace pelmix
