/*
 * Runs the Play panel's search, from a card's press to a room joined or created. `zv_Quorlen`
 * holds the flow: a press raises `_findingMatch` and spawns a routine that waits, looks for a room
 * and then calls the lobby, whose answers come back through the `On...` methods. `zv_QuorlenUI`
 * holds what is drawn and raises `Changed` when that state moves. `_findingMatch` keeps a second
 * search from starting, and it drops on a warning, a cancel or the lobby's answer.
 */
#include "shooter/loadout/quorlen.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {

// The mode and its name are set before the early return, so a card without extra information can
// still start a search; it keeps its default team picture. `extraInfo` points into the settings,
// which must outlive the card.
void zv_ModeCardOptionUI::Init(const GameModeSettings& mode, const zv_QuorlenSettings& settings) {
    cacheGameMode = mode.gameMode;
    modeNameText = ToUpper(mode.ModeName);
    extraInfo = settings.Find(mode.gameMode);
    if (!extraInfo) {
        Log::Warning("The game mode {} doesn't have the extra information to use in Quorlen.", mode.ModeName);
        return;
    }
    backgroundImg = extraInfo->BackgroundImage;
    teamModeImg = teamModeSprites[extraInfo->IsSoloMode ? 0 : 1];
}

// The data and the settings are kept as references, so both must outlive this object.
zv_QuorlenUI::zv_QuorlenUI(const zv_GameData& data, const zv_QuorlenSettings& settings, Clock& clock,
                           Executor& mainThread)
    : _data(data), _settings(settings), _clock(clock, mainThread) {}

// The description is cleared first, because `SetActiveWindow` raises `Changed` and the view should
// then find both up to date.
void zv_QuorlenUI::OnEnable(bool searching) {
    _descriptionText.clear();
    SetActiveWindow(searching ? 1 : 0);
}

std::vector<zv_ModeCardOptionUI> zv_QuorlenUI::InstanceGameModes() {
    std::vector<zv_ModeCardOptionUI> cards;
    for (const GameModeSettings& mode : _data.gameModes) {
        if (!mode.isEnabled) continue;
        cards.emplace_back().Init(mode, _settings);
    }
    _initialized = true;
    return cards;
}

void zv_QuorlenUI::PreviewMode(const GameModeExtraInfo* extraInfo) {
    _descriptionText = extraInfo ? extraInfo->Description : std::string();
    Changed();
}

void zv_QuorlenUI::PlaySoundOf(const std::string& sound) {
    // Calling an empty `std::function` throws, so a panel with no sound handler set stays silent
    // instead.
    if (PlaySound && !sound.empty()) PlaySound(sound);
}

void zv_QuorlenUI::SetStateText(std::string_view text) {
    _stateText = ToUpper(text);
    Changed();
}

void zv_QuorlenUI::SetActiveWindow(int id) {
    _window = id;
    Changed();
}

void zv_QuorlenUI::IncreaseTime() {
    ++_matchmakingTime;
    Changed();
}

void zv_QuorlenUI::ShowMatchmaking() {
    _matchmakingTime = 0;
    _cancelShown = true;
    SetActiveWindow(1);
    // Counted once by hand before the repeat is set up, so the clock goes to "00:01" as the search
    // opens.
    IncreaseTime();
    _clock.Repeat(1s, [this] { IncreaseTime(); });
    PlaySoundOf(_settings.gameModeSelectedSound);
}

// The window stays on the search; only the cancel button and the clock go.
void zv_QuorlenUI::OnMatchFound() {
    _cancelShown = false;
    _clock.Stop();
    Changed();
}

void zv_QuorlenUI::CancelMatchmaking() {
    _clock.Stop();
    SetActiveWindow(0);
}

// `_ui` is given the member `_settings`, not the parameter that was moved from, and keeps a
// reference to it. `_settings` must therefore stay declared before `_ui`.
zv_Quorlen::zv_Quorlen(IQuorlenLobby& lobby, const zv_GameData& data, zv_QuorlenSettings settings, Clock& clock,
                       Executor& mainThread, Random chance)
    : _lobby(lobby),
      _data(data),
      _settings(std::move(settings)),
      _chance(chance),
      _ui(data, _settings, clock, mainThread),
      _scope(clock, mainThread) {}

