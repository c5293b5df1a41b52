/*
 * Backs the lobby's Qt views: the Play panel, room form, class loadouts, weapon customiser,
 * emblems and match summary. ZorvLobbyContent::Load fills the content once, and the loadout,
 * customiser and emblem screens hold it by reference while asking ZorvLobbyAccount for the
 * player's level, items and meta data whenever they need them. A view calls a screen's slots,
 * which change the screen's fields and emit changed(), and the getters then build their Qt lists
 * from those fields. Selections are kept as indices or ids, so a getter depends on the lists and
 * the selection still matching. Saves and purchases answer through callbacks that clear a busy
 * flag.
 */
#include "shooter/view/lobby/lobby_screens.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/files/files.h"
#include "platform/log/log.h"
#include "shooter/loadout/lobby_rules.h"
#include "shooter/net/lobby_controller.h"

namespace pelmix {

using namespace shooter;

namespace {

constexpr const char* Module = "Pelmix.Shooter.LobbyScreens";

QStringList ToQtList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list.push_back(ToQt(text));
    return list;
}

// Works byte by byte through the C library's toupper. The lambda takes unsigned char because
// toupper is undefined for negative values, which a plain char can hold for non-ASCII text.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// A gun type's name split into words: "Machinegun" stays, "PurchasedOnly" would read "Purchased Only".
std::string_view GunTypeName(GunType type) {
    switch (type) {
        case GunType::Shotgun: return "Shotgun";
        case GunType::Machinegun: return "Machinegun";
        case GunType::Sniper: return "Sniper";
        case GunType::Pistol: return "Pistol";
        case GunType::Burst: return "Burst";
        case GunType::Grenade: return "Grenade";
        case GunType::Knife: return "Knife";
        case GunType::Launcher: return "Launcher";
        default: return "None";
    }
}

// What a locked item shows: its coin price or "LEVEL {0}".
std::string LockText(const ZORVItemUnlockability& item, LockReason reason) {
    switch (reason) {
        case LockReason::NoPurchased:
        case LockReason::NoPurchasedAndLevel: return std::to_string(item.Price);
        case LockReason::Level: return fmt::format("LEVEL {}", item.UnlockAtLevel);
        default: return {};
    }
}

// A file that can't be read and a file that isn't valid JSON both come back as nullopt, so the
// caller has one case to handle. Exceptions other than JsonError pass through.
std::optional<JsonValue> ReadJson(const std::string& path) {
    const auto text = ReadFile(path);
    if (!text) return std::nullopt;
    try {
        return JsonValue::Parse(*text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace

// Builds the whole content from one folder. Data has to be filled before Classes, because the
// class manager's loader is handed the game data.
std::unique_ptr<ZorvLobbyContent> ZorvLobbyContent::Load(const std::string& folder) {
    auto content = std::make_unique<ZorvLobbyContent>();
    // Without a readable GameData.json, Data keeps its default-constructed state and loading goes
    // on.
    if (const auto data = ReadJson(folder + "/GameData.json")) content->Data = zv_GameData::FromJson(*data);
    content->Quorlen = zv_QuorlenSettings::Load(folder);
    content->Customizer = zv_CustomizerData::Load(folder);
    content->Classes = zv_ClassManager::Load(folder, content->Data);
    content->Badges = zv_EmblemsDataBase::Load(folder);
    // Only the catalogue's loader is guarded here: a failure is logged and Catalogue stays as
    // constructed, while an exception from one of the loaders above leaves Load.
    try {
        content->Catalogue = zv_EconomyCatalogue::Load(folder);
    } catch (const std::exception& error) {
        Log::Warning("[Lobby] No economy catalogue in {}: {}", folder, error.what());
    }
    // LevelScores repeats the catalogue's score thresholds in the same order, so an index found in
    // it also fits Catalogue.Levels. The summary relies on this when it turns _barLevel into a
    // level name.
    for (const zv_LevelInfo& level : content->Catalogue.Levels) content->LevelScores.push_back(level.ScoreNeeded);
    return content;
}

int ZorvLobbyContent::LevelOf(int score) const {
    return Catalogue.LevelID(score);
}

// Reads score and items anew on every call, so a purchase or a gained level shows the next time a
// screen asks. A function that isn't set would throw when called, hence the fallbacks to score 0
// and no items.
LoadoutAccess ZorvLobbyAccount::Access(const ZorvLobbyContent& content) const {
    return {.Level = content.LevelOf(Score ? Score() : 0), .OwnedItems = OwnedItems ? OwnedItems() : std::string()};
}

// The Play panel.

ZorvMatchmakingPanel::ZorvMatchmakingPanel(Clock& clock, Executor& executor, zv_Quorlen& quorlen,
                                           const zv_GameData& data)
    : Screen(clock, executor, "zorvMatchmaking", ViewUrl(Module, "MatchmakingPanel")),
      _quorlen(quorlen),
      _changes(quorlen.Changed.Subscribe([this] { emit changed(); })) {
    for (const GameModeSettings& mode : data.gameModes) {
        // Disabled modes are left out, whereas an enabled mode without extra information stays in
        // the list with a plain colour, no solo mark and no description.
        if (!mode.isEnabled) continue;
        const GameModeExtraInfo* extra = quorlen.Settings().Find(mode.gameMode);
        if (!extra) {
            Log::Warning("The game mode {} doesn't have the extra information to use in Quorlen.", mode.ModeName);
        }
        _modes.push_back(QVariantMap{{"mode", static_cast<int>(mode.gameMode)},
                                     {"name", ToQt(Upper(mode.ModeName))},
                                     {"key", ToQt(GameModeName(mode.gameMode))},
                                     {"colour", extra ? ToQt(extra->BackgroundImage) : QString("#2c4066")},
                                     {"solo", extra && extra->IsSoloMode},
                                     {"description", extra ? ToQt(extra->Description) : QString()}});
    }
}

// Sets the description for the mode the view points at. A mode that Quorlen's settings don't know
// clears the text instead of leaving the previous mode's.
void ZorvMatchmakingPanel::preview(int mode) {
    const GameModeExtraInfo* extra = _quorlen.Settings().Find(static_cast<GameMode>(mode));
    _description = extra ? ToQt(extra->Description) : QString();
    emit changed();
}

void ZorvMatchmakingPanel::setPrivateRoom(bool on) {
    _quorlen.PrivateRooms = on;
    emit changed();
}

// Closing the panel also ends matchmaking that is still active, so it doesn't run on behind
// another screen.
void ZorvMatchmakingPanel::OnHidden() {
    if (_quorlen.IsActive()) _quorlen.SetActive(false);
}

// The room form.

ZorvRoomFormPanel::ZorvRoomFormPanel(Clock& clock, Executor& executor, const zv_GameData& data, std::vector<int> pings,
                                     std::string prefix, Random chance, std::function<void(ZORVRoomInfo)> create)
    : Screen(clock, executor, "zorvRoomForm", ViewUrl(Module, "RoomFormPanel")),
      _data(data),
      _pingChoices(std::move(pings)),
      _prefix(std::move(prefix)),
      _chance(chance),
      _create(std::move(create)) {
    // Prefers the third ping choice, or the last one if there are fewer: five choices give index
    // 2, two choices give index 1. It is set before Rebuild(), which builds the first form from
    // the choices.
    _chosen[PingChoice] = std::min<int>(2, static_cast<int>(_pingChoices.size()) - 1);
    Rebuild();
}

// Each showing starts with a newly generated name, replacing whatever name the last showing left.
void ZorvRoomFormPanel::OnShown() {
    _roomName = DefaultRoomName(_prefix, _chance);
    emit changed();
}

// Derives the lists again from the chosen map and mode and pulls the dependent indices back into
// range. Whatever changes _chosen has to end here, since the getters index the lists with it
// directly.
void ZorvRoomFormPanel::Rebuild() {
    _form = RoomForm(_data, _pingChoices, _chosen[MapChoice], _chosen[ModeChoice]);
    // Moves an index to the nearest valid one: 5 in a list of 3 becomes 2, and -1 becomes 0. The
    // empty list is handled apart because std::clamp is undefined when its upper bound, here -1,
    // lies below the lower one.
    const auto clampIndex = [](int& index, size_t size) {
        index = size == 0 ? 0 : std::clamp(index, 0, static_cast<int>(size) - 1);
    };
    // The first form is built only to learn which modes the map offers, so that the mode index can
    // be corrected. With mode 3 chosen and a map that offers two modes, it becomes 1.
    clampIndex(_chosen[ModeChoice], _form.Modes.size());
    // Built a second time with the corrected mode, so that the player, goal and time lists clamped
    // below belong to the mode that is really chosen.
    _form = RoomForm(_data, _pingChoices, _chosen[MapChoice], _chosen[ModeChoice]);
    clampIndex(_chosen[PlayersChoice], _form.Players.size());
    clampIndex(_chosen[GoalChoice], _form.Goals.size());
    clampIndex(_chosen[TimeChoice], _form.Times.size());
    emit changed();
}

QStringList ZorvRoomFormPanel::Maps() const {
    return ToQtList(_form.Maps);
}

// Shows the name from the game data, or the enum's own name when the mode has no settings there.
QStringList ZorvRoomFormPanel::Modes() const {
    QStringList modes;
    for (GameMode mode : _form.Modes) {
        const auto found = std::ranges::find(_data.gameModes, mode, &GameModeSettings::gameMode);
        modes.push_back(found == _data.gameModes.end() ? ToQt(GameModeName(mode)) : ToQt(found->ModeName));
    }
    return modes;
}

QStringList ZorvRoomFormPanel::Players() const {
    QStringList list;
    for (int value : _form.Players) list.push_back(QString::number(value) + " player");
    return list;
}

// Adds what the chosen mode counts to each number, so a goal of 50 in a mode with the goal name
// "Kills" reads "50 Kills". With no mode, or one without settings, the bare number is shown.
QStringList ZorvRoomFormPanel::Goals() const {
    const auto found = _form.Modes.empty() ? _data.gameModes.end()
                                           : std::ranges::find(_data.gameModes, _form.Modes[_chosen[ModeChoice]],
                                                               &GameModeSettings::gameMode);
    QStringList list;
    for (int value : _form.Goals) {
        list.push_back(QString::number(value) +
                       (found == _data.gameModes.end() ? QString() : " " + ToQt(found->GoalName)));
    }
    return list;
}

QStringList ZorvRoomFormPanel::Times() const {
    QStringList list;
    // Times are held in seconds and shown in whole minutes, rounded down: 600 reads "10 minute"
    // and 90 reads "1 minute". Room() hands on the seconds.
    for (int seconds : _form.Times) list.push_back(QString::number(seconds / 60) + " minute");
    return list;
}

QStringList ZorvRoomFormPanel::Pings() const {
    QStringList list;
    for (int ping : _form.Pings) list.push_back(QString::number(ping) + " ms");
    return list;
}

QVariantList ZorvRoomFormPanel::Chosen() const {
    QVariantList chosen;
    for (int index : _chosen) chosen.push_back(index);
    return chosen;
}

QString ZorvRoomFormPanel::MapName() const {
    return _form.Maps.empty() ? QString() : ToQt(Upper(_form.Maps[static_cast<size_t>(_chosen[MapChoice])]));
}

// The choice number comes from the view and is checked because it indexes _chosen. A new map or
// mode can change the other lists, so the form is rebuilt after every pick.
void ZorvRoomFormPanel::choose(int choice, int index) {
    if (choice < MapChoice || choice > PingChoice) return;
    _chosen[static_cast<size_t>(choice)] = index;
    Rebuild();
}

// Switching privacy off forgets the password, so switching it on again starts with an empty one.
void ZorvRoomFormPanel::setPrivate(bool on) {
    _private = on;
    if (!on) _password.clear();
    emit changed();
}

void ZorvRoomFormPanel::setBots(bool on) {
    _bots = on;
    emit changed();
}

void ZorvRoomFormPanel::setFriendlyFire(bool on) {
    _friendlyFire = on;
    emit changed();
}

// Turns the chosen indices into the room's values. Where a list is empty the field keeps the
// default of ZORVRoomInfo, so a form with no goals, for example, still yields a room.
ZORVRoomInfo ZorvRoomFormPanel::Room() const {
    ZORVRoomInfo room;
    // A name the player has emptied is replaced by a generated one, so the room doesn't go out
    // nameless.
    room.roomName = _roomName.empty() ? DefaultRoomName(_prefix, _chance) : _roomName;
    if (!_data.AllScenes.empty()) {
        // The map index is applied to AllScenes here and to _form.Maps in MapName(), so the two
        // lists must keep the same order, or the room opens on another map than the one shown.
        const MapInfo& map = _data.AllScenes[static_cast<size_t>(_chosen[MapChoice])];
        room.mapName = map.ShowName;
        room.sceneName = map.RealSceneName;
    }
    if (!_form.Modes.empty()) {
        room.gameMode = _form.Modes[static_cast<size_t>(_chosen[ModeChoice])];
        const auto mode = std::ranges::find(_data.gameModes, room.gameMode, &GameModeSettings::gameMode);
        // Team selection and round style follow from the mode and aren't choices in the form. They
        // stay at their defaults if the mode has no settings.
        if (mode != _data.gameModes.end()) {
            room.autoTeamSelection = mode->AutoTeamSelection;
            room.roundStyle = mode->GetAllowedRoundMode();
        }
    }
    if (!_form.Players.empty()) room.maxPlayers = _form.Players[static_cast<size_t>(_chosen[PlayersChoice])];
    if (!_form.Goals.empty()) room.goal = _form.Goals[static_cast<size_t>(_chosen[GoalChoice])];
    if (!_form.Times.empty()) room.time = _form.Times[static_cast<size_t>(_chosen[TimeChoice])];
    if (!_form.Pings.empty()) room.maxPing = _form.Pings[static_cast<size_t>(_chosen[PingChoice])];
    // Sends the password only for a private room, since an empty one is what a public room
    // carries.
    room.password = _private ? _password : std::string();
    room.withBots = _bots;
    room.friendlyFire = _friendlyFire;
    return room;
}

// Hands the room over before hiding, so the callback runs while the form is still up. The form
// closes even when no callback is set.
void ZorvRoomFormPanel::create() {
    if (_create) _create(Room());
    Hide();
}

// Class loadouts.

ZorvLoadoutScreen::ZorvLoadoutScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                                     ILobbyPreferences& store, ZorvLobbyAccount account, std::string product)
    : Screen(clock, executor, "zorvLoadouts", ViewUrl(Module, "LoadoutScreen")),
      _content(content),
      _store(store),
      _account(std::move(account)),
      _product(std::move(product)) {}

// Init comes first because Working() reads the current class and its weapons. An earlier visit's
// open selector and save button are then reset.
void ZorvLoadoutScreen::OnShown() {
    _content.Classes.Init(_store, _account.Meta ? _account.Meta() : nullptr, _product, _content.Data,
                          _account.Access(_content));
    _selectorSlot = -1;
    _saveShown = false;
    _previewGun = Working().Primary;
    emit changed();
}

// Gives a reference into the shared content, so choose() changes the live loadout at once and
// save() only makes it last. The class's enum value is the index, so Loadouts must be ordered by
// PlayerClass.
zv_PlayerClassLoadout& ZorvLoadoutScreen::Working() {
    return _content.Classes.Loadouts[static_cast<size_t>(_content.Classes.playerClass)];
}

QStringList ZorvLoadoutScreen::Classes() const {
    QStringList names;
    // Lists the classes in the order of their enum values 0 to 3, so a position in the list is the
    // number that changeClass() takes.
    for (int value = 0; value < 4; ++value)
        names.push_back(ToQt(Upper(PlayerClassName(static_cast<PlayerClass>(value)))));
    return names;
}

QString ZorvLoadoutScreen::Title() const {
    return ToQt(Upper(std::string(PlayerClassName(_content.Classes.playerClass)) + " Class"));
}

QVariantList ZorvLoadoutScreen::Cards() const {
    // The order of the names is the slot numbering that openSlot(), Slot() and SetSlot() share: 0
    // primary, 1 secondary, 2 knife, 3 grenade.
    static constexpr std::array<const char*, 4> Keys = {"PRIMARY", "SECONDARY", "KNIFE", "GRENADE"};
    const zv_PlayerClassLoadout& loadout = _content.Classes.GetLoadoutClass(_content.Classes.playerClass);
    QVariantList cards;
    for (int slot = 0; slot < 4; ++slot) {
        const int gunId = loadout.Slot(slot);
        const zv_GunInfo& gun = _content.Data.GetWeapon(gunId);
        cards.push_back(QVariantMap{{"slot", slot},
                                    {"key", Keys[static_cast<size_t>(slot)]},
                                    {"gunId", gunId},
                                    {"name", ToQt(Upper(gun.Name))},
                                    {"type", ToQt(Upper(GunTypeName(gun.Type)))}});
    }
    return cards;
}

QString ZorvLoadoutScreen::SelectorTitle() const {
    static constexpr std::array<const char*, 4> Keys = {"PRIMARY", "SECONDARY", "KNIFE", "GRENADE"};
    if (_selectorSlot < 0) return {};
    return QString(Keys[static_cast<size_t>(_selectorSlot)]) + " WEAPON SELECT";
}

// Gives the weapons the current class may carry in the open slot, before any filter for category
// or lock. It reads _selectorSlot, so that has to be set first.
std::vector<WeaponItemData> ZorvLoadoutScreen::SelectorWeapons() const {
    if (_selectorSlot < 0) return {};
    return _content.Classes.GetSupportedWeaponsForSlot(_content.Classes.playerClass, _selectorSlot, _content.Data);
}

QStringList ZorvLoadoutScreen::Categories() const {
    QStringList names;
    for (GunType type : _categories) names.push_back(ToQt(Upper(GunTypeName(type))));
    return names;
}

// Builds the cells of the chosen category. Locked weapons stay in the grid with their price or
// level, while hidden ones are dropped whatever the player owns.
QVariantList ZorvLoadoutScreen::Weapons() const {
    QVariantList cells;
    if (_categories.empty()) return cells;
    const LoadoutAccess access = _account.Access(_content);
    const int current = _content.Classes.GetLoadoutClass(_content.Classes.playerClass).Slot(_selectorSlot);
    for (const WeaponItemData& item : SelectorWeapons()) {
        const zv_GunInfo& gun = _content.Data.GetWeapon(item.GunID);
        if (item.Type != _categories[static_cast<size_t>(_category)]) continue;
        if (gun.Unlockability.UnlockMethod == UnlockMethod::Hidden) continue;
        // Ownership is looked up by weapon id in the account's item string, and the level comes
        // from the score. Both were read once above, so all cells of one grid are judged alike.
        const LockReason reason = gun.Unlockability.GetLockReason(
            access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::Weapon, item.GunID));
        cells.push_back(QVariantMap{{"gunId", item.GunID},
                                    {"name", ToQt(Upper(gun.Name))},
                                    {"equipped", item.GunID == current},
                                    {"locked", reason != LockReason::None},
                                    {"lockText", ToQt(LockText(gun.Unlockability, reason))}});
    }
    return cells;
}

// Compares the equipped weapon with the hovered one. While nothing is hovered, _compareWith is -1
// and the equipped weapon is compared with itself.
QVariantList ZorvLoadoutScreen::Compare() const {
    QVariantList bars;
    if (_selectorSlot < 0) return bars;
    const int current = _content.Classes.GetLoadoutClass(_content.Classes.playerClass).Slot(_selectorSlot);
    const int other = _compareWith < 0 ? current : _compareWith;
    for (const CompareBar& bar :
         CompareWeapons(_content.Data, _content.Data.GetWeapon(current), _content.Data.GetWeapon(other))) {
        bars.push_back(
            QVariantMap{{"name", ToQt(bar.Name)}, {"better", bar.Better}, {"bottom", bar.Bottom}, {"top", bar.Top}});
    }
    return bars;
}

QString ZorvLoadoutScreen::CompareCaption() const {
    if (_selectorSlot < 0) return {};
    const int current = _content.Classes.GetLoadoutClass(_content.Classes.playerClass).Slot(_selectorSlot);
    return "Stats compared to " + ToQt(_content.Data.GetWeapon(current).Name);
}

// The choice of class is stored straight away, unlike weapon changes, which wait for save().
// Picking the current class again does nothing, so it doesn't close an open selector.
void ZorvLoadoutScreen::changeClass(int value) {
    if (value < 0 || value > 3 || value == CurrentClass()) return;
    _content.Classes.SetCurrentPlayerClass(static_cast<PlayerClass>(value), _store, _product);
    _store.SetString(std::string(zv_ClassManager::ClassIdKey), std::to_string(value));
    _selectorSlot = -1;
    _previewGun = Working().Primary;
    emit changed();
}

void ZorvLoadoutScreen::openSlot(int slot) {
    if (slot < 0 || slot > 3) return;
    // Must be set before the loop, because SelectorWeapons() answers for the slot held here.
    _selectorSlot = slot;
    _categories.clear();
    for (const WeaponItemData& item : SelectorWeapons()) {
        // Keeps each type once, in order of first appearance: Sniper, Shotgun, Sniper gives the
        // tabs Sniper, Shotgun.
        if (std::ranges::find(_categories, item.Type) == _categories.end()) _categories.push_back(item.Type);
    }
    // Category and comparison are reset before Weapons() is called, since it filters by _category.
    // The first cell then becomes the weapon compared, and if the category shows no cell, -1
    // leaves the equipped weapon compared with itself.
    _category = 0;
    _compareWith = -1;
    const QVariantList cells = Weapons();
    if (!cells.isEmpty()) _compareWith = cells.front().toMap().value("gunId").toInt();
    emit changed();
}

void ZorvLoadoutScreen::closeSelector() {
    _selectorSlot = -1;
    emit changed();
}

// Moves the comparison to the first cell of the new category. If that category shows no cells, the
// weapon compared before stays.
void ZorvLoadoutScreen::showCategory(int index) {
    if (index < 0 || index >= static_cast<int>(_categories.size())) return;
    _category = index;
    const QVariantList cells = Weapons();
    if (!cells.isEmpty()) _compareWith = cells.front().toMap().value("gunId").toInt();
    emit changed();
}

void ZorvLoadoutScreen::hover(int gunId) {
    _compareWith = gunId;
    emit changed();
}

// The view can send the id of a locked weapon, as locked cells are listed too, so CanEquip decides
// again with fresh level and items. A refused weapon changes nothing and leaves the selector open.
void ZorvLoadoutScreen::choose(int gunId) {
    if (_selectorSlot < 0) return;
    if (!_content.Classes.CanEquip(_content.Classes.playerClass, _selectorSlot, gunId, _content.Data,
                                   _account.Access(_content))) {
        return;
    }
    Working().SetSlot(_selectorSlot, gunId);
    _previewGun = gunId;
    // The loadout now differs from what was last stored, so the save button is offered. The
    // selector closes after a successful pick.
    _saveShown = true;
    _selectorSlot = -1;
    emit changed();
}

// Writes the loadout through SaveClass first, so that the meta data already holds the classes when
// SaveMeta sends it to the account server.
void ZorvLoadoutScreen::save() {
    zv_UserMetaData* meta = _account.Meta ? _account.Meta() : nullptr;
    _content.Classes.SaveClass(_store, meta, _product);
    _saveShown = false;
    _saving = true;
    emit changed();
    // Keeps the busy sign up for one more second after the answer, so that it can be seen even
    // when the save is instant. The result isn't read: success and failure end the sign alike.
    const auto done = [this](bool) {
        ShownScope().After(1s, [this] {
            _saving = false;
            emit changed();
        });
    };
    // A guest has no meta data to send, so done is called directly and the busy sign runs its
    // course as it does for an account.
    if (meta && _account.SaveMeta) return _account.SaveMeta(done);
    done(true);
}

// The weapon customiser.

ZorvCustomizerScreen::ZorvCustomizerScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                                           ILobbyPreferences& store, ZorvLobbyAccount account, std::string product,
                                           Random chance)
    : Screen(clock, executor, "zorvCustomizer", ViewUrl(Module, "CustomizerScreen")),
      _content(content),
      _store(store),
      _account(std::move(account)),
      _product(std::move(product)),
      _chance(chance) {}

// Returns to the weapon stored under LastWeaponKey. An empty or non-numeric entry reads as 0, and
// a number out of range falls back to 0 too, such as 7 when there are five weapons.
void ZorvCustomizerScreen::OnShown() {
    const auto last = _store.GetString(std::string(zv_CustomizerData::LastWeaponKey));
    const int saved = last.empty() ? 0 : std::atoi(last.c_str());
    selectWeapon(saved >= 0 && saved < static_cast<int>(_content.Customizer.Weapons.size()) ? saved : 0);
}

// Takes the number of a global camo, not a weapon's own camo id. A number outside the global list
// counts as closed.
bool ZorvCustomizerScreen::CamoOpen(int globalCamo) const {
    const auto& camos = _content.Customizer.GlobalCamos;
    if (globalCamo < 0 || globalCamo >= static_cast<int>(camos.size())) return false;
    const LoadoutAccess access = _account.Access(_content);
    return camos[static_cast<size_t>(globalCamo)].Unlockability.IsUnlocked(
        access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::WeaponCamo, globalCamo));
}

