// The shooter's single network component: a server that gives each client an actor number and relays what clients
// send (transport_relay.cpp), or a client of one server; the events it applies itself (transport_dispatch.cpp).
// Everything runs inside the per-frame poll on the owner's thread.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/async/date_time.h"
#include "platform/net/host.h"
#include "shooter/net/frames.h"
#include "shooter/net/interest.h"
#include "shooter/net/peer_guard.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/room_state.h"

namespace pelmix::shooter {

class zv_ShooterSession;

class zv_LiteNetTransport {
public:
    // The connection key names the protocol's version; it keeps apart builds that do not speak alike, and protects
    // nothing.
    static constexpr std::string_view DefaultConnectionKey = "zorv-litenet-2";
    // 9050 is the chat server's.
    static constexpr uint16_t DefaultPort = 9051;
    static constexpr int FastReconnectAttempts = 8;
    static constexpr double ReconnectDelaySeconds = 2;
    static constexpr double SlowReconnectDelaySeconds = 10;
    static constexpr double ConnectWaitSeconds = 5;
    // A client that has not got its server back after this long stops trying.
    static constexpr double ReconnectGiveUpSeconds = 90;
    // A receiver that has this many messages unconfirmed is too slow or silent to keep: it is dropped, instead of
    // queueing what the room sends until it times out.
    static constexpr size_t MaxPeerBacklog = 2048;
    static constexpr double BotBatchSeconds = 0.05;
    // The longest that a scene load may hold the transport's polling.
    static constexpr double MaxPollPauseSeconds = 30;
    // Channel 0 carries what is reliable and ordered, channel 1 what is sequenced, so that a late pose is never
    // held behind a reliable message.
    static constexpr uint8_t ReliableChannel = 0;
    static constexpr uint8_t SequencedChannel = 1;
    // Held-back customizer actions for views not yet spawned.
    static constexpr size_t MaxPendingCustomizerActions = 128;
    // A held attachment line lives this long, and longer lines are not held at all.
    static constexpr Duration PendingCustomizerLife = std::chrono::seconds(30);
    static constexpr size_t MaxCustomizerLineBytes = 1024;
    // A bot pose batch holds no more entries than this.
    static constexpr int MaxBotBatchEntries = 256;

    explicit zv_LiteNetTransport(zv_ShooterSession& session);
    ~zv_LiteNetTransport();

    bool IsServer() const { return _isServer; }
    bool IsRunning() const { return _host != nullptr; }
    bool IsSessionActive() const { return IsRunning() && (_isServer || IsClientConnected()); }
    bool IsClientConnected() const { return !_isServer && _serverPeer && _serverPeer->IsConnected(); }
    bool IsClientRegistered() const;
    uint16_t Port() const { return _host ? _host->Port() : 0; }
    // The endpoint that a client connects to.
    const std::string& ConnectAddress() const { return _pendingConnectAddress; }
    uint16_t ConnectPort() const { return _pendingConnectPort; }
    int RoundTripMs() const { return IsClientConnected() ? _serverPeer->RoundTripMs() : 0; }
    // Client: what it sent that the server has not acknowledged yet.
    size_t ServerBacklog() const { return IsClientConnected() ? _serverPeer->Backlog() : 0; }
    // Server: an actor's round trip, 0 for one without a connection.
    int ActorRoundTripMs(int32_t actor) const {
        const auto found = _peersByActorNumber.find(actor);
        return found != _peersByActorNumber.end() && found->second ? found->second->RoundTripMs() : 0;
    }

    // On the session's listen address unless another is given.
    bool StartServer(uint16_t listenPort, const std::string& listenAddress = {});
    void Connect(const std::string& address, uint16_t remotePort);
    void Stop();
    void FlushOutgoing();
    void ForceDisconnectAllClients(int32_t exceptActor, const std::string& reason);
    int GetConnectedHumanClientCount() const;
    bool IsActorConnected(int32_t actor) const { return _peersByActorNumber.contains(actor); }
    // Ends the connection that holds this actor at once; it keeps no actor number afterwards.
    void AbortActorConnection(int32_t actor);
    // Ends it once what was sent to it has left; it too keeps no actor number afterwards.
    void CloseActorConnection(int32_t actor);
    void BeginClientReconnect();
    // Client: ends the connection to the server as a failing network would, at once or after a farewell; the session
    // stays wanted, so the reconnect brings it back.
    void LoseServerConnection(bool abort);
    void OnAppResumed();
    // The lowest actor number of 2 or more that no connection, kept actor or room player holds.
    int32_t NextFreeActorNumber() const;

