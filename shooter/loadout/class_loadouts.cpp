/*
 * Decides which four guns each class carries, and keeps the choice in the device's preferences and
 * in the account's meta data. Settings from JSON give each class a default loadout and a pool of
 * guns; stored loadouts are parsed and then repaired slot by slot against that pool, the slot's
 * gun types and what the player has unlocked. The customize screen edits the manager's loadouts in
 * memory and writes them out only on a save, while a change of class is stored at once. A gun's id
 * is its index in the game data's weapon list, so pools are matched to that list by name before
 * their ids are used.
 */
#include "shooter/loadout/class_loadouts.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/accounts/user_record.h"
#include "shooter/net/lobby_controller.h"

namespace pelmix::shooter {
namespace {

constexpr std::array<PlayerClass, 4> Classes = {PlayerClass::Assault, PlayerClass::Recon, PlayerClass::Support,
                                                PlayerClass::Engineer};
// The meta data's order of the four loadouts.
constexpr std::array<PlayerClass, 4> MetaOrder = {PlayerClass::Assault, PlayerClass::Engineer, PlayerClass::Recon,
                                                  PlayerClass::Support};

// The enum's value is the index into Defaults, Pools and Loadouts. MetaOrder's positions are a
// different order and serve only the account's text.
size_t Index(PlayerClass value) {
    return static_cast<size_t>(value);
}

// The whole text must be one number: "12" gives 12 and "-1" gives -1, while an empty text, "12a",
// " 12" or a number too big for an int gives none.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string LoadoutKey(PlayerClass value) {
    return fmt::format(fmt::runtime(zv_ClassManager::LOADOUT_KEY_FORMAT), static_cast<int>(value));
}

ClassAllowedWeaponsType ReadAllowed(const JsonValue& value) {
    return {.AllowMachineGuns = value["AllowMachineGuns"].AsBool(),
            .AllowPistols = value["AllowPistols"].AsBool(),
            .AllowShotguns = value["AllowShotguns"].AsBool(),
            .AllowSnipers = value["AllowSnipers"].AsBool(),
            .AllowKnifes = value["AllowKnifes"].AsBool(),
            .AllowGrenades = value["AllowGrenades"].AsBool(),
            .AllowLaunchers = value["AllowLaunchers"].AsBool()};
}

}  // namespace

std::string_view PlayerClassName(PlayerClass playerClass) {
    switch (playerClass) {
        case PlayerClass::Assault: return "Assault";
        case PlayerClass::Recon: return "Recon";
        case PlayerClass::Support: return "Support";
        case PlayerClass::Engineer: return "Engineer";
    }
    return "Assault";
}

// Slots 0 to 3 are Primary, Secondary, Perks and Letal. AllowedFor pairs slot 2 with the knives'
// rules and slot 3 with the grenades', so Perks is where the knife's id goes. A slot out of range
// falls to Letal here and in SetSlot, so the range has to be checked beforehand.
int zv_PlayerClassLoadout::Slot(int slot) const {
    switch (slot) {
        case 0: return Primary;
        case 1: return Secondary;
        case 2: return Perks;
        default: return Letal;
    }
}

void zv_PlayerClassLoadout::SetSlot(int slot, int gunId) {
    switch (slot) {
        case 0: Primary = gunId; break;
        case 1: Secondary = gunId; break;
        case 2: Perks = gunId; break;
        default: Letal = gunId; break;
    }
}

std::string zv_PlayerClassLoadout::ToString() const {
    return fmt::format("{}&{}&{}&{}", Primary, Secondary, Perks, Letal);
}