std::vector<int> ZorvCustomizerScreen::AvailableCamos() const {
    std::vector<int> ids;
    if (_content.Customizer.Weapons.empty()) return ids;
    for (const CamoInfo& camo : _content.Customizer.Weapons[static_cast<size_t>(_weapon)].Camos) {
        // Two numberings meet here: whether the camo is open is asked by its global id, but the
        // weapon's own id is returned, because that is what _ids[4] holds.
        if (CamoOpen(camo.GlobalID)) ids.push_back(camo.ID);
    }
    return ids;
}

// Keeps the order of Customizer.Weapons and leaves none out, so a position in this list is the
// index that selectWeapon() takes.
QVariantList ZorvCustomizerScreen::Weapons() const {
    QVariantList list;
    const LoadoutAccess access = _account.Access(_content);
    for (const CustomizerInfo& weapon : _content.Customizer.Weapons) {
        const zv_GunInfo& gun = _content.Data.GetWeapon(weapon.GunID);
        const LockReason reason = gun.Unlockability.GetLockReason(
            access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::Weapon, weapon.GunID));
        list.push_back(QVariantMap{{"name", ToQt(Upper(weapon.WeaponName))},
                                   {"locked", reason != LockReason::None},
                                   {"lockText", ToQt(LockText(gun.Unlockability, reason))}});
    }
    return list;
}

