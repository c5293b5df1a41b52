// Inside the transport: how one of a host's loops measures its load and passes sockets to the others.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/net/host.h"

namespace pelmix {

class NetLoop;
struct NetSocket;

// Measures, window by window, how much of the time its loop's thread is awake, and decides when sockets pass to
// another loop, how many and to which; the loop itself moves each one. Only that thread calls it, but for the figures
// that the other loops and the host read.
class LoadShare {
public:
    using Clock = std::chrono::steady_clock;
    using Sockets = std::vector<std::unique_ptr<NetSocket>>;
    // Sends what the socket still has and passes it to `to`; false when it stays, that loop having closed.
    using HandOver = std::function<bool(std::unique_ptr<NetSocket>& socket, NetLoop& to)>;

    // `all` are the host's loops, among them its own at `index`, which moves each socket through `handOver`.
    LoadShare(const LoadSharing& sharing, const std::vector<std::unique_ptr<NetLoop>>& all, std::size_t index,
              HandOver handOver);

    // When the loop's thread starts.
    void StartWindow() { _windowStart = Clock::now(); }
    // Time that the loop's thread spent waiting for work.
    void CountSleep(Clock::duration slept) { _slept += slept; }

    enum class Passed { Nothing, Part, All };
    // Between two turns: at the end of a window, looks at how busy it was and passes sockets on when it is time. Takes
    // the passed ones out of `sockets`, and starts the next window's datagrams of each that stays from 0.
    Passed AfterTurn(Sockets& sockets);

    // From any thread.
    double Busy() const { return _busyPermille / 1000.0; }
    std::uint64_t HandOvers() const { return _handOvers; }

    // What a loop shows the others.
    struct Load {
        double Busy = 0;
        std::size_t Sockets = 0;
    };
    struct Move {
        std::size_t To = 0;
        // Of the busy loop's datagrams: about half the difference in load, at most half.
        double Share = 0;
    };
    // For a busy `loads[self]`: the idlest loop that serves sockets and has room for more, or else the first that
    // sleeps.
    static std::optional<Move> HandOverTo(std::span<const Load> loads, std::size_t self, const LoadSharing& sharing);
    // How long a thread alone, whose datagrams come at `perSecond`, lets them gather.
    static std::chrono::microseconds GatherTime(const NetSettings& settings, double perSecond);
    // For an idle `loads[self]`: the first earlier loop that serves sockets and has room for all of its own as well.
    static std::optional<std::size_t> GiveBackTo(std::span<const Load> loads, std::size_t self,
                                                 const LoadSharing& sharing);

private:
    Passed HandOverPart(Sockets& sockets, double busy);
    Passed GiveAllBack(Sockets& sockets, double busy);
    // The figures of every loop, with its own `busy` of the window just measured, unrounded.
    std::vector<Load> Loads(double busy) const;
    bool Pass(std::unique_ptr<NetSocket>& socket, std::size_t to);
    // One line for each hand-over, so that a slow run can be read against how its sockets moved.
    void LogHandOver(std::string_view what, std::size_t sockets, std::size_t of, std::uint64_t datagrams,
                     std::uint64_t total, double busy, std::size_t to, double theirs) const;

    const LoadSharing& _sharing;
    const std::vector<std::unique_ptr<NetLoop>>& _all;
    const std::size_t _index;
    const HandOver _handOver;

    Clock::time_point _windowStart;
    Clock::duration _slept{};
    int _busyWindows = 0;
    int _idleWindows = 0;
    std::atomic<int> _busyPermille = 0;
    std::atomic<std::uint64_t> _handOvers = 0;
};

}  // namespace pelmix
