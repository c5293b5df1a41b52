// The shooter menu's controller: the player's name, the choice of network back end, the connection to a game server
// (listen host, client, dedicated server's client, production with the master and a local fallback), the room list,
// creating, joining and auto-matching rooms, and offline play. Its screens stand behind an interface of their own; it
// runs on the main thread, and its waits are tasks on the clock that it is given.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/scope.h"
#include "shooter/net/master_directory.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

class zv_ShooterSession;

enum class zv_NetworkBackend : int32_t {
    Realtime = 0,
    LiteNetUdpAuto = 1,
    LiteNetUdpHost = 2,
    LiteNetUdpClient = 3,
    LiteNetUdpDedicatedClient = 4,
};

enum class LobbyConnectionState : int32_t {
    Disconnected = 0,
    Connected = 1,
    Connecting = 2,
    Authenticating = 3,
    WaitingForUserName = 4,
    ChangingRegion = 5,
};

// What the lobby's screens do for it; each does nothing until the screens are drawn.
class ILobbyScreens {
public:
    virtual ~ILobbyScreens() = default;
    virtual void ShowMainWindow() {}
    virtual void ShowLoading(std::string_view /*text*/) {}
    virtual void HideLoading(double /*afterSeconds*/) {}
    // The black cover over the lobby while a flow works.
    virtual void FadeCover(bool /*in*/, double /*seconds*/) {}
    // "Could not connect" with a retry.
    virtual void ShowConnectionPopup(const std::string& /*text*/, std::function<void()> /*retry*/) {}
    virtual void ShowSeekingMatch(bool /*shown*/) {}
    virtual void ShowPopup(std::string_view /*key*/) {}
    virtual void OpenPasswordPrompt(const RoomListEntry& /*room*/) {}
    virtual void OpenPlayerNameWindow() {}
    // The room list changed: `ShownRooms()` holds it.
    virtual void RoomListChanged() {}
    // The match's scene is to load.
    virtual void LoadScene(const std::string& /*sceneName*/) {}
};

// Where the lobby keeps the player's name between runs.
class ILobbyPreferences {
public:
    virtual ~ILobbyPreferences() = default;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

struct LobbySettings {
    zv_NetworkBackend NetworkBackend = zv_NetworkBackend::LiteNetUdpDedicatedClient;
    std::string LiteNetUdpAddress = "127.0.0.1";
    int32_t LiteNetUdpPort = 9051;
    std::array<int32_t, 4> MaxPing = {100, 200, 500, 1000};
    // Remember the nick between runs; and whether a stored typed name is used again.
    bool RememberMe = false;
    bool RememberPlayerName = true;
    std::string GuestNameFormat = "Guest{0}";
    std::string DefaultRoomPrefix = "Room";
    // The maps that a room may be made on: scene name and display name; the first is offline play's.
    std::vector<std::pair<std::string, std::string>> Maps = {{"Sangar", "Sangar Depot"}};
    std::vector<GameMode> GameModes = {GameMode::TDM, GameMode::FFA, GameMode::CTF};
    std::vector<int32_t> MaxPlayerChoices = {10};
    std::vector<int32_t> TimeChoices = {600};
    std::vector<int32_t> GoalChoices = {50};
};

class zv_Lobby {
public:
    static constexpr Duration LiteNetClientConnectTimeout = 15s;
    static constexpr Duration CreateConfirmTimeout = 10s;
    static constexpr Duration FrameStep = std::chrono::milliseconds(33);
    static constexpr Duration AutoMatchDelay = 3s;
    static constexpr Duration SpawningRetryDelay = 5s;
    static constexpr int LocalFallbackPorts = 4;
    static constexpr std::string_view ConnectingToGameServer = "CONNECTING TO THE SERVER...";
    static constexpr std::string_view LoadingLocalContent = "LOADING LOCAL GAME CONTENT...";

    zv_Lobby(zv_ShooterSession& session, zv_ProductionNetwork& production, zv_MasterServerClient& master, Clock& clock,
             Executor& mainThread, ILobbyScreens& screens, ILobbyPreferences& preferences, LobbySettings settings);
    ~zv_Lobby();
    zv_Lobby(const zv_Lobby&) = delete;

