// The sentry gun's turret, run by its owner's client: it sweeps left and right, takes the nearest enemy player it
// sees inside its cone (else the nearest enemy bot), turns to him within its yaw freedom, spins its barrels up and
// fires at its rate until it loses him. Its aim goes out ten times a second (236) and each shot at a bot as the
// bot's damage (237), which the server holds to the turret's damage and rate.
#pragma once

#include <functional>
#include <vector>

#include "shooter/core/records.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_SentryGun {
public:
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

    Team SentryTeam = Team::None;
    int32_t ownerActorNumber = -1;
    int32_t ownerViewId = -1;
    Vec3 Position;
    // The head's yaw in degrees, at the start and now, and the one it turns to.
    float initialYaw = 0, yaw = 0, desiredYaw = 0;
    float currentSpinSpeed = 0;
    bool hasATarget = false;
    const ZORVPlayer* target = nullptr;
    int32_t targetBotViewId = -1;
    int Shots = 0;
    // One team for everybody: bots of any team are targets, players only of another team.
    bool OneTeamMode = false;

    // The sends, the owner's transport's.
    std::function<void(uint8_t code, const PropertyTable& table)> Send;

    // One frame of the owner's client, over the actors that the match knows.
    void Update(World& world, const std::vector<ZORVPlayer>& actors, double now, float deltaTime, int64_t frame);
    bool InView(World& world, Vec3 at) const;

private:
    void Detect(World& world, const std::vector<ZORVPlayer>& actors);
    void SentryFire(double now);
    Vec3 Head() const { return Position + Vec3(0, 1.2f, 0); }
    double _nextFireTime = 0;
    float _aimSyncTimer = 0;
};

}  // namespace pelmix::shooter
