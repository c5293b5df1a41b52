// A group chat in memory.
#pragma once

#include "protocol/conversation_records.h"
#include "server/store/memory/containers.h"

namespace pelmix::store {

/// The group that every user joins at login.
inline constexpr char PublicGroupId[] = "11111111";

/// The public group lists every user and is asked at every login, so members are also kept in a set.
/// `Users` therefore changes only through the operations here.
class GroupChat : public Model_GroupChatData {
public:
    explicit GroupChat(Model_GroupChatData document)
        : Model_GroupChatData(std::move(document)), _members(Users.begin(), Users.end(), Users.size()) {}

    const Model_GroupChatData& Document() const { return *this; }

    bool HasMember(std::string_view userId) const { return _members.contains(userId); }
    bool HasBlocked(std::string_view userId) const { return HasId(BlocksUsers, userId); }
    bool IsAdmin(std::string_view userId) const { return HasId(AdminUsers, userId); }
    bool IsOwner(std::string_view userId) const { return !AdminUsers.empty() && AdminUsers.front() == userId; }

    /// False when he is a member already.
    bool AddMember(std::string_view userId) {
        if (HasMember(userId)) {
            return false;
        }
        _members.emplace(userId);
        Users.emplace_back(userId);
        IsDirty = true;
        return true;
    }

    void RemoveMember(std::string_view userId) {
        if (EraseKey(_members, userId)) {
            std::erase(Users, userId);
        }
        std::erase(AllOnlineUsers, userId);
        IsDirty = true;
    }

private:
    HashSet _members;
};

}  // namespace pelmix::store
