// Inside the transport: a connection, the socket that carries it, and the mailbox through which other threads reach
// both.
#pragma once

#include <enet/enet.h>

#include <mutex>

#include "platform/net/descriptor.h"
#include "platform/net/host.h"

namespace pelmix {

class Link;
class NetLoop;

// One ENet host. Once a loop has adopted it, only that loop touches it.
struct NetSocket {
    NetSocket(std::size_t slots, const NetSettings& settings, bool listens);
    ~NetSocket();
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    struct Slot {
        std::shared_ptr<Link> Holder;  // Null once the connection has ended for the application.
        enet_uint32 Since = 0;         // When it started to connect, connected, or started to close.
    };
    Slot& SlotOf(const ENetPeer& peer) { return Slots[peer.incomingPeerID]; }
    // ENet walks all of a host's peers several times for each datagram, and gives a newcomer the first free one. So it
    // is shown only those up to the last in use. Each datagram finds a free one added; this takes the spare ones away.
    void HideUnusedPeers();

    ENetHost* const Host;
    const bool Listens;
    std::vector<Slot> Slots;
    bool HasUnsent = false;
};

struct NetCommand {
    enum class Kind : std::uint8_t { Send, Disconnect, Abort, Unresolved, Adopt };

    Kind What = Kind::Send;
    Delivery How = Delivery::Reliable;
    std::uint8_t Channel = 0;
    std::shared_ptr<Link> Target;
    SharedBytes Message;
    std::unique_ptr<NetSocket> Socket;
};

// Outlives its loop for as long as a connection is held somewhere.
class Mailbox {
public:
    explicit Mailbox(NetLoop& owner);

    // Dropped once the mailbox is closed.
    void Post(NetCommand command);
    // Waking a thread costs more than sending a datagram. So between these two calls, while the loop's thread sleeps,
    // whoever posts a message with nothing ahead of it sends it himself. The loop's own thread, which is awake, hands
    // such a message to ENet at once, and it leaves with the rest of that turn's.
    void Lend(NetLoop& loop);
    void Reclaim();
    // Moves the waiting commands into `batch`, which must be empty.
    void TakeAll(std::vector<NetCommand>& batch);
    void Close();
    std::size_t Count() const;

    // Readable once there is something to take; the loop watches it edge-triggered, and so never has to read it.
    int WakeDescriptor() const { return _wake.Get(); }
    void Wake();

private:
    NetLoop& _owner;
    const Descriptor _wake;
    mutable std::mutex _mutex;
    std::vector<NetCommand> _commands;
    bool _closed = false;
    NetLoop* _sleeper = nullptr;
    std::mutex _borrower;  // Held by the thread that sends in the sleeper's place.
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

// The connection key as it travels in a connection request.
enet_uint32 KeyDigest(std::string_view key);

}  // namespace pelmix
