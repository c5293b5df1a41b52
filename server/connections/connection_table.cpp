/*
 * Keeps two maps in step under one shared mutex, one keyed by user id and one by peer address.
 * Lookups share the lock; `Add` and `Remove` take it alone and change both maps together. They
 * also set each record's `Listed` flag, by which `HeldConnections` can reuse a connection without
 * touching the table's lock.
 */
#include "server/connections/connection_table.h"

#include <algorithm>

namespace pelmix {
namespace {

template <class Map, class Key>
ConnectionPtr Lookup(const Map& map, const Key& key) {
    // The caller holds the lock. The pointer is returned by copy, so the record outlives the lock
    // even if it is removed meanwhile.
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

ConnectionPtr ConnectionTable::Find(std::string_view userId) const {
    std::shared_lock lock(_mutex);
    return Lookup(ncDict, userId);
}

ConnectionPtr ConnectionTable::Find(const Peer& peer) const {
    std::shared_lock lock(_mutex);
    return Lookup(ncIndex, &peer);
}

std::vector<ConnectionPtr> ConnectionTable::FindAll(std::span<const std::string> userIds) const {
    std::vector<ConnectionPtr> connections;
    connections.reserve(userIds.size());
    std::shared_lock lock(_mutex);
    for (const std::string& userId : userIds) {
        if (ConnectionPtr connection = Lookup(ncDict, userId)) {
            connections.push_back(std::move(connection));
        }
    }
    return connections;
}

std::vector<ConnectionPtr> ConnectionTable::All() const {
    std::shared_lock lock(_mutex);
    std::vector<ConnectionPtr> connections;
    connections.reserve(ncDict.size());
    for (const auto& entry : ncDict) {
        connections.push_back(entry.second);
    }
    return connections;
}

std::size_t ConnectionTable::Count() const {
    std::shared_lock lock(_mutex);
    return ncDict.size();
}

ConnectionTable::AddResult ConnectionTable::Add(const ConnectionPtr& connection) {
    std::lock_guard lock(_mutex);
    // Tested under the lock: a peer that goes now is either refused here or found by the disconnect that follows.
    if (!connection->nc->IsConnected()) {
        return {};
    }
    if (const ConnectionPtr holder = Lookup(ncIndex, connection->nc.get());
        holder && holder->userid != connection->userid) {
        return {};
    }
    ConnectionPtr replaced = Lookup(ncDict, connection->userid);
    if (replaced) {
        // Must come before the `emplace` calls, which leave an existing key alone. The old key
        // also views the old record's `userid`, so it cannot stay for the new one.
        Erase(*replaced);
    }
    ncDict.emplace(connection->userid, connection);
    ncIndex.emplace(connection->nc.get(), connection);
    connection->Listed.store(true, std::memory_order_release);
    return {.Added = true, .Replaced = std::move(replaced)};
}

bool ConnectionTable::Remove(const ConnectionPtr& connection) {
    std::lock_guard lock(_mutex);
    // Compares records, not ids: a late removal of a replaced record must not drop the user's
    // newer one.
    if (Lookup(ncDict, connection->userid) != connection) {
        return false;
    }
    Erase(*connection);
    return true;
}

// The caller holds the exclusive lock and a pointer to the record, since the maps may own it
// otherwise and `userid` is still read after the first erase.
void ConnectionTable::Erase(conection& connection) {
    connection.Listed.store(false, std::memory_order_release);
    ncIndex.erase(connection.nc.get());
    ncDict.erase(connection.userid);
}

ConnectionPtr HeldConnections::Find(const ConnectionTable& table, std::string_view userId) {
    const auto held =
        std::ranges::find(_held, userId, [](const auto& entry) -> std::string_view { return entry.first; });
    if (held != _held.end()) {
        // A held record counts only while it is alive and still listed; otherwise the table is
        // asked again and the entry refreshed, even with null.
        if (ConnectionPtr connection = held->second.lock();
            connection && connection->Listed.load(std::memory_order_acquire)) {
            return connection;
        }
    }
    ConnectionPtr connection = table.Find(userId);
    if (held != _held.end()) {
        held->second = connection;
    } else {
        // The 65th user empties the list and becomes its only entry; the others are looked up
        // again when next needed.
        if (_held.size() >= MostHeld) _held.clear();
        _held.emplace_back(std::string(userId), connection);
    }
    return connection;
}

}  // namespace pelmix
