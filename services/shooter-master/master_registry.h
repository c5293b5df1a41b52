// The shooter master's registry of dedicated match servers, kept in memory: registration, heartbeats, expiry, the
// room list and the allocation of a server to a player. Its operations may be called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/clock.h"

namespace pelmix::shooter {

// What a server says of itself in each heartbeat.
struct MasterHeartbeat {
    std::string Status = "idle";
    int32_t PlayerCount = 0;
    int32_t MaxPlayers = 16;
    int32_t MaxPing = 500;
    int32_t Goal = 100;
    bool WithBots = false;
    // Empty while the server reports none.
    std::string RoomName;
    std::string SceneName;
    std::string MapName;
    std::string GameMode;
    // The nicks of the room's players, as the server knows them.
    std::vector<std::string> Players;
};

// What a server said of itself at registration and in its last heartbeat.
struct MasterServerState : MasterHeartbeat {
    std::string ServerId;
    std::string PublicHost;
    int32_t Port = 0;
    std::string Region = "default";

    bool IsIdle() const { return Status == "idle" && RoomName.empty() && PlayerCount == 0; }
};

enum class MasterVerdict { Ok, UnknownServer, WrongSecret };

// What the lobby's statistics show: rooms, and players in rooms and in the lobby.
struct MasterStatistics {
    int32_t Rooms = 0;
    int32_t PlayersInRooms = 0;
    int32_t PlayersInLobby = 0;

    int32_t Players() const { return PlayersInRooms + PlayersInLobby; }
};

struct MasterRegistration {
    std::string ServerId;
    std::string ServerSecret;
};

// The outcome of an allocation: a server, or why there is none.
struct MasterAllocation {
    enum class Outcome { Server, NoRoom, Spawning, NoCapacity };
    Outcome Result = Outcome::NoRoom;
    // "create" or "join", as the server was handed.
    std::string Mode;
    MasterServerState Server;
};

// The master's own children, which it keeps ready for "create".
class IMasterFleet {
public:
    virtual ~IMasterFleet() = default;
    // Servers that are being started and have not registered yet.
    virtual int Starting() const = 0;
    // Starts one more when the fleet may grow; false when it is at its limit.
    virtual bool SpawnOne() = 0;
    // Some server registered; one that the fleet started is no longer starting.
    virtual void NoteRegistration() {}
};

// Where a friend is: online while in a room or in the lobby, and the room's name while in one.
struct MasterFriendStatus {
    std::string Name;
    bool Online = false;
    bool InRoom = false;
    std::string RoomName;
};

class MasterRegistry {
public:
    static constexpr Duration Silence = 15s;
    static constexpr Duration CreateHold = 20s;
    static constexpr int32_t HeartbeatIntervalMs = 5000;
    static constexpr int32_t SpawnRetryAfterMs = 3000;
    // A client is in the lobby while it keeps asking for the statistics.
    static constexpr Duration LobbyPresence = 10s;
    static constexpr size_t MostLobbyClients = 100'000;
    // The one region that the master serves; every region code falls into it.
    static constexpr std::string_view LocalRegion = "local";

    explicit MasterRegistry(const Clock& clock, IMasterFleet* fleet = nullptr) : _clock(clock), _fleet(fleet) {}

    // A server that registers again from the same address and port replaces its old entry.
    MasterRegistration Register(const std::string& publicHost, int32_t port, const std::string& region,
                                int32_t maxPlayers);
    MasterVerdict Heartbeat(const std::string& serverId, const std::string& secret, const MasterHeartbeat& beat);
    MasterVerdict Unregister(const std::string& serverId, const std::string& secret);

    // The servers that report a room, of that region (of every region when it is empty).
    std::vector<MasterServerState> Rooms(const std::string& region) const;
    MasterAllocation AllocateCreate(const std::string& region);
    MasterAllocation AllocateJoin(const std::string& region, const std::string& roomName) const;
    MasterAllocation AllocateQuickPlay(const std::string& region, const std::string& gameMode) const;

    // Counts `clientId`, when there is one, among the lobby's players from now on, as the player `nick` when one
    // is given.
    MasterStatistics Statistics(const std::string& clientId, const std::string& nick = {});
    // Each name's place, in the order asked.
    std::vector<MasterFriendStatus> FriendStatuses(const std::vector<std::string>& names) const;

    // Idle servers that no "create" holds.
    int FreeIdleServers() const;
    size_t ServerCount() const;
    // Forgets the servers that have been silent too long; every operation does it first.
    void ForgetSilent() const;

private:
    struct Entry {
        MasterServerState State;
        std::string Secret;
        Duration LastSeen{};
        Duration HeldUntil{};
    };

    bool IsFree(const Entry& entry, Duration now) const { return entry.State.IsIdle() && entry.HeldUntil <= now; }
    void ForgetSilentLocked() const;
    Entry* Find(const std::string& serverId);
    MasterVerdict Check(const Entry* entry, const std::string& secret) const;

    const Clock& _clock;
    IMasterFleet* _fleet;
    mutable std::mutex _mutex;
    mutable std::vector<Entry> _servers;
    std::map<std::string, Duration> _lobbyClients;  // When each last asked.
    struct LobbyNick {
        std::string Client;
        Duration Seen{};
    };
    std::map<std::string, LobbyNick> _lobbyNicks;  // Each nick's client and when it last asked.
    uint64_t _serial = 0;
};

}  // namespace pelmix::shooter
