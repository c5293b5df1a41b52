/*
 * Fills the figures and texts behind the lobby's statistics widget, traffic overlay and region
 * selector, and raises Changed after each update so that a screen can redraw. The widget and the
 * selector ask the master in a coroutine and cancel the previous one before they start another, so
 * an older answer does not overwrite a newer one. The overlay instead samples the transport's
 * counters on a timer and compares each sample with the one before. It keeps its figures as
 * formatted text and turns them back into numbers when it needs to calculate.
 */
#include "shooter/net/lobby_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/net/transport.h"

namespace pelmix::shooter {
namespace {

constexpr Duration RollingStep = std::chrono::milliseconds(33);
constexpr std::string_view SizeSuffixes[] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};

// Turns the "{0}" of the widget's texts into fmt's "{}" and fills it in. The format must contain
// "{0}": without it find gives npos, and replace throws.
std::string Formatted(std::string_view format, int64_t value) {
    return fmt::format(fmt::runtime(std::string(format).replace(std::string(format).find("{0}"), 3, "{}")), value);
}

// A number with thousands separators and that many decimals, as "{0:nN}" writes it.
std::string WithSeparators(double value, int places) {
    std::string text = fmt::format("{:.{}f}", value, places);
    const size_t point = text.find('.');
    size_t end = point == std::string::npos ? text.size() : point;
    const size_t start = text.starts_with('-') ? 1 : 0;
    // Works from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567. Because start skips a minus sign, -123456 gives
    // -123,456 with no comma after the sign.
    for (size_t at = end; at > start + 3; at -= 3) text.insert(at - 3, ",");
    return text;
}

}  // namespace

// The statistics widget.

zv_RealtimeStatistics::zv_RealtimeStatistics(zv_MasterServerClient& master, Clock& clock, Executor& mainThread,
                                             std::string clientId)
    : _master(master),
      _clock(clock),
      _clientId(std::move(clientId)),
      _repeat(clock, mainThread),
      _scope(clock, mainThread) {}

void zv_RealtimeStatistics::Enable() {
    Refresh();
    _repeat.Repeat(FromSeconds(UpdateEach), [this] { Refresh(); });
}

// Stops the timer and also the request or roll under way, so the counts stay where the roll had
// brought them.
void zv_RealtimeStatistics::Disable() {
    _repeat.Stop();
    _scope.Cancel();
}

void zv_RealtimeStatistics::Refresh() {
    _scope.Cancel();
    _scope.Spawn(CountsRoutine());
}

Task<> zv_RealtimeStatistics::CountsRoutine() {
    // Taken before the request is sent, because the ping is measured from here.
    const Duration asked = _clock.Now();
    // The figures last shown stand while the answer is on its way.
    ShowCounts();
    const MasterStatisticsResult result = co_await _master.FetchStatistics(_clientId, Nick ? Nick() : std::string());
    // The ping is this request's round trip.
    const int ping = static_cast<int>(ToMilliseconds(_clock.Now() - asked));
    RootShown = !result.Failed;
    if (result.Failed) Log::Warning("[RealtimeStatistics] The master did not answer: {}", result.Error);
    // A failed request blanks the ping text, as the time that passed until the failure is no round
    // trip.
    PingText = result.Failed ? std::string() : std::to_string(ping);
    PingFill = PingFillOf(ping);
    PingTint = PingColorOf(ping);
    // Then they roll, for `RandomTime`, from what they were to what the master counts: every number on the way lies
    // between the two.
    const std::array<int32_t, 4> from{AllRooms, AllPlayers, AllPlayerInRoom, AllPlayerInLobby};
    const std::array<int32_t, 4> to{result.Rooms, result.Players, result.PlayersInRooms, result.PlayersInLobby};
    const Duration rolled = FromSeconds(RandomTime);
    // A RandomTime of zero skips the loop, and the counts go straight to the new values.
    for (const Duration start = _clock.Now(); rolled.count() > 0 && _clock.Now() - start < rolled;) {
        const double done = std::chrono::duration<double>(_clock.Now() - start) / rolled;
        const auto between = [done](int32_t a, int32_t b) {
            // Halfway from 10 to 20 this gives 15; a quarter of the way, 12.5 rounds to 13.
            return static_cast<int32_t>(std::lround(a + (b - a) * done));
        };
        AllRooms = between(from[0], to[0]);
        AllPlayers = between(from[1], to[1]);
        AllPlayerInRoom = between(from[2], to[2]);
        AllPlayerInLobby = between(from[3], to[3]);
        ShowCounts();
        co_await Delay(RollingStep);
    }
    // The last step of the loop falls short of the full time, so the exact counts are set here.
    AllRooms = to[0];
    AllPlayers = to[1];
    AllPlayerInRoom = to[2];
    AllPlayerInLobby = to[3];
    ShowCounts();
}

