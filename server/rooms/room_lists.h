// The lists that clients browse: the waiting rooms of a game, and the running games that may be watched.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pelmix {

class GameCatalog;
class Hub;
class RoomRegistry;
struct RoomRecord;

// Any thread may call it. A list goes out as one message a room, each from that room's own queue.
class RoomLists {
public:
    RoomLists(Hub& hub, const RoomRegistry& registry, const GameCatalog& games, bool batched)
        : _hub(hub), _registry(registry), _games(games), _batched(batched) {}

    // Sends the waiting rooms and subscribes the user to their changes; the type "remove" ends the subscription.
    void GetRoomList(const std::string& userId, const std::string& roomType);
    void GetRunedGame(const std::string& userId, const std::string& gameType);
    // In batch mode: answers the requests that have gathered, encoding each room once for all who asked.
    void ProcessBatches();
    void ClearSubscriptions();

    // A room changed; only a public, waiting one is pushed.
    void NotifyRoomListClients(const RoomRecord& session);
    void NotifyRoomStarted(const std::string& roomId, const std::string& roomType);
    void NotifyRoomRemoved(const std::string& roomId, const std::string& roomType);

private:
    // Users, each of whom wants one type at a time.
    class Requests {
    public:
        using UsersByType = std::unordered_map<std::string, std::unordered_set<std::string>>;

        void Set(const std::string& userId, const std::string& type);
        void Remove(const std::string& userId);
        std::vector<std::string> UsersOf(const std::string& type) const;
        UsersByType TakeAll();

    private:
        void Erase(const std::string& userId);

        mutable std::mutex _mutex;
        std::unordered_map<std::string, std::string> _typeOfUser;
        UsersByType _usersOfType;
    };

    void ProcessBatchedRoomLists();
    void ProcessBatchedLiveGames();
    std::vector<std::string> Connected(const std::unordered_set<std::string>& userIds) const;

    Hub& _hub;
    const RoomRegistry& _registry;
    const GameCatalog& _games;
    const bool _batched;
    Requests PendingRoomUpdates;
    Requests _pendingRoomListRequests;
    Requests _pendingLiveGameRequests;
};

}  // namespace pelmix
