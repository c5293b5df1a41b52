// The networked objects of a match on one side (a client, a listen host or the dedicated server): view ids and the
// registry of views, spawning from templates with the spawn event (201), destroying (202), resending spawns to an
// actor who came back, and the match-end messages (228, 232). It is the world that the network layer calls: one for
// each game world, made with `world.Service<zv_LiteNetRuntime>()` and handed to the session, then `Attach`ed to it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shooter/net/keys.h"
#include "shooter/net/room_state.h"
#include "shooter/net/world.h"
#include "shooter/runtime/net_hooks.h"
#include "shooter/runtime/view.h"

namespace pelmix::shooter {

class zv_ShooterSession;

class zv_LiteNetRuntime final : public IShooterWorld {
public:
    static constexpr int32_t FirstViewCounter = 1000;
    // The spawn payload's entry that names the object's template.
    static constexpr std::string_view TemplateKey = Keys::SpawnTemplateKey;
    static constexpr std::string_view PlayerTemplate = "MPlayer";
    // A client's nick name when nothing else names it.
    static constexpr std::string_view FallbackNickName = "LiteNet Player";

    explicit zv_LiteNetRuntime(World& world);
    ~zv_LiteNetRuntime() override;
    static zv_LiteNetRuntime& Of(World& world) { return world.Service<zv_LiteNetRuntime>(); }

    void Attach(zv_ShooterSession& session);
    zv_ShooterSession* Session() const { return _session; }
    World& GameWorld() const { return _world; }
    // The match scene's classes; none (the defaults) outside a match scene. The game manager sets itself when it
    // starts; a client that is coming back into a running match spawns its player then.
    void SetMatch(IShooterMatch* match);
    IShooterMatch& Match() const { return _match ? *_match : _noMatch; }
    // The bots of the match scene, when they are a part of their own: what the runtime asks of the bot manager (its
    // bodies, poses, data and shots) and the bots' events go there, the rest to the match.
    void SetBots(IShooterMatch* bots) { _bots = bots; }
    IShooterMatch& Bots() const { return _bots ? *_bots : Match(); }
    // Raised with the scene's name once a scene has loaded through `LoadScene`.
    std::vector<std::function<void(const std::string& sceneName)>> SceneLoaded;

    bool IsActive() const;
    bool IsDedicatedServer() const;
    bool IsMasterClient() const;
    int32_t LocalActorNumber() const;
    std::string LocalNickName() const;
    // The dedicated server's display name, by which clients know its own entries.
    std::string ServerDisplayName() const;
    bool IsDedicatedSimulationName(std::string_view nickName) const;
    // The same for a room's player: the modes leave the server's own entry out of their lists.
    bool IsDedicatedSimulationPlayer(const PlayerPtr& player) const {
        return player && IsDedicatedSimulationName(player->NickName);
    }

    int32_t AllocateViewId();
    zv_LiteNetView& RegisterView(GameObject& object, int32_t viewId, int32_t ownerActor, const std::string& ownerName,
                                 const std::string& templateName);
    void UnregisterView(const zv_LiteNetView& view);
    zv_LiteNetView* FindView(int32_t viewId) const;
    zv_LiteNetView* FindPlayerViewByOwner(int32_t ownerActor) const;
    std::vector<zv_LiteNetView*> Views() const;
    void DestroyAllViewObjects();
    void DestroyRemoteViewsForActor(int32_t ownerActor) { DestroyRemoteViewsForActorExcept(ownerActor, -1); }
    void DestroyRemoteViewsForActorExcept(int32_t ownerActor, int32_t exceptViewId);
    // Announces the destruction (202) when the object has a view.
    void Destroy(GameObject* object);

