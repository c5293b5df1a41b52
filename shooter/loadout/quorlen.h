// The Play panel's flow: a mode card searches ("Searching Game" for 2 s), finds a room of that mode, joins it
// ("Joining a Game") or else creates one by the matchmaking table ("Creating Game", "Joining to the game"); the random
// card creates a room of a random map and mode. Where rooms reach the lobby as a live list (the realtime back end),
// the panel looks through the rooms that it keeps; on the shooter's own network it asks the lobby, whose master knows
// the open rooms. Its window, state text, clock and cards are state that the panel's view draws; it runs on the main
// thread, its waits on the clock it is given.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/event.h"
#include "platform/async/scope.h"
#include "platform/async/timer.h"
#include "shooter/core/game_data.h"
#include "shooter/loadout/matchmaking.h"
#include "shooter/net/world.h"

namespace pelmix::shooter {

// What the panel asks of the lobby.
class IQuorlenLobby {
public:
    virtual ~IQuorlenLobby() = default;
    virtual std::string NickName() const = 0;
    // Rooms reach the lobby as the realtime client's live list, and it joins them by name.
    virtual bool UsesRealtimeBackend() const { return false; }
    // The shooter's own network: a room of that mode that is open, not full and has no password, made the lobby's
    // join target; none when there is none.
    virtual Task<std::optional<std::string>> FindOpenRoom(GameMode mode) = 0;
    virtual void JoinToRoom(const std::string& roomName) = 0;
    virtual void CreateRoom(ZORVRoomInfo room) = 0;
    // The realtime client's random join; its failure comes back as `OnJoinRandomFailed`.
    virtual void JoinRandomRoom() {}
    // The realtime client is inside a room, which a cancel leaves once the player says yes to the question.
    virtual bool InRoom() const { return false; }
    virtual void AskToLeaveRoom(const std::string& /*question*/, std::function<void()> /*onYes*/) {}
    virtual void LeaveRoom() {}
    // The lobby's black screen fades in over that many seconds.
    virtual void FadeBlackScreen(double /*seconds*/) {}
};

// One mode card: the mode's name in upper case, its extra information (none when the settings lack it, which is
// logged) with its background and the team picture, 0 for a solo mode and 1 for a team mode.
struct zv_ModeCardOptionUI {
    GameMode cacheGameMode = GameMode::TDM;
    std::string modeNameText;
    const GameModeExtraInfo* extraInfo = nullptr;
    std::string backgroundImg;
    // The team pictures, 0 for a solo mode and 1 for a team mode, and the one the card shows.
    static constexpr std::array<std::string_view, 2> teamModeSprites{"account", "account-multiple"};
    std::string_view teamModeImg = teamModeSprites[1];

    void Init(const GameModeSettings& mode, const zv_QuorlenSettings& settings);
    bool IsSolo() const { return teamModeImg == teamModeSprites[0]; }
};

// The panel's interface: window 0 the mode cards, window 1 the search with its state text, its clock and the cancel
// button; the description of the mode under the finger; and the room type option.
class zv_QuorlenUI {
public:
    zv_QuorlenUI(const zv_GameData& data, const zv_QuorlenSettings& settings, Clock& clock, Executor& mainThread);

    // Shown, the panel starts from the cards with no description, or from the search still running.
    void OnEnable(bool searching);
    // The cards, one for each enabled mode of the game data in its order.
    std::vector<zv_ModeCardOptionUI> InstanceGameModes();
    bool initialized() const { return _initialized; }
    // The search's window: its clock from 0, one more every second from now, the cancel button, the start sound.
    void ShowMatchmaking();
    // The room is found: no cancel any more, and the clock stops.
    void OnMatchFound();
    // The clock stops and the cards come back.
    void CancelMatchmaking();
    void StopTime() { _clock.Stop(); }
    void SetActiveWindow(int id);
    void PreviewMode(const GameModeExtraInfo* extraInfo);
    void IncreaseTime();
    // Upper case.
    void SetStateText(std::string_view text);
    void PlaySoundOf(const std::string& sound);

