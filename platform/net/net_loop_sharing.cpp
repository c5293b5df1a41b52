// How a loop takes sockets in and passes them to the other loops of its host, as its `LoadShare` decides.
#include <algorithm>

#include "platform/net/net_loop.h"

namespace pelmix {
namespace {

// Over which the rate of arrivals that sets a thread's gather is measured.
constexpr std::chrono::milliseconds ArrivalWindow{250};

}  // namespace

bool NetLoop::Adopt(std::unique_ptr<NetSocket>& socket) {
    // Keeps the mailbox alive through the move, even if that takes away the socket it was reached
    // through.
    const std::shared_ptr<Mailbox> box = socket->Box;
    return box->MoveTo(*this, socket);
}

std::chrono::microseconds NetLoop::GatherTime() const {
    const bool shared = _settings.SharedGatherTime && std::ranges::any_of(_all, [this](const auto& loop) {
                            return loop.get() != this && loop->Sockets() > 0;
                        });
    // Where a shared time is set, one other loop with sockets is enough for it to apply, whatever
    // the arrival rate; otherwise this loop's own rate decides.
    return shared ? *_settings.SharedGatherTime : LoadShare::GatherTime(_settings, _arrivalsPerSecond);
}

void NetLoop::CountArrivals(Clock::time_point now) {
    if (_settings.GatherDatagrams == 0 || now - _arrivalsSince < ArrivalWindow) {
        return;
    }
    const std::uint64_t received = _received.load(std::memory_order_relaxed);
    // The first pass only sets a starting point. Later ones divide by the time that really passed,
    // not by the window: 600 datagrams in 300 ms give 2000 a second.
    if (_arrivalsSince != Clock::time_point{}) {
        _arrivalsPerSecond = static_cast<double>(received - _arrivalsBefore) /
                             std::chrono::duration<double>(now - _arrivalsSince).count();
    }
    _arrivalsSince = now;
    _arrivalsBefore = received;
}

void NetLoop::ShareLoad() {
    const LoadShare::Passed passed = _share.AfterTurn(_sockets);
    if (passed == LoadShare::Passed::Nothing) {
        return;
    }
    Published();
    if (passed == LoadShare::Passed::All) {
        // Otherwise a loop that passed everything on would keep the answer of its last `Tick`.
        _hasPeers = !_sockets.empty();
    }
}

// Flushing, releasing and leaving this epoll all come before the move, since another loop may own
// the socket afterwards. On false, the socket stays with the caller and is watched here again.
bool NetLoop::HandOver(std::unique_ptr<NetSocket>& socket, NetLoop& to) {
    if (socket->HasUnsent) {
        FlushUnsent();
    }
    ReleaseHeld(*socket);
    epoll_ctl(_epoll.Get(), EPOLL_CTL_DEL, socket->Host->socket, nullptr);
    const std::shared_ptr<Mailbox> box = socket->Box;
    if (box->MoveTo(to, socket)) {
        return true;
    }
    epoll_event readable{.events = EPOLLIN, .data = {.ptr = socket.get()}};
    epoll_ctl(_epoll.Get(), EPOLL_CTL_ADD, socket->Host->socket, &readable);
    return false;
}

void NetLoop::Published() {
    _socketCount = _sockets.size();
}

}  // namespace pelmix
