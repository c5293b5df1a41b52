/*
 * Takes commands for a connection from any thread to the loop that serves its socket, and sets up
 * the ENet host beneath that socket. A link posts its sends and its end to the socket's mailbox,
 * which queues them and notifies the loop, or lets a send go out at once. One lock guards the
 * mailbox's owner, its queue and a socket on its way in, so a socket can change loops while others
 * post.
 */
#include "platform/net/link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libdeflate.h>
#include <sys/socket.h>

#include <system_error>
#include <utility>

#include "platform/net/net_loop.h"
#include "platform/net/send_batch.h"

namespace pelmix {
namespace {

std::uint64_t NextLinkId() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

// Runs before ENet looks at a datagram, which may ask for a connection.
int KeepOnePeerFree(ENetHost* host, ENetEvent*) {
    const auto& socket = *static_cast<const NetSocket*>(host->peers->data);
    // With 3 peers shown and the third in use, a fourth is shown, so that a newcomer finds a free
    // one. `Slots` keeps the full number, which `peerCount` no longer tells.
    const bool isLastTaken = host->peers[host->peerCount - 1].state != ENET_PEER_STATE_DISCONNECTED;
    if (isLastTaken && host->peerCount < socket.Slots.size()) {
        ++host->peerCount;
    }
    // Zero lets ENet go on to handle the datagram itself.
    return 0;
}

}  // namespace

NetSocket::NetSocket(std::size_t slots, const NetSettings& settings, bool listens)
    : Host(enet_host_create(nullptr, slots, settings.Channels, 0, 0)),
      Listens(listens),
      StampsArrivals(settings.StampsArrivals),
      AcknowledgementHold(listens || settings.Threads == 0 ? std::chrono::microseconds(0)
                                                           : settings.AcknowledgementHold),
      Box(std::make_shared<Mailbox>()),
      Slots(slots) {
    if (!Host) {
        throw std::system_error(errno, std::generic_category(), "cannot open a UDP socket");
    }
    FoldLimit = Host->mtu;
    if (StampsArrivals) {
        const int on = 1;
        setsockopt(Host->socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    }
    fcntl(Host->socket, F_SETFD, FD_CLOEXEC);
    Host->maximumPacketSize = settings.MaxMessageBytes;
    Host->maximumWaitingData = settings.MaxMessageBytes;
    Host->peers->data = this;  // A host has no such field of its own.
    Host->intercept = KeepOnePeerFree;
    HideUnusedPeers();
}

void NetSocket::HideUnusedPeers() {
    // Stops at the last peer in use: with peers 0 and 3 taken, four stay shown, the free ones
    // between them included. One always stays.
    while (Host->peerCount > 1 && Host->peers[Host->peerCount - 1].state == ENET_PEER_STATE_DISCONNECTED) {
        --Host->peerCount;
    }
}

// The order matters: held acknowledgements are released before the batch is sent, and both need
// the socket that `enet_host_destroy` closes.
NetSocket::~NetSocket() {
    SendBatch::Release(Host->socket, Held);
    SendBatch::Send();  // The thread's batch may hold datagrams for this socket.
    enet_host_destroy(Host);
}

void Mailbox::Post(NetCommand command) {
    std::unique_lock lock(_mutex);
    if (_closed) {
        if (command.What == NetCommand::Kind::Send) {
            // `Link::Send` counted the message before posting it, so a dropped one is taken off
            // again.
            --command.Target->Unconfirmed;
        }
        return;
    }
    // A closed mailbox never gets here, so its loop is still alive.
    NetLoop* const loop = _owner;
    // A send may skip the queue only when nothing waits, or it would overtake earlier commands,
    // and only when the socket is not still on its way to the loop.
    const bool isFirst = _commands.empty();
    if (isFirst && loop && !_arriving && command.What == NetCommand::Kind::Send) {
        if (loop->IsCurrent()) {
            lock.unlock();
            return loop->SendInTurn(command);
        }
        // Borrowed under the lock, which `MoveTo` needs too, so the owner cannot change between
        // the check and the borrowing.
        if (loop->TryBorrow()) {
            lock.unlock();
            loop->SendNow(command);
            return loop->GiveBack();
        }
    }
    _commands.push_back(std::move(command));
    if (loop) {
        loop->CountWaiting(1);
        if (isFirst) {
            loop->Notify(shared_from_this());  // Otherwise the first has done so already.
        }
    }
}

bool Mailbox::MoveTo(NetLoop& loop, std::unique_ptr<NetSocket>& socket) {
    std::lock_guard lock(_mutex);
    // The loop cannot take the mailbox from its list before this lock is let go, and then finds the socket in it.
    if (_closed || !loop.Notify(shared_from_this())) {
        return false;
    }
    // With three commands waiting, the old owner's count falls by three and the new one's rises by
    // three. Commands posted before there was an owner are counted here for the first time.
    const auto waiting = static_cast<std::ptrdiff_t>(_commands.size());
    if (_owner) {
        _owner->CountWaiting(-waiting);
    }
    loop.CountWaiting(waiting);
    _owner = &loop;
    _arriving = std::move(socket);
    return true;
}

bool Mailbox::Take(const NetLoop& loop, std::unique_ptr<NetSocket>& arriving, std::vector<NetCommand>& batch) {
    std::lock_guard lock(_mutex);
    if (_closed || _owner != &loop) {
        return false;
    }
    arriving = std::move(_arriving);
    // `batch` must come in empty: whatever it held would land in the queue without being counted.
    batch.swap(_commands);
    _owner->CountWaiting(-static_cast<std::ptrdiff_t>(batch.size()));
    return true;
}

std::vector<NetCommand> Mailbox::Close() {
    std::lock_guard lock(_mutex);
    _closed = true;
    if (_owner) {
        _owner->CountWaiting(-static_cast<std::ptrdiff_t>(_commands.size()));
    }
    return std::exchange(_commands, {});
}

Link::Link(std::shared_ptr<Mailbox> mailbox, ENetAddress address)
    : _mailbox(std::move(mailbox)), _address(address), _id(NextLinkId()) {}

std::string Link::Address() const {
    return AddressText(_address);
}

void Link::Send(SharedBytes message, Delivery delivery, std::uint8_t channel) {
    if (message && IsConnected()) {
        // Counted before the post, since a closed mailbox counts it down again and the unsigned
        // number must not pass below zero.
        ++Unconfirmed;
        _mailbox->Post(
            {.How = delivery, .Channel = channel, .Target = shared_from_this(), .Message = std::move(message)});
    }
}

void Link::End(NetCommand::Kind how) {
    // The exchange lets one caller through, so after `Disconnect` a later `Abort` posts nothing.
    if (CurrentState.exchange(State::Ended) != State::Ended) {
        _mailbox->Post({.What = how, .Target = shared_from_this()});
    }
}

DisconnectReason ReasonOf(const Link& link, enet_uint32 code) {
    // Tested first, because a rejected link never connected and would otherwise pass for a failed
    // connection.
    if (code == RejectedCode) {
        return DisconnectReason::ConnectionRejected;
    }
    if (!link.WasConnected) {
        return DisconnectReason::ConnectionFailed;
    }
    return code == ClosedCode ? DisconnectReason::RemoteConnectionClose : DisconnectReason::Timeout;
}

std::string AddressText(const ENetAddress& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.host, text, sizeof text);
    return text;
}

enet_uint32 KeyDigest(std::string_view key) {
    return libdeflate_crc32(0, key.data(), key.size());
}

}  // namespace pelmix
