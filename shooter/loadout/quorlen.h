// The Play panel's flow: a mode card searches ("Searching Game" for 2 s), asks the lobby for a room of that mode,
// joins it ("Joining a Game") or else creates one by the matchmaking table ("Creating Game", "Joining to the game");
// the random card creates a room of a random map and mode. Its window, state text and clock are state that the
// panel's view draws; it runs on the main thread, its waits on the clock it is given.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/async/event.h"
#include "platform/async/scope.h"
#include "platform/async/timer.h"
#include "shooter/core/game_data.h"
#include "shooter/loadout/matchmaking.h"

namespace pelmix::shooter {

// What the panel asks of the lobby.
class IQuorlenLobby {
public:
    virtual ~IQuorlenLobby() = default;
    virtual std::string NickName() const = 0;
    // A room of that mode that is open, not full and has no password, joined; false when there is none.
    virtual Task<bool> JoinOpenRoom(GameMode mode) = 0;
    virtual void CreateRoom(ZORVRoomInfo room) = 0;
};

class zv_Quorlen {
public:
    static constexpr Duration SearchTime = 2s;
    static constexpr Duration StepTime = 1s;

    zv_Quorlen(IQuorlenLobby& lobby, const zv_GameData& data, zv_QuorlenSettings settings, Clock& clock,
               Executor& mainThread, Random chance);

    void SetActive(bool active);
    bool IsActive() const { return _active; }
    void FindMatchForGameMode(GameMode mode);
    void PlayRandomMode();
    void CancelMatchmaking();
    // The lobby has joined or created the room.
    void OnJoinedRoom();
    void OnPlayerEntered();
    // The room type option: public rooms have no password.
    bool PrivateRooms = false;

    // What the view draws.
    int Window() const { return _window; }
    const std::string& StateText() const { return _stateText; }
    std::string TimeText() const { return MatchmakingTimeText(_matchmakingTime); }
    bool findingMatch() const { return _findingMatch; }
    bool CancelShown() const { return _cancelShown; }
    const std::string& LastWarning() const { return _lastWarning; }
    const std::optional<ZORVRoomInfo>& LastCreated() const { return _lastCreated; }
    const zv_QuorlenSettings& Settings() const { return _settings; }
    Event<> Changed;

private:
    Task<> FindRoutine(GameMode mode);
    Task<> RandomRoutine();
    void CreateRoomForGameMode(GameMode mode, const MapInfo* map);
    void ShowMatchmaking();
    void OnMatchFound();
    void Reset(std::string warning);
    void SetStateText(std::string_view text);

    IQuorlenLobby& _lobby;
    const zv_GameData& _data;
    zv_QuorlenSettings _settings;
    Random _chance;
    Timer _clock;
    Scope _scope;
    bool _active = false, _findingMatch = false, _cancelShown = false, _waitingForAnotherPlayer = false;
    int _window = 0, _matchmakingTime = 0;
    std::string _stateText, _lastWarning;
    std::optional<ZORVRoomInfo> _lastCreated;
};

}  // namespace pelmix::shooter
