// The lobby's start-up, the player's name, and the connection to a game server.
#include <algorithm>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// Settles the player's name, then brings the lobby to a connected state over the LiteNet
// transport. Start leads through the name choice to GoToMainMenu, which either shows the lobby at
// once or starts a connection. Connection attempts are coroutines that poll the transport, and
// their callers read the outcome from IsRegisteredClient rather than from a return value. Two
// scopes keep the waits apart: _connectScope holds the player-visible attempt and _linkScope the
// background search for a local server. A cancelled task never reaches its own cleanup, so whoever
// cancels a scope also has to reset the flag that goes with it.
constexpr std::string_view RememberNickKey = "remembernick";
constexpr std::string_view PlayerNameKey = "playername";
constexpr double QuickHide = 0.2;

}  // namespace

zv_Lobby::zv_Lobby(zv_ShooterSession& session, zv_ProductionNetwork& production, zv_MasterServerClient& master,
                   Clock& clock, Executor& mainThread, ILobbyScreens& screens, ILobbyPreferences& preferences,
                   LobbySettings settings)
    : _session(session),
      _production(production),
      _master(master),
      _clock(clock),
      _screens(screens),
      _preferences(preferences),
      _settings(std::move(settings)),
      _connectScope(clock, mainThread),
      _roomListScope(clock, mainThread),
      _linkScope(clock, mainThread),
      _scope(clock, mainThread) {
    // An account that signed in elsewhere ends this session; the player is told, and nothing reconnects.
    _connectionFailedHook = _session.Callbacks.ConnectionFailed.size();
    // The slot's index is the list's size before this push: with two callbacks present, ours is
    // number 2.
    _session.Callbacks.ConnectionFailed.push_back([this](const std::string& reason) {
        // Other failure reasons are left to the routine that waits for the connection, which runs
        // into its timeout.
        if (reason != zv_LiteNetLobby::SessionReplacedReason) return;
        Log::Info("[Lobby] This account has a session open.");
        connectionState = LobbyConnectionState::Disconnected;
        _connectScope.Cancel();
        _linkScope.Cancel();
        _screens.HideLoading(0.2);
        _screens.ShowConnectionPopup(reason, {});
    });
}

// The callback captures this, so it must not outlive the lobby. Its slot is overwritten with an
// empty function and not erased, because erasing would shift the indices that other subscribers
// may hold.
zv_Lobby::~zv_Lobby() {
    _session.Callbacks.ConnectionFailed[_connectionFailedHook] = [](const std::string&) {};
}

// Matches fragments regardless of case, so "connection REFUSED by peer" counts. An empty error is
// never a match. AllocateGameServerForCreate uses the answer to give up its retries early.
bool zv_Lobby::IsMasterUnreachableError(std::string_view error) {
    // The first four are the words of the phone's network classes, the others those of the servers' client.
    constexpr std::string_view Signs[] = {"Cannot resolve",         "Connection refused", "timeout",
                                          "Network is unreachable", "Couldn't connect",   "Couldn't resolve",
                                          "Timeout was reached"};
    return !error.empty() &&
           std::ranges::any_of(Signs, [&](std::string_view sign) { return ContainsIgnoreCase(error, sign); });
}

// A listen host is never a registered client, whatever its transport says, so waiting for
// registration while hosting can only time out.
bool zv_Lobby::IsRegisteredClient() const {
    return !_session.Transport.IsServer() && _session.Transport.IsClientRegistered();
}

bool zv_Lobby::IsLinkedTo(const std::string& host, int32_t port) const {
    return _session.Transport.ConnectAddress() == host && _session.Transport.ConnectPort() == port;
}

// Called at the head of the create, join and auto-match flows. An attempt in _connectScope goes
// on, since those flows may wait for its result.
void zv_Lobby::BeginPlayerFlow() {
    // What the player asked for now takes the transport over from the link that the start-up was looking for.
    _linkScope.Cancel();
}

// Weaker than IsRegisteredClient: it asks for a connection only, not for a finished registration.
bool zv_Lobby::HasServerLink() const {
    return !_session.Transport.IsServer() && _session.Transport.IsClientConnected();
}

void zv_Lobby::Start() {
    _screens.ShowLoading(LoadingLocalContent);
    GetPlayerName();
}

void zv_Lobby::GetPlayerName() {
    if (_session.Network.NickName().empty()) return GeneratePlayerName();
    GoToMainMenu();
}

