#include "platform/net/net_loop.h"

#include <enet/time.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/async/thread_cache.h"
#include "platform/async/thread_timers.h"
#include "platform/log/log_helper.h"
#include "platform/net/receive_batch.h"
#include "platform/net/send_batch.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;

constexpr auto IdleWait = 1h;
constexpr auto ShutdownGrace = 200ms;
constexpr int EventsPerTurn = 256;
constexpr int BusyTurnEvents = 2;
// A polled loop whose owner has not turned it for this long finds acknowledgements that waited for it meanwhile.
constexpr auto LongestAbsence = 250ms;
// A loop's thread gives back its allocator's cache this often: a loop that serves only idle connections' pings after a
// rush allocates too little for the allocator to empty it by itself.
constexpr auto CacheReleasePeriod = 1s;

// What ENet makes of its acknowledgements' round trips.
struct RoundTrip {
    bool Connected;
    enet_uint32 Mean, Variance, Lowest, HighestVariance, Throttle;
};

std::vector<RoundTrip> RoundTripsOf(std::span<ENetPeer> peers) {
    std::vector<RoundTrip> trips;
    trips.reserve(peers.size());
    for (const ENetPeer& peer : peers) {
        trips.push_back({peer.state == ENET_PEER_STATE_CONNECTED, peer.roundTripTime, peer.roundTripTimeVariance,
                         peer.lowestRoundTripTime, peer.highestRoundTripTimeVariance, peer.packetThrottle});
    }
    return trips;
}

void RestoreRoundTrips(std::span<ENetPeer> peers, const std::vector<RoundTrip>& trips) {
    for (std::size_t i = 0; i < peers.size() && i < trips.size(); ++i) {
        ENetPeer& peer = peers[i];
        // A connection made in the meantime has no round trip of before.
        if (!trips[i].Connected || peer.state != ENET_PEER_STATE_CONNECTED) continue;
        peer.roundTripTime = trips[i].Mean;
        peer.roundTripTimeVariance = trips[i].Variance;
        peer.lowestRoundTripTime = trips[i].Lowest;
        peer.highestRoundTripTimeVariance = trips[i].HighestVariance;
        peer.packetThrottle = trips[i].Throttle;
    }
}

// Keeps a message's bytes, and its place in the backlog, for as long as ENet needs them.
struct InFlight {
    SharedBytes Message;
    std::shared_ptr<Link> Sender;

    ~InFlight() { --Sender->Unconfirmed; }
};

thread_local const NetLoop* CurrentLoop = nullptr;

// While ENet sends from the socket, its datagrams may leave through the socket's sender, or its acknowledgements wait.
class Sending {
public:
    Sending(NetSocket& socket, std::vector<NetSocket*>& holding) : _socket(socket), _holding(holding) {
        if (socket.AcknowledgementHold.count() > 0) {
            SendBatch::Through(socket.Host->socket, socket.FoldLimit, socket.Held, socket.AcknowledgementHold);
        } else {
            SendBatch::Through(socket.Host->socket, socket.Sender, socket.FoldLimit);
        }
    }
    ~Sending() {
        SendBatch::Through(ENET_SOCKET_NULL, nullptr);
        if (_socket.Held.Holds() && !std::exchange(_socket.IsHolding, true)) _holding.push_back(&_socket);
    }
    Sending(const Sending&) = delete;
    Sending& operator=(const Sending&) = delete;

private:
    NetSocket& _socket;
    std::vector<NetSocket*>& _holding;
};

// Marks the thread as inside the loop's turn for as long as it lives.
class InTurn {
public:
    explicit InTurn(const NetLoop& loop) : _outer(std::exchange(CurrentLoop, &loop)) {}
    ~InTurn() { CurrentLoop = _outer; }
    InTurn(const InTurn&) = delete;
    InTurn& operator=(const InTurn&) = delete;

private:
    const NetLoop* const _outer;
};

}  // namespace

