// Looking people up by id in the client's lists of profiles.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "protocol/room_records.h"

namespace pelmix {

/// The first entry with that `UserId`, or null.
template <class Profiles>
auto* FindUser(Profiles& profiles, std::string_view userId) {
    const auto found = std::ranges::find_if(profiles, [&](const auto& profile) { return profile.UserId == userId; });
    return found == profiles.end() ? nullptr : &*found;
}

template <class Profile>
void RemoveUser(std::vector<Profile>& profiles, const std::string& userId) {
    std::erase_if(profiles, [id = userId](const Profile& profile) { return profile.UserId == id; });
}

inline const SessionUser* FindMember(const RoomRecord& room, std::string_view userId) {
    const auto found =
        std::ranges::find_if(room.users, [&](const SessionUser& user) { return user.Profile.UserId == userId; });
    return found == room.users.end() ? nullptr : &*found;
}

inline bool HoldsId(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace pelmix
