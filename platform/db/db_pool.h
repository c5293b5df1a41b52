// A pool of connections to one database, for any number of threads.
#pragma once

#include "platform/db/db_connection.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace pelmix {

class DbPool {
public:
    struct ReturnToPool {
        DbPool* Pool;
        void operator()(DbConnection* connection) const;
    };

    // A borrowed connection, which goes back when the lease ends. It must not outlive the pool.
    using Lease = std::unique_ptr<DbConnection, ReturnToPool>;

    // Connects to nothing until the first Open.
    explicit DbPool(ConnectionSettings settings) : _settings(std::move(settings)) {}

    // An idle connection that is still alive, or a new one; waits while the pool is at its maximum. Throws DbError.
    Lease Open();

    const ConnectionSettings& Settings() const { return _settings; }

private:
    // Real time even under a virtual clock: it is a real server's connections that age.
    using RealTime = std::chrono::steady_clock;

    struct Idle {
        std::unique_ptr<DbConnection> Connection;
        RealTime::time_point Since;
    };

    std::unique_ptr<DbConnection> TakeSlot();
    void ReleaseSlot(std::unique_ptr<DbConnection> connection);

    const ConnectionSettings _settings;
    std::mutex _mutex;
    std::condition_variable _slotFreed;
    std::deque<Idle> _idle;  // Oldest first.
    int _lent = 0;
};

}  // namespace pelmix
