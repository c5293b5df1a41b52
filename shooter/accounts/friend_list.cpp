/*
 * Reads and edits the signed-in player's friend names. The names live in the session's account
 * record, not here, so each call starts from the list as the session holds it now. Adding and
 * removing copy that list, change the copy and send all of it, joined with "/", through Save. The
 * texts returned are meant for the player.
 */
#include "shooter/accounts/friend_list.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/text/strings.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view Placeholder = "Null";

}  // namespace

std::vector<std::string> zv_FriendList::GetFriends() const {
    std::vector<std::string> names;
    for (const std::string& name : _session.LocalUser().FriendList) {
        // Save gets its names from here, so blank entries and the placeholder vanish from the
        // account at the next change.
        if (!name.empty() && name != Placeholder) names.push_back(name);
    }
    return names;
}

bool zv_FriendList::IsPlayerFriend(const std::string& name) const {
    const std::vector<std::string> names = GetFriends();
    return std::ranges::find(names, name) != names.end();
}

Task<std::string> zv_FriendList::AddFriend(std::string name) {
    name = Trim(name);
    if (name.empty()) co_return std::string();
    // The local checks come first, so the server is asked only about a name that could be added.
    if (!CanAddMoreFriends()) co_return "Max friends reached!";
    if (IsPlayerFriend(name)) co_return "Already has added this friend.";
    if (name == _session.LocalUser().NickName) co_return "You can't add yourself.";
    // The separator would split the name in two.
    if (name.find('/') != std::string::npos || !co_await _session.CheckIfUserExist("nick", name)) {
        co_return "Player '" + name + "' not exist.";
    }
    // Read again after the wait for the server, so a change made meanwhile is kept.
    std::vector<std::string> names = GetFriends();
    names.push_back(name);
    co_return co_await Save(std::move(names));
}

Task<std::string> zv_FriendList::RemoveFriend(std::string name) {
    if (!IsPlayerFriend(name)) {
        Log::Info("This user doesn't exist");
        co_return "This user doesn't exist";
    }
    std::vector<std::string> names = GetFriends();
    // Removes every equal entry, so a name listed twice goes in one call.
    std::erase(names, name);
    co_return co_await Save(std::move(names));
}

Task<std::string> zv_FriendList::Save(std::vector<std::string> names) {
    if (!co_await _session.SaveFriendList(Join(names, "/"))) co_return "The friend list was not saved.";
    Log::Info("Friend list save in database!");
    co_return std::string();
}

}  // namespace pelmix::shooter
