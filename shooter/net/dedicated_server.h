// The headless dedicated match server: its settings with the command line's overrides, its start, and the match's
// scene, which it loads when the room's match starts and leaves when the room is reset.
#pragma once

#include <string>
#include <vector>

#include "shooter/net/room_info.h"
#include "shooter/net/world.h"

namespace pelmix::shooter {

class zv_ShooterSession;

struct zv_DedicatedServerConfig {
    int32_t port = 9050;
    std::string serverDisplayName = "Brackenhold Server";
    std::string roomName = "Dedicated Room";
    std::string sceneName = "ExampleLevel";
    std::string mapDisplayName = "Example Level";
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

    // Each option's first usable occurrence wins.
    void ApplyCommandLineOverrides(const std::vector<std::string>& arguments);
    ZORVRoomInfo BuildRoomInfo() const;

    static int32_t ReadIntArg(const std::vector<std::string>& arguments, std::string_view key, int32_t fallback);
    static std::string ReadStringArg(const std::vector<std::string>& arguments, std::string_view key,
                                     const std::string& fallback);
    static bool HasFlag(const std::vector<std::string>& arguments, std::string_view key);
    // The options above, with the values they take; what the server's command line hands on to them.
    static std::vector<std::string> TakeOptions(std::vector<std::string>& arguments);
};

// The world of a dedicated server while no match world exists: it keeps to the room's match state.
class zv_DedicatedServerBootstrap final : public IShooterWorld {
public:
    explicit zv_DedicatedServerBootstrap(zv_DedicatedServerConfig config) : Config(std::move(config)) {}

    // Listens on the configured port; false when it is taken.
    bool StartDedicatedServer(zv_ShooterSession& session);

    void LoadScene(const std::string& sceneName, std::function<void(bool loaded)> done) override;
    bool AcceptClientEvent(uint8_t code, const PropertyTable& table, int32_t sender) override {
        return !ClientEventCheck || ClientEventCheck(code, table, sender);
    }
    // The match's checks of the clients' shots, damage and pick-ups, which the server program sets; all pass
    // without it.
    std::function<bool(uint8_t code, const PropertyTable& table, int32_t sender)> ClientEventCheck;
    // Told when the match is over and the room goes back to its lobby.
    std::function<void()> MatchEnded;
    zv_ShooterSession* Session() const { return _session; }
    void ReturnToLobbyScene() override;

    const zv_DedicatedServerConfig Config;
    bool MatchLoadRequested() const { return _matchLoadRequested; }
    bool MatchSceneLoaded() const { return _matchSceneLoaded; }

private:
    void OnRoomPropertiesUpdate(const PropertyTable& changed);
    void BeginMatchLoad();

    zv_ShooterSession* _session = nullptr;
    bool _matchLoadRequested = false;
    bool _matchSceneLoaded = false;
};

}  // namespace pelmix::shooter
