// A store without a database, which keeps what the rooms tell it.
#pragma once

#include <map>
#include <mutex>

#include "protocol/profile_records.h"
#include "server/rooms/room_store.h"

namespace pelmix {

// Rooms may call it from any thread; a test touches the fields only while they rest.
class FakeRoomStore final : public IRoomStore {
public:
    struct Credit {
        std::vector<std::string> Winners;
        std::vector<std::string> Losers;
        int GameIndex = 0;
    };
    struct SavedGame {
        std::string GameType;
        std::vector<DataHolder> Winners;
        std::vector<DataHolder> Losers;
    };

    std::optional<RoomClan> GetMyClan(const std::string& userId) override;
    std::optional<RoomClan> GetClan(const std::string& clanId) override;
    void ClanLevelUpdater(const std::string& clanId, int level) override;
    void SathUpdaterGroup(const std::vector<std::string>& winners, const std::vector<std::string>& losers,
                          int gameIndex, int points) override;
    void ExitGameUpdater(const std::string& userId) override;
    void SaveGame(const std::string& roomID, const std::string& gameType, DateTime timeEnd,
                  const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                  const std::string& clanID) override;

    std::vector<RoomClan> Clans;
    std::map<std::string, int> ClanLevels;
    std::vector<Credit> Credits;
    std::vector<std::string> Exits;
    std::vector<SavedGame> SavedGames;

private:
    std::mutex _mutex;
};

}  // namespace pelmix
