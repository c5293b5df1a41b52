/*
 * Runs the bar over a game's table: it mirrors the state of the client's current room for the view
 * and turns its buttons into messages to the server. Room actions go through `SendAction`, while
 * emojis and the start and end of talking share the record that `Signal` fills. `TalkRefusal` is
 * the one rule on who may speak, used both for the state of the button and for the press itself.
 * The room is read afresh from the client on each call; only a few flags and the quick messages
 * are kept here.
 */
#include "client/lobby/room/in_game_bar.h"

#include "client/core/client_code.h"
#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/shown_room_info.h"
#include "client/lobby/room_queries.h"
#include "protocol/voice_records.h"

namespace pelmix {
namespace {

constexpr float PrivateRefusalSeconds = 10;
constexpr float TalkRefusalSeconds = 3;

/// Why the user may not talk in the running game; empty when he may.
std::string TalkRefusal(const RoomRecord& room, const SessionUser& user) {
    const std::string& id = user.Profile.UserId;
    // This test comes first, so a banned player who is also silenced is told that he may not talk,
    // not that he is silenced.
    if (user.IsSpectator || user.HasExitedGame || IsBanned(room, id)) return "شما مجاز به صحبت نیستید";
    return IsSilenced(room, id) ? "شما در سکوت هستید" : "";
}

}  // namespace

InGameChatAndVoiceManager::InGameChatAndVoiceManager(ClientCode& client, RoomExtras& extras)
    : ClientScreen(client, "InGameBar", ViewUrl("Pelmix.Lobby", "InGameBarView")), _extras(extras) {
    client.AddBar(*this);
    client.Install(*this);
    _subscriptions += client.Events.RoomChatUnread.Subscribe([this](bool unread) {
        _newMessage = unread;
        emit changed();
    });
}

void InGameChatAndVoiceManager::ShowButtons(bool chatButton, bool micButton) {
    _chatButton = chatButton;
    _micButton = micButton;
    // Taken from the room each time, which replaces the value that `OnSetPrivateAction` set ahead
    // of the server.
    _isPrivate = _client.MyRoom.IsPrivate();
    emit changed();
    Show();
}

void InGameChatAndVoiceManager::SetMsg() {
    // Rebuilt from the settings each time the bar is shown, so the list has to be emptied first or
    // the messages would pile up.
    _quickMessages.clear();
    for (const std::string& message : _client.Settings.MsgList) _quickMessages.append(ToQt(message));
    emit quickMessagesChanged();
}

QString InGameChatAndVoiceManager::Info() const {
    const Net_primaryRoom& room = _client.MyRoom.room;
    return RoomInfoHelper::ShownRoomInfo(room, GameName(_client, room.roomType), _client.DescribeGame(room.roomType),
                                         _client.DescribeGameToCome(room.roomType));
}

bool InGameChatAndVoiceManager::IsPlayer() const {
    const SessionUser* me = _client.MyRoomUser();
    return me && !me->IsSpectator;
}

bool InGameChatAndVoiceManager::IsKeptQuiet() const {
    const SessionUser* me = _client.MyRoomUser();
    // A user who is not found in the room counts as kept quiet, in line with `PressToTalk`, which
    // does not open the microphone for him either.
    return !me || !TalkRefusal(_client.MyRoom, *me).empty();
}

void InGameChatAndVoiceManager::SendAction(RoomActionType type) {
    Net_UpdateRoom action = RoomAction(_client, _client.MyRoom, type);
    action.Roomtype = _client.MyRoom.room.roomType;
    _client.SendDataToServer(std::move(action));
}

void InGameChatAndVoiceManager::OnSetPrivateAction(bool isPrivate) {
    const SessionUser* me = _client.MyRoomUser();
    if (!me || !me->IsRoomCreator) {
        _client.TimerWindowseOpen("فقط ادمین میتواند اتاق را خصوصی کند", PrivateRefusalSeconds);
        return;
    }
    SendAction(isPrivate ? RoomActionType::SetPrivate : RoomActionType::SetPublic);
    // The switch changes at once, without waiting for the server's answer.
    _isPrivate = isPrivate;
    emit changed();
}

void InGameChatAndVoiceManager::Laqv() {
    if (_client.IsInGame()) SendAction(RoomActionType::RequestCancel);
}

void InGameChatAndVoiceManager::Leave() {
    _client.Back();
}

void InGameChatAndVoiceManager::ShowPlayers() {
    _client.PlayerLists().ShowInGameUserList(IPlayerLists::Players);
}

void InGameChatAndVoiceManager::OpenChat() {
    // Opening the chat counts as reading it, so the unread mark goes before the chat appears.
    _newMessage = false;
    emit changed();
    _client.InGameChat().OpenInGameChat(_client.MyRoom.room.Roomid, {});
}

void InGameChatAndVoiceManager::SendQuickMessage(const QString& text) {
    _client.InGameChat().SendText(ToStd(text));
}

Net_Speack InGameChatAndVoiceManager::Signal(const char* type) const {
    return {.UserID = _client.MyId(),
            .Type = type,
            .RoomID = _client.MyRoom.room.Roomid,
            .GamerList = GetAllPlayerUserID(_client.MyRoom)};
}

void InGameChatAndVoiceManager::SendEmoji(const QString& name) {
    Net_Speack emoji = Signal("emoji");
    emoji.EmojiName = ToStd(name);
    _client.SendDataToServer(std::move(emoji));
}

// Opens the microphone only after every check has passed. Each refusal closes it first, so that
// one left open earlier does not go on sending, and "start" is not sent then.
void InGameChatAndVoiceManager::PressToTalk() {
    const RoomRecord& room = _client.MyRoom;
    const SessionUser* me = _client.MyRoomUser();
    if (!me || !_client.IsInGame()) {
        _client.Voice().CloseMic();
        return;
    }
    if (std::string refusal = TalkRefusal(room, *me); !refusal.empty()) {
        _client.Voice().CloseMic();
        _client.TimerWindowseOpen(std::move(refusal), TalkRefusalSeconds);
        return;
    }
    const GameDescriptor* game = _client.DescribeGame(room.room.roomType);
    // A game without a descriptor is treated like one whose talk joins the voice room. The room is
    // seen to before the microphone opens.
    if (!game || game->TalkJoinsVoiceRoom) EnsureVoiceRoom(_client, room.room.Roomid);
    _client.Voice().OpenMic();
    _client.SendDataToServer(Signal("start"));
}

// Repeats none of the checks of the press, so the microphone closes even when the player was
// silenced or the game ended while he held the button.
void InGameChatAndVoiceManager::ReleaseToTalk() {
    _client.Voice().CloseMic();
    _client.SendDataToServer(Signal("end"));
}

}  // namespace pelmix
