// The client's end of the app protocol: one connection, polled from the main thread.
#pragma once

#include "platform/async/event.h"
#include "platform/net/host.h"

namespace pelmix {

// Where a client and a server meet unless their settings say otherwise. The key only keeps strangers' packets out.
inline constexpr std::uint16_t DefaultAppPort = 7777;
inline constexpr char DefaultConnectionKey[] = "Pelmix";

// Belongs to one thread; every event is raised inside Poll().
class LiteNetClient {
public:
    explicit LiteNetClient(std::string connectionKey);

    // Nothing while connected. A failed attempt ends in OnDisconnected, at the latest after 5 s.
    void Connect(const std::string& ip, std::uint16_t port);
    // OnDisconnected follows if there was a connection; an attempt is given up without an event.
    void Disconnect();
    // Call it every frame: it also answers the server's pings.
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

    PeerPtr _attempt;
    PeerPtr _server;
    PeerPtr _closing;
    NetHost _netManager;
};

}  // namespace pelmix
