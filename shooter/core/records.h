// The records that the match's Parts pass one another.
#pragma once

#include <string>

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

struct PlayerChangeData {
    std::string PlayerName;
    ZORVPlayer ZORVActor;
    bool IsAlive = false;
    int NetworkViewID = -1;
};

}  // namespace pelmix::shooter
