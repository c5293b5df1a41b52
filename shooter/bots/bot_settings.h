// What tunes a bot: its behaviour (how it fights, how well it aims, how long it keeps a cover) and its soldier's
// speeds and ranges, the weapons it may carry, read once a world from the resource "BotSettings".
#pragma once

#include <string>
#include <vector>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

enum class AIAgentState : uint8_t { Idle, Patroling, Following, Covering, Looking, Searching, HoldingPosition };
enum class AILookAt : uint8_t { Target, Path, HitDirection, PathToTarget };
enum class AIAgentBehave : uint8_t { Agressive, Pasive, Protective };
enum class AIWeaponAccuracy : uint8_t { Pro, Casual, Novice };
enum class AITargetOutRangeBehave : uint8_t { SearchNewNearestTarget, KeepFollowingBasedOnState };
enum class AIAgentCoverArea : uint8_t { ToPoint, ToTarget, ToRandomPoint };
enum class FireReason : uint8_t { Normal = 0, OnMove = 1, Forced = 2 };

struct zv_AIBehaviorSettings {
    AIAgentBehave agentBehave = AIAgentBehave::Agressive;
    AIWeaponAccuracy weaponAccuracy = AIWeaponAccuracy::Casual;
    bool GetRandomTargetOnStart = true;
    bool forceFollowAtHalfHealth = true;
    bool checkEnemysWhenHaveATarget = true;
    AITargetOutRangeBehave targetOutRangeBehave = AITargetOutRangeBehave::KeepFollowingBasedOnState;
    float maxCoverTime = 10;
    float coverColdDown = 15;
    float randomCoverProbability = 0.1f;
};

struct zv_AISoldierSettings {
    float walkSpeed = 4, runSpeed = 8, crounchSpeed = 2, rotationSmoothing = 6;
    // Metres. The far range is above the medium one, so that a patrol without precision looks wider than one near
    // its target.
    float closeRange = 10, mediumRange = 25, farRange = 40, limitRange = 50;
};

// One weapon model a bot carries.
struct zv_GunInfo;

struct zv_AIWeapon {
    int GunID = 0;
    int Bullets = 30;
    int bulletsPerShot = 1;
    int maxFollowingShots = 5;

    // Made over for another gun (the gun race's): a shotgun's pellets, a sniper's short bursts, its magazine.
    void ReconfigureForGunId(int gunId, const zv_GunInfo& gun);
};

// How well a bot plays, over its behaviour's accuracy. It sees an enemy only after its reaction time, and aims where
// the enemy was that long ago; its aim is off by an error that is drawn again every so often and narrows the longer it
// holds the enemy in sight; it turns at most so fast; and it pulls the trigger only when it faces its aim, and then
// not on every chance. The defaults are a match that a new player can play in.
struct BotSkill {
    // Seconds, drawn for each enemy it comes to see.
    float ReactionMin = 1.5f, ReactionMax = 2.5f;
    // Degrees off, at first sight and once settled, each way across and up.
    float AimError = 12, SettledAimError = 6;
    float AimSettleSeconds = 4;
    // The share of that error up and down: a man aimed at moves across far more than up, and a bot that aims at the
    // middle of the body rarely strays to the head.
    float VerticalAimShare = 0.25f;
    // Degrees more while it runs, in proportion to its speed: no one aims well on the move.
    float MovingAimError = 12;
    // Metres: however near the enemy, its aim is off by up to this much, as one's is at a man who moves close by.
    float NearAimError = 0.6f;
    float AimRedrawSeconds = 0.3f;
    float TurnDegreesPerSecond = 100;
    // It fires only while facing within this of its aim.
    float FireConeDegrees = 10;
    // The share of the moments it may fire that it does.
    float FireChance = 0.1f;
    // Seconds: its finger pulls no faster than this, whatever the gun would fire.
    float TriggerGap = 0.3f;
};

struct BotSettings {
    zv_AIBehaviorSettings Behavior;
    BotSkill Skill;
    zv_AISoldierSettings Soldier;
    std::vector<zv_AIWeapon> Weapons{{0, 30, 1, 5}, {1, 12, 1, 5}, {2, 8, 6, 5}};
    int Grenades = 3;
    float GrenadeSpeed = 50;
    float MinumumDistanceForGranades = 20;
    bool ForceFireWhenTargetClose = true;
    // Cover points.
    float CoverMaxDistance = 50, CoverUsageTime = 10;
    bool OnlyAllowOneBotPerCover = true;
    // The bots recompute their look point only every this many thirtieths of a second, unless forced.
    int UpdateBotsLookAtEach = 50;
};

// The world's settings, read from "BotSettings" on first use; the defaults above where the resource is silent.
const BotSettings& BotSettingsOf(World& world);

}  // namespace pelmix::shooter
