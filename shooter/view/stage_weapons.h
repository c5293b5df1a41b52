// The guns of the player whom the stage walks, and another player's copy that shows his shots: what the weapon view,
// the tracers and the ammunition panel read each frame.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "shooter/weapons/grenade_launcher.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {

class zv_Bullet;
class zv_WeaponLoadoutUI;

// The drawn gun's place before the weapon camera and its downward turn in degrees, for a pose of its animation at
// `progress` (0 to 1) from its rest place: drawn and hidden it comes up from and goes down out of view; a reload turns
// it down to its magazine while raising it, so that it never leaves the view.
struct DrawnGunPose {
    Vec3 Offset;
    float Pitch = 0;
};
DrawnGunPose PoseOf(std::string_view state, float progress, Vec3 rest);

// The shot whose tracer was drawn last, by the one who draws it.
struct TracerShown {
    double ShotAt = -1000;
};

// The tracer of a bullet fired at `shotAt`: the newest stretch of its path while it flies (for a while) and a moment
// after it was fired; none after that, nor of an object that is no bullet. A bullet that has not moved yet is drawn
// along its way out. With `shown`, a shot not drawn yet is drawn once however late its first frame comes, which a slow
// machine's frames, longer than that moment, would otherwise skip.
std::vector<Vec3> TracerOf(const World& world, GameObject* bullet, double shotAt, TracerShown* shown = nullptr);

class StageWeapons {
public:
    // The player's guns under his camera, the rifle drawn.
    StageWeapons(World& world, GameObject& player, GameObject& camera);
    // A player's own guns, which his set-up gave him under that camera: drawn, not made.
    StageWeapons(World& world, zv_GunManager& manager, GameObject& camera);
    ~StageWeapons();
    // Before an adopted set goes while its world stays: its loadout strip goes too.
    void Release();
    // An adopted set whose player's body has gone, as on a reconnect that respawns it, or whose strip went with the
    // match's scene: nothing of it may be read.
    bool Gone() const { return *_gone || *_loadoutGone; }

    // A mannequin that holds a rifle and shows another player's shots toward `target`, one every `interval` seconds.
    void AddShootingCopy(GameObject& mannequin, Vec3 target, double interval);
    void Frame();

    zv_GunManager& Manager() { return *_manager; }
    const zv_WeaponLoadoutUI& Loadout() const { return *_loadout; }
    // The gun in his hands. A switch names the next gun current at once, while the one put away stays in hand until
    // the next is taken: the view and the panel show the gun he holds, and a gun's key does nothing before it changes.
    // Out of a switch it is the current gun, whatever other gun was left shown.
    zv_Gun* Current() const;
    // Where the drawn gun sits before the weapon camera, and how far it is turned down, from its pose.
    Vec3 WeaponOffset() const;
    float WeaponPitch() const;
    // How far the gun has come from its rest toward its aim pose, 0 to 1, and the aim pose before the camera.
    float AimProgress() const;
    Vec3 AimOffset() const;
    // How the gun is turned before the camera by its pivots.
    Quat WeaponTurn() const;
    bool MuzzleFlash() const;
    // The newest flying bullet's path of this player's own, and of the copy's.
    std::vector<Vec3> OwnTrail() const { return Trail(true); }
    std::vector<Vec3> CopyTrail() const { return Trail(false); }

private:
    std::vector<Vec3> Trail(bool own) const;
    mutable TracerShown _ownShown, _copyShown;

    World& _world;
    GameObject& _camera;
    std::unique_ptr<IWeaponOwner> _owner;
    zv_GunManager* _manager = nullptr;
    zv_WeaponLoadoutUI* _loadout = nullptr;
    zv_NetworkGun* _copy = nullptr;
    bool _adopted = false;
    std::shared_ptr<bool> _gone = std::make_shared<bool>(false);
    // The strip's object belongs to the match's scene, which may unload before the set lets it go.
    std::shared_ptr<bool> _loadoutGone = std::make_shared<bool>(false);
    Component* _watch = nullptr;
    Vec3 _copyTarget;
    double _copyInterval = 0, _copyNext = 0;
};

}  // namespace pelmix::shooter
