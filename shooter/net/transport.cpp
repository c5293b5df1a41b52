// The transport's settings, start and stop, actor numbers, registration, lost connections and the client's
// reconnect.
#include "shooter/net/transport.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

zv_LiteNetTransport::zv_LiteNetTransport(zv_ShooterSession& session) : _session(session) {}

zv_LiteNetTransport::~zv_LiteNetTransport() {
    if (_host) _host->Stop();
}

// The settings depend on the role, so _isServer must be set before EnsureManager calls this.
NetSettings zv_LiteNetTransport::MakeSettings() const {
    NetSettings settings;
    settings.ConnectionKey = std::string(DefaultConnectionKey);
    // One channel carries reliable messages and the other sequenced ones. SendBytes picks the
    // channel by the delivery, and OnNetworkReceive tells the delivery from the channel.
    settings.Channels = 2;
    settings.MaxMessageBytes = MaxMessageBytes;
    settings.DisconnectTimeout = std::chrono::milliseconds(15000);
    settings.UpdateTime = std::chrono::milliseconds(15);
    // The ping that the match shows and holds to the room's limit is this round trip, which a client that stands still
    // measures by these pings alone: the server's stream of the others' moves asks no answer of him.
    if (!_isServer) settings.RoundTripEvery = std::chrono::milliseconds(500);
    return settings;
}

// Makes the host once and leaves an existing one alone. A change of role needs a new host, which
// is why StartServer and Connect call Stop first. The callbacks hold this transport's address, so
// the host must not outlive it.
void zv_LiteNetTransport::EnsureManager() {
    if (_host) return;
    NetEvents events;
    events.OnConnected = [this](const PeerPtr& peer) { OnPeerConnected(peer); };
    events.OnDisconnected = [this](const PeerPtr& peer, DisconnectReason reason) { OnPeerDisconnected(peer, reason); };
    events.OnMessage = [this](const PeerPtr& peer, std::string_view bytes, uint8_t channel) {
        OnNetworkReceive(peer, bytes, channel);
    };
    events.OnError = [](std::string_view endpoint, std::string_view error) {
        Log::Warning("[LiteNetUdp] {}: {}", endpoint, error);
    };
    _host = std::make_unique<NetHost>(MakeSettings(), std::move(events));
}

// A connection alone is not enough: Stop puts a client's number back to 1, and clients are
// numbered from 2, so a number of 2 or more shows that the server has given him one.
bool zv_LiteNetTransport::IsClientRegistered() const {
    return IsClientConnected() && _session.RoomState.LocalActorNumber() >= 2;
}

// Ends whatever ran before, also a client's connection, then listens. On failure no host is left
// and the role is taken back, so the transport is as after Stop.
bool zv_LiteNetTransport::StartServer(uint16_t listenPort, const std::string& listenAddress) {
    Stop();
    _isServer = true;
    EnsureManager();
    _actorNumbersByPeer.clear();
    _peersByActorNumber.clear();
    // An empty address means the one from the settings. The log names the host's port, since with
    // port 0 it differs from the one asked for.
    if (_host->Listen(listenAddress.empty() ? _session.Settings.ListenAddress : listenAddress, listenPort)) {
        Log::Info("LiteNetUdp server started on UDP {}.", _host->Port());
        ConfigureInterest();
        return true;
    }
    _isServer = false;
    _host.reset();
    Log::Error(
        "[LiteNetUdp] Port {} is already in use. Only ONE Host per PC. Close the other game/editor or set the "
        "second player to LiteNetUdpClient.",
        listenPort);
    return false;
}

