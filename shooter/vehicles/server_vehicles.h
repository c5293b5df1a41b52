// The server's book of the match's vehicles: who drives each, who sits where, whose snapshots it takes (the driver,
// or his predecessor until a new driver, a respawn or 8.5 s), its health and whether it stands. With it the server
// arbitrates seats, passes a vehicle call or snapshot only from who may send it and with sane values, decides the
// respawns and answers a newcomer with every vehicle's state. What fails is dropped and logged once a peer and kind.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/async/clock.h"
#include "shooter/engine/maths.h"
#include "shooter/net/property_table.h"
#include "shooter/vehicles/vehicle_calls.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;

// A vehicle as its template and place make it, for the server's book.
struct ServerVehicleSpec {
    Vec3 SpawnPosition;
    Quat SpawnRotation;
    int Seats = 0;
    int MaxHealth = 100;
    // A player's hit of 100 takes this much.
    int MaxBulletDamage = 5;
    int ExplosionMultiplier = 5;
    int MaxVehicleDamage = 30;
    int RunOverDamage = 110;
    float RespawnTime = 10;
    bool Respawn = true;
    // The fastest that its snapshots may say it goes, in metres a second.
    float MaxNetSpeed = 40;
    // The largest throttle a snapshot reports: a car's axis, a helicopter's engine level.
    float MaxAcceleration = 1;
    // A helicopter's gun: the least time between two shots, and how many from cold overheat it.
    bool HasGun = false;
    float GunCooldown = 0.06f;
    float GunTimeToOverheat = 6;
    // The weapon its calls fire: the turret's or the cannon's least time between two shots, and the cannon's shells
    // for the vehicle's life.
    VehicleWeapon Weapon = VehicleWeapon::None;
    float WeaponRate = 0.1f;
    int Ammunition = 0;
    // What its weapon does to bots, which the server alone decides: a shot's damage, or a shell's at its centre and
    // its blast's radius, under the vehicle's name.
    int WeaponDamage = 10;
    float BlastRadius = 8;
    float ShellImpulse = 500;
    std::string Name;
    // The blast of its wreck: the damage at its centre, falling to nothing at its radius, under the vehicle's icon.
    int ExplosionDamage = 100;
    float ExplosionRadius = 50;
    int32_t WeaponId = 300;
};

// A wreck's blast as the server decides it.
struct zv_ServerVehicleBlast {
    Vec3 Centre;
    int Damage = 0;
    float Radius = 0;
    int32_t WeaponId = 0;
    int32_t AttackerView = -1;
    int32_t Cause = 0;
    std::string Attacker;
    std::string Vehicle;
    // The players who sit in a vehicle: the blast reaches them only through it, by its health.
    std::vector<int32_t> Seated;
};

class zv_ServerVehicleBook {
public:
    enum class Fault { Form, Unknown, Authority, Seat, Speed, Rate, Damage, ServerCall, RunOver, Weapon };

    explicit zv_ServerVehicleBook(const Clock& clock);

    // The level's vehicles; a second one at the same centimetre is logged as an error and left out.
    void Clear();
    void AddVehicle(const ServerVehicleSpec& spec);
    std::vector<int32_t> NetIds() const;
    // Where players may be: the level's bounds.
    void SetBounds(Vec3 min, Vec3 max);
    // The largest damage of any one hit of a player's gun, and of a blast, before hit boxes multiply them.
    void SetDamageBounds(int bulletDamage, int blastDamage);

    // Whether a client's 234 or 235 goes on to the others. A lost enter is answered here. A player's damage of cause
    // `Vehicle` on another's player (205) is a run-over, which only the authority of a vehicle that moves fast enough
    // by the victim reports.
    bool Accept(uint8_t code, const PropertyTable& table, int32_t sender);
    // Damage that the server itself decided, a bot's shot: applied here and told to every machine as a damage call.
    void ApplyServerDamage(int32_t netId, const PropertyTable& damage);
    // Every frame: the respawns that are due.
    void Tick();
    // A newcomer: every vehicle's state, and its occupied seats. Queued, the answer goes at the next tick, after the
    // world's spawns that the newcomer asked for with it.
    void AnswerNewcomer(int32_t actor);
    void QueueNewcomer(int32_t actor) { _newcomers.push_back(actor); }
    // A player left the room: he drives and sits nowhere, and is no vehicle's authority; the others keep their places.
    void OnActorLeft(int32_t actor);

