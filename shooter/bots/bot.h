// One bot's parts on its body: the brain (`zv_AIShooterAgent`: what it fights, where it walks and looks, when it
// fires; and its life: authority or proxy, death, revive), its weapon (`zv_AIShooterAttack`), its health
// (`zv_AIShooterHealth`, on the body's hit boxes) and its pose sync (`zv_AIShooterNetwork`). The brain decides only on
// the match's authority; everywhere else the same parts show what the authority's messages say.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/bots/bot_settings.h"
#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"
#include "shooter/engine/navigation.h"
#include "shooter/match/damage_area.h"
#include "shooter/net/copy_motion.h"
#include "shooter/net/property_table.h"
#include "shooter/runtime/net_hooks.h"
#include "shooter/weapons/hit_boxes.h"

namespace pelmix::shooter {

class zv_AIShooterAttack;
class zv_AIShooterHealth;
class zv_AIShooterNetwork;
class zv_BotsHost;
class zv_AICovertPointManager;

enum class AIRemoteCallType : uint8_t { DestroyBot = 0, SyncTarget = 1, CrouchState = 2, Respawn = 3 };

// The height above a body's feet at which others aim at it and it sees from.
inline constexpr float BotAimHeight = 1.2f;
inline constexpr float HumanAimHeight = 1.45f;
// The brain's frame: its gates count thirtieths of a second, whatever the rate the process draws at.
inline constexpr double BrainFramesPerSecond = 30;

class zv_AIShooterAgent final : public zv_KilnBehaviour, public INetworkedBot {
public:
    AIAgentState AgentState = AIAgentState::Idle;
    GameObject* Target = nullptr;
    AILookAt LookingAt = AILookAt::Path;
    bool isDeath = false;
    Team AITeam = Team::None;
    bool FocusOnSingleTarget = false;
    std::string AIName;
    Vec3 LookAtDirection{0, 0, 1};
    Vec3 LookAtPosition{0, 0, 1};

    bool playerInFront = false;
    bool ObstacleBetweenTarget = false;
    bool wasTargetInSight = false;
    float CachedTargetDistance = 0;
    std::vector<GameObject*> availableTargets;

    Vec3 finalPosition;
    double lastPathTime = 0, lastDestinationTime = -100;
    float velocityMagnitud = 0;
    bool IsCrouch = false;
    double lastCrouchTime = -100;
    std::optional<int> CoverPoint;
    bool ForceCoverFire = false;
    double CoverTime = -100;
    int SwitchCoverTimes = 0;
    bool AllOrNothing = false;
    int precisionRate = 4;
    double nextEnemysCheck = 0;
    float lookTime = 0;
    double lastHoldPositionTime = 0;
    Vec3 LastHitDirection;
    bool forceUpdateRotation = false;
    float targetYaw = 0;
    bool isMaster = false;
    bool isLiteNetClientProxy = false;
    bool isGameStarted = false;
    bool randomOnStartTake = false;
    int liteNetReviveGeneration = 0;
    // How many remote calls of each type reached this bot.
    int networkMessagesCounts[4] = {};
    // A bot whose body is a corpse waiting to be cleaned up.
    double correctLookAtAt = -1;

    // Parts of the body.
    NavAgent* Agent = nullptr;
    zv_AIShooterAttack* AIWeapon = nullptr;
    zv_AIShooterHealth* AIHealth = nullptr;
    zv_AIShooterNetwork* Network = nullptr;
    zv_HitBoxManager* HitBoxes = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnSlowUpdate() override;

    // INetworkedBot.
    std::string BotName() const override { return AIName; }
    void SetBotName(const std::string& name) override;
    Team BotTeam() const override { return AITeam; }
    void SetBotTeam(Team team) override;
    void Init() override;
    void ConfigureServerAuthority() override;
    void ConfigureClientProxy() override;
    void ApplyLiteNetBotSnapshot(const PropertyTable& table) override;
    void ApplyLiteNetBotSnapshotBatchEntry(const PropertyTable& table, int index) override;
    void ResetLiteNetInterpolation() override;
    void OnLiteNetMatchStarted() override;
    // The name plate over the bot: shown to its team-mates only, never in one-team modes or once dead.
    // The skill's sight of its target: since when it has seen it in the open (below 0: not now), how long it takes
    // to answer it, and where it saw it lately.
    double SightSince = -1;
    double Reaction = 0;
    // Since when its aim has been steady: from the sight, and again from each hit it takes, which shakes it.
    double SteadySince = -1;
    // Where the bot believes its target is: where it was a reaction time ago.
    Vec3 PerceivedTargetPosition() const;
    // The point a shot from `origin` is aimed at: the believed position, off by the aim's error of the moment.
    Vec3 AimPoint(Vec3 origin);
    // The error's width now, in degrees: wide at first sight, narrower the longer the target is held.
    float AimErrorNow() const;
    // Whether the skill lets it shoot: it has answered the sight, and it faces its aim.
    bool ReadyToShoot() const;
    void CheckNamePlate() override;
    bool NamePlateVisible = false;
    // Where the body is drawn, its walk at that velocity, its crouch and the nod toward its look point, and a
    // flinch to one side and the other in turn when it is hurt.
    void PoseSkin(Vec3 velocity);
    void PlayHitReaction();

