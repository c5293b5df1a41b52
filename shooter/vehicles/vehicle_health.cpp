// A vehicle's health and respawn, the replay of its pose, and the anti-flip.
#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/core/hud_bases.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/scene.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "shooter/weapons/explosion.h"

namespace pelmix::shooter {

using namespace VehicleFigures;

namespace {
constexpr int DestroyedVehicleScore = 50;
constexpr int OccupantDeathDamage = 1000;
}  // namespace

// Health.

zv_VehicleManager& zv_VehicleHealth::Manager() {
    return *Object().GetComponent<zv_VehicleManager>();
}

void zv_VehicleHealth::OnCreate() {
    CurrentHealth = static_cast<float>(vehicleHealth);
    defaultDParticleRate = damageParticle.RateOverTimeMultiplier;
    damageParticle.Active = false;
    destroyParticle.Active = false;
    if (destroyedModel) destroyedModel->SetActive(false);
}

bool zv_VehicleHealth::FromLocalPlayer(const DamageData& damage) {
    IVehicleLink* link = Manager().Link();
    return link && IsLocalPlayerDamage(damage, *link);
}

// No health is taken here while the network runs: the damage goes out as a message and comes back
// to this machine's OnReceiveDamage too, so that each machine subtracts the same hit.
void zv_VehicleHealth::ReceiveDamage(DamageData damage) {
    if (!Manager().Utilizable) return;
    auto& network = zv_VehicleNetwork::Of(GetWorld());
    // Without a network nothing comes back: this machine alone applies it.
    if (!network.IsActive()) return OnReceiveDamage(damage.GetAsHashtable());
    network.SendVehicleRpc(Manager(), VehicleCall::VehicleDamage, damage.GetAsHashtable());
}

void zv_VehicleHealth::OnReceiveDamage(const PropertyTable& table) {
    auto damage = DamageData::FromHashtable(table);
    if (!damage || !Manager().Utilizable) return;
    if (damage->Damage < 1) return;
    const bool byPlayer = damage->Cause == DamageCause::Player || damage->Cause == DamageCause::Bot;
    // A player's or bot's damage is a percentage of maxBulletDamage, at least 1; other causes
    // count in full. With a maxBulletDamage of 20, a hit of 40 takes 40 / 100 * 20 = 8, and a hit
    // of 2, which gives 0.4, takes 1.
    const float amount = byPlayer ? std::max(static_cast<float>(damage->Damage) / 100.f * maxBulletDamage, 1.f)
                                  : static_cast<float>(damage->Damage);
    CurrentHealth -= amount;
    // The shooter's crosshair marks his hit on the vehicle as it marks one on a player.
    if (byPlayer && FromLocalPlayer(*damage)) {
        if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(GetWorld())) crosshair->OnHit();
    }
    const float share = GetHealthPercentage();
    damageParticle.Active = true;
    // The particles stay at rate 0 above half health and grow as it falls: a share of 0.5 gives
    // half the default rate, 0.2 gives 0.8 of it. Health below zero counts as 0, so the rate
    // doesn't pass the default.
    damageParticle.RateOverTimeMultiplier = share <= 0.5f ? defaultDParticleRate * (1 - std::max(share, 0.f)) : 0;
    damageParticle.Playing = true;
    if (Manager().IsLocalPlayerInside()) {
        GetWorld().Service<zv_VehicleUI>().UpdateStats(Manager());
        // Those inside are shown where the hit came from, where both the vehicle and the game show it.
        if (showDamageIndicator && GameDataOf(GetWorld()).showDamageIndicator) {
            if (auto* arrow = HudInstanceOf<zv_DamageIndicatorBase>(GetWorld())) arrow->SetHit(damage->Direction);
        }
        if (byPlayer && !bulletHitSounds.empty()) {
            const auto pick = static_cast<size_t>(GetWorld().Chance().Next(static_cast<int>(bulletHitSounds.size())));
            zv_UtilityHelper::PlayClipAtPoint(GetWorld(), bulletHitSounds[pick], Object().Position(), 1);
        }
    }
    // The health is a float, so 0.4 left counts as destroyed. The vehicle stops being Utilizable
    // on the way, and the check at the top drops hits that arrive later.
    if (CurrentHealth < 1) OnVehicleDestroyed(*damage);
}

