// A headless shooter client for tests and load runs: it signs into a room, sends its player's snapshots and events,
// and counts what reaches it, by code and by the sender that the server stamped.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shooter/net/session.h"
#include "testing/shooter/operator_ready.h"

namespace pelmix {

class ShooterProbe final : public shooter::IShooterWorld {
public:
    struct Arrival {
        uint8_t Code = 0;
        int32_t Sender = 0;
        shooter::PropertyTable Table;
    };

    // With a user of the app's hand-off, the probe registers under that user's id.
    explicit ShooterProbe(const Clock& clock, std::string nickName = "Probe", uint64_t seed = 1,
                          std::string bridgeUserId = {});

    shooter::zv_ShooterSession& Session() { return *_session; }
    const shooter::zv_ShooterSession& Session() const { return *_session; }
    int32_t Actor() const { return _session->RoomState.LocalActorNumber(); }
    // The name the room gave this player (a signed-in one's account nick), which his body carries on every peer and
    // his hits name him by; before the room has named him, the one he asked for.
    std::string RoomNick() const;
    bool Registered() const { return _session->Transport.IsClientRegistered(); }
    bool Joined() const { return _session->Lobby.HasJoinedLobbyRoom(); }

    void Connect(const std::string& address, uint16_t port) { _session->Transport.Connect(address, port); }
    void Update(std::chrono::milliseconds wait = {}) {
        _session->Update(wait);
        if (ConfirmsOperatorAtOnce) ConfirmOperatorInRoom(*_session);
    }
    // The probe confirms its operator as soon as it is in a room; a test that scripts the choice turns this off.
    bool ConfirmsOperatorAtOnce = true;
    void CreateRoom(const shooter::ZORVRoomInfo& info);
    void JoinRoom(const std::string& password = {});
    void StartMatch() { _session->Lobby.RequestStartMatch(); }
    void Leave() { _session->Network.LeaveRoom(); }

    // The player's own view id, and a snapshot of it (sequenced) and an action (reliable), each numbered.
    int32_t ViewId() const { return Actor() * 100000 + 1000; }
    void SendSnapshot();
    void SendAction();
    // A body of his player's, that view (his own, or one of a later life), spawned on that team's side (1 or 2)
    // there, facing that way, as a client spawns its own.
    void SendSpawn(int32_t viewId, int32_t team, shooter::Vector3 at, shooter::Quaternion facing = {});
    // A shot of that gun (none below 0) and the damage it did to a player's view, as a client reports them.
    void SendFire(int32_t gunId, int32_t weaponType);
    // Aimed at one actor when `toActor` names one.
    void SendDamage(int32_t viewId, int32_t damage, int32_t gunId, int32_t cause, int32_t toActor = -1);
    void SendEvent(uint8_t code, const shooter::PropertyTable& table) { _session->Transport.SendEvent(code, table); }

    // What arrived.
    int CountFrom(uint8_t code, int32_t sender) const;
    int Count(uint8_t code) const;
    // Snapshots that arrived after a later one, and actions that skipped or repeated a number.
    int SnapshotsOutOfOrder() const { return _snapshotsOutOfOrder; }
    int ActionsOutOfOrder() const { return _actionsOutOfOrder; }
    // The last arrivals, oldest first; the rest are only counted.
    const std::vector<Arrival>& Recent() const { return _recent; }
    void ClearRecent() { _recent.clear(); }
    int RoomEventsSeen(uint8_t code) const;
    // The message bytes of the events that reached the world and the room's callbacks, by code.
    const std::map<uint8_t, uint64_t>& BytesByCode() const { return _bytes; }
    void ClearBytes() { _bytes.clear(); }

    int BotEntriesSeen() const { return _botEntries; }
    // What the lobby's room list shows.
    std::vector<shooter::RoomListEntry> RoomList;
    void ShowRoomList(const std::vector<shooter::RoomListEntry>& rooms, bool replace) override {
        if (replace || !rooms.empty()) RoomList = rooms;
    }

    // Each player of the room has the one view that a probe spawns.
    bool HasView(int32_t viewId) const override {
        return viewId % 100000 == 1000 && _session->RoomState.GetPlayer(viewId / 100000) != nullptr;
    }

    void OnWorldEvent(uint8_t code, const shooter::PropertyTable& table) override;
    void OnBotBatchEntry(const shooter::PropertyTable& table, int index) override {
        ++_botEntries;
        if (BotEntry) BotEntry(table, index);
    }
    // Told of each bot's entry in the server's pose batches, for a test that follows where the bots are.
    std::function<void(const shooter::PropertyTable&, int)> BotEntry;
    // Told of each other player's snapshot, which is counted and not kept among the recent arrivals.
    std::function<void(const shooter::PropertyTable&)> SnapshotSeen;

private:
    void Remember(uint8_t code, const shooter::PropertyTable& table);

    static constexpr size_t RecentLimit = 2000;
    std::unique_ptr<shooter::zv_ShooterSession> _session;
    int32_t _snapshotNumber = 0;
    int32_t _actionNumber = 0;
    std::map<std::pair<uint8_t, int32_t>, int> _counts;
    std::map<int32_t, int32_t> _lastSnapshot;
    std::map<int32_t, int32_t> _lastAction;
    int _snapshotsOutOfOrder = 0;
    int _actionsOutOfOrder = 0;
    int _botEntries = 0;
    std::vector<Arrival> _recent;
    std::map<uint8_t, int> _roomEvents;
    std::map<uint8_t, uint64_t> _bytes;
};

}  // namespace pelmix
