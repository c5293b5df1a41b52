/*
 * Drives the local player's gun from input to bullet. Each update reads the input first, then
 * moves the gun towards its aim pose, picks the upper body's state and steps the spread. A trigger
 * press or hold passes through SingleFire or LoopFire to GunTypeFire, which picks the firing
 * method for the current type; those methods use FireOneShot for the bullet and OnFireCommons for
 * ammunition, timing and recoil. They share nextFireTime, the reload and burst flags and the
 * rounds left. Initialized must have run before any of this, as it sets the event hub.
 */
#include "shooter/weapons/gun.h"

#include <algorithm>

#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_input.h"
#include "shooter/core/sounds.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/sound.h"
#include "shooter/weapons/auto_fire.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {

namespace {
// How long a press of a single-shot gun counts as firing, for spread and the upper body.
constexpr double FiringHold = 0.12;
// How far a shot looks ahead for a wall in front of the barrel, and for what it aims at.
constexpr float NearWall = 5, FarAim = 500, UnaimedReach = 100;
}  // namespace

const zv_GunInfo& zv_GunBase::Info() {
    // The info is copied on first use, so a later change of GunID does not show in it.
    if (!_hasInfo) {
        _info = GameDataOf(GetWorld()).GetWeapon(GunID);
        _hasInfo = true;
    }
    return _info;
}

void zv_GunBase::SetBulletsLeft(int bullets) {
    _bulletsLeft = bullets;
    if (IsAttached()) GetWorld().Service<zv_EventHandler>().DispatchLocalPlayerAmmoUpdate(bullets);
}

double zv_Gun::Now() const {
    return GetWorld().Time().Time;
}

GunType zv_Gun::WeaponType() {
    // Taken from the info once; after that ChangeTypeFire may move it. WeaponType is therefore the
    // current fire mode, while Info().Type stays what the weapon is.
    if (currentGunType == GunType::None) currentGunType = Info().Type;
    return currentGunType;
}

int zv_Gun::CompactClips() const {
    int perMagazine = BulletsPerMagazine();
    // Here m_remainingClips counts rounds: 100 rounds at 30 a magazine make 3. A magazine size of
    // 0 gives 0 and not a division by zero.
    return perMagazine > 0 ? m_remainingClips / perMagazine : 0;
}

float zv_Gun::BaseSpread() const {
    bool crouching = Owner && Owner->State() == PlayerState::Crouching;
    return crouching ? spreadMinMax.x * 0.5f : spreadMinMax.x;
}

zv_GunBase::FireType zv_Gun::GetFireType() {
    switch (WeaponType()) {
        case GunType::Machinegun: return FireType::Auto;
        case GunType::Burst: return FireType::Semi;
        case GunType::Knife: return FireType::Undefined;
        default: return FireType::Single;
    }
}

bool zv_Gun::FireWhileRun() {
    return GameDataOf(GetWorld()).CanFireWhileRunning || !Owner || Owner->State() != PlayerState::Running;
}

bool zv_Gun::CanFire() {
    // A knife needs no rounds, but the draw, reload and running rules hold for it too.
    return (WeaponType() == GunType::Knife || bulletsLeft() >= 1) && m_canFire && !isReloading && FireWhileRun();
}

bool zv_Gun::CanAiming() {
    GunType type = WeaponType();
    if (type == GunType::Grenade || type == GunType::Knife) return false;
    if (Owner && Owner->BlocksAimWhileRunning() && Owner->State() == PlayerState::Running) return false;
    return m_canAim;
}

bool zv_Gun::FireRatePassed() {
    // Reads nextFireTime as the time of the last shot: with a rate of 1 and a shot at 10, it turns
    // true after 11. The built-in firing methods keep the time of the next shot there instead, so
    // they do not use this test.
    return Now() - nextFireTime > Info().FireRate;
}

