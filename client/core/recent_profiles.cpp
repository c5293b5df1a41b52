/*
 * Keeps the list of recent players and hands it to the chat hub and the history file. Load filters
 * by the block list, so that list has to be filled first. HistoryManager adds newcomers at the
 * end, and saving goes through SaveHistoryProfile.
 */
#include "client/core/recent_profiles.h"

#include "client/core/client_code.h"
#include "client/core/local_files.h"
#include "client/core/profile_book.h"
#include "client/core/user_lists.h"
#include "protocol/game_types.h"

namespace pelmix {

void RecentProfiles::Load() {
    if (auto stored = ReadHistoryFile(_client.Config.DataPath)) _profiles = std::move(*stored);
    if (_profiles.empty()) {
        DeleteHistoryFile(_client.Config.DataPath);
        return;
    }
    std::erase_if(_profiles, [&](const MiniProfile& profile) { return _client.Social().IsBlocked(profile.UserId); });
    _client.ChatHub().SetRecent(_profiles);
}

void RecentProfiles::HistoryManager() {
    const SessionUser* me = _client.MyRoomUser();
    // A spectator has not played with anyone, so the history stays as it is.
    if (me && me->IsSpectator) return;
    for (const SessionUser& user : _client.MyRoom.users) {
        const std::string& id = user.Profile.UserId;
        const bool known = &user == me || FindUser(_profiles, id) || _client.Social().IsFriend(id);
        if (!known && !IsRobotId(id) && !user.IsSpectator) _profiles.push_back(user.Profile);
    }
    // Drops from the front, where the oldest are: of 23 entries the first 3 go.
    if (_profiles.size() > Limit) _profiles.erase(_profiles.begin(), _profiles.end() - Limit);
    SaveHistoryProfile();
}

// Does not tell the chat; Frienddeleter calls SetRecent afterwards.
void RecentProfiles::Forget(const std::string& userId) {
    RemoveUser(_profiles, userId);
}

void RecentProfiles::RemoveFromHistory(const std::string& userId) {
    RemoveUser(_profiles, userId);
    SaveHistoryProfile();
}

void RecentProfiles::SaveHistoryProfile() {
    _client.ChatHub().SetRecent(_profiles);
    SaveHistoryFile(_client.Config.DataPath, _profiles);
}

}  // namespace pelmix
