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
    void Erase(const conection& connection);

    mutable std::shared_mutex _mutex;
    std::unordered_map<std::string_view, ConnectionPtr> ncDict;  // Each key views the `userid` of its record.
    std::unordered_map<const Peer*, ConnectionPtr> ncIndex;
};

}  // namespace pelmix
