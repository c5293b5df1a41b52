// Class loadouts ("ClassManager"): four classes, each with a primary, a secondary, a knife and a grenade; what each
// slot admits by gun type, each class's pool of guns, and the checks that every loadout read goes through: a short,
// bad or locked entry gives the class's default, so a spawn never carries a gun its owner may not have. Loadouts are
// kept on the device under "zorv.loadout.{class}" and, for a signed-in player, in his meta data's `WeaponsLoadouts`.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/core/game_data.h"
#include "shooter/loadout/customizer.h"

namespace pelmix::shooter {

class ILobbyPreferences;
struct zv_UserMetaData;

enum class PlayerClass : int32_t { Assault = 0, Recon = 1, Support = 2, Engineer = 3 };
std::string_view PlayerClassName(PlayerClass playerClass);

// The four slots of the screen: 0 primary, 1 secondary, 2 knife (`Perks`), 3 grenade (`Letal`).
struct zv_PlayerClassLoadout {
    int Primary = 0, Secondary = 1, Perks = 5, Letal = 4;

    int Slot(int slot) const;
    void SetSlot(int slot, int gunId);
    // "{Primary}&{Secondary}&{Perks}&{Letal}".
    std::string ToString() const;
    // Nothing for fewer than four fields or one that is no int.
    static std::optional<zv_PlayerClassLoadout> FromString(std::string_view text);
    // Group `index` of a text of groups joined by ",".
    static std::optional<zv_PlayerClassLoadout> FromString(std::string_view text, int index);
    // The game data's guns of the four slots.
    const zv_GunInfo& GetPrimaryGunInfo(const zv_GameData& data) const { return data.GetWeapon(Primary); }
    const zv_GunInfo& GetSecondaryGunInfo(const zv_GameData& data) const { return data.GetWeapon(Secondary); }
    const zv_GunInfo& GetPerksGunInfo(const zv_GameData& data) const { return data.GetWeapon(Perks); }
    const zv_GunInfo& GetLetalGunInfo(const zv_GameData& data) const { return data.GetWeapon(Letal); }
    bool operator==(const zv_PlayerClassLoadout&) const = default;
};

struct ClassAllowedWeaponsType {
    bool AllowMachineGuns = false, AllowPistols = false, AllowShotguns = false, AllowSnipers = false,
         AllowKnifes = false, AllowGrenades = false, AllowLaunchers = false;
    bool Admits(GunType type) const;
};

struct WeaponItemData {
    std::string Name;
    int GunID = 0;
    bool isEnabled = true;
    GunType Type = GunType::Machinegun;
};

struct ClassWeapons {
    std::vector<WeaponItemData> AllWeapons;
    bool Has(int gunId) const;
    // Follows the game data: a gun that the pool does not name joins it enabled, an entry's id follows its gun's
    // place, and an entry whose gun is gone leaves.
    void UpdateList(const zv_GameData& data);
};

// What decides whether a gun is open to the player: his level (1-based) and the items he owns.
struct LoadoutAccess {
    int Level = 1;
    std::string OwnedItems;
    bool IsOpen(const zv_GunInfo& gun, int gunId) const;
    // A shared camo of the customiser, by its id: none for an id that names no camo.
    bool IsCamoOpen(const zv_CustomizerData& data, int globalCamo) const;
};

class zv_ClassManager {
public:
    static constexpr std::string_view LOADOUT_KEY_FORMAT = "zorv.loadout.{}";
    static constexpr std::string_view ClassKitKey = "class.kit.id";
    static constexpr std::string_view ClassIdKey = "ClassID";
    static constexpr std::string_view LocalDataLine = "Use local data since player is not logged yet.";

    PlayerClass playerClass = PlayerClass::Assault;
    // By class number.
    std::array<zv_PlayerClassLoadout, 4> Defaults;
    std::array<zv_PlayerClassLoadout, 4> Loadouts;
    std::array<ClassWeapons, 4> Pools;
    // The screen's save brings the player back to the lobby's home when set.
    bool returnToMenuAfterSave = false;
    std::string SceneToReturn = "home";