// A repeated call for the same server does nothing once the client is registered there. Otherwise
// the old connection is dropped and a new one begun; success is reported later through
// OnPeerConnected.
void zv_LiteNetTransport::Connect(const std::string& address, uint16_t remotePort) {
    if (IsClientRegistered() && _pendingConnectAddress == address && _pendingConnectPort == remotePort) {
        Log::Info("LiteNetUdp already connected to {}:{} (actor {}). Skipping duplicate connect.", address, remotePort,
                  _session.RoomState.LocalActorNumber());
        return;
    }
    // Stop ends a running reconnect, but TickReconnect itself connects through here. Without this
    // copy each attempt would wipe the attempt count and the start time, and the routine would end
    // after its first try.
    const bool reconnecting = _reconnect.has_value();
    const auto routine = _reconnect;
    Stop();
    if (reconnecting) _reconnect = routine;
    _isServer = false;
    EnsureManager();
    _pendingConnectAddress = address;
    _pendingConnectPort = remotePort;
    // Has to follow Stop, which clears it; the reconnect gives up its work when this is false.
    _clientSessionDesired = true;
    _serverPeer = _host->Connect(address, remotePort);
    Log::Info("LiteNetUdp client connecting to {}:{}.", address, remotePort);
}

// The wish to be connected and the reconnect are dropped even when there is no host, so a stop
// between two attempts also holds.
void zv_LiteNetTransport::Stop() {
    _clientSessionDesired = false;
    _reconnect.reset();
    if (!_host) return;
    // The events that the stop raises find the maps empty and change nothing.
    auto host = std::move(_host);
    _serverPeer.reset();
    _pendingConnectAddress.clear();
    _pendingConnectPort = 0;
    _actorNumbersByPeer.clear();
    _peersByActorNumber.clear();
    _pendingRemoteSpawns.clear();
    _pendingCustomizerRpcs.clear();
    host->Stop();
    // _isServer still tells the role that is ending, because the callers change it after Stop. A
    // client falls back to number 1 and so no longer counts as registered.
    if (!_isServer) _session.RoomState.SetLocalActorNumber(1);
}

void zv_LiteNetTransport::FlushOutgoing() {
    if (_host) _host->Flush();
}

void zv_LiteNetTransport::ForceDisconnectAllClients(int32_t exceptActor, const std::string& reason) {
    if (!_isServer || !_host) return;
    // OnPeerDisconnected erases from this map, so the loop goes over a copy and stays valid
    // whenever the host raises that event.
    const auto peers = _actorNumbersByPeer;
    int disconnected = 0;
    std::optional<PeerEntry> kept;
    for (const auto& [id, entry] : peers) {
        // An exception below 2 exempts nobody, as clients start at 2.
        if (exceptActor >= 2 && entry.Actor == exceptActor) {
            kept = entry;
            continue;
        }
        entry.Peer->Abort();
        ++disconnected;
    }
    _actorNumbersByPeer.clear();
    _peersByActorNumber.clear();
    if (kept) {
        _actorNumbersByPeer[kept->Peer->Id()] = std::move(*kept);
        _peersByActorNumber[kept->Actor] = kept->Peer;
    }
    if (disconnected > 0) {
        Log::Info("[LiteNetTransport] Force-disconnected {} client(s){}.", disconnected,
                  reason.empty() ? std::string() : " (" + reason + ")");
    }
}

// Counts connections and not members of the room: a client that has not been admitted is counted
// too.
int zv_LiteNetTransport::GetConnectedHumanClientCount() const {
    return static_cast<int>(std::ranges::count_if(_peersByActorNumber, [](const auto& e) { return e.first > 1; }));
}

// Both entries go before the connection is ended, so the disconnect event finds no actor and the
// lobby's handling of a lost player does not run. The copy of the peer keeps it usable after its
// entry is erased.
void zv_LiteNetTransport::AbortActorConnection(int32_t actor) {
    const auto found = _peersByActorNumber.find(actor);
    if (found == _peersByActorNumber.end()) return;
    const PeerPtr peer = found->second;
    _peersByActorNumber.erase(found);
    _actorNumbersByPeer.erase(peer->Id());
    peer->Abort();
}

// The same order as in AbortActorConnection, but the peer is told to disconnect instead of being
// aborted.
void zv_LiteNetTransport::CloseActorConnection(int32_t actor) {
    const auto found = _peersByActorNumber.find(actor);
    if (found == _peersByActorNumber.end()) return;
    const PeerPtr peer = found->second;
    _peersByActorNumber.erase(found);
    _actorNumbersByPeer.erase(peer->Id());
    peer->Disconnect();
}

