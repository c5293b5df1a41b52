// The records that the match's Parts pass one another.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/async/random.h"
#include "shooter/core/properties.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

// The body state of the first-person controller.
enum class PlayerState : uint8_t {
    Idle = 0,
    Walking,
    Running,
    Crouching,
    Jumping,
    Climbing,
    Sliding,
    Dropping,
    Gliding,
    InVehicle,
    Stealth
};

// The upper body's state, sent in the player's snapshot.
enum class PlayerFPState : uint8_t { Idle = 0, Firing = 1, Reloading = 2, Aiming = 3, Running = 4, FireAiming = 9 };

struct KillInfo {
    std::string Killer, Killed, KillMethod;
    bool byHeadShot = false;
};

// One match actor, a real player or a bot.
struct ZORVPlayer {
    std::string Name;
    GameObject* Actor = nullptr;
    bool isRealPlayer = true;
    bool isAlive = true;
    shooter::Team Team = shooter::Team::None;
    GameObject* AimPosition = nullptr;
    int ActorViewID = -1;
};

struct ZORVHitData {
    std::string HitName;
    int Damage = 0;
    Vec3 HitPosition;
    GameObject* HitTransform = nullptr;
};

// A gun taken from a pick-up: its id, the object it lay in, and the ammunition that came with it.
struct GunPickUpData {
    int ID = 0;
    GameObject* ItemObject = nullptr;
    float Value1 = 0;
    int Clips = 0;
    int Bullets = 0;
};

struct PlayerChangeData {
    std::string PlayerName;
    ZORVPlayer ZORVActor;
    bool IsAlive = false;
    int NetworkViewID = -1;
};

// One hit or damage, sent as a property table.
struct DamageData {
    int Damage = 10;
    std::string From;
    DamageCause Cause = DamageCause::Player;
    // Where the damage came from, such as the shooter's or the explosion's position.
    Vec3 Direction;
    bool isHeadShot = false;
    // Vehicle weapons add 300.
    int GunID = 0;
    ZORVPlayer ZORVActor;
    int ActorViewID = -1;

    // "d", "gi", "vi", "c", "f", and "dr" only when the direction is not zero. The head shot and the actors stay out.
    PropertyTable GetAsHashtable() const;
    // Needs "d", "gi", "vi", "c" and "f" ("f" may hold no text); none when one is missing. The attacker's record
    // comes from `findActor` with the view id, when given.
    static std::optional<DamageData> FromHashtable(const PropertyTable& table,
                                                   const std::function<ZORVPlayer(int viewId)>& findActor = {});
};

// What a damage zone asks of a health: the player's and the bots' give it.
class IZoneDamageable {
public:
    virtual ~IZoneDamageable() = default;
    virtual void DoDamage(const DamageData& damage) = 0;
    // Hurts now and then every `rate` seconds until cancelled; without a record each hit has the cause Map.
    virtual void DoRepetingDamage(int damage, float rate, const std::optional<DamageData>& information) = 0;
    virtual void CancelRepetingDamage() = 0;
};

// One fired projectile or ray.
struct BulletData {
    std::string WeaponName;
    float Damage = 0;
    Vec3 Position;
    float ImpactForce = 0;
    Vec3 Inaccuracity;
    float Speed = 0, Range = 0, DropFactor = 0;
    int WeaponID = 0;
    bool isNetwork = false;
    bool IsLocalPlayer = false;
    int ActorViewID = -1;
    ZORVPlayer ZORVActor;

    BulletData() = default;
    explicit BulletData(const DamageData& damage)
        : Damage(static_cast<float>(damage.Damage)),
          Position(damage.Direction),
          WeaponID(damage.GunID),
          ActorViewID(damage.ActorViewID),
          ZORVActor(damage.ZORVActor) {}
    // A spread of up to `maxSpread` across, times `spreadBase`, forward.
    BulletData& SetInaccuracity(Random& chance, float spreadBase, float maxSpread) {
        Inaccuracity = {static_cast<float>(chance.NextDouble(-maxSpread, maxSpread)) * spreadBase,
                        static_cast<float>(chance.NextDouble(-maxSpread, maxSpread)) * spreadBase, 1};
        return *this;
    }
};

// The feel of the player's camera, weapon bob and name plates.
struct zv_CameraMotionSettings {
    float smooth = 4, tiltAngle = 6, sideMoveEffector = 3, aimMultiplier = 0.5f;
    float breatheAmplitude = 0.5f, breathePeriod = 1, downMotionDuration = 1, DownAmount = 8;
    Curve downPitchMovement = Curve::Smooth({{0, 1}, {0.5f, 0}, {1, 1}});
};

struct zv_WeaponBobSettings {
    float WalkSpeedMultiplier = 1, EulerZAmount = 5, EulerXAmount = 5, WalkOscillationAmount = 0.04f, WalkLerpSpeed = 2;
    float RunSpeedMultiplier = 1, RunEulerZAmount = 5, RunEulerXAmount = 5, RunOscillationAmount = 0.1f,
          RunLerpSpeed = 4;
    float idleBobbingSpeed = 0.1f, AimIntensity = 0.01f, aimRotationIntensity = 0.33f;
    bool pitchTowardUp = true;
    Curve rollCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve pitchCurve = Curve::EaseInOut(0, 0, 1, 1);
};

struct zv_NamePlateStyle {
    std::string IndicatorIcon;
    float IndicatorIconSize = 15;
    std::string HealthBarTexture;
    float HealthBarThickness = 7;
    std::string HealthBackColor = "#00000080";
    std::string HealthBarColor = "#00ff00e6";
    Vec3 HealthBackOffset;
    std::string TalkingIcon;
};

}  // namespace pelmix::shooter