    // Where a player's view is, when it stands in the match (its owner's living player).
    std::function<std::optional<Vec3>(int32_t viewId)> PlayerPosition;
    // Whether a player stands within the radius of the point.
    std::function<bool(Vec3 centre, float radius)> NearPlayer;
    // A vehicle destroyed by that actor while that actor drove it (-1 for nobody): the server's score for it.
    std::function<void(int32_t attacker, int32_t driver)> DestroyedBy;
    // The blast of a wreck, once at its destruction, by the view that destroyed it and the cause of his hit.
    std::function<void(const struct zv_ServerVehicleBlast& blast)> WreckBlast;
    // A listen host's own actor, whose process decides the bots' hits as the dedicated server does; none elsewhere.
    int32_t HostActor = -1;
    // The server's own calls: to everybody (actor -1) or to one actor.
    std::function<void(const PropertyTable& table, int32_t actor)> Send;

    struct Entry {
        ServerVehicleSpec Spec;
        int32_t NetId = 0;
        Vec3 Position;
        Quat Rotation;
        // The speeds of the last two snapshots, m/s: a body is run over between them; the last one's velocity.
        float Speed = 0, PreviousSpeed = 0;
        Vec3 Velocity;
        double LastSnapshot = -1e9, PreviousSnapshot = -1e9;
        float Health = 100;
        bool Utilizable = true;
        double RespawnAt = 0;
        int32_t DriverView = -1;
        int32_t AuthorityActor = -1;
        double AuthorityUntil = 0;
        std::vector<int32_t> SeatViews;
        // The snapshot tokens of the authority: 20 a second.
        double Tokens = 3;
        double TokensAt = 0;
        // The last run-over of each player's view that this vehicle reported.
        std::map<int32_t, double> RunOvers;
        // The gun as the server books its shots: their tokens, its heat and whether it is overheated.
        double GunTokens = 3;
        double GunTokensAt = 0;
        double GunHeat = 0;
        double GunHeatAt = 0;
        double LastGunShot = -1e9;
        double GunOverheatAt = -1e9;
        bool GunOverheated = false;
        // The turret's or cannon's shots and the looks of its driver, as tokens; the shells of this life.
        double WeaponTokens = 1;
        double WeaponTokensAt = 0;
        double LookTokens = 3;
        double LookTokensAt = 0;
        int ShellsFired = 0;
        // Who last fired its weapon, and when: the hits that his machine reports of it are his for a while.
        int32_t LastShooter = -1;
        double LastShooterShotAt = -1e9;
    };
    const Entry* Find(int32_t netId) const;
    const std::map<int32_t, Entry>& Vehicles() const { return _vehicles; }
    // Where the vehicle is now, as its last snapshot and its velocity since say.
    Vec3 PositionNow(const Entry& vehicle) const;
    // How fast the vehicle may go by now: its last snapshot's speed, or more as it gained speed between its last two,
    // for as long as it has not said since, up to a snapshot's gap and the wire's lag. A car that sets off reports
    // its speed a little late, and its driver's machine judges a run-over on the speed of the moment.
    float SpeedNow(const Entry& vehicle) const;
    // A shot or shell that passed, for the server's own damage to bots.
    std::function<void(const Entry& vehicle, VehicleCall call, const PropertyTable& table)> WeaponFired;
    int Dropped(Fault fault) const;

