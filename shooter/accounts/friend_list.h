// The signed-in player's friends: names kept in the account's "friends" field, joined with "/". The server knows
// each name added; the list may hold at most its limit.
#pragma once

#include <string>
#include <vector>

#include "shooter/accounts/account_session.h"

namespace pelmix::shooter {

class zv_FriendList {
public:
    zv_FriendList(zv_DataBase& session, int maxFriendsAdded) : _session(session), _maxFriends(maxFriendsAdded) {}

    // The names as the account keeps them, without the "Null" placeholder.
    std::vector<std::string> GetFriends() const;
    bool CanAddMoreFriends() const { return static_cast<int>(GetFriends().size()) < _maxFriends; }
    bool IsPlayerFriend(const std::string& name) const;
    // What to tell the player; empty when the name was added and saved.
    Task<std::string> AddFriend(std::string name);
    Task<std::string> RemoveFriend(std::string name);

private:
    Task<std::string> Save(std::vector<std::string> names);

    zv_DataBase& _session;
    int _maxFriends;
};

}  // namespace pelmix::shooter