QString ZorvCustomizerScreen::WeaponName() const {
    if (_content.Customizer.Weapons.empty()) return {};
    return ToQt(Upper(_content.Customizer.Weapons[static_cast<size_t>(_weapon)].WeaponName));
}

// Makes one card for each part: slots 0 to 3 are attachments, numbered as zv_AttachType, and slot
// 4 is the camo. An id that the weapon's list lacks gives a card without a chosen name.
QVariantList ZorvCustomizerScreen::Cards() const {
    static constexpr std::array<const char*, 5> Names = {"SUPPRESSOR", "SIGHT", "FOREGRIP", "MAGAZINE", "CAMO"};
    QVariantList cards;
    if (_content.Customizer.Weapons.empty()) return cards;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(_weapon)];
    for (int slot = 0; slot < 5; ++slot) {
        std::string chosen;
        size_t count = 0;
        if (slot < 4) {
            const auto& list = weapon.Attachments.List(static_cast<zv_AttachType>(slot));
            count = list.size();
            const auto found = std::ranges::find(list, _ids[static_cast<size_t>(slot)], &AttachInfo::ID);
            if (found != list.end()) chosen = found->Name;
        } else {
            count = weapon.Camos.size();
            const auto found = std::ranges::find(weapon.Camos, _ids[4], &CamoInfo::ID);
            if (found != weapon.Camos.end()) chosen = found->Name;
        }
        cards.push_back(QVariantMap{{"slot", slot},
                                    {"name", Names[static_cast<size_t>(slot)]},
                                    {"chosen", ToQt(Upper(chosen))},
                                    {"choices", static_cast<int>(count)}});
    }
    return cards;
}