    static constexpr double SnapshotsPerSecond = 20;
    // A body is run over at 2 m/s; the snapshots around the contact may say a little less.
    static constexpr float RunOverSpeed = 1.8f;
    // The most that a vehicle's speed is taken to grow between two snapshots, in m/s a second, and for how long.
    static constexpr float MaxSpeedGain = 20;
    static constexpr double SpeedGainSeconds = 0.15;
    static constexpr double LooksPerSecond = 20;
    // How long after its shot a vehicle's bullet or shell may still strike: its flight across the level.
    static constexpr double WeaponHitMemory = 10;

private:
    bool AcceptCall(Entry& vehicle, const PropertyTable& table, int32_t sender);
    bool AcceptSnapshot(Entry& vehicle, const PropertyTable& table, int32_t sender);
    bool AcceptSeat(Entry& vehicle, const PropertyTable& table, int32_t sender, bool driver);
    bool AcceptDamage(Entry& vehicle, const PropertyTable& table, int32_t sender);
    bool AcceptRunOver(const PropertyTable& table, int32_t sender);
    // A player's damage of a vehicle's weapon on another's player (205): from the one who fired it lately, within its
    // damage (a shell's blast only of a cannon).
    bool AcceptWeaponDamage(const PropertyTable& table, int32_t sender);
    bool AcceptGunShot(Entry& vehicle, const PropertyTable& table, int32_t sender);
    // The armoured car's turret shot (6) and the tank's shell (4): from its driver, in his name, from its muzzle,
    // along a unit direction, at the weapon's rate; shells within its ammunition.
    bool AcceptWeaponShot(Entry& vehicle, const PropertyTable& table, int32_t sender, VehicleWeapon weapon);
    // The turret's look (7) and the tank's (10): from its driver, sane, at most 20 a second.
    bool AcceptLook(Entry& vehicle, const PropertyTable& table, int32_t sender, VehicleWeapon weapon);
    bool IsDriver(const Entry& vehicle, int32_t sender) const;
    // The gun's heat brought up to now: it cools while no shot came lately, and an overheated gun waits first.
    void CoolGun(Entry& vehicle, double now);
    // Refuses an enter: the loser hears that his seat went and gets the vehicle's state.
    bool Refuse(Entry& vehicle, int32_t sender, int32_t seat, std::string_view why);
    bool IsAuthority(const Entry& vehicle, int32_t actor) const;
    // Whether the view sits or drives in any vehicle, with its seats' occupants that no longer stand freed.
    bool IsSeated(int32_t viewId) const;
    bool Stands(int32_t viewId) const;
    // Destroyed by the damage record's attacker: the wreck, and its blast unless another wreck's blast wrecked it.
    void Destroy(Entry& vehicle, const PropertyTable& damage, bool blasts = true);
    // A wreck's blast on every other standing vehicle in its radius, by its fall-off and as a hit box multiplies a
    // blast, told to every machine as the server's damage call. One that it wrecks burns without a blast of its own,
    // so that a grenade in a yard of parked vehicles wrecks those beside it and no more.
    void BlastVehicles(const Entry& wreck, const zv_ServerVehicleBlast& blast);
    void RespawnNow(Entry& vehicle);
    // Whether another vehicle or a player stands within the clear radius of the point above its spawn.
    bool IsSpawnPointBlocked(int32_t id, const Entry& vehicle) const;
    PropertyTable InitTable(const Entry& vehicle) const;
    void SendCall(Entry& vehicle, VehicleCall call, PropertyTable table, int32_t actor);
    bool Fail(Fault fault, int32_t sender, std::string_view detail);
    double Now() const;

    const Clock& _clock;
    std::map<int32_t, Entry> _vehicles;
    Vec3 _boundsMin{-1000, -100, -1000}, _boundsMax{1000, 1000, 1000};
    int _bulletDamage = 100, _blastDamage = 150;
    std::set<std::pair<int32_t, Fault>> _logged;
    std::map<Fault, int> _dropped;
    std::vector<int32_t> _newcomers;
};

// Puts the vehicles' checks before the runtime's others, lets the book answer newcomers and leavers through the
// session, fills it from each map the server loads and ticks it every frame.
void InstallVehicleChecks(zv_LiteNetRuntime& runtime, zv_ServerVehicleBook& book);

}  // namespace pelmix::shooter
