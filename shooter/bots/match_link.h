// What the bots ask of the match scene, in plain calls: its clock, its state, the room's settings, the spawn points,
// the team points and the kill feed. The match's own headers stay in one unit.
#pragma once

#include <optional>
#include <string>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_GunRace;
struct ZORVPlayer;

struct MatchRoomFacts {
    int MaxPlayers = 10;
    bool WithBots = false;
    bool FriendlyFire = false;
    GameMode Mode = GameMode::TDM;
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
// The match manager's record of a bot: made or refreshed, its body let go (the record stays, not alive), removed.
void RegisterActor(World& world, const ZORVPlayer& actor);
void ForgetActorBody(World& world, const std::string& name, const GameObject& body);
void RemoveActor(World& world, const std::string& name);
// A player's kill of an enemy bot in the room's counters: his kills and score (a head shot scores more) and the
// match's count of bots killed.
void CreditPlayerBotKill(World& world, int32_t actor, bool head);
// This peer's own player killed a bot: the local kill that the modes and kill streaks count.
void LocalPlayerKilledBot(World& world, const std::string& victim, const std::string& weapon, bool head);
// Who killed this peer's own player, by his kill camera's name, while he lies dead; none while he lives.
std::optional<std::string> LocalPlayerKiller(World& world);
// A listen host's own player is the bots' target as a client's player is on a server, where his copy carries the
// mannequin's hit boxes: his body gets them once.
void EquipLocalPlayerHitBoxes(World& world);
// This peer's own player's view id, -1 without one.
int32_t LocalPlayerViewId(World& world);
// This peer's own player's shot hurt a bot: the hit mark, and the hit for whoever listens.
void LocalPlayerHitBot(World& world, GameObject& bot, int damage);
// The room's gun race while it runs, none in any other mode.
zv_GunRace* GunRace(World& world);
}  // namespace match_link

}  // namespace pelmix::shooter
