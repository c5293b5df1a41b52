#include "platform/net/send_batch.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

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

struct Batch {
    ENetSocket Current = ENET_SOCKET_NULL;
    std::shared_ptr<const Descriptor> CurrentSender;
    // The senders that the datagrams wait for, kept alive until they have left.
    std::array<std::shared_ptr<const Descriptor>, BatchDatagrams> Senders;
    std::array<int, BatchDatagrams> Fds{};
    std::array<sockaddr_in, BatchDatagrams> Addresses{};
    std::array<iovec, BatchDatagrams> Pieces{};
    std::array<mmsghdr, BatchDatagrams> Messages{};
    std::size_t Count = 0;
    std::size_t Used = 0;
    SendBatch::Holding Holds = SendBatch::Holding::Any;
    const std::unique_ptr<char[]> Bytes = std::make_unique_for_overwrite<char[]>(BatchBytes);

    void Send() {
        for (std::size_t first = 0; first < Count;) {
            std::size_t end = first + 1;
            while (end < Count && Fds[end] == Fds[first]) ++end;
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

    int Take(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, std::size_t count) {
        std::size_t length = 0;
        for (std::size_t i = 0; i < count; ++i) length += buffers[i].dataLength;
        const bool through = socket == Current && CurrentSender;
        if (length > BatchBytes || !address || (!through && Holds == SendBatch::Holding::ThroughSendersOnly)) {
            return SendAtOnce(socket, address, buffers, count);
        }
        if (Count == BatchDatagrams || Used + length > BatchBytes) Send();
        char* const start = Bytes.get() + Used;
        for (std::size_t i = 0, at = 0; i < count; at += buffers[i].dataLength, ++i) {
            std::memcpy(start + at, buffers[i].data, buffers[i].dataLength);
        }
        Senders[Count] = through ? CurrentSender : nullptr;
        Fds[Count] = through ? CurrentSender->Get() : socket;
        Addresses[Count] = SocketAddress(*address);
        Pieces[Count] = {.iov_base = start, .iov_len = length};
        Messages[Count] = {.msg_hdr = {.msg_name = &Addresses[Count],
                                       .msg_namelen = sizeof(sockaddr_in),
                                       .msg_iov = &Pieces[Count],
                                       .msg_iovlen = 1},
                           .msg_len = 0};
        ++Count;
        Used += length;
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
    open = nullptr;
}

void SendBatch::Through(ENetSocket socket, const std::shared_ptr<const Descriptor>& sender) {
    if (!open) return;
    open->Current = socket;
    open->CurrentSender = sender;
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

}  // namespace pelmix

// ENet sends every datagram through this; the transport's definition takes the place of the library's own.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers,
                                std::size_t count) {
    if (!pelmix::open) return pelmix::SendAtOnce(socket, address, buffers, count);
    return pelmix::open->Take(socket, address, buffers, count);
}
