// The weapon customiser's data ("CustomizerData"): for each gun of the game data its four attachment lists and its
// camos, the camos shared by all guns with what unlocks them, and the gun modifiers that attachments carry. A gun's
// selection is five ids in slot order (suppressor, sight, foregrip, magazine, camo), sent and stored as the attachment
// line "0,2,1,0,3". The device keeps it under the account's number, so a nick's change loses nothing.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/random.h"
#include "platform/json/json_value.h"
#include "shooter/economy/economy.h"
#include "shooter/engine/maths.h"

namespace pelmix::shooter {

class ILobbyPreferences;

enum class zv_AttachType { Suppressers = 0, Sights = 1, Foregrips = 2, Magazine = 3, Camo = 4 };
using AttachmentIds = std::array<int, 5>;

// What an attachment changes on its gun; the last one applied (suppressor, sight, foregrip, magazine) sets them all.
// A suppressor may give the gun its own shot, heard by everybody, and a sight its own place when aiming.
struct zv_AttachmentGunModifier {
    float extraWeight = 0;
    int extraDamage = 0;
    bool OverrideAimPosition = false;
    bool disableScope = false;
    Vec3 AimPosition;
    int extraZoom = 0;
    float extraAimSpeed = 0;
    float extraSpread = 0;
    float extraBulletSpeed = 0;
    float extraRecoil = 0;
    int extraRange = 0;
    int ExtraBullets = 0;
    float extraReloadTime = 0;
    bool OverrideFireSound = false;
    // A sound recipe's name.
    std::string FireSound;
};

struct AttachInfo {
    std::string Name;
    int ID = 0;
    std::string Description;
    // The gun model's child node that shows it, in first and third person alike; none for a default entry.
    std::string Model;
    std::optional<zv_AttachmentGunModifier> Modifier;
};

struct ListCustomizer {
    std::vector<AttachInfo> Suppressers, Sights, Foregrips, Magazines;
    const std::vector<AttachInfo>& List(zv_AttachType type) const;
};

struct CamoInfo {
    std::string Name;
    int GlobalID = 0;
    int ID = 0;
    // The colour that the camo puts into the gun's material slot ("#rrggbb"); empty leaves the stock colour.
    std::string Camo;
    // This gun's own picture of the camo, in place of the shared one's.
    std::string OverridePreview;
    // The gun id whose camo it is; -1 for none given.
    int ofWeaponID = -1;
};

struct GlobalCamo {
    std::string Name;
    std::string Preview;
    ZORVItemUnlockability Unlockability;
    std::string Description;
    int Price() const { return Unlockability.Price; }
    bool isFree() const { return Unlockability.Price < 1; }
    // What a camo button shows: the preview, a colour or an icon of the app's set.
    const std::string& spritePreview() const { return Preview; }
};

struct CustomizerInfo {
    std::string WeaponName;
    int GunID = 0;
    std::vector<CamoInfo> Camos;
    ListCustomizer Attachments;
};

class zv_CustomizerData {
public:
    static constexpr std::string_view OfflineOwner = "Offline Player";
    static constexpr std::string_view LastWeaponKey = "cmz.cweaponid";

    std::vector<CustomizerInfo> Weapons;
    std::vector<GlobalCamo> GlobalCamos;
    bool returnToLobbyAfterSave = false;

    static zv_CustomizerData FromJson(const JsonValue& value);
    // "CustomizerData.json" of the content folder; no weapons when it cannot be read.
    static zv_CustomizerData Load(const std::string& folder);

    const CustomizerInfo* GetWeapon(std::string_view name) const;
    const CustomizerInfo* WeaponOfGun(int gunId) const;
    // The entry's place for that gun id; 0 when none.
    int GetCustomizerID(int gunId) const;
    int GetGlobalCamoID(std::string_view name) const;
    std::vector<std::string> GetWeaponStringArray() const;
    // A gun's camo picture: its own `OverridePreview`, else that of the shared camo; empty for a camo it lacks.
    std::string PreviewOf(const CustomizerInfo& weapon, int camoId) const;
    std::vector<std::string> GetGlobalCamosStringArray() const;

    // Five decimal ints; nothing for fewer fields or one that is no int. Fields past the fifth are ignored.
    static std::optional<AttachmentIds> DecompileLine(std::string_view line);
    static std::string CompileArray(const AttachmentIds& ids);