QVariantList ZorvCustomizerScreen::Options() const {
    QVariantList options;
    if (_openSlot < 0 || _content.Customizer.Weapons.empty()) return options;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(_weapon)];
    // Attachments carry no lock, so their lock fields are constant. They are filled in anyway to
    // give the view the same keys as the camos below.
    if (_openSlot < 4) {
        for (const AttachInfo& entry : weapon.Attachments.List(static_cast<zv_AttachType>(_openSlot))) {
            options.push_back(QVariantMap{{"id", entry.ID},
                                          {"name", ToQt(Upper(entry.Name))},
                                          {"description", ToQt(entry.Description)},
                                          {"selected", entry.ID == _ids[static_cast<size_t>(_openSlot)]},
                                          {"locked", false},
                                          {"lockText", QString()},
                                          {"colour", QString()}});
        }
        return options;
    }
    const LoadoutAccess access = _account.Access(_content);
    for (const CamoInfo& camo : weapon.Camos) {
        const auto& globals = _content.Customizer.GlobalCamos;
        const bool known = camo.GlobalID >= 0 && camo.GlobalID < static_cast<int>(globals.size());
        // A camo whose global id isn't in the list gets a default unlockability, and further down
        // an empty description and colour, instead of an index past the end.
        const ZORVItemUnlockability unlock =
            known ? globals[static_cast<size_t>(camo.GlobalID)].Unlockability : ZORVItemUnlockability{};
        const LockReason reason = unlock.GetLockReason(
            access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::WeaponCamo, camo.GlobalID));
        options.push_back(QVariantMap{
            {"id", camo.ID},
            {"name", ToQt(Upper(camo.Name))},
            {"description", known ? ToQt(globals[static_cast<size_t>(camo.GlobalID)].Description) : QString()},
            {"selected", camo.ID == _ids[4]},
            {"locked", reason != LockReason::None},
            {"lockText", ToQt(LockText(unlock, reason))},
            {"colour", known ? ToQt(globals[static_cast<size_t>(camo.GlobalID)].Preview) : QString()}});
    }
    return options;
}

