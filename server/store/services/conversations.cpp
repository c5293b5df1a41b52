/*
 * Keeps private conversations, builds the chat lists that users ask for, and tracks what they have
 * not read. GetConversationDataInDB picks the kind of list and has PrivateEntry, GroupEntry or
 * LargestGroups fill it from the shared state. Unread messages and mentions are kept on the
 * account of the user who has yet to read them, not with the conversation, so the entries combine
 * both sources. Changes to accounts go through Users.Change.
 */
#include "server/store/services/conversations.h"

namespace pelmix::store {
namespace {

constexpr std::size_t LargestGroupCount = 10;

bool TakesPart(const Model_Conversation& conversation, std::string_view userId) {
    return conversation.FromUserID == userId || conversation.ToUserID == userId;
}

// The last element counts as the newest message. Without messages the entry's fields keep their
// defaults.
void ShowLastMessage(auto& entry, const std::vector<Message>& messages) {
    if (!messages.empty()) {
        entry.Item2 = messages.back().Text;
        entry.Item3 = messages.back().Date;
    }
}

/// The ids of the user's unread mentions, in groups or in private, that reply to one of `messages` that is `wanted`.
std::vector<std::uint64_t> UnreadReplies(const Account* user, bool inGroup, const std::vector<Message>& messages,
                                         auto wanted) {
    std::vector<std::uint64_t> ids;
    // Without an account there is nothing unread, so callers may pass the result of GetUserById
    // unchecked.
    if (!user) {
        return ids;
    }
    for (const Message& mention : user->UnreadMentionMessages) {
        const auto isRepliedTo = [&](const Message& message) {
            return message.ID == mention.ReplyMessageID && wanted(message);
        };
        // A ReplyMessageID of 0 marks a mention that replies to nothing. The cheap tests come
        // first, to spare the search through all messages.
        if (mention.ReplyMessageID != 0 && mention.IsGroupMessage == inGroup &&
            std::ranges::any_of(messages, isRepliedTo)) {
            ids.push_back(mention.ID);
        }
    }
    return ids;
}

}  // namespace

// Leaves out the members, admins and blocked users; GroupEntry adds the last two for those who may
// see them.
Model_GroupChatData SnapshotOf(const StoreState& state, const GroupChat& group) {
    return {.IpAddress = state.Settings.DefaultVoiceAddress,
            .RoomId = group.RoomId,
            .Name = group.Name,
            .PinnedMessageId = group.PinnedMessageId};
}

PublicChatEntry ListEntryOf(const StoreState& state, const GroupChat& group) {
    PublicChatEntry entry{.Item1 = SnapshotOf(state, group)};
    entry.Item1.LastReadMessages = group.LastReadMessages;
    // A pinned message without a sender is treated as no pinned message, so it is left out of the
    // entry.
    if (group.PinnedMessageId && group.PinnedMessageId->FromUserID.empty()) {
        entry.Item1.PinnedMessageId.reset();
    }
    ShowLastMessage(entry, group.Messages);
    return entry;
}

const Model_Conversation* Conversations::GetConversationsInDB(const Message& message) {
    const std::string key = MakeConvKey(message.FromUserID, message.ToUserID);
    if (message.Action == "text_message" && !IsblockOrNotFriend(message.FromUserID, message.ToUserID)) {
        // try_emplace creates the conversation with its first message, and leaves an existing one
        // untouched: the message is not appended here. A refused sender still gets a conversation
        // that already exists.
        _state.Conversations.try_emplace(key, Model_Conversation{.IsDirty = true,
                                                                 .FromUserID = message.FromUserID,
                                                                 .ToUserID = message.ToUserID,
                                                                 .Messages = {message}});
    }
    return Find(_state.Conversations, key);
}

// The receiver's lists decide, not the sender's: it is true if the receiver blocked him or does
// not have him as a friend. For an unknown receiver it is false.
bool Conversations::IsblockOrNotFriend(std::string_view sender, std::string_view receiver) {
    const Account* user = _state.Users.GetUserById(receiver);
    return user && (user->BlockList.Contains(sender) || !user->FriendList.Contains(sender));
}

void Conversations::DeleteConversations(std::string_view user1, std::string_view user2) {
    // The row is deleted just when the conversation was found in memory.
    if (const std::string key = MakeConvKey(user1, user2); EraseKey(_state.Conversations, key)) {
        _state.Writes.DeleteFromPg(Table::Conversation, key);
    }
}

void Conversations::DeleteAllOf(std::string_view userId) {
    // The keys are gathered first, since erasing an entry inside the loop would invalidate the
    // iterator that the loop stands on.
    std::vector<std::string> keys;
    for (const auto& [key, conversation] : _state.Conversations) {
        if (TakesPart(conversation, userId)) {
            keys.push_back(key);
        }
    }
    for (const std::string& key : keys) {
        _state.Conversations.erase(key);
    }
    _state.Writes.BulkDeleteFromPg(Table::Conversation, std::move(keys));
}

void Conversations::GetConversationDataInDB(const Message& request) {
    const Text& requester = request.FromUserID;
    // This list is a record of its own type and the same for everybody, so it is sent before the
    // personal data is built.
    if (request.Action2 == "GetBestGroupConversation") {
        _state.Replies.Send(LargestGroups(), requester);
        return;
    }
    // An Action2 that matches none of the kinds still gets an answer, with both lists empty.
    ConversationData data{.TargetUserID = requester, .IsGroup = request.Action2 == "GetGroupChatConversation"};
    if (data.IsGroup) {
        for (const auto& [id, group] : _state.Groups) {
            if (group.HasMember(requester)) {
                data.PublicChatData.push_back(GroupEntry(group, requester));
            }
        }
    } else if (request.Action2 == "GetPrivateChatConversation") {
        for (const auto& [key, conversation] : _state.Conversations) {
            if (TakesPart(conversation, requester)) {
                data.PrivateChatData.push_back(PrivateEntry(conversation, requester));
            }
        }
    }
    _state.Replies.Send(Net_ConversationData{std::move(data)}, requester);
}

Net_GroupChatInfo Conversations::LargestGroups() const {
    // Sorts pointers rather than copies of whole groups. They stay valid because the groups are
    // not changed in here.
    std::vector<const GroupChat*> groups;
    for (const auto& [id, group] : _state.Groups) {
        groups.push_back(&group);
    }
    // Largest first; groups of equal size keep the order they have in _state.Groups.
    std::ranges::stable_sort(groups, std::greater(), [](const GroupChat* group) { return group->Users.size(); });
    Net_GroupChatInfo info{.Action = "topgroup"};
    for (const GroupChat* group : groups | std::views::take(LargestGroupCount)) {
        info.ListGroupInfo.emplace_back(SnapshotOf(_state, *group)).UserCount = std::to_string(group->Users.size());
    }
    return info;
}

PrivateChatEntry Conversations::PrivateEntry(const Model_Conversation& conversation, const Text& requester) {
    // The requester may stand on either side of the conversation, so the partner is whichever id
    // is not his.
    const Text& otherId = conversation.FromUserID == requester ? conversation.ToUserID : conversation.FromUserID;
    const Account* other = _state.Users.GetUserById(otherId);
    // If the partner's account is gone, his id stands in for the name.
    PrivateChatEntry entry{.Item1 = {.UserID = otherId,
                                     .Username = other ? other->Name : otherId,
                                     .IsOnline = _state.Server.VojodDarNcList(otherId)}};
    ShowLastMessage(entry, conversation.Messages);
    const Account* user = _state.Users.GetUserById(requester);
    if (user) {
        // UnreadMessages holds messages from all senders, so those of this partner are picked out.
        entry.Item4 = static_cast<int>(std::ranges::count_if(user->UnreadMessages, [&](const Message& message) {
            return message.FromUserID == otherId && message.ToUserID == requester;
        }));
    }
    // Lists unread private mentions that reply to something the requester himself wrote in this
    // conversation.
    entry.Item5 = UnreadReplies(user, false, conversation.Messages,
                                [&](const Message& message) { return message.FromUserID == requester; });
    return entry;
}

PublicChatEntry Conversations::GroupEntry(const GroupChat& group, const Text& requester) {
    PublicChatEntry entry = ListEntryOf(_state, group);
    entry.Item1.VoiceUser = group.VoiceUser;
    // Who is admin or blocked is shown to the group's admins alone; for other members these lists
    // stay empty.
    if (group.IsAdmin(requester)) {
        entry.Item1.AdminUsers = group.AdminUsers;
        entry.Item1.BlocksUsers = group.BlocksUsers;
    }
    entry.Item5 = UnreadReplies(_state.Users.GetUserById(requester), true, group.Messages,
                                [&](const Message& message) { return message.GroupId == group.RoomId; });
    return entry;
}

void Conversations::AddToUnreadMessageInDB(const Message& message) {
    _state.Users.Change(message.ToUserID, [&](Account& user) { user.UnreadMessages.push_back(message); });
}

void Conversations::AddToUnreadMentionMessagesInDB(const Message& message) {
    // In a group the mention belongs to the author of the message replied to; in private it
    // belongs to the receiver.
    _state.Users.Change(message.IsGroupMessage ? message.ReplyMessageUserID : message.ToUserID,
                        [&](Account& user) { user.UnreadMentionMessages.push_back(message); });
}

void Conversations::RemoveUnreadAndMention(std::string_view userId, std::string_view otherId, std::uint64_t messageId) {
    _state.Users.Change(userId, [&](Account& user) {
        std::vector<Message>& mentions = user.UnreadMentionMessages;
        // An id of 0 means that the whole private conversation was read: its messages and private
        // mentions go, while mentions in groups stay.
        if (messageId == 0) {
            std::erase_if(mentions, [&](const Message& m) { return !m.IsGroupMessage && m.FromUserID == otherId; });
            std::erase_if(user.UnreadMessages, [&](const Message& m) { return m.FromUserID == otherId; });
            return;
        }
        // Reading one mention of a group counts for all of that group's.
        const auto read = std::ranges::find(mentions, messageId, &Message::ID);
        // Copied before erase_if moves the elements that `read` points into. It stays empty for an
        // unknown or private mention, and then at most that one goes. With mentions 5 and 6 in one
        // group and 7 in another, reading 5 clears 5 and 6.
        const Text groupId = read == mentions.end() ? Text() : read->GroupId;
        std::erase_if(mentions, [&](const Message& m) {
            return m.ID == messageId || (!groupId.empty() && m.GroupId == groupId);
        });
        std::erase_if(user.UnreadMessages, [&](const Message& m) { return m.ID == messageId; });
    });
}

}  // namespace pelmix::store