// Reads what ToString writes: "3&7&12&9" gives Primary 3, Secondary 7, Perks 12 and Letal 9.
// Fields after the fourth are ignored, but one that is no number, as in "3&7&x&9", refuses the
// whole loadout. The ids are not compared with the game data here; Checked does that.
std::optional<zv_PlayerClassLoadout> zv_PlayerClassLoadout::FromString(std::string_view text) {
    const std::vector<std::string> fields = Split(text, "&");
    if (fields.size() < 4) return std::nullopt;
    zv_PlayerClassLoadout loadout;
    for (int slot = 0; slot < 4; ++slot) {
        const auto id = ParseInt(fields[static_cast<size_t>(slot)]);
        if (!id) return std::nullopt;
        loadout.SetSlot(slot, *id);
    }
    return loadout;
}

// Picks one class's group out of the account's text: index 1 of "1&2&3&4,5&6&7&8" reads "5&6&7&8".
// The index is a position in MetaOrder, not a class's enum value.
std::optional<zv_PlayerClassLoadout> zv_PlayerClassLoadout::FromString(std::string_view text, int index) {
    const std::vector<std::string> groups = Split(text, ",");
    if (index < 0 || index >= static_cast<int>(groups.size())) return std::nullopt;
    return FromString(groups[static_cast<size_t>(index)]);
}

// Burst guns go by the machine guns' permission. A type without a case is refused whatever the
// flags say.
bool ClassAllowedWeaponsType::Admits(GunType type) const {
    switch (type) {
        case GunType::Machinegun:
        case GunType::Burst: return AllowMachineGuns;
        case GunType::Pistol: return AllowPistols;
        case GunType::Shotgun: return AllowShotguns;
        case GunType::Sniper: return AllowSnipers;
        case GunType::Knife: return AllowKnifes;
        case GunType::Grenade: return AllowGrenades;
        case GunType::Launcher: return AllowLaunchers;
        default: return false;
    }
}

bool ClassWeapons::Has(int gunId) const {
    return std::ranges::any_of(AllWeapons, [&](const WeaponItemData& item) { return item.GunID == gunId; });
}

// Matches by name because indices shift when the game data's list changes. With the guns Rifle and
// Pistol, a pool of Pistol and Sword loses Sword, gives Pistol id 1 and gains Rifle with id 0 at
// its end, so the pool keeps its own order and not the list's.
void ClassWeapons::UpdateList(const zv_GameData& data) {
    std::erase_if(AllWeapons, [&](const WeaponItemData& item) {
        return std::ranges::find(data.AllWeapons, item.Name, &zv_GunInfo::Name) == data.AllWeapons.end();
    });
    for (size_t id = 0; id < data.AllWeapons.size(); ++id) {
        const zv_GunInfo& gun = data.AllWeapons[id];
        auto item = std::ranges::find(AllWeapons, gun.Name, &WeaponItemData::Name);
        if (item == AllWeapons.end()) {
            AllWeapons.push_back({.Name = gun.Name, .GunID = static_cast<int>(id)});
            // push_back may move the vector's storage, which makes the old iterator invalid, so it
            // is taken again before the writes below.
            item = AllWeapons.end() - 1;
        }
        item->GunID = static_cast<int>(id);
        item->Type = gun.Type;
    }
}

bool LoadoutAccess::IsOpen(const zv_GunInfo& gun, int gunId) const {
    return gun.Unlockability.IsUnlocked(Level, IsItemPurchased(OwnedItems, ShopItemType::Weapon, gunId));
}

// A camo's index in the global list is also its id among the purchases, looked up under the camo
// type so that a gun bought with the same number doesn't open it. An index outside the list counts
// as closed.
bool LoadoutAccess::IsCamoOpen(const zv_CustomizerData& data, int globalCamo) const {
    if (globalCamo < 0 || globalCamo >= static_cast<int>(data.GlobalCamos.size())) return false;
    return data.GlobalCamos[static_cast<size_t>(globalCamo)].Unlockability.IsUnlocked(
        Level, IsItemPurchased(OwnedItems, ShopItemType::WeaponCamo, globalCamo));
}

