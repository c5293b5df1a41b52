// What the store and the rooms need of the server's hub: who is connected, sending, presence and shared settings.
#pragma once

#include <array>

#include "platform/json/record.h"
#include "server/connections/connection_table.h"
#include "server/connections/name_filter.h"

namespace pelmix {

struct RoomRecord;
class RoomStateCache;

// The `msgType` on which a client closes itself.
inline constexpr char CloseAppMessageType[] = "gozareshabadi";

struct HubSettings {
    std::vector<std::string> OwnerAccounts;   // The first is the operator.
    std::vector<std::string> ForbiddenNames;  // Refused in room and clan names, beside the built-in words.
    bool ForceFree = false;                   // Register without a phone.
};

enum class DisconnectKind {
    PeerGone,  // The peer is left alone.
    Logout,    // The peer is disconnected too.
};

// Any thread may call it. Lookups, sending and presence never call back, so they are safe under any lock.
// `RegisterConnection` and `AfterDisConnection` reach the rooms: hold no lock there.
class Hub {
public:
    explicit Hub(HubSettings settings);
    virtual ~Hub() = default;

    // Makes this the user's connection; an older peer of his is told to close.
    // False when the peer has gone.
    bool RegisterConnection(const ConnectionPtr& connection);
    // Takes the peer's user offline and out of his room. Nothing for a peer that is not logged in.
    void AfterDisConnection(const PeerPtr& peer, DisconnectKind kind);
    // Only drops the user's record: nobody is told, and his room keeps him.
    void UnregisterConnection(std::string_view userId);
    // Disconnects the peer 2 s from now, so that it can act on a last notice.
    virtual void DisconnectSoon(const PeerPtr& peer) = 0;

    // Lookups. Those that give a pointer give null when there is no such connection.
    ConnectionPtr GetNclist(std::string_view userId) const { return _table.Find(userId); }
    ConnectionPtr TryGetConnectionByNc(const PeerPtr& peer) const;
    // The user's current peer; a robot has none.
    PeerPtr ncShoter(std::string_view userId) const;
    // Whether the user is connected (vojod dar: is present in).
    bool VojodDarNcList(std::string_view userId) const { return GetNclist(userId) != nullptr; }
    // Whether this is the user's own current peer.
    bool CheckValidateConnection(std::string_view userId, const PeerPtr& peer) const;
    // Offline for a user who is not connected.
    PelmixPlayerStatus PresenceOf(std::string_view userId) const;
    std::size_t GetFriendCount(std::string_view userId) const;
    // When the user's level was last set; `now` for a user who is not connected.
    DateTime GetLastlevel(std::string_view userId, DateTime now) const;
    void SetLastlevel(std::string_view userId, DateTime now);
    std::size_t ConnectionCount() const { return _table.Count(); }
    std::vector<ConnectionPtr> AllConnections() const { return _table.All(); }

    // Sending. The record is encoded once, before the call returns; receivers that are not connected are skipped.
    void SendDatatoClient(const AnyRecord& msg, const PeerPtr& peer);
    void SendToUser(const AnyRecord& msg, std::string_view userId);
    void SendDatatoClienListString(const AnyRecord& msg, std::span<const std::string> userIds);
    // Sends the room with the game's data as one `Net_RoomOrGameData`, read from the room as it stands. A room that
    // keeps a cache of its last state passes it, for this thread alone while the call lasts.
    void SendRoomState(int type, const RoomRecord& room, const AnyRecord& gameData,
                       std::span<const std::string> userIds, RoomStateCache* cache = nullptr);
    // The same to one user, whose connection `held` keeps for the next state.
    void SendRoomState(int type, const RoomRecord& room, const AnyRecord& gameData, std::string_view userId,
                       HeldConnections& held, RoomStateCache* cache = nullptr);
    // Sends a `Net_ServerMessage`.
    void SendNotice(const PeerPtr& peer, std::string_view text, float seconds);
    void SendNotice(std::string_view userId, std::string_view text, float seconds);

    // Changes a connected user's presence and, when it differs, tells his friends. Changes keep their call order.
    void UpdatePlayerStatus(std::string_view userId, PelmixPlayerStatus status);
    void UpdatePlayerStatus(std::span<const std::string> userIds, PelmixPlayerStatus status);

    bool IsNameInvalid(std::string_view name) const { return _nameFilter.IsNameInvalid(name); }

    const std::vector<std::string>& OwnerAccounts() const { return _ownerAccounts; }
    // The first owner account; empty when none is configured.
    std::string_view OwnerAccount() const;
    // Whether this is the first owner account.
    bool IsOwnerAccount(std::string_view userId) const { return !userId.empty() && userId == OwnerAccount(); }
    bool IsAnyOwnerAccount(std::string_view userId) const;

    // Forgets every pending SMS code and every device's count of requests.
    virtual void ClearPendingCodes() = 0;
    // Records sent and received a second, as lines for the operator's report.
    virtual std::string ThroughputReport() const = 0;

    std::atomic<bool> ForceFree;

protected:
    // Encodes the record once and sends it on each connection; there is at least one.
    virtual void Deliver(const AnyRecord& msg, std::span<const ConnectionPtr> receivers) = 0;
    // The same for a room's state; unless overridden, as the record that it makes of it.
    virtual void DeliverRoomState(int type, const RoomRecord& room, const AnyRecord& gameData,
                                  std::span<const ConnectionPtr> receivers, RoomStateCache* cache);
    // The same for a peer that is not logged in.
    virtual void TryDirectSend(const AnyRecord& msg, const PeerPtr& peer) = 0;
    // Tells the rooms that the user's connection is gone.
    virtual void UserCleaner(const std::string& userId) = 0;

private:
    // Shared by the users whose ids hash alike.
    struct UserLocks {
        std::mutex Session;   // Keeps the clean-up of a connection ahead of the user's next login.
        std::mutex Presence;  // Keeps announcements in the order of the changes.
    };
    static constexpr std::size_t UserLockCount = 64;

    UserLocks& LocksOf(std::string_view userId);
    void AnnouncePresence(const conection& connection, PelmixPlayerStatus status);

    ConnectionTable _table;
    std::array<UserLocks, UserLockCount> _userLocks;
    const NameFilter _nameFilter;
    const std::vector<std::string> _ownerAccounts;
};

}  // namespace pelmix
