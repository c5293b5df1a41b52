/*
 * Turns the player's picks into a `ZORVRoomInfo`. `_chosen` keeps one index for each selector, and
 * `_form` the lists that these indices point into, drawn from the game data and the ping choices.
 * A pick goes through `choose` to `Rebuild`, which makes the lists anew, brings the dependent
 * indices back into range and emits `changed`. The getters and `Room` then index straight into the
 * lists, so they count on `Rebuild` having run after a change. `create` hands the finished room to
 * the callback and hides the form.
 */
#include "shooter/view/lobby/room_form_panel.h"

#include <algorithm>
#include <utility>

#include "platform/ui/qt_text.h"
#include "shooter/loadout/localization_ui.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

// `data` is kept by reference and `_teamsOfMode` points into its modes, so it must outlive the
// form and its mode list must stay in place. The closing `Rebuild` fills the lists before the
// first getter is called.
zv_LobbyRoomCreatorUI::zv_LobbyRoomCreatorUI(Clock& clock, Executor& executor, const zv_GameData& data,
                                             std::vector<int> pings, std::string prefix, Random chance,
                                             std::function<void(ZORVRoomInfo)> create)
    : Screen(clock, executor, "shooterRoomForm", ViewUrl(Module, "RoomFormPanel")),
      _data(data),
      _pingChoices(std::move(pings)),
      defaultRoomName(std::move(prefix)),
      _chance(chance),
      _create(std::move(create)) {
    // The third ping is the default, or the last one of a shorter list: five choices give index 2,
    // two choices give index 1.
    _chosen[PingChoice] = std::min<int>(2, static_cast<int>(_pingChoices.size()) - 1);
    Rebuild();
}

void zv_LobbyRoomCreatorUI::OnShown() {
    SetupSelectors();
}

// Runs at each showing, so a name typed earlier is replaced by a new one, while the selectors, the
// switches and the password keep their last values.
void zv_LobbyRoomCreatorUI::SetupSelectors() {
    _roomName = DefaultRoomName(defaultRoomName, _chance);
    Rebuild();
}

void zv_LobbyRoomCreatorUI::Rebuild() {
    // The form is built twice because the map decides the modes and the mode decides the other
    // lists. This first pass only has to tell which modes the map allows. With mode index 4 and a
    // new map of two modes, the clamp gives 1, and the second pass lists the options of that mode.
    _form = RoomForm(_data, _pingChoices, _chosen[MapChoice], _chosen[ModeChoice]);
    const auto clampIndex = [](int& index, size_t size) {
        // An empty list is taken apart because `std::clamp` must not get an upper bound of -1
        // under a lower bound of 0. Otherwise index 7 in a list of three becomes 2.
        index = size == 0 ? 0 : std::clamp(index, 0, static_cast<int>(size) - 1);
    };
    clampIndex(_chosen[ModeChoice], _form.Modes.size());
    _form = RoomForm(_data, _pingChoices, _chosen[MapChoice], _chosen[ModeChoice]);
    clampIndex(_chosen[PlayersChoice], _form.Players.size());
    clampIndex(_chosen[GoalChoice], _form.Goals.size());
    clampIndex(_chosen[TimeChoice], _form.Times.size());
    // A mode with a forced round style has a single entry, so the index drops to 0 here and stays
    // 0 when the player goes on to a mode with a free choice. `Rounds` reads the chosen mode,
    // whose index must be clamped before this.
    clampIndex(_chosen[RoundsChoice], static_cast<size_t>(Rounds().size()));
    // A mode starts with its own team selection; the other choices leave the player's.
    const GameModeSettings* mode = ChosenMode();
    // The settings' address tells whether the mode changed. With no mode the exchange is skipped,
    // so passing over a map without modes and returning to the same mode keeps the player's own
    // switch.
    if (mode && mode != std::exchange(_teamsOfMode, mode)) _autoTeams = mode->AutoTeamSelection;
    const int map = _chosen[MapChoice];
    roomPreview.Show(map >= 0 && map < static_cast<int>(_data.AllScenes.size())
                         ? &_data.AllScenes[static_cast<size_t>(map)]
                         : nullptr);
    emit changed();
}