LayerMask zv_Gun::HitLayers() {
    return GameDataOf(GetWorld()).TagsAndLayerSettings().LocalPlayerHitableLayers;
}

void zv_Gun::OnCreate() {
    zv_GunBase::OnCreate();
    Initialized();
}

void zv_Gun::Initialized() {
    // OnCreate and OnEnable both call this; whichever comes first does the work, and later calls
    // must not save an altered spread as the default.
    if (_setUp) return;
    _setUp = true;
    _hub = &GetWorld().Service<zv_EventHandler>();
    if (!Animation) Animation = Object().GetComponent<zv_WeaponAnimation>();
    if (Animation) Animation->ParentGun = this;
    cameraFov = Owner ? Owner->DefaultCameraFOV() : cameraFov;
    // Aim rewrites spreadMinMax on every update, so the original range is kept here to scale from.
    defaultSpreadRange = spreadMinMax;
    AmmoType = GameDataOf(GetWorld()).AmmoType;
    Setup(false);
    // The custom weapon comes last, so it is handed a gun that is already set up.
    if (customWeapon) customWeapon->Initialitate(*this);
}

void zv_Gun::OnEnable() {
    // The hub is used further down, so setup must be done first.
    Initialized();
    PlaySound(TakeSound);
    if (Owner) Owner->WeaponDrawn(Object());
    // A delayed first shot may have been pending when the gun was put away; left true, this flag
    // would block SingleFire and LoopFire.
    pendingFirstShot = false;
    // Firing stays off until DrawComplete, which runs at once when there is no animation.
    m_canFire = false;
    if (Animation) {
        float drawTime = Animation->PlayTakeIn();
        zv_Extensions::InvokeAfter(*this, drawTime, [this] { DrawComplete(); });
    } else {
        DrawComplete();
    }
    // The hub has a single slot for this callback, and OnDisable empties it. When guns are
    // switched, the old one must be disabled before the new one is enabled, or it would clear the
    // new gun's handler.
    _hub->onAmmoPickUp = [this](int bullets, int projectiles, int gunId) {
        return OnPickUpAmmo(bullets, projectiles, gunId);
    };
    auto token = _hub->onRoundEnd.Add([this] { OnRoundEnd(); });
    // Keeps the removal of this subscription for OnDisable, so that each enable has one matching
    // removal.
    _roundEnd = std::make_shared<std::function<void()>>([hub = _hub, token] { hub->onRoundEnd.Remove(token); });
    for (GameObject* loaded : OnAmmoLauncher) loaded->SetActive(true);
}

void zv_Gun::OnDisable() {
    if (_hub) _hub->onAmmoPickUp = nullptr;
    if (_roundEnd) (*_roundEnd)(), _roundEnd.reset();
    alreadyKnife = false;
    // An interrupted reload is remembered in inReloadMode, and DrawComplete takes it up when the
    // gun is drawn again.
    if (isReloading) isReloading = false, inReloadMode = true;
    // A grenade is either in the hand or gone: a switch never leaves one half thrown.
    grenadeFired = false;
    isBursting = false;
    // Listeners are told only if the gun was aimed, as Aim will not run to report the change.
    if (isAiming && _hub) _hub->DispatchLocalAimEvent(false);
    isAiming = lastAimState = false;
    isFiring = false;
    // A gun that goes with its player asks him nothing more.
    if (Owner && !Object().IsBeingDestroyed()) cameraFov = Owner->DefaultCameraFOV();
}

void zv_Gun::DrawComplete() {
    m_canAim = true;
    // After the game has finished, a newly drawn gun stays unable to fire.
    m_canFire = !(Owner && Owner->GameFinished());
    if (!inReloadMode) return;
    switch (WeaponType()) {
        // A grenade gets its magazine filled at once and a knife has nothing to fill; other types
        // start a real reload.
        case GunType::Grenade:
            FillMagazine();
            inReloadMode = false;
            break;
        case GunType::Knife: inReloadMode = false; break;
        default: Reload(0.2f);
    }
}