// With 2 and 4 connected and 3 reserved for a player who may return, the answer is 5. A number is
// also taken while the room still holds a player under it, even without a connection.
int32_t zv_LiteNetTransport::NextFreeActorNumber() const {
    for (int32_t actor = 2;; ++actor) {
        if (_peersByActorNumber.contains(actor) || _session.Lobby.IsActorReservedForReconnect(actor)) continue;
        if (_session.RoomState.GetPlayer(actor)) continue;
        return actor;
    }
}

// Returns 0 for a connection without an entry, which is no client's number.
int32_t zv_LiteNetTransport::ActorOf(const PeerPtr& peer) const {
    const auto found = _actorNumbersByPeer.find(peer->Id());
    return found == _actorNumbersByPeer.end() ? 0 : found->second.Actor;
}

// The server gives a number at once, but the client learns of it through the JoinInfo event after
// registering. On the client this is where a reconnect ends and the registration begins.
void zv_LiteNetTransport::OnPeerConnected(const PeerPtr& peer) {
    if (_isServer) {
        // The lowest free number, so that view ids, which are 100000 times the actor, stay in range however many
        // come and go.
        const int32_t actor = NextFreeActorNumber();
        // The two maps mirror each other and have to change together: one finds the actor of an
        // incoming message, the other the peer to send to.
        _actorNumbersByPeer[peer->Id()] = {.Peer = peer, .Actor = actor};
        _peersByActorNumber[actor] = peer;
        return;
    }
    _serverPeer = peer;
    _reconnect.reset();
    _session.Lobby.RegisterLocalClient();
    // A client on its way back into a room asks for that room, not for the list.
    if (!_session.Lobby.HasJoinedLobbyRoom() && !_session.Lobby.IsMatchStarted() &&
        !_session.Lobby.HasSavedReconnectSession()) {
        _session.Lobby.RequestRoomList();
    }
}

void zv_LiteNetTransport::OnPeerDisconnected(const PeerPtr& peer, DisconnectReason reason) {
    if (!_isServer) {
        // The end of a connection that has since been replaced must not count as the loss of the
        // present one.
        if (peer != _serverPeer) return;
        _serverPeer.reset();
        Log::Info("[LiteNetUdp] Lost the server: {}.", ToString(reason));
        _session.Lobby.OnClientTransportDisconnected();
        return;
    }
    const auto found = _actorNumbersByPeer.find(peer->Id());
    // Nothing is left to do for a peer whose entry was already taken away, as AbortActorConnection
    // and CloseActorConnection do.
    if (found == _actorNumbersByPeer.end()) return;
    const int32_t actor = found->second.Actor;
    _actorNumbersByPeer.erase(found);
    const auto holder = _peersByActorNumber.find(actor);
    // If the number now belongs to another connection, its player has stayed, and the old
    // connection's end must not remove him.
    if (holder != _peersByActorNumber.end() && holder->second != peer) return;
    if (holder != _peersByActorNumber.end()) _peersByActorNumber.erase(holder);
    // When the lobby has dealt with the loss itself, the player is not reported as gone; the room
    // is just looked at in case it is now empty.
    if (_session.Lobby.HandleServerPlayerDisconnect(actor)) return _session.Lobby.TryClearEmptyHostedRoom();
    _session.Lobby.HandleServerPlayerGone(actor);
}

