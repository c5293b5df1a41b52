// One shooter participant: a server (dedicated or listen host) or a client, with its transport, room state, lobby
// and facade. Each object holds what the shooter's classes keep in statics, so one process can hold several.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/async/clock.h"
#include "platform/async/random.h"
#include "shooter/net/client_identity.h"
#include "shooter/net/lobby.h"
#include "shooter/net/realtime_network.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/room_state.h"
#include "shooter/net/team_voice_grants.h"
#include "shooter/net/transport.h"
#include "shooter/net/world.h"

namespace pelmix::shooter {

class zv_DedicatedServerBootstrap;

struct ShooterSessionSettings {
    ShooterGameData GameData;
    // A dedicated server process: it is actor 1, its nick name is its display name.
    bool DedicatedServer = false;
    std::string ServerDisplayName = "DedicatedServer";
    // The client id given in the lobby's settings, the process's arguments (for "-clientId"), and the application's
    // data folder, whose ".clone" marks a development copy.
    std::string ConfiguredClientId;
    std::vector<std::string> Arguments;
    std::filesystem::path DataFolder;
    std::string NickName;
    // The app hand-off's user, when a bridged match is running.
    std::string BridgeUserId;
    // The address of the listening socket on a server.
    std::string ListenAddress = "0.0.0.0";
    // A server checks the app's tickets under this secret, the app server's. With one, nobody comes in without a
    // good ticket unless the lobby is open; a handed-off room admits only the signed-in users of its roster.
    std::string TicketSecret;
    bool OpenLobby = false;
};

class zv_ShooterSession {
public:
    zv_ShooterSession(const Clock& clock, Random random, IShooterWorld& world, ShooterSessionSettings settings);
    zv_ShooterSession(const zv_ShooterSession&) = delete;
    zv_ShooterSession& operator=(const zv_ShooterSession&) = delete;

    // Real time since the session was made, in seconds.
    double Now() const;
    // The per-frame work: polls the transport (waiting up to `wait` for traffic) and checks the deadlines.
    void Update(std::chrono::milliseconds wait = {});
    // Frames since the session was made.
    int64_t FrameCount() const { return _frames; }
    // Back to the dedicated server's lobby scene, or the world's own, after a match.
    void RequestReturnToLobby();

    const Clock& SessionClock;
    Random Chance;
    IShooterWorld& World;
    const ShooterSessionSettings Settings;
    zv_ClientIdentity Identity;
    zv_RealtimeCallbacks Callbacks;
    // The match's checks that the relay's rows name, as this side's folders installed them.
    RelayCheckBook Checks;
    // The deaths that this server credited lately, which its killers' kill lines name.
    zv_CreditedKills Kills;
    zv_LiteNetRoomState RoomState;
    zv_LiteNetLobby Lobby;
    zv_LiteNetTransport Transport;
    zv_RealtimeNetwork Network;
    zv_TeamVoiceGrants TeamVoice;
    // The dedicated server's start-up, once it has started.
    zv_DedicatedServerBootstrap* Bootstrap = nullptr;

private:
    const Duration _start;
    int64_t _frames = 0;
};

}  // namespace pelmix::shooter
