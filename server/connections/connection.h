// The record of one logged-in user's live connection.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/peer.h"
#include "protocol/profile_records.h"

namespace pelmix {

// Made by the store when a login completes. Any thread may use it: what can change is handed out as a snapshot.
class conection {
public:
    // The user is `profile.UserId`. His presence starts as Offline.
    conection(PeerPtr peer, Net_Profile profile, std::vector<std::string> friends, std::string version,
              DateTime accountCreateTime, DateTime now);

    const std::string userid;
    const PeerPtr nc;
    const std::string Version;  // The client's version text, as sent at login.
    const DateTime AccountCreateTime;

    std::atomic<int> NumSend = 0;
    std::atomic<int> NumRecive = 0;
    std::atomic<bool> SendOverflowed = false;  // Its backlog has overflowed, and that has been dealt with.

    // The user's own profile; never null.
    std::shared_ptr<const Net_Profile> Profile() const;
    // Replaces the profile by a changed copy. `change` must not call this record.
    void ChangeProfile(const std::function<void(Net_Profile&)>& change);

    PelmixPlayerStatus Status() const { return _status; }
    // Returns the status before. Use `Hub::UpdatePlayerStatus`, which also tells the friends.
    PelmixPlayerStatus ExchangeStatus(PelmixPlayerStatus status) { return _status.exchange(status); }

    std::vector<std::string> FriendList() const;
    std::size_t FriendCount() const;
    void AddFriend(std::string_view userId);
    void RemoveFriend(std::string_view userId);

    DateTime LastSetLevel() const;
    void SetLastSetLevel(DateTime time);

private:
    mutable std::mutex _mutex;
    std::shared_ptr<const Net_Profile> _profile;
    std::vector<std::string> _friends;
    DateTime _lastSetLevel;
    std::atomic<PelmixPlayerStatus> _status = PelmixPlayerStatus::Offline;
};

using ConnectionPtr = std::shared_ptr<conection>;

}  // namespace pelmix
