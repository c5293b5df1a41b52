// The chat service's message, which the text chat of a room carries too.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {

// `Failed` and `Pending` are only ever given by the sender to its own copy.
enum class MessageState { Failed = -2, Pending = -1, Sent, Delivered, Seen };
PELMIX_ENUM(MessageState, "VodArav.Shared.MessageState", Failed, Pending, Sent, Delivered, Seen);

enum class MediaKind { None, Image, Voice };
PELMIX_ENUM(MediaKind, "VodArav.Shared.MediaKind", None, Image, Voice);

// What a message asks for.
enum class ChatAction {
    None,
    Send,
    Edit,
    Delete,
    Delivered,
    Seen,
    Typing,
    StopTyping,
    AddReaction,
    RemoveReaction,
    DeleteChat,
    LoadPage,
    MarkMentionRead,
    Pin,
    Unpin,
    DeleteChatForBoth
};
PELMIX_ENUM(ChatAction, "VodArav.Shared.ChatAction", None, Send, Edit, Delete, Delivered, Seen, Typing, StopTyping,
            AddReaction, RemoveReaction, DeleteChat, LoadPage, MarkMentionRead, Pin, Unpin, DeleteChatForBoth);

struct Reaction {
    Text UserId;
    Text Emoji;
};
PELMIX_RECORD(Reaction, "VodArav.Shared.Reaction", UserId, Emoji);

struct ChatMessage {
    std::int64_t Id = 0;  // In an action on a message, the id of that message.
    pelmix::Text Text = "";
    pelmix::Text FromUserId = "";
    pelmix::Text ToUserId = "";
    pelmix::Text GroupId = "";
    pelmix::Text SenderName = "";
    pelmix::Text DateUtc = "";  // ISO 8601 with seven fraction digits and "Z".
    MessageState State = MessageState::Pending;
    bool IsEdited = false;
    bool IsGroupMessage = false;
    std::int64_t ReplyToId = 0;
    pelmix::Text ReplyText = "";
    pelmix::Text ReplyUsername = "";
    pelmix::Text ReplyUserId = "";
    std::vector<Reaction> Reactions;  // At most one a user.
    pelmix::Text ReactorId = "";
    MediaKind Media = MediaKind::None;
    pelmix::Text MediaId = "";
    pelmix::Text MediaData = "";  // Base64, until the server has stored it.
    pelmix::Text MediaMime = "";
    int ImageWidth = 0;
    int ImageHeight = 0;
    int AudioDurationMs = 0;
    std::optional<Array<int>> Waveform;  // The bars of a voice message.
    bool IsForwarded = false;
    pelmix::Text ForwardedFromName = "";
    pelmix::Text ForwardedFromUserId = "";
    pelmix::Text SenderAvatar = "";
    ChatAction Action = ChatAction::None;
    int Page = 1;                                 // The page wanted, 1 being the newest.
    std::optional<std::int64_t> AnchorMessageId;  // A message whose page is wanted instead.
    bool LoadNewerPage = false;

    static ChatMessage Create(std::int64_t id, const std::string& text, const std::string& from, const std::string& to,
                              ChatAction action, bool isGroup, const std::string& groupId, DateTime now);
};
PELMIX_RECORD(ChatMessage, "VodArav.Shared.ChatMessage", Id, Text, FromUserId, ToUserId, GroupId, SenderName, DateUtc,
              State, IsEdited, IsGroupMessage, ReplyToId, ReplyText, ReplyUsername, ReplyUserId, Reactions, ReactorId,
              Media, MediaId, MediaData, MediaMime, ImageWidth, ImageHeight, AudioDurationMs, Waveform, IsForwarded,
              ForwardedFromName, ForwardedFromUserId, SenderAvatar, Action, Page, AnchorMessageId, LoadNewerPage);

bool IsReaction(const ChatMessage& message);

// Who is acting. A reaction is a copy of somebody's message, so it names its own user in another field.
const std::string& ActingUser(const ChatMessage& message);

// A line of a room's text chat, or an operator's command.
struct Net_GameChatMessage {
    ChatMessage Message;
    Text RoomId;
};
PELMIX_RECORD(Net_GameChatMessage, "Net_GameChatMessage", Message, RoomId);

}  // namespace pelmix