// Tries three sources in order: the remembered nick, the stored typed name, then a random guest
// name. Whichever wins passes through SetNickName before the menu opens.
void zv_Lobby::GeneratePlayerName() {
    connectionState = LobbyConnectionState::WaitingForUserName;
    const std::string rememberKey = _session.Identity.GetPlayerPrefsKey(std::string(RememberNickKey));
    if (_settings.RememberMe) {
        const std::string remembered = _preferences.GetString(rememberKey);
        if (!remembered.empty()) {
            _cachePlayerName = remembered;
            SetNickName(remembered);
            return GoToMainMenu();
        }
        // Nothing was remembered, so the setting goes off before SetNickName below; otherwise that
        // call would store the guest name as the remembered nick.
        _settings.RememberMe = false;
    }
    const std::string stored = _preferences.GetString(_session.Identity.GetPlayerPrefsKey(std::string(PlayerNameKey)));
    if (!stored.empty() && _settings.RememberPlayerName) {
        _cachePlayerName = stored;
    } else {
        // The format is a run-time setting, hence fmt::runtime. "Guest{0}" with a draw of 42 gives
        // "Guest42".
        _cachePlayerName = fmt::format(fmt::runtime(_settings.GuestNameFormat), _session.Chance.Next(1, 9999));
    }
    SetNickName(_cachePlayerName);
    GoToMainMenu();
}

// Line breaks go from anywhere in the nick, outer blanks from its ends: " Al\nex " becomes "Alex".
// The cleaned form is what gets remembered.
void zv_Lobby::SetNickName(std::string nick) {
    std::erase(nick, '\n');
    nick = Trim(nick);
    _session.Network.SetNickName(nick);
    if (_settings.RememberMe) {
        _preferences.SetString(_session.Identity.GetPlayerPrefsKey(std::string(RememberNickKey)), nick);
    }
}

// The name is cached and stored as typed; only the network nick is cleaned. A stored name is
// cleaned again when GeneratePlayerName reads it back.
void zv_Lobby::SetPlayerName(std::string name) {
    _cachePlayerName = name;
    _preferences.SetString(_session.Identity.GetPlayerPrefsKey(std::string(PlayerNameKey)), name);
    SetNickName(std::move(name));
    ConnectRealtime();
}

void zv_Lobby::ShowConnected() {
    connectionState = LobbyConnectionState::Connected;
    // The exchange opens the main window on the first call only, so a later reconnect does not
    // pull the player back to it.
    if (!std::exchange(_alreadyLoadHome, true)) _screens.ShowMainWindow();
    _screens.HideLoading(QuickHide);
}

void zv_Lobby::GoToMainMenu() {
    if (IsProductionActive()) {
        // Production counts as connected before any game server is linked. This must come before
        // the list loop starts, because the loop ends at once unless the state is Connected.
        ShowConnected();
        _production.LobbyReady = true;
        StartProductionRoomListLoop();
        // The search runs in the background in its own scope, so that BeginPlayerFlow can stop it
        // when the player picks something.
        _linkScope.Spawn(EnsureLocalGameServerLink());
        return;
    }
    if (_session.Transport.IsSessionActive()) {
        ShowConnected();
        RefreshLiteNetRoomListSoon();
        return;
    }
    ConnectRealtime();
}

void zv_Lobby::ConnectRealtime() {
    // Only the shooter's own UDP path is built: the hosted back end connects like the automatic one.
    ConnectLiteNetUdp();
}