// Input goes first because it sets isAiming and isFiring, which the other three steps read in the
// same frame.
void zv_Gun::OnUpdate() {
    if (!m_enable) return;
    InputUpdate();
    Aim();
    DetermineUpperState();
    SpreadStep();
}

void zv_Gun::InputUpdate() {
    World& world = GetWorld();
    if (world.Service<InputGate>().Blocked()) return;
    if (Manager && !Manager->isGameStarted) return;
    auto& input = world.Service<zv_GameInput>();
    bool fireDown = input.Fire(GameInputType::Down);
    HandleAutoFire();
    if (CanFire()) {
        // The press fires through SingleFire for every type; the hold in later frames goes to
        // LoopFire, which acts only for a machine gun.
        if (fireDown)
            SingleFire();
        else if (input.Fire(GameInputType::Hold))
            LoopFire();
    } else if (fireDown && bulletsLeft() <= 0 && !isReloading && WeaponType() != GunType::Knife) {
        PlaySound(DryFireSound);
    }
    GunType type = WeaponType();
    // With a round loaded, a trigger press breaks off the reload. That press fires nothing itself,
    // because CanFire has already refused it above.
    if (fireDown && isReloading && (type == GunType::Sniper || type == GunType::Shotgun) && bulletsLeft() >= 1) {
        CancelReloading();
    }
    isAiming = input.Aim(GameInputType::Hold) && CanAiming();
    if (input.Reload(GameInputType::Down) && CanReload()) Reload(0.2f);
    if (type == GunType::Machinegun || type == GunType::Burst || type == GunType::Pistol) {
        if (input.SwitchFireMode(GameInputType::Down)) ChangeTypeFire();
    }
    if (type == GunType::Grenade || type == GunType::Knife) return;
    // The type was read before a possible mode switch, so the new mode counts here from the next
    // frame. A machine gun is firing for as long as the trigger is held.
    if (type == GunType::Machinegun) {
        isFiring = input.Fire(GameInputType::Hold) && CanFire();
    } else if (fireDown && CanFire()) {
        isFiring = true;
        // The earlier timer must stop, or it would end the newer press too soon: presses at 0 and
        // 0.1 hold the state until 0.22, not 0.12.
        StopRoutine(_cancelFiring);
        _cancelFiring = zv_Extensions::InvokeAfter(*this, FiringHold, [this] { CancelFiring(); });
    }
}

// Pulls the trigger for the player when the automatic fire component agrees. It goes through the
// same two methods as his own trigger, so sprint delay and fire rate still apply.
void zv_Gun::HandleAutoFire() {
    if (!GameDataOf(GetWorld()).AutoWeaponFire) return;
    auto* automatic = zv_AutoWeaponFire::Instance(GetWorld());
    if (!automatic || !automatic->Fire(*this) || !CanFire()) return;
    isFiring = true;
    if (WeaponType() == GunType::Machinegun)
        LoopFire();
    else
        SingleFire();
}

void zv_Gun::SingleFire() {
    double now = Now();
    // Must be worked out before lastShotTime is overwritten. With a rate of 0.1, a running player
    // whose last shot is more than 0.2 seconds old gets the delay; a quicker follow-up fires at
    // once.
    bool fromSprint = Owner && Owner->State() == PlayerState::Running && now - lastShotTime > 2 * Info().FireRate;
    // Presses during the delay are dropped, so one wait leads to one shot.
    if (pendingFirstShot) return;
    lastShotTime = now;
    if (fromSprint) {
        isFiring = pendingFirstShot = true;
        _firstShot = zv_Extensions::InvokeAfter(*this, delayFireOnSprinting, [this] {
            pendingFirstShot = false;
            GunTypeFire();
        });
        return;
    }
    GunTypeFire();
}

