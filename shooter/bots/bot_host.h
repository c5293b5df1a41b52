// The bots of one world's match. On the match's authority (the dedicated server or a listen host) it makes the bot
// manager when the round starts, spawns the bodies through the runtime, sends the poses every 0.05 s, re-traces a
// player's shot against the bots, answers a resync request and keeps the bots' targets; everywhere else it applies
// what the authority says (the book, the remote calls, the poses). It is the runtime's bot side
// (`zv_LiteNetRuntime::SetBots`) and the manager's `IBotMatch`.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shooter/bots/bot.h"
#include "shooter/bots/diagnostics.h"
#include "shooter/match/bot_manager.h"
#include "shooter/modes/round_bots.h"
#include "shooter/runtime/net_hooks.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;
class zv_ShooterSession;

class zv_BotsHost final : public IShooterMatch, public IBotMatch {
public:
    // A bot's pose is kept this long on the authority for re-tracing a shot where the shooter saw it.
    static constexpr double PoseHistorySeconds = 1;
    // What a client shows later than the authority: its interpolation, on top of his half round trip.
    static constexpr double ClientInterpolationSeconds = 0.1;
    static constexpr double ResyncAnswerSeconds = 2;
    static constexpr double UpkeepSeconds = 5;

    explicit zv_BotsHost(World& world);
    ~zv_BotsHost() override;
    static zv_BotsHost& Of(World& world) { return world.Service<zv_BotsHost>(); }

    void Attach(zv_LiteNetRuntime& runtime, zv_ShooterSession& session);
    // The server's own word on bots (its "-noBots" turns them off whatever a room asks).
    bool ServerAllowsBots = true;
    void Detach();
    bool Authority() const;
    bool DedicatedServer() const;
    // The authority that also plays: a listen host, whose own player fights the bots in its own world.
    bool ListenHost() const { return Authority() && !DedicatedServer(); }
    int32_t LocalActor() const;
    bool OneTeamMode() const;
    bool FriendlyFire() const;
    bool GameStarted() const;
    bool TimeUp() const;
    // This peer's own player's team; None on the dedicated server.
    Team LocalTeam() const;
    zv_AIMananger* Manager() { return _manager.get(); }
    std::vector<zv_AIShooterAgent*> Bots() const;
    zv_AIShooterAgent* FindBot(int32_t viewId) const;
    zv_AIShooterAgent* FindBotByName(const std::string& name) const;
    // Everything a bot may fight: the players' bodies and the bots, alive.
    std::vector<GameObject*> Targets() const;
    int32_t ViewIdOf(const GameObject& object) const;
    GameObject* ObjectOf(int32_t viewId) const;
    zv_LiteNetBotSyncDiagnostics& Diagnostics() { return _diagnostics; }

    // To every peer, this one included, and to one actor.
    void Send(uint8_t code, const PropertyTable& table);
    void SendToActor(uint8_t code, const PropertyTable& table, int32_t actor);
    void SendOthers(uint8_t code, const PropertyTable& table);
    // A bot's hit on a player that the server traced: the player's client hears of it (205), and the bot is the
    // one whose damage that client was told of last, until he dies.
    void NoteBotDamageTo(int32_t victimActor, const std::string& botName);
    // A bot died on the authority.
    void OnBotDied(zv_AIShooterAgent& bot, const std::string& killerBot);
    // A bot's kill of a bot, or of a player who names it: its kill and its side's point, and its gun race step.
    void CreditBotKill(const std::string& name);
    // The room's mode keeps a dead bot's body, hidden, until the next round stands it up.
    bool BotsWaitForTheRound() const;
    // The bot in the match manager's records as it is now (alive or dead, its body), and its body let go.
    void RegisterActor(zv_AIShooterAgent& bot);
    void ForgetActor(zv_AIShooterAgent& bot);
    // In a running gun race, the ladder's gun of the bot's step (never above the third); none in any other mode.
    std::optional<int> GunRaceGunOf(const std::string& name) const;
    // The authority puts that gun in the bot's hand and tells the others (223 with the gun id).
    void SyncBotWeapon(zv_AIShooterAgent& bot, int gunId);
    // A bot that starts in a running gun race takes the ladder's gun of its kills; false in any other mode.
    bool ApplyBotStartingWeapon(zv_AIShooterAgent& bot);