// The order matters: the local occupant dies and gets out first, then the seats are emptied, and
// only then does OnDestroyVehicle clear the state that the earlier steps read.
void zv_VehicleHealth::OnVehicleDestroyed(const DamageData& damage) {
    zv_VehicleManager& manager = Manager();
    IVehicleLink* link = manager.Link();
    const bool fromLocal = FromLocalPlayer(damage);
    // Whoever drove, as this machine saw it, before the vehicle forgets him.
    const int32_t driverView = manager.DriverPlayer ? manager.DriverPlayer->ViewId() : -1;
    if (manager.IsLocalPlayerInside() && link) {
        if (GameObject* player = link->LocalPlayer()) {
            auto* health = player->GetComponent<zv_PlayerHealthManager>();
            const bool credited = damage.Cause == DamageCause::Player || damage.Cause == DamageCause::Bot ||
                                  damage.Cause == DamageCause::Explosion;
            if (health && credited) {
                DamageData kill = damage;
                kill.Damage = OccupantDeathDamage;
                health->DoDamage(kill);
            } else if (health) {
                health->Suicide();
            }
        }
        // Out of the wreck; the last driver keeps it in step until it rests.
        if (manager.IsLocalPlayerInside()) manager.ExitVehicle(false);
    }
    if (!vehicleRespawn) {
        // Seated bodies leave first; every machine removes its own wreck.
        if (auto* seats = manager.VehicleSeats()) seats->FreeAll();
        // A copy of the list, since SetParent changes the vehicle's children during the loop.
        // Bodies still below the vehicle would be destroyed along with it.
        const std::vector<GameObject*> children = manager.Object().Children();
        for (GameObject* child : children) {
            if (child->GetComponent<zv_PlayerVehicle>()) child->SetParent(nullptr, true);
        }
        manager.OnDestroyVehicle(fromLocal);
        GetWorld().Destroy(manager.Object());
        return;
    }
    // This has to come before OnDestroyVehicle, which sets the state to Unused.
    if (manager.vehiclePlayerState == VehicleLocalPlayerState::PlayerInTrigger) {
        GetWorld().Service<zv_VehicleUI>().ShowEnterUI(false, nullptr, -1);
    }
    // The holes it took stay with the wreck where it burns, and no longer ride on it.
    zv_UtilityHelper::DetachChildDecals(manager.Object());
    if (auto* seats = manager.VehicleSeats()) seats->FreeAll();
    manager.DriverPlayer = nullptr;
    manager.OnDestroyVehicle(fromLocal);
    if (fromLocal) {
        // driverView is -1 when nobody drove, so an empty vehicle brings no score line, nor does
        // one driven by a team mate; the event is raised in both cases.
        if (link && driverView > 0 && link->TeamOfView(driverView) != link->TeamOfView(link->LocalViewId())) {
            ZORVLocalNotification(GetWorld(),
                                  "+" + std::to_string(DestroyedVehicleScore) + " Score (Vehicle Destroyed)");
        }
        GetWorld().Service<zv_VehicleEvents>().onLocalDestroyVehicle.Raise(manager);
    }
    ShowDestroyed();
    Explode(damage);
    // An afterExplosionMass of -1 leaves the mass alone. The first mass is taken once, while
    // defaultMass is still negative, for RespawnVehicle to give back.
    if (afterExplosionMass != -1) {
        if (RigidBody* body = manager.Body()) {
            if (defaultMass < 0) defaultMass = body->Mass();
            body->SetMass(afterExplosionMass);
        }
    }
    onDestroyed.Raise();
    manager.onDestroyed.Raise(fromLocal);
}

// The blast of the wreck, seen and heard on every machine; whom it hurts the server alone decides, so every
// machine's copy is armed as another's.
void zv_VehicleHealth::Explode(const DamageData& damage) {
    _blastAt = GetWorld().Time().Time;
    GameObject* blast = Instantiate(GetWorld(), "Explosion", Object().Position(), Quat{});
    auto* explosion = blast ? blast->GetComponent<zv_ExplosionBase>() : nullptr;
    // Without a player's view id (1 or more) the blast is created but not armed through
    // InitExplosion.
    if (!explosion || damage.ActorViewID < 1) return;
    BulletData bullet;
    bullet.Damage = static_cast<float>(explosionDamage);
    bullet.Position = Object().Position();
    bullet.isNetwork = true;
    bullet.ActorViewID = damage.ActorViewID;
    explosion->InitExplosion(bullet, damage.ZORVActor);
}