    // The working copies and the defaults by class.
    zv_PlayerClassLoadout& AssaultClass() { return Loadouts[0]; }
    zv_PlayerClassLoadout& ReconClass() { return Loadouts[1]; }
    zv_PlayerClassLoadout& SupportClass() { return Loadouts[2]; }
    zv_PlayerClassLoadout& EngineerClass() { return Loadouts[3]; }
    const zv_PlayerClassLoadout& DefaultAssaultClass() const { return Defaults[0]; }
    const zv_PlayerClassLoadout& DefaultReconClass() const { return Defaults[1]; }
    const zv_PlayerClassLoadout& DefaultSupportClass() const { return Defaults[2]; }
    const zv_PlayerClassLoadout& DefaultEngineerClass() const { return Defaults[3]; }
    // Each class's pool of guns.
    const ClassWeapons& assaultWeapons() const { return Pools[0]; }
    const ClassWeapons& reconWeapons() const { return Pools[1]; }
    const ClassWeapons& supportWeapons() const { return Pools[2]; }
    const ClassWeapons& engineerWeapons() const { return Pools[3]; }
    ClassAllowedWeaponsType PrimaryAllowedWeapons, SecondaryAllowedWeapons, KnifeAllowedWeapons, GrenadesAllowedWeapons;
    // The supply kits that a player throws in a match, by kit id; `ClassKit` is the one he chose.
    std::vector<std::string> Kits;
    int ClassKit = 0;

    static zv_ClassManager FromJson(const JsonValue& value, const zv_GameData& data);
    // "ClassManager.json" of the content folder; the built-in classes when it cannot be read.
    static zv_ClassManager Load(const std::string& folder, const zv_GameData& data);

    const ClassAllowedWeaponsType& AllowedFor(int slot) const;
    bool isAllowedWeapon(const zv_GunInfo& gun, int slot) const;
    // Whether a class may carry that gun in that slot: in its pool, enabled, admitted by the slot and open.
    bool CanEquip(PlayerClass playerClass, int slot, int gunId, const zv_GameData& data,
                  const LoadoutAccess& access) const;
    // The loadout as the class may carry it: a missing or short text gives the default, a slot it may not carry
    // that slot's default.
    zv_PlayerClassLoadout Checked(PlayerClass playerClass, const std::optional<zv_PlayerClassLoadout>& loadout,
                                  const zv_GameData& data, const LoadoutAccess& access) const;
    std::vector<WeaponItemData> GetSupportedWeaponsForSlot(PlayerClass playerClass, int slot,
                                                           const zv_GameData& data) const;

    // Reads the loadouts: a signed-in player's meta data first, the device's plain keys where it holds none.
    void Init(const ILobbyPreferences& store, const zv_UserMetaData* meta, std::string_view product,
              const zv_GameData& data, const LoadoutAccess& access);
    // The read itself: the kit, the saved class and the four working loadouts, each checked.
    void GetID(const ILobbyPreferences& store, const zv_UserMetaData* meta, std::string_view product,
               const zv_GameData& data, const LoadoutAccess& access);
    // Writes the loadouts to the device and, when given, into the meta data that the caller then saves.
    void SaveClass(ILobbyPreferences& store, zv_UserMetaData* meta, std::string_view product) const;
    void DeleteKeys(ILobbyPreferences& store) const;
    // The class chosen: kept as the saved class, apart from the kit's key.
    void CurrentPlayerClass(PlayerClass value, ILobbyPreferences& store, std::string_view product);
    // The saved class as the device keeps it; Assault for none or a number that names no class.
    static PlayerClass SavedClass(const ILobbyPreferences& store, std::string_view product);
    // The kit chosen, kept by the next save; false, and no change, for an id that names no kit.
    bool ChangeKit(int kit);
    const zv_PlayerClassLoadout& GetLoadoutClass(PlayerClass value) const;
    // The class's pool of guns.
    const ClassWeapons& GetWeaponLoadoutList(PlayerClass value) const;
    bool isEquiped(int gunId, PlayerClass value) const;
    // The gun manager's equip list: primary, secondary, grenade, knife.
    std::array<int, 4> EquipOrder(PlayerClass value) const;
    // The spawn's equip list from the current class's loadout.
    void SetUpClasses(struct zv_SpawnLoadout& spawn) const;