void zv_RealtimeStatistics::ShowCounts() {
    AllRoomText = Formatted(RoomsCreated, AllRooms);
    AllPlayerText = Formatted(PlayersOnline, AllPlayers);
    AllPlayerInRoomText = Formatted(PlayersPlaying, AllPlayerInRoom);
    AllPlayerInLobbyText = Formatted(PlayersInLobby, AllPlayerInLobby);
    Changed();
}

float zv_RealtimeStatistics::PingFillOf(int ms) {
    // The division is by whole tens: 157 ms gives 15 and a fill of 0.85. From 1000 ms on the bar
    // is empty, and a negative time counts as 0.
    return std::max(0.0f, 1.0f - 0.01f * static_cast<float>(std::max(ms, 0) / 10));
}

PingColor zv_RealtimeStatistics::PingColorOf(int ms) {
    if (ms <= 150) return {0, 1, 0, 1};
    if (ms <= 224) return {1, 0.9216f, 0.0157f, 1};
    return {1, 0, 0, 1};
}

// The traffic overlay.

zv_RealtimeNetworkStats::zv_RealtimeNetworkStats(const zv_LiteNetTransport& transport, Clock& clock,
                                                 Executor& mainThread)
    : _transport(transport), _repeat(clock, mainThread) {}

void zv_RealtimeNetworkStats::Start() {
    if (!LogTrafficStats) return;
    // The interval is at least one second, whatever UpdateRate holds. It is read only here, so a
    // later change needs another Start.
    _repeat.Repeat(std::chrono::seconds(std::max(UpdateRate, 1)), [this] { LogStats(); });
}

void zv_RealtimeNetworkStats::LogStats() {
    if (!LogTrafficStats) return;
    const auto number = [](uint64_t value) { return WithSeparators(static_cast<double>(value), 0); };
    ValuesList = {
        {"Ping", std::to_string(_transport.RoundTripMs())},  {"Bytes In", number(_transport.BytesReceived())},
        {"Bytes Out", number(_transport.BytesSent())},       {"Packages In", number(_transport.MessagesReceived())},
        {"Packages Out", number(_transport.MessagesSent())}, {"Out Calls", number(_transport.ReliableSent())},
        {"In Calls", number(_transport.ReliableReceived())},
    };
    // Subtracts the previous sample from the new one, with the commas taken out first: "1,350"
    // after "1,200" gives 150. In the first sample _last is empty, so the change is the whole
    // counter.
    const auto change = [&](std::string_view variable) {
        const auto before = std::ranges::find(_last, variable, &StatInfo::Variable);
        const int64_t last = before == _last.end() ? 0 : std::stoll([&] {
            std::string digits = before->Value;
            std::erase(digits, ',');
            std::erase(digits, '.');
            return digits.empty() ? std::string("0") : digits;
        }());
        return ValueOf(variable) - last;
    };
    DownPackagesStimated = change("Packages In");
    UpPackagesStimated = change("Packages Out");
    DownCommandsStimated = change("In Calls");
    UpCommandsStimated = change("Out Calls");
    // Must come after the four changes; any earlier, each sample would be compared with itself and
    // give 0.
    _last = ValuesList;
    Changed();
}

// Finds a figure by its label, so the labels here and in Lines must match those in LogStats to the
// letter. An unknown label gives 0.
int64_t zv_RealtimeNetworkStats::ValueOf(std::string_view variable) const {
    const auto found = std::ranges::find(ValuesList, variable, &StatInfo::Variable);
    if (found == ValuesList.end()) return 0;
    std::string digits = found->Value;
    // Thousands separators go before the value is read.
    std::erase(digits, ',');
    std::erase(digits, '.');
    return digits.empty() ? 0 : std::stoll(digits);
}

