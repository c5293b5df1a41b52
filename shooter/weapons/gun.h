// The gun in the local player's first-person hands: when a shot leaves and where to, the fire modes, spread and
// aim, the magazine and spare ammunition, magazine and round-by-round reloads (cut by a switch and resumed), thrown
// grenades, the knife's swing and the launcher. Only the owner of a player runs one; other peers see a copy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/game_data.h"
#include "shooter/weapons/weapon_animation.h"
#include "shooter/weapons/weapon_owner.h"

namespace pelmix::shooter {

class zv_Gun;
class zv_GunManager;
class zv_NetworkGun;
struct zv_EventHandler;

// A weapon that takes over firing from the gun: the grenade launcher.
class zv_CustomGunBase : public zv_KilnBehaviour {
public:
    virtual void Initialitate(zv_Gun& gun) = 0;
    virtual void OnFireDown() = 0;
    virtual void OnFire() = 0;
    virtual void TPFire(zv_NetworkGun& networkGun, const PropertyTable& data) = 0;
};

class zv_GunBase : public zv_KilnBehaviour {
public:
    enum class FireType { Undefined = 0, Auto = 1, Single = 2, Semi = 3 };

    int GunID = 0;
    bool isAiming = false, isFiring = false;

    // The weapon list's entry of `GunID`, looked up once.
    const zv_GunInfo& Info();
    void SetInfo(const zv_GunInfo& info) { _info = info, _hasInfo = true; }
    int bulletsLeft() const { return _bulletsLeft; }
    // Tells the hub of the new count.
    void SetBulletsLeft(int bullets);
    virtual FireType GetFireType() = 0;

private:
    zv_GunInfo _info;
    bool _hasInfo = false;
    int _bulletsLeft = 0;
};

// A lower and an upper bound of the spread.
struct SpreadRange {
    float x = 1, y = 3;
};

enum class BulletInstanceMethod { Pooled = 0, Instanced = 1 };
enum class ReloadPer { Bullet = 0, Magazine = 1 };

class zv_Gun : public zv_GunBase {
public:
    // Settings that a weapon's template gives; the defaults of one that gives none.
    zv_CustomGunBase* customWeapon = nullptr;
    float CrossHairScale = 8;
    BulletInstanceMethod bulletInstanceMethod = BulletInstanceMethod::Pooled;
    std::string BulletName = "Bullet";
    // The projectile of a grenade or a launcher.
    std::string grenade;
    GameObject* muzzlePoint = nullptr;
    Vec3 AimPosition, aimRotation;
    bool useSmooth = true;
    float AimSmooth = 8;
    std::string shakerPresent;
    float aimZoom = 50;
    bool CanAuto = true, CanSemi = true, CanSingle = true;
    int pelletsPerShot = 10;
    float delayForSecondFireSound = 0.45f;
    int roundsPerBurst = 3;
    float lagBetweenBurst = 0.5f;
    std::vector<GameObject*> OnAmmoLauncher;
    bool ThrowByAnimation = false;
    int impactForce = 50;
    float bulletSpeed = 200;
    float bulletDropFactor = 1;
    bool AutoReload = true;
    bool m_AllowQuickFire = true;
    ReloadPer reloadPer = ReloadPer::Magazine;
    int bulletsPerClip = 50, numberOfClips = 5, maxNumberOfClips = 10;
    float DelayFire = 0.85f;
    float delayFireOnSprinting = 0.12f;
    SpreadRange spreadMinMax;
    float spreadAimMultiplier = 0.5f;
    float spreadPerSecond = 0.2f;
    float spread = 0;
    float decreaseSpreadPerSec = 0.5f;
    float RecoilAmount = 5, RecoilSpeed = 2;
    bool SoundReloadByAnim = false;
    std::string TakeSound, FireSound, DryFireSound, ReloadSound, ReloadSound2, ReloadSound3;

    // Bonuses of the weapon customizer.
    float extraWeight = 0, extraRecoil = 0, extraAimSpeed = 0, extraReloadTime = 0, extraBulletSpeed = 0;
    int extraRange = 0, extraDamage = 0, extraBullets = 0;
    float extraZoom = 0, extraSpread = 0;