    // Start-up, name and connection.
    void Start();
    void GetPlayerName();
    void GeneratePlayerName();
    void SetNickName(std::string nick);
    void SetPlayerName(std::string name);
    void GoToMainMenu();
    void ConnectRealtime();
    void ConnectLiteNetUdp();
    Task<> ConnectLiteNetUdpRoutine(std::string address, int32_t port);
    Task<> ConnectToGameServer(std::string host, int32_t port, bool quietFailure);
    Task<> TryConnectLocalFallbackPorts();
    Task<> EnsureLocalGameServerLink();
    Task<bool> WaitForLiteNetClientRegistered(Duration timeout);
    void Disconect();
    void SignOut();
    void SetRememberMe(bool value) { _settings.RememberMe = value; }
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    static bool IsMasterUnreachableError(std::string_view error);

    // Rooms.
    void CreateRoom(ZORVRoomInfo roomInfo);
    void CreateLiteNetUdpRoom(ZORVRoomInfo roomInfo);
    Task<> CreateDedicatedClientRoom(ZORVRoomInfo roomInfo);
    Task<> SendCreateRoomAndWait(ZORVRoomInfo roomInfo, bool retryIfBusy);
    Task<bool> AllocateGameServerForCreate();
    void RefreshLiteNetRoomList();
    Task<> ProductionRoomListLoop();
    Task<> FetchProductionRoomListOnce();
    void ServerList(std::vector<RoomListEntry> roomList, bool replaceEntireList);
    // The room list's row was pressed.
    void JoinRoom(const RoomListEntry& room);
    void JoinProductionRoom(std::string password = {});
    Task<> JoinProductionRoomRoutine(std::string password);
    void JoinLiteNetHostedRoom(std::string password = {});
    void CheckRoomPassword(const RoomListEntry& room);
    // The password window's accept; false shows "Wrong room password".
    bool SetRoomPassworld(const std::string& password);
    // The room whose password prompt is open.
    const std::optional<RoomListEntry>& CheckingRoom() const { return _checkingRoom; }
    void AutoMatch();
    void OnNoRoomsToJoin();
    ZORVRoomInfo BuildAutoMatchRoom();
    // Single-player: this process hosts a match with bots on the loopback address, in the room given or, without
    // one, in `OfflineRoom`'s.
    void PlayOffline(std::optional<ZORVRoomInfo> room = std::nullopt);
    // The offline room: free-for-all on the first map, its places the largest the lobby offers, so that the bots
    // fill them as they fill a server's room.
    static ZORVRoomInfo OfflineRoom(const LobbySettings& settings);
    void MoveToGameSceneLiteNet();

    // What the room list shows: open and visible rooms by name, in the order that they came.
    const std::vector<RoomListEntry>& ShownRooms() const { return _shownRooms; }
    LobbyConnectionState connectionState = LobbyConnectionState::Disconnected;
    zv_NetworkBackend NetworkBackend() const { return _settings.NetworkBackend; }
    const std::string& LiteNetUdpAddress() const { return _settings.LiteNetUdpAddress; }
    int32_t LiteNetUdpPort() const { return _settings.LiteNetUdpPort; }
    const std::string& CachePlayerName() const { return _cachePlayerName; }
    const std::string& JustCreatedRoomName() const { return _justCreatedRoomName; }
    bool IsSeekingMatch() const { return _isSeekingMatch; }
    // Each flow's last line for the player, for the screens and tests.
    const std::string& LastFailure() const { return _lastFailure; }
    zv_MasterServerSession MasterSession;

private:
    bool IsProductionActive() const { return _production.IsActive(); }
    bool IsRegisteredClient() const;
    bool HasServerLink() const;
    bool IsLinkedTo(const std::string& host, int32_t port) const;
    void BeginPlayerFlow();
    void ShowConnected();
    void FailureEnd(std::string line);
    void RefreshLiteNetRoomListSoon();
    void StartProductionRoomListLoop();
    Task<> ConnectLiteNetUdpThenRetry(ZORVRoomInfo roomInfo);
    Task<> AutoMatchRoutine();

    zv_ShooterSession& _session;
    zv_ProductionNetwork& _production;
    zv_MasterServerClient& _master;
    Clock& _clock;
    ILobbyScreens& _screens;
    ILobbyPreferences& _preferences;
    LobbySettings _settings;
    size_t _connectionFailedHook = 0;
    std::string _cachePlayerName;
    std::string _justCreatedRoomName;
    std::optional<RoomListEntry> _checkingRoom;
    std::vector<RoomListEntry> _shownRooms;
    std::string _lastFailure;
    bool _alreadyLoadHome = false;
    bool _quittingApp = false;
    bool _isSeekingMatch = false;
    bool _roomListLoopRunning = false;
    bool _connectRunning = false;
    Scope _connectScope;
    Scope _roomListScope;
    Scope _linkScope;
    Scope _scope;
};

}  // namespace pelmix::shooter
