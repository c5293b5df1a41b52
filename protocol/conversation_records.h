// The private conversations and group chats that the app server's store keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {

// One user's reaction.
struct MessageReActionData {
    Text UserId;
    Text EmojiName;
};
PELMIX_RECORD(MessageReActionData, "MessageReActionData", UserId, EmojiName);

// A user as a conversation or voice list shows him.
struct User {
    Text UserID;
    Text Username;
    bool IsOnline = false;
};
PELMIX_RECORD(User, "User", UserID, Username, IsOnline);

// A stored chat message or chat event.
struct Message {
    std::uint64_t ID = 0;
    pelmix::Text Text;
    pelmix::Text FromUserID;
    pelmix::Text ToUserID;
    pelmix::Text Action;
    pelmix::Text Action2;
    pelmix::Text Date;
    pelmix::Text GroupId;
    std::uint64_t ReplyMessageID = 0;
    pelmix::Text ReplyMessageUsername;
    pelmix::Text ReplyMessageText;
    pelmix::Text ReplyMessageUserID;
    pelmix::Text NameSender;
    pelmix::Text FilePath;
    int State = -1;  // -1 new, 0 stored, 1 received, 2 read.
    bool IsEdited = false;
    bool IsGroupMessage = false;
    std::vector<MessageReActionData> Emojies;
    std::vector<std::string> UserList;
    std::optional<std::uint64_t> HasSpecifiesMessageID;
    bool ReturnNextPage = false;
    std::vector<User> VoiceUser;
    pelmix::Text OnChatDataReturnPath = "";
    std::uint64_t OnChatDataActionId = 0;
};
PELMIX_RECORD(Message, "Message", ID, Text, FromUserID, ToUserID, Action, Action2, Date, GroupId, ReplyMessageID,
              ReplyMessageUsername, ReplyMessageText, ReplyMessageUserID, NameSender, FilePath, State, IsEdited,
              IsGroupMessage, Emojies, UserList, HasSpecifiesMessageID, ReturnNextPage, VoiceUser, OnChatDataReturnPath,
              OnChatDataActionId);

// A page of messages.
struct ChatMessageData {
    std::vector<Message> Data;
    std::vector<User> VoiceUserList;
    int IndexId = 1;
};
PELMIX_RECORD(ChatMessageData, "ChatMessageData", Data, VoiceUserList, IndexId);

// The last message that a member has read.
struct Model_GroupChatDataLastReadMessageData {
    Text UserId;
    std::uint64_t MessageId = 0;
};
PELMIX_RECORD(Model_GroupChatDataLastReadMessageData, "Model_GroupChatDataLastReadMessageData", UserId, MessageId);

// A group chat, as it is stored and sent.
struct Model_GroupChatData {
    bool IsDirty = false;
    Text IpAddress;  // Of its voice server.
    std::uint16_t Port = 4466;
    Text RoomId;
    Text Name;
    std::vector<std::string> Users;
    std::vector<std::string> AllOnlineUsers;
    std::vector<std::string> AdminUsers;
    std::vector<std::string> BlocksUsers;
    std::vector<Message> Messages;
    std::vector<Model_GroupChatDataLastReadMessageData> LastReadMessages;
    std::vector<User> VoiceUser;
    std::optional<Message> PinnedMessageId;  // The whole pinned message.
    Text UserCount;                          // Filled only on copies sent to clients.
};
PELMIX_RECORD(Model_GroupChatData, "Model_GroupChatData", IsDirty, IpAddress, Port, RoomId, Name, Users, AllOnlineUsers,
              AdminUsers, BlocksUsers, Messages, LastReadMessages, VoiceUser, PinnedMessageId, UserCount);

// A private conversation in a conversation list.
struct PrivateChatEntry {
    User Item1;
    Text Item2;                        // Text of the last message.
    Text Item3;                        // Its date.
    int Item4 = 0;                     // Unread messages.
    std::vector<std::uint64_t> Item5;  // Ids of unread mentions.
};
PELMIX_RECORD(PrivateChatEntry, "ConversationData+PrivateChatEntry", Item1, Item2, Item3, Item4, Item5);

// A group in a conversation list.
struct PublicChatEntry {
    Model_GroupChatData Item1;
    Text Item2;                        // Text of the last message.
    Text Item3;                        // Its date.
    int Item4 = 0;                     // Unread messages.
    std::vector<std::uint64_t> Item5;  // Ids of unread mentions.
};
PELMIX_RECORD(PublicChatEntry, "ConversationData+PublicChatEntry", Item1, Item2, Item3, Item4, Item5);

// A user's conversation list.
struct ConversationData {
    std::vector<PrivateChatEntry> PrivateChatData;
    std::vector<PublicChatEntry> PublicChatData;
    Text TargetUserID;
    bool IsGroup = false;
};
PELMIX_RECORD(ConversationData, "ConversationData", PrivateChatData, PublicChatData, TargetUserID, IsGroup);

struct Net_ChatMessageData {
    ChatMessageData chatMessageData;
    std::optional<Message> message;
};
PELMIX_RECORD(Net_ChatMessageData, "Net_ChatMessageData", chatMessageData, message);

struct Net_ConversationData {
    pelmix::ConversationData ConversationData;
};
PELMIX_RECORD(Net_ConversationData, "Net_ConversationData", ConversationData);

struct Net_MessageList {
    std::vector<Message> MessageList;
};
PELMIX_RECORD(Net_MessageList, "Net_MessageList", MessageList);

struct Net_MessageChat {
    pelmix::Message Message;
};
PELMIX_RECORD(Net_MessageChat, "Net_MessageChat", Message);

struct Net_GroupChatInfo {
    Text Action;
    std::vector<Model_GroupChatData> ListGroupInfo;
    std::optional<Model_GroupChatData> GroupChat;
};
PELMIX_RECORD(Net_GroupChatInfo, "Net_GroupChatInfo", Action, ListGroupInfo, GroupChat);

}  // namespace pelmix