// Null has two causes: the map allows no mode, or the allowed mode has no settings in the game
// data. Callers must handle it.
const GameModeSettings* zv_LobbyRoomCreatorUI::ChosenMode() const {
    if (allModes().empty()) return nullptr;
    const auto found = std::ranges::find(_data.gameModes, allModes()[static_cast<size_t>(_chosen[ModeChoice])],
                                         &GameModeSettings::gameMode);
    return found == _data.gameModes.end() ? nullptr : &*found;
}

bool zv_LobbyRoomCreatorUI::BotsShown() const {
    const GameModeSettings* mode = ChosenMode();
    return mode && mode->supportBots;
}

QVariantList zv_LobbyRoomCreatorUI::Teams() const {
    QVariantList teams;
    if (allModes().empty()) return teams;
    for (const zv_GraphicTeamColor& team : ModeTeams(allModes()[static_cast<size_t>(_chosen[ModeChoice])])) {
        teams.push_back(QVariantMap{{"name", ToQt(team.TeamName(_data))}, {"colour", ToQt(team.Colour(_data))}});
    }
    return teams;
}

QStringList zv_LobbyRoomCreatorUI::MapScenes() const {
    QStringList scenes;
    for (const MapInfo& map : _data.AllScenes) scenes.push_back(ToQt(map.RealSceneName));
    return scenes;
}

void zv_LobbyRoomCreatorUI::SetContentFolder(std::string folder) {
    _contentFolder = std::move(folder);
    emit changed();
}

QStringList zv_LobbyRoomCreatorUI::Maps() const {
    return ToQtList(_form.Maps);
}

QStringList zv_LobbyRoomCreatorUI::Modes() const {
    QStringList modes;
    for (GameMode mode : allModes()) {
        const auto found = std::ranges::find(_data.gameModes, mode, &GameModeSettings::gameMode);
        // A mode without settings still gets an entry, under its key, because the places in this
        // list must match those in `allModes`.
        modes.push_back(found == _data.gameModes.end() ? ToQt(GameModeName(mode)) : ToQt(found->ModeName));
    }
    return modes;
}

QStringList zv_LobbyRoomCreatorUI::Players() const {
    QStringList list;
    for (int value : _form.Players) list.push_back(ToQt(zv_LocalizationUI::Counted(value, "player")));
    return list;
}

QStringList zv_LobbyRoomCreatorUI::Goals() const {
    const GameModeSettings* mode = ChosenMode();
    QStringList list;
    for (int value : _form.Goals)
        list.push_back(QString::number(value) + (mode ? " " + ToQt(mode->GoalName) : QString()));
    return list;
}

QStringList zv_LobbyRoomCreatorUI::Times() const {
    QStringList list;
    // Whole minutes for the eye only: 300 seconds reads as 5, and 90 would read as 1. `Room`
    // passes on the seconds themselves.
    for (int seconds : _form.Times) list.push_back(ToQt(zv_LocalizationUI::Counted(seconds / 60, "minute")));
    return list;
}

QStringList zv_LobbyRoomCreatorUI::Pings() const {
    QStringList list;
    for (int ping : _form.Pings) list.push_back(QString::number(ping) + " " + ToQt(LocalizedText("ms")));
    return list;
}

namespace {

// The round styles that a room may choose, in the order of the choice.
constexpr std::array ChoosableRounds = {RoundStyle::OneMacht, RoundStyle::Rounds};

QString RoundStyleName(RoundStyle style) {
    return style == RoundStyle::Rounds ? QString::fromUtf8("چند دور") : QString::fromUtf8("یک مسابقه");
}

}  // namespace

