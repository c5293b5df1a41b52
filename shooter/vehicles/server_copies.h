// The serving process's own judges of what the vehicles do to bots, which it alone decides: on a dedicated server a
// kinematic copy of each vehicle, moved to where its driver's snapshots put it, on a listen host the vehicle itself,
// whose contacts run bots over; and a tank's shell, flying on the server's physics from the muzzle point of each shot
// that passed, whose blast hurts the bots about it.
#pragma once

#include <map>
#include <string>

#include "shooter/core/behaviour.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/weapons/bullet.h"

namespace pelmix::shooter {

// What a vehicle's body does to the bots it meets, judged where the bots run: a body is run over at an approach of at
// least 1 m/s along the contact's normal, by a vehicle that its snapshots say goes at 2 m/s or more. A kinematic copy
// gives no impulse to measure, so the approach stands for it everywhere.
class zv_VehicleRunOverJudge : public zv_KilnBehaviour {
public:
    static constexpr float MinApproachSpeed = 1;
    static constexpr float MinSpeedToKill = 2;
    static constexpr double StruckMemory = 2;
    zv_ServerVehicleBook* Book = nullptr;
    int32_t NetId = 0;
    int RunOvers = 0;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override { OnCollisionEnter(collision); }

private:
    std::map<const GameObject*, double> _struck;
};

// The dedicated server's kinematic copy of a vehicle, moved to where its driver's snapshots put it.
class zv_ServerVehicleCopy : public zv_VehicleRunOverJudge {
public:
    void OnFixedUpdate() override;
};

// A hit box of a server copy: a bot's shot on it is the server's damage call to every machine.
class zv_ServerVehicleHitBox : public zv_KilnBehaviour, public IZORVDamageable {
public:
    zv_ServerVehicleBook* Book = nullptr;
    int32_t NetId = 0;
    void ReceiveDamage(DamageData damage) override;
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
// A listen host's vehicle as the match made it, driven by him or moved by a guest's snapshots: its contacts run the
// host's bots over by the book's speeds, as the dedicated server's copies do.
void AttachRunOverJudge(GameObject& vehicle, zv_ServerVehicleBook& book, int32_t netId);

}  // namespace pelmix::shooter
