// The kill streaks' abilities and the player's equipped set: the resource "KillStreakData" with every ability, and
// the set kept in the preferences under "killstreaks" (the abilities' ids in order, -1 for an empty slot).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/engine/world.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

enum class AbilityType : int32_t {
    None = -1,
    UAV = 0,
    MissileGust = 1,
    Helicopter = 2,
    GroundDrone = 3,
    AirDrone = 4,
    CruiseMissile = 5,
    SentryGun = 6,
    PrecisionAirstrike = 7,
    TacticalNuke = 8,
    CounterUAV = 9,
    PersonalRadar = 10,
    VTOLJet = 11
};
std::string_view AbilityTypeName(AbilityType type);

enum class StackingRule { CanStackUp = 0, OnlyOneActivePerPlayer = 1, OnlyOneActiveInGame = 2 };
enum class KillStreakNetEvents { Execution = 0, Finishing = 1, AbilityEvent = 2, CancelExecution = 3 };

struct zv_KillstreakAbilityInfo {
    std::string AbilityName;
    AbilityType abilityID = AbilityType::UAV;
    std::string Icon;
    // The executer's kind, empty for an ability without one.
    std::string abilityExecuter;
    int KillsRequired = 2;
    float WorkingTime = 5;
    int notificationMaxDistance = -1;
    StackingRule stackingRule = StackingRule::CanStackUp;
    bool CanBeInterrupted = true;
    bool syncExecuter = true;
    bool notifyTeammates = true, notifyEnemies = true, notifySelf = false;
    std::string notificationText, description;
    // The spoken announcements, as sound recipes: to the executor's team-mates, and to his enemies.
    std::string friendlyAnnoucement = "friendly announcement", enemyAnnoucement = "enemy announcement";
    int Index = 0;
    bool Available = false;
    bool Used = false;
};

// A map's word on the kill streaks: on a level that carries this component with the switch off, they do not play.
class zv_KillStreakMap final : public Component {
public:
    bool KillStreaksEnabled = true;
    // True when the scene has no such component.
    static bool IsEnableInMap(const World& world);
};

class zv_KillStreakData {
public:
    static constexpr std::string_view PreferenceKey = "killstreaks";

    explicit zv_KillStreakData(World& world);

    std::vector<zv_KillstreakAbilityInfo> killStreaksAbilities;
    int abilitiesSlots = 3;
    float abilityUnlockNotifierTime = 3.5f;
    float abilityExecutionPopUpTime = 3;
    float executionCooldown = 2;
    // The radio's crackle before each announcement, as a sound recipe.
    std::string radioNoiseSound = "radio noise";
    bool overrideUnlockNotifier = false;
    std::vector<AbilityType> defaultEquipped;
    std::vector<GameMode> gameModesWithoutKillStreaks;
    // The equipped set: an ability's place in `killStreaksAbilities`, or none for an empty slot.
    std::vector<std::optional<size_t>> equippedAbilities;

    zv_KillstreakAbilityInfo* GetAbility(AbilityType id);
    zv_KillstreakAbilityInfo* Equipped(size_t slot);
    // The first equipped ability that the streak unlocks, made available.
    zv_KillstreakAbilityInfo* CheckKill(int killNumber);
    void SetEquippedAbility(AbilityType id);
    // The loadout's equip: one ability a tier of kills, so another of its tier is taken out first.
    void EquipInTier(AbilityType id);
    void UnequipAbilities(const std::vector<AbilityType>& ids);
    bool IsEquipped(AbilityType id) const;
    bool IsGameModeWithoutKillStreaks(GameMode mode) const;
    // The set read again from the preferences, every ability unused.
    void ResetAll();
    void ResetUsage();

private:
    void Save();
    void SortAndNumber();
    World& _world;
};

}  // namespace pelmix::shooter