void zv_Gun::LoopFire() {
    if (WeaponType() != GunType::Machinegun || pendingFirstShot) return;
    double now = Now();
    bool fromSprint = Owner && Owner->State() == PlayerState::Running && now - lastShotTime > 5 * Info().FireRate;
    // Moves on with each call, whether or not a round leaves the gun, so the sprint delay comes at
    // the start of a hold and not again within it.
    lastShotTime = now;
    if (fromSprint) {
        isFiring = pendingFirstShot = true;
        _firstShot = zv_Extensions::InvokeAfter(*this, delayFireOnSprinting, [this] {
            pendingFirstShot = false;
            // Unlike SingleFire, the delayed shot is given up if the trigger was released
            // meanwhile.
            if (GetWorld().Service<zv_GameInput>().Fire(GameInputType::Hold)) GunTypeFire();
        });
        return;
    }
    GunTypeFire();
}

void zv_Gun::GunTypeFire() {
    // A custom weapon takes over completely: it has to check the fire rate and spend the rounds
    // itself.
    if (customWeapon) {
        customWeapon->OnFireDown();
        return;
    }
    switch (WeaponType()) {
        case GunType::Shotgun: ShotgunFire(); break;
        // The trigger's press fires the first shot, and its hold the next: a click too short for two frames fires
        // once.
        case GunType::Machinegun:
        case GunType::Pistol: MachineGunFire(); break;
        case GunType::Sniper: SniperFire(); break;
        case GunType::Burst:
            // A burst runs on over several frames, so the flag keeps a second press from starting
            // another beside it.
            if (!isBursting) StartRoutine(BurstFire());
            break;
        case GunType::Grenade:
            if (!grenadeFired) GrenadeFire(false);
            break;
        case GunType::Knife:
            if (!alreadyKnife) KnifeFire(false);
            break;
        default: break;
    }
}

void zv_Gun::MachineGunFire() {
    double now = Now();
    if (nextFireTime > now) return;
    // OnFireCommons adds a whole fire rate to this, so shots lie at least 1.1 rates apart: at 5
    // with a rate of 0.1, this sets 5.01 and the next shot waits for 5.11.
    nextFireTime = now + 0.1 * Info().FireRate;
    FireOneShot();
    if (Animation) Animation->PlayFire(isAiming ? AnimationAiming : AnimationNone);
    OnFireCommons();
    if (bulletsLeft() <= 0 && m_remainingClips >= 1 && AutoReload) Reload(0.2f);
}

void zv_Gun::ShotgunFire() {
    double now = Now();
    // After a pause, nextFireTime is pulled up to one frame ago, so the loop does not make up for
    // the idle time. At 10 with a rate of 0.5 and a frame of 0.02 it becomes 9.98, one shot moves
    // it to 10.48, and the loop ends.
    if (now - Info().FireRate > nextFireTime) nextFireTime = now - GetWorld().Time().DeltaTime;
    while (nextFireTime < now && bulletsLeft() >= 1) {
        // All pellets together cost one round, since OnFireCommons runs once after them, but each
        // is its own bullet with its own spread and its own replicated shot.
        for (int pellet = 0; pellet < pelletsPerShot; ++pellet) FireOneShot();
        if (Animation) Animation->PlayFire(AnimationNone);
        OnFireCommons();
        CheckBullets();
    }
}

void zv_Gun::SniperFire() {
    double now = Now();
    if (now - Info().FireRate > nextFireTime) nextFireTime = now - GetWorld().Time().DeltaTime;
    // A fire rate shorter than the frame gives several shots in one call: a rate of 0.01 and a
    // frame of 0.035 fire four, if the rounds last.
    while (nextFireTime < now && bulletsLeft() >= 1) {
        FireOneShot();
        if (Animation) Animation->PlayFire(AnimationNone);
        OnFireCommons();
        CheckBullets();
    }
}

