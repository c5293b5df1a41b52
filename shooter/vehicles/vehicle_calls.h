// What every machine says of vehicles: the kinds of the vehicle call (234), the keys of the calls and the snapshot
// (235), and the fixed figures both sides read.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelmix::shooter {

enum class VehicleCall : int32_t {
    DriverState = 0,
    VehicleInit = 1,
    SeatChange = 2,
    VehicleDamage = 3,
    TankFire = 4,
    HeliGunFire = 5,
    AMVTurretFire = 6,
    AMVTurretLook = 7,
    // The server's word that a destroyed vehicle is back at its spawn; clients respawn on it alone.
    Respawn = 8,
    // The server's answer to an enter that lost: the seat ("seatID", -1 for the driver's) went to another.
    SeatRefused = 9,
    // The tank's turret yaw "ty" and barrel pitch "bp" in degrees, from its driver's machine every 0.1 s.
    TankLook = 10,
};

// The weapon a vehicle carries, as the server's book checks its calls.
enum class VehicleWeapon : int32_t { None = 0, HelicopterGun = 1, Turret = 2, Cannon = 3 };

enum class VehicleOwnedBy : int32_t { None = 0, UseByLocal = 1, UseByRemote = 2 };
enum class VehicleLocalPlayerState : int32_t { Unused = 0, PlayerInTrigger = 1, PlayerIn = 2, PlayerInPassenger = 3 };
enum class VehicleEnterTriggerType : int32_t { Driver = 0, Passenger = 1, Area = 2, AutomaticSeat = 3 };
enum class VehicleCameraFollowType : int32_t {
    Follow = 0,
    Orbit = 1,
    Look = 2,
    Custom = 3,
    GlobalSettings = 4,
    SmoothDampFixed = 5
};

namespace VehicleKeys {
inline constexpr std::string_view NetId = "vid";
inline constexpr std::string_view Call = "call";
inline constexpr std::string_view Enter = "enter";
inline constexpr std::string_view ViewId = "viewID";
inline constexpr std::string_view SeatId = "seatID";
inline constexpr std::string_view State = "state";
inline constexpr std::string_view DriverId = "driverID";
inline constexpr std::string_view Health = "health";
inline constexpr std::string_view Utilizable = "utilizable";
inline constexpr std::string_view RespawnIn = "respawnIn";
}  // namespace VehicleKeys

// The snapshot's keys, in the order they are written.
namespace SnapshotKeys {
inline constexpr std::string_view Px = "px", Py = "py", Pz = "pz";
inline constexpr std::string_view Dx = "dx", Dy = "dy", Dz = "dz";
inline constexpr std::string_view Rx = "rx", Ry = "ry", Rz = "rz", Rw = "rw";
inline constexpr std::string_view Acceleration = "ac", Steering = "st";
inline constexpr std::string_view Vx = "vx", Vy = "vy", Vz = "vz";
}  // namespace SnapshotKeys

namespace VehicleFigures {
// Seconds between two snapshots of the authority.
inline constexpr float NetSnapshotInterval = 0.08f;
inline constexpr float TunedMaxAngularVelocity = 7;
// The settle period after the driver left: over once the car is slow after this long, and at the latest after
// `SettleCap`.
inline constexpr float SettleMinimum = 0.4f;
inline constexpr float SettleSpeed = 0.5f;
inline constexpr float SettleCap = 8;
// The server still takes the last driver's snapshots this long after he left, unless another takes the wheel.
inline constexpr double PredecessorAuthority = 8.5;
// The farthest a player stands from a vehicle he enters.
inline constexpr float EnterReach = 8;
inline constexpr float RespawnRetryDelay = 3;
inline constexpr float SpawnClearRadius = 4.5f;
inline constexpr float SpawnClearHeight = 1.25f;
// The replay's reports a second.
inline constexpr float SerializationRate = 12.5f;
// A vehicle's weapon ids: the car's and the others' are fixed, so every machine names them alike.
inline constexpr int32_t CarWeaponId = 300, ArmouredCarWeaponId = 301, TankWeaponId = 302, HelicopterWeaponId = 303;
inline constexpr bool IsVehicleWeaponId(int32_t weapon) {
    return weapon >= CarWeaponId && weapon <= HelicopterWeaponId;
}
}  // namespace VehicleFigures

}  // namespace pelmix::shooter
