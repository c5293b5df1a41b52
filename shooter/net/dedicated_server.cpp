/*
 * Reads the server's settings from a JSON asset and the command line, then runs the server as a
 * small state machine driven by the room's properties. StartDedicatedServer binds the port, after
 * which a waiting state of 1 leads to BeginMatchLoad and the map's load, and ReturnToLobbyScene
 * makes ready for the next match. Two flags carry the state: one says that a load was asked for,
 * the other that the map is there. Both must be clear before a new load starts.
 */
#include "shooter/net/dedicated_server.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/json/json_fields.h"
#include "platform/log/log.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// TakeOptions removes the argument after each of these as well, so an option that takes a value
// must stand here and not among the flags.
constexpr std::string_view ValueOptions[] = {"-port",       "-room",       "-map",        "-mapName",   "-mode",
                                             "-maxPlayers", "-minPlayers", "-clientId",   "-masterUrl", "-masterKey",
                                             "-publicHost", "-region",     "-accountsUrl"};
constexpr std::string_view FlagOptions[] = {"-noBots", "-autoStart", "-openLobby"};

// The whole text must be a number that fits 32 bits: "90x", "" and "3000000000" all give nothing.
std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

}  // namespace

// An occurrence whose value is no number is passed over and the search goes on: "-port x -port
// 7000" gives 7000.
int32_t zv_DedicatedServerConfig::ReadIntArg(const std::vector<std::string>& arguments, std::string_view key,
                                             int32_t fallback) {
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != key) continue;
        if (const auto number = ParseInt(arguments[i + 1])) return *number;
    }
    return fallback;
}

std::string zv_DedicatedServerConfig::ReadStringArg(const std::vector<std::string>& arguments, std::string_view key,
                                                    const std::string& fallback) {
    const auto found = std::ranges::find(arguments, key);
    if (found == arguments.end() || found + 1 == arguments.end()) return fallback;
    return *(found + 1);
}

bool zv_DedicatedServerConfig::HasFlag(const std::vector<std::string>& arguments, std::string_view key) {
    return std::ranges::find(arguments, key) != arguments.end();
}

// From "-port 7000 x -noBots" it returns "-port 7000 -noBots" and leaves "x" in the caller's list,
// both in their old order.
std::vector<std::string> zv_DedicatedServerConfig::TakeOptions(std::vector<std::string>& arguments) {
    std::vector<std::string> taken;
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (std::ranges::find(FlagOptions, argument) != std::end(FlagOptions)) {
            taken.push_back(argument);
        } else if (std::ranges::find(ValueOptions, argument) != std::end(ValueOptions)) {
            taken.push_back(argument);
            if (i + 1 < arguments.size()) taken.push_back(arguments[++i]);
        } else {
            rest.push_back(argument);
        }
    }
    // Replaced only now, since the loop holds references into the old list.
    arguments = std::move(rest);
    return taken;
}

void zv_DedicatedServerConfig::ApplyCommandLineOverrides(const std::vector<std::string>& arguments) {
    port = ReadIntArg(arguments, "-port", port);
    roomName = ReadStringArg(arguments, "-room", roomName);
    sceneName = ReadStringArg(arguments, "-map", sceneName);
    mapDisplayName = ReadStringArg(arguments, "-mapName", mapDisplayName);
    if (HasFlag(arguments, "-mode")) {
        const std::string mode = ReadStringArg(arguments, "-mode", "");
        // A mode that does not parse leaves the configured one in place.
        if (const auto parsed = ParseGameMode(mode, true)) gameMode = *parsed;
    }
    maxPlayers = ReadIntArg(arguments, "-maxPlayers", maxPlayers);
    withBots = !HasFlag(arguments, "-noBots");
    if (HasFlag(arguments, "-autoStart")) autoStartOnBoot = true;
    minPlayersToAutoStart = ReadIntArg(arguments, "-minPlayers", minPlayersToAutoStart);
}

zv_DedicatedServerConfig zv_DedicatedServerConfig::FromJson(const JsonValue& asset) {
    zv_DedicatedServerConfig config;
    ReadField(asset, "port", config.port);
    ReadField(asset, "serverDisplayName", config.serverDisplayName);
    ReadField(asset, "roomName", config.roomName);
    ReadField(asset, "sceneName", config.sceneName);
    ReadField(asset, "mapDisplayName", config.mapDisplayName);
    if (asset["gameMode"].IsString()) {
        if (const auto mode = ParseGameMode(asset["gameMode"].AsString(), true)) config.gameMode = *mode;
    }
    ReadField(asset, "maxPlayers", config.maxPlayers);
    ReadField(asset, "timeLimit", config.timeLimit);
    ReadField(asset, "goal", config.goal);
    ReadField(asset, "maxPing", config.maxPing);
    ReadField(asset, "friendlyFire", config.friendlyFire);
    ReadField(asset, "withBots", config.withBots);
    ReadField(asset, "autoTeamSelection", config.autoTeamSelection);
    config.roundStyle = static_cast<RoundStyle>(asset["roundStyle"].AsInt(static_cast<int64_t>(config.roundStyle)));
    ReadField(asset, "autoStartOnBoot", config.autoStartOnBoot);
    ReadField(asset, "minPlayersToAutoStart", config.minPlayersToAutoStart);
    ReadField(asset, "autoStartDelay", config.autoStartDelay);
    return config;
}

