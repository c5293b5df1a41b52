// Every user in memory, with the indexes that find one and the list of those who wait to be written.
#pragma once

#include "server/store/documents.h"
#include "server/store/memory/dual_key_dictionary.h"

#include <deque>

namespace pelmix::store {

using Account = Model_userinformation;

/// An account's id, device id, phone number, invite code and `IsDirty` change only through this table.
class UserTable {
public:
    UserTable();

    // Lookups give null for no account.
    Account* GetUserById(std::string_view userid) { return _users.TryGetValueByKey1(userid); }
    Account* GetUserByDeviceId(std::string_view deviceid) { return _users.TryGetValueByKey2(deviceid); }
    Account* GetUserByMobile(std::string_view mobile);
    Account* GetUserByMobileOrDevice(std::string_view mobile, std::string_view deviceid);
    Account* GetUserByInviteCode(std::string_view code);

    bool HasUserId(std::string_view userid) const { return _users.ContainsKey1(userid); }
    std::size_t Count() const { return _users.Count(); }
    auto GetAllValues() const { return _users.GetAllValues(); }

    /// Null when its user id or device id is taken.
    Account* TryAdd(Account&& user);
    /// Adds a stored account; of two with one device id, the device finds the first.
    Account* Load(Account&& user);
    void Remove(std::string_view userid);

    void SetMobileNumber(Account& user, const Text& mobile);
    void SetInviteCode(Account& user, std::string code);
    /// Binds the account to the device. An account that had the device is detached from it.
    void MoveToDevice(Account& user, std::string deviceid);
    void DetachFromDevice(Account& user);
    /// A device id that no device has and that nobody can guess: a device id is all that a login needs.
    static std::string PlaceholderDeviceId();

    void MarkDirty(Account& user);
    /// Changes the account, if there is one, and marks it.
    void Change(std::string_view userid, auto change) {
        if (Account* user = GetUserById(userid)) {
            change(*user);
            MarkDirty(*user);
        }
    }
    /// At least the number of changed accounts.
    std::size_t DirtyCount() const { return _dirtyIds.size(); }
    /// The account that has waited longest, with its flag cleared; null when that one has gone meanwhile.
    Account* TakeDirty();

private:
    static constexpr std::size_t InitialCapacity = 250'000;

    Account* AddToIndexes(Account* user);

    // The keys of the table and of the indexes view the accounts' own fields.
    using Index = std::unordered_map<std::string_view, Account*>;

    DualKeyDictionary<Account, &Account::userid, &Account::deviceid> _users{InitialCapacity};
    Index _mobileIndex;
    Index _inviteCodeIndex;
    std::deque<std::string> _dirtyIds;  // Spares the flush a walk over all users under the lock.
};

}  // namespace pelmix::store
