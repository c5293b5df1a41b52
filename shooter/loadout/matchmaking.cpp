/*
 * Reads the mode cards' settings from JSON and makes the random choices behind a matchmaking room.
 * `PickRandomMatch` chooses a map and a mode, which can be handed on to `BuildMatchmakingRoom`;
 * that one can also choose the map itself, and then draws the room's options from the mode's
 * lists. Both return either their result or a warning text, so a caller has to check which one it
 * holds. The random source is the caller's and moves on with every draw.
 */
#include "shooter/loadout/matchmaking.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/files/files.h"
#include "platform/text/strings.h"
#include "shooter/core/utility.h"

namespace pelmix::shooter {
namespace {

constexpr int MaxPing = 1000;
// The bound given to `Next`, which stays below it as `PickOne` also relies on, so a room's number
// is 9998 at most.
constexpr int RoomNumberEnd = 9999;
constexpr int PasswordLength = 7;

size_t Utf8LetterLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The list must not be empty. The result is a reference into the list, so it lives no longer than
// the list does.
template <class List>
const auto& PickOne(const List& list, Random& chance) {
    return list[static_cast<size_t>(chance.Next(static_cast<int>(list.size())))];
}

}  // namespace

// The pointer leads into `gameModes` and holds until that list changes or goes; of two entries for
// one mode the first wins.
const GameModeExtraInfo* zv_QuorlenSettings::Find(GameMode mode) const {
    const auto found = std::ranges::find(gameModes, mode, &GameModeExtraInfo::Identifier);
    return found == gameModes.end() ? nullptr : &*found;
}

zv_QuorlenSettings zv_QuorlenSettings::FromJson(const JsonValue& value) {
    zv_QuorlenSettings settings;
    // Only 1 means waiting; any other number falls back to joining directly.
    settings.onCreatedRoomBehave = value["onCreatedRoomBehave"].AsInt(0) == 1 ? CreatedRoomBehave::WaitForAnotherPlayer
                                                                              : CreatedRoomBehave::JoinDirectly;
    // The field's own default is handed in as the fallback, so the default sounds are named once,
    // in the struct.
    settings.gameModeSelectedSound = value["gameModeSelectedSound"].AsString(settings.gameModeSelectedSound);
    settings.onHoverSound = value["onHoverSound"].AsString(settings.onHoverSound);
    // Without a list of modes, the sounds and the behaviour read so far are still kept.
    if (!value["gameModes"].IsList()) return settings;
    for (const JsonValue& mode : value["gameModes"].AsList()) {
        const auto identifier = GameModeFromName(mode["Identifier"].AsString());
        // An entry whose identifier names no known mode is passed over, and the others still load.
        if (!identifier) continue;
        settings.gameModes.push_back({.GameMode = mode["GameMode"].AsString(),
                                      .Identifier = *identifier,
                                      .IsSoloMode = mode["IsSoloMode"].AsBool(),
                                      .Description = mode["Description"].AsString(),
                                      .BackgroundImage = mode["BackgroundImage"].AsString()});
    }
    return settings;
}

zv_QuorlenSettings zv_QuorlenSettings::Load(const std::string& folder) {
    const auto text = ReadFile(std::filesystem::path(folder) / "QuorlenSettings.json");
    if (!text) return {};
    try {
        return FromJson(JsonValue::Parse(*text));
    } catch (const JsonError&) {
        return {};
    }
}

std::string MatchmakingNamePrefix(std::string_view nick) {
    std::string name = Trim(nick);
    if (name.empty()) name = "Guest";
    size_t cut = 0;
    int letters = 0;
    // `cut` counts bytes and `letters` counts letters: "Żółw" takes two steps of 2 bytes and gives
    // "Żó", while "A" stops after one letter and is padded to "A0". A last letter cut short could
    // carry `cut` past the end, hence the `min` below.
    for (; cut < name.size() && letters < 2; ++letters) cut += Utf8LetterLength(static_cast<unsigned char>(name[cut]));
    return name.substr(0, std::min(cut, name.size())) + std::string(static_cast<size_t>(2 - letters), '0');
}

std::variant<ZORVRoomInfo, std::string> BuildMatchmakingRoom(const zv_GameData& data,
                                                             const MatchmakingRoomRequest& request, Random& chance) {
    const auto modeFound = std::ranges::find(data.gameModes, request.Mode, &GameModeSettings::gameMode);
    if (modeFound == data.gameModes.end()) {
        return fmt::format("Matchmaking mode {} has incomplete room options.", GameModeName(request.Mode));
    }
    const GameModeSettings& mode = *modeFound;
    const MapInfo* map = request.Map;
    // A map that the caller gives is used as it is; the mode's ban list is looked at only when the
    // map is drawn here.
    if (!map) {
        std::vector<const MapInfo*> maps;
        for (const MapInfo& candidate : data.AllScenes) {
            if (std::ranges::find(candidate.NoAllowedGameModes, request.Mode) == candidate.NoAllowedGameModes.end()) {
                // The pointers lead into `data.AllScenes`, not to copies, so the chosen map
                // outlives this local list.
                maps.push_back(&candidate);
            }
        }
        if (maps.empty()) {
            return fmt::format("No compatible maps found for matchmaking mode {}.", GameModeName(request.Mode));
        }
        map = PickOne(maps, chance);
    }
    // Checked before the draws, since each of them indexes its list and an empty one has no valid
    // index.
    if (mode.maxPlayers.empty() || mode.timeLimits.empty() || mode.GameGoalsOptions.empty()) {
        return fmt::format("Matchmaking mode {} has incomplete room options.", GameModeName(request.Mode));
    }
    const int players = chance.Next(static_cast<int>(mode.maxPlayers.size()));
    const int time = chance.Next(static_cast<int>(mode.timeLimits.size()));
    const int goal = chance.Next(static_cast<int>(mode.GameGoalsOptions.size()));
    // The fields are initialised in their written order, so the room number is drawn before the
    // password. A public room gets the empty password, which is what `FindCachedRoom` looks for in
    // a room it may join.
    ZORVRoomInfo room{
        .roomName = fmt::format("[PUBLIC] {}{}", MatchmakingNamePrefix(request.Nick), chance.Next(RoomNumberEnd)),
        .mapName = map->ShowName,
        .sceneName = map->RealSceneName,
        .password = request.PrivateRoom ? zv_StringUtility::GenerateKey(chance, PasswordLength) : std::string(),
        .gameMode = request.Mode,
        .goal = mode.GetGoalValue(goal),
        .time = mode.timeLimits[static_cast<size_t>(time)],
        .maxPing = MaxPing,
        .maxPlayers = mode.maxPlayers[static_cast<size_t>(players)],
        .friendlyFire = false,
        .withBots = mode.supportBots,
        .autoTeamSelection = mode.AutoTeamSelection,
        .roundStyle = mode.GetAllowedRoundMode(),
    };
    return room;
}

std::variant<std::pair<const MapInfo*, GameMode>, std::string> PickRandomMatch(const zv_GameData& data,
                                                                               Random& chance) {
    // There is no map to draw or to name here, so the name's place in the warning stays blank.
    if (data.AllScenes.empty()) return std::string("No allowed game modes found for matchmaking map .");
    const MapInfo& map = PickOne(data.AllScenes, chance);
    std::vector<GameMode> modes;
    for (const GameModeSettings* mode : map.GetAllowedGameModes(data.gameModes)) {
        // A mode has to be both allowed by the map and enabled in the game data.
        if (mode->isEnabled) modes.push_back(mode->gameMode);
    }
    if (modes.empty()) return fmt::format("No allowed game modes found for matchmaking map {}.", map.ShowName);
    // The map goes out as a pointer into `data`, so `data` must outlive the result; the mode is
    // copied, as `modes` ends here.
    return std::pair{&map, PickOne(modes, chance)};
}

std::string MatchmakingTimeText(int seconds) {
    seconds = std::max(0, seconds);
    // 125 gives "02:05"; minutes are not folded into hours, so 6000 gives "100:00".
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace pelmix::shooter