// An entry with an unknown class name is skipped, and a default that can't be parsed becomes a
// plainly constructed loadout. A class without an entry keeps the pool and loadout it was
// constructed with, since UpdateList runs only for the classes listed.
zv_ClassManager zv_ClassManager::FromJson(const JsonValue& value, const zv_GameData& data) {
    zv_ClassManager manager;
    manager.PrimaryAllowedWeapons = ReadAllowed(value["PrimaryAllowedWeapons"]);
    manager.SecondaryAllowedWeapons = ReadAllowed(value["SecondaryAllowedWeapons"]);
    manager.KnifeAllowedWeapons = ReadAllowed(value["KnifeAllowedWeapons"]);
    manager.GrenadesAllowedWeapons = ReadAllowed(value["GrenadesAllowedWeapons"]);
    manager.returnToMenuAfterSave = value["returnToMenuAfterSave"].AsBool(false);
    manager.SceneToReturn = value["SceneToReturn"].AsString(manager.SceneToReturn);
    if (value["Kits"].IsList()) {
        for (const JsonValue& kit : value["Kits"].AsList()) manager.Kits.push_back(kit.AsString());
    }
    if (!value["Classes"].IsList()) return manager;
    for (const JsonValue& entry : value["Classes"].AsList()) {
        const auto found = std::ranges::find(Classes, entry["Class"].AsString(), PlayerClassName);
        if (found == Classes.end()) continue;
        const size_t index = Index(*found);
        manager.Defaults[index] =
            zv_PlayerClassLoadout::FromString(entry["Default"].AsString()).value_or(zv_PlayerClassLoadout{});
        // A pool names its guns, enabled unless its entry says otherwise; the game data's guns that it leaves out
        // join it enabled.
        auto& pool = manager.Pools[index];
        if (entry["Pool"].IsList()) {
            for (const JsonValue& item : entry["Pool"].AsList()) {
                if (item.IsString()) {
                    pool.AllWeapons.push_back({.Name = item.AsString(), .GunID = -1});
                } else {
                    pool.AllWeapons.push_back(
                        {.Name = item["Name"].AsString(), .GunID = -1, .isEnabled = item["isEnabled"].AsBool(true)});
                }
            }
        }
        // This has to come before the loop below: the entries were added with id -1, and the loop
        // uses each id as an index into the game data's guns.
        pool.UpdateList(data);
        for (WeaponItemData& item : pool.AllWeapons) {
            // Both sides must agree: a gun inactive in the game data is off even where the pool
            // enables it, and an active one doesn't bring back a gun the pool turned off.
            item.isEnabled = item.isEnabled && data.AllWeapons[static_cast<size_t>(item.GunID)].Active;
        }
    }
    manager.Loadouts = manager.Defaults;
    return manager;
}

// A missing file and text that is not valid JSON end the same way, with a warning and a plainly
// constructed manager whose pools were not filled from the game data. Exceptions other than
// JsonError go on to the caller.
zv_ClassManager zv_ClassManager::Load(const std::string& folder, const zv_GameData& data) {
    const auto text = ReadFile(std::filesystem::path(folder) / "ClassManager.json");
    try {
        if (text) return FromJson(JsonValue::Parse(*text), data);
    } catch (const JsonError&) {
    }
    Log::Warning("[ClassManager] No class settings in {}: every class carries the default loadout.", folder);
    zv_ClassManager manager;
    return manager;
}

const ClassAllowedWeaponsType& zv_ClassManager::AllowedFor(int slot) const {
    switch (slot) {
        case 0: return PrimaryAllowedWeapons;
        case 1: return SecondaryAllowedWeapons;
        case 2: return KnifeAllowedWeapons;
        default: return GrenadesAllowedWeapons;
    }
}

bool zv_ClassManager::isAllowedWeapon(const zv_GunInfo& gun, int slot) const {
    return AllowedFor(slot).Admits(gun.Type);
}

