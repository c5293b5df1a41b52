#include "bench/load/crowd.h"

#include <algorithm>

#include "bench/load/require.h"
#include "protocol/frame.h"
#include "testing/server/scripted_client.h"

namespace pelmix::bench {
namespace {

constexpr int RecordedTables = 32;
// As the app waits for its server.
constexpr auto SilenceLimit = 10s;

NetSettings ClientSettings() {
    // The other half of the machine is the server's.
    const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
    return {.ConnectionKey = DefaultConnectionKey,
            .Threads = threads,
            .DisconnectTimeout = SilenceLimit,
            .ConnectTimeout = Patience};
}

}  // namespace

Crowd::Crowd(const std::string& name, int players, uint64_t seed)
    : _name(name), _reader(ScriptedClient::StandardRecords()), _host(ClientSettings(), Handlers()) {
    Random random(seed);
    while (Players() < players)
        _tables.emplace_back(fmt::format("{}{}", name, Tables()), _clock, _timers, random.Fork());
}

Crowd::~Crowd() {
    _host.Stop();
    _timers.Stop();
}

NetEvents Crowd::Handlers() {
    NetEvents events;
    events.OnConnected = [this](const PeerPtr& peer) {
        const auto [table, seat] = SeatOf(*peer);
        table.OnConnected(seat);
    };
    events.OnDisconnected = [this](const PeerPtr& peer, DisconnectReason reason) {
        const auto [table, seat] = SeatOf(*peer);
        table.OnDisconnected(seat, peer, ToString(reason));
    };
    events.OnMessage = [this](const PeerPtr& peer, std::string_view message, uint8_t) {
        const std::string_view payload = ReadPayload(message, FrameReader::Client).value();
        const auto [table, seat] = SeatOf(*peer);
        table.OnRecord(seat, peer, _reader.Decode(payload), payload);
    };
    return events;
}

std::pair<Table&, int> Crowd::SeatOf(const Peer& peer) {
    const std::shared_lock lock(_mutex);
    const int player = _playerOfPeer.at(peer.Id());
    return {_tables[player / hokm::SeatCount], player % hokm::SeatCount};
}

void Crowd::Connect(uint16_t port, const Choice& who) {
    for (int player = 0; player < Players(); ++player) {
        if (!who(player)) continue;
        // Held until the peer is known, since its first event may come at once.
        const std::lock_guard lock(_mutex);
        const PeerPtr peer = _host.Connect("127.0.0.1", port);
        _playerOfPeer[peer->Id()] = player;
        _tables[player / hokm::SeatCount].Attach(player % hokm::SeatCount, peer);
    }
}

void Crowd::HangUp(const Choice& who) {
    for (int player = 0; player < Players(); ++player) {
        if (who(player)) _tables[player / hokm::SeatCount].Attach(player % hokm::SeatCount, nullptr);
    }
}

void Crowd::Follow(const Plan& plan, Duration spread) {
    for (Table& table : _tables) {
        table.Follow(plan);
        std::this_thread::sleep_for(spread / Tables());
    }
}

Tally Crowd::Count() const {
    Tally total;
    for (const Table& table : _tables) table.AddTo(total);
    return total;
}

Tally Crowd::RequireUnharmed() const {
    const Tally tally = Count();
    Require(tally.Dropped == 0, fmt::format("{} players were dropped ({})", tally.Dropped, tally.FirstDropReason));
    if (!tally.Faults.empty()) throw Error(tally.Faults.front());
    return tally;
}

void Crowd::WaitUntil(std::string_view what, const std::function<bool(const Tally&)>& holds) const {
    Await(what, [&] { return holds(RequireUnharmed()); });
}

void Crowd::WaitUntilSignedIn() const {
    WaitUntil("everybody to sign in", [this](const Tally& tally) { return tally.SignedIn == Players(); });
}

Standings Crowd::Collect(Standing (Table::*read)(int) const) const {
    Standings standings;
    for (const Table& table : _tables) {
        for (int seat = 0; seat < hokm::SeatCount; ++seat) standings.push_back((table.*read)(seat));
    }
    return standings;
}

void Crowd::BeginSample() {
    for (int index = 0; index < Tables(); ++index) _tables[index].BeginSample(index < RecordedTables);
}

Sample Crowd::EndSample() {
    Sample total;
    for (Table& table : _tables) table.EndSample(total);
    return total;
}

}  // namespace pelmix::bench