// Fires one round, waits a fire rate and goes on until the burst is full or the magazine empty.
// With three rounds, a rate of 0.1, a lag of 0.5, a start at 5 and a frame of 0.02, nextFireTime
// goes from 4.98 to 5.28, and the lag then makes it 5.78.
Routine zv_Gun::BurstFire() {
    int shots = 0;
    double now = Now();
    if (now - lagBetweenBurst > nextFireTime) nextFireTime = now - GetWorld().Time().DeltaTime;
    // Capped by the rounds left when the burst starts, so a magazine with two rounds gives a burst
    // of two.
    int burstSize = std::min(roundsPerBurst, bulletsLeft());
    while (nextFireTime < Now()) {
        if (shots >= burstSize) {
            nextFireTime += lagBetweenBurst;
            CheckBullets();
            break;
        }
        isBursting = true;
        FireOneShot();
        ++shots;
        OnFireCommons();
        if (Animation) Animation->PlayFire(isAiming ? AnimationAiming : AnimationNone);
        co_await WaitSeconds(Info().FireRate);
        if (bulletsLeft() <= 0) {
            nextFireTime += lagBetweenBurst;
            isFiring = false;
            break;
        }
    }
    isBursting = false;
}

void zv_Gun::BuildBulletData() {
    BulletData& data = BulletSettings;
    // Starting from an empty record drops what the last shot left behind, such as the force a
    // launcher wrote over it.
    data = BulletData{};
    data.Damage = static_cast<float>(Damage());
    data.ImpactForce = static_cast<float>(impactForce);
    float spreadNow = spread, spreadTop = spreadMinMax.y;
    // A sniper rifle fired without aiming gets three times the spread, both the current value and
    // its upper limit.
    if (WeaponType() == GunType::Sniper && !isAiming) spreadNow *= 3, spreadTop *= 3;
    data.SetInaccuracity(GetWorld().Chance(), spreadNow, spreadTop);
    data.Speed = BulletSpeed();
    data.WeaponName = Info().Name;
    data.Position = Owner ? Owner->PlayerRoot().Position() : Object().Position();
    data.isNetwork = false;
    data.WeaponID = GunID;
    data.DropFactor = bulletDropFactor;
    data.Range = static_cast<float>(Range());
    data.ActorViewID = Owner ? Owner->LocalViewID() : -1;
    data.ZORVActor = Owner ? Owner->LocalActor() : ZORVPlayer{};
    data.IsLocalPlayer = true;
}

Vec3 zv_Gun::MuzzlePosition() {
    return muzzlePoint ? muzzlePoint->Position() : Object().Position();
}