NetLoop::NetLoop(const NetSettings& settings, const NetEvents& events, std::atomic<std::size_t>& connectedCount,
                 const Loops& all, std::size_t index)
    : _settings(settings),
      _events(events),
      _connectedCount(connectedCount),
      _all(all),
      _sharesLoad(settings.Threads > 1 && settings.Sharing.Enabled),
      _epoll(epoll_create1(EPOLL_CLOEXEC)),
      _wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      _control(std::make_shared<Mailbox>(this)),
      _share(settings.Sharing, all, index,
             [this](std::unique_ptr<NetSocket>& socket, NetLoop& to) { return HandOver(socket, to); }) {
    // Edge-triggered, so that the loop never has to read it.
    epoll_event wake{.events = EPOLLIN | EPOLLET, .data = {.ptr = nullptr}};
    epoll_ctl(_epoll.Get(), EPOLL_CTL_ADD, _wake.Get(), &wake);
}

NetLoop::~NetLoop() {
    Stop();
}

void NetLoop::Start() {
    if (_settings.Threads > 0) {
        _thread = std::thread([this] {
            pthread_setname_np(pthread_self(), "net");
            _share.StartWindow();
            // The timers that the rooms served here arm fall due here too, between two waits.
            ThreadTimers timers([this] { Wake(); });
            _timers = &timers;
            while (!_stopRequested) {
                Turn(IdleWait);
            }
            Shutdown();
            _timers = nullptr;
        });
    }
}

void NetLoop::RequestStop() {
    _stopRequested = true;
    Wake();
}

void NetLoop::Stop() {
    RequestStop();
    if (_thread.joinable()) {
        _thread.join();
    } else if (!_closing) {
        Shutdown();
    }
}

bool NetLoop::Notify(std::shared_ptr<Mailbox> box) {
    std::unique_lock lock(_readyMutex);
    if (_readyClosed) {
        return false;
    }
    const bool isFirst = _ready.empty();
    _ready.push_back(std::move(box));
    lock.unlock();
    if (isFirst) {
        Wake();  // Otherwise the first has done so already.
    }
    return true;
}

void NetLoop::Wake() {
    eventfd_write(_wake.Get(), 1);
}

void NetLoop::Turn(std::chrono::milliseconds wait) {
    const InTurn current(*this);
    // After a long absence of the owner (a frame that loaded a level) the round trips of the acknowledgements that
    // waited for him measure that absence, not the link: this turn keeps the round trips that the link had shown.
    // Left in, they would hold a smoothed round trip of seconds until enough new answers wore it down.
    const bool returning =
        _settings.Threads == 0 && _turnEnded != Clock::time_point{} && Clock::now() - _turnEnded > LongestAbsence;
    std::vector<std::pair<NetSocket*, std::vector<RoundTrip>>> kept;
    if (returning) {
        for (const auto& socket : _sockets) kept.emplace_back(socket.get(), RoundTripsOf(socket->Peers()));
    }
    if (_hasPeers) {
        wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(_nextTick - Clock::now()), 0ms, wait);
    }
    if (_timers) {
        if (const auto due = _timers->NextDue(); due != ThreadTimers::TimePoint::max()) {
            wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()), 0ms, wait);
        }
    }
    for (const NetSocket* socket : _holding) {
        wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(socket->Held.Due - Clock::now()), 0ms, wait);
    }
    epoll_event ready[EventsPerTurn];
    const int count = Sleep(ready, wait);
    {
        // What the turn sends leaves by its end, before any of its sockets can pass to another thread; a long turn
        // sends what it has made so far on the way.
        const SendBatch batch;
        Clock::time_point sentAt = Clock::now();
        for (int i = 0; i < count; ++i) {
            if (auto* socket = static_cast<NetSocket*>(ready[i].data.ptr)) {
                Service(*socket);
                if (_settings.SendWithin.count() > 0 && i + 1 < count) {
                    SendIfLong(sentAt);
                }
            }
        }
        for (const auto& [socket, trips] : kept) RestoreRoundTrips(socket->Peers(), trips);
        Flush();
        if (_timers) {
            _timers->ServeDue();
        }
        if (_hasPeers && Clock::now() >= _nextTick) {
            Tick();
        }
        RaiseEnded();
        FlushUnsent();  // What the handlers of the tick and of the ended connections sent.
        ReleaseHeld(Clock::now());
    }
    if (_sharesLoad && !_closing && !_stopRequested) {
        ShareLoad();
    }
    _turnEnded = Clock::now();
    CountArrivals(_turnEnded);
    if (_settings.Threads > 0 && _turnEnded >= _nextCacheRelease) {
        ReleaseThreadCache();
        _nextCacheRelease = _turnEnded + CacheReleasePeriod;
    }
}

