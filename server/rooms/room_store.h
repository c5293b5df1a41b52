// What rooms and their games need of the data store.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/async/date_time.h"

namespace pelmix {

struct DataHolder;

// A copy of the part of a clan that matters to a room.
struct RoomClan {
    std::string ID;
    std::string Name;
    int Star = 0;
    int WeekScore = 0;
    std::vector<std::string> AdminList;
    std::vector<std::string> UserList;
};

// Every call comes from some room's queue: it must be thread-safe and must not wait for the database.
class IRoomStore {
public:
    virtual ~IRoomStore() = default;

    virtual std::optional<RoomClan> GetMyClan(const std::string& userId) = 0;
    virtual std::optional<RoomClan> GetClan(const std::string& clanId) = 0;
    virtual void ClanLevelUpdater(const std::string& clanId, int level) = 0;

    // Credits the winners of a game on their level ("sath") for `gameIndex`.
    virtual void SathUpdaterGroup(const std::vector<std::string>& winners, const std::vector<std::string>& losers,
                                  int gameIndex, int points) = 0;
    // Counts one more game that the user left early.
    virtual void ExitGameUpdater(const std::string& userId) = 0;
    virtual void SaveGame(const std::string& roomID, const std::string& gameType, DateTime timeEnd,
                          const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                          const std::string& clanID) = 0;
};

}  // namespace pelmix
