// The server's end of the app protocol: listens, admits the clients that hold the key, and takes their frames off.
#pragma once

#include "platform/net/host.h"

namespace pelmix {

// Start and stop it from one thread.
class LiteNetServer {
public:
    // Raised on the transport's threads, each peer's in order; any may be left empty.
    struct Events {
        std::function<void(const PeerPtr&)> OnClientConnected;
        std::function<void(const PeerPtr&, DisconnectReason)> OnClientDisconnected;
        std::function<void(const PeerPtr&, std::string payload)> OnDataReceived;
    };

    static constexpr char AnyAddress[] = "0.0.0.0";

    // `settings.Threads` must be at least 1.
    LiteNetServer(NetSettings settings, Events events);

    // Listens on every interface. False, after the reason has been logged, when it cannot.
    bool StartServer(std::uint16_t port);
    // Listens only on the address of the first network card and, unless it is empty, on that of the second.
    bool StartServer(const std::string& ip1Gb, const std::string& ip10Gb, std::uint16_t port);
    // Tells every peer that the server disconnects. No event comes afterwards.
    void StopAll();

    std::uint16_t Port() const { return _port; }
    std::size_t ConnectedPeersCount() const;
    std::string GetPerNicStats() const;
    // For each thread of the transport, the sends that it has not taken up yet.
    std::vector<std::size_t> WaitingPerThread() const;

    static bool HasLocalIp(const std::string& ip);

private:
    std::unique_ptr<NetHost> BuildManager() const;
    std::unique_ptr<NetHost> CreateAndStartAny(std::uint16_t port, std::string_view label);
    std::unique_ptr<NetHost> CreateAndStart(const std::string& ip, std::uint16_t port, std::string_view label);

    const NetSettings _settings;
    const Events _events;
    std::uint16_t _port = 0;
    std::unique_ptr<NetHost> _mgr1Gb;
    std::unique_ptr<NetHost> _mgr10Gb;
    std::unique_ptr<NetHost> _mgrLocal;
};

}  // namespace pelmix
