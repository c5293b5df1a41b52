// The one room that a shooter server hosts, with its property table and its players' tables: kept on the server and
// mirrored on every client. It applies and sends property changes (events 206, 207) and makes and takes snapshots
// (event 208).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shooter/net/property_table.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

class zv_ShooterSession;

struct zv_LiteNetPlayer {
    std::string NickName;
    int32_t ActorNumber = 0;
    bool IsLocal = false;
    TablePtr CustomProperties = MakeTable();
};
using PlayerPtr = std::shared_ptr<zv_LiteNetPlayer>;

struct zv_LiteNetRoom {
    std::string Name;
    int32_t MaxPlayers = 16;
    TablePtr CustomProperties = MakeTable();
    bool IsOpen = true;
    bool IsVisible = true;
    int32_t MasterClientId = 1;
    std::vector<std::string> PropertiesListedInLobby;
};

// The hooks that shooter code subscribes to; each is raised with a copy of what changed.
struct zv_RealtimeCallbacks {
    std::vector<std::function<void(const PlayerPtr&, const PropertyTable&)>> PlayerPropertiesUpdate;
    std::vector<std::function<void(const PlayerPtr&)>> PlayerLeftRoom;
    std::vector<std::function<void(const PlayerPtr&)>> PlayerEnteredRoom;
    std::vector<std::function<void(const PropertyTable&)>> RoomPropertiesUpdate;
    std::vector<std::function<void()>> LeftRoom;
    std::vector<std::function<void()>> JoinRoom;
    std::vector<std::function<void(const PlayerPtr&)>> MasterClientSwitched;
    // The server's side: a member's own player came into the world, as his spawn passed the relay's checks.
    std::vector<std::function<void(int32_t actor)>> PlayerSpawned;
    // A server sent its room list, also the empty one: the master's reporter tells the master at once.
    std::vector<std::function<void()>> RoomListBroadcast;
    // The client lost its server for good, with the reason to show.
    std::vector<std::function<void(const std::string&)>> ConnectionFailed;
};

class zv_LiteNetRoomState {
public:
    static constexpr std::string_view PlaceholderRoomName = "LiteNetUdp Room";
    static constexpr int32_t DefaultMaxPlayers = 16;
    // A room's table holds no more keys than this; a change that would add more loses the new ones.
    static constexpr size_t MaxRoomKeys = 256;
    static constexpr std::string_view TooLargeReason = "The room is too large to join.";
    // A message's type and code before its table.
    static constexpr size_t MessageHeaderBytes = 2;

    explicit zv_LiteNetRoomState(zv_ShooterSession& session) : _session(session) {}

    const std::shared_ptr<zv_LiteNetRoom>& CurrentRoom() const { return _currentRoom; }
    const PlayerPtr& LocalPlayer() const { return _localPlayer; }
    // The players whom the lobby has admitted, the server never among them, by actor number.
    std::vector<PlayerPtr> HumanPlayerList() const;
    std::vector<PlayerPtr> PlayerList() const { return HumanPlayerList(); }
    std::vector<PlayerPtr> PlayerListOthers() const;
    int32_t GetHumanPlayerCount() const;
    PlayerPtr GetPlayer(int32_t actor) const;
    bool IsActorInRoom(int32_t actor) const;

    int32_t LocalActorNumber() const { return _localActorNumber; }
    void EnsureLocalPlayer();
    void SetLocalActorNumber(int32_t actor);
    PlayerPtr AddOrUpdatePlayer(int32_t actor, const std::string& nickName, const PropertyTable* properties,
                                bool isLocal);
    void RemovePlayer(int32_t actor);
    void PruneNonAdmittedRoomPlayers();
    void Clear();

    static PropertyTable DefaultPlayerProperties();
    PropertyTable BuildRoomProperties(const ZORVRoomInfo& info, int32_t roomHostActor) const;
    void CreateRoom(const ZORVRoomInfo& info, int32_t roomHostActor);
    void MergeRoomProperties(const PropertyTable& properties, bool fillMissingDefaults);
    bool SetRoomProperties(const PropertyTable& properties, bool send);
    void MergePlayerProperties(zv_LiteNetPlayer& player, const PropertyTable& properties);
    bool SetPlayerProperties(const PlayerPtr& player, const PropertyTable& properties, bool send);
    void ApplyRoomProperties(const PropertyTable& data);
    void ApplyPlayerProperties(const PropertyTable& data);

    PropertyTable CreateSnapshot() const;
    TablePtr SerializePlayers() const;
    void JoinRoomSnapshot(const PropertyTable& snapshot);
    void ApplySerializedPlayers(const PropertyTable* players);
    void BroadcastSnapshotToActor(int32_t actor);
    void BroadcastPreviewSnapshotToActor(int32_t actor);
    void BroadcastJoinFailedToActor(int32_t actor, const std::string& reason);
    void SyncFromRoomListEvent(const PropertyTable& data);

    // The room's table as it may be shown to anyone: the password becomes whether there is one.
    TablePtr PublicRoomProperties() const;

private:
    void MakeRoom(const std::string& name, int32_t maxPlayers, TablePtr properties);
    void RaiseRoomChanged(const PropertyTable& changed);
    void RaisePlayerChanged(const PlayerPtr& player, const PropertyTable& changed);
    // The server does not echo a player's own writes back to him, and a word of it about him that left before it took
    // a write (the snapshot he asked for, say) still arrives after it. So each key that he wrote and may write is held
    // until a word of the server shows the same value; what the server says of it before then is older and left out.
    void HoldOwnWrites(const PropertyTable& written);
    PropertyTable WithoutOlderWords(int32_t actor, const PropertyTable& incoming);

    zv_ShooterSession& _session;
    std::shared_ptr<zv_LiteNetRoom> _currentRoom;
    PlayerPtr _localPlayer;
    std::map<int32_t, PlayerPtr> _players;
    int32_t _localActorNumber = 1;
    std::map<std::string, PropertyValue> _ownWrites;
};

}  // namespace pelmix::shooter
