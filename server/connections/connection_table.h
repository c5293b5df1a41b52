// The logged-in users' connections, found by user id or by peer.
#pragma once

#include <shared_mutex>
#include <span>
#include <unordered_map>

#include "server/connections/connection.h"

namespace pelmix {

// Holds at most one record a user and one a peer. Any thread may use it.
class ConnectionTable {
public:
    ConnectionPtr Find(std::string_view userId) const;
    ConnectionPtr Find(const Peer& peer) const;
    // The records of those who have one, in the order given.
    std::vector<ConnectionPtr> FindAll(std::span<const std::string> userIds) const;
    std::vector<ConnectionPtr> All() const;
    std::size_t Count() const;

    struct AddResult {
        bool Added = false;
        ConnectionPtr Replaced;  // The user's earlier record.
    };
    // Refuses a record whose peer has gone, or still belongs to another user.
    AddResult Add(const ConnectionPtr& connection);
    // False when the record is no longer in the table.
    bool Remove(const ConnectionPtr& connection);

private:
    void Erase(conection& connection);

    mutable std::shared_mutex _mutex;
    std::unordered_map<std::string_view, ConnectionPtr> ncDict;  // Each key views the `userid` of its record.
    std::unordered_map<const Peer*, ConnectionPtr> ncIndex;
};

// The connections of a few users, such as a room's members, kept between sends so that a send need not look each of
// them up in the table: a connection is looked up again once the table has let it go. Holds none alive. Used by one
// thread at a time.
class HeldConnections {
public:
    ConnectionPtr Find(const ConnectionTable& table, std::string_view userId);

private:
    // More than a room's members and spectators come to; past it, those who left are forgotten.
    static constexpr std::size_t MostHeld = 64;
    std::vector<std::pair<std::string, std::weak_ptr<conection>>> _held;
};

}  // namespace pelmix