// The connection came in under a provisional number, and the lobby may resolve it to another. If 5
// turns out to be 3 coming back, the peer is moved to 3 before JoinInfo is sent, because sending
// looks the peer up by actor number.
void zv_LiteNetTransport::CompleteClientRegistration(const PeerPtr& peer, int32_t registeredActor,
                                                     const PropertyTable& table) {
    // A refused sign-in leaves the connection unregistered: it sees the room list and nothing else.
    const std::optional<std::string> user = _session.Lobby.CheckSignIn(table, registeredActor);
    if (!user) return;
    bool restored = false;
    int32_t resolved = _session.Lobby.HandleClientRegister(&table, registeredActor, restored, *user);
    // An answer below 1 means that the lobby named no number, so the provisional one stays.
    if (resolved < 1) resolved = registeredActor;
    if (resolved != registeredActor) ReassignPeerActor(peer, registeredActor, resolved);
    _session.Lobby.CompleteSignIn(resolved, *user, ReadSignInProof(table));
    PropertyTable info;
    info.Set("actorNumber", resolved);
    info.Set("reconnect", restored);
    info.Set("reconnectToken", _session.Lobby.IssueReconnectToken(resolved));
    SendEventToActor(EventCode::JoinInfo, info, resolved, Delivery::Reliable);
    // A player restored to a room he is admitted to gets the snapshot first, then the spawns of
    // the others and of the world.
    if (restored && _session.Lobby.IsActorAdmittedToRoom(resolved)) {
        _session.Lobby.SendReconnectSnapshotToActor(resolved);
        PropertyTable resync;
        resync.Set("targetActor", resolved);
        // Goes to the whole room and to the server itself; targetActor says for whom the spawns
        // are wanted.
        SendEvent(EventCode::ResyncSpawnsRequestEvent, resync);
        _session.World.ResyncWorldSpawnsToActor(resolved);
    }
}

// Moves a connection to another number in both maps. With 5 becoming 3, the peer's entry names 3,
// and number 5 is free again once its player is removed from the room, since NextFreeActorNumber
// looks there too.
void zv_LiteNetTransport::ReassignPeerActor(const PeerPtr& peer, int32_t previousActor, int32_t resolvedActor) {
    if (!peer || resolvedActor <= 0 || previousActor == resolvedActor) return;
    // The earlier holder of the number loses his entry, so when his connection ends later,
    // OnPeerDisconnected ignores it and the returned player is not taken for lost.
    if (const auto other = _peersByActorNumber.find(resolvedActor); other != _peersByActorNumber.end()) {
        _actorNumbersByPeer.erase(other->second->Id());
    }
    auto& entry = _actorNumbersByPeer[peer->Id()];
    entry.Peer = peer;
    entry.Actor = resolvedActor;
    _peersByActorNumber[resolvedActor] = peer;
    _peersByActorNumber.erase(previousActor);
    _session.RoomState.RemovePlayer(previousActor);
}

// Makes no connection itself: the wait ends now, so the next TickReconnect starts the first
// attempt. A call during a running reconnect is ignored, which keeps its start time and with it
// the moment of giving up.
void zv_LiteNetTransport::BeginClientReconnect() {
    if (_isServer || _reconnect) return;
    _reconnect = ReconnectRoutine{.StartedAt = _session.Now(), .WaitUntil = _session.Now()};
}

// _serverPeer stays set here, because OnPeerDisconnected compares it with the lost peer and would
// otherwise not tell the lobby.
void zv_LiteNetTransport::LoseServerConnection(bool abort) {
    if (_isServer || !_serverPeer) return;
    if (abort) {
        _serverPeer->Abort();
    } else {
        _serverPeer->Disconnect();
    }
}

void zv_LiteNetTransport::OnAppResumed() {
    // Acts just for a client that has asked for a connection and has not been stopped since.
    if (!_clientSessionDesired || IsClientConnected()) return;
    Log::Info("[LiteNetUdp] App resumed with a dead client connection — starting reconnect.");
    BeginClientReconnect();
}

