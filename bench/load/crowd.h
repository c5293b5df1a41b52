// Many tables of simulated players, each player on a UDP socket of his own.
#pragma once

#include <deque>
#include <map>
#include <shared_mutex>
#include <unordered_map>

#include "bench/load/require.h"
#include "bench/load/table.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "platform/net/host.h"
#include "protocol/envelope.h"

namespace pelmix::bench {

// The games of a crowd's tables, one a table.
using Layout = std::vector<BenchGame>;

// The players are numbered from 0, table after table. It belongs to one thread, and plays on others.
class Crowd {
public:
    using Choice = std::function<bool(int player)>;
    static bool Everybody(int) { return true; }

    // Tables for this many players, each game's share of them as its weight asks, mixed so that the games alternate.
    // Throws when some players would be left without a whole table.
    static Layout Spread(int players, const std::vector<BenchGame>& games);

    // Crowds of one name and layout are the same devices, and so the same accounts.
    Crowd(const std::string& name, Layout layout, uint64_t seed);
    ~Crowd();

    const std::string& Name() const { return _name; }
    const Layout& Tables() const { return _layout; }
    int Players() const { return static_cast<int>(_seats.size()); }
    int TableCount() const { return static_cast<int>(_tables.size()); }

    // All at once; each signs in as soon as he is connected.
    void Connect(uint16_t port, const Choice& who = Everybody);
    void HangUp(const Choice& who = Everybody);
    // The tables take the plan up one after another, evenly over `spread`, so that they do not move in step.
    void Follow(const Plan& plan, Duration spread = {});

    Tally Count() const;
    // The players' datagrams, which on the loopback address are the server's, the other way round.
    DatagramCounts Datagrams() const { return _host.Datagrams(); }
    // By the game's key.
    std::map<std::string, Tally> CountByGame() const;
    // Throws, naming `what` and saying how far each game has come, when it does not come about within the patience,
    // or after a drop or a fault.
    void WaitUntil(std::string_view what, const std::function<bool(const Tally&)>& holds) const;
    void SetPatience(Duration patience) { _patience = patience; }
    // Each game's tables, games and moves, in words.
    std::string Progress() const;
    void WaitUntilSignedIn() const;
    // Throws after a drop or a fault.
    Tally RequireUnharmed() const;

    Standings Confirmed() const { return Collect(&Table::Confirmed); }
    Standings Possible() const { return Collect(&Table::Possible); }
    Standings Shown() const { return Collect(&Table::Shown); }

    void BeginSample();
    // By the game's key.
    std::map<std::string, Sample> EndSample();

private:
    struct Seat {
        int Table = 0;
        int Index = 0;
    };

    NetEvents Handlers();
    std::pair<Table&, int> SeatOf(const Peer& peer);
    Standings Collect(Standing (Table::*read)(int) const) const;

    const std::string _name;
    const Layout _layout;
    const EnvelopeReader _reader;
    std::vector<Seat> _seats;
    std::deque<Table> _tables;
    std::shared_mutex _mutex;
    std::unordered_map<uint64_t, int> _playerOfPeer;
    Duration _patience = Patience;
    ThreadPool _timers{1, "moves"};
    ThreadPool _thinking;
    SystemClock _clock;
    NetHost _host;
};

}  // namespace pelmix::bench
