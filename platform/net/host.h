// The reliable UDP transport: listens on a port, connects to others, or both, and carries whole messages.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/net/peer.h"

namespace pelmix {

enum class DisconnectReason {
    ConnectionFailed,  // Nobody answered.
    UnknownHost,
    ConnectionRejected,  // The key was wrong, or the other side is full.
    Timeout,
    RemoteConnectionClose,
    DisconnectPeerCalled,
};

std::string_view ToString(DisconnectReason reason);

// How the threads of a host share its sockets. Light traffic stays on one warm thread while the others sleep; a thread
// that stays busy hands sockets, with their connections, to another, and a thread that stays idle hands all of its own
// back to an earlier one. The gap between the two thresholds keeps sockets from going to and fro.
struct LoadSharing {
    bool Enabled = true;
    // How often each thread looks at the share of its time that it was awake.
    std::chrono::milliseconds Window{250};
    // A thread busier than this for two windows in a row hands about half of its traffic to the idlest thread that
    // serves sockets, or else to one that sleeps.
    double HandOverAbove = 0.7;
    // A thread less busy than this for four windows in a row hands all its sockets to an earlier thread, when the two
    // together come under `TogetherBelow`; a thread that serves sockets and is under it also takes the halves.
    double GiveBackBelow = 0.25;
    double TogetherBelow = 0.5;
};

struct NetSettings {
    // Both sides must hold the same one.
    std::string ConnectionKey;
    // Events come on this many threads of the host's own. With 0 they come inside `Poll`.
    int Threads = 0;
    // Incoming connections beyond this number are rejected.
    std::size_t MaxPeers = 256;
    std::uint8_t Channels = 1;
    std::size_t MaxMessageBytes = 32 << 20;
    // A peer from which nothing has come for this long is pinged.
    std::chrono::milliseconds PingInterval{1000};
    // A client that is sent something every second need not ping: the server's acknowledgements and pings already
    // tell how it goes, and a dead server is found by `DisconnectTimeout` all the same.
    static constexpr std::chrono::milliseconds ClientPingInterval{2500};
    // A connected peer is pinged at least this often, whatever comes from it, so that its round trip follows the line:
    // a player who stands still is sent the others' moves and sends nothing that waits for an answer. With 0, a peer
    // is pinged only after `PingInterval` of silence.
    std::chrono::milliseconds RoundTripEvery{0};
    // The longest that a resend waits, however long the round trip has been.
    std::chrono::milliseconds LongestResendWait{500};
    // A peer that has been silent for this long is dropped.
    std::chrono::milliseconds DisconnectTimeout{15000};
    std::chrono::milliseconds ConnectTimeout{5000};
    // How often resends, pings and time-outs are looked after. Traffic does not wait for it.
    std::chrono::milliseconds UpdateTime{15};
    // A client's single connection: a resend a little late costs less than waking often on a phone.
    static constexpr std::chrono::milliseconds ClientUpdateTime{100};
    // A thread that has found traffic on several sockets lets more gather for this long, to save wake-ups.
    std::chrono::microseconds GatherTime{0};
    // When traffic comes thinner, the gather lasts as long as about this many datagrams take to come in, up to
    // `LongestGatherTime`: each wake-up then serves as much, and so costs a datagram as little, at a light load as at a
    // heavy one. With 0, it lasts `GatherTime` whatever the load.
    std::size_t GatherDatagrams = 0;
    std::chrono::microseconds LongestGatherTime{0};
    // The same while other threads serve sockets as well, when it is given: the load has spread, each thread's traffic
    // comes thick enough, and a long gather would only add to every answer's wait.
    std::optional<std::chrono::microseconds> SharedGatherTime;
    // A turn that has been at work this long sends what it has made so far before it serves its next socket, so that
    // the first answers of a long turn do not wait for its last. With 0, all leave at the turn's end.
    std::chrono::microseconds SendWithin{0};
    // A connecting socket that a thread serves keeps a datagram of acknowledgements alone back for up to this long, so
    // that they leave with its next datagram to the peer, or with the acknowledgements that follow: a burst of messages
    // is answered by one datagram. The other side's round trips take the wait in, and its resend waits with them. With
    // 0, they leave with the turn's other datagrams.
    std::chrono::microseconds AcknowledgementHold{0};
    // A client's: a moment beside a phone's round trip of tens of milliseconds, and about the time that the four moves
    // of a trick take to follow each other when every seat answers at once, so that a seat acknowledges them together
    // or on its own move rather than one by one.
    static constexpr std::chrono::microseconds ClientAcknowledgementHold{15000};
    // The kernel notes when each datagram reached its socket, which `LastArrival` tells inside `OnMessage`: for
    // measuring how long a message then waited on the receiving side.
    bool StampsArrivals = false;
    // With more than one thread.
    LoadSharing Sharing;
};

// One peer's events come in order, one at a time, and on one thread between two hand-overs of its socket. Any may be
// left empty.
// A handler may use peers and call `Connect` and `Flush`, but must not poll, stop or destroy its host.
struct NetEvents {
    std::function<void(const PeerPtr&)> OnConnected;
    // Comes once for each peer that connected or that `Connect` gave out, unless the host stops first.
    std::function<void(const PeerPtr&, DisconnectReason)> OnDisconnected;
    // The bytes are valid only during the call.
    std::function<void(const PeerPtr&, std::string_view message, std::uint8_t channel)> OnMessage;
    std::function<void(std::string_view endpoint, std::string_view error)> OnError;
};

struct DatagramCounts {
    std::uint64_t Sent = 0;
    std::uint64_t Received = 0;
    // Their bytes as UDP carries them: the messages with the transport's own headers, without UDP's and IP's.
    std::uint64_t SentBytes = 0;
    std::uint64_t ReceivedBytes = 0;
};

class NetLoop;

class NetHost {
public:
    NetHost(NetSettings settings, NetEvents events);
    ~NetHost();

