// The datagrams that ENet sends during one turn of a transport thread, handed to the kernel together.
//
// ENet sends each datagram with a call of its own, through `enet_socket_send`, which the transport provides in its
// place. While a thread has a batch open, each datagram is copied into it, and the batch gives them to the kernel with
// one `sendmmsg` a socket when it closes. The sockets of one listening host share their address and port, so the
// datagrams of all of them may leave through one: the bytes on the wire, their source and their destination are those
// that each socket would have sent. Outside a batch a datagram is sent at once, as ENet would.
//
// A datagram of acknowledgements alone, such as ENet sends for what it has just read before the answer is written,
// goes into the next datagram for the same peer in the batch, when the two fit in the socket's limit: ENet itself puts
// a peer's acknowledgements in front of its other commands, and the other side reads them as it would have read both.
#pragma once

#include <enet/enet.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace pelmix {

class Descriptor;

// What a thread's open batch holds at most; a fuller batch is sent before the next datagram is taken.
inline constexpr std::size_t BatchDatagrams = 64;
inline constexpr std::size_t BatchBytes = 96 << 10;

// A connecting socket's datagram of acknowledgements alone, kept back until `Due`.
struct HeldAcknowledgements {
    std::string Bytes;  // Empty while nothing is held.
    ENetAddress To{};
    std::chrono::steady_clock::time_point Due;

    bool Holds() const { return !Bytes.empty(); }
};

// Opens the calling thread's batch for as long as it lives, and sends what the batch holds when it ends. Batches do
// not nest: an inner one leaves the outer one open.
class SendBatch {
public:
    // A transport thread's batch holds any datagram, since the thread alone closes its sockets. Another thread, which
    // sends in the transport's place while it sleeps, holds only those that leave through a sender, which the batch
    // keeps open; the rest leave at once, since their socket may be closed meanwhile.
    enum class Holding { Any, ThroughSendersOnly };

    explicit SendBatch(Holding holding = Holding::Any);
    ~SendBatch();
    SendBatch(const SendBatch&) = delete;
    SendBatch& operator=(const SendBatch&) = delete;

    // What ENet sends from `socket` until the next call leaves through `sender`, a socket of the same address and port,
    // when it is given. Acknowledgements go into a later datagram only while the two come to no more than `foldLimit`
    // bytes, which must not pass the smallest datagram limit of the socket's peers; 0 keeps every datagram apart.
    static void Through(ENetSocket socket, const std::shared_ptr<const Descriptor>& sender, std::size_t foldLimit = 0);
    // The same for a connecting socket, which keeps its acknowledgements in `held` for up to `hold` while the thread's
    // own batch is open (a thread that sends in the transport's place holds none).
    static void Through(ENetSocket socket, std::size_t foldLimit, HeldAcknowledgements& held,
                        std::chrono::microseconds hold);
    // Puts what `socket` holds in the thread's batch, or sends it at once without one.
    static void Release(ENetSocket socket, HeldAcknowledgements& held);
    // Sends what the thread's batch holds now.
    static void Send();

    // The calls into the kernel that the thread's batches made, and the datagrams that they carried.
    static std::uint64_t Calls();
    static std::uint64_t Datagrams();
    // The datagrams of acknowledgements that went into others on the calling thread since the last call, which ENet
    // counted as sent.
    static std::uint64_t TakeFolded();

private:
    bool _outermost;
};

}  // namespace pelmix
