// Gives the store what it needs of the rooms, and the rooms what they need of the store, so neither knows the other.
#pragma once

#include "server/rooms/room_store.h"
#include "server/store/store_rooms.h"

namespace pelmix {

class PostgresManager;
class SessionMaster;

class StoreRoomsBridge final : public StoreRooms, public IRoomStore {
public:
    // Only keeps the references, so it can be made before the two.
    StoreRoomsBridge(PostgresManager& db, SessionMaster& rooms) : _db(db), _rooms(rooms) {}

    bool HasLiveGameSession(const std::string& userId) override;
    void ProcessUserConnection(const std::string& userId) override;
    std::optional<Room> GetRoom(const std::string& roomId) override;
    void SendMessageToRoom(const Message& message) override;
    std::string GetActiveGamesStats() override;
    void ClearExitRecords() override;
    void ReloadIpsFromFile() override;
    std::optional<std::string> VoiceServerAddress() override;

    std::optional<RoomClan> GetMyClan(const std::string& userId) override;
    std::optional<RoomClan> GetClan(const std::string& clanId) override;
    void ClanLevelUpdater(const std::string& clanId, int level) override;
    void SathUpdaterGroup(const std::vector<std::string>& winners, const std::vector<std::string>& losers,
                          int gameIndex, int points) override;
    void ExitGameUpdater(const std::string& userId) override;
    void SaveGame(const std::string& roomID, const std::string& gameType, DateTime timeEnd,
                  const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                  const std::string& clanID) override;

private:
    PostgresManager& _db;
    SessionMaster& _rooms;
};

}  // namespace pelmix
