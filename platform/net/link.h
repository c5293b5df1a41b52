// Inside the transport: a connection, the socket that carries it, and the mailbox through which other threads reach
// both.
#pragma once

#include <enet/enet.h>

#include <mutex>
#include <span>

#include "platform/net/descriptor.h"
#include "platform/net/host.h"
#include "platform/net/send_batch.h"

namespace pelmix {

class Link;
class NetLoop;

class Mailbox;

// One ENet host. Only the loop that has adopted it touches it, and its mailbox goes with it from loop to loop.
struct NetSocket {
    NetSocket(std::size_t slots, const NetSettings& settings, bool listens);
    ~NetSocket();
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    struct Slot {
        std::shared_ptr<Link> Holder;  // Null once the connection has ended for the application.
        enet_uint32 Since = 0;         // When it started to connect, connected, or started to close.
        enet_uint32 Pinged = 0;        // When the loop last pinged it for its round trip.
    };
    Slot& SlotOf(const ENetPeer& peer) { return Slots[peer.incomingPeerID]; }
    std::span<ENetPeer> Peers() const { return {Host->peers, Host->peerCount}; }
    // ENet walks all of a host's peers several times for each datagram, and gives a newcomer the first free one. So it
    // is shown only those up to the last in use. Each datagram finds a free one added; this takes the spare ones away.
    void HideUnusedPeers();

    ENetHost* const Host;
    const bool Listens;
    const bool StampsArrivals;
    // How long it keeps its acknowledgements back, and those that it keeps.
    const std::chrono::microseconds AcknowledgementHold;
    HeldAcknowledgements Held;
    bool IsHolding = false;  // On its loop's list of sockets that hold acknowledgements.
    // Through which other threads reach the socket's connections.
    const std::shared_ptr<Mailbox> Box;
    std::vector<Slot> Slots;
    // For the sockets of a listening host, which share its address and port: a socket through which what any of them
    // sends may leave.
    std::shared_ptr<const Descriptor> Sender;
    // The most that two of its datagrams may come to together: the smallest datagram limit of any peer it has had.
    std::size_t FoldLimit;
    bool HasUnsent = false;
    // Whether ENet has served it, looking at its peers' resends and pings, since its loop's last tick.
    bool ServedSinceTick = false;
    // The datagrams of its loop's current window, which tell how much of the loop's work the socket makes.
    std::uint64_t WindowDatagrams = 0;
};

struct NetCommand {
    enum class Kind : std::uint8_t { Send, Disconnect, Abort, Unresolved };

    Kind What = Kind::Send;
    Delivery How = Delivery::Reliable;
    std::uint8_t Channel = 0;
    std::shared_ptr<Link> Target;
    SharedBytes Message;
};

// The commands for one socket's connections, run by whichever loop serves the socket at the time. Outlives its loop for
// as long as a connection is held somewhere.
class Mailbox : public std::enable_shared_from_this<Mailbox> {
public:
    explicit Mailbox(NetLoop* owner = nullptr) : _owner(owner) {}

    // Dropped once the mailbox is closed. Waking a thread costs more than sending a datagram, so a message with nothing
    // ahead of it is sent at once by the loop's own thread, which is awake, or, while the loop sleeps, by the poster
    // himself; it then leaves with the rest of that turn's.
    void Post(NetCommand command);
    // Hands the mailbox and its socket to `loop`, which adopts the socket before it runs any of the waiting commands.
    // The socket stays with the caller when that loop has closed.
    bool MoveTo(NetLoop& loop, std::unique_ptr<NetSocket>& socket);
    // For the loop that was told of the mailbox: the socket on its way in, if any, and the waiting commands, which are
    // moved into `batch`. False when the mailbox has moved on to another loop since, or has closed.
    bool Take(const NetLoop& loop, std::unique_ptr<NetSocket>& arriving, std::vector<NetCommand>& batch);
    // Gives the commands that still wait; any posted afterwards are dropped.
    std::vector<NetCommand> Close();

private:
    std::mutex _mutex;
    NetLoop* _owner;
    std::unique_ptr<NetSocket> _arriving;
    std::vector<NetCommand> _commands;
    bool _closed = false;
};

class Link final : public Peer, public std::enable_shared_from_this<Link> {
public:
    enum class State : std::uint8_t { Connecting, Connected, Ended };

    Link(std::shared_ptr<Mailbox> mailbox, ENetAddress address);

    std::uint64_t Id() const override { return _id; }
    std::string Address() const override;
    std::uint16_t Port() const override { return _address.port; }
    bool IsConnected() const override { return CurrentState == State::Connected; }
    int RoundTripMs() const override { return RoundTrip; }
    void Send(SharedBytes message, Delivery delivery, std::uint8_t channel) override;
    std::size_t Backlog() const override { return Unconfirmed; }
    void Disconnect() override { End(NetCommand::Kind::Disconnect); }
    void Abort() override { End(NetCommand::Kind::Abort); }

    std::atomic<State> CurrentState = State::Connecting;
    std::atomic<int> RoundTrip = 0;
    std::atomic<std::size_t> Unconfirmed = 0;

    // The loop's own. ENet reuses its peers, so both pointers are cleared when the connection ends.
    NetSocket* Socket = nullptr;
    ENetPeer* Transport = nullptr;
    bool WasConnected = false;

private:
    void End(NetCommand::Kind how);

    const std::shared_ptr<Mailbox> _mailbox;
    const ENetAddress _address;
    const std::uint64_t _id;
};

std::string AddressText(const ENetAddress& address);

// What a disconnect tells the other side. ENet reports its own time-out as 0.
inline constexpr enet_uint32 ClosedCode = 1;
inline constexpr enet_uint32 RejectedCode = 2;

// Why the connection ended, by the code that came with its end.
DisconnectReason ReasonOf(const Link& link, enet_uint32 code);

inline enet_uint32 EnetMilliseconds(std::chrono::milliseconds duration) {
    return static_cast<enet_uint32>(duration.count());
}

// The connection key as it travels in a connection request.
enet_uint32 KeyDigest(std::string_view key);

}  // namespace pelmix