// The one test for a gun in a slot, used both for stored loadouts and for a choice made on the
// screen. The ranges come first because the id is used as an index: with 20 guns, ids 0 to 19
// pass. Then the gun must be in the class's pool and enabled, of a type the slot admits, and open
// to this player.
bool zv_ClassManager::CanEquip(PlayerClass value, int slot, int gunId, const zv_GameData& data,
                               const LoadoutAccess& access) const {
    if (gunId < 0 || gunId >= static_cast<int>(data.AllWeapons.size()) || slot < 0 || slot > 3) return false;
    const zv_GunInfo& gun = data.AllWeapons[static_cast<size_t>(gunId)];
    const auto& pool = Pools[Index(value)].AllWeapons;
    const auto item = std::ranges::find(pool, gunId, &WeaponItemData::GunID);
    return item != pool.end() && item->isEnabled && isAllowedWeapon(gun, slot) && access.IsOpen(gun, gunId);
}

// Repairs slot by slot, so one bad gun doesn't cost the player the other three. With 20 guns and a
// default of 0&1&2&4, a stored 3&99&5&6 becomes 3&1&5&6 if its other guns pass. The default is
// taken without a test of its own, so it is carried even if CanEquip would refuse it.
zv_PlayerClassLoadout zv_ClassManager::Checked(PlayerClass value, const std::optional<zv_PlayerClassLoadout>& loadout,
                                               const zv_GameData& data, const LoadoutAccess& access) const {
    const zv_PlayerClassLoadout& fallback = Defaults[Index(value)];
    if (!loadout) return fallback;
    zv_PlayerClassLoadout checked = *loadout;
    for (int slot = 0; slot < 4; ++slot) {
        if (!CanEquip(value, slot, checked.Slot(slot), data, access)) checked.SetSlot(slot, fallback.Slot(slot));
    }
    return checked;
}

// What the player has unlocked plays no part here, so locked guns are listed too; choosing one is
// refused later by CanEquip.
std::vector<WeaponItemData> zv_ClassManager::GetSupportedWeaponsForSlot(PlayerClass value, int slot,
                                                                        const zv_GameData& data) const {
    std::vector<WeaponItemData> supported;
    for (const WeaponItemData& item : Pools[Index(value)].AllWeapons) {
        if (item.isEnabled && item.GunID < static_cast<int>(data.AllWeapons.size()) &&
            isAllowedWeapon(data.AllWeapons[static_cast<size_t>(item.GunID)], slot)) {
            supported.push_back(item);
        }
    }
    return supported;
}

// The product "demo" gives "demo.playerclass". The loadouts' keys are built without the product.
std::string zv_ClassManager::PlayerClassKey(std::string_view product) {
    return fmt::format("{}.playerclass", product);
}

void zv_ClassManager::Init(const ILobbyPreferences& store, const zv_UserMetaData* meta, std::string_view product,
                           const zv_GameData& data, const LoadoutAccess& access) {
    GetID(store, meta, product, data, access);
}

// The device's values are read first and the account's then laid over them. The current class
// comes from the device in either case, as the meta data is not asked for it.
void zv_ClassManager::GetID(const ILobbyPreferences& store, const zv_UserMetaData* meta, std::string_view product,
                            const zv_GameData& data, const LoadoutAccess& access) {
    ClassKit = ParseInt(store.GetString(std::string(ClassKitKey))).value_or(0);
    playerClass = SavedClass(store, product);
    if (meta) {
        ClassKit = meta->rawData.ClassKit;
        if (const std::string& text = meta->rawData.WeaponsLoadouts; !text.empty()) {
            for (size_t i = 0; i < MetaOrder.size(); ++i) {
                // The group's position and the class's index differ, so both are needed: group 1
                // belongs to Engineer and goes to Engineer's own place in Loadouts. If the text
                // has fewer than four groups, the classes left over get their defaults.
                Loadouts[Index(MetaOrder[i])] =
                    Checked(MetaOrder[i], zv_PlayerClassLoadout::FromString(text, static_cast<int>(i)), data, access);
            }
            // Leaving here keeps the device's loadouts from overwriting the account's.
            return;
        }
    } else {
        Log::Info("{}", LocalDataLine);
    }
    // The device's plain keys, for a guest and for an account whose meta data holds no loadouts yet.
    for (PlayerClass value : Classes) {
        const std::string stored = store.GetString(LoadoutKey(value));
        Loadouts[Index(value)] =
            Checked(value, stored.empty() ? std::nullopt : zv_PlayerClassLoadout::FromString(stored), data, access);
    }
}

