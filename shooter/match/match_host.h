// One world's match from its scene's load to its end: it loads the level, makes the match's services afresh (spawn
// points, manager, clock, room settings, mode, kill feed, chat, room camera), wires them to the network, and
// takes them all down again, so that the next match of the same world starts clean.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shooter/engine/world.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/realtime_network.h"
#include "shooter/net/world.h"

namespace pelmix::shooter {

class zv_ShooterSession;
class zv_LiteNetRuntime;
class zv_MatchPlayerLink;
class zv_MatchRuntimeLink;
class zv_RoomChat;
class zv_RoomMenu;
class zv_WaitingRoom;
struct Level;

class zv_MatchHost {
public:
    // With the world's runtime of networked objects, the match is the players' and the runtime's: its manager
    // spawns the local player as a networked body, and the server scores the deaths of its copies of the players.
    zv_MatchHost(World& world, zv_ShooterSession& session, zv_LiteNetRuntime* runtime = nullptr);
    ~zv_MatchHost();
    zv_MatchHost(const zv_MatchHost&) = delete;
    zv_MatchHost& operator=(const zv_MatchHost&) = delete;

    // What the player's code gives the manager for each match; with a runtime and no port of the caller's, the
    // runtime's networked spawn.
    zv_LocalPlayerPort PlayerPort;
    // Starts the scene's match: on `loaded`, a level that the world beneath loaded, or else on the level that it loads
    // itself; false when the level cannot be read.
    bool Begin(const std::string& sceneName, Level* loaded = nullptr);
    void End();
    bool InMatch() const { return _inMatch; }
    int Matches() const { return _matches; }

    // The world events of the match (209, 210, 228, 232); false for any other code.
    bool OnWorldEvent(uint8_t code, const PropertyTable& table);
    bool TakeClientMatchEvent(uint8_t code, const PropertyTable& table, int32_t sender);
    // Server: a player of the running match dropped.
    void OnPlayerDisconnected(int32_t actor);
    // Server: the other side walked out of the handed-off match, which goes to `side` or to the one `player` left.
    void FinishWalkedOut(const std::string& side, const std::string& player);
    // A client's player was restored into the running match after a reconnect.
    void OnRestored();
    std::optional<float> MatchRemaining() const;
    // Server: what a player who has just come in must know of the match.
    void ResyncToActor(int32_t actor);
    zv_RoomChat* Chat() const { return _chat; }
    zv_RoomMenu* Menu() const { return _menu; }
    IGameMode* Mode() const { return _mode.get(); }

private:
    void Wire();
    void Unwire();
    // Without a body the room's camera shows the map: turning slowly, or flown by the spectator.
    void MoveRoomCamera();

    World& _world;
    zv_ShooterSession& _session;
    zv_LiteNetRuntime* _runtime = nullptr;
    std::shared_ptr<zv_MatchPlayerLink> _playerLink;
    std::unique_ptr<zv_MatchRuntimeLink> _runtimeLink;
    bool _inMatch = false;
    int _matches = 0;
    int _scene = 0;
    bool _ownsScene = false;
    GameObject* _root = nullptr;
    zv_RoomChat* _chat = nullptr;
    zv_RoomMenu* _menu = nullptr;
    std::unique_ptr<IGameMode> _mode;
    std::vector<std::unique_ptr<IMatchPart>> _parts;
    std::vector<zv_RealtimeNetwork::CallbackId> _callbacks;
    // The session's hooks outlive a match; each holds this and does nothing once it is reset.
    std::shared_ptr<zv_MatchHost*> _alive;
    // A time left that came with the room before the scene was there.
    std::optional<float> _pendingRemaining;
    double _pendingRemainingAt = 0;
    HubEvent<>::Token _matchFinish;
};

// What the network layer reads of the world's game data: the maps' scenes, the modes' time limits, the count after
// a match.
ShooterGameData NetworkGameData(World& world);

// A participant's world as the network layer sees it: the match's own events, its scenes and what a newcomer must
// know of it go to the match; everything else goes on to the world beneath, the runtime of networked objects, which
// also loads the scenes. Without a world beneath, the match loads its level itself.
class zv_MatchWorld : public IShooterWorld {
public:
    explicit zv_MatchWorld(World& world) : _world(world), _inner(_none) {}
    // Over the world's runtime, which loads the scenes and keeps the networked objects.
    zv_MatchWorld(World& world, zv_LiteNetRuntime& runtime);
    // Makes the match's host and, on a client, the waiting room that leads into each match.
    void Attach(zv_ShooterSession& session);
    // Ends the match and lets go of the session, before the session goes.
    void Detach();
    zv_MatchHost& Host() { return *_host; }
    zv_WaitingRoom* WaitingRoom() const { return _waitingRoom; }
    World& GetWorld() { return _world; }
    std::function<void(uint8_t, const PropertyTable&)> Others;
    std::function<void(int32_t actor)> OtherResync;

