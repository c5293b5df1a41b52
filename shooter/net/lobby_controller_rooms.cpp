// The lobby's rooms: the list, creating on each back end with the master's allocation, the busy retry and the local
// fallback, joining with a password, auto-match and offline play.
#include <algorithm>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// Keeps the room list and runs the flows that put the player into a room. Creating, joining and
// auto-matching first take the transport over from the background link search, then either act
// directly as host or spawn a coroutine that finds a server, connects and waits for the lobby's
// answer. In production the master names the server, while the game server itself confirms the
// room. MasterSession carries the join target from the pressed row to the join routine, and
// FailureEnd uncovers the screens when a flow gives up. Auto-match falls back to creating a room,
// and offline play hosts one on the loopback address.
constexpr double QuickHide = 0.2;
constexpr double CoverIn = 0.3;
constexpr double CoverOut = 0.25;
constexpr Duration RefreshDelay = 500ms;
constexpr Duration ShortestRoomListInterval = 1s;

Duration Seconds(double seconds) {
    // Goes through a floating-point duration, so fractions survive as far as Duration's own tick
    // allows: 2.5 stays two and a half seconds.
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

// Empty text counts as blank. The cast matters: std::isspace has undefined behaviour for negative
// char values, which UTF-8 bytes can be.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Either the private flag or a non-empty password is enough. An entry without properties counts as
// public, and JoinProductionRoomRoutine then learns of a password from the server's refusal.
bool IsPrivateRoom(const RoomListEntry& room) {
    return room.Properties &&
           (room.Properties->ReadTrue(Keys::PrivateKey) || !room.Properties->ReadString(Keys::RoomPassword).empty());
}

}  // namespace

// Hides the loading screen and lifts the cover. An empty line means that the reason is already
// recorded or logged elsewhere, so _lastFailure keeps its old text.
void zv_Lobby::FailureEnd(std::string line) {
    if (!line.empty()) {
        Log::Error("{}", line);
        _lastFailure = std::move(line);
    }
    _screens.HideLoading(QuickHide);
    _screens.FadeCover(false, CoverOut);
}

void zv_Lobby::RefreshLiteNetRoomListSoon() {
    _scope.After(RefreshDelay, [this] { RefreshLiteNetRoomList(); });
}

// Replaces an empty or all-blank name with prefix, nick and a random number, such as
// "Room_Ana_4711". The room list tells rooms apart by name alone, so the number keeps one player's
// rooms distinct.
void zv_Lobby::CreateRoom(ZORVRoomInfo roomInfo) {
    BeginPlayerFlow();
    if (IsBlank(roomInfo.roomName)) {
        roomInfo.roomName = fmt::format("{}_{}_{}", _settings.DefaultRoomPrefix, _session.Network.NickName(),
                                        _session.Chance.Next(1000, 99999));
    }
    CreateLiteNetUdpRoom(std::move(roomInfo));
}

// The dedicated client asks a remote server for the room in a coroutine; the other back ends host
// it here and finish before returning.
void zv_Lobby::CreateLiteNetUdpRoom(ZORVRoomInfo roomInfo) {
    _screens.FadeCover(true, CoverIn);
    if (_settings.NetworkBackend == zv_NetworkBackend::LiteNetUdpDedicatedClient) {
        _scope.Spawn(CreateDedicatedClientRoom(std::move(roomInfo)));
        return;
    }
    // The other back ends make this process the listen host.
    if (!_session.Transport.IsServer() &&
        !_session.Transport.StartServer(static_cast<uint16_t>(_settings.LiteNetUdpPort))) {
        // Hosting could not start: only the loading screen is hidden, and no room is created.
        return _screens.HideLoading(QuickHide);
    }
    _justCreatedRoomName = roomInfo.roomName;
    _session.RoomState.CreateRoom(roomInfo, 0);
    // The host is in its own room from here: its match reads the room's mode, not the default one.
    _session.Lobby.MarkJoinedLobbyRoom();
    // With a waiting room the players gather first, so the match scene is not loaded here; the
    // room is announced to the connected clients instead.
    if (_session.Settings.GameData.UsingWaitingRoom) {
        _session.Lobby.SetInitialWaitingState();
        _screens.HideLoading(QuickHide);
        _session.Lobby.BroadcastRoomList();
        _session.World.OnJoinedRoom();
        return;
    }
    _screens.HideLoading(QuickHide);
    MoveToGameSceneLiteNet();
}

