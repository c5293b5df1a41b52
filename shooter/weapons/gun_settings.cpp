/*
 * Builds the first-person guns and hands them to the gun manager. MakeGun creates one hidden gun
 * object, fills its fields from the "Weapons" resource with the weapon list and the class defaults
 * behind it, and hangs a muzzle, an animation and any scope or launcher on it. MakeGunSet runs it
 * for each id in the weapon list, registers the results with the manager, and settles the four
 * equipped slots in two passes: defaults first, then the lobby's loadout over them.
 */
#include "shooter/weapons/gun_settings.h"

#include <algorithm>

#include "shooter/loadout/class_loadouts.h"

#include "shooter/engine/scene.h"
#include "shooter/weapons/grenade_launcher.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/sniper_scope.h"
#include "shooter/weapons/weapon_motion.h"

namespace pelmix::shooter {

namespace {
float Read(const JsonValue& settings, const char* name, float fallback) {
    return static_cast<float>(settings[name].AsDouble(fallback));
}
// The type of the fallback picks the overload: 1 reads an integer, 1.f reads a float. A new
// fractional setting therefore needs a float fallback.
int Read(const JsonValue& settings, const char* name, int fallback) {
    return static_cast<int>(settings[name].AsInt(fallback));
}

// Each clip's present value is its own fallback, so a clip that the settings don't name keeps the
// length it had before the call.
void ReadClips(const JsonValue& settings, WeaponClips& clips) {
    clips.Draw = Read(settings, "Draw", clips.Draw);
    clips.Hide = Read(settings, "Hide", clips.Hide);
    clips.Fire = Read(settings, "Fire", clips.Fire);
    clips.AimFire = Read(settings, "AimFire", clips.AimFire);
    clips.QuickFire = Read(settings, "QuickFire", clips.QuickFire);
    clips.Reload = Read(settings, "Reload", clips.Reload);
    clips.StartReload = Read(settings, "StartReload", clips.StartReload);
    clips.Insert = Read(settings, "Insert", clips.Insert);
    clips.EndReload = Read(settings, "EndReload", clips.EndReload);
}
}  // namespace

zv_Gun& MakeGun(GameObject& parent, int gunId, IWeaponOwner* owner) {
    World& world = parent.GetWorld();
    RegisterWeaponComponents(world);
    const zv_GunInfo& info = GameDataOf(world).GetWeapon(gunId);
    const JsonValue* all = world.Service<Resources>().Json("Weapons");
    // Without the resource an empty object stands in, and every read below ends at its fallback.
    const JsonValue& settings = all ? (*all)[info.Name] : JsonValue::Object();
    GameObject& object = world.CreateObject(info.Name, &parent);
    object.SetActive(false);
    // Set before AimPosition and the muzzle are read, since both are worked out from this local
    // position.
    object.SetLocalPosition(ReadVec3(settings["position"]));
    auto& gun = object.AddComponent<zv_Gun>();
    gun.GunID = gunId;
    gun.Owner = owner;
    // The settings win, then a positive magazine from the weapon list, then the class default.
    // With no setting, a listed Magazine of 30 gives 30, while 0 keeps the gun's own value.
    // bulletSpeed follows the same order.
    gun.bulletsPerClip = Read(settings, "bulletsPerClip", info.Magazine > 0 ? info.Magazine : gun.bulletsPerClip);
    gun.numberOfClips = Read(settings, "numberOfClips", gun.numberOfClips);
    gun.maxNumberOfClips = Read(settings, "maxNumberOfClips", gun.maxNumberOfClips);
    gun.bulletSpeed = Read(settings, "bulletSpeed", info.BulletSpeed > 0 ? info.BulletSpeed : gun.bulletSpeed);
    gun.bulletDropFactor = Read(settings, "bulletDropFactor", gun.bulletDropFactor);
    gun.reloadPer = static_cast<ReloadPer>(Read(settings, "reloadPer", static_cast<int>(ReloadPer::Magazine)));
    gun.pelletsPerShot = Read(settings, "pelletsPerShot", gun.pelletsPerShot);
    gun.roundsPerBurst = Read(settings, "roundsPerBurst", gun.roundsPerBurst);
    gun.lagBetweenBurst = Read(settings, "lagBetweenBurst", gun.lagBetweenBurst);
    gun.DelayFire = Read(settings, "DelayFire", gun.DelayFire);
    gun.RecoilAmount = Read(settings, "RecoilAmount", gun.RecoilAmount);
    gun.RecoilSpeed = Read(settings, "RecoilSpeed", gun.RecoilSpeed);
    gun.aimZoom = Read(settings, "aimZoom", gun.aimZoom);
    gun.CanAuto = settings["CanAuto"].AsBool(gun.CanAuto);
    gun.CanSemi = settings["CanSemi"].AsBool(gun.CanSemi);
    gun.CanSingle = settings["CanSingle"].AsBool(gun.CanSingle);
    gun.grenade = settings["grenade"].AsString();
    gun.FireSound = settings["FireSound"].AsString(info.Sound);
    // Anything but a list leaves the default spread in place.
    if (const JsonValue& range = settings["spreadMinMax"]; range.IsList()) {
        gun.spreadMinMax = {static_cast<float>(range.At(0).AsDouble(1)), static_cast<float>(range.At(1).AsDouble(3))};
    }
    // Without a setting of its own the aimed position equals the resting one, so aiming doesn't
    // shift the gun.
    gun.AimPosition = ReadVec3(settings["AimPosition"], object.LocalPosition());
    GameObject& muzzle = world.CreateObject("Muzzle", &object);
    // The setting is measured from the gun's parent, so the gun's own offset is taken off. With
    // the gun at (0.2, -0.2, 0.3), the default (0, 0, 0.5) becomes (-0.2, 0.2, 0.2) under the gun.
    muzzle.SetLocalPosition(ReadVec3(settings["muzzle"], {0, 0, 0.5f}) - object.LocalPosition());
    gun.muzzlePoint = &muzzle;
    auto& animation = object.AddComponent<zv_WeaponAnimation>();
    animation.ParentGun = &gun;
    animation.gunType = info.Type;
    // Goes in before ReadClips, which uses it as the fallback; after it, it would overwrite a
    // "Reload" from the settings.
    animation.Clips.Reload = info.ReloadTime;
    ReadClips(settings["clips"], animation.Clips);
    gun.Animation = &animation;
    if (info.Type == GunType::Sniper) object.AddComponent<zv_SniperScope>();
    if (info.Type == GunType::Launcher) {
        auto& launcher = object.AddComponent<zv_GrenadeLauncher>();
        launcher.explosionRadious = Read(settings, "explosionRadius", launcher.explosionRadious);
        gun.customWeapon = &launcher;
    }
    return gun;
}

// The manager's Owner must be set before the call, because the pivots and every gun receive it
// here.
void MakeGunSet(zv_GunManager& manager, GameObject& camera) {
    World& world = camera.GetWorld();
    GameObject& parent = MakeWeaponPivots(camera, manager.Owner, &manager);
    const zv_GameData& data = GameDataOf(world);
    std::vector<zv_Gun*> guns;
    for (int id = 0; id < static_cast<int>(data.AllWeapons.size()); ++id) {
        zv_Gun& gun = MakeGun(parent, id, manager.Owner);
        manager.AddGun(gun);
        guns.push_back(&gun);
        for (int slot = 0; slot < zv_GunManager::SlotCount; ++slot) {
            // A gun takes the first empty slot that it fits and then stops, so one gun fills at
            // most one slot in this pass. Slots filled before the call are kept, and list order
            // decides between two guns of the same kind.
            if (!manager.PlayerEquip[slot] && data.weaponSlotRuler.CanBeOnSlot(data.AllWeapons[id].Type, slot)) {
                manager.PlayerEquip[slot] = &gun;
                break;
            }
        }
    }
    // The class's loadout that the lobby chose, slot by slot where the gun fits.
    if (const auto& equip = world.Service<zv_SpawnLoadout>().Equip) {
        for (int slot = 0; slot < std::min<int>(zv_GunManager::SlotCount, 4); ++slot) {
            const int id = (*equip)[static_cast<size_t>(slot)];
            // An id out of range, such as -1, or a gun that the slot doesn't admit leaves that
            // slot's default gun in place.
            if (id >= 0 && id < static_cast<int>(guns.size()) &&
                data.weaponSlotRuler.CanBeOnSlot(data.AllWeapons[id].Type, slot)) {
                manager.PlayerEquip[slot] = guns[static_cast<size_t>(id)];
            }
        }
    }
}

}  // namespace pelmix::shooter