// The device's keys are written for an account as well, which gives GetID something to read while
// the meta data has no loadouts. The meta data is changed in memory only; sending it on is left to
// the caller.
void zv_ClassManager::SaveClass(ILobbyPreferences& store, zv_UserMetaData* meta, std::string_view product) const {
    if (meta) {
        meta->rawData.WeaponsLoadouts = MetaLoadouts();
        meta->rawData.ClassKit = ClassKit;
    }
    for (PlayerClass value : Classes) store.SetString(LoadoutKey(value), Loadouts[Index(value)].ToString());
    store.SetString(std::string(ClassKitKey), std::to_string(ClassKit));
    store.SetString(PlayerClassKey(product), std::to_string(static_cast<int>(playerClass)));
}

// Writes an empty text under each loadout key, which GetID takes as no loadout and answers with
// the default. The kit, the saved class and the loadouts already in memory stay as they are.
void zv_ClassManager::DeleteKeys(ILobbyPreferences& store) const {
    for (PlayerClass value : Classes) store.SetString(LoadoutKey(value), {});
}

// Stored at once, unlike a changed loadout or kit, which waits for SaveClass.
void zv_ClassManager::CurrentPlayerClass(PlayerClass value, ILobbyPreferences& store, std::string_view product) {
    playerClass = value;
    store.SetString(PlayerClassKey(product), std::to_string(static_cast<int>(value)));
}

// The range is tested before the cast, so that no value outside the four classes can become an
// index: a saved 7 or -1 gives Assault. Missing or unreadable text counts as 0.
PlayerClass zv_ClassManager::SavedClass(const ILobbyPreferences& store, std::string_view product) {
    const int saved = ParseInt(store.GetString(PlayerClassKey(product))).value_or(0);
    return saved >= 0 && saved < 4 ? static_cast<PlayerClass>(saved) : PlayerClass::Assault;
}

// The kit is an index into Kits. A refused one leaves the old choice standing.
bool zv_ClassManager::ChangeKit(int kit) {
    if (kit < 0 || kit >= static_cast<int>(Kits.size())) return false;
    ClassKit = kit;
    return true;
}

const zv_PlayerClassLoadout& zv_ClassManager::GetLoadoutClass(PlayerClass value) const {
    return Loadouts[Index(value)];
}

bool zv_ClassManager::isEquiped(int gunId, PlayerClass value) const {
    const zv_PlayerClassLoadout& loadout = Loadouts[Index(value)];
    return loadout.Primary == gunId || loadout.Secondary == gunId || loadout.Perks == gunId || loadout.Letal == gunId;
}

// Letal comes before Perks here, the reverse of the slots' order: a loadout of 1&2&3&4 is equipped
// as 1, 2, 4, 3. An index into this array is therefore not a slot number for Slot or SetSlot.
std::array<int, 4> zv_ClassManager::EquipOrder(PlayerClass value) const {
    const zv_PlayerClassLoadout& loadout = Loadouts[Index(value)];
    return {loadout.Primary, loadout.Secondary, loadout.Letal, loadout.Perks};
}

void zv_ClassManager::SetUpClasses(zv_SpawnLoadout& spawn) const {
    spawn.Equip = EquipOrder(playerClass);
}

const ClassWeapons& zv_ClassManager::GetWeaponLoadoutList(PlayerClass value) const {
    return Pools[Index(value)];
}

// Must write the groups in the order in which GetID and LoadoutGuns read them, which is why all
// three go through MetaOrder.
std::string zv_ClassManager::MetaLoadouts() const {
    std::vector<std::string> groups;
    for (PlayerClass value : MetaOrder) groups.push_back(Loadouts[Index(value)].ToString());
    return Join(groups, ",");
}