int NetLoop::Sleep(std::span<epoll_event> ready, std::chrono::milliseconds wait) {
    // A polled host sends only when its owner says so.
    const Clock::time_point asleep = Clock::now();
    if (_settings.Threads > 0) {
        _lent = true;
        std::this_thread::sleep_until(_gatherUntil);
    }
    const int count =
        epoll_wait(_epoll.Get(), ready.data(), static_cast<int>(ready.size()), static_cast<int>(wait.count()));
    if (_settings.Threads > 0) {
        _lent = false;
        std::lock_guard returned(_borrower);
    }
    _share.CountSleep(Clock::now() - asleep);
    // A pause in which nothing comes is a wake-up for nothing, so only a turn that found much is followed by one.
    if (count >= BusyTurnEvents) {
        _gatherUntil = Clock::now() + GatherTime();
    }
    return count;
}

void NetLoop::SendIfLong(Clock::time_point& sentAt) {
    const Clock::time_point now = Clock::now();
    if (now - sentAt < _settings.SendWithin) {
        return;
    }
    FlushUnsent();
    SendBatch::Send();
    sentAt = now;
}

bool NetLoop::TryBorrow() {
    if (!_lent || !_borrower.try_lock()) {
        return false;
    }
    if (!_lent) {  // The loop woke meanwhile, and waits for the lock.
        _borrower.unlock();
        return false;
    }
    return true;
}

void NetLoop::Flush() {
    {
        std::lock_guard lock(_readyMutex);
        _readyBatch.swap(_ready);
    }
    for (const std::shared_ptr<Mailbox>& box : _readyBatch) {
        std::unique_ptr<NetSocket> arriving;
        if (!box->Take(*this, arriving, _batch)) {
            continue;
        }
        if (arriving) {
            Take(std::move(arriving));
        }
        for (NetCommand& command : _batch) {
            Run(command);
        }
        _batch.clear();
    }
    _readyBatch.clear();
    FlushUnsent();
}

void NetLoop::SendNow(NetCommand& command) {
    // What a socket that holds acknowledgements sends leaves before the loop has it back, those that it held with it.
    // Other sockets send at once, and so the server's many threads that send need no batch of their own.
    std::optional<SendBatch> batch;
    if (const NetSocket* socket = command.Target->Socket; socket && socket->AcknowledgementHold.count() > 0) {
        batch.emplace();
    }
    const std::size_t holding = _holding.size();
    Send(command);
    FlushUnsent();
    if (_holding.size() > holding) {
        Wake();  // Its wait did not know of them.
    }
}

bool NetLoop::IsCurrent() const {
    return CurrentLoop == this;
}

void NetLoop::SendInTurn(NetCommand& command) {
    Send(command);
}

void NetLoop::FlushUnsent() {
    for (NetSocket* socket : _unsent) {
        socket->HasUnsent = false;
        const Sending sending(*socket, _holding);
        enet_host_flush(socket->Host);
        Count(*socket);
    }
    _unsent.clear();
}

void NetLoop::ReleaseHeld(Clock::time_point due) {
    std::erase_if(_holding, [due](NetSocket* socket) {
        if (socket->Held.Holds() && socket->Held.Due > due) return false;
        SendBatch::Release(socket->Host->socket, socket->Held);
        socket->IsHolding = false;
        return true;
    });
}

void NetLoop::ReleaseHeld(NetSocket& socket) {
    SendBatch::Release(socket.Host->socket, socket.Held);
    if (std::exchange(socket.IsHolding, false)) std::erase(_holding, &socket);
}

void NetLoop::Run(NetCommand& command) {
    switch (command.What) {
        case NetCommand::Kind::Send: return Send(command);
        case NetCommand::Kind::Disconnect: return CloseGently(*command.Target);
        case NetCommand::Kind::Abort: return CloseNow(*command.Target, DisconnectReason::DisconnectPeerCalled);
        case NetCommand::Kind::Unresolved: _ended.emplace_back(command.Target, DisconnectReason::UnknownHost); return;
    }
}

void NetLoop::Take(std::unique_ptr<NetSocket> socket) {
    epoll_event readable{.events = EPOLLIN, .data = {.ptr = socket.get()}};
    epoll_ctl(_epoll.Get(), EPOLL_CTL_ADD, socket->Host->socket, &readable);
    MarkUnsent(*socket);
    socket->WindowDatagrams = 0;
    _sockets.push_back(std::move(socket));
    _hasPeers = true;
    Published();
}