QStringList ZorvCustomizerScreen::Models() const {
    if (_content.Customizer.Weapons.empty()) return {};
    return ToQtList(
        _content.Customizer.ModelsOf(_content.Customizer.Weapons[static_cast<size_t>(_weapon)].GunID, _ids));
}

QString ZorvCustomizerScreen::Camo() const {
    if (_content.Customizer.Weapons.empty()) return {};
    return ToQt(
        _content.Customizer.CamoColourOf(_content.Customizer.Weapons[static_cast<size_t>(_weapon)].GunID, _ids[4]));
}

// Adds the attachments' extra bullets to the weapon's own magazine, so a magazine of 30 with 10
// extra reads "40".
QString ZorvCustomizerScreen::Rounds() const {
    if (_content.Customizer.Weapons.empty()) return {};
    const int gunId = _content.Customizer.Weapons[static_cast<size_t>(_weapon)].GunID;
    const int rounds =
        _content.Data.GetWeapon(gunId).Magazine + _content.Customizer.ModifierOf(gunId, _ids).ExtraBullets;
    return QString::number(rounds);
}

// Loads the weapon's stored parts and closes the open slot, since its options belonged to the
// weapon before. With no weapons every index is refused, so OnShown() can pass 0 regardless.
void ZorvCustomizerScreen::selectWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(_content.Customizer.Weapons.size())) return;
    _weapon = index;
    _openSlot = -1;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(index)];
    _ids = _content.Customizer.LoadAttachmentsForWeapon(_store, _account.Owner ? _account.Owner() : std::string(),
                                                        _product, weapon.WeaponName);
    // A saved camo that the account no longer may use is not shown.
    if (!_content.Customizer.CheckLine(weapon.GunID, _ids, [this](int camo) { return CamoOpen(camo); }).empty()) {
        // CheckLine answers with a text when something is wrong, and then the whole set is
        // dropped, attachments as well as the camo.
        _ids = {};
    }
    // What is shown counts as saved, as the player hasn't changed anything yet.
    _saved = true;
    emit changed();
}

