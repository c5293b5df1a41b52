/*
 * Translates a room's description between the ZORVRoomInfo struct, the table of a create request
 * with its spelled-out keys, and the room's own property table under the names in Keys. Modes are
 * written as text by GameModeName and read back by ParseGameMode, on which the readers here lean.
 * Absent or odd values do not make a reader fail: defaults take their place.
 * EnsureWaitingRoomProperties completes a room table in place, asking ResolveDefaultMatchTime for
 * the time limit.
 */
#include "shooter/net/room_info.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {

namespace {

// Indexed by the value of GameMode, so the order here must follow the enumeration: ParseGameMode
// casts an index back to a mode.
constexpr std::array<std::string_view, 10> ModeNames = {"TDM", "FFA", "CTF",  "SND", "CP",
                                                        "GR",  "BR",  "ELIM", "DM",  "KC"};

bool IsMissing(const PropertyValue* value) {
    return !value || std::holds_alternative<std::monostate>(*value);
}

// An absent key gives the fallback, but a key that is present with a null value gives empty text;
// a value that is not text is written out as text.
std::string TextOr(const PropertyTable* data, std::string_view key, std::string_view fallback) {
    const auto* value = data ? data->Find(key) : nullptr;
    if (!value) return std::string(fallback);
    if (const auto* text = TextOf(value)) return *text;
    if (IsMissing(value)) return {};
    return ValueText(*value);
}

// The two defaults are separate because they may differ: a create request without roundStyle reads
// as 1, one whose roundStyle cannot be read as 0.
int32_t IntOr(const PropertyTable* data, std::string_view key, int32_t absent, int32_t unreadable) {
    const auto* value = data ? data->Find(key) : nullptr;
    if (!value) return absent;
    return ReadInt32(value, unreadable);
}

GameMode ReadCreateMode(const PropertyTable* data) {
    const auto* value = data ? data->Find("gameMode") : nullptr;
    if (IsMissing(value)) {
        Log::Warning("[ZORV-Diag] DeserializeRoomInfo missing gameMode, defaulting to TDM");
        return GameMode::TDM;
    }
    // The test for missing above makes the dereference valid. A value that is not text goes
    // through its text form, so one parser handles names and numbers alike.
    const std::string text = TextOf(value) ? *TextOf(value) : ValueText(*value);
    if (const auto mode = ParseGameMode(text)) return *mode;
    Log::Warning("[ZORV-Diag] DeserializeRoomInfo could not parse gameMode='{}'", text);
    return GameMode::TDM;
}

}  // namespace

std::string GameModeName(GameMode mode) {
    const auto index = static_cast<int32_t>(mode);
    if (index >= 0 && index < static_cast<int32_t>(ModeNames.size())) return std::string(ModeNames[index]);
    // A mode without a name still survives the round trip: 12 becomes "12", which ParseGameMode
    // reads back as 12.
    return fmt::format("{}", index);
}

GameMode RoomGameMode(const PropertyTable* properties) {
    const auto* value = properties ? properties->Find(Keys::GameModeKey) : nullptr;
    if (!value) return GameMode::TDM;
    // Letter case is ignored for text here, so "ffa" is FFA; a number is cast as it stands, with
    // 0, which is TDM, for one that cannot be read.
    if (const std::string* text = TextOf(value)) return ParseGameMode(*text, true).value_or(GameMode::TDM);
    return static_cast<GameMode>(ReadInt32(value, 0));
}

bool IsOneTeamRoomMode(GameMode mode) {
    return mode == GameMode::FFA || mode == GameMode::GR || mode == GameMode::BR;
}

int32_t TeamNumberOf(const PropertyTable& playerProperties) {
    const auto* value = playerProperties.Find(Keys::TeamKey);
    if (const std::string* text = TextOf(value)) {
        if (*text == "Team1") return 1;
        if (*text == "Team2") return 2;
        if (*text == "All") return 3;
        return 0;
    }
    const int32_t number = ReadInt32(value, 0);
    // 3 passes as All, while 4 or -1 becomes 0, the same as an unknown name.
    return number >= 0 && number <= 3 ? number : 0;
}

std::optional<GameMode> ParseGameMode(std::string_view text, bool ignoreCase) {
    if (text.empty()) return std::nullopt;
    for (size_t i = 0; i < ModeNames.size(); ++i) {
        const auto name = ModeNames[i];
        // The four-iterator form also compares lengths, so "TD" does not match "TDM".
        const bool same = ignoreCase ? std::equal(text.begin(), text.end(), name.begin(), name.end(),
                                                  [](char a, char b) { return std::toupper(a) == std::toupper(b); })
                                     : text == name;
        if (same) return static_cast<GameMode>(i);
    }
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one number that fits: "3" gives SND, while "3x" or an overflowing
    // number gives nothing. The range of named modes is not checked.
    if (error == std::errc() && end == text.data() + text.size()) return static_cast<GameMode>(number);
    return std::nullopt;
}

PropertyTable SerializeRoomInfo(const ZORVRoomInfo& info) {
    PropertyTable table;
    table.Set("roomName", info.roomName);
    table.Set("sceneName", info.sceneName);
    table.Set("mapName", info.mapName);
    table.Set("gameMode", GameModeName(info.gameMode));
    table.Set("maxPlayers", info.maxPlayers);
    table.Set("time", info.time);
    table.Set("goal", info.goal);
    table.Set("maxPing", info.maxPing);
    table.Set("friendlyFire", info.friendlyFire);
    table.Set("withBots", info.withBots);
    table.Set("autoTeamSelection", info.autoTeamSelection);
    table.Set("roundStyle", static_cast<int32_t>(info.roundStyle));
    table.Set("password", info.password);
    return table;
}