// Only turns the vehicle into its wreck, with no blast and no events, so that OnVehicleRemoteInit
// can use it for a vehicle that was destroyed before this machine got its state.
void zv_VehicleHealth::ShowDestroyed() {
    damageParticle.Playing = false;
    destroyParticle.Active = true;
    destroyParticle.Playing = true;
    zv_VehicleManager& manager = Manager();
    manager.Utilizable = false;
    manager.SetTriggersActive(false, false);
    if (vehicleModel) vehicleModel->SetActive(false);
    if (destroyedModel) destroyedModel->SetActive(true);
}

void zv_VehicleHealth::RespawnVehicle() {
    zv_VehicleManager& manager = Manager();
    CurrentHealth = static_cast<float>(vehicleHealth);
    damageParticle = {.Active = false, .Playing = false, .RateOverTimeMultiplier = 0};
    manager.Utilizable = true;
    // The move comes before ResetNetworkState below, which takes the pose of that moment as the
    // replay's start; in the other order the replay would start from the place of the wreck.
    manager.SetVehicleToOrigin();
    if (RigidBody* body = manager.Body()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->Sleep();
        if (afterExplosionMass != -1 && defaultMass > 0) body->SetMass(defaultMass);
    }
    if (auto* view = manager.TransformView()) view->ResetNetworkState();
    if (vehicleModel) vehicleModel->SetActive(true);
    manager.SetTriggersActive(true, false);
    manager.SetCollidersEnable(true);
    if (destroyedModel) destroyedModel->SetActive(false);
    destroyParticle.Playing = false;
    destroyParticle.Active = false;
    _blastAt = -1e9;
    onRespawn.Raise();
}

void zv_VehicleHitBox::ReceiveDamage(DamageData damage) {
    auto* health = Object().GetComponentInParent<zv_VehicleHealth>();
    if (!health) return;
    // Each multiplier cuts to a whole number on its own: 33 * 0.5 = 16.5 becomes 16, and an
    // explosion at 1.5 then makes it 24. A hit cut to 0 does nothing in the end, as
    // OnReceiveDamage drops it.
    damage.Damage = static_cast<int>(damageMultiplier * static_cast<float>(damage.Damage));
    if (damage.Cause == DamageCause::Explosion) {
        damage.Damage = static_cast<int>(explosionMultiplier * static_cast<float>(damage.Damage));
    }
    health->ReceiveDamage(damage);
}

// The replay of the pose.

zv_VehicleManager* zv_VehicleTransformView::Manager() {
    if (!_manager) _manager = Object().GetComponentInParent<zv_VehicleManager>();
    return _manager;
}

bool zv_VehicleTransformView::IsRemoteControlled() {
    zv_VehicleManager* manager = Manager();
    return manager && !manager->IsNetworkAuthority();
}

void zv_VehicleTransformView::OnCreate() {
    _cachedPosition = Object().LocalPosition();
    networkPosition = {};
    networkRotation = Quat::Identity();
}

// Not a plain getter: the direction is the movement since the last call, so a second call for the
// same snapshot would report none.
void zv_VehicleTransformView::GetNetworkState(Vec3& position, Vec3& direction, Quat& rotation) {
    const Vec3 current = Object().LocalPosition();
    projectedDirection = current - _cachedPosition;
    _cachedPosition = current;
    if (controlKinematic && moveUsingRigidbody) {
        if (RigidBody* body = Object().GetComponent<RigidBody>()) body->SetKinematic(false);
    }
    position = _cachedPosition;
    direction = projectedDirection;
    rotation = Object().LocalRotation();
}

void zv_VehicleTransformView::Place(Vec3 position, Quat rotation) {
    RigidBody* body = moveUsingRigidbody ? Object().GetComponent<RigidBody>() : nullptr;
    if (body && body->IsKinematic() && body->IsActiveAndEnabled()) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        Object().SetLocalPosition(position);
        Object().SetLocalRotation(rotation);
    }
}

float zv_VehicleTransformView::LeadSeconds() const {
    // How far ahead a pose is aimed: one send interval plus the lag that the smoothing adds. A
    // smoothness of 5 adds 1 / 5 = 0.2 seconds; values below 1 count as 1, which also avoids a
    // division by zero.
    return 1 / SerializationRate + 1 / std::max(positionSmoothness, 1.f);
}