    void OnWorldEvent(uint8_t code, const PropertyTable& table) override;
    bool TakeClientMatchEvent(uint8_t code, const PropertyTable& table, int32_t sender) override;
    bool HasLocalPlayerInMatch() const override;
    MatchDiagnostics Diagnostics() const override;
    void LoadScene(const std::string& sceneName, std::function<void(bool loaded)> done) override;
    void ReturnToLobbyScene() override;
    void OnReturnedToLobby() override;
    void OnJoinedRoom() override;
    std::optional<float> MatchRemaining() const override;
    void ResyncWorldSpawnsToActor(int32_t actor) override;
    void DestroyDisconnectedPlayerBody(int32_t actor) override;
    void FinishWalkedOutMatch(const std::string& side, const std::string& player) override {
        if (_host) _host->FinishWalkedOut(side, player);
    }

    // The rest is the world beneath's.
    void OnBotBatchEntry(const PropertyTable& table, int index) override { _inner.OnBotBatchEntry(table, index); }
    bool ShouldDeferRemoteSpawn(int32_t owner) const override { return _inner.ShouldDeferRemoteSpawn(owner); }
    bool HasView(int32_t viewId) const override { return _inner.HasView(viewId); }
    void ResyncLocalSpawnToActor(int32_t actor) override { _inner.ResyncLocalSpawnToActor(actor); }
    void ClearAllViews() override { _inner.ClearAllViews(); }
    void PrepareActorRestore(int32_t actor) override { _inner.PrepareActorRestore(actor); }
    void BroadcastBotTransforms() override { _inner.BroadcastBotTransforms(); }
    bool LevelLeavesClear(const Vector3& from, const Vector3& to) const override {
        return _inner.LevelLeavesClear(from, to);
    }
    std::string ActiveSceneName() const override { return _inner.ActiveSceneName(); }
    bool HasMatchManager() const override { return _inner.HasMatchManager(); }
    void SpawnLocalPlayer(int32_t team) override { _inner.SpawnLocalPlayer(team); }
    void ApplyRestoredMatchState(int32_t team1, int32_t team2, std::optional<float> remaining) override {
        if (_host) _host->OnRestored();
        _inner.ApplyRestoredMatchState(team1, team2, remaining);
    }
    void SaveReconnectEndpoint(const std::optional<ReconnectEndpoint>& endpoint) override {
        _inner.SaveReconnectEndpoint(endpoint);
    }
    std::optional<ReconnectEndpoint> SavedReconnectEndpoint() const override { return _inner.SavedReconnectEndpoint(); }
    void RefreshWaitingRoom() override;
    void ShowRoomList(const std::vector<RoomListEntry>& rooms, bool replace) override {
        _inner.ShowRoomList(rooms, replace);
    }

private:
    // Whether the scene is one of the maps, where a match is played, rather than a lobby's.
    bool IsMatchScene(const std::string& sceneName) const;

    World& _world;
    IShooterWorld _none;
    IShooterWorld& _inner;
    zv_LiteNetRuntime* _runtime = nullptr;
    bool _innerLoads = false;
    std::unique_ptr<zv_MatchHost> _host;
    zv_WaitingRoom* _waitingRoom = nullptr;
};

}  // namespace pelmix::shooter
