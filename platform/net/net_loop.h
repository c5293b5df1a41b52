// Inside the transport: the loop that owns some sockets, sleeps until there is work, and raises their events.
#pragma once

#include <sys/epoll.h>

#include <span>
#include <thread>

#include "platform/net/link.h"

namespace pelmix {

class NetLoop {
public:
    // Runs on a thread of its own when the settings ask for threads.
    NetLoop(const NetSettings& settings, const NetEvents& events, std::atomic<std::size_t>& connectedCount);
    ~NetLoop();

    const std::shared_ptr<Mailbox>& GetMailbox() const { return _mailbox; }

    // Waits up to `wait` for work and does it.
    void Turn(std::chrono::milliseconds wait);
    // Runs the mailbox's commands and puts their packets on the wire.
    void Flush();
    // For the thread that has borrowed the loop from its mailbox.
    void SendNow(NetCommand& command);
    // Whether the caller is inside one of this loop's turns.
    bool IsCurrent() const;
    // From any thread.
    DatagramCounts Datagrams() const;
    // For the loop's own thread: the message leaves at the end of the turn.
    void SendInTurn(NetCommand& command);

    // Lets a loop with a thread start closing; `Stop` waits for the end.
    void RequestStop();
    void Stop();

private:
    using Clock = std::chrono::steady_clock;

    int Sleep(std::span<epoll_event> ready, std::chrono::milliseconds wait);
    void Run(NetCommand& command);
    void Adopt(std::unique_ptr<NetSocket> socket);
    void Send(NetCommand& command);
    void MarkUnsent(NetSocket& socket);
    void FlushUnsent();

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
    void Shutdown();

    const NetSettings& _settings;
    const NetEvents& _events;
    std::atomic<std::size_t>& _connectedCount;
    const std::shared_ptr<Mailbox> _mailbox = std::make_shared<Mailbox>(*this);
    const Descriptor _epoll;

    std::vector<std::unique_ptr<NetSocket>> _sockets;
    std::vector<NetSocket*> _unsent;
    std::vector<NetCommand> _batch;
    std::vector<std::pair<PeerPtr, DisconnectReason>> _ended;
    bool _hasPeers = false;
    bool _closing = false;
    Clock::time_point _nextTick;
    Clock::time_point _gatherUntil;

    std::atomic<std::uint64_t> _sent = 0;
    std::atomic<std::uint64_t> _received = 0;
    std::atomic<bool> _stopRequested = false;
    std::thread _thread;
};

}  // namespace pelmix
