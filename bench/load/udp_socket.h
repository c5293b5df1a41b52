// A bare UDP socket on a free port of the loopback address, which never blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/descriptor.h"

namespace pelmix::bench {

class UdpSocket {
public:
    struct Datagram {
        uint16_t From;
        std::string_view Bytes;  // Valid until this thread receives again.
    };

    UdpSocket();

    int Handle() const { return _socket.Get(); }
    uint16_t Port() const { return _port; }

    void Send(uint16_t port, std::string_view bytes) const;
    std::optional<Datagram> Receive() const;

private:
    const Descriptor _socket;
    uint16_t _port = 0;
};

}  // namespace pelmix::bench
