/*
 * Lends connections by counting: a slot is reserved under the lock before a connection is found or
 * made, and the lease's deleter gives it back. Connecting happens outside the lock, so a slow
 * login does not keep other threads from borrowing or returning.
 */
#include "platform/db/db_pool.h"

namespace pelmix {

void DbPool::ReturnToPool::operator()(DbConnection* connection) const {
    Pool->ReleaseSlot(std::unique_ptr<DbConnection>(connection));
}

DbPool::Lease DbPool::Open() {
    std::unique_ptr<DbConnection> connection = TakeSlot();
    try {
        if (!connection) connection = std::make_unique<DbConnection>(_settings);
    } catch (...) {
        // The slot was reserved before connecting, so a failed attempt must give it back, or _lent
        // would stay too high for good.
        ReleaseSlot(nullptr);
        throw;
    }
    return Lease(connection.release(), ReturnToPool{this});
}

// Reserves the right to one connection, and brings an idle one when there is any.
std::unique_ptr<DbConnection> DbPool::TakeSlot() {
    std::unique_lock lock(_mutex);
    if (!_slotFreed.wait_for(lock, _settings.Timeout, [this] { return _lent < _settings.MaximumPoolSize; }))
        throw DbError("every pooled database connection is in use", DbError::ConnectionFailure);
    ++_lent;
    while (!_idle.empty()) {
        std::unique_ptr<DbConnection> connection = std::move(_idle.back().Connection);
        _idle.pop_back();
        if (connection->IsReusable()) return connection;
    }
    return nullptr;
}

void DbPool::ReleaseSlot(std::unique_ptr<DbConnection> connection) {
    const std::lock_guard lock(_mutex);
    const RealTime::time_point now = RealTime::now();
    if (connection && _settings.Pooling && connection->IsReusable()) _idle.push_back({std::move(connection), now});
    // Connections are taken from the back and returned there, so the front has been idle longest
    // and the loop can stop at the first young one.
    while (std::ssize(_idle) > _settings.MinimumPoolSize &&
           now - _idle.front().Since > _settings.ConnectionIdleLifetime)
        _idle.pop_front();
    --_lent;
    _slotFreed.notify_one();
}

}  // namespace pelmix
