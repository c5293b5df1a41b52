// What the network layer asks of the match world: the objects, scenes and screens that a received event reaches.
// Everything has a default that does nothing, so a headless server or a probe needs no world at all.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shooter/net/property_table.h"

namespace pelmix::shooter {

// One room as a room list shows it.
struct RoomListEntry {
    std::string Name;
    TablePtr Properties = MakeTable();
    int32_t MaxPlayers = 16;
    int32_t PlayerCount = 0;
    bool IsOpen = true;
    bool IsVisible = true;
};

// The server that a client saved to come back to, and the token that brings it back into its actor there.
struct ReconnectEndpoint {
    std::string Address;
    uint16_t Port = 0;
    std::string Token;
    bool operator==(const ReconnectEndpoint&) const = default;
};

// What the diagnostics lines say of the match on this side.
struct MatchDiagnostics {
    // The game manager's state; empty without one.
    std::string MatchState;
    // The match clock's state, "null" without one.
    std::string TimeState = "null";
    bool TimeStarted = false;
    // The local player's object, while he has one.
    std::string LocalPlayer;
    bool LocalPlayerActive = false;
    bool FirstSpawnDone = false;
    // The room menu's lock of the cursor.
    bool CursorLocked = false;
};

class IShooterWorld {
public:
    virtual ~IShooterWorld() = default;

    // Events that reach objects of the match, by code: spawns, destroys, snapshots, actions, health, the match state
    // and end, bot streams and actions, the waiting room's events. Called on both sides after the transport's checks.
    virtual void OnWorldEvent(uint8_t /*code*/, const PropertyTable& /*table*/) {}
    // Server: a client's request that the match checks itself (a flag command, stamped with its sender), true when
    // the match took it. What it answers, it sends to every peer as the server's own.
    virtual bool TakeClientMatchEvent(uint8_t /*code*/, const PropertyTable& /*table*/, int32_t /*sender*/) {
        return false;
    }
    // One entry of a bot pose batch; `index` is below the entries that the batch holds.
    virtual void OnBotBatchEntry(const PropertyTable& /*table*/, int /*index*/) {}

    // Whether this participant's own player is in the running match.
    virtual bool HasLocalPlayerInMatch() const { return false; }
    // The match's states as they stand, for the diagnostics lines.
    virtual MatchDiagnostics Diagnostics() const { return {}; }
    // Whether a remote player's spawn is to wait until the local player is in the match.
    virtual bool ShouldDeferRemoteSpawn(int32_t /*ownerActor*/) const { return false; }
    // Whether an object of that view id exists here.
    virtual bool HasView(int32_t /*viewId*/) const { return false; }

    // Sends the local player's spawn to one actor again (a newcomer asked every owner to).
    virtual void ResyncLocalSpawnToActor(int32_t /*targetActor*/) {}
    // Server: sends one actor every bot and player spawn of the world, and the bots' data.
    virtual void ResyncWorldSpawnsToActor(int32_t /*targetActor*/) {}
    // Forgets every networked object.
    virtual void ClearAllViews() {}
    // A reconnect gives this client another actor: its old player and every networked object go.
    virtual void PrepareActorRestore(int32_t /*actor*/) {}
    // Server: a player who dropped out of a match whose mode counts the living leaves his body nowhere.
    virtual void DestroyDisconnectedPlayerBody(int32_t /*actor*/) {}
    // Server, every 0.05 s while it is the master: sends the bot poses.
    virtual void BroadcastBotTransforms() {}
    // Server: whether the loaded level leaves the line between two points clear (the poses' forwarding asks once for
    // a pair of places and keeps the answer).
    virtual bool LevelLeavesClear(const Vector3& /*from*/, const Vector3& /*to*/) const { return true; }

    // Loads a scene and says, once it exists or has failed, whether it loaded.
    virtual void LoadScene(const std::string& /*sceneName*/, std::function<void(bool loaded)> done) { done(true); }
    // Server: everybody of one side walked out of the running handed-off match, which ends won by those who stayed:
    // the team `side`, or, in a mode without teams, the one `player` left.
    virtual void FinishWalkedOutMatch(const std::string& /*side*/, const std::string& /*player*/) {}
    // A host without the dedicated server's start-up: back to its lobby after a match.
    virtual void ReturnToLobbyScene() {}
    // The match clock's time left, while it runs.
    virtual std::optional<float> MatchRemaining() const { return std::nullopt; }
    // The scene loaded last; empty before any.
    virtual std::string ActiveSceneName() const { return {}; }

    // A client's return into a running match: whether the match scene's manager exists, the local player spawned
    // for his team, and the scores and time left as the server has them (none to read the time from the room).
    virtual bool HasMatchManager() const { return false; }
    virtual void SpawnLocalPlayer(int32_t /*team*/) {}
    virtual void ApplyRestoredMatchState(int32_t /*team1*/, int32_t /*team2*/, std::optional<float> /*remaining*/) {}
    // The client's stored reconnect session, which outlives the process: saved, forgotten (none) and read back.
    virtual void SaveReconnectEndpoint(const std::optional<ReconnectEndpoint>& /*endpoint*/) {}
    virtual std::optional<ReconnectEndpoint> SavedReconnectEndpoint() const { return std::nullopt; }
    // The waiting room's or the lobby's screens should show the room again.
    virtual void RefreshWaitingRoom() {}
    // The lobby's room list, in place of what it showed or merged into it.
    virtual void ShowRoomList(const std::vector<RoomListEntry>& /*rooms*/, bool /*replaceEntireList*/) {}
    // The client joined the room (the waiting room opens) or is back in the lobby's home screen.
    virtual void OnJoinedRoom() {}
    virtual void OnReturnedToLobby() {}
};

}  // namespace pelmix::shooter
