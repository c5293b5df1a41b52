// Making, joining, leaving and finding group chats.
#pragma once

#include "server/store/store_state.h"

namespace pelmix::store {

class GroupChats {
public:
    explicit GroupChats(StoreState& state) : _state(state) {}

    /// Makes the group `Reciver`, named `Msg` and owned by `Sender`, unless it exists.
    void MakeGroupChat(const Net_FriendMsg& msg);
    void MakePublicGroup();
    /// Joins the public group (abadi: eternal), unless he is barred from it.
    void AddToAbadiGroup(std::string_view userId);
    void AddToGroup(const Net_FriendMsg& msg);
    void ExitGroup(std::string_view groupId, std::string_view userId);
    std::optional<Model_GroupChatData> GetGroupInRam(std::string_view groupId);
    void GetGroupBySerch(std::string_view text, const std::string& requesterId);

    void ClareVoiceList();
    void RemoveAllBlockList(const Message& message);

private:
    void StoreNow(const GroupChat& group);

    StoreState& _state;
};

}  // namespace pelmix::store
