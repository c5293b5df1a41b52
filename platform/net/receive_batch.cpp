/*
 * Stands between ENet and the socket: `enet_socket_receive` looks at the calling thread's
 * `reading` pointer and answers from the store behind it when the socket matches, or else with a
 * plain `recvmsg`. A `ReceiveBatch` sets that pointer when made and clears it when destroyed,
 * while the store itself stays with the thread for the next batch. `Read` hands out one datagram
 * at a time and calls `Fill` once the store has run out. Store, pointer and last arrival belong to
 * each thread; only the two counters are shared.
 */
#include "platform/net/receive_batch.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "platform/net/host.h"

namespace pelmix {
namespace {

// Relaxed order is enough for both counters, since no other data is read on the strength of them.
std::atomic<std::uint64_t> calls = 0;
std::atomic<std::uint64_t> datagrams = 0;
thread_local std::optional<std::chrono::system_clock::time_point> lastArrival;

// Room for one note with its header and padding, not just for the `timespec`.
constexpr std::size_t StampBytes = CMSG_SPACE(sizeof(timespec));

std::optional<std::chrono::system_clock::time_point> StampOf(msghdr& message) {
    for (cmsghdr* note = CMSG_FIRSTHDR(&message); note; note = CMSG_NXTHDR(&message, note)) {
        if (note->cmsg_level == SOL_SOCKET && note->cmsg_type == SCM_TIMESTAMPNS) {
            timespec at{};
            // Copied out rather than read through a cast pointer, as the note's data need not be
            // aligned for a `timespec`.
            std::memcpy(&at, CMSG_DATA(note), sizeof at);
            return std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(at.tv_sec) +
                                                                                std::chrono::nanoseconds(at.tv_nsec)));
        }
    }
    return std::nullopt;
}

// An ENetBuffer is laid out as an iovec on this system.
static_assert(sizeof(ENetBuffer) == sizeof(iovec) && offsetof(ENetBuffer, data) == offsetof(iovec, iov_base) &&
              offsetof(ENetBuffer, dataLength) == offsetof(iovec, iov_len));

void Tell(ENetAddress* address, const sockaddr_in& from) {
    if (!address) return;
    address->host = from.sin_addr.s_addr;  // ENet keeps it in network order.
    address->port = ntohs(from.sin_port);
}

// As ENet's own: the bytes read, 0 when nothing waits, -1 on an error or for a datagram that did not fit.
int ReadOne(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers, std::size_t count) {
    sockaddr_in from{};
    msghdr message{};
    if (address) {
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
    }
    message.msg_iov = reinterpret_cast<iovec*>(buffers);
    message.msg_iovlen = count;
    const ssize_t got = recvmsg(socket, &message, MSG_NOSIGNAL);
    if (got < 0) return errno == EWOULDBLOCK || errno == EAGAIN ? 0 : -1;
    if (message.msg_flags & MSG_TRUNC) return -1;
    Tell(address, from);
    return static_cast<int>(got);
}

struct Store {
    ENetSocket Socket = ENET_SOCKET_NULL;
    bool Stamps = false;
    std::size_t Count = 0;
    std::size_t Next = 0;
    bool Emptied = false;  // The last call took fewer than there is room for.
    std::array<sockaddr_in, ReceiveBatchDatagrams> From{};
    std::array<iovec, ReceiveBatchDatagrams> Pieces{};
    std::array<mmsghdr, ReceiveBatchDatagrams> Messages{};
    // The CMSG macros read these bytes as a `cmsghdr`, and a plain char array would not promise
    // its alignment.
    struct alignas(cmsghdr) Note {
        char Bytes[StampBytes];
    };
    std::array<Note, ReceiveBatchDatagrams> Notes{};
    const std::unique_ptr<char[]> Bytes =
        std::make_unique_for_overwrite<char[]>(ReceiveBatchDatagrams * ReceiveBatchDatagramBytes);

    bool Holds() const { return Next < Count; }

