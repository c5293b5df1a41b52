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
    conection(PeerPtr peer, const Net_Profile& profile, std::vector<std::string> friends, std::string version,
              DateTime accountCreateTime, DateTime now);

    const std::string userid;
    const PeerPtr nc;
    const std::string Version;  // The client's version text, as sent at login.
    const DateTime AccountCreateTime;

    std::atomic<int> NumSend = 0;
    std::atomic<int> NumRecive = 0;
    std::atomic<bool> SendOverflowed = false;  // Its backlog has overflowed, and that has been dealt with.
    std::atomic<bool> Listed = false;          // The connection table holds it; set and cleared by the table alone.

    // The user's own profile, as it was sent at login with the changes made since. Made anew for each call from its
    // packed form: rooms take `RoomProfile`.
    std::shared_ptr<const Net_Profile> Profile() const;
    // What rooms show of him, from his profile: his name, id, levels, medals and account type, and nothing else.
    Net_Profile RoomProfile() const;
    AccountType Account() const;
    Text Name() const;
    // Replaces the profile by a changed copy. `change` must not call this record.
    void ChangeProfile(const std::function<void(Net_Profile&)>& change);
    // The same for the name and the levels alone, which rooms read, without unpacking the rest.
    void ChangeNameAndLevels(const std::function<void(Text& name, std::vector<int>& levels)>& change);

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
    // Under the lock.
    void Pack(Net_Profile profile);
    Net_Profile Unpack() const;

    mutable std::mutex _mutex;
    // The profile's fields that rooms read, and the rest of it packed: a profile record spends over half a KB on
    // texts that are mostly empty, where its packed form of a new user's takes about a hundred bytes.
    AccountType _accountType = AccountType::Other;
    Text _name;
    std::vector<int> _levels;
    std::vector<int> _medals;
    std::string _rest;
    std::vector<std::string> _friends;
    DateTime _lastSetLevel;
    std::atomic<PelmixPlayerStatus> _status = PelmixPlayerStatus::Offline;
};

using ConnectionPtr = std::shared_ptr<conection>;

}  // namespace pelmix
