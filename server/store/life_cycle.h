// The store's start, its periodic work and its orderly end.
#pragma once

#include <atomic>

#include "platform/async/serial_queue.h"
#include "platform/async/timer.h"
#include "server/store/services/group_chats.h"
#include "server/store/storage/flush.h"
#include "server/store/storage/table_loader.h"

namespace pelmix::store {

/// Its operations take the store's lock themselves.
class LifeCycle {
public:
    LifeCycle(StoreState& state, GroupChats& groups, Executor& pool);

    void Start();
    bool Stop();
    bool Loaded() const { return _loaded; }
    /// Writes nothing from tables that are not loaded.
    bool SaveAllDirtyToDB();

    // These return at once.
    void ReloadIpBanList();
    void ReloadFlaggedUsersFromDB();
    void SendInfoToAdmin(std::string adminId, std::string receiver);

private:
    void LoopAction();
    void FlushUntilDatabaseIsBack();

    StoreState& _state;
    GroupChats& _groups;
    TableLoader _loader{_state};
    Flush _flush{_state};
    std::atomic<bool> _loaded = false;
    std::atomic<bool> _stopped = false;

    SerialQueue _chores;  // Whatever waits for the database, so that it occupies one thread of the pool at most.
    Timer _period{_state.Time, _chores};
    Timer _retry{_state.Time, _chores};
};

}  // namespace pelmix::store
