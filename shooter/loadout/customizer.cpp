/*
 * Turns the customiser's JSON into lists of attachments and camos for each gun, and answers what a
 * five-id selection gives a gun: modifiers, model nodes and a colour. On the screen's side Open
 * makes a customiser for each gun, Show runs its OnEnable to read and check the stored line,
 * Choose and Randomize change the ids in memory, and Save writes them to the preference store.
 * Attachment and camo ids are places in their lists, WeaponID is a place in `Weapons`, and GunID
 * is a separate number read from the JSON. Show finds nothing until Open has filled `AllCustom`.
 */
#include "shooter/loadout/customizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/engine/scene.h"
#include "shooter/net/lobby_controller.h"

namespace pelmix::shooter {
namespace {

// The slots that have an attachment list; the camo is left out because it is looked up in the
// gun's Camos. The order matters: ModifiersOf walks it and ModifierOf takes the last hit, so a
// magazine's modifier beats a sight's.
constexpr std::array<zv_AttachType, 4> AttachmentSlots = {zv_AttachType::Suppressers, zv_AttachType::Sights,
                                                          zv_AttachType::Foregrips, zv_AttachType::Magazine};

std::vector<AttachInfo> ReadAttachments(const JsonValue& list) {
    std::vector<AttachInfo> entries;
    if (!list.IsList()) return entries;
    for (const JsonValue& entry : list.AsList()) {
        // The id is the list's size before the push, so the first entry gets 0 and the third gets
        // 2. A new entry put in the middle of the JSON list would shift the later ones, and lines
        // saved with the old numbers would then mean other attachments.
        AttachInfo info{.Name = entry["Name"].AsString(),
                        .ID = static_cast<int>(entries.size()),
                        .Description = entry["Description"].AsString(),
                        .Model = entry["Model"].AsString()};
        // An entry without this object keeps Modifier unset, which is not the same as a modifier
        // full of zeros: ModifiersOf skips the first, while the second still counts and can be the
        // last one, the one that wins.
        if (const JsonValue& m = entry["Modifier"]; m.IsObject()) {
            info.Modifier = zv_AttachmentGunModifier{
                .extraWeight = static_cast<float>(m["extraWeight"].AsDouble()),
                .extraDamage = static_cast<int>(m["extraDamage"].AsInt()),
                .disableScope = m["disableScope"].AsBool(),
                .extraZoom = static_cast<int>(m["extraZoom"].AsInt()),
                .extraAimSpeed = static_cast<float>(m["extraAimSpeed"].AsDouble()),
                .extraSpread = static_cast<float>(m["extraSpread"].AsDouble()),
                .extraBulletSpeed = static_cast<float>(m["extraBulletSpeed"].AsDouble()),
                .extraRecoil = static_cast<float>(m["extraRecoil"].AsDouble()),
                .extraRange = static_cast<int>(m["extraRange"].AsInt()),
                .ExtraBullets = static_cast<int>(m["ExtraBullets"].AsInt()),
                .extraReloadTime = static_cast<float>(m["extraReloadTime"].AsDouble()),
                .OverrideFireSound = m["OverrideFireSound"].AsBool(),
                .FireSound = m["FireSound"].AsString(),
            };
            info.Modifier->OverrideAimPosition = m["OverrideAimPosition"].AsBool();
            info.Modifier->AimPosition = ReadVec3(m["AimPosition"]);
        }
        entries.push_back(std::move(info));
    }
    return entries;
}

// The result points into the list, so it holds only while that vector is unchanged. An id that no
// entry has gives null, and the callers use that as their validity test.
const AttachInfo* Entry(const std::vector<AttachInfo>& list, int id) {
    const auto found = std::ranges::find(list, id, &AttachInfo::ID);
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

// The default branch serves Magazine but would catch Camo too, which has no list here, so callers
// must deal with a camo before they ask.
const std::vector<AttachInfo>& ListCustomizer::List(zv_AttachType type) const {
    switch (type) {
        case zv_AttachType::Suppressers: return Suppressers;
        case zv_AttachType::Sights: return Sights;
        case zv_AttachType::Foregrips: return Foregrips;
        default: return Magazines;
    }
}

// A part that is no list is left empty and does not stop the rest from being read.
zv_CustomizerData zv_CustomizerData::FromJson(const JsonValue& value) {
    zv_CustomizerData data;
    data.returnToLobbyAfterSave = value["returnToLobbyAfterSave"].AsBool();
    if (value["GlobalCamos"].IsList()) {
        for (const JsonValue& camo : value["GlobalCamos"].AsList()) {
            // An entry's place here is the number that a gun camo's GlobalID refers to and that
            // GetGlobalCamoID returns, so reordering the JSON list changes which shared camo each
            // gun camo means.
            data.GlobalCamos.push_back(
                {.Name = camo["Name"].AsString(),
                 .Preview = camo["Preview"].AsString(),
                 .Unlockability = ZORVItemUnlockability::FromJson(camo["Unlockability"], ShopItemType::WeaponCamo),
                 .Description = camo["Description"].AsString()});
        }
    }
    if (value["Weapons"].IsList()) {
        for (const JsonValue& weapon : value["Weapons"].AsList()) {
            CustomizerInfo info{.WeaponName = weapon["WeaponName"].AsString(),
                                .GunID = static_cast<int>(weapon["GunID"].AsInt())};
            const JsonValue& lists = weapon["Attachments"];
            // The braces fill ListCustomizer by position, so these four must stay in the order in
            // which its vectors are declared.
            info.Attachments = {ReadAttachments(lists["Suppressers"]), ReadAttachments(lists["Sights"]),
                                ReadAttachments(lists["Foregrips"]), ReadAttachments(lists["Magazines"])};
            if (weapon["Camos"].IsList()) {
                for (const JsonValue& camo : weapon["Camos"].AsList()) {
                    // ID is the camo's place among this gun's camos, while GlobalID points into
                    // GlobalCamos. ofWeaponID falls back to the gun being read, so GunID has to be
                    // set before this loop.
                    info.Camos.push_back({.Name = camo["Name"].AsString(),
                                          .GlobalID = static_cast<int>(camo["GlobalID"].AsInt()),
                                          .ID = static_cast<int>(info.Camos.size()),
                                          .Camo = camo["Camo"].AsString(),
                                          .OverridePreview = camo["OverridePreview"].AsString(),
                                          .ofWeaponID = static_cast<int>(camo["ofWeaponID"].AsInt(info.GunID))});
                }
            }
            data.Weapons.push_back(std::move(info));
        }
    }
    return data;
}

// A file that cannot be read and one that does not parse end alike, in empty data. The screen
// copes with that: Open makes no customisers and Current stays null.
zv_CustomizerData zv_CustomizerData::Load(const std::string& folder) {
    const auto text = ReadFile(std::filesystem::path(folder) / "CustomizerData.json");
    if (!text) return {};
    try {
        return FromJson(JsonValue::Parse(*text));
    } catch (const JsonError&) {
        return {};
    }
}

const CustomizerInfo* zv_CustomizerData::GetWeapon(std::string_view name) const {
    const auto found = std::ranges::find(Weapons, name, &CustomizerInfo::WeaponName);
    return found == Weapons.end() ? nullptr : &*found;
}

// The gun id is compared with GunID and is not an index into Weapons. With duplicates the first
// entry wins.
const CustomizerInfo* zv_CustomizerData::WeaponOfGun(int gunId) const {
    const auto found = std::ranges::find(Weapons, gunId, &CustomizerInfo::GunID);
    return found == Weapons.end() ? nullptr : &*found;
}

// 0 is also the place of the first entry, so a caller that must know whether the gun is listed at
// all has to ask WeaponOfGun.
int zv_CustomizerData::GetCustomizerID(int gunId) const {
    const auto found = std::ranges::find(Weapons, gunId, &CustomizerInfo::GunID);
    return found == Weapons.end() ? 0 : static_cast<int>(found - Weapons.begin());
}

int zv_CustomizerData::GetGlobalCamoID(std::string_view name) const {
    const auto found = std::ranges::find(GlobalCamos, name, &GlobalCamo::Name);
    return found == GlobalCamos.end() ? -1 : static_cast<int>(found - GlobalCamos.begin());
}

std::vector<std::string> zv_CustomizerData::GetWeaponStringArray() const {
    std::vector<std::string> names;
    for (const CustomizerInfo& weapon : Weapons) names.push_back(weapon.WeaponName);
    return names;
}

std::string zv_CustomizerData::PreviewOf(const CustomizerInfo& weapon, int camoId) const {
    const auto camo = std::ranges::find(weapon.Camos, camoId, &CamoInfo::ID);
    if (camo == weapon.Camos.end()) return {};
    if (!camo->OverridePreview.empty()) return camo->OverridePreview;
    // GlobalID comes straight from the JSON, so it is checked before it is used as an index: with
    // two shared camos, 0 and 1 give a picture and 2 or -1 gives an empty string.
    if (camo->GlobalID < 0 || camo->GlobalID >= static_cast<int>(GlobalCamos.size())) return {};
    return GlobalCamos[static_cast<size_t>(camo->GlobalID)].spritePreview();
}

std::vector<std::string> zv_CustomizerData::GetGlobalCamosStringArray() const {
    std::vector<std::string> names;
    for (const GlobalCamo& camo : GlobalCamos) names.push_back(camo.Name);
    return names;
}

// "0,2,1,0,3" gives {0, 2, 1, 0, 3} and "0,2,1" gives nothing. Only the form is checked here: "-1"
// parses as a number and is left for CheckLine to refuse.
std::optional<AttachmentIds> zv_CustomizerData::DecompileLine(std::string_view line) {
    const std::vector<std::string> fields = Split(line, ",");
    if (fields.size() < 5) return std::nullopt;
    AttachmentIds ids{};
    for (size_t slot = 0; slot < ids.size(); ++slot) {
        const std::string& field = fields[slot];
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), ids[slot]);
        // from_chars stops at the first character that is no digit and still reports success, so
        // "2x" would pass as 2 without the test that the whole field was consumed.
        if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    }
    return ids;
}

std::string zv_CustomizerData::CompileArray(const AttachmentIds& ids) {
    return fmt::format("{}", fmt::join(ids, ","));
}

// Returns the first reason found, slots before camo. For a gun with three sights (ids 0 to 2), a
// line with 3 in the second place gives "slot 1 has no entry 3".
std::string zv_CustomizerData::CheckLine(int gunId, const AttachmentIds& ids,
                                         const std::function<bool(int)>& camoOpen) const {
    const CustomizerInfo* weapon = WeaponOfGun(gunId);
    if (!weapon) return fmt::format("gun {} takes no attachments", gunId);
    for (zv_AttachType slot : AttachmentSlots) {
        const int id = ids[static_cast<size_t>(slot)];
        // Id 0 is each list's default, which a gun without that list still wears.
        if (id != 0 && !Entry(weapon->Attachments.List(slot), id)) {
            return fmt::format("slot {} has no entry {}", static_cast<int>(slot), id);
        }
    }
    const int camoId = ids[static_cast<size_t>(zv_AttachType::Camo)];
    if (camoId == 0) return {};
    const auto camo = std::ranges::find(weapon->Camos, camoId, &CamoInfo::ID);
    if (camo == weapon->Camos.end()) return fmt::format("no camo {}", camoId);
    // The lock is asked by the shared camo's id, not by the gun's own camo id in the line. Without
    // a `camoOpen` function locks are not looked at, only whether the camo exists.
    if (camoOpen && !camoOpen(camo->GlobalID)) return fmt::format("camo {} is locked", camoId);
    return {};
}

// Id 0 is looked up like the others, so a default entry that carries a modifier counts too. Ids
// that the list lacks are passed over, so a line need not have gone through CheckLine first.
std::vector<zv_AttachmentGunModifier> zv_CustomizerData::ModifiersOf(int gunId, const AttachmentIds& ids) const {
    std::vector<zv_AttachmentGunModifier> modifiers;
    const CustomizerInfo* weapon = WeaponOfGun(gunId);
    if (!weapon) return modifiers;
    for (zv_AttachType slot : AttachmentSlots) {
        const AttachInfo* entry = Entry(weapon->Attachments.List(slot), ids[static_cast<size_t>(slot)]);
        if (entry && entry->Modifier) modifiers.push_back(*entry->Modifier);
    }
    return modifiers;
}

// Nothing is added up: if the sight gives extraZoom 10 and the magazine only ExtraBullets 15, the
// result has ExtraBullets 15 and extraZoom 0. With no modifier at all it is the neutral default.
zv_AttachmentGunModifier zv_CustomizerData::ModifierOf(int gunId, const AttachmentIds& ids) const {
    const std::vector<zv_AttachmentGunModifier> modifiers = ModifiersOf(gunId, ids);
    return modifiers.empty() ? zv_AttachmentGunModifier{} : modifiers.back();
}

std::vector<std::string> zv_CustomizerData::ModelsOf(int gunId, const AttachmentIds& ids) const {
    std::vector<std::string> models;
    const CustomizerInfo* weapon = WeaponOfGun(gunId);
    if (!weapon) return models;
    for (zv_AttachType slot : AttachmentSlots) {
        const AttachInfo* entry = Entry(weapon->Attachments.List(slot), ids[static_cast<size_t>(slot)]);
        if (entry && !entry->Model.empty()) models.push_back(entry->Model);
    }
    return models;
}

std::string zv_CustomizerData::CamoColourOf(int gunId, int camoId) const {
    const CustomizerInfo* weapon = WeaponOfGun(gunId);
    if (!weapon) return {};
    const auto camo = std::ranges::find(weapon->Camos, camoId, &CamoInfo::ID);
    return camo == weapon->Camos.end() ? std::string() : camo->Camo;
}

// Owner "42", product "demo" and weapon "Rifle" give "42.demo.cmz.att.Rifle". Loading and saving
// both build their key here; a change to the format leaves lines stored under the old one unfound.
std::string zv_CustomizerData::GetWeaponKey(std::string_view owner, std::string_view product,
                                            std::string_view weaponName) {
    return fmt::format("{}.{}.cmz.att.{}", owner.empty() ? OfflineOwner : owner, product, weaponName);
}

AttachmentIds zv_CustomizerData::LoadAttachmentsForWeapon(const ILobbyPreferences& store, std::string_view owner,
                                                          std::string_view product, std::string_view weaponName) const {
    const std::string saved = store.GetString(GetWeaponKey(owner, product, weaponName));
    // A line that does not parse counts as five zeros. The ids are not compared with the gun's
    // lists here; OnEnable does that with CheckLine.
    return DecompileLine(saved).value_or(AttachmentIds{});
}

void zv_CustomizerData::SaveAttachmentsForWeapon(ILobbyPreferences& store, std::string_view owner,
                                                 std::string_view product, std::string_view weaponName,
                                                 const AttachmentIds& ids) const {
    store.SetString(GetWeaponKey(owner, product, weaponName), CompileArray(ids));
    const auto found = std::ranges::find(Weapons, weaponName, &CustomizerInfo::WeaponName);
    // This key has no owner or product in it, so the last gun is shared by all accounts on the
    // store. The value is the place in Weapons, as Open expects, and -1 for an unknown name, which
    // makes Open fall back to its default gun.
    store.SetString(std::string(LastWeaponKey),
                    std::to_string(found == Weapons.end() ? -1 : static_cast<int>(found - Weapons.begin())));
}

void zv_Customizer::OnEnable(const zv_CustomizerManager& manager) {
    const zv_CustomizerData& data = manager.Data();
    if (WeaponID < 0 || WeaponID >= static_cast<int>(data.Weapons.size())) return;
    const CustomizerInfo& weapon = data.Weapons[static_cast<size_t>(WeaponID)];
    const auto open = [&](int camo) { return manager.CamoOpen && manager.CamoOpen(camo); };
    // exchange sets the flag and returns its old value, so the store is read once and a later call
    // keeps choices that are not saved yet. Manager Choose relies on this when it calls OnEnable
    // again.
    if (!std::exchange(loaded, true)) {
        AttachmentsIds = data.LoadAttachmentsForWeapon(manager.Store(), manager.Owner ? manager.Owner() : "",
                                                       manager.Product(), weapon.WeaponName);
        // One bad id drops the whole line, not just its slot. Without a CamoOpen function `open`
        // answers false, so a saved line with any camo but 0 is dropped as well.
        if (!data.CheckLine(weapon.GunID, AttachmentsIds, open).empty()) AttachmentsIds = {};
    }
    availableCamos.clear();
    for (const CamoInfo& camo : weapon.Camos) {
        if (camo.ID == 0 || open(camo.GlobalID)) availableCamos.push_back(camo.ID);
    }
}

// A camo is tested against availableCamos and not against the gun's whole list, so OnEnable must
// have filled that first; a locked camo is refused like an unknown one.
bool zv_Customizer::Choose(const zv_CustomizerData& data, zv_AttachType slot, int id) {
    if (WeaponID < 0 || WeaponID >= static_cast<int>(data.Weapons.size())) return false;
    const CustomizerInfo& weapon = data.Weapons[static_cast<size_t>(WeaponID)];
    // Id 0 is the default of each list, and no camo.
    if (id != 0 && slot == zv_AttachType::Camo) {
        if (std::ranges::find(availableCamos, id) == availableCamos.end()) return false;
    } else if (id != 0 && !Entry(weapon.Attachments.List(slot), id)) {
        return false;
    }
    AttachmentsIds[static_cast<size_t>(slot)] = id;
    return true;
}

void zv_Customizer::Randomize(const zv_CustomizerData& data, Random& chance) {
    if (WeaponID < 0 || WeaponID >= static_cast<int>(data.Weapons.size())) return;
    const CustomizerInfo& weapon = data.Weapons[static_cast<size_t>(WeaponID)];
    for (zv_AttachType slot : AttachmentSlots) {
        const auto& list = weapon.Attachments.List(slot);
        // A drawn position can be stored as an id because ReadAttachments numbers entries by
        // position. An empty list gives 0, the default that CheckLine accepts.
        AttachmentsIds[static_cast<size_t>(slot)] = list.empty() ? 0 : chance.Next(static_cast<int>(list.size()));
    }
    AttachmentsIds[static_cast<size_t>(zv_AttachType::Camo)] = availableCamos.empty() ? 0 : chance.Pick(availableCamos);
}

// Data and store are kept as references, so both must outlive the manager.
zv_CustomizerManager::zv_CustomizerManager(const zv_CustomizerData& data, ILobbyPreferences& store, std::string product)
    : _data(data), _store(store), _product(std::move(product)) {}

// Customisers are made anew with `loaded` false, so choices not saved are dropped and each gun's
// line is read again when it is shown.
void zv_CustomizerManager::Open() {
    AllCustom.clear();
    for (size_t id = 0; id < _data.Weapons.size(); ++id) AllCustom.push_back({.WeaponID = static_cast<int>(id)});
    saved = true;
    _current = -1;
    const std::string last = _store.GetString(std::string(zv_CustomizerData::LastWeaponKey));
    int weaponId = defaultFirstWeapon;
    if (!last.empty()) {
        const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), weaponId);
        // A text such as "3x" has already put 3 into weaponId before the end test fails, so the
        // default has to be set again.
        if (error != std::errc() || end != last.data() + last.size()) weaponId = defaultFirstWeapon;
    }
    // The saved gun is tried first, then the default, then the first entry; a stored -1 or a place
    // past the end fails in Show and moves on to the next.
    if (!Show(weaponId) && !Show(defaultFirstWeapon)) Show(0);
}