void NetLoop::Send(NetCommand& command) {
    Link& link = *command.Target;
    std::unique_ptr<InFlight> flight(new InFlight{std::move(command.Message), command.Target});
    if (!link.Transport) {
        return;
    }
    const enet_uint32 flags =
        command.How == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet =
        enet_packet_create(flight->Message->data(), flight->Message->size(), flags | ENET_PACKET_FLAG_NO_ALLOCATE);
    if (!packet) {
        throw std::bad_alloc();
    }
    packet->userData = flight.release();
    packet->freeCallback = [](ENetPacket* done) { delete static_cast<InFlight*>(done->userData); };
    if (enet_peer_send(link.Transport, command.Channel, packet) < 0) {
        enet_packet_destroy(packet);
        if (link.Transport->state == ENET_PEER_STATE_CONNECTED) {
            LogHelper::LogErrorAt("[NetHost] A message is too large, or its channel does not exist");
        }
        return;
    }
    MarkUnsent(*link.Socket);
}

void NetLoop::MarkUnsent(NetSocket& socket) {
    if (!std::exchange(socket.HasUnsent, true)) {
        _unsent.push_back(&socket);
    }
}

void NetLoop::Service(NetSocket& socket) {
    _hasPeers = true;
    socket.ServedSinceTick = true;
    // ENet stops reading at an event that it hands over at once; what was taken from the socket with it is read next.
    const ReceiveBatch reading(socket.Host->socket, socket.StampsArrivals);
    do {
        ENetEvent event;
        int result = 0;
        {
            const Sending sending(socket, _holding);
            result = enet_host_service(socket.Host, &event, 0);
        }
        if (result < 0) {
            Raise(_events.OnError, AddressText(socket.Host->receivedAddress), std::generic_category().message(errno));
            result = enet_host_check_events(socket.Host, &event);
        }
        Count(socket);
        // Everything received is handed on before more is read: a disconnect would discard what still waits in ENet.
        for (; result > 0; result = enet_host_check_events(socket.Host, &event)) {
            Handle(socket, event);
        }
    } while (reading.Holds());
}

// What a socket sends at once when a connection is dropped is counted at its next service or flush.
void NetLoop::Count(NetSocket& socket) {
    const enet_uint32 sent = std::exchange(socket.Host->totalSentPackets, 0) - SendBatch::TakeFolded();
    const enet_uint32 received = std::exchange(socket.Host->totalReceivedPackets, 0);
    socket.WindowDatagrams += sent + received;
    _sent.fetch_add(sent, std::memory_order_relaxed);
    _received.fetch_add(received, std::memory_order_relaxed);
    _sentBytes.fetch_add(std::exchange(socket.Host->totalSentData, 0), std::memory_order_relaxed);
    _receivedBytes.fetch_add(std::exchange(socket.Host->totalReceivedData, 0), std::memory_order_relaxed);
}

DatagramCounts NetLoop::Datagrams() const {
    return {.Sent = _sent.load(std::memory_order_relaxed),
            .Received = _received.load(std::memory_order_relaxed),
            .SentBytes = _sentBytes.load(std::memory_order_relaxed),
            .ReceivedBytes = _receivedBytes.load(std::memory_order_relaxed)};
}

void NetLoop::Handle(NetSocket& socket, const ENetEvent& event) {
    const std::shared_ptr<Link> link = socket.SlotOf(*event.peer).Holder;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        // ENet counts only acknowledgements as news of a peer, and so pings one that sends much but seldom waits for an
        // answer, as a player does who is sent every move. What he sends tells as much: no ping while it flows.
        event.peer->lastReceiveTime = socket.Host->serviceTime;
        if (link && link->IsConnected()) {
            const std::string_view message(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength);
            Raise(_events.OnMessage, link, message, event.channelID);
        }
        enet_packet_destroy(event.packet);
        return;
    }
    MarkUnsent(socket);  // ENet reports these two at once, before it has sent its acknowledgements.
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        if (link) {
            End(*link, ReasonOf(*link, event.data));
        }
    } else if (socket.Listens) {
        Accept(socket, event);
    } else if (link) {
        ++_connectedCount;
        Establish(socket, *event.peer);
    }
}