// Gets a registered link first, then asks for the room. In production the link comes from the
// master and, if the config allows, from the local ports; otherwise it comes from the configured
// endpoint.
Task<> zv_Lobby::CreateDedicatedClientRoom(ZORVRoomInfo roomInfo) {
    _justCreatedRoomName = roomInfo.roomName;
    bool registered = false;
    if (IsProductionActive()) {
        registered = co_await AllocateGameServerForCreate();
        if (!registered && _production.Config()->fallbackToLocalOnError) {
            Log::Warning("[Production] No capacity from master. Falling back to local dedicated server.");
            co_await TryConnectLocalFallbackPorts();
            registered = IsRegisteredClient();
        }
        if (!registered)
            co_return FailureEnd("[Production] No game servers available. Start the master server and game fleet.");
    } else {
        // This may start nothing if an attempt is already running; the wait below covers that
        // attempt as well.
        if (!IsRegisteredClient()) ConnectLiteNetUdp();
        registered = co_await WaitForLiteNetClientRegistered(LiteNetClientConnectTimeout);
    }
    if (!registered) {
        co_return FailureEnd(
            "[LiteNetLobby] Could not connect to the dedicated server. Start the server and try again.");
    }
    co_await SendCreateRoomAndWait(std::move(roomInfo), true);
}

// Sends the request and polls until the room is joined, the pending flag drops, which means a
// refusal, or 10 seconds pass. It calls itself at most once, so a room is requested twice at the
// most.
Task<> zv_Lobby::SendCreateRoomAndWait(ZORVRoomInfo roomInfo, bool retryIfBusy) {
    zv_LiteNetLobby& lobby = _session.Lobby;
    // Raised before the request, because the wait below ends as soon as the flag is down.
    lobby.SetPendingClientJoin(true);
    // The info is not moved away here, since a busy server makes it necessary to send it again.
    lobby.RequestCreateRoom(roomInfo);
    const Duration end = _clock.Now() + CreateConfirmTimeout;
    while (!lobby.HasJoinedLobbyRoom() && lobby.HasPendingClientJoin() && _clock.Now() < end) co_await Delay(FrameStep);
    if (lobby.HasJoinedLobbyRoom()) co_return;
    // A flag that is still up means silence, not refusal, so the failure is reported here on the
    // server's behalf.
    if (lobby.HasPendingClientJoin()) lobby.HandleJoinRoomFailed("Dedicated server did not confirm the room.");
    // The busy mark is consumed only when a retry is allowed. The empty line leaves the last
    // failure text as it was.
    if (!retryIfBusy || !lobby.ConsumeCreateRejectedServerBusy()) co_return FailureEnd({});

    // The server holds another room: once, a free one is looked for.
    Log::Info("[LiteNetLobby] Server busy — disconnecting and searching for a free server.");
    // The link to the busy server has to go first: AllocateGameServerForCreate and
    // ConnectLiteNetUdp both settle for an existing registration and would return to the same
    // server.
    _session.Transport.Stop();
    if (IsProductionActive()) {
        if (co_await AllocateGameServerForCreate())
            co_return co_await SendCreateRoomAndWait(std::move(roomInfo), false);
        co_return FailureEnd("[LiteNetLobby] No available server found. All servers are busy.");
    }
    ConnectLiteNetUdp();
    if (co_await WaitForLiteNetClientRegistered(LiteNetClientConnectTimeout)) {
        co_return co_await SendCreateRoomAndWait(std::move(roomInfo), false);
    }
    FailureEnd("[LiteNetLobby] Could not reconnect to dedicated server.");
}

