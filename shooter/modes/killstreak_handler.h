// The kill streaks of a match: the local player's streak unlocks his equipped abilities, "KillStreak 1" to
// "KillStreak 3" trigger them, and event 109 starts, drives, finishes and cancels their executions on every peer.
// The server checks every 109 (an execution only for the sender's own actor and view, a 7-character key, one
// one-in-the-game ability at a time), keeps the game's active list and sends its own copy to everybody; the turret's
// aim (236) passes only for the sender's own live turret, and its damage to a bot (237) only at the turret's damage
// and rate, for a bot within its reach.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shooter/core/event_hub.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/world.h"
#include "shooter/match/game_mode.h"
#include "shooter/modes/killstreak_data.h"
#include "shooter/modes/killstreak_ui.h"
#include "shooter/modes/room_leavers.h"
#include "shooter/net/realtime_network.h"

namespace pelmix::shooter {

class zv_KillStreakHandler;

// One execution of an ability on one peer, named "Ability_{type}_{key}".
class zv_KillStreakAbilityBase {
public:
    virtual ~zv_KillStreakAbilityBase() = default;

    zv_KillStreakHandler* Handler = nullptr;
    zv_KillstreakAbilityInfo* AbilityInfo = nullptr;
    float AliveTime = 0;
    bool IsSynced = false;
    int32_t ExecutorActorNumber = 0;
    std::string UniqueID;
    std::string Name;
    double StartedAt = 0;
    bool Finished = false;
    // Taken off this peer's list after the frame's updates.
    bool Dropped = false;

    void ApplyUniqueName();
    bool IsFromLocalPlayer() const;
    virtual void StartExecution() {}
    virtual void OnEventReceived(const PropertyTable& /*data*/);
    virtual void OnUpdate(double /*now*/) {}
    // The executor's end of it: 109 Finishing, and the execution goes on every peer.
    void MarkAsFinished();
    void SendEventToNetwork(PropertyTable data);
    void ConsumeAbility();
    void LocalExecutionFinish();
};

// What the kill streaks ask of the match's bots on the server.
struct zv_KillStreakBots {
    std::function<std::vector<int32_t>()> Views;
    std::function<std::optional<Vec3>(int32_t viewId)> Position;
    // A turret's bullet or the missile's blast, credited to its owner.
    std::function<void(int32_t viewId, int32_t damage, int32_t ownerActor, const std::string& weapon)> Damage;
};

// How the owner's client puts the turret into the match as a networked object, and takes it out again; without it
// the turret runs on its owner's client alone.
struct zv_KillStreakSpawns {
    std::function<GameObject*(const std::string& templateName, Vec3 position, Quat rotation, Team team)> Spawn;
    std::function<void(GameObject& object)> Remove;
};

// The turret's settings that the server holds it to.
struct zv_SentryGunSettings {
    float detectionRange = 30;
    float fireRate = 0.1f;
    int32_t bulletDamage = 20;
};

class zv_KillStreakHandler final : public IMatchPart {
public:
    static constexpr int KeyLength = 7;
    // A server's entry of an execution lasts its working time and this long again, whatever its owner says.
    static constexpr double EntryGraceSeconds = 10;
    static constexpr std::string_view BusyNotice = "Airspace is busy, wait to execute command.";
    static constexpr std::string_view WaitNotice = "Wait for current order to finish.";
    // The missile's blast: its reach, and its damage at the centre, falling off to nothing at the reach.
    static constexpr float MissileRadius = 20;
    static constexpr int32_t MissileDamage = 1000;
    // A 109's command; an Execution when it names none.
    static int32_t CommandOf(const PropertyTable& table);

    explicit zv_KillStreakHandler(World& world);

    int CurrentStreak = 0;
    bool IsExecutingAbility = false;
    bool isEnable = true;
    std::vector<AbilityType> availableAbilities;
    std::vector<AbilityType> localActiveAbilities;
    std::vector<AbilityType> gameActiveAbilities;
    std::vector<std::unique_ptr<zv_KillStreakAbilityBase>> Executions;
    // The enemies' minimap shows noise until then (this peer's game time).
    double MinimapJammedUntil = 0;
    // The refusal of a call that the HUD shows for a while, and when it came.
    std::string LastNotice;
    double LastNoticeAt = -1e9;
    // The ability HUD of a player's world: the slots, the unlock notices and the execution pop-up.
    zv_KillStreakAbilityUI AbilityUI;
    zv_SentryGunSettings Sentry;

    void Begin();
    void End() override;
    void OnLateFrame() override;
    bool OnClientRequest(uint8_t code, const PropertyTable& table, int32_t sender) override;
    void OnWorldEvent(uint8_t code, const PropertyTable& table) override;