void NetLoop::Accept(NetSocket& socket, const ENetEvent& event) {
    if (_closing || event.data != KeyDigest(_settings.ConnectionKey)) {
        return enet_peer_disconnect_now(event.peer, RejectedCode);
    }
    if (++_connectedCount > _settings.MaxPeers) {
        --_connectedCount;
        return enet_peer_disconnect_now(event.peer, RejectedCode);
    }
    auto link = std::make_shared<Link>(socket.Box, event.peer->address);
    link->Socket = &socket;
    link->Transport = event.peer;
    socket.SlotOf(*event.peer).Holder = std::move(link);
    Establish(socket, *event.peer);
}

void NetLoop::Establish(NetSocket& socket, ENetPeer& peer) {
    const enet_uint32 timeout = EnetMilliseconds(_settings.DisconnectTimeout);
    enet_peer_timeout(&peer, 0, timeout, timeout);
    enet_peer_ping_interval(&peer, EnetMilliseconds(_settings.PingInterval));
    peer.packetThrottleDeceleration = 0;  // Otherwise ENet drops unreliable messages whenever the delay wavers.

    socket.FoldLimit = std::min<std::size_t>(socket.FoldLimit, peer.mtu);

    NetSocket::Slot& slot = socket.SlotOf(peer);
    slot.Since = slot.Pinged = enet_time_get();
    const std::shared_ptr<Link> link = slot.Holder;
    link->WasConnected = true;
    if (auto expected = Link::State::Connecting;
        link->CurrentState.compare_exchange_strong(expected, Link::State::Connected)) {
        Raise(_events.OnConnected, link);
    }
}

void NetLoop::End(Link& link, DisconnectReason reason) {
    NetSocket::Slot& slot = link.Socket->SlotOf(*link.Transport);
    link.CurrentState = Link::State::Ended;
    link.Socket = nullptr;
    link.Transport = nullptr;
    if (link.WasConnected) {
        --_connectedCount;
    }
    slot.Since = enet_time_get();
    _ended.emplace_back(std::move(slot.Holder), reason);
}

void NetLoop::CloseGently(Link& link) {
    if (link.Transport) {
        enet_peer_disconnect_later(link.Transport, ClosedCode);
        MarkUnsent(*link.Socket);
        End(link, DisconnectReason::DisconnectPeerCalled);
    }
}

void NetLoop::CloseNow(Link& link, DisconnectReason reason) {
    if (link.Transport) {
        enet_peer_disconnect_now(link.Transport, ClosedCode);
        End(link, reason);
    }
}

void NetLoop::RaiseEnded() {
    while (!_ended.empty()) {
        for (const auto& [peer, reason] : std::exchange(_ended, {})) {
            Raise(_events.OnDisconnected, peer, reason);
        }
    }
}

template <class Handler, class... Arguments>
void NetLoop::Raise(const Handler& handler, const Arguments&... arguments) {
    if (!handler || _closing) {
        return;
    }
    try {
        handler(arguments...);
    } catch (const std::exception&) {
        LogHelper::LogException("[NetHost] Event handler failed", std::current_exception());
    }
}

void NetLoop::Shutdown() {
    _closing = true;
    {
        std::lock_guard lock(_readyMutex);
        _readyClosed = true;  // From now on no socket comes in.
    }
    Flush();
    for (auto& command : _control->Close()) {
        Run(command);
    }
    for (const auto& socket : _sockets) {
        for (NetCommand& command : socket->Box->Close()) {
            Run(command);
        }
    }
    for (const auto& socket : _sockets) {
        for (const NetSocket::Slot& slot : socket->Slots) {
            if (slot.Holder) {
                CloseGently(*slot.Holder);
            }
        }
    }
    Flush();

    const auto isDelivering = [](const auto& socket) {
        return std::ranges::count(socket->Peers(), ENET_PEER_STATE_DISCONNECT_LATER, &ENetPeer::state) > 0;
    };
    const auto deadline = Clock::now() + ShutdownGrace;
    while (std::ranges::any_of(_sockets, isDelivering) && Clock::now() < deadline) {
        Turn(_settings.UpdateTime);
    }
    ReleaseHeld(Clock::time_point::max());
    for (const auto& socket : _sockets) {
        for (ENetPeer& peer : socket->Peers()) {
            enet_peer_disconnect_now(&peer, ClosedCode);
        }
    }
    _unsent.clear();
    _sockets.clear();
    _ended.clear();
    Published();
}

}  // namespace pelmix