// Asks the master for a server until one is named, the attempts run out or the master proves
// unreachable. An existing registration is enough and skips the master altogether. Without a
// config it makes 5 attempts, 2 seconds apart; a retry count of 0 gives false at once.
Task<bool> zv_Lobby::AllocateGameServerForCreate() {
    if (IsRegisteredClient()) co_return true;
    const auto& config = _production.Config();
    const int attempts = config ? config->allocateRetryCount : 5;
    const Duration delay = Seconds(config ? config->allocateRetryDelaySeconds : 2.0);
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const MasterAllocateResult result = co_await _master.AllocateCreate();
        const auto& record = result.Record;
        // An answer counts only with a host and a port of at least 1; a successful reply without
        // them is treated as a failed attempt.
        if (!result.Failed && record && !record->host.empty() && record->port >= 1) {
            co_await ConnectToGameServer(record->host, record->port, false);
            // The first server named decides the result: if connecting to it fails, no other is
            // asked for.
            co_return IsRegisteredClient();
        }
        const std::string error = result.Failed ? result.Error : "the master named no server";
        Log::Warning("[Production] Allocate attempt {}/{} failed: {}", attempt, attempts, error);
        if (IsMasterUnreachableError(error)) {
            Log::Warning("[Production] Master API unreachable. Skipping retries and using local fallback.");
            // Further attempts would meet the same network error, so the caller can turn to its
            // local fallback without the waits.
            co_return false;
        }
        // No wait after the last attempt: 5 attempts have 4 pauses between them.
        if (attempt == attempts) break;
        // A server that is still starting gets 5 seconds instead of the configured delay. The
        // record's code is checked too, because a reply that did not fail has no error text of its
        // own to search.
        const bool starting = ContainsIgnoreCase(error, "starting") || ContainsIgnoreCase(error, "SPAWNING") ||
                              ContainsIgnoreCase(error, "retry") || (record && record->code == "SPAWNING");
        co_await Delay(starting ? SpawningRetryDelay : delay);
    }
    co_return false;
}

// In production the linked game server is asked as well as the master. Elsewhere a host sends its
// own list out and a client requests one.
void zv_Lobby::RefreshLiteNetRoomList() {
    if (IsProductionActive()) {
        if (HasServerLink()) _session.Lobby.RequestRoomList();
        return StartProductionRoomListLoop();
    }
    if (_session.Transport.IsServer()) return _session.Lobby.BroadcastRoomList();
    _session.Lobby.RequestRoomList();
}

void zv_Lobby::StartProductionRoomListLoop() {
    // The flag admits one loop at a time; the loop lowers it when it ends, and Disconect does so
    // when it cancels the loop.
    if (std::exchange(_roomListLoopRunning, true)) return;
    _roomListScope.Spawn(ProductionRoomListLoop());
}

Task<> zv_Lobby::ProductionRoomListLoop() {
    const auto& config = _production.Config();
    // The interval never falls below one second: a configured 0.2 becomes 1, so the master is not
    // flooded.
    const Duration interval = std::max(ShortestRoomListInterval, Seconds(config ? config->roomListRefreshInterval : 2));
    // Checked again after each pause, so the loop ends by itself once the lobby is no longer
    // connected.
    while (IsProductionActive() && connectionState == LobbyConnectionState::Connected) {
        co_await FetchProductionRoomListOnce();
        co_await Delay(interval);
    }
    _roomListLoopRunning = false;
}

// Fetches the master's rooms and merges them into the shown list. A failed fetch leaves the list
// untouched, and the loop tries again after its interval.
Task<> zv_Lobby::FetchProductionRoomListOnce() {
    const MasterRoomsResult result = co_await _master.FetchRooms();
    if (result.Failed) {
        Log::Warning("[Production] Room list fetch failed: {}", result.Error);
        co_return;
    }
    // Judged on the raw reply, before AcceptRoomList turns it into entries that can also stand for
    // closed rooms.
    const bool anyKept = std::ranges::any_of(result.Rooms, &zv_MasterServerSession::IsShownEntry);
    std::vector<RoomListEntry> rooms = MasterSession.AcceptRoomList(result.Rooms);
    const bool linked = HasServerLink();
    // The rooms that vanished come as closed entries once only: they leave the list even when no room is left.
    if (!linked || anyKept || !rooms.empty()) ServerList(std::move(rooms), false);
    if (linked) _session.Lobby.RequestRoomList();
    _production.LobbyReady = true;
}

