// The loop's look after its peers between datagrams: the silent ones dropped, resends and pings served when due.
#include <enet/time.h>

#include <algorithm>
#include <utility>

#include "platform/net/net_loop.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;

// How often the tick looks at every peer of a listening socket that ENet serves anyway: for the peers gone silent,
// the resends' waits and the round trips that the connections show.
constexpr auto SweepTime = 120ms;

// Serving a socket costs a system call, so the tick first looks whether ENet has anything to do for a peer.
bool IsDue(ENetPeer& peer, enet_uint32 now) {
    if (enet_list_empty(&peer.sentReliableCommands)) {
        return !enet_list_empty(&peer.outgoingCommands) ||
               ENET_TIME_DIFFERENCE(now, peer.lastReceiveTime) >= peer.pingInterval;
    }
    return ENET_TIME_GREATER_EQUAL(now, peer.nextTimeout);
}

// ENet doubles its wait at each resend. Unchecked, five losses in a row outlast the time-out, and a line that loses a
// tenth of its datagrams drops one player after another.
void LimitResendWaits(ENetPeer& peer, enet_uint32 cap) {
    const enet_uint32 longest = std::max(cap, peer.roundTripTime + 4 * peer.roundTripTimeVariance);
    ENetList* sent = &peer.sentReliableCommands;
    for (ENetListIterator node = enet_list_begin(sent); node != enet_list_end(sent); node = enet_list_next(node)) {
        auto& command = *reinterpret_cast<ENetOutgoingCommand*>(node);
        if (command.roundTripTimeout > longest) {
            command.roundTripTimeout = longest;
            if (ENET_TIME_LESS(command.sentTime + longest, peer.nextTimeout))
                peer.nextTimeout = command.sentTime + longest;
        }
    }
}

}  // namespace

// A listening socket that ENet has served since the last tick needs nothing before the next: serving it, ENet looked at
// the resends and pings of all its peers. Such sockets are looked at whole in turns, a few at each tick, so that a loop
// with thousands of peers does not walk them all in one turn.
void NetLoop::Tick() {
    _nextTick = Clock::now() + _settings.UpdateTime;
    _hasPeers = false;
    const enet_uint32 now = enet_time_get();
    const std::size_t count = _sockets.size();
    const auto ticksPerSweep = std::max<std::size_t>(1, SweepTime / std::max(_settings.UpdateTime, 1ms));
    const std::size_t slice = (count + ticksPerSweep - 1) / ticksPerSweep;
    const std::size_t sliceStart = count == 0 ? 0 : _sweepNext % count;
    _sweepNext = sliceStart + slice;
    // By index, because a handler that connects and flushes adds sockets.
    for (std::size_t i = 0; i < _sockets.size(); ++i) {
        NetSocket& socket = *_sockets[i];
        const bool inSlice = i < count && (i + count - sliceStart) % count < slice;
        if (socket.Listens && std::exchange(socket.ServedSinceTick, false) && !inSlice) {
            _hasPeers = true;
            continue;
        }
        if (Tend(socket, now) || socket.HasUnsent) {
            _hasPeers = true;
        } else if (!socket.Listens) {
            epoll_ctl(_epoll.Get(), EPOLL_CTL_DEL, socket.Host->socket, nullptr);
            Forget(_sockets[i]);
        }
    }
    std::erase(_sockets, nullptr);
    Published();
}

void NetLoop::Forget(std::unique_ptr<NetSocket>& socket) {
    ReleaseHeld(*socket);
    for (NetCommand& command : socket->Box->Close()) {
        Run(command);
    }
    socket.reset();
}

bool NetLoop::Tend(NetSocket& socket, enet_uint32 now) {
    bool hasPeers = false;
    bool due = false;
    socket.HideUnusedPeers();
    for (ENetPeer& peer : socket.Peers()) {
        if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
            continue;
        }
        hasPeers = true;
        NetSocket::Slot& slot = socket.SlotOf(peer);
        if (!IsOverdue(slot, peer, now)) {
            LimitResendWaits(peer, EnetMilliseconds(_settings.LongestResendWait));
            if (_settings.RoundTripEvery > 0ms && peer.state == ENET_PEER_STATE_CONNECTED &&
                ENET_TIME_DIFFERENCE(now, slot.Pinged) >= EnetMilliseconds(_settings.RoundTripEvery)) {
                enet_peer_ping(&peer);
                slot.Pinged = now;
                due = true;
            }
            due = due || peer.state == ENET_PEER_STATE_ZOMBIE || IsDue(peer, now);
            if (slot.Holder && peer.lastReceiveTime != 0 &&
                slot.Holder->RoundTrip.load(std::memory_order_relaxed) != static_cast<int>(peer.roundTripTime)) {
                slot.Holder->RoundTrip.store(static_cast<int>(peer.roundTripTime), std::memory_order_relaxed);
            }
        } else if (slot.Holder) {
            CloseNow(*slot.Holder, ReasonOf(*slot.Holder, 0));
        } else {
            enet_peer_disconnect_now(&peer, ClosedCode);
        }
    }
    if (due) {
        Service(socket);
    }
    return hasPeers;
}

// ENet looks at its own time-outs only when a resend is due, which can be twice as late.
bool NetLoop::IsOverdue(const NetSocket::Slot& slot, const ENetPeer& peer, enet_uint32 now) const {
    const auto passed = [now](enet_uint32 since, std::chrono::milliseconds limit) {
        return ENET_TIME_DIFFERENCE(now, since) >= EnetMilliseconds(limit);
    };
    switch (peer.state) {
        case ENET_PEER_STATE_CONNECTING: return passed(slot.Since, _settings.ConnectTimeout);
        case ENET_PEER_STATE_CONNECTED:
            return passed(slot.Since, _settings.DisconnectTimeout) &&
                   passed(peer.lastReceiveTime, _settings.DisconnectTimeout);
        case ENET_PEER_STATE_DISCONNECT_LATER:
        case ENET_PEER_STATE_DISCONNECTING: return passed(slot.Since, _settings.DisconnectTimeout);
        default: return false;
    }
}

}  // namespace pelmix
