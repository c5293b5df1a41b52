// The people that the user played with lately, kept in a file and shown by the chat.
#pragma once

#include <string>
#include <vector>

#include "protocol/room_records.h"

namespace pelmix {

class ClientCode;

class RecentProfiles {
public:
    static constexpr size_t Limit = 20;

    explicit RecentProfiles(ClientCode& client) : _client(client) {}

    const std::vector<MiniProfile>& HistoryProfile() const { return _profiles; }  ///< The oldest first.

    /// After every login.
    void Load();
    /// Adds the strangers of the game that has just begun.
    void HistoryManager();
    void RemoveFromHistory(const std::string& userId);
    /// Only in memory: Load leaves blocked users out anyway.
    void Forget(const std::string& userId);

private:
    void SaveHistoryProfile();

    ClientCode& _client;
    std::vector<MiniProfile> _profiles;
};

}  // namespace pelmix
