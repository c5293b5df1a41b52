// The room's settings for the match: the room's description read once, the reset of the scores and of the local
// player's counters, and the way into the first spawn (the automatic team after 3 s, or the waiting room's team).
#pragma once

#include <map>
#include <string>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/match/match_driver.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

class zv_RoomSettings {
public:
    // The automatic team is given this long after the room was read.
    static constexpr double AutoTeamDelaySeconds = 3;

    explicit zv_RoomSettings(World& world) : _world(world) {}

    bool canSuicide = true;
    ZORVRoomInfo CurrentRoomInfo;
    bool RoomInfoFetched = false;
    std::map<std::string, float> matchPersistData;
    // The team that a handed-off match gave this player (1 or 2), which decides over the balance.
    int BridgedLocalTeam = 0;
    // The HUD's team buttons, for a room whose players choose their team.
    bool ShowJoinButtons = false;

    GameMode CurrentGameMode() const { return CurrentRoomInfo.gameMode; }
    int GameGoal() const { return CurrentRoomInfo.goal; }
    bool AutoTeamSelection() const { return CurrentRoomInfo.autoTeamSelection; }

    void Begin();
    void ResetRoom();
    void GetRoomInfo();
    void CheckAutoSpawn();
    Team EnsureWaitingRoomTeam();
    void SelectTeamAutomatically();
    void TriggerAutoTeamSpawn();
    // The team a balanced room gives this player now.
    Team BalancedTeamForLocal() const;
    float IncreaseMatchPersistData(const std::string& key, float value);
    void AddMatchPersistData(const std::string& key, float value) { matchPersistData[key] = value; }
    bool TryGetMatchPersistData(const std::string& key, float& value) const;
    void RefreshRoomInfo();
    void SyncLocalTeamFromProperties();

private:
    World& _world;
    zv_MatchDriver::CallId _autoTeam = 0;
};

}  // namespace pelmix::shooter