    void SendEvent(uint8_t code, const PropertyTable* table, std::optional<Delivery> delivery = {});
    void SendEvent(uint8_t code, const PropertyTable& table, std::optional<Delivery> delivery = {}) {
        SendEvent(code, &table, delivery);
    }
    void SendEventToActor(uint8_t code, const PropertyTable& table, int32_t actor,
                          std::optional<Delivery> delivery = {});
    void SendEventToPlayer(uint8_t code, const PropertyTable& table, const zv_LiteNetPlayer* player,
                           std::optional<Delivery> delivery = {}) {
        if (player) SendEventToActor(code, table, player->ActorNumber, delivery);
    }
    // Server: an event to every member of the room but one.
    void SendEventToOthers(uint8_t code, const PropertyTable& table, int32_t exceptActor, Delivery delivery);
    // Server: the bots' poses, each a table of one entry (the keys of a batch's entry 0), to each member those that
    // are due for him by the forwarding's rates, in batches of `perBatch`. False when none went to anybody.
    bool SendBotPoses(const std::vector<PropertyTable>& poses, int perBatch);
    // Server: which poses go to whom, and how many went at each rate.
    SnapshotInterest& Interest() { return _interest; }

    // The per-frame work. `wait` lets a server sleep until traffic comes or its frame is due.
    void Update(std::chrono::milliseconds wait);
    // While a scene loads nothing is polled, so that nothing that arrives meanwhile is handled without its scene.
    void PausePolling();
    void ResumePolling();
    bool IsPollingPaused() const { return _pollPausedAt >= 0; }

    // Held-back spawns and customizer actions.
    void FlushPendingRemoteSpawns();
    void ClearPendingRemoteSpawns();
    // The held-back customizer actions for a view that has just spawned: the latest line of each of its guns.
    std::vector<PropertyTable> TakePendingCustomizerActions(int32_t viewId);
    size_t PendingRemoteSpawnCount() const { return _pendingRemoteSpawns.size(); }
    size_t PendingCustomizerActionCount() const { return _pendingCustomizerRpcs.size(); }

    // Traffic since the start, in the bytes of the messages themselves.
    uint64_t BytesSent() const { return _bytesSent; }
    uint64_t BytesReceived() const { return _bytesReceived; }
    // The datagrams that carried them, and their bytes with the transport's own headers.
    DatagramCounts Datagrams() const { return _host ? _host->Datagrams() : DatagramCounts{}; }
    // Messages, and among them the reliable ones (the calls), since the start.
    uint64_t MessagesSent() const { return _messagesSent; }
    uint64_t MessagesReceived() const { return _messagesReceived; }
    uint64_t ReliableSent() const { return _reliableSent; }
    uint64_t ReliableReceived() const { return _reliableReceived; }
    void ResetTrafficCounters() {
        _bytesSent = _bytesReceived = _messagesSent = _messagesReceived = _reliableSent = _reliableReceived = 0;
    }

    // Handles one message as if it had come from that peer; the receive path of the transport.
    void OnNetworkReceive(const PeerPtr& peer, std::string_view bytes, uint8_t channel);

private:
    struct PeerEntry {
        PeerPtr Peer;
        int32_t Actor = 0;
        PeerGuard Guard;
    };

    NetSettings MakeSettings() const;
    void EnsureManager();
    void OnPeerConnected(const PeerPtr& peer);
    void OnPeerDisconnected(const PeerPtr& peer, DisconnectReason reason);
    int32_t ActorOf(const PeerPtr& peer) const;
    void SendBytes(const SharedBytes& bytes, Delivery delivery, const PeerPtr& to);
    // Room and match traffic goes to the room's admitted members only; the room list to every connection.
    void Broadcast(const SharedBytes& bytes, Delivery delivery, int32_t exceptActor);
    void BroadcastToConnections(const SharedBytes& bytes, Delivery delivery);
    void SendEncoded(uint8_t code, const PropertyTable* table, std::optional<Delivery> delivery);
    void CompleteClientRegistration(const PeerPtr& peer, int32_t registeredActor, const PropertyTable& table);
    void ReassignPeerActor(const PeerPtr& peer, int32_t previousActor, int32_t resolvedActor);
    void TickReconnect();
    void TickPollPause();