// True when the nick begins with the server's name, letter case aside: "brackenhold server 2"
// matches "Brackenhold Server". An empty server name matches nobody; as a prefix it would match
// every nick.
bool zv_DedicatedServerConfig::IsDedicatedSimulationName(std::string_view nickName,
                                                         std::string_view serverDisplayName) {
    if (nickName.empty() || serverDisplayName.empty() || nickName.size() < serverDisplayName.size()) return false;
    return std::ranges::equal(nickName.substr(0, serverDisplayName.size()), serverDisplayName, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

ZORVRoomInfo zv_DedicatedServerConfig::BuildRoomInfo() const {
    return {
        .roomName = roomName,
        .mapName = mapDisplayName,
        .sceneName = sceneName,
        .gameMode = gameMode,
        .goal = goal,
        .time = timeLimit,
        .maxPing = maxPing,
        .maxPlayers = maxPlayers,
        .friendlyFire = friendlyFire,
        .withBots = withBots,
        .autoTeamSelection = autoTeamSelection,
        .roundStyle = roundStyle,
    };
}

bool zv_DedicatedServerBootstrap::StartDedicatedServer(zv_ShooterSession& session) {
    _session = &session;
    session.Bootstrap = this;
    Log::Info("[DedicatedServer] Starting...");
    // The callback holds this object's address, so the bootstrap must outlive the session's use of
    // it.
    session.Callbacks.RoomPropertiesUpdate.push_back(
        [this](const PropertyTable& changed) { OnRoomPropertiesUpdate(changed); });
    // Clamped before the cast, which would wrap a number out of range: 70000 would turn into 4464.
    const auto port = static_cast<uint16_t>(std::clamp(Config.port, 0, 65535));
    if (!session.Transport.StartServer(port)) {
        Log::Error("[DedicatedServer] Failed to bind UDP port {}.", Config.port);
        return false;
    }
    session.RoomState.SetLocalActorNumber(1);
    session.Network.SetNickName(Config.serverDisplayName);
    LoadLobbyScene();
    // Only a bound socket has a port to report, and it is the transport's port that goes out, not
    // the configured number.
    if (BeginReporter) BeginReporter(session.Transport.Port());
    Log::Info("[DedicatedServer] Listening on UDP {}. Waiting for a host to create a room.", session.Transport.Port());
    return true;
}

void zv_DedicatedServerBootstrap::LoadLobbyScene() {
    _session->World.LoadScene(std::string(DedicatedServerSceneName), [](bool loaded) {
        if (!loaded) Log::Error("[DedicatedServer] The lobby scene '{}' did not load.", DedicatedServerSceneName);
    });
}

// Only the master client acts on the state, and only when it is among the changes and is an
// integer. A 0 withdraws a request while no map is loaded, so that a later 1 can ask again; once
// the map is loaded, ReturnToLobbyScene does the resetting.
void zv_DedicatedServerBootstrap::OnRoomPropertiesUpdate(const PropertyTable& changed) {
    if (!_session || !_session->Network.IsMasterClient()) return;
    const auto* state = changed.Find(Keys::WaitingState);
    if (!state || !std::holds_alternative<int32_t>(*state)) return;
    const int32_t value = std::get<int32_t>(*state);
    if (value == 1) return BeginMatchLoad();
    if (value == 0 && !_matchSceneLoaded) {
        _matchLoadRequested = false;
        _session->Lobby.ClearMatchLoadedOnServer();
    }
}

// Repeated 1s stop at the flags, so a match's map is loaded once. A load that is refused or fails
// leaves the request set, so the next try needs a 0 or ReturnToLobbyScene first.
void zv_DedicatedServerBootstrap::BeginMatchLoad() {
    if (_matchLoadRequested || _matchSceneLoaded) return;
    _matchLoadRequested = true;
    _session->Lobby.MarkMatchLoadedOnServer();
    const auto& room = _session->RoomState.CurrentRoom();
    if (!room || !room->CustomProperties->Has(Keys::SceneNameKey)) {
        Log::Error("[DedicatedServer] Cannot load map — room scene name missing.");
        return;
    }
    const std::string scene = room->CustomProperties->ReadString(Keys::SceneNameKey);
    // The name is whatever the room's properties hold, so it has to be one of the game's maps
    // before it is loaded.
    if (!IsPlayableScene(_session->Settings.GameData, scene)) {
        Log::Error("[DedicatedServer] The room's scene '{}' is none of the maps; nothing loads.", scene);
        return;
    }
    Log::Info("[DedicatedServer] Loading simulation map '{}' (no client rendering).", scene);
    // Both stop before LoadScene is called, so that its callback is the last to set them. It
    // starts them again on failure too; otherwise the server would stay deaf to its clients.
    _session->Network.IsMessageQueueRunning = false;
    _session->Transport.PausePolling();
    _session->World.LoadScene(scene, [this, scene](bool loaded) {
        _session->Network.IsMessageQueueRunning = true;
        _session->Transport.ResumePolling();
        if (loaded) {
            _matchSceneLoaded = true;
        } else {
            Log::Error("[DedicatedServer] The map '{}' did not load.", scene);
        }
    });
}

// The flags are cleared even without a session, so that the next 1 passes BeginMatchLoad's check.
// The views go before the lobby scene is loaded.
void zv_DedicatedServerBootstrap::ReturnToLobbyScene() {
    _matchLoadRequested = false;
    _matchSceneLoaded = false;
    if (!_session) return;
    _session->Lobby.ClearMatchLoadedOnServer();
    _session->World.ClearAllViews();
    Log::Info("[DedicatedServer] Returning to lobby scene for a new match.");
    LoadLobbyScene();
}

}  // namespace pelmix::shooter
