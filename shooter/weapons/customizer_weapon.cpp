/*
 * Turns a saved line of attachment ids into changes on a gun and, for another player's copy, on
 * the model in his hands. The ids come from the saved selection, a received line or ShowGun, and
 * ApplyAttachments resolves them to modifiers, restores the gun's stock values and then applies
 * each modifier. The stock values live in a component on the gun itself, taken before its first
 * change, so fittings can be swapped without piling up. For first-person guns, isSync ties sending
 * to the time that the gun is out: OnEnable sends and sets it, OnDisable clears it.
 */
#include "shooter/weapons/customizer_weapon.h"

#include <utility>

#include "shooter/weapons/gun.h"
#include "shooter/weapons/sniper_scope.h"

namespace pelmix::shooter {
namespace {

// What a gun had before any modifier changed it.
class StockGun : public Component {
public:
    std::string FireSound;
    Vec3 AimPosition;
    // A sight put the gun's scope away.
    bool ScopeOff = false;
};

// The first call records the gun as it is at that moment, so it must come before any change to the
// sound or aim position. Later calls return the same record.
StockGun& StockOf(zv_Gun& gun) {
    auto* stock = gun.Object().GetComponent<StockGun>();
    if (stock) return *stock;
    stock = &gun.Object().AddComponent<StockGun>();
    stock->FireSound = gun.FireSound;
    stock->AimPosition = gun.AimPosition;
    return *stock;
}

}  // namespace

void ApplyModifiers(const zv_AttachmentGunModifier& modifier, zv_Gun& targetWeapon) {
    StockGun& stock = StockOf(targetWeapon);
    if (modifier.OverrideAimPosition) {
        targetWeapon.AimPosition = modifier.AimPosition;
        if (auto* scope = targetWeapon.Object().GetComponent<zv_SniperScope>()) {
            scope->SetEnabled(!modifier.disableScope);
            // Remembered so that SetDefaults knows whether the scope is its to turn back on.
            stock.ScopeOff = modifier.disableScope;
        }
    }
    if (modifier.OverrideFireSound) targetWeapon.FireSound = modifier.FireSound;
    // These are assigned even when the modifier leaves them at their defaults. Over a list, the
    // last modifier's bonuses therefore stand, while a sound or aim position set by an earlier one
    // stays until a later one overrides it.
    targetWeapon.extraWeight = modifier.extraWeight;
    targetWeapon.extraDamage = modifier.extraDamage;
    targetWeapon.extraBullets = modifier.ExtraBullets;
    targetWeapon.extraZoom = static_cast<float>(modifier.extraZoom);
    targetWeapon.extraAimSpeed = modifier.extraAimSpeed;
    targetWeapon.extraSpread = modifier.extraSpread;
    targetWeapon.extraBulletSpeed = modifier.extraBulletSpeed;
    targetWeapon.extraRecoil = modifier.extraRecoil;
    targetWeapon.extraReloadTime = modifier.extraReloadTime;
    targetWeapon.extraRange = modifier.extraRange;
}

void SetDefaults(zv_Gun& gun) {
    StockGun& stock = StockOf(gun);
    gun.FireSound = stock.FireSound;
    gun.AimPosition = stock.AimPosition;
    // Turns the scope on only if a sight had turned it off, and clears the mark in the same step.
    // A scope disabled for another reason stays as it is.
    if (auto* scope = gun.Object().GetComponent<zv_SniperScope>(); scope && std::exchange(stock.ScopeOff, false)) {
        scope->SetEnabled(true);
    }
    ApplyModifiers({}, gun);
}

const zv_CustomizerData& zv_CustomizerWeapon::Data() const {
    World& world = GetWorld();
    return world.Service<zv_CustomizerSelection>().Data(world.ContentFolder());
}

std::string zv_CustomizerWeapon::GetResolvedWeaponName() const {
    // An empty game-data name falls through to the customiser's entry, and an id outside the list
    // gives an empty name.
    if (isFPWeapon && Gun && !Gun->Info().Name.empty()) return Gun->Info().Name;
    const auto& weapons = Data().Weapons;
    if (WeaponID < 0 || WeaponID >= static_cast<int>(weapons.size())) return {};
    return weapons[static_cast<size_t>(WeaponID)].WeaponName;
}

void zv_CustomizerWeapon::LoadAttachments() {
    // An attached gun's own id wins over the cached one, which serves a model that has no gun.
    const int gunId = Gun ? Gun->GunID : cachedGunId;
    const auto& lines = GetWorld().Service<zv_CustomizerSelection>().Lines;
    const auto line = lines.find(gunId);
    AttachmentsIds = line == lines.end() ? AttachmentIds{} : line->second;
}

void zv_CustomizerWeapon::ApplyAttachments() {
    const zv_CustomizerData& data = Data();
    const int gunId = Gun ? Gun->GunID : cachedGunId;
    // Looked up by gun id first; WeaponID is only the fallback.
    const CustomizerInfo* weapon = data.WeaponOfGun(gunId);
    if (!weapon) {
        // A gun that the customiser does not list keeps its stock self.
        if (WeaponID < 0 || WeaponID >= static_cast<int>(data.Weapons.size())) return;
        weapon = &data.Weapons[static_cast<size_t>(WeaponID)];
    }
    // The entry's distance from the start of the list is its index, so WeaponID follows whichever
    // lookup succeeded.
    WeaponID = static_cast<int>(weapon - data.Weapons.data());
    // The box gun of a copy draws the nodes and camo; a first-person gun is drawn by the view from the same line.
    if (!isFPWeapon && !CamoRender.Render) CamoRender.Render = Object().GetComponent<Visual>();
    const std::vector<zv_AttachmentGunModifier> modifiers =
        isFPWeapon ? data.ModifiersOf(weapon->GunID, AttachmentsIds)
                   : FitGunModel(Object(), data, weapon->GunID, AttachmentsIds, &CamoRender);
    // A model without a gun, such as the local player's own in third person, is finished once its
    // nodes and camo are set.
    if (!Gun) return;
    // Back to stock first; otherwise the sound or aim position of an attachment since removed
    // would remain.
    SetDefaults(*Gun);
    for (const zv_AttachmentGunModifier& modifier : modifiers) ApplyModifiers(modifier, *Gun);
}

void zv_CustomizerWeapon::ApplyAttachments(const AttachmentIds& ids) {
    AttachmentsIds = ids;
    ApplyAttachments();
}

bool zv_CustomizerWeapon::ApplyAttachments(std::string_view line) {
    const auto ids = zv_CustomizerData::DecompileLine(line);
    if (!ids) return false;
    ApplyAttachments(*ids);
    return true;
}

void zv_CustomizerWeapon::ShowGun(int gunId, zv_Gun* gun, const AttachmentIds& ids) {
    cachedGunId = gunId;
    Gun = gun;
    // For an unlisted gun, -1 makes the fallback in ApplyAttachments fail too. Keeping the old
    // value would fit this gun with the previous gun's entry.
    WeaponID = Data().WeaponOfGun(gunId) ? Data().GetCustomizerID(gunId) : -1;
    AttachmentsIds = ids;
    ApplyAttachments();
}

bool zv_CustomizerWeapon::RenderIsAttachment(const GameObject& model) const {
    const auto* attachments = Object().GetComponent<CustomizerAttachments>();
    return attachments && attachments->RenderIsAttachment(model);
}

void zv_CustomizerWeapon::Send(int gunId) {
    if (isFPWeapon && SendCustomizerSync) SendCustomizerSync(gunId, zv_CustomizerData::CompileArray(AttachmentsIds));
}

void zv_CustomizerWeapon::SyncToOthers(int gunId) {
    cachedGunId = gunId;
    LoadAttachments();
    ApplyAttachments();
    Send(gunId);
    isSync = true;
}

void zv_CustomizerWeapon::OnNewPlayerEnter() {
    if (!isFPWeapon || !isSync || !IsAttached()) return;
    // Uses the id last synced, then the gun's own, then 0.
    Send(cachedGunId >= 0 ? cachedGunId : (Gun ? Gun->GunID : 0));
}

void zv_CustomizerWeapon::ForceApplySavedAttachments() {
    if (!IsAttached()) return;
    isSync = false;
    LoadAttachments();
    ApplyAttachments();
    // SyncToOthers loads and applies once more, then sets isSync again, so the next OnEnable
    // doesn't send a second time unless the gun was put away.
    if (isFPWeapon) SyncToOthers(Gun ? Gun->GunID : cachedGunId);
}

void zv_CustomizerWeapon::OnEnable() {
    // Gun must be set before the component is enabled, or nothing is sent on that occasion.
    if (isSync || !isFPWeapon || !Gun) return;
    SyncToOthers(Gun->GunID);
}

void zv_CustomizerWeapon::OnUpdate() {
    if (!HeldGun) return;
    const int gunId = HeldGun();
    // Runs each frame but acts only when the held gun changes; a negative id, for no gun, leaves
    // the last one shown.
    if (gunId < 0 || gunId == cachedGunId) return;
    const auto& lines = GetWorld().Service<zv_CustomizerSelection>().Lines;
    const auto line = lines.find(gunId);
    // No gun is passed, so only the model changes and no modifiers are applied here.
    ShowGun(gunId, nullptr, line == lines.end() ? AttachmentIds{} : line->second);
}

void zv_CustomizerWeapon::OnDisable() {
    isSync = false;
    if (auto* attachments = Object().GetComponent<CustomizerAttachments>()) {
        // Makes the default magazines be worked out anew the next time the model is fitted.
        attachments->defaultMagazinesResolved = false;
    }
}

}  // namespace pelmix::shooter