ZORVRoomInfo DeserializeRoomInfo(const PropertyTable* data) {
    ZORVRoomInfo info;
    info.roomName = TextOr(data, "roomName", "Room");
    info.sceneName = TextOr(data, "sceneName", "Sangar");
    info.mapName = TextOr(data, "mapName", "Map");
    info.maxPlayers = IntOr(data, "maxPlayers", 16, 16);
    info.time = IntOr(data, "time", 10, 10);
    info.goal = IntOr(data, "goal", 100, 100);
    info.maxPing = IntOr(data, "maxPing", 500, 500);
    info.friendlyFire = data && ReadRoomBool(data->Find("friendlyFire"));
    info.withBots = data && ReadRoomBool(data->Find("withBots"));
    info.autoTeamSelection = data && ReadRoomBool(data->Find("autoTeamSelection"));
    info.roundStyle = static_cast<RoundStyle>(IntOr(data, "roundStyle", 1, 0));
    info.password = TextOr(data, "password", "");
    info.gameMode = ReadCreateMode(data);
    return info;
}

ZORVRoomInfo RoomInfoFromRoom(const std::string& name, int32_t maxPlayers, const PropertyTable* properties) {
    ZORVRoomInfo info;
    info.roomName = name;
    info.maxPlayers = maxPlayers;
    if (!properties) {
        // Without a table only the name and the maximum are known; the other fields keep the
        // struct's defaults, except that bots are on.
        info.withBots = true;
        return info;
    }
    info.mapName = TextOr(properties, Keys::CustomSceneName, "Map");
    // Read after mapName, which stands in when the room has no scene key.
    info.sceneName = TextOr(properties, Keys::SceneNameKey, info.mapName);
    info.password = TextOr(properties, Keys::RoomPassword, "");
    info.gameMode = ParseGameMode(TextOr(properties, Keys::GameModeKey, "TDM")).value_or(GameMode::TDM);
    info.time = properties->ReadInt32(Keys::TimeRoomKey, 10);
    info.goal = properties->ReadInt32(Keys::RoomGoal, 100);
    info.maxPing = properties->ReadInt32(Keys::MaxPing, 500);
    if (info.maxPing <= 0) info.maxPing = 500;
    info.friendlyFire = ReadRoomBool(properties->Find(Keys::RoomFriendlyFire));
    info.withBots = ReadRoomBool(properties->Find(Keys::WithBotsKey));
    info.autoTeamSelection = ReadRoomBool(properties->Find(Keys::TeamSelectionKey));
    info.roundStyle = static_cast<RoundStyle>(properties->ReadInt32(Keys::RoomRoundKey, 1));
    return info;
}

bool IsPlayableScene(const ShooterGameData& data, std::string_view sceneName) {
    if (sceneName.empty() || sceneName.find_first_of("/\\.:") != std::string_view::npos) return false;
    // An empty list means the scenes are unknown, and then any name without path characters
    // passes.
    return data.SceneNames.empty() || std::ranges::find(data.SceneNames, sceneName) != data.SceneNames.end();
}

int32_t ResolveDefaultMatchTime(const ShooterGameData& data, const PropertyTable& properties) {
    constexpr int32_t Fallback = 600;
    const GameMode mode = ParseGameMode(properties.ReadString(Keys::GameModeKey)).value_or(GameMode::TDM);
    for (const auto& settings : data.GameModes) {
        if (settings.Mode != mode) continue;
        // The first entry for the mode settles it, by its first limit alone: {300, 600} gives 300,
        // while {20, 600} gives the fallback 600.
        if (settings.TimeLimits.empty() || settings.TimeLimits.front() < 30) return Fallback;
        return settings.TimeLimits.front();
    }
    return Fallback;
}

void EnsureWaitingRoomProperties(const ShooterGameData& data, PropertyTable* properties) {
    if (!properties) return;
    const auto fill = [&](std::string_view key, PropertyValue value) {
        if (IsMissing(properties->Find(key))) properties->Set(std::string(key), std::move(value));
    };
    fill(Keys::SceneNameKey, data.SceneNames.empty() ? std::string("Sangar") : data.SceneNames.front());
    // Must follow the scene's fill, since it copies that value: an empty table with the default
    // scene list gets "Sangar" in both.
    fill(Keys::CustomSceneName, properties->ReadString(Keys::SceneNameKey, "Map"));
    const auto* time = properties->Find(Keys::TimeRoomKey);
    // A limit of 29 or less, or one that cannot be read, is replaced; 30 stays, in step with the
    // minimum that ResolveDefaultMatchTime applies to the configured limits.
    if (IsMissing(time) || ReadInt32(time, 0) <= 29) {
        properties->Set(std::string(Keys::TimeRoomKey), ResolveDefaultMatchTime(data, *properties));
    }
    fill(Keys::WithBotsKey, false);
    fill(Keys::RoomFriendlyFire, false);
    fill(Keys::RoomGoal, 100);
    fill(Keys::MaxPing, 500);
    fill(Keys::RoomRoundKey, int32_t{1});
    fill(Keys::TeamSelectionKey, false);
    fill(Keys::RoomPassword, std::string());
    if (data.UsingWaitingRoom) fill(Keys::WaitingState, int32_t{0});
}

}  // namespace pelmix::shooter
