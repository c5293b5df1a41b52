/*
 * Decides, window by window, whether a loop's thread should pass sockets to another, and passes
 * them through the callback it was given. `AfterTurn` measures how much of the window the thread
 * was awake and counts busy and idle windows in a row; a long enough row leads to handing over
 * part of the traffic or giving back all of it. The choice of the target works on a list of loads
 * gathered just before, in which a loop's place is also its index among all loops.
 */
#include "platform/net/load_share.h"

#include <algorithm>
#include <utility>

#include "platform/log/log.h"
#include "platform/net/link.h"
#include "platform/net/net_loop.h"

namespace pelmix {
namespace {

// How long a thread must stay busy, or idle, before it hands sockets on.
constexpr int BusyWindowsBeforeHandOver = 2;
// At the default window of 250 ms this takes at least a second, against half a second for a busy
// thread.
constexpr int IdleWindowsBeforeGivingBack = 4;

}  // namespace

// Prefers the least busy thread that already serves sockets, the earlier one on a tie, and wakes
// the first without sockets only when none qualifies. The busy share of `self` must be above zero,
// as it is divided by.
std::optional<LoadShare::Move> LoadShare::HandOverTo(std::span<const Load> loads, std::size_t self,
                                                     const LoadSharing& sharing) {
    std::optional<std::size_t> to;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        if (i != self && loads[i].Sockets > 0 && loads[i].Busy < sharing.TogetherBelow &&
            (!to || loads[i].Busy < loads[*to].Busy)) {
            to = i;
        }
    }
    for (std::size_t i = 0; !to && i < loads.size(); ++i) {
        if (i != self && loads[i].Sockets == 0) {
            to = i;
        }
    }
    if (!to) {
        return std::nullopt;
    }
    const double busy = loads[self].Busy;
    // Passing half of the difference evens the two out: at 0.9 against 0.3 the share is 0.6 / 1.8,
    // a third, which leaves both near 0.6. Against an idle thread it is one half.
    return Move{.To = *to, .Share = std::clamp((busy - loads[*to].Busy) / (2 * busy), 0.0, 0.5)};
}

std::chrono::microseconds LoadShare::GatherTime(const NetSettings& settings, double perSecond) {
    // This also keeps the bounds of the clamp below in order.
    if (settings.GatherDatagrams == 0 || settings.LongestGatherTime <= settings.GatherTime) {
        return settings.GatherTime;
    }
    const double longest = static_cast<double>(settings.LongestGatherTime.count());
    // For 20 datagrams at 10,000 a second this wants 2,000 microseconds, before the clamp. Without
    // traffic it is the longest time.
    const double wanted = perSecond > 0 ? static_cast<double>(settings.GatherDatagrams) / perSecond * 1e6 : longest;
    return std::chrono::microseconds(
        static_cast<std::int64_t>(std::clamp(wanted, static_cast<double>(settings.GatherTime.count()), longest)));
}

// Looks only at earlier threads, so two idle ones cannot pass sockets back and forth, and the
// first keeps its own. The first fit is taken, not the idlest: 0.2 and 0.25 come to 0.45, under
// the default limit of 0.5.
std::optional<std::size_t> LoadShare::GiveBackTo(std::span<const Load> loads, std::size_t self,
                                                 const LoadSharing& sharing) {
    for (std::size_t i = 0; i < self && i < loads.size(); ++i) {
        if (loads[i].Sockets > 0 && loads[i].Busy + loads[self].Busy < sharing.TogetherBelow) {
            return i;
        }
    }
    return std::nullopt;
}

LoadShare::LoadShare(const LoadSharing& sharing, const std::vector<std::unique_ptr<NetLoop>>& all, std::size_t index,
                     HandOver handOver)
    : _sharing(sharing), _all(all), _index(index), _handOver(std::move(handOver)) {}

LoadShare::Passed LoadShare::AfterTurn(Sockets& sockets) {
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double> wall = now - _windowStart;
    // Checked only after a turn, so a window may last longer than set; the busy share is therefore
    // taken of the time that really passed. Asleep for 60 of 300 ms gives 0.8.
    if (wall < _sharing.Window) {
        return Passed::Nothing;
    }
    // Awake, whether at work or waiting for a core: either way what comes in waits.
    const double busy = std::max(0.0, 1 - std::chrono::duration<double>(_slept) / wall);
    _windowStart = now;
    _slept = {};
    _busyPermille = static_cast<int>(busy * 1000);

    // A single window on the other side of the threshold starts the row anew.
    _busyWindows = busy > _sharing.HandOverAbove ? _busyWindows + 1 : 0;
    _idleWindows = busy < _sharing.GiveBackBelow ? _idleWindows + 1 : 0;
    Passed passed = Passed::Nothing;
    if (_busyWindows >= BusyWindowsBeforeHandOver) {
        // Starts anew even when nothing can be passed, so the next attempt waits for another full
        // row.
        _busyWindows = 0;
        passed = HandOverPart(sockets, busy);
    } else if (_idleWindows >= IdleWindowsBeforeGivingBack) {
        _idleWindows = 0;
        passed = GiveAllBack(sockets, busy);
    }
    // Cleared only now, because the hand-over above picks sockets by these counts.
    for (const auto& socket : sockets) {
        socket->WindowDatagrams = 0;
    }
    return passed;
}