// One step of the reconnect, taken at each Update. It alternates between an attempt, which gets
// ConnectWaitSeconds, and a pause, until the client is connected, is stopped or runs out of time.
void zv_LiteNetTransport::TickReconnect() {
    if (!_reconnect) return;
    if (!_clientSessionDesired || _isServer || IsClientConnected()) {
        _reconnect.reset();
        return;
    }
    const double now = _session.Now();
    // Measured from the start of the whole reconnect and checked before the waits, so a long pause
    // or a hanging attempt cannot put it off.
    if (now - _reconnect->StartedAt >= ReconnectGiveUpSeconds) {
        // Retrying for ever would leave the player looking at a match that is gone.
        Log::Warning("[LiteNetUdp] No server at {}:{} after {} attempts in {:.0f}s; giving up.", _pendingConnectAddress,
                     _pendingConnectPort, _reconnect->Attempt, ReconnectGiveUpSeconds);
        // Cleared before the lobby is told, since BeginClientReconnect does nothing while a
        // routine is set.
        _reconnect.reset();
        return _session.Lobby.OnReconnectGaveUp();
    }
    if (now < _reconnect->WaitUntil) return;
    if (_reconnect->Connecting) {
        // This attempt had its time; wait, then try again.
        _reconnect->Connecting = false;
        // The attempt that just failed is already counted. Were FastReconnectAttempts 3, the short
        // pause would follow attempts 1 and 2, and the long one would follow the third.
        const bool fast = _reconnect->Attempt < FastReconnectAttempts;
        _reconnect->WaitUntil = now + (fast ? ReconnectDelaySeconds : SlowReconnectDelaySeconds);
        return;
    }
    // Connect takes the address by reference and its Stop clears the member, so passing the member
    // itself would leave an empty address to connect to.
    const std::string address = _pendingConnectAddress;
    const uint16_t port = _pendingConnectPort;
    ++_reconnect->Attempt;
    Log::Info("[LiteNetUdp] Reconnect attempt {} to {}:{}", _reconnect->Attempt, address, port);
    _reconnect->Connecting = true;
    _reconnect->WaitUntil = now + ConnectWaitSeconds;
    Connect(address, port);
}

void zv_LiteNetTransport::PausePolling() {
    // A second pause does not renew the time, so the limit runs from the first one. A negative
    // value means that polling is not paused.
    if (_pollPausedAt < 0) _pollPausedAt = _session.Now();
}

void zv_LiteNetTransport::ResumePolling() {
    _pollPausedAt = -1;
}

// A pause that nobody ends would leave the transport deaf for good, so it is lifted after
// MaxPollPauseSeconds.
void zv_LiteNetTransport::TickPollPause() {
    if (_pollPausedAt >= 0 && _session.Now() - _pollPausedAt > MaxPollPauseSeconds) {
        Log::Warning("[LiteNetUdp] A scene load held the transport for {:.0f}s; polling again.", MaxPollPauseSeconds);
        ResumePolling();
    }
}

// The heartbeat of both roles. The pause is checked first, so polling can go on in the same call
// that lifts it. While polling is paused the reconnect and the lobby's timers still run. What
// follows the client's tick is the server's work alone.
void zv_LiteNetTransport::Update(std::chrono::milliseconds wait) {
    TickPollPause();
    if (_host && !IsPollingPaused()) _host->Poll(wait);
    TickReconnect();
    if (!_isServer) return _session.Lobby.TickClient();
    _session.Lobby.TickReconnectGrace();
    _session.Lobby.TickMatchEndAutoReset();
    const double now = _session.Now();
    if (IsSessionActive() && now >= _nextBotBatchAt) {
        // Counted from now and not from the time that was due, so a late update sends one batch
        // and does not make up for those it missed.
        _nextBotBatchAt = now + BotBatchSeconds;
        _session.World.BroadcastBotTransforms();
    }
    TickInterest(now);
}

void zv_LiteNetTransport::SendBytes(const SharedBytes& bytes, Delivery delivery, const PeerPtr& to) {
    // A client without a connection has no server peer, so its messages are dropped here.
    if (!to) return;
    // A client that does not confirm lets its queue grow on the server; at MaxPeerBacklog the
    // connection is ended rather than queueing more. One that is already lost is passed over
    // without a log line.
    if (_isServer && to->Backlog() >= MaxPeerBacklog) {
        if (!to->IsConnected()) return;
        Log::Warning("[LiteNetUdp] Actor {} holds {} unconfirmed messages; its connection is ended.", ActorOf(to),
                     to->Backlog());
        to->Abort();
        return;
    }
    // Counted for each receiver: a broadcast of 100 bytes to 5 members adds 500 bytes and 5
    // messages.
    _bytesSent += bytes->size();
    ++_messagesSent;
    if (delivery == Delivery::Reliable) ++_reliableSent;
    to->Send(bytes, delivery, delivery == Delivery::Sequenced ? SequencedChannel : ReliableChannel);
}

