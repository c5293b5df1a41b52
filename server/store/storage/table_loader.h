// Brings the database into memory: all of it at start, and the parts that an operator can have reloaded.
#pragma once

#include "server/store/store_state.h"

namespace pelmix::store {

/// Its operations wait for the database, and take the store's lock themselves.
class TableLoader {
public:
    explicit TableLoader(StoreState& state) : _state(state) {}

    /// Throws `DbError`.
    void LoadAll();
    /// Keeps the banned addresses as they are when the table cannot be read.
    void ReloadIpBanList();
    /// Replaces the users in memory whose stored document has `ReloadFromDB` set.
    void ReloadFlaggedUsersFromDB();

private:
    void LoadClans();
    void LoadUsers();
    void LoadGroups();
    void LoadConversations();
    void LoadBlocks();
    void LoadWeekMonth();
    void LoadSavedGames();
    void LoadAdminList();
    HashSet ReadBannedIps();

    HashSet OwnersOfTopClans();
    bool ReplaceUser(Account user);

    StoreState& _state;
};

}  // namespace pelmix::store