    // Accepts connections at a local IPv4 address; port 0 takes a free one. False when the port cannot be bound.
    // Throws `std::runtime_error` for any other failure.
    bool Listen(const std::string& address, std::uint16_t port);
    // The port listened on.
    std::uint16_t Port() const { return _port; }

    // Starts a connection on a socket of its own; `OnConnected` or `OnDisconnected` tells how it went.
    // One host can hold thousands. Blocks while a host name is resolved.
    PeerPtr Connect(const std::string& address, std::uint16_t port);

    // For a host without threads: sends what is queued, waits up to `wait` for traffic and raises the events.
    void Poll(std::chrono::milliseconds wait = {});
    // For a host without threads: sends what is queued, and raises nothing.
    void Flush();

    // Gives what was sent a moment to arrive, then ends every connection. No event comes afterwards.
    void Stop();

    std::size_t ConnectedPeersCount() const { return _connectedCount; }
    // For each thread, the sends that it has not taken up yet.
    std::vector<std::size_t> WaitingPerThread() const;
    // For each thread, the sockets that it serves.
    std::vector<std::size_t> SocketsPerThread() const;
    // How often a socket has passed from one thread to another.
    std::uint64_t HandOvers() const;
    // The datagrams that have left and come in on every socket so far, ENet's own acknowledgements and pings included.
    DatagramCounts Datagrams() const;

private:
    bool SharesLoad() const;
    NetLoop& LoopFor(std::size_t socket);

    const NetSettings _settings;
    const NetEvents _events;
    std::atomic<std::size_t> _connectedCount = 0;
    std::atomic<std::size_t> _nextLoop = 0;
    std::uint16_t _port = 0;
    std::vector<std::unique_ptr<NetLoop>> _loops;
};

// Inside `OnMessage` of a host that stamps arrivals: when the last datagram that the thread read reached its socket.
// Empty elsewhere.
std::optional<std::chrono::system_clock::time_point> LastArrival();

// Whether a network interface that is up has this IPv4 or IPv6 address.
// Throws `std::system_error` when the interfaces cannot be listed.
bool IsLocalAddress(const std::string& address);

}  // namespace pelmix
