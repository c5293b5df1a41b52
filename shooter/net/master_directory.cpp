/*
 * Turns the master's room entries into the lobby's room list and into the address to connect to.
 * On each refresh AcceptRoomList filters the entries, compares them with the directory left by the
 * refresh before, replaces that directory and converts the result. When a room is picked,
 * SetJoinTargetFromRoom reads the server address that the adapter stored in the room's properties,
 * with the directory as second source.
 */
#include "shooter/net/master_directory.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby.h"

namespace pelmix::shooter {

// Fills gaps with defaults so that the lobby gets usable values: a goal or ping limit below 1
// becomes 100 or 500, a capacity below 1 becomes 16, and an empty game mode becomes TDM. An entry
// with only a name, as AcceptRoomList builds for a closed room, therefore still converts.
std::optional<RoomListEntry> zv_MasterServerRoomAdapter::ToRoomInfo(const MasterRoomEntry& entry) {
    if (entry.roomName.empty()) return std::nullopt;
    const TablePtr properties = MakeTable();
    properties->Set(std::string(Keys::CustomSceneName), entry.mapName.empty() ? entry.sceneName : entry.mapName);
    properties->Set(std::string(Keys::SceneNameKey), entry.sceneName);
    properties->Set(std::string(Keys::GameModeKey),
                    entry.gameMode.empty() ? GameModeName(GameMode::TDM) : entry.gameMode);
    properties->Set(std::string(Keys::RoomGoal), entry.goal < 1 ? DefaultGoal : entry.goal);
    properties->Set(std::string(Keys::MaxPing), entry.maxPing < 1 ? DefaultMaxPing : entry.maxPing);
    properties->Set(std::string(Keys::WithBotsKey), entry.withBots);
    properties->Set(std::string(Keys::RoomPassword), std::string());
    // SetJoinTargetFromRoom reads these two keys back; the host must stay a string, or
    // ReadRoomString ignores it.
    properties->Set(std::string(Keys::MasterServerHostKey), entry.host);
    properties->Set(std::string(Keys::MasterServerPortKey), entry.port);
    properties->Set("rMsid", entry.serverId);
    RoomListEntry room = zv_LiteNetLobby::CreateRoomInfo(
        entry.roomName, entry.maxPlayers < 1 ? DefaultCapacity : entry.maxPlayers, entry.playerCount, properties);
    room.IsOpen = entry.isOpen;
    room.IsVisible = true;
    return room;
}

std::vector<RoomListEntry> zv_MasterServerRoomAdapter::ToRoomInfoList(const std::vector<MasterRoomEntry>& entries) {
    std::vector<RoomListEntry> rooms;
    for (const MasterRoomEntry& entry : entries) {
        if (auto room = ToRoomInfo(entry)) rooms.push_back(std::move(*room));
    }
    return rooms;
}

// Replaces the whole directory. When a name occurs twice, the last entry wins but the first
// position stays: A, B, A gives the order A, B with the data of the second A.
void zv_MasterServerSession::UpdateRoomDirectory(const std::vector<MasterRoomEntry>& entries) {
    _roomsByName.clear();
    _order.clear();
    for (const MasterRoomEntry& entry : entries) {
        if (entry.roomName.empty()) continue;
        if (!_roomsByName.contains(entry.roomName)) _order.push_back(entry.roomName);
        _roomsByName[entry.roomName] = entry;
    }
}

// The pointer goes into the map and is valid only until the next UpdateRoomDirectory.
const MasterRoomEntry* zv_MasterServerSession::TryGetRoom(const std::string& roomName) const {
    const auto found = _roomsByName.find(roomName);
    return found == _roomsByName.end() ? nullptr : &found->second;
}

std::vector<std::string> zv_MasterServerSession::GetStaleRoomNames(const std::set<std::string>& activeNames) const {
    std::vector<std::string> stale;
    for (const std::string& name : _order) {
        if (!activeNames.contains(name)) stale.push_back(name);
    }
    return stale;
}

void zv_MasterServerSession::SetJoinTarget(std::string host, int32_t port, std::string roomName) {
    PendingJoinHost = std::move(host);
    PendingJoinPort = port;
    PendingJoinRoomName = std::move(roomName);
}

void zv_MasterServerSession::SetJoinTargetFromRoom(const RoomListEntry& room) {
    std::string host = ReadRoomString(room, Keys::MasterServerHostKey).value_or("");
    int32_t port = room.Properties ? room.Properties->ReadInt32(Keys::MasterServerPortKey, 0) : 0;
    // Host and port are replaced together, so the target never mixes the host of one source with
    // the port of the other. If the directory has no such room either, the incomplete pair is
    // stored and HasValidJoinTarget answers false.
    if (host.empty() || port < 1) {
        if (const MasterRoomEntry* entry = TryGetRoom(room.Name)) {
            host = entry->host;
            port = entry->port;
        }
    }
    SetJoinTarget(std::move(host), port, room.Name);
}

void zv_MasterServerSession::ClearJoinTarget() {
    PendingJoinHost.clear();
    PendingJoinPort = 0;
    PendingJoinRoomName.clear();
}

// Nullopt covers a room without properties, a missing key and a value of another type, which
// std::get would answer with an exception.
std::optional<std::string> zv_MasterServerSession::ReadRoomString(const RoomListEntry& room, std::string_view key) {
    if (!room.Properties) return std::nullopt;
    const PropertyValue* value = room.Properties->Find(key);
    if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value);
}

// A named room with any other status is shown only while it has players: "idle" with 0 players is
// hidden, with 2 it is listed.
bool zv_MasterServerSession::IsShownEntry(const MasterRoomEntry& entry) {
    if (entry.roomName.empty()) return false;
    return EqualsIgnoreCase(entry.status, "waiting") || EqualsIgnoreCase(entry.status, "full") ||
           EqualsIgnoreCase(entry.status, "in_match") || entry.playerCount > 0;
}

std::vector<RoomListEntry> zv_MasterServerSession::AcceptRoomList(const std::vector<MasterRoomEntry>& entries) {
    std::vector<MasterRoomEntry> kept;
    std::set<std::string> active;
    for (const MasterRoomEntry& entry : entries) {
        if (!IsShownEntry(entry)) continue;
        kept.push_back(entry);
        active.insert(entry.roomName);
    }
    // Must run before UpdateRoomDirectory, which overwrites the names of the last refresh. With A
    // and B listed before and B and C now, A is stale and the result is B, C and a closed A. The
    // directory then holds only B and C, so A is not reported again next time.
    const std::vector<std::string> stale = GetStaleRoomNames(active);
    UpdateRoomDirectory(kept);
    std::vector<RoomListEntry> rooms = zv_MasterServerRoomAdapter::ToRoomInfoList(kept);
    for (const std::string& name : stale) {
        if (auto closed = zv_MasterServerRoomAdapter::ToRoomInfo({.roomName = name, .isOpen = false})) {
            rooms.push_back(std::move(*closed));
        }
    }
    return rooms;
}

}  // namespace pelmix::shooter