// Gathers the guns that a given loadouts text would yield after the same repairs as in GetID,
// without touching the manager's own loadouts. A class with no readable group adds its default
// guns, and a gun shared by several classes counts once.
std::set<int> zv_ClassManager::LoadoutGuns(std::string_view weaponsLoadouts, const zv_GameData& data,
                                           const LoadoutAccess& access) const {
    std::set<int> guns;
    for (size_t i = 0; i < MetaOrder.size(); ++i) {
        const auto loadout = weaponsLoadouts.empty()
                                 ? std::nullopt
                                 : zv_PlayerClassLoadout::FromString(weaponsLoadouts, static_cast<int>(i));
        const zv_PlayerClassLoadout checked = Checked(MetaOrder[i], loadout, data, access);
        for (int slot = 0; slot < 4; ++slot) guns.insert(checked.Slot(slot));
    }
    return guns;
}

// Takes two shares from 0 to 1, the current gun's and the other's. The longer bar goes to the
// bottom so that the shorter one on top doesn't cover it: 0.5 against 0.8 gives Bottom 0.8, Top
// 0.5 and Better true. Where less is better both are flipped first, so 0.25 against 0.75 becomes
// 0.75 against 0.25 and Better is false. Equal values are not better.
void zv_CompareSlider::SetupSlides(float a, float b, bool higherBetter) {
    if (!higherBetter) {
        a = 1 - a;
        b = 1 - b;
    }
    Better = b > a;
    Bottom = Better ? b : a;
    Top = Better ? a : b;
}

// Each value is measured against the highest among the game data's guns: damages of 20 and 50,
// where the strongest gun does 100, give 0.2 and 0.5. Fire rate and weight count as better when
// lower, so the heaviest gun's mobility bar comes out at 0.
std::array<zv_CompareSlider, 5> CompareWeapons(const zv_GameData& data, const zv_GunInfo& current,
                                               const zv_GunInfo& other) {
    float accuracy = 0, damage = 0, range = 0, rate = 0, mobility = 0;
    for (const zv_GunInfo& gun : data.AllWeapons) {
        accuracy = std::max(accuracy, static_cast<float>(gun.Accuracy));
        damage = std::max(damage, static_cast<float>(gun.Damage));
        range = std::max(range, static_cast<float>(gun.Range));
        rate = std::max(rate, gun.FireRate);
        mobility = std::max(mobility, gun.Weight);
    }
    const auto bar = [](std::string name, float a, float b, float most, bool higherBetter) {
        zv_CompareSlider slider{.Name = std::move(name)};
        // A highest value of 0 would mean a division by zero, so both shares are then 0 and the
        // two bars are equal.
        slider.SetupSlides(most > 0 ? a / most : 0, most > 0 ? b / most : 0, higherBetter);
        return slider;
    };
    return {bar("ACCURACY", static_cast<float>(current.Accuracy), static_cast<float>(other.Accuracy), accuracy, true),
            bar("DAMAGE", static_cast<float>(current.Damage), static_cast<float>(other.Damage), damage, true),
            bar("RANGE", static_cast<float>(current.Range), static_cast<float>(other.Range), range, true),
            bar("RATE", current.FireRate, other.FireRate, rate, false),
            bar("MOBILITY", current.Weight, other.Weight, mobility, false)};
}

zv_BarracksWindow::zv_BarracksWindow(std::vector<std::string> names) : _names(std::move(names)) {
    // OpenWindow indexes this list, and at least one name keeps a window to go back to.
    if (_names.empty()) _names.emplace_back("loadout");
}

// An unknown name leaves the current window open. Opening the window that is already current still
// calls onOpen.
bool zv_BarracksWindow::OpenWindow(std::string_view name) {
    const auto found = std::ranges::find(_names, name);
    if (found == _names.end()) {
        Log::Warning("Pause window {} doesn't exist.", name);
        return false;
    }
    _current = static_cast<size_t>(found - _names.begin());
    if (onOpen) onOpen(_names[_current]);
    return true;
}