// Any number outside 0 to 4 closes the open slot, so the view can pass -1 for that.
void ZorvCustomizerScreen::open(int slot) {
    _openSlot = slot >= 0 && slot < 5 ? slot : -1;
    emit changed();
}

void ZorvCustomizerScreen::choose(int id) {
    if (_openSlot < 0 || _content.Customizer.Weapons.empty()) return;
    // The pick is tried on a copy and taken over only if CheckLine has no objection. A locked camo
    // therefore leaves both the shown parts and the saved mark as they were.
    AttachmentIds next = _ids;
    next[static_cast<size_t>(_openSlot)] = id;
    const int gunId = _content.Customizer.Weapons[static_cast<size_t>(_weapon)].GunID;
    if (!_content.Customizer.CheckLine(gunId, next, [this](int camo) { return CamoOpen(camo); }).empty()) return;
    _ids = next;
    _saved = false;
    emit changed();
}

void ZorvCustomizerScreen::randomize() {
    if (_content.Customizer.Weapons.empty()) return;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(_weapon)];
    for (int slot = 0; slot < 4; ++slot) {
        const auto& list = weapon.Attachments.List(static_cast<zv_AttachType>(slot));
        _ids[static_cast<size_t>(slot)] = list.empty() ? 0 : _chance.Next(static_cast<int>(list.size()));
    }
    // Draws only from the camos open to the account, so a locked one can't come up. With none
    // open, the camo id becomes 0.
    const std::vector<int> camos = AvailableCamos();
    _ids[4] = camos.empty() ? 0 : _chance.Pick(camos);
    _saved = false;
    emit changed();
}

void ZorvCustomizerScreen::save() {
    if (_content.Customizer.Weapons.empty()) return;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(_weapon)];
    // The parts are stored per owner, product and weapon name, with an empty owner for a guest.
    // The store is written at once, and the two seconds of _saving below serve only the display.
    _content.Customizer.SaveAttachmentsForWeapon(_store, _account.Owner ? _account.Owner() : std::string(), _product,
                                                 weapon.WeaponName, _ids);
    Log::Info("Save for {}", weapon.WeaponName);
    _saved = true;
    _saving = true;
    emit changed();
    ShownScope().After(2s, [this] {
        _saving = false;
        emit changed();
    });
}

// Opens the slot whose part was clicked in the model, going by the start of the node's name:
// "Sight_02" opens slot 1. The match is case-sensitive, and other nodes leave the open slot as it
// is.
void ZorvCustomizerScreen::pickNode(const QString& node) {
    const std::string name = ToStd(node);
    if (name.starts_with("Suppressor")) return open(0);
    if (name.starts_with("Sight")) return open(1);
    if (name.starts_with("Foregrip")) return open(2);
    if (name.starts_with("Magazine")) return open(3);
    if (name.starts_with("Body")) return open(4);
}

// Emblems and calling cards.

ZorvEmblemScreen::ZorvEmblemScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                                   ZorvLobbyAccount account)
    : Screen(clock, executor, "zorvEmblems", ViewUrl(Module, "EmblemScreen")),
      _content(content),
      _account(std::move(account)) {}

void ZorvEmblemScreen::OnShown() {
    _selected = -1;
    emit changed();
}

// A guest has no meta data, so null is passed on and the badge database picks the answer.
int ZorvEmblemScreen::Equipped(BadgeKind kind) const {
    const zv_UserMetaData* meta = _account.Meta ? _account.Meta() : nullptr;
    return kind == BadgeKind::Emblem ? _content.Badges.GetUserEmblem(meta) : _content.Badges.GetUserCallingCard(meta);
}

QVariantMap ZorvEmblemScreen::EmblemLook(const EmblemData& emblem) {
    return {{"icon", ToQt(emblem.Emblem)},
            {"background", ToQt(emblem.BackgroundColor)},
            {"outline", ToQt(emblem.OutlineColor)},
            {"vignette", ToQt(emblem.VignetteColor)},
            {"size", emblem.Size}};
}

