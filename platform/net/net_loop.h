// Inside the transport: a loop that holds some sockets, sleeps until there is work, and raises their events.
#pragma once

#include <sys/epoll.h>

#include <span>
#include <thread>

#include "platform/net/link.h"
#include "platform/net/load_share.h"

namespace pelmix {

class ThreadTimers;

// Serves the sockets that it holds. A loop with sockets and a thread of its own hands sockets to another loop when it
// stays busy, or all of them back to an earlier loop when both have little to do, as its `LoadShare` decides; a loop
// without sockets sleeps.
class NetLoop {
public:
    using Loops = std::vector<std::unique_ptr<NetLoop>>;

    // `all` are the host's loops, among them this one at `index`; they must all be made before any starts.
    NetLoop(const NetSettings& settings, const NetEvents& events, std::atomic<std::size_t>& connectedCount,
            const Loops& all, std::size_t index);
    ~NetLoop();

    // Starts the loop's thread, when the settings ask for threads.
    void Start();

    // For commands that have no socket.
    const std::shared_ptr<Mailbox>& ControlBox() const { return _control; }
    // Takes a new socket, and its mailbox, in at its next turn. False once the loop has closed.
    bool Adopt(std::unique_ptr<NetSocket>& socket);

    // Waits up to `wait` for work and does it.
    void Turn(std::chrono::milliseconds wait);
    // Runs the commands of its mailboxes and puts their packets on the wire.
    void Flush();
    // Whether the caller is inside one of this loop's turns.
    bool IsCurrent() const;
    // From any thread.
    DatagramCounts Datagrams() const;
    std::size_t Waiting() const { return static_cast<std::size_t>(std::max<std::ptrdiff_t>(_waiting, 0)); }
    std::size_t Sockets() const { return _socketCount; }
    std::uint64_t HandOvers() const { return _share.HandOvers(); }
    // The share of its last window that its thread was awake.
    double Busy() const { return _share.Busy(); }

    // For mailboxes, under their own lock.
    // The message leaves at the end of the turn; for the loop's own thread.
    void SendInTurn(NetCommand& command);
    // While the loop sleeps, a thread that has borrowed it may send in its place, until it gives it back.
    bool TryBorrow();
    void SendNow(NetCommand& command);
    void GiveBack() { _borrower.unlock(); }
    // Puts a mailbox with something in it on the loop's list, and wakes the loop. False once the loop has closed.
    bool Notify(std::shared_ptr<Mailbox> box);
    void CountWaiting(std::ptrdiff_t change) { _waiting.fetch_add(change, std::memory_order_relaxed); }

    // Lets a loop with a thread start closing; `Stop` waits for the end.
    void RequestStop();
    void Stop();

private:
    using Clock = std::chrono::steady_clock;

    int Sleep(std::span<epoll_event> ready, std::chrono::milliseconds wait);
    void Wake();
    void Run(NetCommand& command);
    void Take(std::unique_ptr<NetSocket> socket);
    void Send(NetCommand& command);
    void MarkUnsent(NetSocket& socket);
    void FlushUnsent();
    // Sends the acknowledgements that sockets have held until `due`, or those of one socket.
    void ReleaseHeld(Clock::time_point due);
    void ReleaseHeld(NetSocket& socket);

    void Service(NetSocket& socket);
    // Moves ENet's counts of the socket's datagrams into the loop's.
    void Count(NetSocket& socket);
    void Handle(NetSocket& socket, const ENetEvent& event);
    void Accept(NetSocket& socket, const ENetEvent& event);
    void Establish(NetSocket& socket, ENetPeer& peer);
    // Parts the connection from its ENet peer and queues its last event.
    void End(Link& link, DisconnectReason reason);
    void CloseGently(Link& link);
    void CloseNow(Link& link, DisconnectReason reason);
    void RaiseEnded();
    template <class Handler, class... Arguments>
    void Raise(const Handler& handler, const Arguments&... arguments);

    void Tick();
    // Drops the silent peers and serves the socket if a resend or a ping is due. False when it has no peer.
    bool Tend(NetSocket& socket, enet_uint32 now);
    bool IsOverdue(const NetSocket::Slot& slot, const ENetPeer& peer, enet_uint32 now) const;
    // Closes the socket's mailbox, runs what was still in it, and forgets the socket.
    void Forget(std::unique_ptr<NetSocket>& socket);
    void Shutdown();

    // How long a turn that found much lets more gather before the next.
    std::chrono::microseconds GatherTime() const;
    // Measures, a window at a time, how fast datagrams come in.
    void CountArrivals(Clock::time_point now);
    // Between two turns: lets the load share pass sockets on when it is time.
    void ShareLoad();
    // Sends what the turn has made so far once `SendWithin` has passed since `sentAt`, which it then moves on.
    void SendIfLong(Clock::time_point& sentAt);
    // Sends what the socket still has, and passes it on; it stays when the other loop has closed.
    bool HandOver(std::unique_ptr<NetSocket>& socket, NetLoop& to);
    void Published();

    const NetSettings& _settings;
    const NetEvents& _events;
    std::atomic<std::size_t>& _connectedCount;
    const Loops& _all;
    const bool _sharesLoad;
    const Descriptor _epoll;
    const Descriptor _wake;
    const std::shared_ptr<Mailbox> _control;

    std::mutex _readyMutex;
    std::vector<std::shared_ptr<Mailbox>> _ready;
    bool _readyClosed = false;
    std::vector<std::shared_ptr<Mailbox>> _readyBatch;
    std::atomic<bool> _lent = false;
    std::mutex _borrower;  // Held by the thread that sends in the sleeper's place.

    std::vector<std::unique_ptr<NetSocket>> _sockets;
    std::vector<NetSocket*> _unsent;
    std::vector<NetSocket*> _holding;
    std::vector<NetCommand> _batch;
    std::vector<std::pair<PeerPtr, DisconnectReason>> _ended;
    bool _hasPeers = false;
    bool _closing = false;
    Clock::time_point _nextTick;
    std::size_t _sweepNext = 0;  // The first socket of the next tick's look at every peer.
    Clock::time_point _gatherUntil;
    Clock::time_point _arrivalsSince;
    std::uint64_t _arrivalsBefore = 0;
    double _arrivalsPerSecond = 0;

    LoadShare _share;
    Clock::time_point _turnEnded;
    Clock::time_point _nextCacheRelease;
    std::atomic<std::size_t> _socketCount = 0;

    std::atomic<std::ptrdiff_t> _waiting = 0;
    std::atomic<std::uint64_t> _sent = 0;
    std::atomic<std::uint64_t> _received = 0;
    std::atomic<std::uint64_t> _sentBytes = 0;
    std::atomic<std::uint64_t> _receivedBytes = 0;
    std::atomic<bool> _stopRequested = false;
    // The loop's thread's, while it runs.
    ThreadTimers* _timers = nullptr;
    std::thread _thread;
};

}  // namespace pelmix