// The message is encoded once and the same bytes go to each receiver. An exceptActor of 0 leaves
// nobody out.
void zv_LiteNetTransport::Broadcast(const SharedBytes& bytes, Delivery delivery, int32_t exceptActor) {
    // What the room says is for its members: a connection that has not been admitted, for want of the password or
    // a free place, hears none of it.
    const auto& lobby = _session.Lobby;
    for (const auto& [actor, peer] : _peersByActorNumber) {
        if (actor != exceptActor && lobby.IsActorAdmittedToRoom(actor)) SendBytes(bytes, delivery, peer);
    }
}

// Also reaches those who are in no room, as the room list must, since they are the ones choosing
// from it.
void zv_LiteNetTransport::BroadcastToConnections(const SharedBytes& bytes, Delivery delivery) {
    for (const auto& [actor, peer] : _peersByActorNumber) SendBytes(bytes, delivery, peer);
}

void zv_LiteNetTransport::SendEvent(uint8_t code, const PropertyTable* table, std::optional<Delivery> delivery) {
    // The listener gets the caller's table, before any signed result is added, and is called just
    // for an end that says "gameOver".
    if (_isServer && code == EventCode::MatchEndEvent && table && table->ReadTrue("gameOver") &&
        _session.Lobby.OnMatchEnded) {
        _session.Lobby.OnMatchEnded(*table);
    }
    // The end of a handed-off match carries its signed result.
    if (_isServer && code == EventCode::MatchEndEvent && table && _session.Lobby.IsBridgedRoom()) {
        // The caller's table is not changed; the result goes into a copy, which is both sent and
        // delivered locally.
        PropertyTable withResult = *table;
        _session.Lobby.AddSignedResult(withResult);
        return SendEncoded(code, &withResult, delivery);
    }
    SendEncoded(code, table, delivery);
}

// Sends the event and then lets it take effect on this side too. Without a host the sending is
// skipped, but the local delivery still happens. Unless the caller names a delivery, the event's
// code decides it.
void zv_LiteNetTransport::SendEncoded(uint8_t code, const PropertyTable* table, std::optional<Delivery> delivery) {
    const Delivery how = delivery.value_or(IsSequencedEvent(code) ? Delivery::Sequenced : Delivery::Reliable);
    if (_host) {
        try {
            const SharedBytes bytes = ShareBytes(EncodeEvent(code, table));
            if (_isServer && code == EventCode::RoomListRefreshEvent) {
                BroadcastToConnections(bytes, how);
            } else if (_isServer) {
                Broadcast(bytes, how, 0);
            } else {
                SendBytes(bytes, how, _serverPeer);
            }
        } catch (const WireError& error) {
            Log::Error("[LiteNetUdp] Event {} not sent: {}", code, error.what());
            // An event that could not be encoded is not delivered locally either, so this side
            // does not act on something the others never got.
            return;
        }
    }
    // An event without a table is sent, but there is nothing to deliver locally.
    if (!table) return;
    // A client's run-over of another waits for the server's word, which comes back to him only when it passed.
    if (!_isServer && code == EventCode::HealthEvent &&
        IsRunOverOfAnother(*table, _session.RoomState.LocalActorNumber())) {
        return;
    }
    DeliverLocally(code, *table);
}