// Decides where the bullet starts, which way it flies and which point is reported as its target.
// The default is the muzzle, the parent's rotation and a point 100 ahead of the camera; the casts
// below replace parts of it.
zv_Gun::BulletPosition zv_Gun::GetBulletPosition() {
    GameObject& camera = Owner ? Owner->PlayerCamera() : Object();
    Vec3 cam = camera.Position(), fwd = camera.Forward(), muzzle = MuzzlePosition();
    PhysicsWorld& physics = GetWorld().Physics();
    // The shot aims at what its bullet would strike: the hit boxes inside another's capsule, not the capsule.
    CastOptions options{ShotLayers, true, Owner ? &Owner->PlayerRoot() : nullptr};
    GameObject* parent = Object().Parent();
    BulletPosition result{muzzle, parent ? parent->Rotation() : Object().Rotation(), cam + fwd * UnaimedReach};
    RaycastHit hit;
    // Something between eye and muzzle means the barrel pokes through it; starting at the eye
    // keeps the shot from beginning on the far side.
    if (physics.Linecast(cam, muzzle, hit, options)) result.Origin = cam;
    // Close to a wall, the offset between eye and barrel would show, so the shot runs from the eye
    // straight to the point struck.
    if (physics.Raycast(result.Origin, fwd, NearWall, hit, options)) {
        result.HitPoint = hit.Point;
        result.Origin = cam;
        result.Rotation = Quat::LookRotation(hit.Point - cam);
        return result;
    }
    bool third = Owner && Owner->IsThirdPerson();
    if (isAiming) {
        if (WeaponType() == GunType::Sniper) {
            result.Origin = cam;
            result.Rotation = Quat::LookRotation(fwd);
            return result;
        }
        result.Rotation = Quat::LookRotation(result.HitPoint - muzzle);
        if (physics.Raycast(cam, fwd, FarAim, hit, options)) {
            result.HitPoint = hit.Point;
            result.Rotation = Quat::LookRotation(hit.Point - muzzle);
            // In third person the camera is behind the player, and a thing nearer to it than the
            // muzzle would turn the shot backwards; the point 100 ahead is used instead.
            if (third && Distance(hit.Point, cam) <= Distance(muzzle, cam)) {
                result.HitPoint = cam + fwd * UnaimedReach;
                result.Rotation = parent ? parent->Rotation() : Object().Rotation();
            }
        }
    } else if (physics.Raycast(cam, fwd, FarAim, hit, options)) {
        // The barrel sits below and beside the eye: the shot goes from it to what the crosshair covers.
        if (third || Distance(hit.Point, cam) > Distance(muzzle, cam)) {
            result.HitPoint = hit.Point;
            result.Rotation = Quat::LookRotation(hit.Point - muzzle);
        }
    } else {
        // With nothing in reach, the shot converges on the crosshair 100 ahead of the camera.
        result.Rotation = Quat::LookRotation(result.HitPoint - result.Origin);
    }
    return result;
}

void zv_Gun::FireOneShot() {
    // Comes first because the spread drawn here goes both to the bullet and to the other peers, so
    // that they show the same deviation.
    BuildBulletData();
    BulletPosition shot = GetBulletPosition();
    GameObject* bullet = GetWorld().Service<WeaponPools>().Take(BulletName, shot.Origin, shot.Rotation);
    instancedBullet = bullet;
    LastShotAt = Now();
    if (bullet) {
        if (auto* projectile = bullet->GetComponent<zv_ProjectileBase>()) projectile->InitProjectile(BulletSettings);
    }
    // Counted and replicated even when the pool gave no bullet.
    ++ShotsFired;
    if (Owner) Owner->ReplicateFire(Info().Type, GunID, shot.HitPoint, BulletSettings.Inaccuracity, shot.Origin);
    if (WeaponType() != GunType::Grenade) {
        PlaySound(FireSound, static_cast<float>(GetWorld().Chance().NextDouble(1, 1.075)));
    }
    _hub->DispatchLocalPlayerFire(GunID);
}

void zv_Gun::OnFireCommons() {
    if (WeaponType() != GunType::Knife) SetBulletsLeft(bulletsLeft() - 1);
    // Adds to nextFireTime and does not set it, so the firing method must first bring it near the
    // present.
    nextFireTime += Info().FireRate;
    Kick();
    _hub->DoPlayerCameraShake(shakerPresent, "fpweapon", isAiming ? 0.5f : 1);
}

void zv_Gun::Kick() {
    if (Owner) Owner->SetRecoil(WeaponRecoil(), RecoilSpeed);
}