    // A networked object of this side: its template at the pose moved onto the ground, registered, set up for its
    // role and announced. `data` is [team] for a player or a prop, [name, team] for a bot. Null when the template is
    // missing. A player's spawn also replays the remote spawns held back until it and asks the server for the world.
    GameObject* Instantiate(const std::string& templateName, Vec3 position, Quat rotation, Team team,
                            std::vector<PropertyValue> data = {}, bool networkedProp = false);
    PropertyTable BuildSpawnPayload(const std::string& templateName, int32_t viewId, int32_t ownerActor,
                                    const std::string& displayName, int32_t team, bool isBot,
                                    const GameObject& object) const;
    int32_t ResolveSpawnOperatorId(Team team) const;
    // Sends 232 from a client that saw the goal reached; the server decides.
    void RequestAuthoritativeMatchEnd();
    // The master's end of a round (228) to everybody.
    void BroadcastMatchEnd(RoundFinishCause cause);
    const std::optional<PropertyTable>& LastLocalSpawnData() const { return _lastLocalSpawnData; }
    // The hidden, inactive parent under which remote proxies are made.
    GameObject& StagingRoot();

    // The network layer's calls.
    void OnWorldEvent(uint8_t code, const PropertyTable& table) override;
    void OnBotBatchEntry(const PropertyTable& table, int index) override;
    bool HasLocalPlayerInMatch() const override;
    bool ShouldDeferRemoteSpawn(int32_t ownerActor) const override;
    bool HasView(int32_t viewId) const override { return FindView(viewId) != nullptr; }
    // The operator that the local player's spawn shows for his team, and its template; none keeps the template asked
    // for. A peer's spawn names its operator, whose template `OperatorTemplate` gives; none keeps the spawn's own.
    std::function<std::optional<std::pair<int32_t, std::string>>(Team team)> SpawnOperator;
    std::function<std::optional<std::string>(int32_t operatorId)> OperatorTemplate;
    void ResyncLocalSpawnToActor(int32_t targetActor) override;
    void ResyncWorldSpawnsToActor(int32_t targetActor) override;
    void ClearAllViews() override;
    void PrepareActorRestore(int32_t actor) override;
    void BroadcastBotTransforms() override { Bots().BroadcastBotTransforms(); }
    void LoadScene(const std::string& sceneName, std::function<void(bool loaded)> done) override;
    std::string ActiveSceneName() const override;
    bool LevelLeavesClear(const Vector3& from, const Vector3& to) const override;
    // A client back in the lobby leaves the match's scene for the main menu's.
    void OnReturnedToLobby() override;
    std::optional<float> MatchRemaining() const override { return Match().MatchRemaining(); }
    bool HasMatchManager() const override { return _match != nullptr; }
    void SpawnLocalPlayer(int32_t team) override { Match().SpawnLocalPlayer(static_cast<Team>(team)); }
    void ApplyRestoredMatchState(int32_t team1, int32_t team2, std::optional<float> remaining) override;
    void DestroyDisconnectedPlayerBody(int32_t actor) override;
    void SaveReconnectEndpoint(const std::optional<ReconnectEndpoint>& endpoint) override;
    std::optional<ReconnectEndpoint> SavedReconnectEndpoint() const override;

private:
    // The handlers of the events that reach objects.
    void OnRemoteSpawn(const PropertyTable& table);
    void OnRemoteDestroy(const PropertyTable& table);
    void OnPlayerSnapshot(const PropertyTable& table);
    void OnPlayerRpc(const PropertyTable& table);
    void OnHealthEvent(const PropertyTable& table);
    void OnMatchEndEvent(const PropertyTable& table);
    void OnMatchGoalRequestEvent();
    void OnBotTransformSnapshot(const PropertyTable& table);
    std::string ResolveSpawnTemplateName(const PropertyTable& table) const;
    bool HasTemplate(const std::string& name) const;
    std::string ReconnectKey(std::string_view key) const;

    World& _world;
    zv_ShooterSession* _session = nullptr;
    IShooterMatch* _match = nullptr;
    IShooterMatch* _bots = nullptr;
    static inline IShooterMatch _noMatch;
    int32_t _counterActor = 1;
    int32_t _nextLocalViewId = FirstViewCounter;
    std::optional<PropertyTable> _lastLocalSpawnData;
    std::map<int32_t, zv_LiteNetView*> _views;
    GameObject* _staging = nullptr;
};

}  // namespace pelmix::shooter