// Picks one of four ways: start hosting, keep a running host, keep a registered client link, or
// spawn a connection attempt. It returns at once, and callers that need the result await
// WaitForLiteNetClientRegistered afterwards.
void zv_Lobby::ConnectLiteNetUdp() {
    connectionState = LobbyConnectionState::Connecting;
    Log::Info("ZORV connecting with LiteNetUdp backend: {} ({}:{})", static_cast<int>(_settings.NetworkBackend),
              _settings.LiteNetUdpAddress, _settings.LiteNetUdpPort);
    zv_LiteNetTransport& transport = _session.Transport;
    if (_settings.NetworkBackend == zv_NetworkBackend::LiteNetUdpHost) {
        if (transport.StartServer(static_cast<uint16_t>(_settings.LiteNetUdpPort))) {
            connectionState = LobbyConnectionState::Connected;
            _screens.ShowMainWindow();
        } else {
            connectionState = LobbyConnectionState::Disconnected;
        }
        _screens.HideLoading(QuickHide);
        return;
    }
    // A process that still hosts could never become a registered client, so the server is stopped
    // before connecting.
    if (_settings.NetworkBackend == zv_NetworkBackend::LiteNetUdpDedicatedClient && transport.IsServer()) {
        transport.Stop();
    }
    if (transport.IsServer() && transport.IsRunning()) {
        connectionState = LobbyConnectionState::Connected;
        _screens.ShowMainWindow();
        _screens.HideLoading(QuickHide);
        return;
    }
    const bool restoring = _session.Lobby.HasSavedReconnectSession();
    if (IsRegisteredClient()) {
        ShowConnected();
        // When a saved session is being restored, the pending join is left as it is; otherwise a
        // leftover one is cleared.
        if (!restoring) {
            _session.Lobby.SetPendingClientJoin(false);
            RefreshLiteNetRoomListSoon();
        }
        return;
    }
    // One attempt at a time. A second caller can still wait for registration and profits from the
    // attempt under way.
    if (_connectRunning) return;
    std::string address = _settings.LiteNetUdpAddress;
    int32_t port = _settings.LiteNetUdpPort;
    // The saved endpoint replaces the configured one for this attempt only; the settings keep the
    // lobby's address for the retry.
    if (const auto saved = _session.Lobby.TryGetReconnectEndpoint(); restoring && saved) {
        address = saved->Address;
        port = saved->Port;
        _session.Lobby.SetPendingClientJoin(true);
        Log::Info("[LiteNetLobby] Restoring saved session to {}:{}", address, port);
    }
    _connectScope.Spawn(ConnectLiteNetUdpRoutine(address, port));
}

// Takes the address by value because the coroutine outlives the call that spawned it.
Task<> zv_Lobby::ConnectLiteNetUdpRoutine(std::string address, int32_t port) {
    _connectRunning = true;
    _session.Transport.Connect(address, static_cast<uint16_t>(port));
    const bool registered = co_await WaitForLiteNetClientRegistered(LiteNetClientConnectTimeout);
    // Cleared before the branches below: ConnectLiteNetUdp would return early on a set flag, and
    // ConnectToGameServer would cancel the scope that this routine itself runs in.
    _connectRunning = false;
    if (registered) {
        ShowConnected();
        if (!_session.Lobby.HasSavedReconnectSession()) RefreshLiteNetRoomListSoon();
        co_return;
    }
    if (_session.Lobby.HasSavedReconnectSession()) {
        Log::Warning(
            "[LiteNetLobby] Saved reconnect session failed. Clearing stale session and retrying lobby "
            "endpoint.");
        // Must precede the retry. With the saved session gone, the next attempt uses the
        // configured endpoint and cannot come back to this branch.
        _session.Lobby.ClearReconnectSession();
        _session.Lobby.SetPendingClientJoin(false);
        co_return ConnectLiteNetUdp();
    }
    if (IsProductionActive() && _production.Config()->fallbackToLocalOnError) {
        co_await TryConnectLocalFallbackPorts();
        if (IsRegisteredClient()) {
            ShowConnected();
            RefreshLiteNetRoomListSoon();
            co_return;
        }
    }
    connectionState = LobbyConnectionState::Disconnected;
    Log::Error(
        "[LiteNetLobby] Could not connect to dedicated server at {}:{}. Start the DedicatedServer scene first, "
        "then run the client.",
        address, port);
    // Names the endpoint that this routine was given, even if the fallback has since changed the
    // one in the settings.
    _lastFailure = fmt::format(
        "Could not connect to server at {}:{}.\n\nStart the game fleet (ports 9051+) and try again.", address, port);
    // In production a retry searches the local ports in the background and refreshes the list;
    // otherwise the whole connection starts again.
    _screens.ShowConnectionPopup(_lastFailure, [this] {
        if (!IsProductionActive()) return ConnectLiteNetUdp();
        _linkScope.Spawn(EnsureLocalGameServerLink());
        RefreshLiteNetRoomList();
    });
    _screens.HideLoading(QuickHide);
}

// Polls every 33 ms until registration or the deadline. The state is read once more at the end, so
// a registration during the last step still counts.
Task<bool> zv_Lobby::WaitForLiteNetClientRegistered(Duration timeout) {
    const Duration end = _clock.Now() + timeout;
    while (!IsRegisteredClient() && _clock.Now() < end) co_await Delay(FrameStep);
    co_return IsRegisteredClient();
}

