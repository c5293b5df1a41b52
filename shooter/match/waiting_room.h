// The waiting room before a match: members get a team, mark themselves ready (102), a newcomer learns who is ready
// from the host or from the dedicated server (103), and the host's start sends everybody to the room's map.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/properties.h"
#include "shooter/core/waiting_player.h"
#include "shooter/net/realtime_network.h"

namespace pelmix::shooter {

class zv_ShooterSession;

class zv_WaitingRoomBase : public zv_KilnBehaviour {
public:
    virtual void StartGame() = 0;
    virtual void JoinToTeam(Team team) = 0;
    virtual void SetLocalPlayerReady() = 0;
    virtual bool IsPlayerReady(const zv_LiteNetPlayer& player) const = 0;
    virtual bool IsLocalReady() const = 0;
};

// The waiting room's screen, which the room tells of what changed: every row's ready mark, the loading screen of the
// move to the map, the screen itself, the count of players, the list of them and what it says of the room.
class zv_WaitingRoomUIBase {
public:
    virtual ~zv_WaitingRoomUIBase() = default;
    virtual void UpdateAllPlayersStates() = 0;
    virtual void ShowLoadingScreen(bool show) = 0;
    virtual void SetActive(bool active) = 0;
    virtual void UpdatePlayerCount() = 0;
    virtual void InstancePlayerList() = 0;
    virtual void UpdateRoomInfoUI() = 0;
    // The lobby's black cover fades in over the screen for that long before the map loads; `covered` runs once it
    // stands whole. A screen with no lobby around it has nothing to wait for.
    virtual void FadeInLobbyCover(double /*seconds*/, std::function<void()> covered) { covered(); }
};

class zv_WaitingRoom final : public zv_WaitingRoomBase {
public:
    enum class WaitingState { Waiting = 0, Started = 1 };
    // The steps of the way in and of the move to the map.
    static constexpr double ScreenDelaySeconds = 0.35;
    static constexpr double TeamDelaySeconds = 0.5;
    static constexpr double LoadingScreenSeconds = 2;
    static constexpr double CoverFadeInSeconds = 0.3;

    explicit zv_WaitingRoom(zv_ShooterSession& session) : _session(session) {}

    std::vector<int32_t> readyPlayers;
    bool isLocalReady = false;
    // The team that a handed-off match gave this player (1 or 2), which decides over the balance.
    int BridgedLocalTeam = 0;
    // What the screen shows.
    bool ScreenShown = false;
    bool LoadingScreenShown = false;
    // The screen that shows the room; none where nobody sees it.
    zv_WaitingRoomUIBase* Screen = nullptr;

    void StartGame() override;
    void JoinToTeam(Team team) override;
    void AutoJoinToTeam();
    void SetLocalPlayerReady() override;
    bool IsPlayerReady(const zv_LiteNetPlayer& player) const override;
    bool IsLocalReady() const override { return isLocalReady; }
    static bool TryGetWaitingState(const zv_ShooterSession& session, WaitingState& state);

    void OnLiteNetReadyEvent(const PropertyTable& table);
    void OnLiteNetInitialSyncEvent(const PropertyTable& table);
    void OnJoinedRoom();
    void OnLeftRoom();
    // The room's information, count and list shown again.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnRoomPropertiesUpdate(const PropertyTable& changed);
    void OnPlayerEntered(const PlayerPtr& player);
    void OnPlayerLeft(const PlayerPtr& player);
    void OnPlayerPropertiesUpdate(const PropertyTable& changed);
    void MoveToMap();
    void CoverTheLobby();
    void LoadTheMap();
    bool IsOnTheMap() const;
    void ShowTheScreen();
    void AddReady(int32_t actor);
    bool IsHostHere() const;
    double Now() const;

    zv_ShooterSession& _session;
    std::vector<zv_RealtimeNetwork::CallbackId> _callbacks;
    std::shared_ptr<zv_WaitingRoom*> _alive;
    // The join's next steps and the end of the loading screen's wait, in game time; negative when none is due.
    double _teamAt = -1;
    double _screenAt = -1;
    double _mapAt = -1;
    // The move to the map after its loading screen: the lobby's cover rising, then standing whole, which loads the
    // map at the next frame. Each move counts one up, so that a cover of a move given up loads nothing.
    enum class MapStep { None, Covering, Covered };
    MapStep _mapStep = MapStep::None;
    int _move = 0;
};

}  // namespace pelmix::shooter
