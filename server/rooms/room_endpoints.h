// The voice servers and the shooter's master servers, and which of them each room is sent to.
#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "protocol/room_records.h"
#include "server/rooms/room_services.h"

namespace pelmix {

struct ServerEndpoint {
    std::string Host;
    uint16_t Port = 0;

    // "host:port", split at the last colon; nothing without a host, or with a port outside 1-65535.
    static std::optional<ServerEndpoint> Parse(std::string_view text);
    auto operator<=>(const ServerEndpoint&) const = default;
};

// Servers of one kind, each with the number of rooms that use it. Any thread may call it.
class EndpointPool {
public:
    explicit EndpointPool(const std::vector<std::string>& endpoints);

    // Rooms keep the endpoints they have, and stay counted.
    void Replace(std::vector<ServerEndpoint> endpoints);
    // Counts a room on the endpoint with the fewest, the earliest among equals; nothing from an empty pool.
    std::optional<ServerEndpoint> Take();
    // The one that Take would give, without counting a room on it.
    std::optional<ServerEndpoint> LeastUsed();
    void Release(const ServerEndpoint& endpoint);

private:
    std::mutex _mutex;
    std::vector<ServerEndpoint> _available;
    std::map<ServerEndpoint, int> _sessionCount;
};

class RoomEndpoints {
public:
    // Reads both endpoint files, where they exist.
    explicit RoomEndpoints(const RoomLayerSettings& settings);

    // Gives a new room its voice server and, if it is a shooter room, its master server.
    void SetIpAddress(RoomRecord& session);
    // Gives or takes away the master server, as the room's type now demands.
    void SetGameIpAddress(RoomRecord& session);
    // For a room that is removed.
    void Release(RoomRecord& session);
    // The voice server that a player who is in no room yet talks through, as "host:port".
    std::optional<std::string> VoiceServerAddress();

    void ReloadIpsFromFile();
    void LoadZorvIpInFile();

private:
    void ClearGameIpAddress(RoomRecord& session);

    const std::filesystem::path _folder;
    EndpointPool _voice;
    EndpointPool _shooter;
};

}  // namespace pelmix
