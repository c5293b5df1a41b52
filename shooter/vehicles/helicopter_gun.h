// The helicopter's forward gun: no magazine, only heat. The pilot's machine decides each shot (its rate, the
// overheat, the muzzle, the aim and the spread) and sends it to every machine, itself too; each machine that hears
// it fires the bullet, flashes the muzzle and books the heat.
#pragma once

#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/sound.h"
#include "shooter/vehicles/vehicle_gun.h"

namespace pelmix::shooter {

class zv_VehicleManager;
class zv_Helicopter;
class SoundSource;
class zv_ParticleSystem;

class zv_HelicopterGun : public zv_KilnBehaviour {
public:
    float damage = 10;
    float muzzleVelocity = 220;
    float spreadDeg = 0.65f;
    float muzzleForwardOffset = 0;
    LayerMask aimMask = AllLayers;
    float cooldown = 0.06f;
    float overheatCooldownDelay = 1.25f;
    std::vector<GameObject*> firePoints;
    SoundSource* turretLoopSource = nullptr;
    // Played once on the loop's source when the gun overheats; none for silence.
    ClipPtr overheatClip;
    // One flash a muzzle, played at the barrel that fired.
    std::vector<zv_ParticleSystem*> muzzleFlashes;
    float timeToOverheat = 6;
    float overheatThreshold = 1;
    float recoverThreshold = 0.4f;
    float coolPerSecond = 0.35f;
    float heatPitchRange = 0.18f;
    zv_VehicleManager* vehicleManager = nullptr;
    zv_Helicopter* helicopter = nullptr;
    GameObject* centerReference = nullptr;

    bool IsOverheated() const { return _overheated; }
    float Heat01() const { return _heat01; }
    // Shots fired here, and the muzzle flashes that played, for a machine that draws none.
    int ShotsFired = 0;
    int FlashesPlayed = 0;

    // From the pilot's input (`fromLocal`, a zero owner for the local player's view) or a received shot.
    void Fire(int32_t ownerId, Vec3 position, Vec3 direction, bool fromLocal);
    void ForceCooldown();
    void SetCooldown(float seconds);
    void SetMuzzleVelocity(float speed) { muzzleVelocity = std::max(0.f, speed); }
    void SetSpread(float degrees) { spreadDeg = std::max(0.f, degrees); }
    // Within the cone of the spread, uniformly; the direction as it is for none.
    Vec3 Spread(Vec3 direction);

    void OnCreate() override;
    void OnUpdate() override;

private:
    GameObject& NextFirePoint();
    Vec3 AimPoint(Vec3 from);
    void Receive(int32_t ownerId, Vec3 position, Vec3 direction);
    size_t _muzzleIndex = 0;
    VehicleFireClock _fireClock;
    float _heat01 = 0;
    bool _overheated = false;
    double _lastShotTime = -999;
    double _overheatAt = -999;
    float _heatPerShot = 0.01f;
    // The firing loop's own clip, which the source takes back from the overheat clip at the next shot.
    ClipPtr _loopClip;
    bool LoopPlaying() const;
};

}  // namespace pelmix::shooter
