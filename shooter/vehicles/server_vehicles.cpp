/*
 * Keeps the server's own record of each vehicle in a match and judges the vehicle messages that
 * clients send. Accept is the gate: it finds the vehicle a message names, passes it to the check
 * for its kind, and returns true if the message may go on or false if it is dropped. Accepted
 * messages update the vehicle's entry (seats, health, place, shot and rate counters), and later
 * checks rest on that state: a snapshot needs the authority a seat change gave, and a weapon hit
 * needs a shot accepted earlier. Destroy turns a vehicle into a wreck and may blast its
 * neighbours, while Tick brings wrecks back and answers newcomers. Times are seconds of the one
 * clock behind Now, and callbacks such as Send, PlayerPosition and WeaponFired link the book to
 * the rest of the server.
 */
#include "shooter/vehicles/server_vehicles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/log.h"
#include "shooter/core/properties.h"
#include "shooter/core/records.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/vehicles/vehicle_wire.h"

namespace pelmix::shooter {

namespace {

using namespace VehicleFigures;

// A snapshot may come a little ahead of the time it covers, and a car may fall: so much more than its speed allows.
constexpr float JumpSlack = 3;
// Added on every side of the level's box, so a vehicle pressed against the edge still passes
// AcceptSnapshot.
constexpr float BoundsMargin = 5;
// Damage beyond these never comes from one hit.
constexpr int HeadMultiplier = 5;
// How far from a vehicle's last place a body it runs over may stand: half a car's length and a player's reach, and
// the way it went since its snapshot and the victim's.
constexpr float RunOverReach = 4;
// Scales with speed: a car at 20 units a second may be 4 + 20 * 0.3 = 10 from the body it hits.
constexpr float RunOverLagSeconds = 0.3f;
// How much later than its snapshot's a run-over's contact may come on the driver's machine beside the gap between
// their arrivals: a frame.
constexpr double SpeedLagSeconds = 0.05;
// A body is run over once: the victim's colliders ignore the vehicle's after it.
constexpr double RunOverMemory = 2;
// A helicopter's gun, as its pilot's machine heats and cools it. The pilot books a shot's heat only when it comes back
// to him, so a few more than a hundred leave before his gun stops.
constexpr double GunShotsBunched = 3;
// The server's gun overheats at a heat of 1.05 rather than 1, so small differences in timing do
// not make it refuse a shot that the pilot's machine still allowed.
constexpr double GunHeatSlack = 0.05;
// An overheated gun fires again once its heat has fallen to this. From 1.05 that is a fall of
// 0.65, about 1.9 seconds of cooling after the wait.
constexpr double GunRecoverHeat = 0.4;
constexpr double GunCoolPerSecond = 0.35;
constexpr double GunOverheatWait = 1.25;
// The muzzle is on the helicopter's nose, a few metres from its centre, which its snapshot gave a moment ago.
constexpr float MuzzleReach = 6;
// With MuzzleReach, a vehicle at 20 units a second may fire from up to 6 + 20 * 0.3 = 12 away from
// its last reported place.
constexpr float MuzzleLagSeconds = 0.3f;
// A tank's turret turns without end but never reports more than ten turns; its barrel pitches within a half turn.
constexpr float MaxTurretYaw = 3600;
constexpr float MaxBarrelPitch = 180;

// Each actor owns a block of ViewIdsPerActor ids, so whole division gives the owner. The test for
// a positive id keeps out the -1 that marks an empty seat.
bool IsOwnView(int32_t viewId, int32_t sender) {
    return viewId > 0 && viewId / Keys::ViewIdsPerActor == sender;
}

// Division truncates toward zero, so the -1 of an empty seat would come out as actor 0. Code that
// reads a seat tests it for a negative value first.
int32_t ActorOf(int32_t viewId) {
    return viewId / Keys::ViewIdsPerActor;
}

}  // namespace

zv_ServerVehicleBook::zv_ServerVehicleBook(const Clock& clock) : _clock(clock) {}

// Seconds as a double, so that time stamps in the entries can be subtracted and multiplied by
// rates directly.
double zv_ServerVehicleBook::Now() const {
    return std::chrono::duration<double>(_clock.Now()).count();
}

// Removes the vehicles alone: the level's bounds, the damage bounds, the fault counts and the
// record of what was logged stay as they are.
void zv_ServerVehicleBook::Clear() {
    _vehicles.clear();
}

// The id comes from the spawn position alone, so two vehicles set at one place would share it. The
// first keeps the id, and the second is logged and left out.
void zv_ServerVehicleBook::AddVehicle(const ServerVehicleSpec& spec) {
    const int32_t netId = ComputeNetId(spec.SpawnPosition);
    if (_vehicles.contains(netId)) {
        Log::Error("[Vehicles] A second vehicle at ({}, {}, {}) has the id {} of another; it is not synchronised.",
                   spec.SpawnPosition.x, spec.SpawnPosition.y, spec.SpawnPosition.z, netId);
        return;
    }
    Entry entry;
    entry.Spec = spec;
    entry.NetId = netId;
    entry.Position = spec.SpawnPosition;
    entry.Rotation = spec.SpawnRotation;
    entry.Health = static_cast<float>(spec.MaxHealth);
    // One slot per passenger seat, with -1 for empty; the driver has his own field. A negative
    // count is raised to 0 first, since as a size_t it would become enormous.
    entry.SeatViews.assign(static_cast<size_t>(std::max(spec.Seats, 0)), -1);
    entry.TokensAt = Now();
    _vehicles.emplace(netId, std::move(entry));
    Log::Info("[Vehicles] Vehicle {} at ({}, {}, {}).", netId, spec.SpawnPosition.x, spec.SpawnPosition.y,
              spec.SpawnPosition.z);
}

std::vector<int32_t> zv_ServerVehicleBook::NetIds() const {
    std::vector<int32_t> ids;
    for (const auto& [id, entry] : _vehicles) ids.push_back(id);
    return ids;
}

void zv_ServerVehicleBook::SetBounds(Vec3 min, Vec3 max) {
    _boundsMin = min;
    _boundsMax = max;
}

// Bounds are kept at 1 or more. With a bound of 0 AcceptDamage would refuse every bullet or blast,
// as it also refuses damage below 1.
void zv_ServerVehicleBook::SetDamageBounds(int bulletDamage, int blastDamage) {
    _bulletDamage = std::max(bulletDamage, 1);
    _blastDamage = std::max(blastDamage, 1);
}

Vec3 zv_ServerVehicleBook::PositionNow(const Entry& vehicle) const {
    if (!vehicle.Utilizable || vehicle.Speed <= 0) return vehicle.Position;
    // No further than one snapshot's gap ahead: a car that stopped reporting stays where it was last.
    const double since = std::clamp(Now() - vehicle.LastSnapshot, 0.0, 0.1);
    return vehicle.Position + vehicle.Velocity * static_cast<float>(since);
}

// Gives a generous estimate, because a run-over's report may arrive before the snapshot that shows
// the speed at contact. The gain between the last two snapshots is carried forward, and a braking
// car counts with the faster of the two. Speeds of 10 and then 12, 0.1 seconds apart, give a gain
// of 20; right after the second snapshot the result is 12 + 20 * 0.05 = 13, if MaxSpeedGain allows
// that gain.
float zv_ServerVehicleBook::SpeedNow(const Entry& vehicle) const {
    const float last = std::max(vehicle.Speed, vehicle.PreviousSpeed);
    const double gap = vehicle.LastSnapshot - vehicle.PreviousSnapshot;
    // Two snapshots at the same instant would divide by zero, and two more than a second apart say
    // little about the present gain.
    if (gap <= 0 || gap > 1) return last;
    const float gain = std::clamp(static_cast<float>((vehicle.Speed - vehicle.PreviousSpeed) / gap), 0.f, MaxSpeedGain);
    const double since = std::clamp(Now() - vehicle.LastSnapshot, 0.0, SpeedGainSeconds) + SpeedLagSeconds;
    return std::max(last, vehicle.Speed + gain * static_cast<float>(since));
}

// Gives null for an id the book does not hold. The pointer leads into the book itself, so it must
// not be kept past a Clear.
const zv_ServerVehicleBook::Entry* zv_ServerVehicleBook::Find(int32_t netId) const {
    auto found = _vehicles.find(netId);
    return found == _vehicles.end() ? nullptr : &found->second;
}

int zv_ServerVehicleBook::Dropped(Fault fault) const {
    auto found = _dropped.find(fault);
    return found == _dropped.end() ? 0 : found->second;
}

// Counts every dropped message but logs just the first of each fault for each sender, so a client
// that repeats itself cannot flood the log. A later message with the same fault goes unlogged even
// if its detail differs. It returns false so that a check can fail and leave in one statement.
bool zv_ServerVehicleBook::Fail(Fault fault, int32_t sender, std::string_view detail) {
    ++_dropped[fault];
    if (_logged.emplace(sender, fault).second) {
        Log::Warning("[Vehicles] Actor {}'s vehicle message dropped: {}.", sender, detail);
    }
    return false;
}

// Without a PlayerPosition callback nobody stands, so every seat counts as free and every attempt
// to enter is refused.
bool zv_ServerVehicleBook::Stands(int32_t viewId) const {
    return viewId > 0 && PlayerPosition && PlayerPosition(viewId).has_value();
}

// Looks through the driver's place and the passenger seats of every vehicle, so that one player
// cannot hold two seats at once.
bool zv_ServerVehicleBook::IsSeated(int32_t viewId) const {
    for (const auto& [id, vehicle] : _vehicles) {
        if (vehicle.DriverView == viewId) return true;
        if (std::ranges::find(vehicle.SeatViews, viewId) != vehicle.SeatViews.end()) return true;
    }
    return false;
}

// Names the one machine whose snapshots and crash reports count. While someone drives, that
// authority has no time limit; after his exit or the vehicle's destruction it runs until
// AuthorityUntil. An AuthorityActor of -1 matches nobody, as actors below 1 are turned away.
bool zv_ServerVehicleBook::IsAuthority(const Entry& vehicle, int32_t actor) const {
    // A listen host's own player is actor 1.
    if (vehicle.AuthorityActor != actor || actor < 1) return false;
    return vehicle.DriverView >= 0 || Now() <= vehicle.AuthorityUntil;
}

bool zv_ServerVehicleBook::Accept(uint8_t code, const PropertyTable& table, int32_t sender) {
    // Both checks see every health event, and each passes what is not its concern. They look for
    // different causes, a vehicle's run-over on one side and a bullet or explosion on the other,
    // so at most one of them really judges a given event.
    if (code == EventCode::HealthEvent) return AcceptRunOver(table, sender) && AcceptWeaponDamage(table, sender);
    // Events of other kinds are not the book's concern and pass unjudged.
    if (code != EventCode::VehicleRpcEvent && code != EventCode::VehicleSnapshotEvent) return true;
    const auto netId = ExactInt(table, VehicleKeys::NetId);
    if (!netId) return Fail(Fault::Form, sender, "no vehicle id");
    auto found = _vehicles.find(*netId);
    if (found == _vehicles.end()) return Fail(Fault::Unknown, sender, "no such vehicle");
    return code == EventCode::VehicleRpcEvent ? AcceptCall(found->second, table, sender)
                                              : AcceptSnapshot(found->second, table, sender);
}

// Sorts a call by its number to the check that knows its fields. Drivers and passengers share
// AcceptSeat, and turret and cannon share the shot and look checks, told apart by the last
// argument.
bool zv_ServerVehicleBook::AcceptCall(Entry& vehicle, const PropertyTable& table, int32_t sender) {
    const auto call = ExactInt(table, VehicleKeys::Call);
    if (!call) return Fail(Fault::Form, sender, "no call");
    switch (static_cast<VehicleCall>(*call)) {
        case VehicleCall::DriverState: return AcceptSeat(vehicle, table, sender, true);
        case VehicleCall::SeatChange: return AcceptSeat(vehicle, table, sender, false);
        case VehicleCall::VehicleDamage: return AcceptDamage(vehicle, table, sender);
        case VehicleCall::HeliGunFire: return AcceptGunShot(vehicle, table, sender);
        case VehicleCall::AMVTurretFire: return AcceptWeaponShot(vehicle, table, sender, VehicleWeapon::Turret);
        case VehicleCall::TankFire: return AcceptWeaponShot(vehicle, table, sender, VehicleWeapon::Cannon);
        case VehicleCall::AMVTurretLook: return AcceptLook(vehicle, table, sender, VehicleWeapon::Turret);
        case VehicleCall::TankLook: return AcceptLook(vehicle, table, sender, VehicleWeapon::Cannon);
        // The book sends these three itself through SendCall; from a client they would overwrite
        // what the server decided.
        case VehicleCall::VehicleInit:
        case VehicleCall::Respawn:
        case VehicleCall::SeatRefused: return Fail(Fault::ServerCall, sender, "a call that only the server makes");
        default: return Fail(Fault::Form, sender, "a call that no vehicle takes");
    }
}

// Settles who sits where, for the driver's place and the numbered seats alike. The vehicle changes
// only once all tests have passed, and a refused entry is answered so that the client learns the
// server's state.
bool zv_ServerVehicleBook::AcceptSeat(Entry& vehicle, const PropertyTable& table, int32_t sender, bool driver) {
    const auto enter = ExactBool(table, VehicleKeys::Enter);
    const auto viewId = ExactInt(table, VehicleKeys::ViewId);
    if (!enter || !viewId) return Fail(Fault::Form, sender, "a seat change without its values");
    if (!IsOwnView(*viewId, sender)) return Fail(Fault::Seat, sender, "a seat change for another's player");
    // Stays -1 for the driver's place, and Refuse sends it back as such.
    int32_t seat = -1;
    if (!driver) {
        const auto seatId = ExactInt(table, VehicleKeys::SeatId);
        if (!seatId || *seatId < 0 || *seatId >= static_cast<int32_t>(vehicle.SeatViews.size())) {
            return Fail(Fault::Form, sender, "a seat out of range");
        }
        seat = *seatId;
    }
    // A reference, so the assignments below change the vehicle's entry itself.
    int32_t& occupant = driver ? vehicle.DriverView : vehicle.SeatViews[static_cast<size_t>(seat)];
    // A seat whose occupant no longer stands in the match is free.
    if (occupant >= 0 && !Stands(occupant)) occupant = -1;
    if (!*enter) {
        // The wreck's destruction emptied its seats on every machine; the occupant's own leave that follows it is
        // late, not a fault.
        if (!vehicle.Utilizable && occupant < 0) return false;
        // After a seat has been freed and taken by another, a late leave from its former occupant
        // must not throw the new one out.
        if (occupant != *viewId) return Fail(Fault::Seat, sender, "a leave from a seat he does not hold");
        occupant = -1;
        if (driver) {
            // The last driver keeps the car in step while it rolls to rest, until another drives or 8.5 s pass.
            vehicle.AuthorityActor = sender;
            vehicle.AuthorityUntil = Now() + PredecessorAuthority;
        }
        return true;
    }
    if (!vehicle.Utilizable) return Refuse(vehicle, sender, seat, "the vehicle is destroyed");
    if (occupant >= 0) return Refuse(vehicle, sender, seat, "the seat is taken");
    const std::optional<Vec3> at = PlayerPosition ? PlayerPosition(*viewId) : std::nullopt;
    if (!at) return Refuse(vehicle, sender, seat, "his player does not stand in the match");
    if (IsSeated(*viewId)) return Refuse(vehicle, sender, seat, "he sits in a vehicle already");
    // Measured from the last reported place and not from PositionNow, so the reach is not carried
    // forward for a moving car.
    if (Distance(*at, vehicle.Position) > EnterReach) return Refuse(vehicle, sender, seat, "he stands too far away");
    occupant = *viewId;
    if (driver) {
        // Takes authority from the previous driver at once, even if his time after leaving has not
        // run out.
        vehicle.AuthorityActor = sender;
        vehicle.AuthorityUntil = 0;
        // The jump test in AcceptSnapshot allows distance by the time since the last snapshot.
        // Were this not reset, a car parked for a minute would give its new driver the full two
        // seconds: at a top speed of 30, a leap of 63 units.
        vehicle.LastSnapshot = Now();
    }
    return true;
}

// A client may have seated its player already when the refusal comes, so it gets the refusal with
// the seat's number and then the vehicle's full state, both sent to him alone. Returns false, as
// Fail does, so that AcceptSeat can return it directly.
bool zv_ServerVehicleBook::Refuse(Entry& vehicle, int32_t sender, int32_t seat, std::string_view why) {
    Fail(Fault::Seat, sender, why);
    PropertyTable refused;
    refused.Set(std::string(VehicleKeys::SeatId), seat);
    SendCall(vehicle, VehicleCall::SeatRefused, std::move(refused), sender);
    SendCall(vehicle, VehicleCall::VehicleInit, InitTable(vehicle), sender);
    return false;
}

// Checks in turn that the report is complete, that it is made in the sender's own name and that
// its size suits its cause, then takes it from the server's own count of health. The bound depends
// on the cause: with a bullet damage of 40, a hit may claim up to 40 * 5 = 200.
bool zv_ServerVehicleBook::AcceptDamage(Entry& vehicle, const PropertyTable& table, int32_t sender) {
    const auto damage = ExactInt(table, "d");
    const auto attacker = ExactInt(table, "vi");
    // A cause comes as a number over the wire and as the named enum from a listen host's own machine.
    const PropertyValue* named = table.Find("c");
    const auto* asEnum = named ? std::get_if<EnumValue>(named) : nullptr;
    const auto cause = asEnum ? std::optional<int32_t>(asEnum->Value) : ExactInt(table, "c");
    if (!damage || !attacker || !cause || !ExactInt(table, "gi") || !TextOf(table.Find("f"))) {
        return Fail(Fault::Form, sender, "damage without its values");
    }
    // A listen host's bots have no view of his own, so the test on the attacker's name is waived
    // for him, and for this cause alone.
    const bool hostsBot = static_cast<DamageCause>(*cause) == DamageCause::Bot && sender == HostActor && HostActor >= 1;
    if (!hostsBot && !IsOwnView(*attacker, sender)) return Fail(Fault::Damage, sender, "damage in another's name");
    // Shots still under way when a vehicle is destroyed arrive at a wreck. That is to be expected,
    // so they are dropped without counting as a fault.
    if (!vehicle.Utilizable) return false;
    int bound = 0;
    switch (static_cast<DamageCause>(*cause)) {
        case DamageCause::Player: bound = _bulletDamage * HeadMultiplier; break;
        case DamageCause::Explosion: bound = _blastDamage * vehicle.Spec.ExplosionMultiplier; break;
        case DamageCause::Vehicle:
            // A crash or a run-over: only the machine that moves the vehicle reports it.
            if (!IsAuthority(vehicle, sender)) return Fail(Fault::Authority, sender, "crash damage from a passenger");
            bound = std::max(vehicle.Spec.MaxVehicleDamage, vehicle.Spec.RunOverDamage);
            // A helicopter's crash after a long fall wrecks it whole.
            if (vehicle.Spec.HasGun) bound = std::max(bound, vehicle.Spec.MaxHealth);
            break;
        case DamageCause::Bot:
            // Only where the bots run: a listen host's own process.
            if (sender != HostActor || HostActor < 1)
                return Fail(Fault::Damage, sender, "a bot's damage from a client");
            bound = _bulletDamage * HeadMultiplier;
            break;
        default: return Fail(Fault::Damage, sender, "damage of a cause that no client reports");
    }
    // The edge of a blast hurts nothing: not relayed, and no fault.
    if (*damage == 0) return false;
    if (*damage < 1 || *damage > bound) return Fail(Fault::Damage, sender, "damage out of bounds");
    const bool byPlayer =
        static_cast<DamageCause>(*cause) == DamageCause::Player || static_cast<DamageCause>(*cause) == DamageCause::Bot;
    // A bullet's damage is read as a percentage of MaxBulletDamage: a hit of 50 on a vehicle with
    // a share of 20 takes 10. A hit of 1 would take 0.2 and is raised to 1. Crashes and explosions
    // count in full.
    const float amount =
        byPlayer ? std::max(static_cast<float>(*damage) / 100.f * static_cast<float>(vehicle.Spec.MaxBulletDamage), 1.f)
                 : static_cast<float>(*damage);
    vehicle.Health -= amount;
    // Health is a float, so a remainder such as 0.5 counts as none left.
    if (vehicle.Health < 1) {
        // Must be read before Destroy, which empties the seats; -1 tells DestroyedBy that nobody
        // was driving.
        const int32_t driver = vehicle.DriverView >= 0 ? ActorOf(vehicle.DriverView) : -1;
        Destroy(vehicle, table);
        if (DestroyedBy) DestroyedBy(sender, driver);
    }
    return true;
}

// For damage the server deals itself, so nothing is checked against a sender or a bound. An
// unknown vehicle, a wreck or an amount below 1 changes nothing. Since no client's message is
// there to be relayed, the damage is sent out from here, before any destruction that follows from
// it.
void zv_ServerVehicleBook::ApplyServerDamage(int32_t netId, const PropertyTable& damage) {
    auto found = _vehicles.find(netId);
    if (found == _vehicles.end() || !found->second.Utilizable) return;
    Entry& vehicle = found->second;
    const int amount = damage.ReadInt32("d", 0);
    if (amount < 1) return;
    // A bot's hit of 100 takes the vehicle's bullet share, as a player's does, at least 1.
    vehicle.Health -=
        std::max(static_cast<float>(amount) / 100.f * static_cast<float>(vehicle.Spec.MaxBulletDamage), 1.f);
    SendCall(vehicle, VehicleCall::VehicleDamage, damage, -1);
    if (vehicle.Health < 1) Destroy(vehicle, damage);
}

// Judges claims that a vehicle ran a player over; other health events pass, and so do those whose
// victim is the sender's own player. The claim must fit a vehicle the sender moves: near enough to
// the victim, fast enough, and within RunOverDamage.
bool zv_ServerVehicleBook::AcceptRunOver(const PropertyTable& table, int32_t sender) {
    const auto victim = ExactInt(table, "viewId");
    if (ExactInt(table, "cmd").value_or(-1) != 0 || !victim || ActorOf(*victim) == sender ||
        table.ReadInt32("cause", -1) != static_cast<int32_t>(DamageCause::Vehicle)) {
        return true;
    }
    const int32_t damage = table.ReadInt32("damage", 0);
    const int32_t weapon = table.ReadInt32("weapon", -1);
    if (weapon < CarWeaponId || weapon > HelicopterWeaponId)
        return Fail(Fault::RunOver, sender, "a run-over of no vehicle");
    const std::optional<Vec3> at = PlayerPosition ? PlayerPosition(*victim) : std::nullopt;
    if (!at) return Fail(Fault::RunOver, sender, "a run-over of a player who does not stand");
    const double now = Now();
    // A sender may move two vehicles at once, one he drives and one he left that still rolls.
    // Those too far from the victim are skipped, and the first one within reach decides the claim.
    for (auto& [id, vehicle] : _vehicles) {
        if (!vehicle.Utilizable || !IsAuthority(vehicle, sender)) continue;
        const float speed = SpeedNow(vehicle);
        if (Distance(*at, vehicle.Position) > RunOverReach + speed * RunOverLagSeconds) continue;
        if (speed < RunOverSpeed) return Fail(Fault::RunOver, sender, "a run-over by a vehicle at rest");
        if (damage < 1 || damage > vehicle.Spec.RunOverDamage) {
            return Fail(Fault::RunOver, sender, "a run-over beyond the vehicle's damage");
        }
        // Comes after the tests of speed and damage, so a refused claim does not start the two
        // seconds. A repeat within them is refused without renewing the time: after a hit at 10.0,
        // one at 11.5 fails and one at 12.1 counts.
        auto [last, fresh] = vehicle.RunOvers.try_emplace(*victim, now);
        if (!fresh && now - last->second < RunOverMemory) return Fail(Fault::RunOver, sender, "a body run over twice");
        last->second = now;
        return true;
    }
    return Fail(Fault::RunOver, sender, "a run-over by no vehicle that he moves by the victim");
}

// Matches a player's hurt by a vehicle's weapon to a shot that AcceptGunShot or AcceptWeaponShot
// let through. Other health events pass. The hit does not use the shot up, so one shell may hurt
// several players within WeaponHitMemory.
bool zv_ServerVehicleBook::AcceptWeaponDamage(const PropertyTable& table, int32_t sender) {
    const auto victim = ExactInt(table, "viewId");
    const auto cause = static_cast<DamageCause>(table.ReadInt32("cause", -1));
    const int32_t weapon = table.ReadInt32("weapon", -1);
    if (ExactInt(table, "cmd").value_or(-1) != 0 || !victim || ActorOf(*victim) == sender ||
        (cause != DamageCause::Player && cause != DamageCause::Explosion) || !IsVehicleWeaponId(weapon)) {
        return true;
    }
    // A hit of a vehicle's gun or shell: its shooter fired that weapon lately, and it hurts no more than it does.
    const int32_t damage = table.ReadInt32("damage", 0);
    const double now = Now();
    for (const auto& [id, vehicle] : _vehicles) {
        if (vehicle.Spec.WeaponId != weapon || vehicle.LastShooter != sender ||
            now - vehicle.LastShooterShotAt > WeaponHitMemory) {
            continue;
        }
        const bool shell = vehicle.Spec.Weapon == VehicleWeapon::Cannon;
        // Of the vehicle weapons, just a cannon's shell explodes, so an explosion claimed for
        // another gun finds no match here.
        if (cause == DamageCause::Explosion && !shell) continue;
        // A shell has a flat limit, while a gun's bullet may strike a head: a weapon damage of 30
        // allows up to 150.
        const int bound = shell ? vehicle.Spec.WeaponDamage : vehicle.Spec.WeaponDamage * HeadMultiplier;
        if (damage < 1 || damage > bound) return Fail(Fault::Weapon, sender, "a vehicle's hit beyond its weapon");
        return true;
    }
    return Fail(Fault::Weapon, sender, "a vehicle's hit without its shot");
}

// Brings the gun's heat up to the present before a shot is judged. Heat is worked out only when a
// shot arrives, so no timer has to run for it.
void zv_ServerVehicleBook::CoolGun(Entry& vehicle, double now) {
    const double since = now - vehicle.GunHeatAt;
    // Moves on even when nothing cools below. Otherwise the time spent firing would be counted as
    // cooling after the first pause.
    vehicle.GunHeatAt = now;
    // Shots closer together than this are one burst, during which the gun does not cool. With a
    // cooldown of 0.05 the window is 0.1 seconds, and it never exceeds 0.2.
    const double window = std::min(2.0 * vehicle.Spec.GunCooldown, 0.2);
    if (!vehicle.GunOverheated && now - vehicle.LastGunShot <= window) return;
    // An overheated gun cools only after its wait.
    const double cooling =
        vehicle.GunOverheated ? std::max(0.0, std::min(since, now - vehicle.GunOverheatAt - GunOverheatWait)) : since;
    vehicle.GunHeat = std::max(0.0, vehicle.GunHeat - GunCoolPerSecond * cooling);
    if (vehicle.GunOverheated && vehicle.GunHeat <= GunRecoverHeat) vehicle.GunOverheated = false;
}

// Lets through a shot of the helicopter's gun if it comes from the driver, leaves near the nose,
// keeps to the rate of fire and finds the gun not overheated. Only an accepted shot costs a token,
// adds heat and makes its sender the last shooter.
bool zv_ServerVehicleBook::AcceptGunShot(Entry& vehicle, const PropertyTable& table, int32_t sender) {
    if (!vehicle.Spec.HasGun) return Fail(Fault::Weapon, sender, "a shot of a vehicle without that gun");
    if (vehicle.DriverView < 0 || ActorOf(vehicle.DriverView) != sender || !vehicle.Utilizable) {
        return Fail(Fault::Authority, sender, "a shot of a vehicle he does not drive");
    }
    const auto owner = ExactInt(table, "owner");
    const auto from = ReadVector3(table, "p");
    const auto way = ReadVector3(table, "d");
    if (!owner || !from || !way) return Fail(Fault::Form, sender, "a shot without its values");
    if (*owner != vehicle.DriverView) return Fail(Fault::Weapon, sender, "a shot in another's name");
    // Leaves room for rounding on the way; a longer or shorter direction is refused, not rescaled.
    if (std::abs(way->Length() - 1) > 0.01f) return Fail(Fault::Weapon, sender, "a shot without a unit direction");
    const float lag = std::max(vehicle.Speed, vehicle.PreviousSpeed) * MuzzleLagSeconds;
    if (Distance(*from, vehicle.Position) > MuzzleReach + lag) {
        return Fail(Fault::Weapon, sender, "a shot from far off the helicopter");
    }
    const double now = Now();
    // The floor keeps a cooldown of 0 from dividing by zero in the next step.
    const double interval = std::max(static_cast<double>(vehicle.Spec.GunCooldown), 0.001);
    // Tokens grow by one for each cooldown that passes, up to three. With a cooldown of 0.1, a
    // pause of 0.25 seconds adds 2.5, enough for two shots at once, and a long pause allows three.
    vehicle.GunTokens = std::min(GunShotsBunched, vehicle.GunTokens + (now - vehicle.GunTokensAt) / interval);
    vehicle.GunTokensAt = now;
    if (vehicle.GunTokens < 1) return Fail(Fault::Rate, sender, "shots faster than the gun fires");
    CoolGun(vehicle, now);
    if (vehicle.GunOverheated) return Fail(Fault::Weapon, sender, "a shot of an overheated gun");
    vehicle.GunTokens -= 1;
    vehicle.LastGunShot = now;
    vehicle.LastShooter = sender;
    vehicle.LastShooterShotAt = now;
    // Each shot adds its share of GunTimeToOverheat: a cooldown of 0.1 and a time of 5 give 0.02,
    // so steady fire passes 1.05 at the 53rd shot. That shot still counts, and the next ones are
    // refused until CoolGun clears the flag.
    vehicle.GunHeat += interval / std::max(static_cast<double>(vehicle.Spec.GunTimeToOverheat), 0.01);
    if (vehicle.GunHeat >= 1 + GunHeatSlack) {
        vehicle.GunOverheated = true;
        vehicle.GunOverheatAt = now;
    }
    if (WeaponFired) WeaponFired(vehicle, VehicleCall::HeliGunFire, table);
    return true;
}

// Stricter than IsAuthority: one who has left the driver's place may still move the vehicle for a
// while, but may not fire or aim its weapon.
bool zv_ServerVehicleBook::IsDriver(const Entry& vehicle, int32_t sender) const {
    return vehicle.Utilizable && vehicle.DriverView >= 0 && ActorOf(vehicle.DriverView) == sender;
}

// Does for turrets and cannons what AcceptGunShot does for the helicopter's gun, with an
// ammunition limit for the cannon in place of heat. The cannon's message names its shooter under
// another key and must also carry a rotation.
bool zv_ServerVehicleBook::AcceptWeaponShot(Entry& vehicle, const PropertyTable& table, int32_t sender,
                                            VehicleWeapon weapon) {
    if (vehicle.Spec.Weapon != weapon) return Fail(Fault::Weapon, sender, "a shot of a vehicle without that weapon");
    if (!IsDriver(vehicle, sender)) return Fail(Fault::Authority, sender, "a shot of a vehicle he does not drive");
    const bool cannon = weapon == VehicleWeapon::Cannon;
    const auto owner = ExactInt(table, cannon ? "actor" : "owner");
    const auto from = ReadVector3(table, "p");
    const auto way = ReadVector3(table, "d");
    if (!owner || !from || !way || (cannon && !ReadQuaternion(table, "q"))) {
        return Fail(Fault::Form, sender, "a shot without its values");
    }
    if (*owner != vehicle.DriverView) return Fail(Fault::Weapon, sender, "a shot in another's name");
    if (std::abs(way->Length() - 1) > 0.01f) return Fail(Fault::Weapon, sender, "a shot without a unit direction");
    const float lag = std::max(vehicle.Speed, vehicle.PreviousSpeed) * MuzzleLagSeconds;
    if (Distance(*from, vehicle.Position) > MuzzleReach + lag) {
        return Fail(Fault::Weapon, sender, "a shot from far off the vehicle");
    }
    if (cannon && vehicle.ShellsFired >= vehicle.Spec.Ammunition) {
        return Fail(Fault::Weapon, sender, "a shell beyond the tank's ammunition");
    }
    // The turret's shots bunch a little as they leave; the cannon's never.
    const double now = Now();
    const double interval = std::max(static_cast<double>(vehicle.Spec.WeaponRate), 0.001);
    const double bunch = cannon ? 1 : GunShotsBunched;
    // A shot that comes a little early, as the driver's frames and the wire give it, still counts.
    vehicle.WeaponTokens = std::min(bunch, vehicle.WeaponTokens + (now - vehicle.WeaponTokensAt) / (interval * 0.9));
    vehicle.WeaponTokensAt = now;
    if (vehicle.WeaponTokens < 1) return Fail(Fault::Rate, sender, "shots faster than the weapon fires");
    vehicle.WeaponTokens -= 1;
    if (cannon) ++vehicle.ShellsFired;
    vehicle.LastShooter = sender;
    vehicle.LastShooterShotAt = now;
    if (WeaponFired) WeaponFired(vehicle, cannon ? VehicleCall::TankFire : VehicleCall::AMVTurretFire, table);
    return true;
}

// Tests a new aim without storing it: a turret sends a direction of length 1, a tank the yaw of
// its turret and the pitch of its barrel. A true result just lets the message go on.
bool zv_ServerVehicleBook::AcceptLook(Entry& vehicle, const PropertyTable& table, int32_t sender,
                                      VehicleWeapon weapon) {
    if (vehicle.Spec.Weapon != weapon) return Fail(Fault::Weapon, sender, "a look of a vehicle without that weapon");
    if (!IsDriver(vehicle, sender)) return Fail(Fault::Authority, sender, "a look of a vehicle he does not drive");
    if (weapon == VehicleWeapon::Turret) {
        const auto look = ReadVector3(table, "l");
        if (!look || std::abs(look->Length() - 1) > 0.01f)
            return Fail(Fault::Form, sender, "a look without a unit way");
    } else {
        const auto yaw = ExactFloat(table, "ty");
        const auto pitch = ExactFloat(table, "bp");
        if (!yaw || !pitch || std::abs(*yaw) > MaxTurretYaw || std::abs(*pitch) > MaxBarrelPitch) {
            return Fail(Fault::Form, sender, "a look of absurd angles");
        }
    }
    const double now = Now();
    // Up to three looks may come close together, which absorbs uneven arrival; over a longer time
    // the rate holds to LooksPerSecond.
    vehicle.LookTokens = std::min(3.0, vehicle.LookTokens + (now - vehicle.LookTokensAt) * LooksPerSecond);
    vehicle.LookTokensAt = now;
    if (vehicle.LookTokens < 1) return Fail(Fault::Rate, sender, "more than 20 looks a second");
    vehicle.LookTokens -= 1;
    return true;
}

// Turns a vehicle into a wreck: empties its seats, sets its respawn time and, if an attacker is
// known, sets off its explosion. Callers that need the driver must read him beforehand. With
// blasts false the vehicle goes without an explosion, which BlastVehicles uses to stop a chain.
void zv_ServerVehicleBook::Destroy(Entry& vehicle, const PropertyTable& damage, bool blasts) {
    const int32_t attacker = damage.ReadInt32("vi", -1);
    const PropertyValue* named = damage.Find("c");
    const auto* asEnum = named ? std::get_if<EnumValue>(named) : nullptr;
    // Built before the state changes below. Once Utilizable is false PositionNow no longer looks
    // ahead, and once the seats are emptied the list of those seated would miss this vehicle's own
    // people.
    zv_ServerVehicleBlast blast{.Centre = PositionNow(vehicle),
                                .Damage = vehicle.Spec.ExplosionDamage,
                                .Radius = vehicle.Spec.ExplosionRadius,
                                .WeaponId = vehicle.Spec.WeaponId,
                                .AttackerView = attacker,
                                .Cause = asEnum ? asEnum->Value : damage.ReadInt32("c", 0),
                                .Attacker = damage.ReadString("f"),
                                .Vehicle = vehicle.Spec.Name};
    // Those in this wreck die with it; those in the others take the blast through theirs.
    for (const auto& [id, other] : _vehicles) {
        if (other.DriverView >= 0) blast.Seated.push_back(other.DriverView);
        for (const int32_t seat : other.SeatViews) {
            if (seat >= 0) blast.Seated.push_back(seat);
        }
    }
    // Whoever moved it keeps the wreck in step while it falls and rolls to rest, as after a driver's exit.
    const int32_t mover = vehicle.DriverView >= 0 ? ActorOf(vehicle.DriverView) : vehicle.AuthorityActor;
    // Worked out before AuthorityUntil is overwritten. A vehicle that nobody was moving gets no
    // authority as a wreck, so snapshots of it are refused.
    const bool moving = vehicle.DriverView >= 0 || Now() <= vehicle.AuthorityUntil;
    vehicle.Utilizable = false;
    vehicle.DriverView = -1;
    std::ranges::fill(vehicle.SeatViews, -1);
    vehicle.AuthorityActor = moving ? mover : -1;
    vehicle.AuthorityUntil = moving ? Now() + PredecessorAuthority : 0;
    vehicle.RespawnAt = Now() + vehicle.Spec.RespawnTime;
    Log::Info("[Vehicles] Vehicle {} destroyed.", vehicle.NetId);
    // The wreck blasts where it was last seen, in the name of whoever's hit it was; a record without one arms none.
    if (attacker < 1 || !blasts) return;
    if (WreckBlast) WreckBlast(blast);
    BlastVehicles(vehicle, blast);
}

// Hurts the other vehicles around a wreck, falling off evenly with distance: a blast of 100 with a
// radius of 10 does 60 at a distance of 4 and nothing from 10 on. That is then multiplied by the
// vehicle's own ExplosionMultiplier. A radius of 0 ends it at once, before the division.
void zv_ServerVehicleBook::BlastVehicles(const Entry& wreck, const zv_ServerVehicleBlast& blast) {
    if (blast.Radius <= 0 || blast.Damage < 1) return;
    for (auto& [id, vehicle] : _vehicles) {
        // The wreck that explodes and those already destroyed take nothing.
        if (&vehicle == &wreck || !vehicle.Utilizable) continue;
        const float distance = Distance(PositionNow(vehicle), blast.Centre);
        const int reach =
            std::clamp(static_cast<int>(static_cast<float>(blast.Damage) * (blast.Radius - distance) / blast.Radius), 0,
                       blast.Damage);
        if (reach < 1) continue;
        DamageData hurt{.Damage = reach * vehicle.Spec.ExplosionMultiplier,
                        .From = blast.Attacker,
                        .Cause = DamageCause::Explosion,
                        .Direction = blast.Centre,
                        .GunID = blast.WeaponId,
                        .ActorViewID = blast.AttackerView};
        const PropertyTable table = hurt.GetAsHashtable();
        vehicle.Health -= static_cast<float>(hurt.Damage);
        Log::Info("[Vehicles] The blast takes {} of vehicle {}, {:.0f} m off.", hurt.Damage, vehicle.NetId, distance);
        // The table is copied into the call, so the id and call number that SendCall adds do not
        // reach the one Destroy reads next.
        SendCall(vehicle, VehicleCall::VehicleDamage, table, -1);
        if (vehicle.Health >= 1) continue;
        const int32_t driver = vehicle.DriverView >= 0 ? ActorOf(vehicle.DriverView) : -1;
        // Without a blast of its own, so one wreck cannot set off a row of vehicles, each calling
        // the next. Destroy changes entries in place and adds or removes none, so the loop over
        // the vehicles goes on undisturbed.
        Destroy(vehicle, table, false);
        // Credit goes to whoever destroyed the first vehicle, as the blast carries his view.
        if (DestroyedBy) DestroyedBy(ActorOf(blast.AttackerView), driver);
    }
}

// Takes the mover's report of place, speed and inputs once it has passed every test. A refused one
// leaves the stored place and time alone, so the next is measured from the last accepted one and
// is allowed more distance for the longer gap.
bool zv_ServerVehicleBook::AcceptSnapshot(Entry& vehicle, const PropertyTable& table, int32_t sender) {
    if (!IsAuthority(vehicle, sender))
        return Fail(Fault::Authority, sender, "a snapshot of a vehicle he does not move");
    const auto position = ReadVector3(table, "p");
    const auto moved = ReadVector3(table, "d");
    const auto rotation = ReadQuaternion(table, "r");
    const auto velocity = ReadVector3(table, "v");
    const auto accel = ExactFloat(table, SnapshotKeys::Acceleration);
    const auto steer = ExactFloat(table, SnapshotKeys::Steering);
    if (!position || !moved || !rotation || !velocity || !accel || !steer) {
        return Fail(Fault::Form, sender, "a snapshot without its values");
    }
    // The small excess of a thousandth absorbs rounding at full throttle or full lock.
    if (std::abs(*accel) > vehicle.Spec.MaxAcceleration * 1.001f || std::abs(*steer) > 1.001f) {
        return Fail(Fault::Form, sender, "inputs out of range");
    }
    const Vec3& p = *position;
    if (p.x < _boundsMin.x - BoundsMargin || p.y < _boundsMin.y - BoundsMargin || p.z < _boundsMin.z - BoundsMargin ||
        p.x > _boundsMax.x + BoundsMargin || p.y > _boundsMax.y + BoundsMargin || p.z > _boundsMax.z + BoundsMargin) {
        return Fail(Fault::Speed, sender, "a place outside the level");
    }
    const float top = vehicle.Spec.MaxNetSpeed;
    if (velocity->Length() > top || moved->Length() > top)
        return Fail(Fault::Speed, sender, "a speed beyond the car's");
    const double now = Now();
    // Refilled here but charged only after the jump test, so a snapshot refused for its place
    // costs no token.
    vehicle.Tokens = std::min(3.0, vehicle.Tokens + (now - vehicle.TokensAt) * SnapshotsPerSecond);
    vehicle.TokensAt = now;
    if (vehicle.Tokens < 1) return Fail(Fault::Rate, sender, "more than 20 snapshots a second");
    // Allowed distance grows with the gap but stops at 2 seconds. At a top speed of 30, a gap of
    // 0.05 allows 1.5 + 3 = 4.5 units, and a long silence 63 at most.
    const float since = static_cast<float>(std::min(now - vehicle.LastSnapshot, 2.0));
    if (Distance(p, vehicle.Position) > top * std::max(since, 0.f) + JumpSlack) {
        return Fail(Fault::Speed, sender, "a jump beyond the car's speed");
    }
    vehicle.Tokens -= 1;
    // The old speed, and below it the old time, must be moved aside before the new values replace
    // them: SpeedNow works out the gain from the pair.
    vehicle.PreviousSpeed = vehicle.Speed;
    vehicle.Speed = velocity->Length();
    vehicle.Velocity = *velocity;
    vehicle.Position = p;
    vehicle.Rotation = *rotation;
    vehicle.PreviousSnapshot = vehicle.LastSnapshot;
    vehicle.LastSnapshot = now;
    return true;
}

// Does the work that no message triggers, so it must be called regularly. A respawn can come no
// earlier than the first tick after its time.
void zv_ServerVehicleBook::Tick() {
    // The list is taken and emptied before anyone is answered, so each newcomer in it is answered
    // once.
    for (int32_t actor : std::exchange(_newcomers, {})) AnswerNewcomer(actor);
    const double now = Now();
    for (auto& [id, vehicle] : _vehicles) {
        if (vehicle.Utilizable || !vehicle.Spec.Respawn || now < vehicle.RespawnAt) continue;
        // A respawn waits while a player stands by the spawn.
        if (IsSpawnPointBlocked(id, vehicle)) {
            // Put off by a fixed delay instead of being tested again on every tick.
            vehicle.RespawnAt = now + RespawnRetryDelay;
            continue;
        }
        RespawnNow(vehicle);
    }
}

// Looks for usable vehicles and players around a point raised above the spawn. Wrecks do not block
// it, and without a NearPlayer callback players do not either.
bool zv_ServerVehicleBook::IsSpawnPointBlocked(int32_t id, const Entry& vehicle) const {
    const Vec3 centre = vehicle.Spec.SpawnPosition + Vec3{0, SpawnClearHeight, 0};
    for (const auto& [otherId, other] : _vehicles) {
        if (otherId != id && other.Utilizable && Distance(other.Position, centre) < SpawnClearRadius) return true;
    }
    return NearPlayer && NearPlayer(centre, SpawnClearRadius);
}

// Puts the vehicle back at its spawn, whole, empty and at rest, and then sends the call, so
// whoever hears of it finds the new state in the book.
void zv_ServerVehicleBook::RespawnNow(Entry& vehicle) {
    vehicle.Utilizable = true;
    vehicle.Health = static_cast<float>(vehicle.Spec.MaxHealth);
    vehicle.Position = vehicle.Spec.SpawnPosition;
    vehicle.Rotation = vehicle.Spec.SpawnRotation;
    vehicle.Speed = vehicle.PreviousSpeed = 0;
    vehicle.Velocity = {};
    // Ends the hold of whoever moved the wreck. Otherwise a late snapshot of his could still be
    // accepted and move the fresh vehicle.
    vehicle.AuthorityActor = -1;
    vehicle.DriverView = -1;
    std::ranges::fill(vehicle.SeatViews, -1);
    Log::Info("[Vehicles] Vehicle {} respawns.", vehicle.NetId);
    SendCall(vehicle, VehicleCall::Respawn, {}, -1);
}

// Describes a vehicle as it stands now, for a newcomer or a refused player. A driver who no longer
// stands in the match is left out, and the vehicle is then reported as owned by nobody.
PropertyTable zv_ServerVehicleBook::InitTable(const Entry& vehicle) const {
    PropertyTable table;
    const bool driven = vehicle.DriverView >= 0 && Stands(vehicle.DriverView);
    table.Set(std::string(VehicleKeys::State),
              static_cast<int32_t>(driven ? VehicleOwnedBy::UseByRemote : VehicleOwnedBy::None));
    if (driven) table.Set(std::string(VehicleKeys::DriverId), vehicle.DriverView);
    table.Set(std::string(VehicleKeys::Health), vehicle.Health);
    table.Set(std::string(VehicleKeys::Utilizable), vehicle.Utilizable);
    // Sent as seconds left and not as a point in time, since the server's clock means nothing on
    // another machine. An overdue respawn gives 0, never a negative value.
    table.Set(std::string(VehicleKeys::RespawnIn),
              static_cast<float>(vehicle.Utilizable ? 0 : std::max(0.0, vehicle.RespawnAt - Now())));
    WriteVector3(table, "p", vehicle.Position);
    WriteQuaternion(table, "r", vehicle.Rotation);
    return table;
}

// Sends one newcomer the state of every vehicle. The init call names the driver at most, so each
// passenger who still stands follows in a seat change of his own, after the init of the vehicle he
// sits in.
void zv_ServerVehicleBook::AnswerNewcomer(int32_t actor) {
    for (auto& [id, vehicle] : _vehicles) {
        SendCall(vehicle, VehicleCall::VehicleInit, InitTable(vehicle), actor);
        for (size_t seat = 0; seat < vehicle.SeatViews.size(); ++seat) {
            if (vehicle.SeatViews[seat] < 0 || !Stands(vehicle.SeatViews[seat])) continue;
            PropertyTable table;
            table.Set(std::string(VehicleKeys::SeatId), static_cast<int32_t>(seat));
            table.Set(std::string(VehicleKeys::Enter), true);
            table.Set(std::string(VehicleKeys::ViewId), vehicle.SeatViews[seat]);
            SendCall(vehicle, VehicleCall::SeatChange, std::move(table), actor);
        }
    }
}

// Frees whatever the departed actor held, in every vehicle. Clearing the authority also covers a
// car he had left that was still rolling; it stays at its last place until someone else drives it.
void zv_ServerVehicleBook::OnActorLeft(int32_t actor) {
    for (auto& [id, vehicle] : _vehicles) {
        if (vehicle.DriverView >= 0 && ActorOf(vehicle.DriverView) == actor) vehicle.DriverView = -1;
        for (int32_t& seat : vehicle.SeatViews) {
            if (seat >= 0 && ActorOf(seat) == actor) seat = -1;
        }
        if (vehicle.AuthorityActor == actor) vehicle.AuthorityActor = -1;
    }
}

// Stamps the vehicle's id and the call's number on its own copy of the table, so callers may reuse
// theirs. An actor of -1 addresses no one player in particular. Without a Send callback nothing
// goes out, though the changes to the book stand.
void zv_ServerVehicleBook::SendCall(Entry& vehicle, VehicleCall call, PropertyTable table, int32_t actor) {
    if (!Send) return;
    table.Set(std::string(VehicleKeys::NetId), vehicle.NetId);
    table.Set(std::string(VehicleKeys::Call), static_cast<int32_t>(call));
    Send(table, actor);
}

}  // namespace pelmix::shooter
