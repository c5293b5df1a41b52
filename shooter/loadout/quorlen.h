// The Play panel's flow: a mode card searches ("Searching Game" for 2 s), finds a room of that mode, joins it
// ("Joining a Game") or else creates one by the matchmaking table ("Creating Game", "Joining to the game"); the random
// card creates a room of a random map and mode. Where rooms reach the lobby as a live list (the realtime back end),
// the panel looks through the rooms that it keeps; on the shooter's own network it asks the lobby, whose master knows
// the open rooms. Its window, state text, clock and cards are state that the panel's view draws; it runs on the main
// thread, its waits on the clock it is given.
#pragma once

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
    int teamModeSprite = 1;

    void Init(const GameModeSettings& mode, const zv_QuorlenSettings& settings);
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

    // The cards, one for each enabled mode of the game data in its order.
    std::vector<zv_ModeCardOptionUI> InstanceGameModes() const;
    void OnClick(const zv_ModeCardOptionUI& card) { FindMatchForGameMode(card.cacheGameMode); }
    // A card under the finger shows its mode's description and plays the hover sound.
    void OnHover(const zv_ModeCardOptionUI& card);
    void OnClickRandom() { PlayRandomMode(); }
    void PreviewMode(const GameModeExtraInfo* extraInfo);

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

    // The searching window: window 0 the cards, 1 the search.
    void SetActiveWindow(int id);
    void IncreaseTime();
    // The room type option: 0 public, any other private, whose rooms get a password.
    int roomTypeOption = 0;
    bool IsRoomOptionPublic() const { return roomTypeOption == 0; }

    // What the view draws.
    int Window() const { return _window; }
    const std::string& StateText() const { return _stateText; }
    int matchmakingTime() const { return _matchmakingTime; }
    std::string timeLapseText() const { return MatchmakingTimeText(_matchmakingTime); }
    const std::string& descriptionText() const { return _descriptionText; }
    bool findingMatch() const { return _findingMatch; }
    bool waitingForAnotherPlayer() const { return _waitingForAnotherPlayer; }
    bool CancelShown() const { return _cancelShown; }
    const std::string& LastWarning() const { return _lastWarning; }
    const std::optional<ZORVRoomInfo>& LastCreated() const { return _lastCreated; }
    const zv_QuorlenSettings& Settings() const { return _settings; }
    // The interface's sounds by name.
    std::function<void(const std::string&)> PlaySound;
    Event<> Changed;

private:
    Task<> FindRoutine(GameMode mode);
    Task<> RandomRoutine();
    std::optional<std::string> FindCachedRoom(GameMode mode) const;
    void ShowMatchmaking();
    void OnMatchFound();
    void StopSearch();
    void Reset(std::string warning);
    void SetStateText(std::string_view text);
    void Play(const std::string& sound);

    IQuorlenLobby& _lobby;
    const zv_GameData& _data;
    zv_QuorlenSettings _settings;
    Random _chance;
    Timer _clock;
    Scope _scope;
    bool _active = false, _findingMatch = false, _cancelShown = false, _waitingForAnotherPlayer = false;
    int _window = 0, _matchmakingTime = 0;
    std::string _stateText, _descriptionText, _lastWarning;
    std::optional<ZORVRoomInfo> _lastCreated;
};

}  // namespace pelmix::shooter