QVariantMap ZorvEmblemScreen::CardLook(const CallingCardData& card) {
    // The card's colours are one comma-separated text: "red,blue" runs from red to blue, and "red"
    // alone is used for both ends, which gives a plain card.
    const auto colours = QString::fromStdString(card.Card).split(',');
    return {{"name", ToQt(card.Name)},
            {"from", colours.value(0)},
            {"to", colours.value(1, colours.value(0))},
            {"outline", ToQt(card.OutlineColor)}};
}

// Starts each cell from the look of its emblem or card and adds the state keys to the same map, so
// the view can draw it the way it draws the equipped one.
QVariantList ZorvEmblemScreen::Cells() const {
    const LoadoutAccess access = _account.Access(_content);
    const int equipped = Equipped(_kind);
    QVariantList cells;
    for (const BadgeCell& cell : _content.Badges.SelectorCells(_kind, access.Level, access.OwnedItems)) {
        QVariantMap look = _kind == BadgeKind::Emblem ? EmblemLook(_content.Badges.GetEmblem(cell.Id))
                                                      : CardLook(_content.Badges.GetCallingCard(cell.Id));
        const ZORVItemUnlockability& unlock = _content.Badges.UnlockabilityOf(_kind, cell.Id);
        // The lock text is asked for with "not purchased" because it is needed only for a cell
        // that isn't open. Open cells get an empty text.
        look.insert({{"id", cell.Id},
                     {"unlocked", cell.Unlocked},
                     {"showPrice", cell.ShowPrice},
                     {"price", cell.Price},
                     {"lockText",
                      cell.Unlocked ? QString() : ToQt(LockText(unlock, unlock.GetLockReason(access.Level, false)))},
                     {"equipped", cell.Id == equipped},
                     {"selected", cell.Id == _selected}});
        cells.push_back(look);
    }
    return cells;
}

// Works out the button for the selected badge from three facts: whether it is equipped, whether it
// is open and whether it can be bought. With nothing selected it gives a default BadgeAction.
BadgeAction ZorvEmblemScreen::Action() const {
    if (_selected < 0) return {};
    const LoadoutAccess access = _account.Access(_content);
    const bool unlocked = _content.Badges.IsOpen(_kind, _selected, access.Level, access.OwnedItems);
    return zv_EmblemsDataBase::ActionFor(_selected == Equipped(_kind), unlocked,
                                         _content.Badges.UnlockabilityOf(_kind, _selected).CanBePurchased());
}

QVariantMap ZorvEmblemScreen::Emblem() const {
    return EmblemLook(_content.Badges.GetEmblem(Equipped(BadgeKind::Emblem)));
}

QVariantMap ZorvEmblemScreen::Card() const {
    return CardLook(_content.Badges.GetCallingCard(Equipped(BadgeKind::CallingCard)));
}

void ZorvEmblemScreen::showKind(int kind) {
    // Only 1 means calling cards, and any other number shows emblems. The selection is dropped
    // because emblem and card ids are separate numberings, so the same id would name an unrelated
    // badge.
    _kind = kind == 1 ? BadgeKind::CallingCard : BadgeKind::Emblem;
    _selected = -1;
    emit changed();
}

void ZorvEmblemScreen::select(int id) {
    _selected = id;
    emit changed();
}

// Does what the button offers: an open badge is equipped, a closed one is bought if it can be.
// While _busy is set further presses are ignored, so one press can't start a second save or
// purchase before the first has answered.
void ZorvEmblemScreen::act() {
    if (_selected < 0 || _busy) return;
    const LoadoutAccess access = _account.Access(_content);
    const int id = _selected;
    if (_content.Badges.IsOpen(_kind, id, access.Level, access.OwnedItems)) {
        zv_UserMetaData* meta = _account.Meta ? _account.Meta() : nullptr;
        if (!meta) {
            Log::Warning("{}", _kind == BadgeKind::Emblem
                                   ? "Can't equip Emblem without an account, need to login."
                                   : "Can't equip Calling Card without an account, need to login.");
            // Without meta data nothing is equipped, but the listener is still told, as it is
            // after a successful change.
            if (onBadgeUpdate) onBadgeUpdate();
            return;
        }
        (_kind == BadgeKind::Emblem ? meta->rawData.Avatar : meta->rawData.CallingCard) = id;
        // Set before SaveMeta is called, because the callback may run within that call. Setting it
        // afterwards would leave the screen busy for good.
        _busy = true;
        emit changed();
        const auto done = [this](bool) {
            _busy = false;
            emit changed();
        };
        // The meta data already holds the new badge at this point, and SaveMeta only carries it to
        // the server. Without that function done is called directly, so the busy state still ends.
        if (_account.SaveMeta) {
            _account.SaveMeta(done);
        } else {
            done(true);
        }
        if (onBadgeUpdate) onBadgeUpdate();
        return;
    }
    if (!_content.Badges.UnlockabilityOf(_kind, id).CanBePurchased() || !_account.Buy) return;
    _busy = true;
    emit changed();
    // Buying doesn't equip the badge. Once the answer is in, the cells and the button are worked
    // out again from the account's items, and a further press equips a badge that is now open.
    _account.Buy(_kind == BadgeKind::Emblem ? ShopItemType::Emblem : ShopItemType::CallingCard, id, [this](bool) {
        _busy = false;
        emit changed();
    });
}

// The summary.

ZorvSummaryScreen::ZorvSummaryScreen(Clock& clock, Executor& executor, const ZorvLobbyContent& content)
    : Screen(clock, executor, "zorvSummary", ViewUrl(Module, "SummaryScreen")),
      _content(content),
      _countdown(clock, executor) {}

