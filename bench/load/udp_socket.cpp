/*
 * Exchanges datagrams between ports of the loopback address, through a socket whose own port the
 * kernel picks when it is built.
 */
#include "bench/load/udp_socket.h"

#include <netinet/in.h>

#include "bench/load/require.h"

namespace pelmix::bench {
namespace {

sockaddr_in Loopback(uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

sockaddr* Generic(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

}  // namespace

UdpSocket::UdpSocket() : _socket(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    // Port 0 asks for a free port; getsockname then overwrites the address with the real one, for
    // _port.
    Require(bind(Handle(), Generic(address), size) == 0 && getsockname(Handle(), Generic(address), &size) == 0,
            "cannot bind a UDP socket");
    _port = ntohs(address.sin_port);
}

void UdpSocket::Send(uint16_t port, std::string_view bytes) const {
    sockaddr_in address = Loopback(port);
    sendto(Handle(), bytes.data(), bytes.size(), 0, Generic(address), sizeof address);
}

std::optional<UdpSocket::Datagram> UdpSocket::Receive() const {
    // Shared by all sockets of the thread; 65536 bytes hold the largest UDP payload whole.
    thread_local char buffer[1 << 16];
    sockaddr_in address{};
    socklen_t size = sizeof address;
    const ssize_t count = recvfrom(Handle(), buffer, sizeof buffer, 0, Generic(address), &size);
    // An empty datagram has a count of 0 and is still returned; an error, such as nothing waiting,
    // gives none.
    if (count < 0) return std::nullopt;
    return Datagram{ntohs(address.sin_port), {buffer, static_cast<size_t>(count)}};
}

}  // namespace pelmix::bench