void zv_SoldierPreview::ShowWeapon(int gunId, const zv_CustomizerData& data, const ILobbyPreferences& store,
                                   std::string_view owner, std::string_view product,
                                   const std::function<bool(int)>& camoOpen) {
    Shown = gunId;
    Line = {};
    const CustomizerInfo* weapon = data.WeaponOfGun(gunId);
    if (!weapon) return;
    Line = data.LoadAttachmentsForWeapon(store, owner, product, weapon->WeaponName);
    // The first check runs without the camo test, so a failure lies in the line itself and the
    // whole of it is dropped. A line that fails only with the test added loses just its camo and
    // keeps its attachments.
    if (!data.CheckLine(gunId, Line, nullptr).empty()) {
        Line = {};
    } else if (!data.CheckLine(gunId, Line, camoOpen).empty()) {
        Line[static_cast<size_t>(zv_AttachType::Camo)] = 0;
    }
}

std::vector<std::string> zv_SoldierPreview::Models(const zv_CustomizerData& data) const {
    return data.ModelsOf(Shown, Line);
}

std::string zv_SoldierPreview::Camo(const zv_CustomizerData& data) const {
    return data.CamoColourOf(Shown, Line[static_cast<size_t>(zv_AttachType::Camo)]);
}

zv_ClassCustomize::zv_ClassCustomize(zv_ClassManager& manager, const zv_GameData& data,
                                     const zv_CustomizerData& customizer, ILobbyPreferences& store, std::string product)
    : _manager(manager), _data(data), _customizer(customizer), _store(store), _product(std::move(product)) {}

// Access is asked at every call, so a new level or purchase counts at once. Without it a default
// LoadoutAccess decides.
bool zv_ClassCustomize::CamoOpen(int globalCamo) const {
    return (Access ? Access() : LoadoutAccess{}).IsCamoOpen(_customizer, globalCamo);
}

// Init must come first, since the preview shows the primary gun of the loadout it reads. It also
// replaces edits that were not saved, so the save button goes.
void zv_ClassCustomize::Start(const zv_UserMetaData* meta) {
    _manager.Init(_store, meta, _product, _data, Access ? Access() : LoadoutAccess{});
    _saveShown = false;
    TakeCurrentClass();
}

void zv_ClassCustomize::TakeCurrentClass() {
    OpenWindow("loadout");
    ShowWeapon(Working().Primary);
}

bool zv_ClassCustomize::OpenWindow(std::string_view name) {
    if (!_windows.OpenWindow(name)) return false;
    // Leaving the selector forgets its slot, after which CategoryWeapons returns no cells and
    // CompareBase gives -1.
    if (name != "weapon-selector") _selectorSlot = -1;
    return true;
}

void zv_ClassCustomize::ShowWeapon(int gunId) {
    _preview.ShowWeapon(gunId, _customizer, _store, Owner ? Owner() : std::string(), _product,
                        [this](int camo) { return CamoOpen(camo); });
}

// The choice is stored under two keys, the product's own and ClassIdKey. Loadout edits to the
// class being left stay in the manager, and the save button stays as it was.
void zv_ClassCustomize::ChangeClass(PlayerClass value) {
    if (value == _manager.playerClass) return;
    _manager.CurrentPlayerClass(value, _store, _product);
    _store.SetString(std::string(zv_ClassManager::ClassIdKey), std::to_string(static_cast<int>(value)));
    TakeCurrentClass();
}

std::vector<WeaponItemData> zv_ClassCustomize::GetSupportedWeaponsForSlot(int slot) const {
    return _manager.GetSupportedWeaponsForSlot(_manager.playerClass, slot, _data);
}

void zv_ClassCustomize::OpenSlot(int slot) {
    if (slot >= 0 && slot <= 3) PrepareList(GetSupportedWeaponsForSlot(slot), slot);
}

