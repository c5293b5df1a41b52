/*
 * Lets the player choose a room's map, mode, time, goal, ping and switches, and writes the choice
 * into a config that the caller owns. Open loads the game data, turns the config's values into
 * indices and shows the screen; the steps move those indices, and the texts are worked out from
 * them on demand. Nothing reaches the config until Confirm. The choices form a chain: the map
 * decides the list of modes, and the mode decides the times and goals, so a change higher up
 * rebuilds or resets what lies below it. Time and goal indices count in the sorted lists, not in
 * the game data's order.
 */
#include "games/shooter/table/room_config_panel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "client/core/client_code.h"
#include "platform/files/files.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "protocol/shooter_mode_names.h"
#include "shooter/net/room_info.h"

namespace pelmix {
namespace {

using shooter::GameMode;
using shooter::GameModeSettings;

// Search and destroy names its goal itself. The gun race is won by the first to reach the ladder's end, so its goal
// counts the ladder's guns, as its match's «FIRST TO 5 GUNS» does.
const std::map<GameMode, QString>& GoalNames() {
    static const std::map<GameMode, QString> names = {
        {GameMode::TDM, "کشته"},  {GameMode::FFA, "کشته"}, {GameMode::CTF, "پرچم"},
        {GameMode::CP, "تیکت"},   {GameMode::GR, "اسلحه"}, {GameMode::BR, "بازمانده"},
        {GameMode::ELIM, "راند"}, {GameMode::DM, "راند"},  {GameMode::KC, "کشته"},
    };
    return names;
}

// Each step wraps round at both ends.
int Wrapped(int index, int delta, int count) {
    // The remainder of a negative number is negative in C++, hence the added count: from index 0,
    // a step of -1 among 5 gives -1, then 4, the last one. An empty list gives 0.
    return count <= 0 ? 0 : ((index + delta) % count + count) % count;
}

// An empty list also gives 0, which is no valid index into it, so callers check for emptiness
// before they read an element.
int Clamped(int index, int count) {
    return std::clamp(index, 0, std::max(0, count - 1));
}

int IndexOf(const std::vector<int>& options, int value) {
    const auto found = std::ranges::find(options, value);
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

}  // namespace

// A shown name equal to the wire name counts as no translation, and the game data's own name is
// used instead.
QString ModeNameFa(const GameModeSettings& mode) {
    const std::string wire = shooter::GameModeName(mode.gameMode);
    const std::string_view shown = ShooterModeShownName(wire);
    return shown == wire ? ToQt(mode.ModeName) : ToQt(shown);
}

QString GoalNameFa(const GameModeSettings& mode) {
    const auto found = GoalNames().find(mode.gameMode);
    return found == GoalNames().end() ? ToQt(mode.GoalName) : found->second;
}

// Never empty: a mode without limits gets the one stand-alone value, so callers may index the
// result without a check.
std::vector<int> SortedTimes(const GameModeSettings& mode) {
    if (mode.timeLimits.empty()) return {ZorvRoomConfigPanel::TimeWithoutLimits};
    std::vector<int> times = mode.timeLimits;
    std::ranges::sort(times);
    return times;
}

// Unlike the times, this may be empty, and each caller that reads an element has to handle that.
std::vector<int> SortedGoals(const GameModeSettings& mode) {
    std::vector<int> goals = mode.GameGoalsOptions;
    std::ranges::sort(goals);
    return goals;
}

ZorvRoomConfigPanel::ZorvRoomConfigPanel(ClientCode& client, std::filesystem::path contentFolder)
    : ClientScreen(client, "shooterRoomConfig", ViewUrl("Pelmix.ShooterRoom", "ZorvRoomConfigView")),
      _contentFolder(std::move(contentFolder)) {}

// Dropping the parsed data makes the next load read from the new folder; the lists on show stay as
// they are until then.
void ZorvRoomConfigPanel::SetContentFolder(std::filesystem::path folder) {
    _contentFolder = std::move(folder);
    _gameData.reset();
}

// The file is parsed once and kept, while the lists are rebuilt at each call. A failed read or
// parse keeps nothing, so the next Open tries again.
bool ZorvRoomConfigPanel::LoadGameData() {
    if (!_gameData) {
        const std::optional<std::string> text = ReadFile(_contentFolder / "GameData.json");
        if (!text) {
            Log::Error("[ZorvRoomConfigPanel] The \"GameData\" asset is missing from {}.", _contentFolder.string());
            return false;
        }
        try {
            _gameData = shooter::zv_GameData::FromJson(JsonValue::Parse(*text));
        } catch (const std::exception& error) {
            Log::Error("[ZorvRoomConfigPanel] The \"GameData\" asset does not read: {}", error.what());
            return false;
        }
    }
    // A map without a scene name is left out, since that name is what a config stores and is
    // matched by.
    _maps.clear();
    for (const shooter::MapInfo& map : _gameData->AllScenes) {
        if (!map.RealSceneName.empty()) _maps.push_back(map);
    }
    // _modesForMap points into this list, so after a refill RebuildModesForCurrentMap must run
    // before those pointers are read.
    _enabledModes.clear();
    for (const GameModeSettings& mode : _gameData->gameModes) {
        if (mode.isEnabled) _enabledModes.push_back(mode);
    }
    if (_maps.empty()) {
        Log::Error(
            "[ZorvRoomConfigPanel] نقشهی معتبری نیست: {0} نقشه در GameData ولی RealSceneName همه خالی است. "
            "Every map's scene name must be filled in when the game data is built.",
            _gameData->AllScenes.size());
        return false;
    }
    if (_enabledModes.empty()) {
        Log::Error("[ZorvRoomConfigPanel] هیچ حالتِ بازیِ فعالی (enabled game mode) در GameData نیست.");
        return false;
    }
    // The rows follow the order of _maps, so a row's index is also the map's index.
    std::vector<MapRow> rows;
    for (const shooter::MapInfo& map : _maps) {
        rows.push_back({ToQt(map.RealSceneName), ToQt(map.ShowName), ToQt(map.Preview)});
    }
    _mapRows.Assign(std::move(rows));
    return true;
}

// The config's address is kept for Confirm, so the config must outlive the time the panel is open.
// A capacity below 2 is raised to 2. When the game data fails to load, the panel isn't shown.
void ZorvRoomConfigPanel::Open(ZorvRoomConfig& config, int capacity) {
    _target = &config;
    _roomCapacity = std::max(2, capacity);
    if (!LoadGameData()) return;
    ReadFromConfig(config);
    // Keeps the mode just read from the config and only brings the indices back into range.
    RebuildModesForCurrentMap(/*resetMode=*/false);
    emit changed();
    Show();
}

// Goes from map to mode to time and goal, because each list depends on the choice before it. A
// map, mode, time or goal that is no longer offered falls back to the first.
void ZorvRoomConfigPanel::ReadFromConfig(const ZorvRoomConfig& config) {
    const auto map = std::ranges::find(_maps, config.sceneName.Str(), &shooter::MapInfo::RealSceneName);
    _mapIndex = map == _maps.end() ? 0 : static_cast<int>(map - _maps.begin());
    // The mode can be searched for only after the list has been rebuilt for the map just found.
    RebuildModesForCurrentMap(/*resetMode=*/true);
    const auto mode = std::ranges::find_if(_modesForMap, [&](const GameModeSettings* candidate) {
        return shooter::GameModeName(candidate->gameMode) == config.gameMode.Str();
    });
    _modeIndex = mode == _modesForMap.end() ? 0 : static_cast<int>(mode - _modesForMap.begin());
    // The list has an entry here: a successful load guarantees an enabled mode, and the rebuild
    // falls back to all enabled modes.
    const GameModeSettings& chosen = *_modesForMap[_modeIndex];
    // With limits 900, 300 and 600, a stored 600 is found at index 1 of the sorted list; a stored
    // 700 gives -1, which becomes 0.
    _timeIndex = std::max(0, IndexOf(SortedTimes(chosen), config.time));
    _goalIndex = std::max(0, IndexOf(SortedGoals(chosen), config.goal));
    const int ping = IndexOf({std::begin(PingOptions), std::end(PingOptions)}, config.maxPing);
    // An unknown ping goes to the default option rather than to the first.
    _pingIndex = ping >= 0 ? ping : IndexOf({std::begin(PingOptions), std::end(PingOptions)}, DefaultPing);
    _bots = config.withBots;
    _friendlyFire = config.friendlyFire;
}

void ZorvRoomConfigPanel::RebuildModesForCurrentMap(bool resetMode) {
    _modesForMap.clear();
    if (const shooter::MapInfo* map = CurrentMap()) _modesForMap = map->GetAllowedGameModes(_enabledModes);
    // A map that allows none of the enabled modes offers them all, so the player is not left
    // without a mode.
    if (_modesForMap.empty()) {
        for (const GameModeSettings& mode : _enabledModes) _modesForMap.push_back(&mode);
    }
    _modeIndex = resetMode ? 0 : Clamped(_modeIndex, static_cast<int>(_modesForMap.size()));
    ClampModeDependentIndices();
}

// Sorting doesn't change a list's length, so the unsorted sizes serve as bounds. A mode without
// time limits gives index 0, which fits the single entry SortedTimes returns.
void ZorvRoomConfigPanel::ClampModeDependentIndices() {
    const GameModeSettings* mode = CurrentMode();
    if (!mode) return;
    _goalIndex = Clamped(_goalIndex, static_cast<int>(mode->GameGoalsOptions.size()));
    _timeIndex = Clamped(_timeIndex, static_cast<int>(mode->timeLimits.size()));
    _pingIndex = Clamped(_pingIndex, static_cast<int>(std::size(PingOptions)));
}

// The pointer leads into _maps and holds until the next load refills it.
const shooter::MapInfo* ZorvRoomConfigPanel::CurrentMap() const {
    return _maps.empty() ? nullptr : &_maps[Clamped(_mapIndex, static_cast<int>(_maps.size()))];
}

const GameModeSettings* ZorvRoomConfigPanel::CurrentMode() const {
    return _modesForMap.empty() ? nullptr : _modesForMap[Clamped(_modeIndex, static_cast<int>(_modesForMap.size()))];
}

QString ZorvRoomConfigPanel::MapName() const {
    const shooter::MapInfo* map = CurrentMap();
    return map ? ToQt(map->ShowName) : QString();
}

QString ZorvRoomConfigPanel::ModeText() const {
    const GameModeSettings* mode = CurrentMode();
    return mode ? ModeNameFa(*mode) : QString();
}

QString ZorvRoomConfigPanel::TimeText() const {
    const GameModeSettings* mode = CurrentMode();
    if (!mode) return {};
    const std::vector<int> times = SortedTimes(*mode);
    // Limits are in seconds and shown in whole minutes, the rest cut off: 90 shows as 1.
    return QString("{0} دقیقه").replace("{0}", QString::number(times[Clamped(_timeIndex, std::ssize(times))] / 60));
}

QString ZorvRoomConfigPanel::GoalText() const {
    const GameModeSettings* mode = CurrentMode();
    if (!mode) return {};
    const std::vector<int> goals = SortedGoals(*mode);
    // A mode without goal options shows its goal's name with no number.
    if (goals.empty()) return GoalNameFa(*mode);
    return QString("{0} {1}")
        .replace("{0}", QString::number(goals[Clamped(_goalIndex, std::ssize(goals))]))
        .replace("{1}", GoalNameFa(*mode));
}

QString ZorvRoomConfigPanel::PingText() const {
    return QString("{0} ms").replace("{0}", QString::number(PingOptions[Clamped(_pingIndex, std::size(PingOptions))]));
}

bool ZorvRoomConfigPanel::BotsShown() const {
    const GameModeSettings* mode = CurrentMode();
    return mode && mode->supportBots;
}

QString ZorvRoomConfigPanel::Summary() const {
    return QString("ظرفیت اتاق {0} نفر — شروع بازی فقط با تعداد زوج").replace("{0}", QString::number(_roomCapacity));
}

// The index is absolute, and wraps: with 4 maps, 4 selects the first and -1 the last. Mode, time
// and goal return to their first options, while ping, bots and friendly fire stay.
void ZorvRoomConfigPanel::SelectMap(int index) {
    const int count = static_cast<int>(_maps.size());
    if (count == 0) return;
    _mapIndex = Wrapped(0, index, count);
    RebuildModesForCurrentMap(/*resetMode=*/true);
    _goalIndex = _timeIndex = 0;
    emit changed();
}

void ZorvRoomConfigPanel::StepMode(int delta) {
    const int count = static_cast<int>(_modesForMap.size());
    if (count == 0) return;
    _modeIndex = Wrapped(_modeIndex, delta, count);
    // The old indices counted in the previous mode's lists and would pick unrelated values in the
    // new one's.
    _goalIndex = _timeIndex = 0;
    emit changed();
}

void ZorvRoomConfigPanel::StepTime(int delta) {
    const GameModeSettings* mode = CurrentMode();
    if (!mode) return;
    _timeIndex = Wrapped(_timeIndex, delta, static_cast<int>(SortedTimes(*mode).size()));
    emit changed();
}

void ZorvRoomConfigPanel::StepGoal(int delta) {
    const GameModeSettings* mode = CurrentMode();
    if (!mode) return;
    // Without goal options the count is taken as 1, so the index stays at 0.
    _goalIndex = Wrapped(_goalIndex, delta, std::max<int>(1, mode->GameGoalsOptions.size()));
    emit changed();
}

void ZorvRoomConfigPanel::StepPing(int delta) {
    _pingIndex = Wrapped(_pingIndex, delta, static_cast<int>(std::size(PingOptions)));
    emit changed();
}

void ZorvRoomConfigPanel::SetFriendlyFire(bool on) {
    _friendlyFire = on;
    emit changed();
}

void ZorvRoomConfigPanel::SetBots(bool on) {
    _bots = on;
    emit changed();
}

// A drag past either end stops at the last card there instead of wrapping: with 3 maps, 3.7 rounds
// to 4 and is clamped to 2.
void ZorvRoomConfigPanel::DragEnded(double position) {
    if (_maps.empty()) return;
    // Halves go to the even card.
    const int index = Clamped(static_cast<int>(std::nearbyint(position)), static_cast<int>(_maps.size()));
    // Returning to the same card must not go through SelectMap, which would reset the chosen mode,
    // time and goal.
    if (index == _mapIndex) {
        emit changed();  // the view snaps back
        return;
    }
    SelectMap(index);
}

void ZorvRoomConfigPanel::Confirm() {
    // Written before Confirmed runs, so whatever that call starts finds the new values in the
    // config.
    if (_target) WriteToConfig(*_target);
    Confirmed();
    Hide();
}

void ZorvRoomConfigPanel::WriteToConfig(ZorvRoomConfig& config) const {
    const shooter::MapInfo* map = CurrentMap();
    const GameModeSettings* mode = CurrentMode();
    // Without a map or a mode the config is left wholly unchanged, not half written.
    if (!map || !mode) return;
    config.sceneName = map->RealSceneName;
    config.mapName = map->ShowName;
    config.gameMode = shooter::GameModeName(mode->gameMode);
    config.maxPlayers = _roomCapacity;
    config.maxPing = PingOptions[Clamped(_pingIndex, std::size(PingOptions))];
    const std::vector<int> times = SortedTimes(*mode);
    config.time = times[Clamped(_timeIndex, std::ssize(times))];
    const std::vector<int> goals = SortedGoals(*mode);
    // A mode that lists no goals is asked for its goal value directly, since there is no list to
    // index.
    config.goal = goals.empty() ? mode->GetGoalValue(_goalIndex) : goals[Clamped(_goalIndex, std::ssize(goals))];
    config.friendlyFire = _friendlyFire;
    // The player's switch is kept as he set it while he steps through modes, and is masked only
    // here: on with a mode that has no bot support writes false.
    config.withBots = _bots && mode->supportBots;
    config.autoTeamSelection = true;
    // A mode that forces a round style decides it; the others get OneMacht.
    config.roundStyle =
        static_cast<int>(mode->HasForcedRoundMode() ? mode->GetAllowedRoundMode() : shooter::RoundStyle::OneMacht);
}

}  // namespace pelmix
