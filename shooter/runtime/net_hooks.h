// What the runtime asks of the match's own classes: the match scene's manager, clock and modes, and the player's and
// bots' components. Each has a default that does nothing, so the runtime spawns, places and syncs objects before any
// of them exists. A component takes part by deriving from the interface beside its component base.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

// Why a round ended, as the match-end event (228) carries it.
enum class RoundFinishCause : int32_t { TimeUp = 0, GameModeLogic = 1, GameFinish = 2 };

// The match scene: its game manager, clock, modes, bot manager and waiting room. The scene's game manager hands
// itself to `zv_LiteNetRuntime::SetMatch` when it starts and takes itself back when it goes.
class IShooterMatch {
public:
    virtual ~IShooterMatch() = default;

    // The game manager: whether the local player has joined the match, and his object once spawned.
    virtual bool Joined() const { return false; }
    virtual GameObject* LocalPlayer() const { return nullptr; }
    // The local player's object has been destroyed by a reconnect's restore.
    virtual void ForgetLocalPlayer() {}
    // Spawns the local player for that team, with the set-up that follows a spawn (a restore into a running match).
    virtual void SpawnLocalPlayer(Team /*team*/) {}
    virtual void ApplyMatchState(int32_t /*state*/) {}

    // The match clock.
    virtual bool HasMatchClock() const { return false; }
    virtual bool HaveTimeStarted() const { return false; }
    virtual void ApplyStartTime(int32_t /*wait*/) {}
    virtual void FinishRound(RoundFinishCause /*cause*/) {}
    virtual std::optional<float> MatchRemaining() const { return std::nullopt; }
    // A restored client's clock: the time that the server said is left, or none to read it from the room.
    virtual void ApplyReconnectMatchTime(std::optional<float> /*remaining*/) {}
    // The team scores as a restored client shows them.
    virtual void ShowScores(int32_t /*team1*/, int32_t /*team2*/) {}

    // The server's check of team deathmatch's goal, which ends the match when a team reached it.
    virtual void TryFinishAuthoritativeMatch() {}

    // The bot manager.
    virtual void RegisterBot(GameObject& /*bot*/) {}
    // Sends the bot poses (event 229); the server calls it every 0.05 s.
    virtual void BroadcastBotTransforms() {}
    // Sends one actor the bots' and the slots' data (event 212).
    virtual void SyncBotsDataToActor(int32_t /*actor*/) {}
    // The master's check of a player's shot (an action with "cmd" 0) against the bots.
    virtual void TryApplyPlayerFireBotDamage(GameObject& /*shooter*/, const PropertyTable& /*table*/) {}

    // Every other event of the match that reaches this side: the waiting room's (102, 103), the modes' (101-121) and
    // the bots' (211, 212, 220-225, 231, 233).
    virtual void OnMatchEvent(uint8_t /*code*/, const PropertyTable& /*table*/) {}
};

// A networked player's network component: its snapshot stream, actions, team and role.
class INetworkedPlayer {
public:
    virtual ~INetworkedPlayer() = default;
    virtual void ApplyLiteNetSnapshot(const PropertyTable& /*table*/) {}
    virtual void ApplyLiteNetRpc(const PropertyTable& /*table*/) {}
    // A remote player's team and name, once it is created.
    virtual void ApplyLiteNetRemoteSpawn(Team /*team*/, const std::string& /*nickName*/) {}
    // The next snapshot goes out at once.
    virtual void PrimeLiteNetSnapshot() {}
    // Switches the player's components for the local or the remote role.
    virtual void ApplyNetworkRole(bool /*forceLocal*/, bool /*forceReapply*/) {}
    // The first-person controller: made ready for local input, or switched off on a proxy.
    virtual void EnsureLocalControl() {}
    virtual void SetControllerEnabled(bool /*enabled*/) {}
    // The replicated team, None while not known, and the player settings' own.
    virtual Team RemoteTeam() const { return Team::None; }
    virtual Team PlayerTeam() const { return Team::None; }
    virtual void SetPlayerTeam(Team /*team*/) {}
    // The third-person gun models that others see.
    virtual std::vector<GameObject*> NetworkGuns() { return {}; }
    // The customised weapons, and their saved attachments applied again.
    virtual void EnsureCustomizerWeapons() {}
    virtual void ApplySavedAttachments() {}
    // A player joined the match: the fitted guns' current lines go out again.
    virtual void OnNewPlayerEnter() { ApplySavedAttachments(); }
};

// A networked player's health.
class INetworkedHealth {
public:
    virtual ~INetworkedHealth() = default;
    virtual void ApplyLiteNetHealthEvent(const PropertyTable& /*table*/) {}
    virtual void EnsureLocalLiteNetSetup() {}
    virtual void SetDamageEnabled(bool /*enabled*/) {}
    virtual void BeginSpawnProtection() {}
};

// A bot's brain and network component.
class INetworkedBot {
public:
    virtual ~INetworkedBot() = default;
    virtual std::string BotName() const { return {}; }
    virtual void SetBotName(const std::string& /*name*/) {}
    virtual Team BotTeam() const { return Team::None; }
    virtual void SetBotTeam(Team /*team*/) {}
    // The brain's start on the master.
    virtual void Init() {}
    virtual void ConfigureServerAuthority() {}
    virtual void ConfigureClientProxy() {}
    virtual void ApplyLiteNetBotSnapshot(const PropertyTable& /*table*/) {}
    // One entry of a pose batch, the keys of which end in `index`.
    virtual void ApplyLiteNetBotSnapshotBatchEntry(const PropertyTable& /*table*/, int /*index*/) {}
    virtual void ResetLiteNetInterpolation() {}
    virtual void OnLiteNetMatchStarted() {}
    virtual void CheckNamePlate() {}
};

// A gun or the gun manager: the dedicated server switches these off on the bodies that it simulates, so that it
// fires and animates weapons for nobody.
class IWeaponPart {
public:
    virtual ~IWeaponPart() = default;
};

}  // namespace pelmix::shooter