    // What the weapon and the health read.
    Vec3 TargetPosition() const;
    float TargetDistance() const { return Distance(Object().Position(), TargetPosition()); }
    int ViewId() const;
    // Whether the object is a person's, not a bot's.
    static bool IsHumanCombatTarget(const GameObject* object);
    // The health rule that sends a hurt bot after its target: below half health, where its behaviour says so.
    bool ForceFollowAtHalfHealth() const;
    // Back to looking along the path toward the target: 3 s after the bot lost sight of it.
    void CorrectLookAt();
    void UpdateLineOfSight();
    void KillTheTarget();
    void SetTarget(GameObject* target);
    void OnGetHit(Vec3 fromPosition);
    void UpdateTargetList();
    void CheckTargets();
    void EnsureLiteNetAgentReady();

    // The life cycle.
    void OnDeath();
    void Respawn();
    void RPCShooterBot(const PropertyTable& data);
    // With `waitRoundEnd` the corpse is only hidden: the bot stands up in it at the next round.
    void CleanupDeadBotCorpseDetached(int deathReviveGen, bool waitRoundEnd);

private:
    zv_BotsHost& Host() const;
    const BotSettings& Settings() const;
    zv_AICovertPointManager& Covers() const;
    double Now() const { return GetWorld().Time().Time; }
    int64_t BrainFrame() const;
    bool Gate(int every) const { return every <= 1 || _brainFrame % every == 0; }
    int Health() const;
    bool PathComplete() const;
    bool IsSelf(const GameObject* object) const;
    bool IsDeadObject(const GameObject* object) const;

    // The decision loop.
    void RangeDecision();
    void TargetOutOfRange();
    void OnTargeContest(bool overrideCover);
    void Follow();
    void SetSpeed(float speed);
    void SetSpeedByRange();
    bool Cover(bool overridePoint, AIAgentCoverArea coverArea);
    void SwitchCover();
    void CheckConfrontation();
    void OnDirectConfrontation();
    void CoverHandler();
    void HoldHandler();
    void RandomPatrol(bool precision);
    GameObject* GetNearestPlayer() const;
    GameObject* GetTargetOnRange() const;
    std::vector<GameObject*> Candidates() const;
    void SearchPlayers();
    void CheckEnemysDistances();
    void SetCrouch(bool crouch);
    void TriggerFire(FireReason reason);
    void LookControl();
    void SetLookAtState(AILookAt look);
    void LookAtTarget() { SetLookAtState(AILookAt::Target); }
    bool ClearShot(Vec3 from, Vec3 to) const;
    // Where the bot sees and aims at an object: a person's chest (on a dedicated server the point that his own
    // snapshots put under his look), a bot's body.
    Vec3 GetCombatVisionPosition(const GameObject* object) const;
    bool SetDestination(Vec3 position, float stoppingDistance, bool checkRate);
    void SendShooterBotRpc(AIRemoteCallType type, PropertyTable data);

    // The life cycle's steps.
    void DestroyBot(const PropertyTable& data);
    void SyncTargetAI(const PropertyTable& data);
    void DoAliveRespawn(const PropertyTable& data);
    void ReviveBotState(std::optional<int> forcedReviveGen);
    void MarkDead(bool dead);
    // The shirt and sleeves in the team's colour, where the body is drawn.
    void TintForTeam();
    // Where the body is drawn: the posed copy of its looks, shown while alive.
    GameObject* Skin() const;
    void ShowSkin(bool alive);

    void NoteSight();
    struct Seen {
        double At;
        Vec3 Position;
    };
    const GameObject* _seenTarget = nullptr;
    std::vector<Seen> _seen;
    Vec3 _aimOff;
    double _aimDrawnAt = -100;

    int64_t _brainFrame = -1;
    bool _newBrainFrame = false;
    double _hitReactionAt = -100;
    float _hitSide = 1;
};

class zv_AIShooterAttack final : public zv_KilnBehaviour {
public:
    int Grenades = 3;
    bool IsFiring = false;
    int bullets = 0;
    bool canFire = true;
    double attackTime = 0;
    int FollowingShoots = 0;
    int WeaponID = -1;
    std::vector<zv_AIWeapon> aiWeapons;
    // Shots fired and grenades thrown, for the match's own numbers.
    int ShotsFired = 0, GrenadesThrown = 0;

