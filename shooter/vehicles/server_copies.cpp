/*
 * Turns what the vehicle book knows into damage between vehicles and bots. Each component holds a
 * pointer to the book and a NetId and looks its entry up when needed, so the book must outlive the
 * vehicles. Harm to bots leaves by one call, TryApplyVehicleBotDamage, in three forms: a struck
 * object for a run-over, a direction for a gun's ray, a blast radius for a shell. Harm from bots
 * goes the other way, from a hit box into the book. InstallServerWeapons hooks the book's fired
 * shots to the last two forms.
 */
#include "shooter/vehicles/server_copies.h"

#include "platform/log/log.h"
#include "shooter/bots/bot_host.h"
#include "shooter/engine/scene.h"
#include "shooter/net/keys.h"
#include "shooter/runtime/runtime.h"
#include "shooter/vehicles/vehicle_wire.h"

namespace pelmix::shooter {

namespace {

bool IsBody(const GameObject& object) {
    return object.Tag() == "BodyPart" || object.Tag() == "AI";
}

}  // namespace

// The entry is looked up afresh at each physics step; without one, or without a body, the copy
// stays where it is.
void zv_ServerVehicleCopy::OnFixedUpdate() {
    const zv_ServerVehicleBook::Entry* vehicle = Book ? Book->Find(NetId) : nullptr;
    auto* body = Object().GetComponent<RigidBody>();
    if (!vehicle || !body) return;
    body->MovePosition(Book->PositionNow(*vehicle));
    body->MoveRotation(vehicle->Rotation);
}

// Runs for lasting contacts too, so a body that already touches a slow vehicle is judged again
// once the book's speed reaches the minimum.
void zv_VehicleRunOverJudge::OnCollisionEnter(const Collision& collision) {
    const zv_ServerVehicleBook::Entry* vehicle = Book ? Book->Find(NetId) : nullptr;
    if (!vehicle || !vehicle->Utilizable || !collision.OtherObject || !IsBody(*collision.OtherObject)) return;
    if (vehicle->Speed < MinSpeedToKill || collision.Points.empty()) return;
    // The copy's own speed towards the body, along the normal that points from the body to it.
    const Vec3 normal = collision.Points.front().Normal;
    // Either sign of the speed along the normal counts, so only its size matters: 1.2 or -1.2 m/s
    // passes, while a scrape with 0.5 along the normal does not.
    if (-Dot(collision.RelativeVelocity, normal) < MinApproachSpeed &&
        Dot(collision.RelativeVelocity, normal) < MinApproachSpeed) {
        return;
    }
    const GameObject* root = &collision.OtherObject->Root();
    const double now = GetWorld().Time().Time;
    auto [at, fresh] = _struck.try_emplace(root, now);
    // Keyed by the root, so several parts of one bot count as one hit. The time moves only when a
    // hit counts: contact at 10 s strikes, at 11.9 s is ignored, and at 12 s strikes again.
    if (!fresh && now - at->second < StruckMemory) return;
    at->second = now;
    ++RunOvers;
    zv_BotsHost::Of(GetWorld())
        .TryApplyVehicleBotDamage({.ShooterView = vehicle->DriverView,
                                   .Damage = vehicle->Spec.RunOverDamage,
                                   .Weapon = vehicle->Spec.Name,
                                   .Origin = collision.Points.front().Point,
                                   .Struck = collision.OtherObject});
}

// The box keeps no health of its own; it hands the damage to the book under its vehicle's NetId.
void zv_ServerVehicleHitBox::ReceiveDamage(DamageData damage) {
    // Only the server's own shooters reach a copy: its bots.
    if (!Book || damage.Cause != DamageCause::Bot) return;
    Book->ApplyServerDamage(NetId, damage.GetAsHashtable());
}

void zv_ServerShell::OnStart() {
    _bornAt = GetWorld().Time().Time;
}

void zv_ServerShell::OnUpdate() {
    // A shell that meets nothing in its lifetime is removed without a burst and hurts nobody.
    if (GetWorld().Time().Time - _bornAt > Lifetime) GetWorld().Destroy(Object());
}

void zv_ServerShell::OnCollisionEnter(const Collision& collision) {
    // One shell bursts once, even if several contacts are reported before the object is gone.
    if (_done) return;
    _done = true;
    const Vec3 point = collision.Points.empty() ? Object().Position() : collision.Points.front().Point;
    Log::Info("[Vehicles] A shell bursts at ({:.1f}, {:.1f}, {:.1f}).", point.x, point.y, point.z);
    zv_BotsHost::Of(GetWorld())
        .TryApplyVehicleBotDamage(
            {.ShooterView = ShooterView, .Damage = Damage, .Weapon = Weapon, .Origin = point, .BlastRadius = Radius});
    GetWorld().Destroy(Object());
}

void AttachServerCopy(GameObject& vehicle, zv_ServerVehicleBook& book, int32_t netId) {
    auto* body = vehicle.GetComponent<RigidBody>();
    if (!body) body = &vehicle.AddComponent<RigidBody>();
    // Kinematic, so that forces and collisions do not push the copy off the position that the book
    // gives it.
    body->SetKinematic(true);
    body->SetContactsWithStatic(true);
    auto& copy = vehicle.AddComponent<zv_ServerVehicleCopy>();
    copy.Book = &book;
    copy.NetId = netId;
    for (Collider* part : vehicle.GetComponentsInChildren<Collider>()) {
        // Only solid colliders whose object's name starts with "HitBox" take damage: "HitBoxFront"
        // would, "FrontHitBox" would not.
        if (part->IsTrigger() || part->Object().Name().rfind("HitBox", 0) != 0) continue;
        auto& box = part->Object().AddComponent<zv_ServerVehicleHitBox>();
        box.Book = &book;
        box.NetId = netId;
    }
}

// Adds only the judge: the body and colliders stay as they are, since the book does not move this
// vehicle.
void AttachRunOverJudge(GameObject& vehicle, zv_ServerVehicleBook& book, int32_t netId) {
    auto& judge = vehicle.AddComponent<zv_VehicleRunOverJudge>();
    judge.Book = &book;
    judge.NetId = netId;
}

// The handler keeps references to the world and the runtime, so both must live for as long as the
// book may call it.
void InstallServerWeapons(World& world, zv_LiteNetRuntime& runtime, zv_ServerVehicleBook& book) {
    book.WeaponFired = [&world, &runtime](const zv_ServerVehicleBook::Entry& vehicle, VehicleCall call,
                                          const PropertyTable& table) {
        // Dividing a view id by the ids per actor gives the actor who owns it.
        if (vehicle.DriverView / Keys::ViewIdsPerActor == runtime.LocalActorNumber()) return;
        const auto from = ReadVector3(table, "p");
        const auto way = ReadVector3(table, "d");
        if (!from || !way) return;
        if (call != VehicleCall::TankFire) {
            // The turret's and the helicopter gun's shot: the same ray for every one, as the shooter spread it,
            // through the vehicle that fired it.
            GameObject* firer = nullptr;
            // If no judge carries this NetId, the firer stays null and the shot is still judged.
            for (zv_VehicleRunOverJudge* copy : world.FindComponents<zv_VehicleRunOverJudge>()) {
                if (copy->NetId == vehicle.NetId) firer = &copy->Object();
            }
            zv_BotsHost::Of(world).TryApplyVehicleBotDamage({.ShooterView = vehicle.DriverView,
                                                             .Damage = vehicle.Spec.WeaponDamage,
                                                             .Weapon = vehicle.Spec.Name,
                                                             .Origin = *from,
                                                             .Direction = *way,
                                                             .Firer = firer});
            return;
        }
        // A shot without a rotation gets one that faces along its direction.
        const Quat rotation = ReadQuaternion(table, "q").value_or(Quat::LookRotation(*way, Vec3::Up()));
        GameObject* shell = Instantiate(world, "TankShell", *from, rotation);
        auto* body = shell ? shell->GetComponent<RigidBody>() : nullptr;
        if (!body) return;
        auto& burst = shell->AddComponent<zv_ServerShell>();
        burst.ShooterView = vehicle.DriverView;
        burst.Damage = vehicle.Spec.WeaponDamage;
        burst.Radius = vehicle.Spec.BlastRadius;
        burst.Weapon = vehicle.Spec.Name;
        // The push follows the shell's own forward, so when the shot carries a rotation, that and
        // not the direction sets the flight.
        body->AddForce(shell->Forward() * vehicle.Spec.ShellImpulse, ForceMode::Impulse);
    };
}

}  // namespace pelmix::shooter
