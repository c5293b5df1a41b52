// Every packet that travels between a client and the chat server.
#pragma once

#include "chat/service/wire/records.h"

#include <variant>

namespace pelmix::chat {

inline constexpr int DefaultChatPort = 9050;
inline constexpr char DefaultChatConnectionKey[] = "PelmixChat";

// Media travel as base64 text, in chunks of this many characters.
inline constexpr std::size_t MediaChunkSize = 768;

// A sender holds its media chunks back while this many reliable packets wait on the connection.
inline constexpr int MediaQueueCap = 96;

struct Packet_Login {
    std::string UserId;
    std::string Username;
    std::string AvatarData;
    std::string Ticket;  // The app server's word that this is that user.
};
PELMIX_RECORD(Packet_Login, "VodArav.Shared.Packet_Login", UserId, Username, AvatarData, Ticket);

struct Packet_LoginOk {
    std::string UserId;
    std::vector<ConversationPreview> Conversations;
};
PELMIX_RECORD(Packet_LoginOk, "VodArav.Shared.Packet_LoginOk", UserId, Conversations);

struct Packet_ServerNotice {
    std::string Message;
    std::int32_t DurationSeconds = 5;
};
PELMIX_RECORD(Packet_ServerNotice, "VodArav.Shared.Packet_ServerNotice", Message, DurationSeconds);

struct Packet_Presence {
    std::string UserId;
    bool IsOnline = false;
};
PELMIX_RECORD(Packet_Presence, "VodArav.Shared.Packet_Presence", UserId, IsOnline);

// A message, or any action on one: its `Action` says which.
struct Packet_Chat {
    std::optional<ChatMessage> Message;
};
PELMIX_RECORD(Packet_Chat, "VodArav.Shared.Packet_Chat", Message);

struct Packet_RequestConversations {
    std::string UserId;
    bool WantGroups = false;
};
PELMIX_RECORD(Packet_RequestConversations, "VodArav.Shared.Packet_RequestConversations", UserId, WantGroups);

struct Packet_Conversations {
    bool IsGroup = false;
    std::vector<ConversationPreview> Items;
};
PELMIX_RECORD(Packet_Conversations, "VodArav.Shared.Packet_Conversations", IsGroup, Items);

struct Packet_MessagePage {
    bool IsGroup = false;
    std::string PeerId;
    std::int32_t PageIndex = 0;  // 1 is the newest page.
    std::optional<MessageId> AnchorMessageId;
    std::vector<ChatMessage> Messages;  // Oldest first.
    bool HasPin = false;
    std::optional<ChatMessage> PinnedMessage;
};
PELMIX_RECORD(Packet_MessagePage, "VodArav.Shared.Packet_MessagePage", IsGroup, PeerId, PageIndex, AnchorMessageId,
              Messages, HasPin, PinnedMessage);

enum class GroupOp : std::int32_t {
    Join,
    Leave,
    Create,
    MakeAdmin,
    RemoveAdmin,
    BlockUser,
    UnblockUser,
    Pin,
    Unpin,
    EnterRoom,
    ExitRoom,
};
PELMIX_ENUM(GroupOp, "VodArav.Shared.GroupOp", Join, Leave, Create, MakeAdmin, RemoveAdmin, BlockUser, UnblockUser, Pin,
            Unpin, EnterRoom, ExitRoom);

struct Packet_GroupOp {
    GroupOp Op = GroupOp::Join;
    std::string GroupId;
    std::string GroupName;
    std::string ActorUserId;
    std::string TargetUserId;
    std::int64_t MessageId = 0;
    std::optional<ChatGroup> GroupSnapshot;
};
PELMIX_RECORD(Packet_GroupOp, "VodArav.Shared.Packet_GroupOp", Op, GroupId, GroupName, ActorUserId, TargetUserId,
              MessageId, GroupSnapshot);

struct Packet_MediaUpload {
    std::string UserId;
    std::string ClientRef;  // The client's own name for the upload, echoed in the acknowledgement.
    std::string Bytes;
    std::string Mime;
    MediaKind Kind = MediaKind::None;
};
PELMIX_RECORD(Packet_MediaUpload, "VodArav.Shared.Packet_MediaUpload", UserId, ClientRef, Bytes, Mime, Kind);

struct Packet_MediaUploadBegin {
    std::string UserId;
    std::string ClientRef;
    std::string Mime;
    MediaKind Kind = MediaKind::None;
    std::int32_t TotalChunks = 0;
    std::int32_t TotalLength = 0;
};
PELMIX_RECORD(Packet_MediaUploadBegin, "VodArav.Shared.Packet_MediaUploadBegin", UserId, ClientRef, Mime, Kind,
              TotalChunks, TotalLength);

struct Packet_MediaUploadChunk {
    std::string ClientRef;
    std::int32_t Index = 0;
    std::string Data;
};
PELMIX_RECORD(Packet_MediaUploadChunk, "VodArav.Shared.Packet_MediaUploadChunk", ClientRef, Index, Data);

struct Packet_MediaUploadAck {
    std::string ClientRef;
    std::string MediaId;  // Empty when the upload failed.
    bool AlreadyExisted = false;
};
PELMIX_RECORD(Packet_MediaUploadAck, "VodArav.Shared.Packet_MediaUploadAck", ClientRef, MediaId, AlreadyExisted);

struct Packet_MediaRequest {
    std::string UserId;
    std::string MediaId;
};
PELMIX_RECORD(Packet_MediaRequest, "VodArav.Shared.Packet_MediaRequest", UserId, MediaId);

struct Packet_MediaData {
    std::string MediaId;
    std::string Bytes;
    std::string Mime;
    bool Found = false;
};
PELMIX_RECORD(Packet_MediaData, "VodArav.Shared.Packet_MediaData", MediaId, Bytes, Mime, Found);

struct Packet_MediaDataBegin {
    std::string MediaId;
    std::string Mime;
    bool Found = false;
    std::int32_t TotalChunks = 0;
    std::int32_t TotalLength = 0;
};
PELMIX_RECORD(Packet_MediaDataBegin, "VodArav.Shared.Packet_MediaDataBegin", MediaId, Mime, Found, TotalChunks,
              TotalLength);

struct Packet_MediaDataChunk {
    std::string MediaId;
    std::int32_t Index = 0;
    std::string Data;
};
PELMIX_RECORD(Packet_MediaDataChunk, "VodArav.Shared.Packet_MediaDataChunk", MediaId, Index, Data);

// The lobby's public channels, which the server opens itself: any signed-in user enters and leaves them, and they
// are nobody's groups.
enum class LobbyOp : std::int32_t { Enter, Leave };
PELMIX_ENUM(LobbyOp, "VodArav.Shared.LobbyOp", Enter, Leave);

// A public line of a lobby channel. A client sends the channel and the text; the server writes who sent it and when.
struct LobbyLine {
    std::string Channel;
    std::string Text;
    std::string FromUserId;
    std::string FromName;
    std::int64_t SentUnixMs = 0;
};
PELMIX_RECORD(LobbyLine, "VodArav.Shared.LobbyLine", Channel, Text, FromUserId, FromName, SentUnixMs);

struct Packet_LobbyChannel {
    LobbyOp Op = LobbyOp::Enter;
    std::string Channel;
    std::int32_t HistoryLength = 0;  // How many of its last lines an entering user wants.
};
PELMIX_RECORD(Packet_LobbyChannel, "VodArav.Shared.Packet_LobbyChannel", Op, Channel, HistoryLength);

// The answer to an entry or a leave: whether the user is in the channel now, and on entering its last lines, oldest
// first. A channel that the server does not hold is never entered.
struct Packet_LobbyChannelState {
    std::string Channel;
    bool Entered = false;
    std::vector<LobbyLine> History;
};
PELMIX_RECORD(Packet_LobbyChannelState, "VodArav.Shared.Packet_LobbyChannelState", Channel, Entered, History);

struct Packet_LobbyLine {
    LobbyLine Line;
};
PELMIX_RECORD(Packet_LobbyLine, "VodArav.Shared.Packet_LobbyLine", Line);

using Packet = std::variant<Packet_Login, Packet_LoginOk, Packet_ServerNotice, Packet_Presence, Packet_Chat,
                            Packet_RequestConversations, Packet_Conversations, Packet_MessagePage, Packet_GroupOp,
                            Packet_MediaUpload, Packet_MediaUploadBegin, Packet_MediaUploadChunk, Packet_MediaUploadAck,
                            Packet_MediaRequest, Packet_MediaData, Packet_MediaDataBegin, Packet_MediaDataChunk,
                            Packet_LobbyChannel, Packet_LobbyChannelState, Packet_LobbyLine>;

}  // namespace pelmix::chat