    // Run-time state.
    int m_remainingClips = 0;
    double nextFireTime = 0;
    double lastShotTime = -1000;
    bool pendingFirstShot = false;
    bool m_canFire = false, m_canAim = false;
    bool m_enable = true;
    bool canBeTakenWhenIsEmpty = true;
    bool alreadyKnife = false, grenadeFired = false, isBursting = false, isReloading = false, inReloadMode = false;
    bool lastAimState = false;
    bool HaveInfinityAmmo = false;
    bool BlockAimFoV = false;
    AmmunitionType AmmoType = AmmunitionType::Bullets;
    GunType currentGunType = GunType::None;
    PlayerFPState FPState = PlayerFPState::Idle;
    SpreadRange defaultSpreadRange;
    float currentZoom = 70;
    float cameraFov = 70;
    Vec3 DefaultPos;
    Quat defaultRotation;
    BulletData BulletSettings;
    GameObject* instancedBullet = nullptr;
    // When the last round left, for the tracer and the muzzle flash.
    double LastShotAt = -1000;
    // The shots fired since the gun was made, for tests and the view's muzzle flash.
    int ShotsFired = 0;

    IWeaponOwner* Owner = nullptr;
    zv_GunManager* Manager = nullptr;
    zv_WeaponAnimation* Animation = nullptr;

    GunType WeaponType();
    GunType OriginalWeaponType() { return Info().Type; }
    int Damage() { return Info().Damage + extraDamage; }
    int Range() { return Info().Range + extraRange; }
    float ReloadTime() { return Info().ReloadTime + extraReloadTime; }
    float WeaponWeight() { return Info().Weight + extraWeight; }
    float WeaponRecoil() const { return RecoilAmount + extraRecoil; }
    float AimSpeed() const { return AimSmooth + extraAimSpeed; }
    float BulletSpeed() const { return bulletSpeed + extraBulletSpeed; }
    float Zoom() const { return aimZoom + extraZoom; }
    float MaxSpread() const { return extraSpread; }
    int BulletsPerMagazine() const { return bulletsPerClip + extraBullets; }
    int CompactClips() const;
    float BaseSpread() const;
    int RemainingClips() const { return m_remainingClips; }

    FireType GetFireType() override;
    bool CanFire();
    bool FireWhileRun();
    bool CanAiming();
    bool FireRatePassed();
    bool AllowQuickFire() { return m_AllowQuickFire && bulletsLeft() >= 1 && FireRatePassed(); }

    // Once, before first use; a gun already set up does nothing.
    void Initialized();
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Input, read each frame while the gun is active; headless players and tests call the same steps.
    void InputUpdate();
    // The touch screen's firing by itself, when the game data has it on and the scene has its component.
    void HandleAutoFire();
    void SingleFire();
    void LoopFire();
    void GunTypeFire();
    void ChangeTypeFire();
    void CancelFiring() { isFiring = false; }
    void SetToAim();
    void OnRoundEnd() { m_enable = false; }
    void DrawComplete();

    // Ammunition and reloads.
    void Setup(bool initial);
    bool CanReload();
    void Reload(float delay);
    void CancelReloading();
    float GetReloadTime();
    void FillMagazine();
    void AddBullet(int bullet);
    void FinishReload();
    void PlayReloadAudio(int part);
    void CheckBullets();
    bool OnPickUpAmmo(int bullets, int projectiles, int gunID);
    void SetInifinityAmmo(bool infinity);
    bool IsOutOfAmmo() const { return bulletsLeft() <= 0 && m_remainingClips < 1; }
    bool CanBeTaken() const { return canBeTakenWhenIsEmpty || bulletsLeft() > 0 || m_remainingClips > 0; }
    // Answers how long the gun takes to be put away.
    float DisableWeapon(bool isFastKill);

    // Grenades, the knife and the quick actions.
    void GrenadeFire(bool fastFire);
    Routine ThrowGrenade(bool fastFire, bool useDelay);
    void FireOneProjectile(Vec3 direction, Vec3 origin);
    Routine FastGrenadeFire(std::function<void()> callBack);
    float KnifeFire(bool quickFire);
    void QuickMelee(std::function<void()> callBack);

    // Shots.
    void MachineGunFire();
    void ShotgunFire();
    void SniperFire();
    void FireOneShot();
    void OnFireCommons();
    void BuildBulletData();
    struct BulletPosition {
        Vec3 Origin;
        Quat Rotation;
        Vec3 HitPoint;
    };
    BulletPosition GetBulletPosition();
    void Kick();

    // The layers a shot of this gun strikes.
    LayerMask HitLayers();

private:
    Routine BurstFire();
    Routine DoReload(float delay);
    Routine KnifeCooldown();
    Routine QuickMeleeSequence(std::function<void()> callBack);
    void Aim();
    void DetermineUpperState();
    void SpreadStep();
    void PlaySound(const std::string& name, float pitch = 1);
    void Notify(const std::string& message);
    double Now() const;
    Vec3 MuzzlePosition();

    bool _setUp = false;
    RoutineId _reload, _cancelFiring, _firstShot;
    zv_EventHandler* _hub = nullptr;
    std::shared_ptr<std::function<void()>> _roundEnd;
};

}  // namespace pelmix::shooter