// Merges entries by name. With A and B shown, an update of A closed, B changed and C open leaves B
// and C, with B in its old place. Rooms that the update does not mention stay, unless the whole
// list is replaced.
void zv_Lobby::ServerList(std::vector<RoomListEntry> roomList, bool replaceEntireList) {
    // Must run before the loop, which moves the entries into the shown list.
    if (IsProductionActive()) _session.Lobby.ApplyLiveRoomCounts(roomList);
    if (replaceEntireList) _shownRooms.clear();
    // The list keeps open, visible rooms by name: a closed one leaves it.
    for (RoomListEntry& room : roomList) {
        // Looked up anew for each entry, because erasing and appending invalidate earlier
        // iterators. It also means that the later of two entries with one name wins.
        const auto shown = std::ranges::find(_shownRooms, room.Name, &RoomListEntry::Name);
        if (!room.IsOpen || !room.IsVisible) {
            if (shown != _shownRooms.end()) _shownRooms.erase(shown);
        } else if (shown != _shownRooms.end()) {
            *shown = std::move(room);
        } else {
            _shownRooms.push_back(std::move(room));
        }
    }
    _screens.RoomListChanged();
}

// Records the target first, then asks for a password or joins. A host cannot join another room and
// returns without a change to the target.
void zv_Lobby::JoinRoom(const RoomListEntry& room) {
    BeginPlayerFlow();
    if (_session.Transport.IsServer()) return;
    MasterSession.SetJoinTargetFromRoom(room);
    // In production a target that is not valid means the row is out of date, so the list is
    // refreshed instead of joining.
    if (IsProductionActive() && !MasterSession.HasValidJoinTarget()) {
        Log::Warning("[Production] This room is no longer available.");
        _lastFailure = "[Production] This room is no longer available.";
        return RefreshLiteNetRoomList();
    }
    if (IsPrivateRoom(room)) return CheckRoomPassword(room);
    _screens.FadeCover(true, 1);
    if (IsProductionActive()) return JoinProductionRoom();
    JoinLiteNetHostedRoom();
}

void zv_Lobby::CheckRoomPassword(const RoomListEntry& room) {
    // Keeps a copy, since the shown list can change while the prompt is open.
    _checkingRoom = room;
    _screens.OpenPasswordPrompt(room);
}

// Returns false with no room being checked, an empty password or a full room, for example 10 of 10
// players. In the last two cases the room stays recorded, so the player can try again. True means
// only that the join was started.
bool zv_Lobby::SetRoomPassworld(const std::string& password) {
    if (!_checkingRoom) {
        Log::Info("Checking room is not assigned more!");
        return false;
    }
    if (password.empty() || _checkingRoom->PlayerCount >= _checkingRoom->MaxPlayers) return false;
    // The server checks the password; a wrong one comes back as a failed join.
    const RoomListEntry room = *std::exchange(_checkingRoom, std::nullopt);
    // Set again, because another row or an auto-match may have changed the target while the prompt
    // was open.
    MasterSession.SetJoinTargetFromRoom(room);
    _screens.FadeCover(true, 1);
    if (IsProductionActive()) {
        JoinProductionRoom(password);
    } else {
        JoinLiteNetHostedRoom(password);
    }
    return true;
}

void zv_Lobby::JoinProductionRoom(std::string password) {
    // Repeated here because the password prompt and auto-match come in without passing through
    // JoinRoom.
    BeginPlayerFlow();
    if (!IsProductionActive()) return JoinLiteNetHostedRoom(std::move(password));
    _screens.FadeCover(true, CoverIn);
    _scope.Spawn(JoinProductionRoomRoutine(std::move(password)));
}

