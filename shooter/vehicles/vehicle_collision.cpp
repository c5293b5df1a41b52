/*
 * Turns a vehicle's contacts into crash damage, a crash sound and bodies run over.
 * OnCollisionEnter drops contacts that don't count, then ImpactCalculation measures the blow, and
 * PlayerCollision follows for bodies because it reads the LastCollisionForce just measured. Sound
 * plays on each machine that gets the contact, while damage and running over are left to the one
 * with network authority. Two separate clocks keep one crash, or one body, from counting several
 * times.
 */
#include "shooter/vehicles/vehicle_collision.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/utility_helper.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/vehicles/vehicle_compat.h"

namespace pelmix::shooter {

namespace {
// Both gaps are in seconds of world time.
constexpr double ImpactGap = 0.5;
constexpr double RunOverGap = 0.5;

bool IsBody(const GameObject& object) {
    return object.Tag() == "BodyPart" || object.Tag() == "AI";
}
}  // namespace

// The longest axis of the local direction picks the side, with ties going to forward or backward
// first, then up or down. (0.2, -0.9, 0.3) gives downMultiplier; its 1.75 raises a critical impact
// of 60 to 105, so the same blow counts for less.
float zv_VehicleCollision::SideFactor(Vec3 local) const {
    const float ax = std::abs(local.x), ay = std::abs(local.y), az = std::abs(local.z);
    if (az >= ay && az >= ax) return local.z >= 0 ? forwardMultiplier : backwardMultiplier;
    if (ay >= ax) return local.y >= 0 ? upMultiplier : downMultiplier;
    return local.x >= 0 ? rightMultiplier : leftMultiplier;
}

// Fractions of damage are cut off, so 22.5 becomes 22. Without a link the sender is an empty name
// with view -1.
DamageData zv_VehicleCollision::GetDamageData(float damage, Vec3 point) const {
    DamageData data;
    zv_VehicleManager* manager = Manager();
    IVehicleLink* link = manager ? manager->Link() : nullptr;
    data.From = link ? link->LocalNickName() : std::string();
    data.Cause = DamageCause::Vehicle;
    data.Direction = point;
    data.Damage = static_cast<int>(damage);
    data.ActorViewID = link ? link->LocalViewId() : -1;
    zv_VehicleCompat::SetSpecialWeaponID(data, manager ? manager->Category : "Car");
    return data;
}

void zv_VehicleCollision::OnCollisionEnter(const Collision& collision) {
    zv_VehicleManager* manager = Manager();
    RigidBody* body = manager ? manager->Body() : nullptr;
    // The two methods called below use the manager and its body without checking them again, so
    // both must be known here.
    if (StopDetect || !manager || !manager->Utilizable || !body) return;
    // The speed before the step that met the other, as the driver's machine last sampled it.
    const Vec3 before = manager->IsNetworkAuthority() ? manager->Velocity : body->Velocity();
    if (before.Length() <= movementThreshold) return;
    ImpactCalculation(collision);
    if (collision.OtherObject && IsBody(*collision.OtherObject)) PlayerCollision(collision);
}

void zv_VehicleCollision::ImpactCalculation(const Collision& collision) {
    zv_VehicleManager& manager = *Manager();
    RigidBody& body = *manager.Body();
    const double now = GetWorld().Time().Time;
    const bool isBody = collision.OtherObject && IsBody(*collision.OtherObject);
    // Bodies pass the gap, so someone struck just after a wall still counts.
    if (!isBody && now - _lastTime < ImpactGap) return;
    const float step = GetWorld().Time().FixedDeltaTime;
    // Impulse over time and mass is the acceleration of the blow: 3000 on a 1500 kg car in a step
    // of 0.02 s gives 100. It is stored before the return below, as PlayerCollision needs it even
    // for a contact without points.
    LastCollisionForce = collision.Impulse.Length() / step / std::max(body.Mass(), 0.001f);
    if (collision.Points.empty()) return;
    const ContactPoint& contact = collision.Points.front();
    const Vec3 direction = useRelativeVelocityDirection ? collision.RelativeVelocity : -contact.Normal;
    const float critical = std::max(SideFactor(Object().InverseTransformDirection(direction)) * criticalImpact, 0.001f);
    float headOn = 0;
    if (collision.RelativeVelocity.Length() > 0.0001f) {
        // 1 is a blow straight into the surface and 0 a scrape along it. With almost no relative
        // speed it stays 0 and counts as a scrape.
        headOn = std::clamp(Dot(-collision.RelativeVelocity.Normalized(), contact.Normal), 0.f, 1.f);
        if (headOn < minHeadOnDot) return;
    }
    // A force of 45 against a critical 60, struck head on, gives 0.75: 45 damage to the driver and
    // 22 to the vehicle. The same force as a pure scrape is scaled by 0.35 to about 0.26, below
    // both damage thresholds of 0.4.
    const float intensity =
        std::clamp(LastCollisionForce / critical * std::max(glancingDotToScale.Evaluate(headOn), 0.f), 0.f, 1.f);
    // Every machine that sees the crash hears it.
    if (CollisionAudio && intensity >= audioThreshold) {
        LastCrashVolume = std::max(intensity, 0.3f);
        ++CrashSounds;
        zv_UtilityHelper::PlayClipAtPoint(GetWorld(), CollisionAudio, Object().Position(), LastCrashVolume);
    }
    // Only the machine that moves the vehicle reports what the crash does; the others would count it again.
    if (manager.IsNetworkAuthority()) {
        IVehicleLink* link = manager.Link();
        if (intensity >= playerThreshold && manager.vehicleOwnedBy == VehicleOwnedBy::UseByLocal && link) {
            if (GameObject* player = link->LocalPlayer()) {
                if (auto* health = player->GetComponent<zv_PlayerHealthManager>()) {
                    Log::Info("[Vehicles] {} crashes: its driver takes {:.0f}.", Object().Name(),
                              intensity * maxSelfDamage);
                    health->DoDamage(GetDamageData(intensity * maxSelfDamage, contact.Point));
                }
            }
        }
        if (intensity >= vehicleThreshold) {
            if (auto* health = manager.VehicleHealth()) {
                health->ReceiveDamage(GetDamageData(intensity * maxVehicleDamage, contact.Point));
            }
        }
    }
    // Contacts with bodies start the gap too, but the early returns above don't.
    _lastTime = now;
}

void zv_VehicleCollision::PlayerCollision(const Collision& collision) {
    zv_VehicleManager& manager = *Manager();
    if (!manager.IsNetworkAuthority()) return;
    RigidBody& body = *manager.Body();
    // The limit is squared, so the default of 4 means 2 m/s.
    if (manager.Velocity.SqrLength() < minSpeedToKill) return;
    if (LastCollisionForce < minImpactForce) {
        // Puts back the velocity sampled before the contact, so a light touch with a body doesn't
        // slow the car.
        if (keepVelocityAfterCollision) body.SetVelocity(manager.Velocity);
        return;
    }
    GameObject& victim = *collision.OtherObject;
    // A body's limbs meet the car in one step: it is run over once.
    const double now = GetWorld().Time().Time;
    // Compares roots, so an arm and a leg of one body count as the same victim, while a different
    // body is taken at once.
    if (&victim.Root() == _lastRunOver && now - _lastRunOverTime < RunOverGap) return;
    _lastRunOver = &victim.Root();
    _lastRunOverTime = now;
    const Vec3 point = collision.Points.empty() ? Object().Position() : collision.Points.front().Point;
    const DamageData damage = GetDamageData(RunOverDamage, point);
    Log::Info("[Vehicles] {} runs over {}.", Object().Name(), victim.Root().Name());
    if (auto* health = victim.GetComponentInParent<zv_PlayerHealthManager>()) health->DoDamage(damage);
    // The body is run over once: the car goes through it afterwards.
    if (auto* player = victim.GetComponentInParent<zv_PlayerReferences>())
        player->IgnoreColliders(manager.AllColliders(), true);
    // Raised for victims without a health manager too, so listeners can deal with those
    // themselves.
    onRunOver.Raise(victim, damage);
    if (keepVelocityAfterCollision) body.SetVelocity(manager.Velocity);
}

}  // namespace pelmix::shooter
