// Friendships, blocks, and the requests and notes that wait for a user.
#pragma once

#include "server/store/services/conversations.h"
#include "server/store/services/profiles.h"

namespace pelmix::store {

inline constexpr char FriendRequestType[] = "friendadd";

/// The ids of the friends beyond the 1,000 most recently active.
std::vector<std::string> RemoveOldFriend(const std::vector<Net_Profile>& friends);

class Friends {
public:
    Friends(StoreState& state, Profiles& profiles, Conversations& conversations)
        : _state(state), _profiles(profiles), _conversations(conversations) {}

    /// Delivers and keeps a note or a friend request.
    void FriendMsgManager(const Net_FriendMsg& msg);
    std::optional<std::string> FindFriendRequest(std::string_view receiver, std::string_view sender);
    void MeessageWaitDeleter(std::string_view userid, std::string_view msgId);

    std::optional<Net_Profile> FriendAdd(std::string_view user1, std::string_view user2, std::string_view msgId);
    void AddToTopFriend(std::string_view user1, std::string_view user2);
    void FriendDeleter(std::string_view sender, std::string_view receiver);
    void PurgeUserRelation(std::string_view uid, std::string_view other);
    void DeleteAllFriend(std::string_view userID);

    void AddToBlockList(const Net_FriendMsg& msg);
    void AddToBlockMeList(const Net_FriendMsg& msg);
    void RemoveInBlockList(std::string_view blocker, std::string_view blocked);
    bool HasBlocked(std::string_view blocker, std::string_view blocked);

private:
    void KeepFriendRequest(Account& receiver, Net_FriendMsg request);
    void MakeRoomForFriend(Account& user);

    StoreState& _state;
    Profiles& _profiles;
    Conversations& _conversations;
};

}  // namespace pelmix::store
