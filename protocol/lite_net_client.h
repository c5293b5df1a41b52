// The client's end of the app protocol: one connection, with its own thread that wakes when the socket has something
// and raises the events on the owner's executor; or, without an executor, polled by its owner.
#pragma once

#include "platform/async/event.h"
#include "platform/async/executor.h"
#include "platform/net/host.h"

namespace pelmix {

// Where a client and a server meet unless their settings say otherwise. The key only keeps strangers' packets out.
inline constexpr std::uint16_t DefaultAppPort = 7777;
inline constexpr char DefaultConnectionKey[] = "Pelmix";

// Belongs to one thread, on which every event is raised: inside `Poll()`, or posted to `events`.
class LiteNetClient {
public:
    explicit LiteNetClient(std::string connectionKey);
    LiteNetClient(std::string connectionKey, Executor& events);

    // Nothing while connected. A failed attempt ends in OnDisconnected, at the latest after 5 s.
    void Connect(const std::string& ip, std::uint16_t port);
    // OnDisconnected follows if there was a connection; an attempt is given up without an event.
    void Disconnect();
    // Without an executor, call it every frame: it also answers the server's pings. With one it does nothing.
    void Poll(std::chrono::milliseconds wait = {}) { _netManager.Poll(wait); }

    bool IsConnected() const { return _server && _server->IsConnected(); }
    // Milliseconds; 0 when not connected.
    int GetRTT() const { return IsConnected() ? _server->RoundTripMs() : 0; }

    // Frames the payload and sends it at once. Nothing when it is empty or there is no connection.
    void SendReliable(std::string_view payload);

    Event<> OnConnected;
    Event<> OnDisconnected;
    Event<std::string_view> OnDataReceived;  // One payload, without its frame.

private:
    NetEvents Handlers();

    // Expires with the client, so that events still on their way to the executor are dropped.
    std::shared_ptr<char> _alive = std::make_shared<char>();
    PeerPtr _attempt;
    PeerPtr _server;
    PeerPtr _closing;
    NetHost _netManager;
};

}  // namespace pelmix