// For an unknown id it returns before `_current` is touched, so the gun shown before stays shown.
bool zv_CustomizerManager::Show(int weaponId) {
    const auto found = std::ranges::find(AllCustom, weaponId, &zv_Customizer::WeaponID);
    if (found == AllCustom.end()) return false;
    _current = static_cast<int>(found - AllCustom.begin());
    found->OnEnable(*this);
    return true;
}

zv_Customizer* zv_CustomizerManager::Current() {
    return _current < 0 ? nullptr : &AllCustom[static_cast<size_t>(_current)];
}

const zv_Customizer* zv_CustomizerManager::Current() const {
    return _current < 0 ? nullptr : &AllCustom[static_cast<size_t>(_current)];
}

const CustomizerInfo* zv_CustomizerManager::CurrentInfo() const {
    const zv_Customizer* shown = Current();
    return shown ? &_data.Weapons[static_cast<size_t>(shown->WeaponID)] : nullptr;
}

bool zv_CustomizerManager::Choose(zv_AttachType slot, int id) {
    zv_Customizer* shown = Current();
    if (!shown) return false;
    // A camo bought since the gun was shown is open at once.
    if (slot == zv_AttachType::Camo) shown->OnEnable(*this);
    if (!shown->Choose(_data, slot, id)) return false;
    saved = false;
    return true;
}

void zv_CustomizerManager::Randomize(Random& chance) {
    zv_Customizer* shown = Current();
    if (!shown) return;
    shown->Randomize(_data, chance);
    saved = false;
}

// With no gun shown nothing is written and `saved` keeps its value.
void zv_CustomizerManager::Save() {
    const CustomizerInfo* weapon = CurrentInfo();
    if (!weapon) return;
    _data.SaveAttachmentsForWeapon(_store, Owner ? Owner() : std::string(), _product, weapon->WeaponName,
                                   Current()->AttachmentsIds);
    Log::Info("Save for {}", weapon->WeaponName);
    saved = true;
}

const zv_CustomizerData& zv_CustomizerSelection::Data(const std::string& contentFolder) {
    // Loaded once and then kept, so the folder of later calls is ignored, and empty data from a
    // failed read is kept too. Copies of the selection made after this share the same data.
    if (!_data) _data = std::make_shared<zv_CustomizerData>(zv_CustomizerData::Load(contentFolder));
    return *_data;
}

}  // namespace pelmix::shooter
