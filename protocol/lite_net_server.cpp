/*
 * Runs either one listener on all interfaces or one for each network card, and forwards their
 * events to the owner's callbacks. Both ways of starting build a host with BuildManager(), bind it
 * and record the port it got. The counts and statistics read whichever listeners exist.
 */
#include "protocol/lite_net_server.h"

#include "platform/log/log.h"
#include "protocol/frame.h"

namespace pelmix {
namespace {

constexpr char NoListener[] = "[LiteNetServer] CRITICAL: No listener started!";

// A listener that was not started counts as 0, so callers need not know which mode is running.
std::size_t PeersOf(const std::unique_ptr<NetHost>& listener) {
    return listener ? listener->ConnectedPeersCount() : 0;
}

}  // namespace

// `_events` is declared before the listeners and so outlives them on destruction: their handlers
// read it through `this`.
LiteNetServer::LiteNetServer(NetSettings settings, Events events)
    : _settings(std::move(settings)), _events(std::move(events)) {}

bool LiteNetServer::StartServer(std::uint16_t port) {
    Log::Info("[LiteNetServer] StartServer(port={}) — Unified Mode", port);
    _mgrLocal = CreateAndStartAny(port, "unified");
    if (!_mgrLocal) {
        Log::Error(NoListener);
        return false;
    }
    Log::Info("[LiteNetServer] Listening on 0.0.0.0:{} (both NICs)", _port);
    return true;
}

bool LiteNetServer::StartServer(const std::string& ip1Gb, const std::string& ip10Gb, std::uint16_t port) {
    _mgr1Gb = CreateAndStart(ip1Gb, port, "1Gb");
    // Uses `_port`, the port the first listener really got, not `port`: if 0 was asked for and the
    // system picked one, both cards still share it.
    if (_mgr1Gb && !ip10Gb.empty()) _mgr10Gb = CreateAndStart(ip10Gb, _port, "10Gb");
    if (_mgr1Gb && (ip10Gb.empty() || _mgr10Gb)) return true;
    // All or nothing: when the second card cannot be bound, the first listener is taken down again
    // instead of serving alone.
    StopAll();
    Log::Error(NoListener);
    return false;
}

std::unique_ptr<NetHost> LiteNetServer::CreateAndStartAny(std::uint16_t port, std::string_view label) {
    try {
        // The listener lives only inside this `if`, so one that fails to bind is destroyed before
        // the function returns null. Exceptions from building or binding end in null as well,
        // which leaves callers a single failure to test.
        if (auto listener = BuildManager(); listener->Listen(AnyAddress, port)) {
            _port = listener->Port();
            Log::Info("[LiteNetServer] [{}] Listening on 0.0.0.0:{}", label, _port);
            return listener;
        }
        Log::Error("[LiteNetServer] Failed to bind [{}] on port {} (port already in use?)", label, port);
    } catch (const std::exception& error) {
        Log::Error("[LiteNetServer] Exception binding [{}]: {}", label, error.what());
    }
    return nullptr;
}

std::unique_ptr<NetHost> LiteNetServer::CreateAndStart(const std::string& ip, std::uint16_t port,
                                                       std::string_view label) {
    try {
        if (auto listener = BuildManager(); listener->Listen(ip, port)) {
            _port = listener->Port();
            Log::Info("[LiteNetServer] [{}] Listening on {}:{}", label, ip, _port);
            return listener;
        }
        // The address check runs only after a failure and merely chooses the hint in the log; it
        // does not decide whether binding is tried.
        Log::Error("[LiteNetServer] Failed to bind [{}] on {}:{} ({})", label, ip, port,
                   HasLocalIp(ip) ? "port already in use?" : "not an address of this machine?");
    } catch (const std::exception& error) {
        Log::Error("[LiteNetServer] Exception binding [{}] ({}:{}): {}", label, ip, port, error.what());
    }
    return nullptr;
}

std::unique_ptr<NetHost> LiteNetServer::BuildManager() const {
    NetEvents events;
    events.OnConnected = [this](const PeerPtr& peer) {
        Log::Info("[LiteNetServer] Connected: {}:{} | Id={}", peer->Address(), peer->Port(), peer->Id());
        // Calling an empty `std::function` throws, hence the test before each callback.
        if (_events.OnClientConnected) _events.OnClientConnected(peer);
    };
    events.OnDisconnected = [this](const PeerPtr& peer, DisconnectReason reason) {
        Log::Info("[LiteNetServer] Disconnected: {}:{} | {}", peer->Address(), peer->Port(), ToString(reason));
        if (_events.OnClientDisconnected) _events.OnClientDisconnected(peer, reason);
    };
    events.OnMessage = [this](const PeerPtr& peer, std::string_view message, std::uint8_t) {
        const auto payload = ReadPayload(message, FrameReader::Server);
        // `message` is only a view, so the payload is copied into a string that the callback owns
        // and may keep or pass to another thread. A message without a readable payload is dropped.
        if (payload && _events.OnDataReceived) _events.OnDataReceived(peer, std::string(*payload));
    };
    events.OnError = [](std::string_view endpoint, std::string_view error) {
        Log::Warning("[LiteNetServer] Error {}: {}", endpoint, error);
    };
    // Every listener gets the same settings, so with two cards the thread count applies to each of
    // them.
    return std::make_unique<NetHost>(_settings, std::move(events));
}

void LiteNetServer::StopAll() {
    _mgr1Gb.reset();
    _mgr10Gb.reset();
    _mgrLocal.reset();
}

std::size_t LiteNetServer::ConnectedPeersCount() const {
    return PeersOf(_mgr1Gb) + PeersOf(_mgr10Gb) + PeersOf(_mgrLocal);
}

// With 12 peers on the unified listener this gives "[local]:12"; with 5 on the first card and none
// on the second, "[1Gb]:5 [10Gb]:0". Before any start it shows the two-card form with zeros.
std::string LiteNetServer::GetPerNicStats() const {
    return _mgrLocal ? fmt::format("[local]:{}", PeersOf(_mgrLocal))
                     : fmt::format("[1Gb]:{} [10Gb]:{}", PeersOf(_mgr1Gb), PeersOf(_mgr10Gb));
}

// The listeners' counts follow one another without a gap for an absent one: two cards with 2
// threads each give four numbers, the first card's in front.
std::vector<std::size_t> LiteNetServer::WaitingPerThread() const {
    std::vector<std::size_t> counts;
    for (const NetHost* listener : {_mgr1Gb.get(), _mgr10Gb.get(), _mgrLocal.get()}) {
        if (!listener) continue;
        for (const std::size_t count : listener->WaitingPerThread()) counts.push_back(count);
    }
    return counts;
}

bool LiteNetServer::HasLocalIp(const std::string& ip) {
    try {
        return IsLocalAddress(ip);
    } catch (const std::exception& error) {
        // A failed check counts as "not local", so the error path that calls this never throws
        // because of it.
        Log::Warning("[LiteNetServer] HasLocalIp check failed for {}: {}", ip, error.what());
        return false;
    }
}

}  // namespace pelmix