    void OnStart() override;
    void Fire(FireReason reason);
    void OnDeath();
    void ResetAfterRevive();
    Vec3 GetFirePosition() const;
    // Shots in a row before a pause may come: the active weapon's.
    int GetMaxFollowingShots() const;
    const zv_AIWeapon* Weapon() const;
    void SyncAIWeapon(int id);
    // The gun race's gun of the bot's step in that slot of its weapons, which it then carries.
    void SyncGunRaceWeapon(int slot, int gunId);
    // What the bot carries at its start: in a gun race the gun of its step, else a weapon drawn at random.
    void ApplyStartingWeapon();
    // What the other peers replay.
    void RpcAIFire(Vec3 position, Vec3 look);
    void RpcReload();
    void FireGrenadeRPC(Vec3 velocity, Vec3 forward);
    // The launch velocity that carries a grenade from `from` to the target on the higher arc at 15 m/s, or a fixed
    // throw (15 m/s across, 10.5 up) when the target is out of reach.
    static Vec3 GetVelocity(Vec3 from, Vec3 target, Vec3 gravity);
    // The authority's grenade bursting at `landing`, its fuse run: every target in reach takes the thrower's damage.
    static void GrenadeBurst(World& world, Vec3 landing, const std::string& thrower, Team team, int view);

private:
    zv_AIShooterAgent& Brain() const;
    void EnsureWeapons();
    Routine Reload();
    Routine ThrowGrenade(Vec3 velocity, Vec3 forward, bool network);
    void TryApplyBotFirePlayerDamage(Vec3 origin, Vec3 aimPoint, const zv_AIWeapon& weapon);
    RoutineId _reload, _grenade;
    bool _weaponsLoaded = false;
};

class zv_AIShooterHealth final : public Component, public IPlayerHealth {
public:
    static constexpr int MaxHealth = 100;
    int Health = MaxHealth;
    int LastActorEnemy = -1;
    // A bot is held to the spawn protection as a player is: nothing hurts it until then, from its spawn and from the
    // match's start.
    double ProtectedUntil = -1;
    void BeginSpawnProtection();
    bool SpawnProtected() const override;

    // IPlayerHealth: the hit boxes' damage.
    void DoDamage(DamageData damage) override;
    Team PlayerTeam() const override;
    bool IsAlive() const override;

    // The acceptance (friendly fire, a player's hit only on the authority) and then the damage on the authority.
    void DoDamage(int damage, const std::string& weaponName, Vec3 direction, int viewID, bool fromBot, Team team,
                  bool ishead);
    void RpcDoDamage(int damage, const std::string& weaponName, Vec3 direction, int viewID, bool fromBot, bool ishead);
    void SetHealth(int amount, bool replace) { Health = replace ? amount : Health + amount; }
    // The body goes at once on every peer.
    void DestroyEntity();

private:
    void Die(int viewID, bool fromBot, bool ishead, const std::string& weaponName, Vec3 direction);
    zv_AIShooterAgent& Brain() const;
};

// A zone's fire on a bot: its health's damage, once or every so often, credited to whoever threw it.
class zv_AIShooterBurn final : public Component, public IZoneDamageable {
public:
    void DoDamage(const DamageData& damage) override;
    void DoRepetingDamage(int damage, float rate, const std::optional<DamageData>& information) override;
    void CancelRepetingDamage() override;

private:
    Routine Repeat(int damage, float rate, DamageData information);
    RoutineId _repeat;
};

class zv_AIShooterNetwork final : public zv_KilnBehaviour {
public:
    static constexpr double ForceSyncInterval = 0.5;
    static constexpr float MoveDirtyThreshold = 0.01f;

    Vec3 Velocity;
    int receivePackages = 0;
    Vec3 correctPlayerPos;
    Quat correctPlayerRot;
    Vec3 networkLookAtPosition;
    double lastLiteNetSnapshotAt = 0;
    bool m_ReceivedNetworkUpdate = false;
    Vec3 lastSyncedPos;
    Quat lastSyncedRot;
    double lastForcedSyncAt = 0;

    void OnUpdate() override;
    // The authority's pose of this bot into entry `index` of a batch, when it changed enough or is due.
    bool TryCollectLiteNetSnapshot(PropertyTable& batch, int index);
    void ApplyLiteNetBotSnapshotBatchEntry(const PropertyTable& table, const std::string& key);
    void ResumeLiteNetMovementSync();
    void StopLiteNetMovementSync();
    void ForceLiteNetSnapshotDirty();
    void ResetInterpolation();
    void SetRemoteLookAt(Vec3 position);

private:
    void CommitLiteNetSnapshot(Vec3 position, Quat rotation);
    zv_AIShooterAgent& Brain() const;
    double _lastStaleSyncLogAt = -100;
    // A client's copy between the poses that come for it, however far apart the server sends them.
    CopyMotion _motion;
};

// Puts a bot's parts on a body made from the template "Bot": brain, weapon, health on the hit boxes, sync and
// the navigation agent.
void AssembleBot(GameObject& body);
// Where a process draws, the posed copy of the body's looks that walks and nods over the fixed boxes.
void DressBot(GameObject& body);

}  // namespace pelmix::shooter
