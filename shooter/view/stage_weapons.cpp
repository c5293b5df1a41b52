#include "shooter/view/stage_weapons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shooter/engine/character.h"
#include "shooter/engine/scene.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/gun_settings.h"
#include "shooter/weapons/loadout_display.h"
#include "shooter/weapons/pick_ups.h"

namespace pelmix::shooter {

namespace {
// How long a muzzle flash shows after a shot.
constexpr double FlashTime = 0.05;
// A tracer is drawn over the last stretch of a bullet's way, no longer than this.
constexpr float TracerLength = 14;
constexpr double TracerShowTime = 0.09;
// A bullet is drawn while it flies, up to this long: a slow round's tracer goes out to where it is aimed.
constexpr double TracerFlightTime = 0.6;
// A shot whose first frame comes later than this is not drawn any more.
constexpr double TracerLate = 0.5;

class StageOwner : public IWeaponOwner {
public:
    StageOwner(GameObject& root, GameObject& camera) : _root(root), _camera(camera) {}
    GameObject& PlayerRoot() override { return _root; }
    GameObject& PlayerCamera() override { return _camera; }
    Vec3 Velocity() const override {
        const auto* capsule = _root.GetComponent<CharacterCapsule>();
        return capsule ? capsule->Velocity() : Vec3{};
    }
    int LocalViewID() const override { return 201000; }
    ZORVPlayer LocalActor() const override { return {"Player", &_root, true, true, Team::Team1, nullptr, 201000}; }
    std::string NickName() const override { return "Player"; }

private:
    GameObject& _root;
    GameObject& _camera;
};

// On the body of an adopted set: tells the set when that body goes.
class GoneWatch : public Component {
public:
    std::weak_ptr<bool> Gone;
    void OnDestroy() override {
        if (const auto gone = Gone.lock()) *gone = true;
    }
};
}  // namespace

StageWeapons::StageWeapons(World& world, GameObject& player, GameObject& camera) : _world(world), _camera(camera) {
    _owner = std::make_unique<StageOwner>(player, camera);
    RegisterWeaponComponents(world);
    _loadout = &world.CreateObject("Loadout").AddComponent<zv_WeaponLoadoutUI>();
    _manager = &player.AddComponent<zv_GunManager>();
    _manager->Owner = _owner.get();
    MakeGunSet(*_manager, camera);
}

StageWeapons::StageWeapons(World& world, zv_GunManager& manager, GameObject& camera)
    : _world(world), _camera(camera), _manager(&manager), _adopted(true) {
    _loadout = &world.CreateObject("Loadout").AddComponent<zv_WeaponLoadoutUI>();
    _loadout->Object().AddComponent<GoneWatch>().Gone = _loadoutGone;
    auto& watch = manager.Object().AddComponent<GoneWatch>();
    watch.Gone = _gone;
    _watch = &watch;
}

StageWeapons::~StageWeapons() = default;

void StageWeapons::Release() {
    // The guns stay their player's; the strip goes.
    if (_adopted && _loadout && !*_loadoutGone) _world.Destroy(_loadout->Object());
    _loadout = nullptr;
    if (_watch && !*_gone) _watch->Object().Destroy(*_watch);
    _watch = nullptr;
}

void StageWeapons::AddShootingCopy(GameObject& mannequin, Vec3 target, double interval) {
    // The third-person rifle in the right hand, and its muzzle ahead of it.
    GameObject& hand = *mannequin.Find("LowerArmRight");
    GameObject& rifle = _world.CreateObject("ThirdPersonRifle", &hand);
    rifle.SetLocalPosition({0, -0.12f, 0.25f});
    auto& look = rifle.AddComponent<Visual>();
    look.Size = {0.06f, 0.09f, 0.62f};
    look.Color = "#30343a";
    GameObject& muzzle = _world.CreateObject("Muzzle", &rifle);
    muzzle.SetLocalPosition({0, 0.02f, 0.34f});
    _copy = &rifle.AddComponent<zv_NetworkGun>();
    _copy->LocalGun = _manager->GetGunOnListById(GameDataOf(_world).GetWeaponID("Rifle"));
    _copy->MuzzleFlash = &muzzle;
    _copyTarget = target;
    _copyInterval = interval;
    _copyNext = _world.Time().Time + interval;
}

void StageWeapons::Frame() {
    if (!_copy || _world.Time().Time < _copyNext) return;
    _copyNext = _world.Time().Time + _copyInterval;
    _copy->Fire(_copyTarget, {0, 0, 1});
}

DrawnGunPose PoseOf(std::string_view state, float progress, Vec3 rest) {
    DrawnGunPose pose{rest};
    if (state == "Draw" || state == "Hide") {
        const float down = state == "Draw" ? 1 - progress : progress;
        pose.Offset.y -= 0.3f * down;
    } else if (state == "Reload" || state == "StartReload" || state == "Insert") {
        // The gun rests by the view's lower edge: turned down to its magazine, it is lifted and drawn in toward the
        // middle by as much as its muzzle drops, and back at the reload's end.
        const float swing = std::sin(std::numbers::pi_v<float> * progress);
        pose.Pitch = 15 * swing;
        pose.Offset.y += 0.04f * swing;
        pose.Offset.x -= 0.05f * swing;
    } else if (state == "Fire" || state == "AimFire") {
        pose.Offset.z -= 0.03f * (1 - progress);
    }
    return pose;
}

zv_Gun* StageWeapons::Current() const {
    zv_Gun* current = _manager->GetCurrentWeapon();
    if (!_manager->Switching() || (current && current->Object().ActiveSelf())) return current;
    for (zv_Gun* gun : _manager->AllGuns) {
        if (gun && gun->Object().ActiveSelf()) return gun;
    }
    return current;
}

Vec3 StageWeapons::WeaponOffset() const {
    zv_Gun* gun = Current();
    if (!gun) return {0, -1, 0};
    // Where the gun sits before the camera, its pivots' bob, sway and sprint pose included.
    const Vec3 offset = _camera.InverseTransformPoint(gun->Object().Position());
    if (!gun->Animation) return offset;
    return PoseOf(gun->Animation->State, gun->Animation->StateProgress(), offset).Offset;
}

Quat StageWeapons::WeaponTurn() const {
    zv_Gun* gun = Current();
    return gun ? _camera.Rotation().Inverse() * gun->Object().Rotation() : Quat{};
}

float StageWeapons::AimProgress() const {
    zv_Gun* gun = Current();
    if (!gun) return 0;
    const Vec3 way = gun->AimPosition - gun->DefaultPos;
    const float length = way.Length();
    if (length < 1e-4f) return gun->isAiming ? 1.f : 0.f;
    const Vec3 come = gun->Object().LocalPosition() - gun->DefaultPos;
    return std::clamp(Dot(come, way) / (length * length), 0.f, 1.f);
}

Vec3 StageWeapons::AimOffset() const {
    zv_Gun* gun = Current();
    if (!gun || !gun->Object().Parent()) return {};
    return _camera.InverseTransformPoint(gun->Object().Parent()->TransformPoint(gun->AimPosition));
}

float StageWeapons::WeaponPitch() const {
    zv_Gun* gun = Current();
    if (!gun || !gun->Animation) return 0;
    return PoseOf(gun->Animation->State, gun->Animation->StateProgress(), {}).Pitch;
}

bool StageWeapons::MuzzleFlash() const {
    zv_Gun* gun = Current();
    return gun && gun->Animation && gun->Animation->State == "Fire" &&
           _world.Time().Time - gun->Animation->StateStart < FlashTime;
}

std::vector<Vec3> StageWeapons::Trail(bool own) const {
    zv_Gun* gun = Current();
    GameObject* last = own ? (gun ? gun->instancedBullet : nullptr) : (_copy ? _copy->LastBullet : nullptr);
    double shot = own ? (gun ? gun->LastShotAt : -1000) : (_copy ? _copy->LastShotTime : -1000);
    return TracerOf(_world, last, shot, own ? &_ownShown : &_copyShown);
}

std::vector<Vec3> TracerOf(const World& world, GameObject* last, double shot, TracerShown* shown) {
    // A tracer stays a moment after its bullet struck, so that the eye catches it.
    const double since = world.Time().Time - shot;
    const bool due = shown && shown->ShotAt != shot && since < TracerLate;
    const bool flying = last && last->ActiveSelf() && since < TracerFlightTime;
    if (!due && !flying && since > TracerShowTime) return {};
    const zv_Bullet* bullet = last ? last->GetComponent<zv_Bullet>() : nullptr;
    if (!bullet) return {};
    Vec3 end = last->Position();
    Vec3 way = end - bullet->StartPosition;
    float length = way.Length();
    if (length < 0.01f && !bullet->hasHit) {
        // Fired in this frame, before its first step: the stretch it flies in the tracer's moment.
        const float speed = bullet->velocity.Length();
        if (speed < 0.01f) return {};
        length = std::min(TracerLength, speed * static_cast<float>(TracerShowTime));
        way = bullet->velocity * (length / speed);
        end = bullet->StartPosition + way;
    }
    if (length < 0.01f) return {};
    Vec3 start = length > TracerLength ? end - way * (TracerLength / length) : bullet->StartPosition;
    std::vector<Vec3> points;
    for (int i = 0; i <= 6; ++i) points.push_back(Lerp(start, end, static_cast<float>(i) / 6));
    if (shown) shown->ShotAt = shot;
    return points;
}

}  // namespace pelmix::shooter