// Hiding the panel stops the clock but leaves `_findingMatch` and the running routine alone, so a
// panel shown again during a search opens on window 1.
void zv_Quorlen::SetActive(bool active) {
    _active = active;
    if (active) {
        _ui.OnEnable(_findingMatch);
    } else {
        _ui.StopTime();
        _ui.Changed();
    }
}

void zv_Quorlen::OnHover(const zv_ModeCardOptionUI& card) {
    _ui.PreviewMode(card.extraInfo);
    _ui.PlaySoundOf(_settings.onHoverSound);
}

// An empty text is not logged but still clears the last warning. The text is logged before it is
// moved away.
void zv_Quorlen::Reset(std::string warning) {
    if (!warning.empty()) Log::Warning("{}", warning);
    _lastWarning = std::move(warning);
    _findingMatch = false;
    _ui.CancelMatchmaking();
}

void zv_Quorlen::FindMatchForGameMode(GameMode mode) {
    // `exchange` raises the flag and tells whether it was up already, so a second press during a
    // search does nothing.
    if (std::exchange(_findingMatch, true)) return;
    _lastWarning.clear();
    _ui.ShowMatchmaking();
    _scope.Spawn(FindRoutine(mode));
}

// Without a room to join, the lobby is asked to create one 3 s after the press at the earliest: 2
// s of search and a step of 1 s. `mode` is taken by value, so the routine has its own copy across
// the waits.
Task<> zv_Quorlen::FindRoutine(GameMode mode) {
    _ui.SetStateText("Searching Game");
    co_await Delay(SearchTime);
    // Read after the wait, so rooms that reach the kept list during those 2 s count as well.
    const std::optional<std::string> room =
        UsesRealtimeBackend() ? FindCachedRoom(mode) : co_await _lobby.FindOpenRoom(mode);
    if (room) {
        _ui.SetStateText("Joining a Game");
        co_await Delay(StepTime);
        co_return JoinToRoom(*room);
    }
    _ui.SetStateText("Creating Game");
    co_await Delay(StepTime);
    // No map is named, so `BuildMatchmakingRoom` draws one that allows the mode.
    CreateRoomForGameMode(mode, nullptr);
}

// The first kept room of the mode, in the list's order, that is open, visible, not full and has the empty password.
std::optional<std::string> zv_Quorlen::FindCachedRoom(GameMode mode) const {
    for (const auto& [name, room] : cachedRoomList) {
        if (!room.IsVisible || !room.IsOpen || room.PlayerCount >= room.MaxPlayers || !room.Properties) continue;
        const PropertyValue* password = room.Properties->Find(Keys::RoomPassword);
        // A room whose password property is missing, or has no text, is passed over and not taken
        // for one with an empty password.
        const std::string* passwordText = password ? TextOf(password) : nullptr;
        if (room.Properties->ReadString(Keys::GameModeKey) == GameModeName(mode) && passwordText &&
            passwordText->empty()) {
            return name;
        }
    }
    return std::nullopt;
}

void zv_Quorlen::PlayRandomMode() {
    if (std::exchange(_findingMatch, true)) return;
    _lastWarning.clear();
    _ui.ShowMatchmaking();
    _scope.Spawn(RandomRoutine());
}

Task<> zv_Quorlen::RandomRoutine() {
    _ui.SetStateText("Searching Game");
    co_await Delay(SearchTime);
    // The realtime client tries a random join first; if that fails, `OnJoinRandomFailed` goes on
    // to `CreateRandomMatch`, which the other back end reaches directly.
    if (UsesRealtimeBackend()) co_return _lobby.JoinRandomRoom();
    CreateRandomMatch();
}

void zv_Quorlen::CreateRandomMatch() {
    _ui.SetStateText("Creating Game");
    auto picked = PickRandomMatch(_data, _chance);
    if (auto* warning = std::get_if<std::string>(&picked)) return Reset(*warning);
    const auto [map, mode] = std::get<0>(picked);
    CreateRoomForGameMode(mode, map);
}

