// The headless dedicated match server: its settings with the command line's overrides, its start, and the match's
// scene, which it loads when the room's match starts and leaves when the room is reset.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/json/json_value.h"

#include "shooter/net/room_info.h"
#include "shooter/net/world.h"

namespace pelmix::shooter {

class zv_ShooterSession;

struct zv_DedicatedServerConfig {
    // The settings asset that the server and its clients read.
    static constexpr std::string_view AssetName = "DedicatedServerConfig";
    // The name of the server's own entries when no asset names it.
    static constexpr std::string_view FallbackDisplayName = "DedicatedServer";

    int32_t port = 9051;
    std::string serverDisplayName = "Pelmix Server";
    std::string roomName = "Dedicated Room";
    std::string sceneName = "Sangar";
    std::string mapDisplayName = "Sangar Depot";
    GameMode gameMode = GameMode::TDM;
    int32_t maxPlayers = 16;
    int32_t timeLimit = 10;
    int32_t goal = 100;
    int32_t maxPing = 500;
    bool friendlyFire = false;
    bool withBots = true;
    bool autoTeamSelection = true;
    RoundStyle roundStyle = RoundStyle::OneMacht;
    bool autoStartOnBoot = false;
    int32_t minPlayersToAutoStart = 1;
    float autoStartDelay = 8.0f;

    // The asset's fields over the defaults; a field that is missing or of another kind keeps its default.
    static zv_DedicatedServerConfig FromJson(const JsonValue& asset);
    // Each option's first usable occurrence wins.
    void ApplyCommandLineOverrides(const std::vector<std::string>& arguments);
    ZORVRoomInfo BuildRoomInfo() const;
    // A non-empty nick that starts, case aside, with the server's display name: the server's own entry.
    static bool IsDedicatedSimulationName(std::string_view nickName, std::string_view serverDisplayName);

    static int32_t ReadIntArg(const std::vector<std::string>& arguments, std::string_view key, int32_t fallback);
    static std::string ReadStringArg(const std::vector<std::string>& arguments, std::string_view key,
                                     const std::string& fallback);
    static bool HasFlag(const std::vector<std::string>& arguments, std::string_view key);
    // The options above, with the values they take; what the server's command line hands on to them.
    static std::vector<std::string> TakeOptions(std::vector<std::string>& arguments);
};

// The dedicated server's start and its scenes: the lobby scene while it waits, the room's map while a match runs. The
// scenes load through the session's world.
class zv_DedicatedServerBootstrap final {
public:
    static constexpr std::string_view DedicatedServerSceneName = "DedicatedServer";

    explicit zv_DedicatedServerBootstrap(zv_DedicatedServerConfig config) : Config(std::move(config)) {}

    // Listens on the configured port (0 takes a free one) and loads the lobby scene; false when the port is taken.
    bool StartDedicatedServer(zv_ShooterSession& session);
    // Called once the server listens, with the port actually bound: the master server's reporter starts here.
    // It runs on the frame thread, so whatever it starts must do its requests elsewhere.
    std::function<void(uint16_t boundPort)> BeginReporter;

    // Back to the lobby scene after a match; the transport and its connections stay.
    void ReturnToLobbyScene();

    const zv_DedicatedServerConfig Config;
    bool MatchLoadRequested() const { return _matchLoadRequested; }
    bool MatchSceneLoaded() const { return _matchSceneLoaded; }

private:
    void OnRoomPropertiesUpdate(const PropertyTable& changed);
    void BeginMatchLoad();
    void LoadLobbyScene();

    zv_ShooterSession* _session = nullptr;
    bool _matchLoadRequested = false;
    bool _matchSceneLoaded = false;
};

}  // namespace pelmix::shooter
