/*
 * Keeps one connection to the server and turns the transport's events into the client's own. A
 * peer moves through three slots: `_attempt` while connecting, `_server` once connected and
 * `_closing` after a requested disconnect. The slot a peer is found in decides whether its end is
 * reported.
 */
#include "protocol/lite_net_client.h"

#include <utility>

#include "platform/log/log_helper.h"
#include "platform/net/raised_on.h"
#include "protocol/frame.h"

namespace pelmix {
namespace {

constexpr std::chrono::seconds DisconnectTimeout{10};

}  // namespace

LiteNetClient::LiteNetClient(std::string connectionKey)
    : _netManager({.ConnectionKey = std::move(connectionKey),
                   .PingInterval = NetSettings::ClientPingInterval,
                   .DisconnectTimeout = DisconnectTimeout},
                  Handlers()) {}

// The handlers capture `this`, so they are tied to `_alive`. It is declared before `_netManager`
// and therefore already exists when it is passed here.
LiteNetClient::LiteNetClient(std::string connectionKey, Executor& events)
    : _netManager({.ConnectionKey = std::move(connectionKey),
                   .Threads = 1,
                   .PingInterval = NetSettings::ClientPingInterval,
                   .DisconnectTimeout = DisconnectTimeout,
                   .UpdateTime = NetSettings::ClientUpdateTime,
                   .AcknowledgementHold = NetSettings::ClientAcknowledgementHold},
                  RaisedOn(events, _alive, Handlers())) {}

NetEvents LiteNetClient::Handlers() {
    NetEvents events;
    events.OnConnected = [this](const PeerPtr&) {
        _server = std::exchange(_attempt, nullptr);
        Log::Info("[LiteNetClient] Connected to server");
        OnConnected();
    };
    events.OnDisconnected = [this](const PeerPtr& peer, DisconnectReason reason) {
        for (PeerPtr* known : {&_attempt, &_server, &_closing}) {
            // A peer in none of the slots, such as an aborted attempt, ends without an event.
            if (*known != peer) continue;
            // Emptied before the event is raised, so a listener may call Connect() from inside it;
            // returning at once keeps the loop from touching slots that the listener has refilled.
            known->reset();
            Log::Info("[LiteNetClient] Disconnected: {}", ToString(reason));
            return OnDisconnected();
        }
    };
    events.OnMessage = [this](const PeerPtr&, std::string_view message, std::uint8_t) {
        // A message that yields no payload is dropped without an event.
        if (const auto payload = ReadPayload(message, FrameReader::Client)) OnDataReceived(*payload);
    };
    events.OnError = [](std::string_view endpoint, std::string_view error) {
        LogHelper::LogErrorAt(fmt::format("[LiteNetClient] Network error from {}: {}", endpoint, error));
    };
    return events;
}

void LiteNetClient::Connect(const std::string& ip, std::uint16_t port) {
    if (IsConnected()) return;
    // Gives up an attempt still under way, so that a second call replaces the first instead of
    // running beside it.
    Disconnect();
    _attempt = _netManager.Connect(ip, port);
    _netManager.Flush();
}

void LiteNetClient::Disconnect() {
    // The slot is cleared before the abort, so OnDisconnected finds no match for this peer.
    if (_attempt) std::exchange(_attempt, nullptr)->Abort();
    if (_server) {
        // With `_server` empty, IsConnected() is false at once and nothing more is sent, while
        // `_closing` still lets the final event be recognised.
        _closing = std::exchange(_server, nullptr);
        _closing->Disconnect();
    }
    _netManager.Flush();
}

void LiteNetClient::SendReliable(std::string_view payload) {
    if (!IsConnected() || payload.empty()) return;
    _server->Send(ShareBytes(FramePayload(payload)));
    _netManager.Flush();
}

}  // namespace pelmix
