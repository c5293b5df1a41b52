/*
 * Forwards calls between the store and the rooms and holds no state but a reference to each. The
 * overrides of StoreRooms go to _rooms and those of IRoomStore to _db, on the caller's thread.
 * Only clans and rooms are converted on the way, so that each side gets a type of its own. Nothing
 * may be called here before both targets are made.
 */
#include "server/hub/store_rooms_bridge.h"

#include "server/rooms/session_master.h"
#include "server/store/postgres_manager.h"

namespace pelmix {
namespace {

// Takes the clan by value, so that the two user lists can be moved out of the function's own copy.
// An unknown clan stays nullopt and does not become an empty RoomClan.
std::optional<RoomClan> ForRoom(std::optional<Model_Clan> clan) {
    if (!clan) return std::nullopt;
    return RoomClan{.ID = clan->ID,
                    .Name = clan->Name,
                    .Star = clan->Star,
                    .WeekScore = clan->WeekScore,
                    .AdminList = std::move(clan->AdminList),
                    .UserList = std::move(clan->UserList)};
}

}  // namespace

bool StoreRoomsBridge::HasLiveGameSession(const std::string& userId) {
    return _rooms.HasLiveGameSession(userId);
}

void StoreRoomsBridge::ProcessUserConnection(const std::string& userId) {
    _rooms.ProcessUserConnection(userId);
}

std::optional<StoreRooms::Room> StoreRoomsBridge::GetRoom(const std::string& roomId) {
    const RoomSummaryPtr summary = _rooms.GetRoom(roomId);
    // The null pointer of a room that is not there becomes nullopt for the store. Of a room that
    // is, only two fields of the summary cross over.
    if (!summary) return std::nullopt;
    return Room{.Modir = summary->Modir, .ClanID = summary->ClanID};
}

void StoreRoomsBridge::SendMessageToRoom(const Message& message) {
    _rooms.SendMessageToRoom(message);
}

std::string StoreRoomsBridge::GetActiveGamesStats() {
    return _rooms.GetActiveGamesStats();
}

void StoreRoomsBridge::ClearExitRecords() {
    _rooms.ClearExitRecords();
}

void StoreRoomsBridge::ReloadIpsFromFile() {
    _rooms.ReloadIpsFromFile();
}

std::optional<std::string> StoreRoomsBridge::VoiceServerAddress() {
    return _rooms.VoiceServerAddress();
}

std::optional<RoomClan> StoreRoomsBridge::GetMyClan(const std::string& userId) {
    return ForRoom(_db.GetMyClan(userId));
}

std::optional<RoomClan> StoreRoomsBridge::GetClan(const std::string& clanId) {
    return ForRoom(_db.GetClan(clanId));
}

void StoreRoomsBridge::ClanLevelUpdater(const std::string& clanId, int level) {
    _db.ClanLevelUpdater(clanId, level);
}

void StoreRoomsBridge::SathUpdaterGroup(const std::vector<std::string>& winners, const std::vector<std::string>& losers,
                                        int gameIndex, int points) {
    _db.SathUpdaterGroup(winners, losers, gameIndex, points);
}

void StoreRoomsBridge::ExitGameUpdater(const std::string& userId) {
    _db.ExitGameUpdater(userId);
}

void StoreRoomsBridge::SaveGame(const std::string& roomID, const std::string& gameType, DateTime timeEnd,
                                const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                                const std::string& clanID) {
    _db.SaveGame(roomID, gameType, timeEnd, winners, losers, clanID);
}

}  // namespace pelmix
