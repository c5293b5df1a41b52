/*
 * Turns the events of one network peer into Connected, Disconnected and PacketReceived, and
 * packets into frames for it. `_server` is set as soon as an attempt starts, `_isOpen` once that
 * attempt succeeds, and events from a peer other than `_server` are ignored.
 */
#include "chat/service/client/chat_network_client.h"

#include "chat/service/wire/packet_serializer.h"
#include "platform/log/log.h"
#include "platform/net/raised_on.h"

namespace pelmix::chat {

ChatNetworkClient::ChatNetworkClient(Executor& executor, std::string connectionKey) {
    // News of a connection that has been given up must not be taken for the present one's.
    NetEvents events;
    events.OnConnected = [this](const PeerPtr& peer) {
        if (peer == _server) OnConnected();
    };
    events.OnDisconnected = [this](const PeerPtr& peer, DisconnectReason reason) {
        if (peer == _server) OnDisconnected(ToString(reason));
    };
    events.OnMessage = [this](const PeerPtr& peer, std::string_view frame, std::uint8_t) {
        if (peer == _server) OnFrame(frame);
    };
    events.OnError = [](std::string_view, std::string_view error) {
        Log::Error("[ChatClient] network error: {}", error);
    };
    _net = std::make_unique<NetHost>(NetSettings{.ConnectionKey = std::move(connectionKey),
                                                 .Threads = 1,
                                                 .UpdateTime = NetSettings::ClientUpdateTime,
                                                 .AcknowledgementHold = NetSettings::ClientAcknowledgementHold},
                                     RaisedOn(executor, _alive, std::move(events)));
}

// Defined here because the header only declares NetHost, and unique_ptr needs the complete type to
// delete it.
ChatNetworkClient::~ChatNetworkClient() = default;

void ChatNetworkClient::Connect(const std::string& ip, std::uint16_t port) {
    if (IsConnected()) return;
    // Drops an attempt still under way, or an open connection whose peer is already gone, so that
    // one peer at most is current.
    Disconnect();
    Log::Info("[ChatClient] Connecting to {}:{} ...", ip, port);
    _server = _net->Connect(ip, port);
}

void ChatNetworkClient::Disconnect() {
    // `_server` is cleared first, so the peer's own report no longer matches it. Disconnected is
    // raised by hand below instead, once, and only if the connection had opened: an abandoned
    // attempt ends silently.
    if (const PeerPtr server = std::exchange(_server, nullptr)) server->Disconnect();
    if (_isOpen) OnDisconnected(ToString(DisconnectReason::DisconnectPeerCalled));
}

int ChatNetworkClient::PendingReliableCount() const {
    return IsConnected() ? static_cast<int>(_server->Backlog()) : -1;
}

void ChatNetworkClient::Send(const Packet& packet) {
    if (!IsConnected()) return Log::Warning("[ChatClient] Send while disconnected");
    auto frame = PacketSerializer::Frame(packet);
    if (!frame) return Log::Error("[ChatClient] A packet is too long to be sent");
    _server->Send(ShareBytes(std::move(*frame)));
    _net->Flush();
}

void ChatNetworkClient::OnConnected() {
    Log::Info("[ChatClient] Connected to server");
    _isOpen = true;
    Connected();
}

void ChatNetworkClient::OnDisconnected(std::string_view reason) {
    Log::Info("[ChatClient] Disconnected: {}", reason);
    _isOpen = false;
    // Both fields are reset before the event, so a handler that calls IsConnected gets false
    // without touching a null peer, and one that calls Connect keeps its new peer.
    _server = nullptr;
    Disconnected();
}

void ChatNetworkClient::OnFrame(std::string_view frame) {
    try {
        // Handlers run inside the try as well, so an exception from one is logged here and the
        // connection stays up.
        if (const auto packet = PacketSerializer::Unframe(frame)) PacketReceived(*packet);
    } catch (const std::exception& error) {
        Log::Error("[ChatClient] receive error: {}", error.what());
    }
}

}  // namespace pelmix::chat
