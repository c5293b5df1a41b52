// The datagrams that a transport thread reads from one socket, taken from the kernel together.
//
// ENet reads each datagram with a call of its own, through `enet_socket_receive`, and then one more that finds the
// socket empty. The transport provides that function in the library's place. While a thread serves a socket, one
// `recvmmsg` takes what waits on it, up to a store's worth, and ENet is handed the datagrams one by one; a call that
// found fewer than the store holds tells that the socket was empty, without another call. Any other read is ENet's own.
#pragma once

#include <enet/enet.h>

#include <cstddef>
#include <cstdint>

namespace pelmix {

// What one call takes from a socket at most, and the largest datagram that ENet reads.
inline constexpr std::size_t ReceiveBatchDatagrams = 16;
inline constexpr std::size_t ReceiveBatchDatagramBytes = ENET_PROTOCOL_MAXIMUM_MTU;

// Serves the calling thread's reads of `socket` from its store for as long as it lives. ENet may stop reading before
// it has taken all that the store holds (after an event that it hands over at once): the caller then lets it read
// again while `Holds()`, since the socket's readiness no longer tells of them. Whatever is still held at the end is
// lost, as on the way; ENet sends again what must arrive.
class ReceiveBatch {
public:
    // With `stamps`, each datagram's arrival is taken from the kernel's note, for `LastArrival`.
    explicit ReceiveBatch(ENetSocket socket, bool stamps = false);
    ~ReceiveBatch();
    ReceiveBatch(const ReceiveBatch&) = delete;
    ReceiveBatch& operator=(const ReceiveBatch&) = delete;

    // Whether datagrams taken from the socket still wait to be read.
    bool Holds() const;

    // The calls into the kernel that the thread's batches made, and the datagrams that they took.
    static std::uint64_t Calls();
    static std::uint64_t Datagrams();
};

}  // namespace pelmix