    // `WeaponsLoadouts`: assault, engineer, recon and support, joined by ",".
    std::string MetaLoadouts() const;
    // Every gun that one of the four loadouts of a meta text names once checked: what the server lets a player
    // fire besides what the mode gives him and what he picked up.
    std::set<int> LoadoutGuns(std::string_view weaponsLoadouts, const zv_GameData& data,
                              const LoadoutAccess& access) const;

    static std::string PlayerClassKey(std::string_view product);
};

// The loadout that the local player spawns with: the lobby's choice once checked, in the gun manager's slot order
// (primary, secondary, grenade, knife). None leaves each slot the game data's first gun that fits it.
struct zv_SpawnLoadout {
    std::optional<std::array<int, 4>> Equip;
};

// One bar of the comparison: the bottom image green when the other gun is better, red otherwise, and the white top
// image over it.
struct zv_CompareSlider {
    std::string Name;
    bool Better = false;
    float Bottom = 0, Top = 0;
    // a and b, each a share of the largest value; for rate and mobility the lower is better.
    void SetupSlides(float a, float b, bool higherBetter);
};
// The five bars: accuracy, damage, range (more is better), rate and mobility (less is better).
std::array<zv_CompareSlider, 5> CompareWeapons(const zv_GameData& data, const zv_GunInfo& current,
                                               const zv_GunInfo& other);

// Named windows of which one is open at a time, the first at the start; the open one's button is the one that cannot
// be pressed. The barracks' screens switch so, and the class screen's "loadout" and "weapon-selector".
class zv_BarracksWindow {
public:
    explicit zv_BarracksWindow(std::vector<std::string> names);
    // False, and the open window kept, for a name that no window has.
    bool OpenWindow(std::string_view name);
    const std::string& Current() const { return _names[_current]; }
    bool IsOpen(std::string_view name) const { return Current() == name; }
    // Raised with the window's name each time one opens.
    std::function<void(const std::string&)> onOpen;

private:
    std::vector<std::string> _names;
    size_t _current = 0;
};

// The class screen's windows, "loadout" first.
class zv_ClassCustomizationUI : public zv_BarracksWindow {
public:
    explicit zv_ClassCustomizationUI(std::vector<std::string> names = {"loadout", "weapon-selector"})
        : zv_BarracksWindow(std::move(names)) {}
};

// The soldier of the class screen: the mannequin with one preview gun for each gun that the customiser fits, the
// shown one in his hand, wearing its saved fitting.
class zv_SoldierPreview {
public:
    // The gun in his hand; -1 before the first.
    int Shown = -1;
    AttachmentIds Line{};

    // Shows that gun with the fitting saved for it: a line that it cannot take is not worn, nor a camo that the
    // account may no longer use (`camoOpen` answers for a shared camo's id).
    void ShowWeapon(int gunId, const zv_CustomizerData& data, const ILobbyPreferences& store, std::string_view owner,
                    std::string_view product, const std::function<bool(int)>& camoOpen);
    std::vector<std::string> Models(const zv_CustomizerData& data) const;
    std::string Camo(const zv_CustomizerData& data) const;
};

// The class screen: the four classes, their slot cards, the weapon selector by gun type with the comparison, the
// soldier and the kit. It edits the manager's working loadouts; the save keeps them.
class zv_ClassCustomize {
public:
    zv_ClassCustomize(zv_ClassManager& manager, const zv_GameData& data, const zv_CustomizerData& customizer,
                      ILobbyPreferences& store, std::string product);