QStringList zv_LobbyRoomCreatorUI::Rounds() const {
    const GameModeSettings* mode = ChosenMode();
    // The forced case must be decided as in `GamePerRound`, or the selector would show another
    // style than the room gets.
    if (mode && mode->HasForcedRoundMode()) return {RoundStyleName(mode->GetAllowedRoundMode())};
    QStringList list;
    for (const RoundStyle style : ChoosableRounds) list.push_back(RoundStyleName(style));
    return list;
}

RoundStyle zv_LobbyRoomCreatorUI::GamePerRound() const {
    const GameModeSettings* mode = ChosenMode();
    if (mode && mode->HasForcedRoundMode()) return mode->GetAllowedRoundMode();
    // The bounds 0 and 1 are the two places of `ChoosableRounds` and have to grow with it.
    return ChoosableRounds[static_cast<size_t>(std::clamp(_chosen[RoundsChoice], 0, 1))];
}

QVariantList zv_LobbyRoomCreatorUI::Chosen() const {
    QVariantList chosen;
    for (int index : _chosen) chosen.push_back(index);
    return chosen;
}

int zv_LobbyRoomCreatorUI::MaxPlayer() const {
    return _form.Players.empty() ? 0 : _form.Players[static_cast<size_t>(_chosen[PlayersChoice])];
}

// One pick can move others: a new map may change the mode, and with it the players, goal, time and
// rounds. The bounds on `choice` keep it inside the seven places of `_chosen`.
void zv_LobbyRoomCreatorUI::choose(int choice, int index) {
    if (choice < MapChoice || choice > RoundsChoice) return;
    _chosen[static_cast<size_t>(choice)] = index;
    Rebuild();
}

void zv_LobbyRoomCreatorUI::setPrivate(bool on) {
    _private = on;
    // Going public forgets the password, so a later switch back to private starts with an empty
    // one.
    if (!on) _password.clear();
    emit changed();
}

void zv_LobbyRoomCreatorUI::setBots(bool on) {
    _bots = on;
    emit changed();
}

void zv_LobbyRoomCreatorUI::setFriendlyFire(bool on) {
    _friendlyFire = on;
    emit changed();
}

void zv_LobbyRoomCreatorUI::setAutoTeams(bool on) {
    _autoTeams = on;
    emit changed();
}

// Draws a name from `_chance` when the player left it empty, so two calls on the same form may
// return different names. Where a list is empty, its field keeps the default of `ZORVRoomInfo`.
ZORVRoomInfo zv_LobbyRoomCreatorUI::Room() const {
    ZORVRoomInfo room;
    room.roomName = _roomName.empty() ? DefaultRoomName(defaultRoomName, _chance) : _roomName;
    if (!_data.AllScenes.empty()) {
        const MapInfo& map = _data.AllScenes[static_cast<size_t>(_chosen[MapChoice])];
        room.mapName = map.ShowName;
        room.sceneName = map.RealSceneName;
    }
    if (!allModes().empty()) {
        room.gameMode = allModes()[static_cast<size_t>(_chosen[ModeChoice])];
        room.roundStyle = GamePerRound();
        room.autoTeamSelection = _autoTeams;
    }
    if (!_form.Players.empty()) room.maxPlayers = MaxPlayer();
    if (!_form.Goals.empty()) room.goal = _form.Goals[static_cast<size_t>(_chosen[GoalChoice])];
    if (!_form.Times.empty()) room.time = _form.Times[static_cast<size_t>(_chosen[TimeChoice])];
    if (!_form.Pings.empty()) room.maxPing = _form.Pings[static_cast<size_t>(_chosen[PingChoice])];
    // `setPassword` stores its text whatever the private switch says, so the switch is asked again
    // here and a public room carries no password.
    room.password = _private ? _password : std::string();
    // A mode that plays no bots makes no room with them, whatever the switch says: its sides are people alone.
    room.withBots = _bots && BotsShown();
    // Nor does one without teams hurt a team-mate, whatever its hidden switch was left at.
    room.friendlyFire = _friendlyFire && !Teams().isEmpty();
    return room;
}

void zv_LobbyRoomCreatorUI::create() {
    if (_create) _create(Room());
    Hide();
}

}  // namespace pelmix
