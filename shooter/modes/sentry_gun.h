// The sentry gun's turret, a networked object of its owner's on every peer. On the owner's client it sweeps left and
// right, takes the nearest enemy player it sees inside its cone (else the nearest enemy bot), turns to him within its
// yaw freedom, spins its barrels up and fires at its rate until it loses him: its bullets are the owner's own, so they
// hurt players as his shots do, and each shot at a bot goes to the server as the bot's damage (237), which the server
// holds to the turret's damage and rate. Its aim goes out ten times a second (236); every other peer turns the head
// and spins the barrels from it, and draws harmless copies of its bullets.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"
#include "shooter/engine/physics.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

// The weapon ids by which every machine names the kill streaks' kills: the kill feed's custom icons follow the
// vehicles' four (300 and on).
inline constexpr int32_t SentryGunWeaponId = 304, CruiseMissileWeaponId = 305;

class zv_SentryGun : public zv_KilnBehaviour {
public:
    static constexpr std::string_view TemplateName = "SentryGun";
    static constexpr std::string_view WeaponName = "Sentry Gun";

    float pingPongAngle = 45;
    float rotationSpeed = 20;
    float detectionRange = 30;
    float fieldOfViewAngle = 60;
    int detectionFrequency = 5;
    LayerMask obstructionMask = AllLayers;
    float rotationDamping = 2;
    float spinSpeed = 1000;
    float spinUpTime = 1;
    float fireRate = 0.1f;
    int32_t bulletDamage = 20;
    float bulletSpeed = 300;
    float inaccuracyBase = 0.5f, inaccuracyMax = 3;

    Team SentryTeam = Team::None;
    int32_t ownerActorNumber = -1;
    int32_t ownerViewId = -1;
    Vec3 Position;
    // The head's yaw in degrees, at the start and now, and the one it turns to.
    float initialYaw = 0, yaw = 0, desiredYaw = 0;
    float currentSpinSpeed = 0, barrelRoll = 0;
    bool hasATarget = false;
    const ZORVPlayer* target = nullptr;
    int32_t targetBotViewId = -1;
    int Shots = 0;
    // One team for everybody: bots of any team are targets, players only of another team.
    bool OneTeamMode = false;
    // Whether this peer runs it (the owner's client) or only shows it.
    bool IsLocalOwner = false;

    // The owner's sends.
    std::function<void(uint8_t code, const PropertyTable& table)> Send;
    // Where a shot goes on this peer: a bullet that hurts (the owner's) or a copy that does not.
    std::function<void(Vec3 from, Vec3 to, bool hurts)> Shoot;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // One frame of the owner's client, over the actors that the match knows.
    void Update(World& world, const std::vector<ZORVPlayer>& actors, double now, float deltaTime, int64_t frame);
    // One frame of a peer that only shows it: the aim it was told.
    void Follow(double now, float deltaTime);
    // The aim of event 236, on the peers that only show it.
    void ApplyAim(const PropertyTable& aim);
    bool InView(World& world, Vec3 at) const;
    Vec3 Head() const { return Position + Vec3(0, 1.2f, 0); }
    Vec3 Muzzle() const;

private:
    void Detect(World& world, const std::vector<ZORVPlayer>& actors);
    void Spin(float deltaTime);
    void Turn(float deltaTime);
    void SentryFire(double now);
    double _nextFireTime = 0;
    float _aimSyncTimer = 0;
    Vec3 _aimPoint;
    std::string _targetName;
};

// The turrets of this peer by their owner's actor: one an owner, a newer one taking the entry.
struct zv_SentryRegistry {
    std::map<int32_t, zv_SentryGun*> ByOwner;
    zv_SentryGun* Find(int32_t owner) const {
        const auto found = ByOwner.find(owner);
        return found == ByOwner.end() ? nullptr : found->second;
    }
};

// The turret's parts of the template, made by name: the turret and its health.
void RegisterSentryGun(World& world);

}  // namespace pelmix::shooter