void zv_Quorlen::CreateRoomForGameMode(GameMode mode, const MapInfo* map) {
    _ui.SetStateText("Joining to the game");
    auto built = BuildMatchmakingRoom(
        _data, {.Mode = mode, .Map = map, .Nick = _lobby.NickName(), .PrivateRoom = !_ui.IsRoomOptionPublic()},
        _chance);
    if (auto* warning = std::get_if<std::string>(&built)) return Reset(*warning);
    // Kept before the lobby is called, so `LastCreated` is already right if the lobby answers from
    // within `CreateRoom`.
    _lastCreated = std::get<ZORVRoomInfo>(built);
    _lobby.CreateRoom(*_lastCreated);
}

// On the realtime back end the panel stays on the search window until the lobby reports the join;
// otherwise it goes back to the cards and hides at once.
void zv_Quorlen::JoinToRoom(const std::string& roomName) {
    _ui.OnMatchFound();
    _lobby.JoinToRoom(roomName);
    if (UsesRealtimeBackend()) return;
    _ui.CancelMatchmaking();
    SetActive(false);
}

// The list is read as changes: a kept room that `rooms` doesn't mention stays, and only one
// reported closed or hidden is erased.
void zv_Quorlen::UpdateCachedRoomList(const std::vector<RoomListEntry>& rooms) {
    for (const RoomListEntry& room : rooms) {
        if (room.IsOpen && room.IsVisible) {
            cachedRoomList.insert_or_assign(room.Name, room);
        } else {
            cachedRoomList.erase(room.Name);
        }
    }
}

// With `WaitForAnotherPlayer` the panel stays open in the new room until `OnPlayerEntered` or
// `OnJoinedRoom` closes it. A hidden panel doesn't start to wait.
void zv_Quorlen::OnCreatedRoom() {
    _findingMatch = false;
    if (!_active) return;
    if (_settings.onCreatedRoomBehave == zv_QuorlenSettings::CreatedRoomBehave::JoinDirectly) return SetActive(false);
    _waitingForAnotherPlayer = true;
    _ui.SetStateText("Waiting for More players");
}

// A player alone in the room counts as 1, which keeps a waiting panel open; a room with 2 players
// closes it.
void zv_Quorlen::OnJoinedRoom(int playerCount) {
    _findingMatch = false;
    if (_active &&
        (playerCount > 1 || _settings.onCreatedRoomBehave == zv_QuorlenSettings::CreatedRoomBehave::JoinDirectly)) {
        SetActive(false);
    }
}

void zv_Quorlen::OnJoinedRoomOutsideSceneFlow() {
    // Without a search running, the join is none of the panel's business and it stays as it is.
    if (!std::exchange(_findingMatch, false)) return;
    _ui.OnMatchFound();
    SetActive(false);
}

void zv_Quorlen::OnJoinRandomFailed() {
    _findingMatch = false;
    // A panel hidden in the meantime creates no room.
    if (_active) CreateRandomMatch();
}

void zv_Quorlen::OnPlayerEntered(bool isLocal) {
    // The local player's own entry does not end the wait.
    if (!isLocal && _waitingForAnotherPlayer) SetActive(false);
}

void zv_Quorlen::CancelMatchmaking() {
    _findingMatch = false;
    // The routine is cancelled before anything else is decided, so it cannot go on to join or
    // create a room after its wait.
    _scope.Cancel();
    if (!UsesRealtimeBackend()) {
        _ui.CancelMatchmaking();
        return SetActive(false);
    }
    if (!_lobby.InRoom()) return _ui.CancelMatchmaking();
    // Inside a room, the window changes only on a yes; any other answer leaves the player in the
    // room with the panel as it was. The callback holds `this`, so the panel must outlive the
    // question.
    _lobby.AskToLeaveRoom("Are you sure to leave this room?", [this] {
        _lobby.FadeBlackScreen(LeaveFadeSeconds);
        _lobby.LeaveRoom();
        _ui.CancelMatchmaking();
        SetActive(false);
    });
}

}  // namespace pelmix::shooter
