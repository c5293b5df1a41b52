// Private conversations, unread marks, and the conversation lists that a chat screen asks for.
#pragma once

#include "server/store/store_state.h"

namespace pelmix::store {

/// A copy of the group to send, without its messages and without any list of users.
Model_GroupChatData SnapshotOf(const StoreState& state, const GroupChat& group);
/// The group's row in a conversation list.
PublicChatEntry ListEntryOf(const StoreState& state, const GroupChat& group);

class Conversations {
public:
    explicit Conversations(StoreState& state) : _state(state) {}

    /// Null when the pair has none and the message cannot begin one.
    const Model_Conversation* GetConversationsInDB(const Message& message);
    void DeleteConversations(std::string_view user1, std::string_view user2);
    void DeleteAllOf(std::string_view userId);
    void GetConversationDataInDB(const Message& request);

    void AddToUnreadMessageInDB(const Message& message);
    void AddToUnreadMentionMessagesInDB(const Message& message);
    /// Message id 0 stands for the whole conversation with `otherId`.
    void RemoveUnreadAndMention(std::string_view userId, std::string_view otherId, std::uint64_t messageId);

private:
    bool IsblockOrNotFriend(std::string_view sender, std::string_view receiver);
    Net_GroupChatInfo LargestGroups() const;
    PrivateChatEntry PrivateEntry(const Model_Conversation& conversation, const Text& requester);
    PublicChatEntry GroupEntry(const GroupChat& group, const Text& requester);

    StoreState& _state;
};

}  // namespace pelmix::store