    // What the player may carry, and whose fittings the soldier wears (empty for a guest).
    std::function<LoadoutAccess()> Access;
    std::function<std::string()> Owner;

    // The screen opens: the loadouts are read again and the current class shown.
    void Start(const zv_UserMetaData* meta);
    // The slot cards and the soldier from the current class's pool and loadout, the loadout window open.
    void TakeCurrentClass();
    // The class shown and edited: nothing, and nothing written, when it is the current one already.
    void ChangeClass(PlayerClass value);
    std::vector<WeaponItemData> GetSupportedWeaponsForSlot(int slot) const;
    bool isAllowedWeapon(const zv_GunInfo& info, int slot) const { return _manager.isAllowedWeapon(info, slot); }
    // A slot card was pressed: the selector opens over the guns that the current class may carry there.
    void OpenSlot(int slot);
    // The weapon selector over those guns for that slot, one category a gun type in first-seen order.
    void PrepareList(std::vector<WeaponItemData> weapons, int slot);
    void ShowCategory(int index);
    // The shown category's guns, hidden ones left out.
    std::vector<WeaponItemData> CategoryWeapons() const;
    void CloseSelector() { OpenWindow("loadout"); }
    // A cell is hovered: the comparison turns to its gun.
    void Hover(int gunId) { _compareWith = gunId; }
    // The gun chosen for the slot of the current class; false for one that the class may not carry there.
    bool ChangeSlotClass(int gunId, int slot);
    // The supply kit that the player throws, kept by the save that it offers; false for the same kit or none.
    bool ChangeKit(int kit);
    // Writes the loadouts to the device and into the meta data, which the caller saves; the save button hides.
    void SaveClass(zv_UserMetaData* meta);
    const zv_PlayerClassLoadout& GetLoadoutClass(PlayerClass value) const { return _manager.GetLoadoutClass(value); }
    const ClassWeapons& GetWeaponLoadoutList(PlayerClass value) const { return _manager.GetWeaponLoadoutList(value); }

    PlayerClass Current() const { return _manager.playerClass; }
    int SelectorSlot() const { return _selectorSlot; }
    const std::vector<GunType>& Categories() const { return _categories; }
    int Category() const { return _category; }
    // The bars of the slot's gun against the hovered one (itself before any).
    std::array<zv_CompareSlider, 5> Compare() const;
    // The gun that the bars compare to: the slot's current one.
    int CompareBase() const;
    const zv_SoldierPreview& Preview() const { return _preview; }
    const std::string& Window() const { return _windows.Current(); }
    bool SaveShown() const { return _saveShown; }
    bool CamoOpen(int globalCamo) const;

private:
    bool OpenWindow(std::string_view name);
    void ShowWeapon(int gunId);
    zv_PlayerClassLoadout& Working() { return _manager.Loadouts[static_cast<size_t>(_manager.playerClass)]; }

    zv_ClassManager& _manager;
    const zv_GameData& _data;
    const zv_CustomizerData& _customizer;
    ILobbyPreferences& _store;
    std::string _product;
    int _selectorSlot = -1, _category = 0, _compareWith = -1;
    std::vector<WeaponItemData> _selectorWeapons;
    std::vector<GunType> _categories;
    zv_ClassCustomizationUI _windows;
    zv_SoldierPreview _preview;
    bool _saveShown = false;
};

// The lobby's class dropdown: it shows the saved class; a change is kept as the saved class, becomes the manager's
// current class and raises the class-change event.
class zv_LoadoutDropdown {
public:
    zv_LoadoutDropdown(zv_ClassManager& manager, ILobbyPreferences& store, std::string product);
    PlayerClass Selected() const { return zv_ClassManager::SavedClass(_store, _product); }
    void Change(PlayerClass value);
    // Raised with the class chosen.
    std::function<void(PlayerClass)> onPlayerClassChanged;

private:
    zv_ClassManager& _manager;
    ILobbyPreferences& _store;
    std::string _product;
};

}  // namespace pelmix::shooter
