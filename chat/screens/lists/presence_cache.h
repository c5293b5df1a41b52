// The latest presence and follow state of each user. They outlive his rows, and win over what a list says of him.
#pragma once

#include <map>

#include "chat/service/client/list_rows.h"

namespace pelmix::chat {

struct StatusEntry {
    PelmixPlayerStatus Status = PelmixPlayerStatus::Offline;
    std::string LastSeenUtc;
};

struct PresenceCache {
    std::map<std::string, StatusEntry> Statuses;
    std::map<std::string, FollowState> Follows;

    template <class Row>
    void ApplyLiveCaches(Row& row, const std::string& userId) const {
        if (const auto entry = Statuses.find(userId); entry != Statuses.end()) {
            row.Status = entry->second.Status;
            row.LastSeenUtc = entry->second.LastSeenUtc;
        }
        if (const auto follow = Follows.find(userId); follow != Follows.end()) row.Follow = follow->second;
    }
};

}  // namespace pelmix::chat