    // Why a gun's line cannot be fitted: an id that its list lacks, or a camo that the account may not use; empty
    // when it fits. `camoOpen` answers for a global camo id.
    std::string CheckLine(int gunId, const AttachmentIds& ids, const std::function<bool(int)>& camoOpen) const;
    // The gun modifiers of a selection in slot order, and the one whose bonuses the gun takes: the last.
    std::vector<zv_AttachmentGunModifier> ModifiersOf(int gunId, const AttachmentIds& ids) const;
    zv_AttachmentGunModifier ModifierOf(int gunId, const AttachmentIds& ids) const;
    // The nodes of the gun model that a selection shows, and the camo colour it sets (empty for none).
    std::vector<std::string> ModelsOf(int gunId, const AttachmentIds& ids) const;
    std::string CamoColourOf(int gunId, int camoId) const;

    // The device's store: "{owner}.{product}.cmz.att.{weapon}", the owner being the account's number or, for a
    // guest, "Offline Player".
    static std::string GetWeaponKey(std::string_view owner, std::string_view product, std::string_view weaponName);
    AttachmentIds LoadAttachmentsForWeapon(const ILobbyPreferences& store, std::string_view owner,
                                           std::string_view product, std::string_view weaponName) const;
    void SaveAttachmentsForWeapon(ILobbyPreferences& store, std::string_view owner, std::string_view product,
                                  std::string_view weaponName, const AttachmentIds& ids) const;
};

class zv_CustomizerManager;

// One gun on the customiser's screen: its selection, read from the device the first time the gun is shown and kept
// while the screen stays open, and the camos of the gun that the player may fit.
class zv_Customizer {
public:
    // The gun's entry in `Weapons`.
    int WeaponID = 0;
    AttachmentIds AttachmentsIds{};
    std::vector<int> availableCamos;
    bool loaded = false;

    // The gun is shown: the first time its saved selection is read (one that it cannot take, or whose camo is no
    // longer open, gives five zeros); each time its open camos are counted again.
    void OnEnable(const zv_CustomizerManager& manager);
    // An entry of a slot's list, or an available camo; false, and nothing changed, for an id that it lacks.
    bool Choose(const zv_CustomizerData& data, zv_AttachType slot, int id);
    // A position of each attachment list and one of the available camos.
    void Randomize(const zv_CustomizerData& data, Random& chance);
};

// The customiser's screen: a customiser for each gun in `AllCustom`, one of them shown, and whether what the player
// fitted is saved.
class zv_CustomizerManager {
public:
    zv_CustomizerManager(const zv_CustomizerData& data, ILobbyPreferences& store, std::string product);

    // Whose selections these are (empty for a guest), and whether a shared camo is open to him.
    std::function<std::string()> Owner;
    std::function<bool(int)> CamoOpen;

    std::vector<zv_Customizer> AllCustom;
    // The gun shown when the device has not saved one.
    int defaultFirstWeapon = 0;
    bool saved = true;

    // The screen opens: a customiser for each gun, the gun last saved shown.
    void Open();
    // The customiser of that entry of `Weapons` is shown; false for none.
    bool Show(int weaponId);
    zv_Customizer* Current();
    const zv_Customizer* Current() const;
    const CustomizerInfo* CurrentInfo() const;
    // The shown gun's slot takes that id, or a random fitting; either leaves the screen unsaved.
    bool Choose(zv_AttachType slot, int id);
    void Randomize(Random& chance);
    // Keeps the shown gun's selection on the device ("Save for" and the gun's name in the log).
    void Save();

    const zv_CustomizerData& Data() const { return _data; }
    const ILobbyPreferences& Store() const { return _store; }
    const std::string& Product() const { return _product; }

private:
    const zv_CustomizerData& _data;
    ILobbyPreferences& _store;
    std::string _product;
    int _current = -1;
};

// The local player's fitted guns in a match world: the lines that the lobby saved, by gun id. His guns take their
// modifiers at spawn and the others hear each line (command 5).
struct zv_CustomizerSelection {
    std::map<int, AttachmentIds> Lines;
    // The content's data, read on first use.
    const zv_CustomizerData& Data(const std::string& contentFolder);

private:
    std::shared_ptr<zv_CustomizerData> _data;
};

}  // namespace pelmix::shooter
