/*
 * Runs one friend change on the account and keeps its outcome for GetStatus: 1 when no message
 * came back, otherwise 0.
 */
#include "games/shooter/table/account_friend_list.h"

#include "platform/log/log.h"

namespace pelmix {

// The name is taken by value so that the coroutine's frame owns it while the change is awaited.
Task<> ZorvAccountFriendList::Change(ZorvAccountFriendList& self, shooter::zv_DataBase& account, std::string name,
                                     bool add) {
    shooter::zv_FriendList list(account, self._maxFriends);
    const std::string message = co_await (add ? list.AddFriend(std::move(name)) : list.RemoveFriend(std::move(name)));
    self._status = message.empty() ? 1 : 0;
    if (!message.empty()) Log::Info("[Lobby] The friend list: {}", message);
}

}  // namespace pelmix
