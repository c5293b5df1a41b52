/*
 * Brings the store up from the database, flushes it while it runs, and writes what is left when it
 * ends. Periodic work, retries after an outage and requests that wait for the database are given
 * to one serial queue, while _loaded keeps a save on request or at the stop from using tables that
 * were not filled.
 */
#include "server/store/life_cycle.h"

#include "platform/log/log_helper.h"
#include "server/store/services/administration.h"
#include "server/store/services/clan_cleanup.h"

namespace pelmix::store {

LifeCycle::LifeCycle(StoreState& state, GroupChats& groups, Executor& pool)
    : _state(state), _groups(groups), _chores(pool) {}

void LifeCycle::Start() {
    _state.Database.EnsureDatabaseExists();
    _state.Database.EnsurePgTables();
    try {
        _loader.LoadAll();
    } catch (const std::exception&) {
        LogHelper::LogException("[Mongo/PG] Startup load failed", std::current_exception());
        // Rethrown with _loaded still false and no timer started, so Stop then saves nothing.
        throw;
    }
    {
        const Turn turn(_state);
        _groups.MakePublicGroup();
        RemoveUnActiveClan(_state);
        _groups.ClareVoiceList();
    }
    _period.Repeat(_state.Settings.FlushPeriod, [this] { LoopAction(); });
    _loaded = true;
    Log::Info("[Mongo/PG] All data loaded into RAM. Server ready.");
}

bool LifeCycle::Stop() {
    // A second call reports true at once, whatever the first one achieved.
    if (_stopped.exchange(true)) {
        return true;
    }
    _chores.Close();
    _period.Stop();
    _retry.Stop();
    if (!_loaded || SaveAllDirtyToDB()) {
        return true;
    }
    Log::Error("[Save] Some changes could not be stored before stopping.");
    return false;
}

bool LifeCycle::SaveAllDirtyToDB() {
    return _loaded && _flush.SaveAllDirtyToDB() == WriteOutcome::Stored;
}

void LifeCycle::LoopAction() {
    RunLogged(
        [this] {
            // The lock covers the cleanup alone and is released before the flush begins.
            const Turn turn(_state);
            ClanPeriodicCleanup(_state);
        },
        "[ClanCleanup] failed");
    FlushUntilDatabaseIsBack();
}

void LifeCycle::FlushUntilDatabaseIsBack() {
    RunLogged(
        [this] {
            // Only an outage arms the retry; after another outcome, changes still unsaved wait for
            // a later flush.
            if (_flush.SaveAllDirtyToDB() == WriteOutcome::Outage) {
                _retry.Start(_state.Settings.OutageRetryDelay, [this] { FlushUntilDatabaseIsBack(); });
            }
        },
        "[Save] SaveAllDirtyToDB failed");
}

void LifeCycle::ReloadIpBanList() {
    _chores.Post([this] { _loader.ReloadIpBanList(); });
}

void LifeCycle::ReloadFlaggedUsersFromDB() {
    _chores.Post([this] { _loader.ReloadFlaggedUsersFromDB(); });
}

void LifeCycle::SendInfoToAdmin(std::string adminId, std::string receiver) {
    // The texts move into the task because it may run after this call has returned.
    _chores.Post([this, adminId = std::move(adminId), receiver = std::move(receiver)] {
        store::SendInfoToAdmin(_state, adminId, receiver);
        _flush.SaveClanToDB();
    });
}

}  // namespace pelmix::store
