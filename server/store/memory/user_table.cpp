/*
 * Finds accounts by id, device, mobile number or invite code, and queues the ids of changed ones
 * for saving. The mobile and invite code indexes view text inside the accounts, so a field leaves
 * its index before it changes or its account goes. The device id is the second key of _users and
 * is changed through MoveToDevice.
 */
#include "server/store/memory/user_table.h"

#include "platform/crypto/crypto.h"
#include "platform/text/encoding.h"

namespace pelmix::store {
namespace {

constexpr std::size_t PlaceholderBytes = 16;

using Index = std::unordered_map<std::string_view, Account*>;

Account* Lookup(Index& index, std::string_view key) {
    Account** user = Find(index, key);
    return user ? *user : nullptr;
}

/// Stored accounts may share a key; the entry goes only with the account that it names.
void Unindex(Index& index, std::string_view key, const Account& user) {
    if (Lookup(index, key) == &user) {
        EraseKey(index, key);
    }
}

/// The account's field becomes the key, which an entry of another account gives up: its key viewed that account.
void PointAt(Index& index, const Text& field, Account& user) {
    EraseKey(index, field);
    index.emplace(field, &user);
}

}  // namespace

UserTable::UserTable() {
    _mobileIndex.reserve(InitialCapacity);
    _inviteCodeIndex.reserve(InitialCapacity);
}

Account* UserTable::GetUserByMobile(std::string_view mobile) {
    return Lookup(_mobileIndex, mobile);
}

Account* UserTable::GetUserByMobileOrDevice(std::string_view mobile, std::string_view deviceid) {
    // The number wins when number and device lead to different accounts.
    Account* user = GetUserByMobile(mobile);
    return user ? user : GetUserByDeviceId(deviceid);
}

Account* UserTable::GetUserByInviteCode(std::string_view code) {
    return Lookup(_inviteCodeIndex, code);
}

Account* UserTable::TryAdd(Account&& user) {
    return AddToIndexes(_users.TryAdd(std::move(user)));
}

Account* UserTable::Load(Account&& user) {
    return AddToIndexes(_users.Load(std::move(user)));
}

Account* UserTable::AddToIndexes(Account* user) {
    if (!user) {
        return nullptr;
    }
    // On a clash the account added last takes the mobile number, while an invite code stays with
    // the first.
    if (!user->MobileNumber.empty()) {
        PointAt(_mobileIndex, user->MobileNumber, *user);
    }
    if (!user->MyInviteCode.empty()) {
        _inviteCodeIndex.try_emplace(user->MyInviteCode, user);
    }
    // MarkDirty skips accounts that are already flagged, so one loaded with the flag set would
    // otherwise not be queued.
    if (user->IsDirty) {
        _dirtyIds.push_back(user->userid);
    }
    return user;
}

void UserTable::Remove(std::string_view userid) {
    if (const Account* user = GetUserById(userid)) {
        // Unlinked first, because the index keys view the account that is about to be destroyed.
        Unindex(_mobileIndex, user->MobileNumber, *user);
        Unindex(_inviteCodeIndex, user->MyInviteCode, *user);
        _users.RemoveByKey1(userid);
    }
}

void UserTable::SetMobileNumber(Account& user, const Text& mobile) {
    Unindex(_mobileIndex, user.MobileNumber, user);
    user.MobileNumber = mobile;
    PointAt(_mobileIndex, user.MobileNumber, user);
    MarkDirty(user);
}

void UserTable::SetInviteCode(Account& user, std::string code) {
    Unindex(_inviteCodeIndex, user.MyInviteCode, user);
    user.MyInviteCode = std::move(code);
    // If the index already has this code for another account, lookups keep leading there.
    _inviteCodeIndex.try_emplace(user.MyInviteCode, &user);
    MarkDirty(user);
}

void UserTable::MoveToDevice(Account& user, std::string deviceid) {
    // Two stored accounts with one device id would leave it to chance which one the device enters after a restart.
    if (Account* other = GetUserByDeviceId(deviceid); other && other != &user) {
        // Calls back into MoveToDevice with a fresh random id, which no other account should have,
        // so the recursion ends there.
        DetachFromDevice(*other);
    }
    _users.UpdateKey2(user.userid, std::move(deviceid));
    MarkDirty(user);
}

void UserTable::DetachFromDevice(Account& user) {
    MoveToDevice(user, PlaceholderDeviceId());
}

std::string UserTable::PlaceholderDeviceId() {
    return "detached-" + ToHex(SecureRandomBytes(PlaceholderBytes));
}

void UserTable::MarkDirty(Account& user) {
    // Queued only on the change from clean to dirty, so ten changes before a flush give one entry.
    if (!std::exchange(user.IsDirty, true)) {
        _dirtyIds.push_back(user.userid);
    }
}

Account* UserTable::TakeDirty() {
    // The queue must not be empty here. An id can outlive its account, which gives null.
    Account* user = GetUserById(_dirtyIds.front());
    _dirtyIds.pop_front();
    // The flag drops before the caller gets the account, so a later MarkDirty queues it again.
    return user && std::exchange(user->IsDirty, false) ? user : nullptr;
}

}  // namespace pelmix::store
