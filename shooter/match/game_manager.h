// The match manager of a world: the match state that the server decides and sends (209), the registry of every
// actor, the local player's spawn, respawn and removal, the one game mode, the wait for enough players, and the end
// of the match when the clock says so.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shooter/core/event_hub.h"
#include "shooter/core/properties.h"
#include "shooter/core/records.h"
#include "shooter/engine/camera.h"
#include "shooter/engine/world.h"
#include "shooter/match/game_mode.h"
#include "shooter/match/match_driver.h"
#include "shooter/match/spawn_gate.h"
#include "shooter/match/spawn_points.h"

namespace pelmix::shooter {

// What the match asks of the player's side: making, removing and asking after the local player's object. The
// player's own code fills it; without it the object is the template as it stands.
struct zv_LocalPlayerPort {
    std::function<GameObject*(const std::string& templateName, Vec3 position, Quat rotation, Team team)> Instantiate;
    std::function<void(GameObject& player)> Destroy;
    // Whether the local player lives; an existing object counts as alive without it.
    std::function<bool()> IsAlive;
};

class zv_GameManager {
public:
    // A respawn asked for this soon after a spawn is ignored.
    static constexpr double SpawnImmunitySeconds = 3;

    explicit zv_GameManager(World& world);
    // The hub's news that the manager follows while its match runs.
    void Subscribe();
    void Unsubscribe();

    MatchState GameMatchState = MatchState::Starting;
    std::function<void()> onAllPlayersRequiredIn;
    std::vector<ZORVPlayer> OthersActorsInScene;
    ZORVPlayer LocalActor;
    bool IsLocalWaitingForSpawn = false;
    // A player who changed his team is out until he picks the new one: a respawn or an automatic choice still due
    // would bring him back on his old side.
    bool AwaitingTeamChoice = false;
    double localSpawnImmunityUntil = -1;
    int Headshots = 0;
    IGameMode* GameModeLogic = nullptr;
    // Set only when the match is over, so that a round-based mode starts its next round.
    bool GameFinish = false;
    bool IsLocalPlaying = false;
    GameObject* LocalPlayer = nullptr;
    std::string LastInstancedPlayerPrefabName;
    int LocalPlayerViewID = -1;
    int SuicideCount = 0;
    bool Joined = false;
    int WaitingPlayersAmount = 1;
    double StartPlayTime = 0;
    bool FirstSpawnDone = false;
    zv_LocalPlayerPort PlayerPort;
    // The waiting text that the HUD shows, empty when none.
    std::string WaitingPlayersText;

    // The registry.
    void RegisterZORVPlayer(const ZORVPlayer& newPlayer, bool force);
    void RemoveActorFromScene(const std::string& nickName);
    void OnRemoteActorChange(const PlayerChangeData& data);
    ZORVPlayer* GetZORVActor(int viewID);
    ZORVPlayer* GetZORVPlayer(const std::string& nickName);
    std::vector<ZORVPlayer*> GetZORVPlayerInTeam(Team team, bool registeredActorsOnly);
    // The body of the actor with that view id: a registered actor's, or the local player's.
    GameObject* FindActor(int viewID);
    std::vector<ZORVPlayer*> GetNonTeamMatePlayers(bool includeBots);

    // The local player.
    bool SpawnPlayer(Team playerTeam);
    void SpawnPlayerModel(Team team);
    void SpawnDefaultPlayerModel(Team team);
    bool InstancePlayer(const std::string& templateName, Vec3 position, Quat rotation, Team team);
    void SpawnPlayerWithCurrentTeam();
    void SpawnPlayerIfAlreadyInstanced();
    // A filter sees each spawn before it is made and may refuse it; each is asked once.
    using SpawnFilter = std::function<bool(const std::string& templateName, Vec3 position, Quat rotation, Team team)>;
    void AddSpawnFilter(SpawnFilter filter) { spawnFilters.push_back(std::move(filter)); }
    std::vector<SpawnFilter> spawnFilters;
    double PlayedTime() const { return _world.Time().Time - StartPlayTime; }
    // The camera the match is rendered through: the one registered while it draws, else the engine's current one.
    Camera* CameraRendered() const { return _world.Service<RenderedCamera>().Get(); }
    // Kept unless the registered camera draws and is at least as deep.
    void SetCameraRendered(Camera* camera) { _world.Service<RenderedCamera>().Set(camera); }
    void SetLocalPlayerToTeam(Team team);
    // Whether a player who dies comes back in the running round; in elimination he waits for the next one.
    bool RespawnsAfterDeath() const;
    void RespawnLocalPlayerAfter(float respawnTime, bool doFadeIn);
    void DestroyPlayer(bool activeCamera);
    bool HasLiveLocalPlayerInstance() const;
    Team LocalTeam() const;
    // A spawn held back until the countdown ends, and its team.
    Team PendingSpawnTeam = Team::None;
    bool TrySpawnPendingPlayer();
    // Whether the countdown holds the local player's spawn now, and why.
    SpawnGate CountdownBlock() const;

    // The match state and the mode.
    void SetGameState(MatchState state);
    void ApplyLiteNetMatchState(MatchState state);
    // Event 209 as it arrived.
    void OnMatchStateEvent(const PropertyTable& table);
    bool IsGameMode(GameMode mode, IGameMode* logic);
    void SetPointFromLocalPlayer(int32_t points, GameMode mode) { SetPoint(points, mode, LocalTeam()); }
    void SetPoint(int32_t points, GameMode mode, Team team);
    void OnLocalPlayerKill();
    bool isLocalPlayerWinner() const { return GameModeLogic && GameModeLogic->isLocalPlayerWinner(); }
    bool WaitForPlayers(int minPlayers);
    void CheckPlayersInMatch();
    void OnGameTimeFinish(bool gameOver);
    // Server: a copy of a player (or a bot) died.
    void OnActorDeath(const zv_ActorDeath& death);

    // Where an actor stands as this side knows it: the local player's body, the last pose an actor sent (203), or
    // what the world's copies say when `ActorPosition` is given.
    std::function<std::optional<Vec3>(int32_t actor)> ActorPosition;
    std::map<int32_t, Vec3> ReplicatedPositions;
    std::optional<Vec3> PositionOfActor(int32_t actor) const;
    void OnPlayerSnapshot(const PropertyTable& table);

    // For the mode: the room's players of a team, and all of them.
    int32_t PlayersInTeam(Team team) const;
    int32_t RoomPlayerCount() const;

    // The set-up after the local body's spawn: a moment of immunity, the room camera off, playing.
    void AfterSpawnSetup();

private:
    void OnPostSpawn();
    // The room's people who spawn on the team's points, the match's deal and the living others' places.
    SpawnCompany SpawnCompanyOf(Team team) const;
    void SetWaitingText(const std::string& text);

    World& _world;
    HubEvent<const PlayerChangeData&>::Token _actorChange;
    HubEvent<>::Token _localDeath;
};

}  // namespace pelmix::shooter
