#include "platform/net/link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libdeflate.h>
#include <sys/eventfd.h>

#include <system_error>

#include "platform/net/net_loop.h"

namespace pelmix {
namespace {

std::uint64_t NextLinkId() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

// Runs before ENet looks at a datagram, which may ask for a connection.
int KeepOnePeerFree(ENetHost* host, ENetEvent*) {
    const auto& socket = *static_cast<const NetSocket*>(host->peers->data);
    const bool isLastTaken = host->peers[host->peerCount - 1].state != ENET_PEER_STATE_DISCONNECTED;
    if (isLastTaken && host->peerCount < socket.Slots.size()) {
        ++host->peerCount;
    }
    return 0;
}

}  // namespace

NetSocket::NetSocket(std::size_t slots, const NetSettings& settings, bool listens)
    : Host(enet_host_create(nullptr, slots, settings.Channels, 0, 0)), Listens(listens), Slots(slots) {
    if (!Host) {
        throw std::system_error(errno, std::generic_category(), "cannot open a UDP socket");
    }
    fcntl(Host->socket, F_SETFD, FD_CLOEXEC);
    Host->maximumPacketSize = settings.MaxMessageBytes;
    Host->maximumWaitingData = settings.MaxMessageBytes;
    Host->peers->data = this;  // A host has no such field of its own.
    Host->intercept = KeepOnePeerFree;
    HideUnusedPeers();
}

void NetSocket::HideUnusedPeers() {
    while (Host->peerCount > 1 && Host->peers[Host->peerCount - 1].state == ENET_PEER_STATE_DISCONNECTED) {
        --Host->peerCount;
    }
}

NetSocket::~NetSocket() {
    enet_host_destroy(Host);
}

Mailbox::Mailbox(NetLoop& owner) : _owner(owner), _wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

void Mailbox::Post(NetCommand command) {
    std::unique_lock lock(_mutex);
    if (_closed) {
        return;
    }
    const bool isFirst = _commands.empty();
    if (isFirst && command.What == NetCommand::Kind::Send) {
        // A closed mailbox never gets here, so its loop is still alive.
        if (_owner.IsCurrent()) {
            lock.unlock();
            return _owner.SendInTurn(command);
        }
        if (NetLoop* loop = _sleeper) {
            if (const std::unique_lock borrowed(_borrower, std::try_to_lock); borrowed) {
                lock.unlock();
                return loop->SendNow(command);
            }
        }
    }
    _commands.push_back(std::move(command));
    lock.unlock();
    if (isFirst) {
        Wake();  // Otherwise the first has done so already.
    }
}

void Mailbox::Lend(NetLoop& loop) {
    std::lock_guard lock(_mutex);
    _sleeper = &loop;
}

void Mailbox::Reclaim() {
    {
        std::lock_guard lock(_mutex);
        _sleeper = nullptr;
    }
    std::lock_guard returned(_borrower);
}

void Mailbox::TakeAll(std::vector<NetCommand>& batch) {
    std::lock_guard lock(_mutex);
    batch.swap(_commands);
}

void Mailbox::Close() {
    std::vector<NetCommand> dropped;
    std::lock_guard lock(_mutex);
    _closed = true;
    dropped.swap(_commands);
}

std::size_t Mailbox::Count() const {
    std::lock_guard lock(_mutex);
    return _commands.size();
}

void Mailbox::Wake() {
    eventfd_write(_wake.Get(), 1);
}

Link::Link(std::shared_ptr<Mailbox> mailbox, ENetAddress address)
    : _mailbox(std::move(mailbox)), _address(address), _id(NextLinkId()) {}

std::string Link::Address() const {
    return AddressText(_address);
}

void Link::Send(SharedBytes message, Delivery delivery, std::uint8_t channel) {
    if (message && IsConnected()) {
        ++Unconfirmed;
        _mailbox->Post(
            {.How = delivery, .Channel = channel, .Target = shared_from_this(), .Message = std::move(message)});
    }
}

void Link::End(NetCommand::Kind how) {
    if (CurrentState.exchange(State::Ended) != State::Ended) {
        _mailbox->Post({.What = how, .Target = shared_from_this()});
    }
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
