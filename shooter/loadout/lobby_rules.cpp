/*
 * Works out what the lobby screens show from room entries, game data and stored preferences, and
 * draws nothing itself. The room list merges each update into a cache by name, then rebuilds its
 * rows by filtering that cache. The other functions compute an answer from their arguments, and
 * two of them also write to the store. Those two, for the kick pop-ups and the level window, mark
 * what they report as shown, so the next call stays silent.
 */
#include "shooter/loadout/lobby_rules.h"

#include <fmt/format.h>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "shooter/core/extensions.h"
#include "shooter/loadout/localization_ui.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/net/realtime_network.h"

namespace pelmix::shooter {

// The room's own endpoint is tried first and counts only when host and port are both present. A
// host with port 0 therefore falls through to the directory, whose entry must pass the same two
// tests.
bool HasValidJoinEndpoint(const RoomListEntry* room, const zv_MasterServerSession* directory) {
    if (!room || room->Name.empty()) return false;
    const auto host = zv_MasterServerSession::ReadRoomString(*room, Keys::MasterServerHostKey);
    const int32_t port = room->Properties ? room->Properties->ReadInt32(std::string(Keys::MasterServerPortKey), 0) : 0;
    if (host && !host->empty() && port > 0) return true;
    const MasterRoomEntry* entry = directory ? directory->TryGetRoom(room->Name) : nullptr;
    return entry && !entry->host.empty() && entry->port > 0;
}

namespace {

// The no-rooms line, by its text key.
std::string NoRoomsLine() {
    return zv_LocalizationUI{.StringID = "norooms"}.Text();
}

// The directory matters only in production; elsewhere a room without an endpoint is still listed.
bool ShownRow(const RoomListEntry& room, const RoomListView& view) {
    if (view.InsideRoom && !view.JustCreatedRoom.empty() && room.Name == view.JustCreatedRoom) return false;
    return !view.Production || HasValidJoinEndpoint(&room, view.Directory);
}

}  // namespace

// An empty list without `replaceEntireList` leaves the cache as it was and only filters it again,
// which is enough to bring the rows in line with a changed view.
void zv_LobbyRoomList::SetRoomList(const std::vector<RoomListEntry>* rooms, bool replaceEntireList,
                                   const RoomListView& view) {
    // The rows point into the cache's entries, so they go before anything is erased there and are
    // rebuilt once the merge is done.
    roomListHandler.clear();
    if (!rooms || replaceEntireList) cachedRoomList.clear();
    if (rooms) {
        for (const RoomListEntry& room : *rooms) {
            if (room.Name.empty()) continue;
            if (room.IsOpen && room.IsVisible) {
                cachedRoomList.insert_or_assign(room.Name, room);
            } else {
                cachedRoomList.erase(room.Name);
            }
        }
    }
    // The whole cache is filtered, not just this update, and in name order because the map is
    // sorted. A room that the view leaves out stays cached and can return under another view.
    for (const auto& [name, room] : cachedRoomList) {
        if (ShownRow(room, view)) roomListHandler.push_back(&room);
    }
    _noRoomText = roomListHandler.empty() ? NoRoomsLine() : std::string();
}

void zv_LobbyRoomList::ClearList() {
    cachedRoomList.clear();
    roomListHandler.clear();
    _noRoomText = NoRoomsLine();
}

// An index out of range ends the form early: a bad map index leaves only maps and pings, a bad
// mode index adds the modes but no options.
RoomFormChoices RoomForm(const zv_GameData& data, const std::vector<int>& pings, int mapIndex, int modeIndex) {
    RoomFormChoices form;
    form.Pings = pings;
    for (const MapInfo& map : data.AllScenes) form.Maps.push_back(map.ShowName);
    if (mapIndex < 0 || mapIndex >= static_cast<int>(data.AllScenes.size())) return form;
    std::vector<const GameModeSettings*> modes;
    for (const GameModeSettings* mode :
         data.AllScenes[static_cast<size_t>(mapIndex)].GetAllowedGameModes(data.gameModes)) {
        // `modeIndex` counts enabled modes only. With A, B and C allowed and B disabled, index 1
        // means C.
        if (mode->isEnabled) modes.push_back(mode);
    }
    for (const GameModeSettings* mode : modes) form.Modes.push_back(mode->gameMode);
    if (modeIndex < 0 || modeIndex >= static_cast<int>(modes.size())) return form;
    const GameModeSettings& mode = *modes[static_cast<size_t>(modeIndex)];
    form.Players = mode.maxPlayers;
    form.Goals = mode.GameGoalsOptions;
    form.Times = mode.timeLimits;
    return form;
}

std::string DefaultRoomName(std::string_view prefix, Random& chance) {
    return fmt::format("{} {}", prefix, chance.Next(10, 9999));
}

void zv_ZORVRoomPreview::Show(const MapInfo* map) {
    MapPreview = map ? map->Preview : std::string();
    MapScene = map ? map->RealSceneName : std::string();
    MapNameText = map ? ToUpper(map->ShowName) : std::string();
}

std::string zv_GraphicTeamColor::Colour(const zv_GameData& data) const {
    if (!applyColor) return {};
    // The first seven characters are "#" and six digits, so "#ff8800cc" becomes "#ff8800".
    return zv_Extensions::GetTeamColor(data, team).substr(0, 7);
}

std::string zv_GraphicTeamColor::TeamName(const zv_GameData& data) const {
    if (!applyTeamName) return {};
    const std::string name = zv_Extensions::GetTeamName(data, team);
    return toUpper ? ToUpper(name) : name;
}

std::vector<zv_GraphicTeamColor> ModeTeams(GameMode mode) {
    if (IsOneTeamGameMode(mode)) return {};
    return {{.team = Team::Team1, .applyTeamName = true}, {.team = Team::Team2, .applyTeamName = true}};
}

std::vector<std::string> TakeKickPopups(ILobbyPreferences& store, KickMarks& marks) {
    std::vector<std::string> popups;
    const std::string key(zv_RealtimeNetwork::KickKey);
    if (store.GetString(key) == "1") {
        popups.emplace_back("kicked");
        store.SetString(key, "0");
    }
    // The exchange reads and clears the mark in one step, so each kick is told once.
    if (std::exchange(marks.PingKick, false)) popups.emplace_back("ping kick");
    if (std::exchange(marks.AFKKick, false)) popups.emplace_back("afk kick");
    return popups;
}

// Tests the same three marks as `TakeKickPopups` but clears none, so it can be asked repeatedly
// beforehand.
bool HasKickPopups(const ILobbyPreferences& store, const KickMarks& marks) {
    return marks.Any() || store.GetString(std::string(zv_RealtimeNetwork::KickKey)) == "1";
}

bool AcceptsPlayerName(zv_GameData& data, std::string_view name) {
    // Trimming serves only the blank test; the check gets the name as typed, and only its result 2
    // refuses it.
    return !Trim(name).empty() && data.CheckPlayerName(name) != 2;
}

// With 5 stored, level 7 stores and returns 7; a second call with 7 returns nothing, and level 3
// leaves the stored value alone.
std::optional<int> NewLevelToShow(ILobbyPreferences& store, std::string_view owner, int level) {
    if (owner.empty()) return std::nullopt;
    const std::string key = fmt::format("zorv.level.{}", owner);
    const std::optional<int> shown = ParseInt(store.GetString(key));
    if (shown && level <= *shown) return std::nullopt;
    store.SetString(key, std::to_string(level));
    return shown ? std::optional(level) : std::nullopt;
}

}  // namespace pelmix::shooter
