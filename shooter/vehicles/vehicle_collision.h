// A vehicle's own impacts: damage to the vehicle and to its driver by how hard and how squarely it struck, and the
// bodies it runs over. Every machine that sees the contact reports the vehicle's damage only if it moves the vehicle.
#pragma once

#include "platform/audio/audio_clip.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/records.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

class zv_VehicleCollision : public zv_KilnBehaviour {
public:
    float criticalImpact = 60;
    float movementThreshold = 0.1f;
    bool keepVelocityAfterCollision = true;
    float playerThreshold = 0.4f;
    float maxSelfDamage = 60;
    float minImpactForce = 1;
    // Squared speed, m²/s².
    float minSpeedToKill = 4;
    float vehicleThreshold = 0.4f;
    float maxVehicleDamage = 30;
    float forwardMultiplier = 1, backwardMultiplier = 1, upMultiplier = 1, downMultiplier = 1.75f;
    float rightMultiplier = 1, leftMultiplier = 1;
    bool useRelativeVelocityDirection = true;
    Curve glancingDotToScale = Curve::Linear(0, 0.35f, 1, 1);
    float minHeadOnDot = 0;
    // The crash's sound, from this intensity on, at least at 0.3 of its volume.
    float audioThreshold = 0.1f;
    ClipPtr CollisionAudio;
    int CrashSounds = 0;
    float LastCrashVolume = 0;
    static constexpr int RunOverDamage = 110;

    bool StopDetect = false;
    float LastCollisionForce = 0;
    // A body run over, with the damage it takes; its player's health takes it too when it has one.
    HubEvent<GameObject&, const DamageData&> onRunOver;

    void OnCollisionEnter(const Collision& collision) override;

private:
    float SideFactor(Vec3 local) const;
    void ImpactCalculation(const Collision& collision);
    void PlayerCollision(const Collision& collision);
    DamageData GetDamageData(float damage, Vec3 point) const;
    zv_VehicleManager* Manager() const { return Object().GetComponent<zv_VehicleManager>(); }
    double _lastTime = -1e9;
    const GameObject* _lastRunOver = nullptr;
    double _lastRunOverTime = -1e9;
};

}  // namespace pelmix::shooter