// Moves the transport to another server and records it in the settings, where it stays even after
// a failure. An empty host or a port below 1 changes nothing.
Task<> zv_Lobby::ConnectToGameServer(std::string host, int32_t port, bool quietFailure) {
    if (host.empty() || port < 1) {
        if (!quietFailure) Log::Warning("[Production] Room is no longer available (invalid server endpoint).");
        co_return;
    }
    if (IsRegisteredClient() && HasServerLink() && _settings.LiteNetUdpAddress == host &&
        _settings.LiteNetUdpPort == port) {
        co_return;
    }
    _settings.LiteNetUdpAddress = host;
    _settings.LiteNetUdpPort = port;
    // The cancelled routine can no longer clear its flag, so it is cleared here. When that routine
    // itself called us, the flag is already down and nothing is cancelled.
    if (std::exchange(_connectRunning, false)) _connectScope.Cancel();
    _session.Transport.Stop();
    _session.Transport.Connect(host, static_cast<uint16_t>(port));
    // Registration alone is not enough: another flow may have pointed the transport elsewhere
    // during the wait.
    if (co_await WaitForLiteNetClientRegistered(LiteNetClientConnectTimeout) && IsLinkedTo(host, port)) co_return;
    if (quietFailure) {
        Log::Info("[Production] Game server not available at {}:{}", host, port);
    } else {
        Log::Error("[Production] Failed to connect to game server {}:{}", host, port);
    }
}

Task<> zv_Lobby::TryConnectLocalFallbackPorts() {
    const auto& config = _production.Config();
    if (!config) co_return;
    // Read once, since ConnectToGameServer overwrites the settings' port. A base of 9051 gives
    // 9051 to 9054; reading it afresh each time would give 9051, 9052, 9054, 9057.
    const int32_t base = config->localFallbackPort < 1 ? _settings.LiteNetUdpPort : config->localFallbackPort;
    for (int offset = 0; offset < LocalFallbackPorts; ++offset) {
        const int32_t port = base + offset;
        if (port <= 0) continue;
        // Each port may take the full 15 seconds, so four silent ports hold the caller for about a
        // minute.
        co_await ConnectToGameServer(config->localFallbackHost, port, true);
        if (IsRegisteredClient() && IsLinkedTo(config->localFallbackHost, port)) {
            _settings.LiteNetUdpPort = port;
            Log::Info("[Production] Connected to local game server {}:{}", config->localFallbackHost, port);
            co_return;
        }
    }
}

Task<> zv_Lobby::EnsureLocalGameServerLink() {
    if (IsRegisteredClient()) co_return;
    // A saved session with no match started is dropped, so that later connections do not try to
    // restore it.
    if (_session.Lobby.HasSavedReconnectSession() && !_session.Lobby.IsMatchStarted()) {
        _session.Lobby.ClearReconnectSession();
    }
    co_await TryConnectLocalFallbackPorts();
}

void zv_Lobby::Disconect() {
    // Quitting during a match keeps the way back into it; leaving the lobby otherwise forgets it.
    const bool keepReturn = _quittingApp && _session.Lobby.IsMatchStarted();
    // Saved before the transport stops and the runtime session is cleared below.
    if (keepReturn) _session.Lobby.SaveReconnectSession();
    _roomListScope.Cancel();
    _linkScope.Cancel();
    // The cancelled loop cannot lower this flag itself; left up, it would keep
    // StartProductionRoomListLoop from ever starting a new one. _connectRunning is reset for the
    // same reason.
    _roomListLoopRunning = false;
    _connectScope.Cancel();
    _connectRunning = false;
    _session.Transport.Stop();
    _session.Lobby.ClearRuntimeSession();
    if (!keepReturn) _session.Lobby.ClearReconnectSession();
    connectionState = LobbyConnectionState::Disconnected;
    _production.LobbyReady = false;
    _screens.HideLoading(0.15);
}

// Forgets the remembered nick but leaves the typed name stored, so GeneratePlayerName can still
// pick that one up.
void zv_Lobby::SignOut() {
    _preferences.SetString(_session.Identity.GetPlayerPrefsKey(std::string(RememberNickKey)), "");
    Disconect();
    _screens.OpenPlayerNameWindow();
    _session.Network.SetNickName("");
}

void zv_Lobby::OnApplicationPause(bool paused) {
    // A phone may end a paused app without a quit call, so the way back into the match is saved
    // now.
    if (paused && _session.Lobby.IsMatchStarted()) _session.Lobby.SaveReconnectSession();
}

void zv_Lobby::OnApplicationQuit() {
    // Set first, because Disconect reads it to decide whether the reconnect session is kept.
    _quittingApp = true;
    Disconect();
}

}  // namespace pelmix::shooter
