#include "server/connections/connection.h"

#include <algorithm>

namespace pelmix {

conection::conection(PeerPtr peer, Net_Profile profile, std::vector<std::string> friends, std::string version,
                     DateTime accountCreateTime, DateTime now)
    : userid(profile.UserId),
      nc(std::move(peer)),
      Version(std::move(version)),
      AccountCreateTime(accountCreateTime),
      _profile(std::make_shared<const Net_Profile>(std::move(profile))),
      _friends(std::move(friends)),
      _lastSetLevel(now) {}

std::shared_ptr<const Net_Profile> conection::Profile() const {
    std::lock_guard lock(_mutex);
    return _profile;
}

void conection::ChangeProfile(const std::function<void(Net_Profile&)>& change) {
    std::lock_guard lock(_mutex);
    auto changed = std::make_shared<Net_Profile>(*_profile);
    change(*changed);
    _profile = std::move(changed);
}

std::vector<std::string> conection::FriendList() const {
    std::lock_guard lock(_mutex);
    return _friends;
}

std::size_t conection::FriendCount() const {
    std::lock_guard lock(_mutex);
    return _friends.size();
}

void conection::AddFriend(std::string_view userId) {
    std::lock_guard lock(_mutex);
    if (std::ranges::find(_friends, userId) == _friends.end()) {
        _friends.emplace_back(userId);
    }
}

void conection::RemoveFriend(std::string_view userId) {
    std::lock_guard lock(_mutex);
    std::erase(_friends, userId);
}

DateTime conection::LastSetLevel() const {
    std::lock_guard lock(_mutex);
    return _lastSetLevel;
}

void conection::SetLastSetLevel(DateTime time) {
    std::lock_guard lock(_mutex);
    _lastSetLevel = time;
}

}  // namespace pelmix