    // IShooterMatch: the runtime's bot side.
    void RegisterBot(GameObject& bot) override;
    void BroadcastBotTransforms() override;
    void SyncBotsDataToActor(int32_t actor) override;
    void TryApplyPlayerFireBotDamage(GameObject& shooter, const PropertyTable& table) override;
    // A vehicle's weapon or body against the bots, decided on the authority alone, once a shot, blast or contact:
    // a shot's ray from the origin along the direction (the turret's and the helicopter gun's), a blast that falls
    // off to nothing at its radius (the tank's shell), or the bot's body that a vehicle struck (a run-over, which
    // stops the bot's agent). Each bot stands where its shooter saw it, as for a player's shot.
    struct VehicleHit {
        int32_t ShooterView = -1;
        int Damage = 0;
        std::string Weapon;
        Vec3 Origin, Direction;
        float BlastRadius = 0;
        GameObject* Struck = nullptr;
        // The vehicle whose gun fired the shot, which its ray passes through.
        GameObject* Firer = nullptr;
    };
    void TryApplyVehicleBotDamage(const VehicleHit& hit);
    void OnMatchEvent(uint8_t code, const PropertyTable& table) override;

    // IBotMatch.
    int32_t SpawnBotBody(const std::string& name, Team team) override;
    void DestroyBotBody(const std::string& name) override;
    bool ReviveBotBody(const std::string& name) override;
    void SendBotStat(const PropertyTable& table) override;
    void SendBotsSnapshot(const PropertyTable& table) override;
    void SendFeed(const std::string& line) override;
    std::string TeamName(Team team) const override;
    void SetPoint(int32_t points, GameMode mode, Team team) override;
    void After(double seconds, std::function<void()> work) override;

    // The book as this peer knows it (on the authority, the manager's).
    const BotRoster& Roster() const { return _manager ? _manager->Roster() : _peerRoster; }

private:
    struct Pose {
        double Time = 0;
        Vec3 Position;
        Quat Rotation;
    };
    struct Timer {
        double At = 0;
        uint64_t Order = 0;
        std::function<void()> Work;
    };
    void Frame();
    void StartMatch();
    void EndMatch();
    void RecordBotPoses();
    // A listen host's own player, killed by the bot that hurt him last: that bot's kill, once a death.
    void CreditLocalDeath();
    // Puts every bot at the pose it had `secondsAgo` and gives the poses back after `work`.
    void Rewound(double secondsAgo, const std::function<void()>& work);
    void OnResyncRequest(int32_t actor);
    void OnClientBotStat(const PropertyTable& table);
    void OnPlayerEntered(const std::string& nick, Team team);
    void OnPlayerLeft(const std::string& nick, Team team);
    // The room's players with their teams, a listen host's own among them.
    std::map<int32_t, BotRoster::Seated> SeatedPlayers() const;
    // The server raises no hook when a player goes: the room's players are compared frame by frame.
    void WatchPlayers();
    // What the round modes and the gun race ask of the bots.
    void InstallModeHooks();
    std::vector<zv_RoundBot> RoundBots() const;
    void ReviveAllInPlace();
    void OnGunRaceKill(const std::string& name);
    const ZORVBotProperties* Record(const std::string& name) const;

    World& _world;
    zv_LiteNetRuntime* _runtime = nullptr;
    zv_ShooterSession* _session = nullptr;
    std::unique_ptr<zv_AIMananger> _manager;
    BotRoster _peerRoster;
    std::map<std::string, GameObject*> _bodies;
    // The template each bot of the book was made from.
    std::map<std::string, std::string> _templates;
    std::map<int32_t, std::deque<Pose>> _poses;
    std::vector<Timer> _timers;
    uint64_t _timerOrder = 0;
    bool _matchRunning = false;
    double _nextUpkeepAt = 0;
    GameObject* _driver = nullptr;
    std::map<int32_t, std::string> _lastBotDamage;
    // The bodies the bots may aim at, as their lists last had them.
    std::vector<GameObject*> _targets;
    std::map<int32_t, double> _resyncAnsweredAt;
    std::map<int32_t, BotRoster::Seated> _players;
    std::vector<size_t> _callbacks;
    zv_LiteNetBotSyncDiagnostics _diagnostics;
    std::shared_ptr<zv_BotsHost*> _alive;
    friend class zv_BotsDriver;
};

// The bots' side of a world: the template's parts and the host on the runtime.
void InstallBots(World& world, zv_LiteNetRuntime& runtime, zv_ShooterSession& session);

}  // namespace pelmix::shooter
