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

    // The world that runs the server's matches; without one, a match is the room's state alone.
    void SetMatchWorld(IShooterWorld* match) { _match = match; }

    void LoadScene(const std::string& sceneName, std::function<void(bool loaded)> done) override;
    void ReturnToLobbyScene() override;
    void OnWorldEvent(uint8_t code, const PropertyTable& table) override {
        if (_match) _match->OnWorldEvent(code, table);
    }
    bool TakeClientMatchEvent(uint8_t code, const PropertyTable& table, int32_t sender) override {
        return _match && _match->TakeClientMatchEvent(code, table, sender);
    }
    std::optional<float> MatchRemaining() const override { return _match ? _match->MatchRemaining() : std::nullopt; }
    void ClearAllViews() override {
        if (_match) _match->ClearAllViews();
    }
    void ResyncWorldSpawnsToActor(int32_t actor) override {
        if (_match) _match->ResyncWorldSpawnsToActor(actor);
    }

    const zv_DedicatedServerConfig Config;
    bool MatchLoadRequested() const { return _matchLoadRequested; }
    bool MatchSceneLoaded() const { return _matchSceneLoaded; }

private:
    void OnRoomPropertiesUpdate(const PropertyTable& changed);
    void BeginMatchLoad();

    zv_ShooterSession* _session = nullptr;
    IShooterWorld* _match = nullptr;
    bool _matchLoadRequested = false;
    bool _matchSceneLoaded = false;
};

}  // namespace pelmix::shooter
