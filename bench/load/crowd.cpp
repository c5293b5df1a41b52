#include "bench/load/crowd.h"

#include <algorithm>

#include "bench/load/require.h"
#include "games/server_games.h"
#include "protocol/frame.h"
#include "server/pools/workers.h"
#include "testing/server/scripted_client.h"

namespace pelmix::bench {
namespace {

// What the bench's players read: the protocol's records and those of every game.
const RecordRegistry& BenchRecords() {
    static const RecordRegistry records = ScriptedClient::RecordsWith(ServerGames());
    return records;
}

constexpr int RecordedTables = 32;
// For the players' long work, which few games have.
constexpr int ThinkingThreads = 2;
// As the app waits for its server.
constexpr auto SilenceLimit = 10s;

// What one thread of players serves: a thousand players' states take it a small share of a processor to decode.
constexpr int PlayersAThread = 1000;

int PlayerCount(const Layout& layout) {
    int players = 0;
    for (const BenchGame& game : layout) players += game.People;
    return players;
}

NetSettings ClientSettings(int players) {
    // The other half of the machine is the server's. A run held to a few processors has a thread for each of them at
    // most: more would only wait for them. And no more than its players keep busy: each sleeping thread that a turn's
    // states reach costs the server's send a wake-up, which a phone's network card would not.
    const int threads = std::clamp(
        (players + PlayersAThread - 1) / PlayersAThread, 1,
        std::min(UsableProcessors(), std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2)));
    // The players' sockets stay spread over their threads, so that the load that they make does not change with the
    // transport's sharing; each player is one phone.
    return {.ConnectionKey = DefaultConnectionKey,
            .Threads = threads,
            .PingInterval = NetSettings::ClientPingInterval,
            .DisconnectTimeout = SilenceLimit,
            .ConnectTimeout = Patience,
            .AcknowledgementHold = NetSettings::ClientAcknowledgementHold,
            .StampsArrivals = true,
            .Sharing = {.Enabled = false}};
}

// Gives the last table that can take them in a game with room for the players who are left over as well.
bool TakeIn(Layout& layout, const std::vector<BenchGame>& games, int left) {
    for (auto table = layout.rbegin(); table != layout.rend(); ++table) {
        const int people = table->People + left;
        const auto bigger = std::ranges::find(games, people, &BenchGame::People);
        if (bigger == games.end()) continue;
        *table = *bigger;
        return true;
    }
    return false;
}

}  // namespace

Layout Crowd::Spread(int players, const std::vector<BenchGame>& games) {
    Require(!games.empty() && std::ranges::all_of(games, [](const BenchGame& game) { return game.Weight > 0; }),
            "every game needs a weight");
    std::vector<int> tables(games.size());
    Layout layout;
    for (int left = players;;) {
        // The game furthest below its share, of those that still have room.
        std::optional<size_t> next;
        for (size_t game = 0; game < games.size(); ++game) {
            if (games[game].People > left) continue;
            if (!next || (tables[game] + 1) * games[*next].Weight < (tables[*next] + 1) * games[game].Weight)
                next = game;
        }
        if (!next) {
            Require(left == 0 || TakeIn(layout, games, left),
                    fmt::format("{} of the {} clients would have no whole table", left, players));
            return layout;
        }
        layout.push_back(games[*next]);
        ++tables[*next];
        left -= games[*next].People;
    }
}

Crowd::Crowd(const std::string& name, Layout layout, uint64_t seed)
    : _name(name),
      _layout(std::move(layout)),
      _reader(BenchRecords()),
      _thinking(ThinkingThreads, "thinking"),
      _host(ClientSettings(PlayerCount(_layout)), Handlers()) {
    Random random(seed);
    for (const BenchGame& game : _layout) {
        for (int seat = 0; seat < game.People; ++seat) _seats.push_back({TableCount(), seat});
        _tables.emplace_back(fmt::format("{}{}", name, TableCount()), game, _clock, _timers, _thinking, random.Fork());
    }
}

Crowd::~Crowd() {
    _host.Stop();
    _thinking.Stop();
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
    const Seat seat = _seats[_playerOfPeer.at(peer.Id())];
    return {_tables[seat.Table], seat.Index};
}

void Crowd::Connect(uint16_t port, const Choice& who) {
    for (int player = 0; player < Players(); ++player) {
        if (!who(player)) continue;
        // Held until the peer is known, since its first event may come at once.
        const std::lock_guard lock(_mutex);
        const PeerPtr peer = _host.Connect("127.0.0.1", port);
        _playerOfPeer[peer->Id()] = player;
        _tables[_seats[player].Table].Attach(_seats[player].Index, peer);
    }
}

void Crowd::HangUp(const Choice& who) {
    for (int player = 0; player < Players(); ++player) {
        if (who(player)) _tables[_seats[player].Table].Attach(_seats[player].Index, nullptr);
    }
}

void Crowd::Follow(const Plan& plan, Duration spread) {
    for (Table& table : _tables) {
        table.Follow(plan);
        std::this_thread::sleep_for(spread / TableCount());
    }
}

Tally Crowd::Count() const {
    Tally total;
    for (const Table& table : _tables) table.AddTo(total);
    return total;
}

std::map<std::string, Tally> Crowd::CountByGame() const {
    std::map<std::string, Tally> byGame;
    for (const Table& table : _tables) table.AddTo(byGame[table.Game().Key]);
    return byGame;
}

Tally Crowd::RequireUnharmed() const {
    const Tally tally = Count();
    Require(tally.Dropped == 0, fmt::format("{} players were dropped ({})", tally.Dropped, tally.FirstDropReason));
    if (!tally.Faults.empty()) throw Error(tally.Faults.front());
    return tally;
}

void Crowd::WaitUntil(std::string_view what, const std::function<bool(const Tally&)>& holds) const {
    const auto patience = std::chrono::duration_cast<std::chrono::seconds>(_patience);
    if (Eventually([&] { return holds(RequireUnharmed()); }, patience)) return;
    throw Error(fmt::format("waited in vain for {}; {}", what, Progress()));
}

std::string Crowd::Progress() const {
    std::string progress;
    for (const char* separator = ""; const auto& [game, tally] : CountByGame()) {
        const auto tables = std::ranges::count(_layout, game, &BenchGame::Key);
        progress += fmt::format("{}{} at {} tables: {} games started, {} finished, {} moves, {} tables stalled",
                                std::exchange(separator, "; "), game, tables, tally.GamesStarted, tally.GamesFinished,
                                tally.Moves, tally.Stalled);
    }
    return progress;
}

void Crowd::WaitUntilSignedIn() const {
    WaitUntil("everybody to sign in", [this](const Tally& tally) { return tally.SignedIn == Players(); });
}

Standings Crowd::Collect(Standing (Table::*read)(int) const) const {
    Standings standings;
    for (const auto [table, seat] : _seats) standings.push_back((_tables[table].*read)(seat));
    return standings;
}

void Crowd::BeginSample() {
    for (int index = 0; index < TableCount(); ++index) _tables[index].BeginSample(index < RecordedTables);
}

std::map<std::string, Sample> Crowd::EndSample() {
    std::map<std::string, Sample> byGame;
    for (Table& table : _tables) table.EndSample(byGame[table.Game().Key]);
    return byGame;
}

}  // namespace pelmix::bench