std::vector<LoadShare::Load> LoadShare::Loads(double busy) const {
    std::vector<Load> loads;
    loads.reserve(_all.size());
    for (const auto& loop : _all) {
        loads.push_back({.Busy = loop->Busy(), .Sockets = loop->Sockets()});
    }
    // The caller's fresh figure replaces the one its loop reports.
    loads[_index].Busy = busy;
    return loads;
}

LoadShare::Passed LoadShare::HandOverPart(Sockets& sockets, double busy) {
    // A lone socket cannot be split, and passing it would only move the load elsewhere.
    if (sockets.size() < 2) {
        return Passed::Nothing;
    }
    const std::vector<Load> loads = Loads(busy);
    const std::optional<Move> part = HandOverTo(loads, _index, _sharing);
    if (!part) {
        return Passed::Nothing;
    }

    // Sockets of that share of the datagrams, the busiest first; the work follows the datagrams.
    std::uint64_t total = 0;
    for (const auto& socket : sockets) {
        total += socket->WindowDatagrams;
    }
    auto left = static_cast<std::int64_t>(static_cast<double>(total) * part->Share);
    // Must come before any socket is passed, as the sort reads through every pointer.
    std::ranges::sort(sockets, std::ranges::greater{}, [](const auto& socket) { return socket->WindowDatagrams; });
    const std::size_t had = sockets.size();
    std::size_t kept = had;
    std::uint64_t passed = 0;
    for (auto& socket : sockets) {
        const auto load = static_cast<std::int64_t>(socket->WindowDatagrams);
        if (left <= 0 || kept == 1) {
            break;
        }
        // With 500 left and sockets of 600, 300, 150 and 50, the first is too large and stays, and
        // the other three go. Sockets without traffic stay, and a refused one uses up nothing.
        if (load > 0 && load <= left && Pass(socket, part->To)) {
            left -= load;
            passed += static_cast<std::uint64_t>(load);
            --kept;
        }
    }
    // Passed sockets leave null pointers, which `AfterTurn` would otherwise read through.
    std::erase(sockets, nullptr);
    LogHandOver("hands", had - kept, had, passed, total, busy, part->To, loads[part->To].Busy);
    return Passed::Part;
}

LoadShare::Passed LoadShare::GiveAllBack(Sockets& sockets, double busy) {
    const std::vector<Load> loads = Loads(busy);
    const std::optional<std::size_t> to = GiveBackTo(loads, _index, _sharing);
    if (!to || sockets.empty()) {
        return Passed::Nothing;
    }
    const std::size_t had = sockets.size();
    std::uint64_t total = 0;
    std::uint64_t passed = 0;
    for (auto& socket : sockets) {
        // Read before the pass, after which the pointer may be null.
        const std::uint64_t load = socket->WindowDatagrams;
        total += load;
        if (Pass(socket, *to)) {
            passed += load;
        }
    }
    std::erase(sockets, nullptr);
    LogHandOver("gives back", had - sockets.size(), had, passed, total, busy, *to, loads[*to].Busy);
    if (sockets.empty()) {
        _busyPermille = 0;
    }
    return Passed::All;
}

bool LoadShare::Pass(std::unique_ptr<NetSocket>& socket, std::size_t to) {
    // On a refusal the socket stays in the caller's list and is served here as before.
    if (!_handOver(socket, *_all[to])) {
        return false;
    }
    ++_handOvers;
    return true;
}

void LoadShare::LogHandOver(std::string_view what, std::size_t sockets, std::size_t of, std::uint64_t datagrams,
                            std::uint64_t total, double busy, std::size_t to, double theirs) const {
    // Happens when no socket fitted the share or the other loop took none.
    if (sockets == 0) {
        return;
    }
    Log::Info(
        "[Net] thread {} at {:.0f}% {} {} of its {} sockets ({} of {} datagrams in {} ms) to thread {} at {:.0f}%",
        _index, busy * 100, what, sockets, of, datagrams, total, _sharing.Window.count(), to, theirs * 100);
}

}  // namespace pelmix