    // With five datagrams waiting, the first read takes all five from the kernel and returns one,
    // the next four come from the store, and the sixth returns 0 without a system call. That uses
    // up `Emptied`, so a seventh asks the kernel again. After a full store of 16, the seventeenth
    // read goes straight to the kernel.
    int Read(ENetAddress* address, ENetBuffer* buffers, std::size_t count) {
        if (!Holds()) {
            if (std::exchange(Emptied, false)) return 0;
            const int taken = Fill();
            if (taken <= 0) return taken;
        }
        mmsghdr& message = Messages[Next];
        const std::size_t length = message.msg_len;
        const char* bytes = Bytes.get() + Next * ReceiveBatchDatagramBytes;
        const sockaddr_in& from = From[Next];
        // Moves on before the checks below, so a datagram that is refused with -1 is used up and
        // cannot block those behind it.
        ++Next;
        // A datagram without a note clears the time of the one before, instead of passing it off
        // as its own.
        if (Stamps) lastArrival = StampOf(message.msg_hdr);
        if (message.msg_hdr.msg_flags & MSG_TRUNC) return -1;
        std::size_t copied = 0;
        for (std::size_t i = 0; i < count && copied < length; ++i) {
            // Spreads the datagram over ENet's buffers in order: 1000 bytes into two buffers of
            // 600 go as 600 and 400.
            const std::size_t piece = std::min(buffers[i].dataLength, length - copied);
            std::memcpy(buffers[i].data, bytes + copied, piece);
            copied += piece;
        }
        if (copied < length) return -1;  // ENet's buffers are smaller than the datagram.
        Tell(address, from);
        return static_cast<int>(length);
    }

    // The datagrams taken, 0 when nothing waits, -1 on an error.
    int Fill() {
        for (std::size_t i = 0; i < ReceiveBatchDatagrams; ++i) {
            Pieces[i] = {.iov_base = Bytes.get() + i * ReceiveBatchDatagramBytes, .iov_len = ReceiveBatchDatagramBytes};
            // Set up afresh for each call, because the kernel overwrites the name and control
            // lengths and the flags with what it found.
            Messages[i] = {.msg_hdr = {.msg_name = &From[i],
                                       .msg_namelen = sizeof(sockaddr_in),
                                       .msg_iov = &Pieces[i],
                                       .msg_iovlen = 1,
                                       .msg_control = Stamps ? Notes[i].Bytes : nullptr,
                                       .msg_controllen = Stamps ? StampBytes : 0},
                           .msg_len = 0};
        }
        int taken = 0;
        // A call broken off by a signal is made again, and each try counts in `calls`. On any
        // other failure `Count` and `Next` stay equal, so the store still holds nothing.
        do {
            taken = recvmmsg(Socket, Messages.data(), ReceiveBatchDatagrams, MSG_DONTWAIT, nullptr);
            calls.fetch_add(1, std::memory_order_relaxed);
        } while (taken < 0 && errno == EINTR);
        if (taken < 0) return errno == EWOULDBLOCK || errno == EAGAIN ? 0 : -1;
        datagrams.fetch_add(static_cast<std::uint64_t>(taken), std::memory_order_relaxed);
        Count = static_cast<std::size_t>(taken);
        Next = 0;
        Emptied = Count < ReceiveBatchDatagrams;
        return taken;
    }
};

// Made for a thread when it first reads through one, so that threads that never do hold none.
thread_local std::unique_ptr<Store> kept;
thread_local Store* reading = nullptr;

}  // namespace

// A thread can have one batch at a time: a second would take over the same store, and its end
// would clear `reading` for the first. The store is reset since it may last have served another
// socket. `stamps` only makes room for the notes; the kernel adds them where the socket has
// SO_TIMESTAMPNS on.
ReceiveBatch::ReceiveBatch(ENetSocket socket, bool stamps) {
    if (!kept) kept = std::make_unique<Store>();
    reading = kept.get();
    reading->Socket = socket;
    reading->Stamps = stamps;
    lastArrival.reset();
    reading->Count = reading->Next = 0;
    reading->Emptied = false;
}

ReceiveBatch::~ReceiveBatch() {
    lastArrival.reset();
    reading->Socket = ENET_SOCKET_NULL;
    reading->Count = reading->Next = 0;
    reading = nullptr;
}

bool ReceiveBatch::Holds() const {
    // Looks at the calling thread's store, so it must be asked on the thread that made the batch,
    // as the destructor must run there.
    return reading->Holds();
}

std::uint64_t ReceiveBatch::Calls() {
    return calls.load(std::memory_order_relaxed);
}

std::uint64_t ReceiveBatch::Datagrams() {
    return datagrams.load(std::memory_order_relaxed);
}

std::optional<std::chrono::system_clock::time_point> LastArrival() {
    // Empty outside a batch, and within one until a stamped datagram has been read.
    return lastArrival;
}

}  // namespace pelmix

// ENet reads every datagram through this; the transport's definition takes the place of the library's own.
extern "C" int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers, std::size_t count) {
    // A thread may read another socket while a batch is open; comparing sockets keeps it from
    // being given this one's datagrams.
    if (!pelmix::reading || pelmix::reading->Socket != socket) return pelmix::ReadOne(socket, address, buffers, count);
    return pelmix::reading->Read(address, buffers, count);
}