    // transport_relay.cpp
    void ReceiveEvent(const ShooterMessage& message, std::string_view bytes, const PeerPtr& sender, Delivery delivery);
    void ReceiveTargetedEvent(const ShooterMessage& message, std::string_view bytes, const PeerPtr& sender,
                              Delivery delivery);
    // A health event goes to every other client; the server itself does not handle it.
    // Whether the sender may send this code now; logs a refusal once a connection.
    bool Admits(const EventRule& rule, uint8_t code, PeerEntry& entry);
    RelayContext ContextFor(int32_t sender) const;
    void Refuse(PeerEntry& entry, uint8_t code, std::string_view why);
    void RelayDefault(const ShooterMessage& message, std::string_view bytes, int32_t sender, Delivery delivery,
                      bool amended);
    void HandleClientRoomProperties(const PropertyTable& table, PeerEntry& entry);
    void HandleClientPlayerProperties(const PropertyTable& table, PeerEntry& entry);
    // Server: the rates of a client's connection; false when the message is to be dropped.
    bool TakeIncoming(const PeerPtr& peer, size_t bytes, Delivery delivery);
    PeerEntry* EntryOf(const PeerPtr& peer);
    // The match's chat (match_checks.cpp): cleaned, stamped and sent to everybody or to the sender's team.
    void RouteChatLine(const PropertyTable& table, PeerEntry& entry);

    // interest_forwarding.cpp
    void ConfigureInterest();
    // A player's snapshot, to each member for whom it is due.
    void ForwardSnapshot(const ShooterMessage& message, std::string_view bytes, int32_t sender, Delivery delivery,
                         bool amended);
    // What the forwarding learns of a client's event before it goes on: places, spawns and fights.
    void NoteForInterest(uint8_t code, const PropertyTable& table, int32_t sender);
    // What it learns of the server's own: its bots' fights.
    void NoteServerEventForInterest(uint8_t code, const PropertyTable& table, int32_t target);
    void TickInterest(double now);

    // transport_dispatch.cpp
    void ReceiveOnClient(const ShooterMessage& message);
    void DeliverLocally(uint8_t code, const PropertyTable& table);
    void DispatchLocalEvent(uint8_t code, const PropertyTable& table);
    void OnJoinInfo(const PropertyTable& table);
    void OnRemoteSpawn(const PropertyTable& table, bool allowDefer);
    void OnPlayerRpc(const PropertyTable& table);
    void OnRoomSnapshot(const PropertyTable& table);
    void OnBotTransformBatch(const PropertyTable& table);

    zv_ShooterSession& _session;
    std::unique_ptr<NetHost> _host;
    bool _isServer = false;
    PeerPtr _serverPeer;
    std::map<uint64_t, PeerEntry> _actorNumbersByPeer;
    std::map<int32_t, PeerPtr> _peersByActorNumber;
    bool _clientSessionDesired = false;
    std::string _pendingConnectAddress;
    uint16_t _pendingConnectPort = 0;
    double _nextBotBatchAt = 0;
    SnapshotInterest _interest;
    double _nextInterestPruneAt = 0;
    double _nextInterestLogAt = 0;
    uint64_t _interestLoggedAt = 0;
    std::string _interestScene;
    double _pollPausedAt = -1;

    struct ReconnectRoutine {
        double StartedAt = 0;
        int Attempt = 0;
        double WaitUntil = 0;
        bool Connecting = false;
    };
    std::optional<ReconnectRoutine> _reconnect;

    std::map<int32_t, PropertyTable> _pendingRemoteSpawns;  // One for each owner, the latest.
    struct HeldCustomizerAction {
        PropertyTable Table;
        Duration Arrived{};
    };
    // By view and gun: a player sends a line for each of his guns.
    std::map<std::pair<int32_t, int32_t>, HeldCustomizerAction> _pendingCustomizerRpcs;
    uint64_t _bytesSent = 0;
    uint64_t _bytesReceived = 0;
    uint64_t _messagesSent = 0;
    uint64_t _messagesReceived = 0;
    uint64_t _reliableSent = 0;
    uint64_t _reliableReceived = 0;
};

}  // namespace pelmix::shooter
