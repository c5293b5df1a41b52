// The dedicated server's own copies of what the vehicles do to bots, which the server alone decides: a kinematic copy
// of each vehicle, moved to where its driver's snapshots put it, whose contacts run bots over; and a tank's shell,
// flying on the server's physics from the muzzle point of each shot that passed, whose blast hurts the bots about it.
#pragma once

#include <map>
#include <string>

#include "shooter/core/behaviour.h"
#include "shooter/vehicles/server_vehicles.h"

namespace pelmix::shooter {

class zv_ServerVehicleCopy : public zv_KilnBehaviour {
public:
    // A body is run over at an approach of at least 1 m/s along the contact's normal, by a vehicle that goes at 2 m/s
    // or more: a kinematic copy gives no impulse to measure.
    static constexpr float MinApproachSpeed = 1;
    static constexpr float MinSpeedToKill = 2;
    static constexpr double StruckMemory = 2;
    zv_ServerVehicleBook* Book = nullptr;
    int32_t NetId = 0;
    int RunOvers = 0;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override { OnCollisionEnter(collision); }

private:
    std::map<const GameObject*, double> _struck;
};

class zv_ServerShell : public zv_KilnBehaviour {
public:
    static constexpr double Lifetime = 5;
    int32_t ShooterView = -1;
    int Damage = 150;
    float Radius = 8;
    std::string Weapon;
    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    double _bornAt = 0;
    bool _done = false;
};

class zv_LiteNetRuntime;

// The shells and shots that the book passes hurt bots by the server's own path; the process's own player's (a listen
// host's) already hurt them as his bullets fly.
void InstallServerWeapons(World& world, zv_LiteNetRuntime& runtime, zv_ServerVehicleBook& book);
// A dedicated server's copy of a level's vehicle: the object that the level made, with a kinematic body.
void AttachServerCopy(GameObject& vehicle, zv_ServerVehicleBook& book, int32_t netId);

}  // namespace pelmix::shooter
