#include "platform/net/host.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/net/net_loop.h"

namespace pelmix {
namespace {

// ENet walks all the peers of a socket for every batch that it sends or receives, so a port is served by many small
// sockets, over which the kernel spreads the clients. A packet then costs the same however many are connected.
constexpr std::size_t PeersPerSocket = 256;
constexpr std::size_t SpareSlots = 32;
constexpr int ListenerBufferBytes = 1 << 20;

bool SharePort(const NetSocket& socket) {
    const int on = 1;
    return setsockopt(socket.Host->socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) == 0;
}

// The first socket shares its port only once it is bound, so that the port of another server counts as taken.
bool Bind(const NetSocket& socket, const ENetAddress& address, bool isFirst) {
    const auto bind = [&] { return enet_socket_bind(socket.Host->socket, &address) == 0; };
    return isFirst ? bind() && SharePort(socket) : SharePort(socket) && bind();
}

bool HasAddress(const sockaddr& candidate, const std::string& text) {
    in6_addr wanted{};
    if (inet_pton(candidate.sa_family, text.c_str(), &wanted) != 1) {
        return false;
    }
    if (candidate.sa_family == AF_INET) {
        return std::memcmp(&reinterpret_cast<const sockaddr_in&>(candidate).sin_addr, &wanted, sizeof(in_addr)) == 0;
    }
    return std::memcmp(&reinterpret_cast<const sockaddr_in6&>(candidate).sin6_addr, &wanted, sizeof wanted) == 0;
}

}  // namespace

std::string_view ToString(DisconnectReason reason) {
    constexpr std::string_view Names[] = {"ConnectionFailed", "UnknownHost",           "ConnectionRejected",
                                          "Timeout",          "RemoteConnectionClose", "DisconnectPeerCalled"};
    return Names[static_cast<std::size_t>(reason)];
}

NetHost::NetHost(NetSettings settings, NetEvents events) : _settings(std::move(settings)), _events(std::move(events)) {
    for (int i = 0; i < std::max(_settings.Threads, 1); ++i) {
        _loops.push_back(std::make_unique<NetLoop>(_settings, _events, _connectedCount, _loops, _loops.size()));
    }
    for (const auto& loop : _loops) {
        loop->Start();
    }
}

bool NetHost::SharesLoad() const {
    return _loops.size() > 1 && _settings.Sharing.Enabled;
}

// Sockets start on the first thread, which hands them on as the traffic grows.
NetLoop& NetHost::LoopFor(std::size_t socket) {
    return *_loops[SharesLoad() ? 0 : socket % _loops.size()];
}

NetHost::~NetHost() {
    Stop();
}

bool NetHost::Listen(const std::string& address, std::uint16_t port) {
    ENetAddress local{.host = ENET_HOST_ANY, .port = port};
    if (enet_address_set_host_ip(&local, address.c_str()) != 0) {
        throw std::runtime_error("\"" + address + "\" is not an IPv4 address");
    }
    const std::size_t count = std::max(_loops.size(), (_settings.MaxPeers + PeersPerSocket - 1) / PeersPerSocket);
    const std::size_t slots = _settings.MaxPeers / count * 3 / 2 + SpareSlots;  // The spread is not quite even.

    std::vector<std::unique_ptr<NetSocket>> sockets;
    while (sockets.size() < count) {
        auto socket = std::make_unique<NetSocket>(slots, _settings, true);
        if (!Bind(*socket, local, sockets.empty()) || enet_socket_get_address(socket->Host->socket, &local) != 0) {
            return false;
        }
        enet_socket_set_option(socket->Host->socket, ENET_SOCKOPT_RCVBUF, ListenerBufferBytes);
        enet_socket_set_option(socket->Host->socket, ENET_SOCKOPT_SNDBUF, ListenerBufferBytes);
        sockets.push_back(std::move(socket));
    }
    _port = local.port;
    // Each socket may send through the first, which they all outlive.
    const auto sender = std::make_shared<const Descriptor>(fcntl(sockets.front()->Host->socket, F_DUPFD_CLOEXEC, 0));
    for (const auto& socket : sockets) {
        socket->Sender = sender;
    }
    for (std::size_t i = 0; i < count; ++i) {
        LoopFor(i).Adopt(sockets[i]);
    }
    return true;
}

PeerPtr NetHost::Connect(const std::string& address, std::uint16_t port) {
    NetLoop& loop = LoopFor(_nextLoop++);
    ENetAddress remote{.host = ENET_HOST_ANY, .port = port};
    if (enet_address_set_host(&remote, address.c_str()) != 0) {
        auto link = std::make_shared<Link>(loop.ControlBox(), remote);
        link->CurrentState = Link::State::Ended;
        loop.ControlBox()->Post({.What = NetCommand::Kind::Unresolved, .Target = link});
        return link;
    }

    auto socket = std::make_unique<NetSocket>(1, _settings, false);
    auto link = std::make_shared<Link>(socket->Box, remote);
    link->Socket = socket.get();
    link->Transport = enet_host_connect(socket->Host, &remote, _settings.Channels, KeyDigest(_settings.ConnectionKey));
    if (!link->Transport) {
        throw std::bad_alloc();
    }
    socket->Slots.front() = {.Holder = link, .Since = enet_time_get()};
    if (!loop.Adopt(socket)) {
        link->Socket = nullptr;
        link->Transport = nullptr;
        link->CurrentState = Link::State::Ended;
    }
    return link;
}

void NetHost::Poll(std::chrono::milliseconds wait) {
    if (_settings.Threads == 0) {
        _loops.front()->Turn(wait);
    }
}

void NetHost::Flush() {
    if (_settings.Threads == 0) {
        _loops.front()->Flush();
    }
}

void NetHost::Stop() {
    for (const auto& loop : _loops) {
        loop->RequestStop();
    }
    for (const auto& loop : _loops) {
        loop->Stop();
    }
}

std::vector<std::size_t> NetHost::WaitingPerThread() const {
    std::vector<std::size_t> counts;
    for (const auto& loop : _loops) {
        counts.push_back(loop->Waiting());
    }
    return counts;
}

std::vector<std::size_t> NetHost::SocketsPerThread() const {
    std::vector<std::size_t> counts;
    for (const auto& loop : _loops) {
        counts.push_back(loop->Sockets());
    }
    return counts;
}

std::uint64_t NetHost::HandOvers() const {
    std::uint64_t total = 0;
    for (const auto& loop : _loops) {
        total += loop->HandOvers();
    }
    return total;
}

DatagramCounts NetHost::Datagrams() const {
    DatagramCounts total;
    for (const auto& loop : _loops) {
        const DatagramCounts counts = loop->Datagrams();
        total.Sent += counts.Sent;
        total.Received += counts.Received;
        total.SentBytes += counts.SentBytes;
        total.ReceivedBytes += counts.ReceivedBytes;
    }
    return total;
}

bool IsLocalAddress(const std::string& address) {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot list the network interfaces");
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> interfaces(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && (entry->ifa_flags & IFF_UP) != 0 && HasAddress(*entry->ifa_addr, address)) {
            return true;
        }
    }
    return false;
}

}  // namespace pelmix
