// The one door through which every shooter object talks to the network: events by code with property tables,
// delivered to subscribers in registration order and to their sender too, the room's and players' properties, and
// what every match object asks (connected, in a room, master, the local player). Only our own UDP session stands
// behind it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/net/room_state.h"

namespace pelmix::shooter {

class zv_ShooterSession;
class ILobbyPreferences;

class zv_RealtimeNetwork {
public:
    using Callback = std::function<void(const PropertyTable&)>;
    // Names one registration, for `RemoveCallback`.
    using CallbackId = uint64_t;

    explicit zv_RealtimeNetwork(zv_ShooterSession& session) : _session(session) {}

    CallbackId AddCallback(uint8_t code, Callback callback);
    void RemoveCallback(CallbackId id);
    void DispatchNetworkEvent(uint8_t code, const PropertyTable& table);
    void DispatchLiteNetEvent(uint8_t code, const PropertyTable* table);
    // The kill feed's handler takes code 106 in place of the subscribers.
    std::function<void(const PropertyTable&)> KillFeed;

    void SendDataOverNetwork(uint8_t code, const PropertyTable& table);
    void SendDataOverNetworkToPlayer(uint8_t code, const PropertyTable& table, const PlayerPtr& player);

    bool IsConnected() const;
    bool IsConnectedInRoom() const;
    bool InRoom() const;
    bool IsMasterClient() const;
    std::shared_ptr<zv_LiteNetRoom> CurrentRoom() const;
    std::vector<PlayerPtr> PlayerList() const;
    std::vector<PlayerPtr> PlayerListOthers() const;
    PlayerPtr LocalPlayer() const;
    PlayerPtr GetPlayerByActor(int32_t actor) const;
    std::string NickName() const;
    void SetNickName(const std::string& nickName);
    // Seconds of this process's own clock.
    double Time() const;
    // The transport's round trip to the server, in milliseconds; 0 on the server.
    int GetPing() const;
    TablePtr GetRoomProperties() const;
    bool SetRoomProperties(const PropertyTable& properties);
    bool SetPlayerProperties(const PlayerPtr& player, const PropertyTable& properties);
    // Leaves the room: tells the server, forgets the room and its objects, and goes back to the lobby.
    void LeaveRoom();
    // The smaller leave on the way back to the app: it tells the server and forgets the room, and nothing else.
    void LeaveRoomForBridgeReturn();
    bool IsMessageQueueRunning = true;

    // Why the local player was taken out of his room, for the lobby's pop-ups. The room's kick (event 101) writes 1
    // under "Kick" into these preferences; the ping tracker's and the idle check's kicks are marks that the lobby
    // reads and clears. `OnKicked` hears each of the three once the room is left.
    static constexpr std::string_view KickKey = "Kick";
    ILobbyPreferences* Preferences = nullptr;
    bool hasPingKick = false;
    bool hasAFKKick = false;
    std::function<void()> OnKicked;
    void OnKick();
    void OnPingKick();
    void OnAFKKick();

private:
    struct Registration {
        CallbackId Id;
        uint8_t Code;
        Callback Handler;
    };

    zv_ShooterSession& _session;
    std::vector<Registration> _callbacks;
    CallbackId _nextId = 1;
    std::string _nickName;
};

}  // namespace pelmix::shooter
