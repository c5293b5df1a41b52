// What the shooter's lobby shows of the master and of its own connection: the statistics widget (rooms and players,
// and the ping, which is the round trip of the statistics request), the traffic overlay over the shooter transport's
// counters, and the region selector with the player's preferred region. Their screens only draw what these hold.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/async/event.h"
#include "platform/async/random.h"
#include "platform/async/scope.h"
#include "platform/async/timer.h"
#include "shooter/net/master_client.h"

namespace pelmix::shooter {

class zv_LiteNetTransport;
class ILobbyPreferences;

struct PingColor {
    float r = 0, g = 1, b = 0, a = 1;
    bool operator==(const PingColor&) const = default;
};

class zv_RealtimeStatistics {
public:
    static constexpr std::string_view RoomsCreated = "<b>ROOMS CREATED:</b> {0}";
    static constexpr std::string_view PlayersOnline = "<b>PLAYERS ONLINE:</b> {0}";
    static constexpr std::string_view PlayersPlaying = "<b>PLAYERS PLAYING:</b> {0}";
    static constexpr std::string_view PlayersInLobby = "<b>PLAYERS IN LOBBY:</b> {0}";

    // The client id names this phone to the master, which counts it in the lobby while it keeps asking.
    zv_RealtimeStatistics(zv_MasterServerClient& master, Clock& clock, Executor& mainThread, std::string clientId);

    // Seconds that the counts take to roll from the figures shown to the master's new ones, and between two
    // refreshes.
    double RandomTime = 1;
    double UpdateEach = 5;
    // The player's name in the lobby, which the master gives his friends; none leaves him unnamed there.
    std::function<std::string()> Nick;

    // Refreshes at once and then every `UpdateEach` seconds, until disabled.
    void Enable();
    void Disable();
    void Refresh();

    // What the widget shows: shown while the master answers.
    bool RootShown = false;
    int32_t AllRooms = 0, AllPlayers = 0, AllPlayerInRoom = 0, AllPlayerInLobby = 0;
    std::string AllRoomText, AllPlayerText, AllPlayerInRoomText, AllPlayerInLobbyText, PingText;
    float PingFill = 1;
    PingColor PingTint;
    Event<> Changed;

    // The ping bar: full at 0 ms, a hundredth less every 10 ms; green to 150 ms, yellow to 224, red beyond.
    static float PingFillOf(int ms);
    static PingColor PingColorOf(int ms);

private:
    Task<> CountsRoutine();
    void ShowCounts();

    zv_MasterServerClient& _master;
    Clock& _clock;
    std::string _clientId;
    Timer _repeat;
    Scope _scope;
};

// The traffic overlay's figures of the shooter transport, sampled every `UpdateRate` seconds.
class zv_RealtimeNetworkStats {
public:
    struct StatInfo {
        std::string Variable;
        std::string Value;
        bool operator==(const StatInfo&) const = default;
    };
    enum class LogType { Full = 0, Resume = 1 };

    zv_RealtimeNetworkStats(const zv_LiteNetTransport& transport, Clock& clock, Executor& mainThread);

    int UpdateRate = 1;
    LogType m_LogType = LogType::Resume;
    bool LogTrafficStats = true;

    // Samples every `UpdateRate` seconds from now on; stopped by destruction.
    void Start();
    void LogStats();

    std::vector<StatInfo> ValuesList;
    int64_t DownCommandsStimated = 0, UpCommandsStimated = 0, DownPackagesStimated = 0, UpPackagesStimated = 0;
    Event<> Changed;

    // The lines that the overlay draws of the last sample.
    std::vector<std::string> Lines() const;
    // A byte count in its unit: "1.50 KB", "0.00 bytes".
    static std::string SizeSuffix(int64_t value, int decimalPlaces = 2);

private:
    int64_t ValueOf(std::string_view variable) const;

    const zv_LiteNetTransport& _transport;
    Timer _repeat;
    std::vector<StatInfo> _last;
};

// The lobby's region selector: the master's regions, and the one the player chose, kept in "preferredregion".
class zv_RegionSelector {
public:
    static constexpr std::string_view PreferenceKey = "preferredregion";

    zv_RegionSelector(zv_MasterServerClient& master, ILobbyPreferences& preferences, Clock& clock,
                      Executor& mainThread);

    // Asks the master for its regions; the chosen one stays chosen while the master lists it.
    void Load();
    void Choose(const std::string& code);

    std::vector<std::string> Regions;
    std::string Selected;
    std::string Error;
    Event<> Changed;

private:
    Task<> LoadRoutine();

    zv_MasterServerClient& _master;
    ILobbyPreferences& _preferences;
    Scope _scope;
};

}  // namespace pelmix::shooter