// Takes over the match's figures and shows the screen at the state before the match. The collector
// is stored first because the stats, the bar and the return time are all read from the stored one.
void ZorvSummaryScreen::Present(zv_Tessivar collector, const SummaryInput& input, std::string matchInfo) {
    _collector = std::move(collector);
    _stats = CalculateStats(_collector, input, _content.Data);
    _matchInfo = std::move(matchInfo);
    _statsShown = false;
    const int start = _collector.GetStat("start-score");
    // _barLevel is an index into LevelScores and _bar is the filled part of that level, from 0 to
    // 1. Both start from the score before the match, and FillBar() moves them on.
    _barLevel = LevelIndexOf(_content.LevelScores, start);
    _bar = RelativePercentage(_content.LevelScores, start);
    _awarded = _partial = 0;
    Show();
    // Started after Show(), since the animation belongs to the shown scope, which skip() cancels.
    ShownScope().Spawn(FillBar());
    _returnLobby = _collector.returnToLobbyIn;
    // The count's first tick is at once.
    const auto tick = [this] {
        // With a return time of 10 the direct call below shows 9 at once, and the repeats count
        // down from there, so the lobby loads nine seconds after the summary appears.
        --_returnLobby;
        emit changed();
        if (_returnLobby > 0) return;
        // Stopped before LoadLobby is called, so the count can't tick again while the lobby loads.
        _countdown.Stop();
        if (LoadLobby) LoadLobby();
    };
    tick();
    _countdown.Repeat(1s, tick);
}

// Plays the gained score as a bar that fills level by level, one step for each level it passes
// through. It waits between frames as a coroutine and so doesn't block the thread.
Task<> ZorvSummaryScreen::FillBar() {
    const int start = _collector.GetStat("start-score");
    const int gained = _collector.GetStat("total-score-gained");
    const auto steps = LevelBarSteps(_content.LevelScores, start, gained);
    co_await Delay(BarStartWait);
    for (size_t i = 0; i < steps.size(); ++i) {
        const LevelBarStep& step = steps[i];
        // Every step after the first means a new level was reached: the bar drops back to nearly
        // empty, the sound plays and a pause follows before it fills again.
        if (i > 0) {
            _barLevel = step.Level;
            _bar = 0.002;
            if (PlaySound) PlaySound("new-level", 1);
            emit changed();
            co_await Delay(NewLevelWait);
        }
        _needed = step.Needed;
        // The fill time scales with where the bar ends: a step ending at 0.5 takes half of
        // BarFill, one ending at 1 takes all of it. An end of 0 uses the full time, so that the
        // frame delay and the pitch aren't worked out from zero.
        const float fill = std::chrono::duration<float>(BarFill).count() * (step.End > 0 ? step.End : 1);
        if (PlaySound) PlaySound("bar", BarPitch(1.0f, fill));
        constexpr int Frames = 20;
        for (int frame = 1; frame <= Frames; ++frame) {
            co_await Delay(std::chrono::duration_cast<Duration>(std::chrono::duration<float>(fill / Frames)));
            const float progress = static_cast<float>(frame) / Frames;
            // Moves in a straight line from the step's start to its end, reaching the end at frame
            // 20. At frame 5 progress is 0.25, so a step worth 200 points shows 50 in _partial.
            _bar = step.Start + (step.End - step.Start) * progress;
            _partial = static_cast<int>(progress * step.ToGain);
            emit changed();
        }
        // The finished step moves from _partial to _awarded. Award() shows their sum, which is why
        // _partial has to be cleared along with it.
        _awarded += step.ToGain;
        _partial = 0;
    }
    // Sets the exact total, so the shown award doesn't depend on how the steps split the score or
    // on there being any steps.
    _awarded = gained;
    _statsShown = true;
    emit changed();
}

// Jumps to the end of the animation. The scope is cancelled first, so no later frame of FillBar()
// can overwrite the final values. The return count runs on _countdown and goes on.
void ZorvSummaryScreen::skip() {
    ShownScope().Cancel();
    const int start = _collector.GetStat("start-score");
    // The final place is worked out from the total score: a start of 900 with 300 gained puts the
    // bar where 1200 falls among the level scores.
    const int now = start + _collector.GetStat("total-score-gained");
    _barLevel = LevelIndexOf(_content.LevelScores, now);
    _bar = RelativePercentage(_content.LevelScores, now);
    _awarded = _collector.GetStat("total-score-gained");
    _partial = 0;
    _statsShown = true;
    emit changed();
}

QVariantList ZorvSummaryScreen::Rows() const {
    QVariantList rows;
    for (const auto& [name, value] : _stats.Rows)
        rows.push_back(QVariantMap{{"name", ToQt(name)}, {"value", ToQt(value)}});
    return rows;
}

QString ZorvSummaryScreen::Countdown() const {
    return QString("RETURN TO LOBBY IN %1").arg(std::max(0, _returnLobby));
}

// During the animation this is the finished steps plus the running one, so the number climbs
// steadily across a change of level.
QString ZorvSummaryScreen::Award() const {
    return QString("AWARD SCORE + %1 XP").arg(_awarded + _partial);
}

QString ZorvSummaryScreen::Relative() const {
    // Turns the filled part back into points and drops the fraction: 0.25 of 400 needed points
    // reads "100 / 400".
    const int base = static_cast<int>(_bar * _needed);
    return QString("%1 / %2").arg(base).arg(_needed);
}

QString ZorvSummaryScreen::LevelName() const {
    const auto& levels = _content.Catalogue.Levels;
    // An index outside the catalogue's levels gives an empty name, which also covers a catalogue
    // that has no levels.
    if (_barLevel < 0 || _barLevel >= static_cast<int>(levels.size())) return {};
    return ToQt(Upper(levels[static_cast<size_t>(_barLevel)].Name));
}

// Lists up to five weapons that open by level, in the order of the game data, leaving out those
// below the level held before the match. Going from level 3 to 5, weapons of levels 3 and 5 show
// as unlocked, one of level 6 as still locked, and one of level 2 not at all.
QVariantList ZorvSummaryScreen::Unlocks() const {
    QVariantList unlocks;
    const int start = _collector.GetStat("start-score");
    const int nowLevel = _content.LevelOf(start + _collector.GetStat("total-score-gained"));
    int shown = 0;
    for (size_t id = 0; id < _content.Data.AllWeapons.size() && shown < 5; ++id) {
        const zv_GunInfo& gun = _content.Data.AllWeapons[id];
        const int at = gun.Unlockability.UnlockAtLevel;
        if (!gun.Unlockability.CanBeUnlockedByLevel() || at < _content.LevelOf(start)) continue;
        unlocks.push_back(QVariantMap{
            {"name", ToQt(Upper(gun.Name))}, {"level", QString("LEVEL %1").arg(at)}, {"unlocked", nowLevel >= at}});
        ++shown;
    }
    return unlocks;
}

}  // namespace pelmix
