// Health on every player object: hits accepted or refused, turned into the health event and applied alike on every
// machine; death with its kill credit, regeneration, the red overlay, the spawn protection's countdown, suicide and
// damage that repeats. The dedicated server applies the same events to its own copy of each player.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"
#include "shooter/net/property_table.h"
#include "shooter/player/hud_state.h"
#include "shooter/runtime/net_hooks.h"

namespace pelmix::shooter {

class zv_PlayerReferences;
class SoundSource;

// The health event's commands.
enum class HealthCommand : int32_t { Damage = 0, SetHealth = 1, NewcomerHealth = 2 };

// The health event of damage to a player's view, as every machine sends and reads it.
PropertyTable HealthDamageTable(int32_t viewId, int32_t owner, const DamageData& damage, int32_t killerActor);

class zv_PlayerHealthManager final : public zv_KilnBehaviour, public INetworkedHealth, public IZoneDamageable {
public:
    // The weapon id of a fall.
    static constexpr int FallWeaponId = 103;
    // Damage of a single event at most (a cruise missile deals 1000).
    static constexpr int MaxDamage = 10000;
    static constexpr int SuicideDamage = 500;
    // Seconds from death until the body goes.
    static constexpr double DestroyDelay = 0.3;

    struct RepetingDamageInfo {
        int Damage = 0;
        float Rate = 1;
        std::optional<DamageData> Template;
    };

    int health = 100, maxHealth = 100, currentHealth = 100;
    float StartRegenerateIn = 4, RegenerationSpeed = 3;
    int RegenerateUpTo = 100;
    float TimeToRegenerate = 4;
    bool DamageEnabled = true;
    bool m_HealthRegeneration = true;
    int protecTime = 0;
    bool showIndicator = true;
    bool isDead = false;
    std::string lastDamageGiverActor;
    int lastDamageGiverActorNumber = -1;
    shooter::Team thisPlayerTeam = shooter::Team::None;
    // The red overlay: its target and what the HUD shows now.
    float damageAlphaValue = 0, uiFadeDelay = 0, OverlayAlpha = 0;
    // The HUD's line for the protection countdown, empty when none.
    std::string SpawnProtectionText;
    // How many hits this copy's player has been told he landed (the hit mark and its sound).
    int HitFeedbackCount = 0;
    // Heard where the body is when it takes a hit: one of the second list for a fall or fire, else of the first.
    std::vector<std::string> HitsSound{"body-hit"}, InjuredSounds{"hurt"};

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    // A medical kit's points, for the local player.
    void OnPickUp(int amount) { SetHealth(amount, false); }

    // Weapons, explosions and bots call this on the victim's copy on their own machine.
    void DoDamage(const DamageData& damage) override;
    void DoFallDamage(int damage);
    // Whether it was taken.
    bool Suicide();
    int GetHealth() const { return currentHealth; }
    int GetMaxHealth() const { return maxHealth; }
    bool IsDeath() const { return isDead; }
    bool HasSpawnProtection() const { return protecTime > 0; }
    // The local player only, alive.
    void SetHealth(int amount, bool replace);
    void DoRepetingDamage(RepetingDamageInfo info);
    // A damage zone's fire, on the local player's own copy.
    void DoRepetingDamage(int damage, float rate, const std::optional<DamageData>& information) override {
        DoRepetingDamage(RepetingDamageInfo{damage, rate, information});
    }
    void CancelRepetingDamage() override;
    void BeginSpawnProtection() override;
    void SetDamageEnabled(bool enabled) override { DamageEnabled = enabled; }
    void EnsureLocalLiteNetSetup() override;
    void SetLiteNetTeam(shooter::Team team) { thisPlayerTeam = team; }
    // A received health event for this copy.
    void ApplyLiteNetHealthEvent(const PropertyTable& table) override;
    // To a newcomer: this player's health (command 2).
    void SendHealthTo(int32_t actor);
    bool IsLocalDamageGiver(const std::string& killerName) const;
    void DestroyEntity();

    // Applied alike on every machine: the damage of one health event.
    void SyncDamage(int damage, const std::string& killer, DamageCause cause, Vec3 direction, bool headShot,
                    int weaponID, bool fromLocal);

private:
    bool IsLocalCopy() const;
    std::string LocalName() const;
    bool Accepts(const DamageData& damage) const;
    void SendDamage(const DamageData& damage, int killerActor);
    void SendHealthCommand(HealthCommand command, int value, int32_t toActor = -1);
    void ApplyLocalShooterHitFeedback(int damage);
    void Die(const std::string& killer, bool headShot, DamageCause cause, int gunID, Vec3 hitPosition);
    void AddKill(bool headShot, const std::string& method, int gunID);
    Routine SpawnProtectionCountdown(double firstDelay);
    Routine RepeatDamage();
    Routine DestroyAfter(double seconds);
    void UpdateRegeneration(float deltaTime);
    void UpdateOverlay(float deltaTime);
    void PlayHitSound(DamageCause cause);
    double Now() const;

    zv_PlayerReferences* _references = nullptr;
    double nextHealthSend = -100;
    // The damage events that this copy has taken, which its owner's health values name as they leave him: one that
    // names fewer left before a hit that this copy took already, and would undo it.
    int32_t _hitsTaken = 0;
    std::optional<RepetingDamageInfo> repetingDamageInfo;
    RoutineId _protectionRoutine, _repeatRoutine;
    SoundSource* _audio = nullptr;
    Listeners _listeners;
};

}  // namespace pelmix::shooter