void zv_VehicleTransformView::ApplyNetworkState(Vec3 position, Vec3 direction, Quat rotation, Vec3 velocity) {
    if (!IsSynchronizing) return;
    if (controlKinematic && moveUsingRigidbody) {
        if (RigidBody* body = Object().GetComponent<RigidBody>()) body->SetKinematic(true);
    }
    networkRotation = rotation;
    projectedDirection = direction;
    if (_firstPackage) {
        // The first pose is taken as it is: the object goes there at once, at no speed.
        networkPosition = _nextPosition = position;
        _nextRotation = rotation;
        Object().SetLocalPosition(position);
        Object().SetLocalRotation(rotation);
        _deltaPosition = _deltaRotation = 0;
        _firstPackage = false;
        return;
    }
    // The target lies where the vehicle should be after the lead, not where it was when the pose
    // was sent: at speed 10 and a lead of 0.3 seconds, 3 units further on.
    networkPosition = position + velocity * LeadSeconds();
    // The whole gap is to be closed in one send interval. With a gap of 2, a rate of 10 and fixed
    // steps of 0.02 seconds, OnFixedUpdate moves 2 * 0.02 * 10 = 0.4 a step and arrives after
    // five.
    _deltaPosition = Distance(_nextPosition, networkPosition);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot of
    // 0.7071 gives 2 * 45 = 90 degrees; turns of less than about 0.16 degrees count as none.
    const float dot = std::abs(Dot(_nextRotation, networkRotation));
    _deltaRotation = dot > 0.999999f ? 0 : 2 * std::acos(std::min(dot, 1.f)) * Rad2Deg;
}

// Drops the replay and starts from the object's own pose; nothing is replayed until the next pose
// arrives, which is then taken at once.
void zv_VehicleTransformView::ResetNetworkState() {
    networkPosition = _cachedPosition = _nextPosition = Object().LocalPosition();
    networkRotation = _nextRotation = Object().LocalRotation();
    _deltaPosition = _deltaRotation = 0;
    projectedDirection = {};
    _firstPackage = true;
}

void zv_VehicleTransformView::SetSynchronizationActive(bool active) {
    IsSynchronizing = active;
    if (!active) _firstPackage = true;
}

void zv_VehicleTransformView::OnFixedUpdate() {
    const bool remote = IsRemoteControlled();
    // A machine that hands the car back waits for the next pose of another before it replays.
    if (remote && !_wasRemote) ResetNetworkState();
    _wasRemote = remote;
    if (!remote || _firstPackage) return;
    const float dt = GetWorld().Time().FixedDeltaTime;
    const Vec3 current = Object().LocalPosition();
    const Quat currentRotation = Object().LocalRotation();
    _nextPosition = MoveTowards(_nextPosition, networkPosition, _deltaPosition * dt * SerializationRate);
    _nextRotation = RotateTowards(_nextRotation, networkRotation, _deltaRotation * dt * SerializationRate);
    // Two stages: _nextPosition runs evenly towards the target, and the object closes a share of
    // its gap to it. At a step of 0.02 and a smoothness of 5 that is a tenth; the clamp keeps a
    // large smoothness from overshooting.
    const Vec3 position = current + (_nextPosition - current) * std::clamp(dt * positionSmoothness, 0.f, 1.f);
    const Quat rotation = Nlerp(currentRotation, _nextRotation, std::min(dt * rotationSmoothness, 1.f));
    Place(position, rotation);
}

// The anti-flip.

void zv_VehicleAntiFlip::OnStart() {
    if (!vehicleManager) vehicleManager = Object().GetComponentInParent<zv_VehicleManager>();
    // Registering here is what makes the check run: the manager calls it only while the local
    // player drives.
    if (vehicleManager) vehicleManager->AddUpdateComponent(*this);
}

void zv_VehicleAntiFlip::WhenInsideUpdateVehicle() {
    GameObject& body = Object();
    const Vec3 up = body.Rotation() * Vec3::Up();
    const float tilt = Angle(up, Vec3::Up());
    // The time has to be unbroken: one frame at or below flipAngle starts the count again. This is
    // also where the righting ends, so the vehicle is not turned all the way upright.
    if (tilt <= flipAngle) {
        _flipTimer = 0;
        return;
    }
    _flipTimer += GetWorld().Time().DeltaTime;
    if (_flipTimer <= flipDetectionTime) return;
    const Quat target = Quat::FromToRotation(up, Vec3::Up()) * body.Rotation();
    const Quat righted = Slerp(body.Rotation(), target, std::min(antiFlipTorque * GetWorld().Time().DeltaTime, 1.f));
    if (RigidBody* rigid = body.GetComponent<RigidBody>(); rigid && rigid->IsKinematic()) {
        rigid->MoveRotation(righted);
    } else {
        body.SetRotation(righted);
        if (rigid) rigid->SetAngularVelocity({});
    }
}

}  // namespace pelmix::shooter