std::vector<std::string> zv_RealtimeNetworkStats::Lines() const {
    std::vector<std::string> lines;
    // Before the first sample there is nothing to draw, not even zeros.
    if (ValuesList.empty()) return lines;
    if (m_LogType == LogType::Full) {
        for (const StatInfo& entry : ValuesList) lines.push_back(entry.Variable + ": " + entry.Value);
        return lines;
    }
    lines.push_back(fmt::format("Ping: {}", ValueOf("Ping")));
    lines.push_back("↓ " + SizeSuffix(ValueOf("Bytes In")) + "   ↑ " + SizeSuffix(ValueOf("Bytes Out")));
    lines.push_back(fmt::format("{}({}) Packages   {}({}) Packages", ValueOf("Packages In"), DownPackagesStimated,
                                ValueOf("Packages Out"), UpPackagesStimated));
    lines.push_back(fmt::format("{}({}) Calls   {}({}) Calls", ValueOf("In Calls"), DownCommandsStimated,
                                ValueOf("Out Calls"), UpCommandsStimated));
    return lines;
}

std::string zv_RealtimeNetworkStats::SizeSuffix(int64_t value, int decimalPlaces) {
    if (decimalPlaces < 0) {
        Log::Error("decimalPlaces");
        decimalPlaces = 0;
    }
    // A negative count is shown with one decimal, whatever was asked: -1536 gives "-1.5 KB".
    if (value < 0) return "-" + SizeSuffix(-value, 1);
    if (value == 0) return WithSeparators(0, decimalPlaces) + " bytes";
    // The unit is the whole part of the logarithm to base 1024: 1536 gives 1, so KB, and is shown
    // as "1.50 KB". Zero is handled above because it has no logarithm.
    auto unit = static_cast<size_t>(std::floor(std::log(static_cast<double>(value)) / std::log(1024.0)));
    unit = std::min(unit, std::size(SizeSuffixes) - 1);
    double shown = static_cast<double>(value) / std::pow(1024.0, static_cast<double>(unit));
    const double scale = std::pow(10.0, decimalPlaces);
    shown = std::round(shown * scale) / scale;
    // Keeps the number below four digits: 1000 bytes move up a unit and read "0.98 KB".
    if (shown >= 1000 && unit + 1 < std::size(SizeSuffixes)) {
        ++unit;
        shown /= 1024;
    }
    return WithSeparators(shown, decimalPlaces) + " " + std::string(SizeSuffixes[unit]);
}

// The region selector.

zv_RegionSelector::zv_RegionSelector(zv_MasterServerClient& master, ILobbyPreferences& preferences, Clock& clock,
                                     Executor& mainThread)
    : _master(master), _preferences(preferences), _scope(clock, mainThread) {}

void zv_RegionSelector::Load() {
    _scope.Cancel();
    _scope.Spawn(LoadRoutine());
}

Task<> zv_RegionSelector::LoadRoutine() {
    const MasterRegionsResult result = co_await _master.FetchRegions();
    Error = result.Error;
    Regions = result.Codes;
    const std::string preferred = _preferences.GetString(std::string(PreferenceKey));
    // Every region code falls into the master's one region, so a preference that it does not list keeps that one.
    if (std::ranges::find(Regions, preferred) != Regions.end()) {
        Selected = preferred;
    } else {
        // If "eu" is preferred and the master lists "us" and "asia", "us" is selected and stored.
        // An empty list selects nothing, and the check below then leaves the stored preference
        // alone.
        Selected = Regions.empty() ? std::string() : Regions.front();
    }
    if (!Selected.empty() && Selected != preferred) _preferences.SetString(std::string(PreferenceKey), Selected);
    Changed();
}

void zv_RegionSelector::Choose(const std::string& code) {
    // A code that is not in the list, or is already selected, is ignored: nothing is stored and
    // Changed is not raised.
    if (std::ranges::find(Regions, code) == Regions.end() || code == Selected) return;
    Selected = code;
    _preferences.SetString(std::string(PreferenceKey), code);
    Changed();
}

}  // namespace pelmix::shooter