    // The room type option: 0 public, any other private, whose rooms get a password.
    int roomTypeOption = 0;
    bool IsRoomOptionPublic() const { return roomTypeOption == 0; }

    // What the view draws.
    int windows() const { return _window; }
    const std::string& stateText() const { return _stateText; }
    int matchmakingTime() const { return _matchmakingTime; }
    std::string timeLapseText() const { return MatchmakingTimeText(_matchmakingTime); }
    const std::string& descriptionText() const { return _descriptionText; }
    bool cancelMatchmakingBtn() const { return _cancelShown; }
    // The interface's sounds by name.
    std::function<void(const std::string&)> PlaySound;
    Event<> Changed;

private:
    const zv_GameData& _data;
    const zv_QuorlenSettings& _settings;
    Timer _clock;
    bool _initialized = false, _cancelShown = false;
    int _window = 0, _matchmakingTime = 0;
    std::string _stateText, _descriptionText;
};

class zv_Quorlen {
public:
    static constexpr Duration SearchTime = 2s;
    static constexpr Duration StepTime = 1s;
    static constexpr double LeaveFadeSeconds = 0.5;

    zv_Quorlen(IQuorlenLobby& lobby, const zv_GameData& data, zv_QuorlenSettings settings, Clock& clock,
               Executor& mainThread, Random chance);

    // Shown, the panel starts from the cards with no description.
    void SetActive(bool active);
    bool IsActive() const { return _active; }
    bool UsesRealtimeBackend() const { return _lobby.UsesRealtimeBackend(); }
    zv_QuorlenUI& UI() { return _ui; }
    const zv_QuorlenUI& UI() const { return _ui; }

    // A mode card's press, the random card's, and a card under the finger, which shows its mode's description and
    // plays the hover sound.
    void OnClick(const zv_ModeCardOptionUI& card) { FindMatchForGameMode(card.cacheGameMode); }
    void OnClickRandom() { PlayRandomMode(); }
    void OnHover(const zv_ModeCardOptionUI& card);

    void FindMatchForGameMode(GameMode mode);
    void PlayRandomMode();
    // A random map and a mode that it allows, created; the search stops with a warning when the map allows none.
    void CreateRandomMatch();
    void CreateRoomForGameMode(GameMode mode, const MapInfo* map);
    void JoinToRoom(const std::string& roomName);
    void CancelMatchmaking();
    // The realtime client's room list: open, visible rooms kept by name, any other one forgotten.
    void UpdateCachedRoomList(const std::vector<RoomListEntry>& rooms);
    std::map<std::string, RoomListEntry> cachedRoomList;

    // What the lobby tells the panel.
    void OnCreatedRoom();
    void OnJoinedRoom(int playerCount);
    // A room joined by the shooter network's own flow, outside the scene's.
    void OnJoinedRoomOutsideSceneFlow();
    // A create or join that failed, or the room left.
    void OnRoomFailed() { _findingMatch = false; }
    void OnJoinRandomFailed();
    void OnPlayerEntered(bool isLocal);
    void OnLeftLobby() { SetActive(false); }

    bool findingMatch() const { return _findingMatch; }
    bool waitingForAnotherPlayer() const { return _waitingForAnotherPlayer; }
    const std::string& LastWarning() const { return _lastWarning; }
    const std::optional<ZORVRoomInfo>& LastCreated() const { return _lastCreated; }
    const zv_QuorlenSettings& Settings() const { return _settings; }
    const zv_GameData& Data() const { return _data; }

private:
    Task<> FindRoutine(GameMode mode);
    Task<> RandomRoutine();
    std::optional<std::string> FindCachedRoom(GameMode mode) const;
    void Reset(std::string warning);

    IQuorlenLobby& _lobby;
    const zv_GameData& _data;
    zv_QuorlenSettings _settings;
    Random _chance;
    zv_QuorlenUI _ui;
    Scope _scope;
    bool _active = false, _findingMatch = false, _waitingForAnotherPlayer = false;
    std::string _lastWarning;
    std::optional<ZORVRoomInfo> _lastCreated;
};

}  // namespace pelmix::shooter