void zv_Gun::Aim() {
    float frame = GetWorld().Time().DeltaTime;
    Vec3 targetPosition = DefaultPos;
    Quat targetRotation = defaultRotation;
    if (isAiming && !isReloading) {
        targetPosition = AimPosition;
        targetRotation = Quat::Euler(aimRotation);
        currentZoom = Zoom();
        // Scaled from the saved range; scaling spreadMinMax itself would shrink it further on each
        // update.
        spreadMinMax = {defaultSpreadRange.x * spreadAimMultiplier, defaultSpreadRange.y * spreadAimMultiplier};
    } else {
        currentZoom = Owner ? Owner->DefaultCameraFOV() : 70;
        spreadMinMax = defaultSpreadRange;
    }
    // The blends clamp this to 1, so a long frame lands on the target and does not overshoot.
    // MoveTowards takes it as a distance: a speed of 8 and a frame of 0.02 move the gun by at most
    // 0.16.
    float t = frame * AimSpeed();
    Vec3 position = useSmooth ? Lerp(Object().LocalPosition(), targetPosition, std::clamp(t, 0.f, 1.f))
                              : MoveTowards(Object().LocalPosition(), targetPosition, t);
    Object().SetLocalPosition(position);
    Object().SetLocalRotation(Slerp(Object().LocalRotation(), targetRotation, std::clamp(t, 0.f, 1.f)));
    if (!BlockAimFoV) cameraFov = Lerp(cameraFov, currentZoom, std::clamp(t, 0.f, 1.f));
    // Listeners hear of a change only, not of every frame spent aiming.
    if (isAiming != lastAimState) {
        _hub->DispatchLocalAimEvent(isAiming);
        lastAimState = isAiming;
    }
}

void zv_Gun::SetToAim() {
    Object().SetLocalPosition(AimPosition);
    Object().SetLocalRotation(Quat::Euler(aimRotation));
}

void zv_Gun::DetermineUpperState() {
    bool running = Owner && Owner->State() == PlayerState::Running;
    // The order is the priority: reloading hides firing, firing hides aiming, and running shows
    // only when none of them holds.
    if (isReloading)
        FPState = PlayerFPState::Reloading;
    else if (isFiring)
        FPState = isAiming ? PlayerFPState::FireAiming : PlayerFPState::Firing;
    else if (isAiming)
        FPState = PlayerFPState::Aiming;
    else
        FPState = running ? PlayerFPState::Running : PlayerFPState::Idle;
    if (Owner) Owner->SetFPState(FPState);
}

void zv_Gun::SpreadStep() {
    bool crouching = Owner && Owner->State() == PlayerState::Crouching;
    if (isFiring)
        spread += crouching ? spreadPerSecond * 0.5f : spreadPerSecond;
    else
        spread -= decreaseSpreadPerSec;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. Aiming takes effect at once: if it cuts a range of 2 to 6 down to 1 to 3, a
    // spread of 5 drops to 3.
    spread = std::clamp(spread, BaseSpread() + extraSpread, std::max(BaseSpread(), spreadMinMax.y) + extraSpread);
}

// Steps from auto to burst to single and round again, passing over a mode the gun lacks. With only
// auto and burst allowed it swaps between those two; with no other mode allowed the type stays.
void zv_Gun::ChangeTypeFire() {
    GunType type = WeaponType();
    auto pick = [&](bool firstAllowed, GunType first, bool secondAllowed, GunType second) {
        if (firstAllowed)
            currentGunType = first;
        else if (secondAllowed)
            currentGunType = second;
    };
    if (type == GunType::Machinegun)
        pick(CanSemi, GunType::Burst, CanSingle, GunType::Pistol);
    else if (type == GunType::Pistol)
        pick(CanAuto, GunType::Machinegun, CanSemi, GunType::Burst);
    else if (type == GunType::Burst)
        pick(CanSingle, GunType::Pistol, CanAuto, GunType::Machinegun);
    if (Manager) Manager->PlaySound(0);
}

void zv_Gun::PlaySound(const std::string& name, float pitch) {
    if (name.empty() || GetWorld().IsServer()) return;
    ClipPtr clip = SynthesiseSound(name);
    if (!clip) return;
    auto* source = Object().GetComponent<SoundSource>();
    // The gun keeps one source, so a new sound replaces the clip of the one before.
    if (!source) source = &Object().AddComponent<SoundSource>();
    source->SetClip(clip);
    source->Pitch = pitch;
    source->Play();
}

void zv_Gun::Notify(const std::string& message) {
    ZORVLocalNotification(GetWorld(), message);
}

}  // namespace pelmix::shooter