// Resolves the server, connects, then asks for the room and waits up to 10 seconds for the answer.
// The code after the outer branch runs when no server was found or the connection failed.
Task<> zv_Lobby::JoinProductionRoomRoutine(std::string password) {
    std::string host = MasterSession.PendingJoinHost;
    int32_t port = MasterSession.PendingJoinPort;
    // The target can hold a room name without an endpoint; the master is then asked which server
    // has that room.
    if (host.empty() || port < 1) {
        const MasterAllocateResult result = co_await _master.AllocateJoin(MasterSession.PendingJoinRoomName);
        if (result.Record && !result.Failed) {
            host = result.Record->host;
            port = result.Record->port;
        }
    }
    if (!host.empty() && port > 0) {
        co_await ConnectToGameServer(host, port, false);
        if (IsRegisteredClient()) {
            // Copied before ClearJoinTarget, because the name is needed after the wait to find the
            // room again.
            const std::string roomName = MasterSession.PendingJoinRoomName;
            zv_LiteNetLobby& lobby = _session.Lobby;
            lobby.SetPendingClientJoin(true);
            lobby.RequestJoinRoom(password);
            MasterSession.ClearJoinTarget();
            // The master does not know which rooms have a password: the server's refusal asks for one.
            const Duration end = _clock.Now() + CreateConfirmTimeout;
            while (lobby.HasPendingClientJoin() && !lobby.HasJoinedLobbyRoom() && _clock.Now() < end) {
                co_await Delay(FrameStep);
            }
            // The prompt opens only if no password was sent. A typed password that the server
            // refuses does not open it again.
            if (password.empty() && !lobby.HasJoinedLobbyRoom() &&
                lobby.LastJoinFailure() == zv_LiteNetLobby::WrongPasswordReason) {
                const auto shown = std::ranges::find(_shownRooms, roomName, &RoomListEntry::Name);
                // The room may have left the list during the wait; an entry with only its name
                // then stands in for it.
                CheckRoomPassword(shown != _shownRooms.end() ? *shown : RoomListEntry{.Name = roomName});
            }
            co_return;
        }
    } else {
        Log::Warning("[Production] Could not resolve a game server for this room. It may have closed.");
        _lastFailure = "[Production] Could not resolve a game server for this room. It may have closed.";
    }
    MasterSession.ClearJoinTarget();
    RefreshLiteNetRoomList();
    // The empty line keeps the reason recorded above, if there was one.
    FailureEnd({});
}

void zv_Lobby::JoinLiteNetHostedRoom(std::string password) {
    // Without a session this only starts connecting: neither the password nor the wish to join is
    // kept for later.
    if (!_session.Transport.IsSessionActive()) return ConnectRealtime();
    if (_session.Lobby.HasHostedRoom()) {
        _screens.FadeCover(true, CoverIn);
        _session.Lobby.SetPendingClientJoin(true);
        _session.Lobby.RequestJoinRoom(password);
        return;
    }
    Log::Warning("No LiteNetUdp host room available yet. Connect as client and wait for the host to create a room.");
    FailureEnd({});
    RefreshLiteNetRoomList();
}

void zv_Lobby::AutoMatch() {
    // A second press while a search is running does nothing.
    if (std::exchange(_isSeekingMatch, true)) return;
    BeginPlayerFlow();
    _screens.ShowSeekingMatch(true);
    _scope.Spawn(AutoMatchRoutine());
}

Task<> zv_Lobby::AutoMatchRoutine() {
    co_await Delay(AutoMatchDelay);
    if (IsProductionActive()) {
        const MasterAllocateResult result = co_await _master.AllocateQuickPlay({});
        // Only an answer to join, with a host, leads into an existing room. A failure or another
        // mode ends in creating one.
        if (!result.Failed && result.Record && result.Record->mode == "join" && !result.Record->host.empty()) {
            MasterSession.SetJoinTarget(result.Record->host, result.Record->port, result.Record->roomName);
            // This only spawns the join, so the seeking display closes while the connection is
            // still being made.
            JoinProductionRoom();
        } else {
            OnNoRoomsToJoin();
        }
    } else {
        OnNoRoomsToJoin();
    }
    _isSeekingMatch = false;
    _screens.ShowSeekingMatch(false);
}