// The server sends straight to the actor's peer and drops the event if he has none. A client knows
// no other peers, so it wraps the event with the target's number and gives it to the server.
// Neither side delivers it locally.
void zv_LiteNetTransport::SendEventToActor(uint8_t code, const PropertyTable& table, int32_t actor,
                                           std::optional<Delivery> delivery) {
    if (!_host) return;
    const Delivery how = delivery.value_or(IsSequencedEvent(code) ? Delivery::Sequenced : Delivery::Reliable);
    try {
        if (_isServer) {
            NoteServerEventForInterest(code, table, actor);
            const auto found = _peersByActorNumber.find(actor);
            if (found != _peersByActorNumber.end())
                SendBytes(ShareBytes(EncodeEvent(code, &table)), how, found->second);
        } else {
            SendBytes(ShareBytes(EncodeTargetedEvent(actor, code, &table)), how, _serverPeer);
        }
    } catch (const WireError& error) {
        Log::Error("[LiteNetUdp] Event {} to actor {} not sent: {}", code, actor, error.what());
    }
}

// Relays to the admitted members except one, such as the sender. Unlike SendEvent it does not
// deliver the event on the server itself.
void zv_LiteNetTransport::SendEventToOthers(uint8_t code, const PropertyTable& table, int32_t exceptActor,
                                            Delivery delivery) {
    if (!_host || !_isServer) return;
    NoteServerEventForInterest(code, table, 0);
    try {
        Broadcast(ShareBytes(EncodeEvent(code, &table)), delivery, exceptActor);
    } catch (const WireError& error) {
        Log::Error("[LiteNetUdp] Event {} not relayed: {}", code, error.what());
    }
}

// Takes each message from the host: counts it, applies the server's intake check, decodes it and
// passes it on by role and type.
void zv_LiteNetTransport::OnNetworkReceive(const PeerPtr& peer, std::string_view bytes, uint8_t channel) {
    _bytesReceived += bytes.size();
    ++_messagesReceived;
    const Delivery delivery = channel == SequencedChannel ? Delivery::Sequenced : Delivery::Reliable;
    if (delivery == Delivery::Reliable) ++_reliableReceived;
    // Comes before the decoding, so a refused message costs no more work, though it is already in
    // the counters.
    if (_isServer && !TakeIncoming(peer, bytes.size(), delivery)) return;
    // A client's faults are logged once for its connection, however many it sends.
    PeerEntry* entry = _isServer ? EntryOf(peer) : nullptr;
    // On a client there is no entry, so each fault is logged; on the server the connection's guard
    // allows the first one.
    const auto logFault = [&] { return !entry || entry->Guard.FirstMalformed(); };
    if (!bytes.empty() && bytes[0] != 1 && bytes[0] != 2) {
        if (logFault()) {
            Log::Warning("Unhandled LiteNetUdp message type: {}", MessageTypeName(static_cast<uint8_t>(bytes[0])));
        }
        return;
    }
    try {
        const ShooterMessage message = DecodeMessage(bytes);
        if (!_isServer) {
            // A late message from an earlier connection must not act on the present session.
            if (peer != _serverPeer) return;
            if (message.Type == zv_LiteNetMessageType::TargetedEvent) {
                // The server forwards targeted events as plain ones; a client takes one only for itself.
                const int32_t local = _session.RoomState.LocalActorNumber();
                // With number 3 a client takes an event for 3 and drops one for 4. While it still
                // has number 1, before registration, it cannot tell and takes the event.
                if (message.Target >= 2 && local >= 2 && message.Target != local) return;
            }
            return ReceiveOnClient(message);
        }
        if (message.Type == zv_LiteNetMessageType::TargetedEvent) {
            return ReceiveTargetedEvent(message, bytes, peer, delivery);
        }
        // The raw bytes go along with the decoded message, as they do for targeted events.
        ReceiveEvent(message, bytes, peer, delivery);
    } catch (const std::exception& error) {
        // The handlers may have ended the sender's connection; its entry is looked up again.
        entry = _isServer ? EntryOf(peer) : nullptr;
        if (logFault()) {
            Log::Warning("[LiteNetUdp] Dropped a message from {}:{}: {}{}", peer->Address(), peer->Port(),
                         LogSafe(error.what()), entry ? " Further faults of this connection are not logged." : "");
        }
    }
}

}  // namespace pelmix::shooter