// The categories follow the order in which their types first appear: guns of types Pistol, Knife,
// Pistol give Pistol, then Knife. An empty list gives no categories, and ShowCategory then clears
// the comparison.
void zv_ClassCustomize::PrepareList(std::vector<WeaponItemData> weapons, int slot) {
    if (!OpenWindow("weapon-selector")) return;
    _selectorSlot = slot;
    _selectorWeapons = std::move(weapons);
    _categories.clear();
    for (const WeaponItemData& item : _selectorWeapons) {
        if (std::ranges::find(_categories, item.Type) == _categories.end()) _categories.push_back(item.Type);
    }
    ShowCategory(0);
}

// An index out of range clears the compared gun but leaves the chosen category alone.
void zv_ClassCustomize::ShowCategory(int index) {
    if (index < 0 || index >= static_cast<int>(_categories.size())) {
        _compareWith = -1;
        return;
    }
    _category = index;
    // The first gun is compared at once.
    const std::vector<WeaponItemData> cells = CategoryWeapons();
    _compareWith = cells.empty() ? -1 : cells.front().GunID;
}

// Hidden guns are left out only here, after the categories were made from the full list, so a
// category whose guns are all hidden is there but has no cells.
std::vector<WeaponItemData> zv_ClassCustomize::CategoryWeapons() const {
    std::vector<WeaponItemData> cells;
    if (_selectorSlot < 0 || _categories.empty()) return cells;
    for (const WeaponItemData& item : _selectorWeapons) {
        if (item.Type != _categories[static_cast<size_t>(_category)]) continue;
        if (_data.GetWeapon(item.GunID).Unlockability.UnlockMethod == UnlockMethod::Hidden) continue;
        cells.push_back(item);
    }
    return cells;
}

// Changes the loadout in memory and offers the save button; nothing reaches the store before
// SaveClass. A refused gun leaves the loadout, the preview and the open window untouched.
bool zv_ClassCustomize::ChangeSlotClass(int gunId, int slot) {
    if (!_manager.CanEquip(_manager.playerClass, slot, gunId, _data, Access ? Access() : LoadoutAccess{})) {
        return false;
    }
    Working().SetSlot(slot, gunId);
    ShowWeapon(gunId);
    _saveShown = true;
    OpenWindow("loadout");
    return true;
}

bool zv_ClassCustomize::ChangeKit(int kit) {
    // Choosing the kit already carried counts as no change, so it doesn't bring up the save
    // button.
    if (kit == _manager.ClassKit || !_manager.ChangeKit(kit)) return false;
    _saveShown = true;
    return true;
}

void zv_ClassCustomize::SaveClass(zv_UserMetaData* meta) {
    _manager.SaveClass(_store, meta, _product);
    _saveShown = false;
}

int zv_ClassCustomize::CompareBase() const {
    return _selectorSlot < 0 ? -1 : _manager.GetLoadoutClass(_manager.playerClass).Slot(_selectorSlot);
}

std::array<zv_CompareSlider, 5> zv_ClassCustomize::Compare() const {
    const int current = CompareBase();
    // With no gun chosen, the current one is compared with itself, so both bars of each pair are
    // equal.
    const int other = _compareWith < 0 ? current : _compareWith;
    return CompareWeapons(_data, _data.GetWeapon(current), _data.GetWeapon(other));
}

zv_LoadoutDropdown::zv_LoadoutDropdown(zv_ClassManager& manager, ILobbyPreferences& store, std::string product)
    : _manager(manager), _store(store), _product(std::move(product)) {}

// The class is set and stored before the callback runs, so a listener that asks the manager finds
// the new one. Unlike ChangeClass, it also runs when the value is the class already chosen.
void zv_LoadoutDropdown::Change(PlayerClass value) {
    _manager.CurrentPlayerClass(value, _store, _product);
    if (onPlayerClassChanged) onPlayerClassChanged(value);
}

}  // namespace pelmix::shooter