    World& GetWorld() { return _world; }
    zv_KillStreakData& Data() { return _world.Service<zv_KillStreakData>(); }
    bool MinimapJammed() const { return _world.Time().Time < MinimapJammedUntil; }
    bool IsAbilityAvailable(AbilityType id) const;
    void OnLocalKill();
    void OnLocalPlayerDeath();
    // The local player triggers an ability (its key or its HUD slot).
    void ConsumeAbility(zv_KillstreakAbilityInfo& ability);
    // A click on the HUD's slot of that index, as its key would: the slot's ability when it is available and the
    // living player may call one now; false when nothing was called.
    bool CallSlot(int index);
    void RemoveAbilityFromAvailable(AbilityType id);
    // An execution's news on this peer's HUD, when the ability tells that side of it.
    void Announce(const zv_KillstreakAbilityInfo& ability, bool friendly, bool shown);
    // The announcement's words after the radio's crackle, the team-mates' or the enemies'; silent without a free
    // player.
    void PlayAnnouncementAudio(bool friendly, const zv_KillstreakAbilityInfo& ability);
    // Whether the local player is near enough to the executor to be told; everywhere unless the ability limits it.
    bool IsWithinNotificationRange(const zv_KillstreakAbilityInfo& ability, int32_t executor) const;
    // A turret came on this peer: the sentry's news, friendly or enemy.
    void AnnounceTurret(int32_t owner);
    // An ability that could not run: available again, as before its trigger.
    void GiveBack(zv_KillstreakAbilityInfo& ability);
    void OnNetworkEvent(const PropertyTable& table);
    // The server's 109 as this peer applies it.
    void ApplyServerWord(const PropertyTable& table);
    zv_KillStreakAbilityBase* FindExecution(const std::string& name);
    bool IsLocalTeammate(int32_t actor) const;
    void Notify(std::string_view text);
    int32_t LocalActor() const;
    // The local player's request to the server (a listen host's goes to its own checks).
    void Ask(uint8_t code, PropertyTable table);
    // The server's word to everybody, a listen host's own player too; from a client, a request.
    void Send(uint8_t code, PropertyTable table);
    // Server: a live turret of that owner, where it stands, for its working time and the grace.
    void NoteTurret(int32_t owner, int32_t viewId, Vec3 at);

    // Server: a live turret of an owner and the last shot the server let through.
    struct ServerTurret {
        int32_t ViewId = 0;
        Vec3 Position;
        double Expires = 0;
        double LastShot = -1e9;
        double LastPlayerHit = -1e9;
    };
    struct ServerEntry {
        AbilityType Type = AbilityType::None;
        int32_t Owner = 0;
        std::string UniqueId;
        double Expires = 0;
    };
    std::vector<ServerEntry> ServerEntries;
    std::map<int32_t, ServerTurret> ServerTurrets;
    // The missile blasts that the server heard announced, by their executor: where, when and whom it struck.
    struct Blast {
        Vec3 Position;
        double At = 0;
        std::set<int32_t> Struck;
    };
    std::map<int32_t, Blast> MissileBlasts;
    // Server: whether the missile's damage to a victim there is its executor's own, within 20 m of the blast he
    // announced, once a victim.
    bool AcceptMissileDamage(int32_t sender, int32_t victimView, Vec3 victim, int32_t damage);
    // Server: a player's damage (205) by a turret's bullet or the missile's blast, which its owner's client reports:
    // a turret's only from the owner of a live one, at its damage and rate, on a player within its reach; the
    // missile's as above.
    bool AcceptPlayerDamage(const PropertyTable& table, int32_t sender);

private:
    // Whether the living local player may call an ability now: kill streaks on, none running.
    bool MayCall();
    bool IsAuthority() const;
    void OnNewKill(int killCount);
    void StartExecution(AbilityType id, const PropertyTable& table);
    void ForgetActor(int32_t actor);
    void FollowLeavers();
    bool ServerExecution(const PropertyTable& table, int32_t sender);
    bool ServerSentryDamage(const PropertyTable& table, int32_t sender);
    void StrikeBots(int32_t executor, Blast& blast);

    World& _world;
    zv_RealtimeNetwork::CallbackId _callback = 0, _aimCallback = 0;
    HubEvent<const KillInfo&>::Token _localKill;
    HubEvent<>::Token _localDeath;
    double _busyUntil = 0;
    zv_RoomLeavers _leavers;
    // A listen host's own words, applied for its own player on the next frame.
    std::vector<PropertyTable> _ownWords;
};

// The sentry's preview: the spot in front of the player and whether a turret may stand there.
struct zv_SentryGunPlacement {
    float detectionRadius = 2;
    int precision = 36;
    float detectionHeight = 1;
    LayerMask obstructionMask = AllLayers;
    Vec3 positionOffset;
    Vec3 Spot;
    bool IsSafe = false;

    // The spot for a camera and a body's forward direction, on the ground below it, and its safety.
    void Update(World& world, Vec3 camera, Vec3 bodyForward, Vec3 body);
    bool IsSafeToSpawn(World& world) const;
    // The preview's colour: green on a safe spot, red elsewhere.
    std::string Color() const { return IsSafe ? "#00ff00" : "#ff0000"; }
};

// The running match's handler, for the HUD and the tests; none between matches.
struct zv_KillStreakPort {
    zv_KillStreakHandler* Handler = nullptr;
};

// The kill streaks in every match of the world.
void InstallKillStreaks(World& world);

}  // namespace pelmix::shooter