// Draws map, mode, goal, time and size at random from the settings. Every list must have an entry,
// which OnNoRoomsToJoin checks before calling.
ZORVRoomInfo zv_Lobby::BuildAutoMatchRoom() {
    Random& chance = _session.Chance;
    const auto pick = [&](const auto& list) {
        // Relies on the upper bound of Next being exclusive: a list of three must give an index
        // from 0 to 2. The entry is returned by value, and the reference bound to the map pair
        // below extends its life.
        return list[static_cast<size_t>(chance.Next(0, static_cast<int>(list.size())))];
    };
    const auto& [scene, mapName] = pick(_settings.Maps);
    const GameMode mode = pick(_settings.GameModes);
    std::string nick = Trim(_session.Network.NickName());
    if (nick.empty()) nick = "Guest";
    // Two letters of the nick, padded with zeros; the cut keeps whole UTF-8 letters.
    size_t cut = 0;
    int letters = 0;
    for (; cut < nick.size() && letters < 2; ++letters) {
        const auto lead = static_cast<unsigned char>(nick[cut]);
        // The first byte of a UTF-8 letter tells its length: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four. "Ñandú" moves the cut by 2 and then 1, giving "Ña".
        cut += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    // The minimum guards against a nick that ends in the middle of a letter. A one-letter nick "A"
    // becomes "A0".
    nick = nick.substr(0, std::min(cut, nick.size())) + std::string(static_cast<size_t>(2 - letters), '0');
    return {
        .roomName = fmt::format("[PUBLIC] {}{}", nick, chance.Next(0, 9999)),
        .mapName = mapName,
        .sceneName = scene,
        .password = {},
        .gameMode = mode,
        .goal = pick(_settings.GoalChoices),
        .time = pick(_settings.TimeChoices),
        .maxPing = _settings.MaxPing[2],
        .maxPlayers = pick(_settings.MaxPlayerChoices),
        .friendlyFire = false,
        .withBots = true,
        .autoTeamSelection = true,
    };
}

void zv_Lobby::OnNoRoomsToJoin() {
    Log::Info("No games to join found on matchmaking, creating one.");
    // Each list is checked before the draw, since picking from an empty one would read outside it.
    // On an early return no room is made, and AutoMatchRoutine still closes the seeking display.
    if (_settings.Maps.empty() || _settings.GameModes.empty()) {
        return Log::Warning("No allowed game modes found for map {}.",
                            _settings.Maps.empty() ? "" : _settings.Maps[0].second);
    }
    if (_settings.MaxPlayerChoices.empty() || _settings.TimeChoices.empty() || _settings.GoalChoices.empty()) {
        return Log::Warning("Game mode {} has incomplete room options.", GameModeName(_settings.GameModes[0]));
    }
    CreateRoom(BuildAutoMatchRoom());
}

ZORVRoomInfo zv_Lobby::OfflineRoom(const LobbySettings& settings) {
    const auto& [scene, mapName] =
        settings.Maps.empty() ? std::pair<std::string, std::string>{"Sangar", "Sangar Depot"} : settings.Maps.front();
    // An empty list yields its end, which gives 10 places below. Otherwise the largest choice
    // counts, but at least 1: {4, 10, 6} gives 10 and {0} gives 1.
    const auto largest = std::ranges::max_element(settings.MaxPlayerChoices);
    return {.roomName = "Offline Room",
            .mapName = mapName,
            .sceneName = scene,
            .gameMode = GameMode::FFA,
            .goal = 100,
            .time = 9989,
            .maxPing = 1000,
            .maxPlayers = largest == settings.MaxPlayerChoices.end() ? 10 : std::max(1, *largest),
            .withBots = true,
            .autoTeamSelection = true};
}

// Drops whatever session is running, then hosts a room and goes straight to its scene, without a
// waiting room. If the server cannot start, the old session is already gone and the failure is
// recorded.
void zv_Lobby::PlayOffline(std::optional<ZORVRoomInfo> chosen) {
    // Offline play is a listen host on the loopback address: the player and the bots in a room of its own.
    _settings.NetworkBackend = zv_NetworkBackend::LiteNetUdpHost;
    _session.Transport.Stop();
    _session.Lobby.ClearRuntimeSession();
    _session.Network.SetNickName("Offline Player");
    if (!_session.Transport.StartServer(0, std::string(zv_ProductionNetwork::LoopbackAddress))) {
        return FailureEnd("[LiteNetLobby] Could not start the offline match.");
    }
    ZORVRoomInfo room = chosen.value_or(OfflineRoom(_settings));
    // Set for a room passed in by the caller too, whatever it asked for.
    room.withBots = true;
    _justCreatedRoomName = room.roomName;
    // The room has to exist before MoveToGameSceneLiteNet, which takes the scene name from it.
    _session.RoomState.CreateRoom(room, 0);
    _session.Lobby.MarkJoinedLobbyRoom();
    connectionState = LobbyConnectionState::Connected;
    MoveToGameSceneLiteNet();
}

// Does nothing without a current room. The scene comes from the room's own properties, not from
// the request that made it.
void zv_Lobby::MoveToGameSceneLiteNet() {
    const auto& room = _session.RoomState.CurrentRoom();
    if (!room) return;
    _screens.LoadScene(room->CustomProperties->ReadString(Keys::SceneNameKey));
}

}  // namespace pelmix::shooter
