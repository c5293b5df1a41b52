// What the data store needs of the room layer.
#pragma once

#include <optional>
#include <string>

namespace pelmix {

struct Message;

/// Called from any thread, never under the store's lock.
class StoreRooms {
public:
    struct Room {
        std::string Modir;  ///< The moderator.
        std::string ClanID;
    };

    virtual ~StoreRooms() = default;

    virtual bool HasLiveGameSession(const std::string& userId) = 0;
    /// Brings a user who has just logged in back into his room or game.
    virtual void ProcessUserConnection(const std::string& userId) = 0;
    virtual std::optional<Room> GetRoom(const std::string& roomId) = 0;
    /// Sends the message to the room `GroupId`, if `FromUserID` is in it.
    virtual void SendMessageToRoom(const Message& message) = 0;

    // For the operator's commands.
    virtual std::string GetActiveGamesStats() = 0;
    virtual void ClearExitRecords() = 0;
    virtual void ReloadIpsFromFile() = 0;
    /// The voice server, as "host:port", that a signed-in player talks through outside a room; none without one.
    virtual std::optional<std::string> VoiceServerAddress() { return std::nullopt; }
};

}  // namespace pelmix
