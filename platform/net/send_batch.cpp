#include "platform/net/send_batch.h"

#include <enet/protocol.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/net/descriptor.h"

namespace pelmix {
namespace {

std::atomic<std::uint64_t> calls = 0;
std::atomic<std::uint64_t> datagrams = 0;

sockaddr_in SocketAddress(const ENetAddress& address) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(address.port);
    to.sin_addr.s_addr = address.host;  // ENet keeps it in network order.
    return to;
}

// As ENet's own: the bytes sent, 0 when the socket would block, -1 on an error.
int SendAtOnce(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, std::size_t count) {
    sockaddr_in to{};
    msghdr message{};
    if (address) {
        to = SocketAddress(*address);
        message.msg_name = &to;
        message.msg_namelen = sizeof to;
    }
    // An ENetBuffer is laid out as an iovec on this system.
    message.msg_iov = reinterpret_cast<iovec*>(const_cast<ENetBuffer*>(buffers));
    message.msg_iovlen = count;
    const ssize_t sent = sendmsg(socket, &message, MSG_NOSIGNAL);
    if (sent < 0) return errno == EWOULDBLOCK || errno == EAGAIN ? 0 : -1;
    return static_cast<int>(sent);
}

static_assert(sizeof(ENetBuffer) == sizeof(iovec) && offsetof(ENetBuffer, data) == offsetof(iovec, iov_base) &&
              offsetof(ENetBuffer, dataLength) == offsetof(iovec, iov_len));

// ENet's datagram starts with the id that the other side gave the peer, with the header's flags and the session in its
// top bits, and the time it was sent when its flag says so; its commands follow.
constexpr std::size_t ShortHeader = sizeof(enet_uint16);
constexpr std::size_t AcknowledgementBytes = sizeof(ENetProtocolAcknowledge);
constexpr enet_uint16 HeaderFlags = ENET_PROTOCOL_HEADER_FLAG_COMPRESSED | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME;

enet_uint16 PeerField(const char* datagram) {
    enet_uint16 field = 0;
    std::memcpy(&field, datagram, sizeof field);
    return ENET_NET_TO_HOST_16(field);
}

// Whether the datagram holds acknowledgements alone, in the short header of a host without a checksum or compression.
bool IsAcknowledgementsOnly(const char* datagram, std::size_t length) {
    if (length <= ShortHeader || (length - ShortHeader) % AcknowledgementBytes != 0) return false;
    if ((PeerField(datagram) & HeaderFlags) != 0) return false;
    for (std::size_t at = ShortHeader; at < length; at += AcknowledgementBytes) {
        if ((static_cast<enet_uint8>(datagram[at]) & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_ACKNOWLEDGE) {
            return false;
        }
    }
    return true;
}

// Where a datagram's commands start.
std::size_t HeaderBytes(const char* datagram) {
    return PeerField(datagram) & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? sizeof(ENetProtocolHeader) : ShortHeader;
}

thread_local std::uint64_t folded = 0;

struct Batch {
    ENetSocket Current = ENET_SOCKET_NULL;
    std::shared_ptr<const Descriptor> CurrentSender;
    std::size_t CurrentFoldLimit = 0;
    HeldAcknowledgements* CurrentHeld = nullptr;
    std::chrono::microseconds CurrentHold{0};
    // The senders that the datagrams wait for, kept alive until they have left.
    std::array<std::shared_ptr<const Descriptor>, BatchDatagrams> Senders;
    std::array<int, BatchDatagrams> Fds{};
    std::array<sockaddr_in, BatchDatagrams> Addresses{};
    std::array<iovec, BatchDatagrams> Pieces{};
    // A datagram of acknowledgements alone may yet go into a later one to the same peer; one that did is not sent.
    std::array<bool, BatchDatagrams> AcknowledgesOnly{};
    std::array<bool, BatchDatagrams> Folded{};
    std::array<mmsghdr, BatchDatagrams> Messages{};
    std::size_t Count = 0;
    std::size_t Used = 0;
    SendBatch::Holding Holds = SendBatch::Holding::Any;
    const std::unique_ptr<char[]> Bytes = std::make_unique_for_overwrite<char[]>(BatchBytes);

    void Send() {
        std::size_t live = 0;
        for (std::size_t i = 0; i < Count; ++i) {
            if (Folded[i]) continue;
            Fds[live] = Fds[i];
            Messages[live] = {.msg_hdr = {.msg_name = &Addresses[i],
                                          .msg_namelen = sizeof(sockaddr_in),
                                          .msg_iov = &Pieces[i],
                                          .msg_iovlen = 1},
                              .msg_len = 0};
            ++live;
        }
        for (std::size_t first = 0; first < live;) {
            std::size_t end = first + 1;
            while (end < live && Fds[end] == Fds[first]) ++end;
            SendRun(first, end);
            first = end;
        }
        for (std::size_t i = 0; i < Count; ++i) Senders[i].reset();
        Count = 0;
        Used = 0;
    }

    // Datagrams that the kernel refuses are lost, as on the way: ENet sends again what must arrive.
    void SendRun(std::size_t first, std::size_t end) {
        while (first < end) {
            const int sent = sendmmsg(Fds[first], &Messages[first], static_cast<unsigned>(end - first), MSG_NOSIGNAL);
            calls.fetch_add(1, std::memory_order_relaxed);
            if (sent > 0) datagrams.fetch_add(static_cast<std::uint64_t>(sent), std::memory_order_relaxed);
            if (sent < 0 && errno == EINTR) continue;
            first += sent > 0 ? static_cast<std::size_t>(sent) : 1;
        }
    }

    // The datagram of acknowledgements alone, held for the same peer, that one of `length` bytes can take in.
    std::size_t FoldableInto(int fd, const sockaddr_in& to, const ENetBuffer* buffers, std::size_t count,
                             std::size_t length) const {
        if (length + AcknowledgementBytes > CurrentFoldLimit || count == 0 || buffers[0].dataLength < ShortHeader) {
            return Count;
        }
        const enet_uint16 peer = PeerField(static_cast<const char*>(buffers[0].data));
        if (peer & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return Count;
        for (std::size_t i = Count; i-- > 0;) {
            if (!AcknowledgesOnly[i] || Folded[i] || Fds[i] != fd || Addresses[i].sin_port != to.sin_port ||
                Addresses[i].sin_addr.s_addr != to.sin_addr.s_addr) {
                continue;
            }
            const char* const held = static_cast<const char*>(Pieces[i].iov_base);
            const bool samePeer = (PeerField(held) & ~HeaderFlags) == (peer & ~HeaderFlags);
            return samePeer && length + Pieces[i].iov_len - ShortHeader <= CurrentFoldLimit ? i : Count;
        }
        return Count;
    }

    int Take(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, std::size_t count) {
        std::size_t length = 0;
        for (std::size_t i = 0; i < count; ++i) length += buffers[i].dataLength;
        if (CurrentHeld && socket == Current && Holds == SendBatch::Holding::Any && address) {
            if (Hold(*address, buffers, count, length)) return static_cast<int>(length);
            // Before the datagram, so that it takes the held acknowledgements in.
            Release(socket, *CurrentHeld);
        }
        return TakeDatagram(socket, address, buffers, count, length);
    }

    // Keeps a datagram of acknowledgements alone back, with those held already when they are for the same peer.
    bool Hold(const ENetAddress& to, const ENetBuffer* buffers, std::size_t count, std::size_t length) {
        if (length > CurrentFoldLimit || length < ShortHeader + AcknowledgementBytes) return false;
        std::array<char, ENET_PROTOCOL_MAXIMUM_MTU> bytes;
        for (std::size_t i = 0, at = 0; i < count; at += buffers[i].dataLength, ++i) {
            std::memcpy(bytes.data() + at, buffers[i].data, buffers[i].dataLength);
        }
        if (!IsAcknowledgementsOnly(bytes.data(), length)) return false;
        HeldAcknowledgements& held = *CurrentHeld;
        const bool joins = held.Holds() && held.To.host == to.host && held.To.port == to.port &&
                           PeerField(held.Bytes.data()) == PeerField(bytes.data()) &&
                           held.Bytes.size() + length - ShortHeader <= CurrentFoldLimit;
        if (joins) {
            held.Bytes.append(bytes.data() + ShortHeader, length - ShortHeader);
            ++folded;
            return true;
        }
        Release(Current, held);
        held.Bytes.assign(bytes.data(), length);
        held.To = to;
        held.Due = std::chrono::steady_clock::now() + CurrentHold;
        return true;
    }

    void Release(ENetSocket socket, HeldAcknowledgements& held) {
        if (!held.Holds()) return;
        const ENetBuffer buffer{.data = held.Bytes.data(), .dataLength = held.Bytes.size()};
        TakeDatagram(socket, &held.To, &buffer, 1, buffer.dataLength);
        held.Bytes.clear();
    }

    int TakeDatagram(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, std::size_t count,
                     std::size_t length) {
        const bool through = socket == Current && CurrentSender;
        if (length > BatchBytes || !address || (!through && Holds == SendBatch::Holding::ThroughSendersOnly)) {
            return SendAtOnce(socket, address, buffers, count);
        }
        const int fd = through ? CurrentSender->Get() : socket;
        const sockaddr_in to = SocketAddress(*address);
        std::size_t into = FoldableInto(fd, to, buffers, count, length);
        // Its acknowledgements, when it takes in a held datagram's.
        const std::size_t taken = into < Count ? Pieces[into].iov_len - ShortHeader : 0;
        if (Count == BatchDatagrams || Used + length + taken > BatchBytes) {
            Send();
            into = Count;
        }
        char* const start = Bytes.get() + Used;
        char* const own = into < Count ? start + taken : start;
        for (std::size_t i = 0, at = 0; i < count; at += buffers[i].dataLength, ++i) {
            std::memcpy(own + at, buffers[i].data, buffers[i].dataLength);
        }
        std::size_t total = length;
        if (into < Count) {
            // ENet too puts a peer's acknowledgements before the rest: the header, the held ones, then its own.
            const std::size_t header = HeaderBytes(own);
            std::memmove(start, own, header);
            std::memcpy(start + header, static_cast<const char*>(Pieces[into].iov_base) + ShortHeader, taken);
            Folded[into] = true;
            total += taken;
            ++folded;
        }
        Senders[Count] = through ? CurrentSender : nullptr;
        Fds[Count] = fd;
        Addresses[Count] = to;
        Pieces[Count] = {.iov_base = start, .iov_len = total};
        AcknowledgesOnly[Count] = IsAcknowledgementsOnly(start, total);
        Folded[Count] = false;
        ++Count;
        Used += total;
        return static_cast<int>(length);
    }
};

// Made for a thread when it first opens one, so that threads that never do hold none.
thread_local std::unique_ptr<Batch> kept;
thread_local Batch* open = nullptr;

}  // namespace

SendBatch::SendBatch(Holding holding) : _outermost(open == nullptr) {
    if (!_outermost) return;
    if (!kept) kept = std::make_unique<Batch>();
    open = kept.get();
    open->Holds = holding;
}

SendBatch::~SendBatch() {
    if (!_outermost) return;
    open->Send();
    open->Current = ENET_SOCKET_NULL;
    open->CurrentSender.reset();
    open->CurrentHeld = nullptr;
    open = nullptr;
}

void SendBatch::Through(ENetSocket socket, const std::shared_ptr<const Descriptor>& sender, std::size_t foldLimit) {
    if (!open) return;
    open->Current = socket;
    open->CurrentSender = sender;
    open->CurrentFoldLimit = foldLimit;
    open->CurrentHeld = nullptr;
}

void SendBatch::Through(ENetSocket socket, std::size_t foldLimit, HeldAcknowledgements& held,
                        std::chrono::microseconds hold) {
    if (!open) return;
    Through(socket, nullptr, foldLimit);
    open->CurrentHeld = &held;
    open->CurrentHold = hold;
}

void SendBatch::Release(ENetSocket socket, HeldAcknowledgements& held) {
    if (!held.Holds()) return;
    if (open && open->Holds == Holding::Any) return open->Release(socket, held);
    const ENetBuffer buffer{.data = held.Bytes.data(), .dataLength = held.Bytes.size()};
    SendAtOnce(socket, &held.To, &buffer, 1);
    held.Bytes.clear();
}

void SendBatch::Send() {
    if (open) open->Send();
}

std::uint64_t SendBatch::Calls() {
    return calls.load(std::memory_order_relaxed);
}

std::uint64_t SendBatch::Datagrams() {
    return datagrams.load(std::memory_order_relaxed);
}

std::uint64_t SendBatch::TakeFolded() {
    return std::exchange(folded, 0);
}

}  // namespace pelmix

// ENet sends every datagram through this; the transport's definition takes the place of the library's own.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers,
                                std::size_t count) {
    if (!pelmix::open) return pelmix::SendAtOnce(socket, address, buffers, count);
    return pelmix::open->Take(socket, address, buffers, count);
}
