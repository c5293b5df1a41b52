// What the bots ask of the match scene, in plain calls: its clock, its state, the room's settings, the spawn points,
// the team points and the kill feed. The match's own headers stay in one unit.
#pragma once

#include <string>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

struct MatchRoomFacts {
    int MaxPlayers = 10;
    bool WithBots = false;
    bool FriendlyFire = false;
};

namespace match_link {
// The match scene exists (between its load and its end).
bool SceneOpen(World& world);
bool TimeStarted(World& world);
bool TimeUp(World& world);
bool Playing(World& world);
MatchRoomFacts Room(World& world);
// A spawn point of the team (in turn), or any in one-team modes; false without one.
bool SpawnPose(World& world, Team team, bool oneTeam, Vec3& position, Quat& rotation);
void SetPoint(World& world, int32_t points, GameMode mode, Team team);
void FeedKill(World& world, const std::string& killer, const std::string& victim, Team team, int gunId, bool head);
void FeedLine(World& world, const std::string& line);
}  // namespace match_link

}  // namespace pelmix::shooter
