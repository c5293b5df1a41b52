/*
 * Answers the bots' questions about the running match and passes on their kills, points and actor
 * records, looking up the world's services on each call. It keeps no state of its own: the clock,
 * scores, feed and records stay with those services. Credits for a player's kill or death change
 * the room's shared data, so they do nothing without a network and the authority. Reports of the
 * local player's own kills and hits instead need a local player on this process. Actor records are
 * found by name, and forgetting or removing one leaves real players alone.
 */
#include "shooter/bots/match_link.h"

#include "shooter/core/audio.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_settings.h"
#include "shooter/match/spawn_points.h"
#include "shooter/match/team_deathmatch.h"
#include "shooter/modes/gun_race.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/player_references.h"
#include "shooter/weapons/hit_boxes.h"
#include "shooter/weapons/player_weapons.h"

namespace pelmix::shooter::match_link {

bool SceneOpen(World& world) {
    return MatchContextOf(world).Driver != nullptr;
}

bool TimeStarted(World& world) {
    return zv_MatchTimeManager::HaveTimeStarted(&world.Service<zv_MatchTimeManager>());
}

bool TimeUp(World& world) {
    return world.Service<zv_MatchTimeManager>().IsTimeUp();
}

bool Playing(World& world) {
    return world.Service<zv_GameManager>().GameMatchState == MatchState::Playing;
}

MatchRoomFacts Room(World& world) {
    const ZORVRoomInfo& room = world.Service<zv_RoomSettings>().CurrentRoomInfo;
    return {room.maxPlayers, room.withBots, room.friendlyFire, room.gameMode};
}

// Tries the team's points in sequence, or a random one when oneTeam is set, and falls back to a
// random one if that gives none. On false, position and rotation are left as the caller had them.
bool SpawnPose(World& world, Team team, bool oneTeam, Vec3& position, Quat& rotation) {
    auto& spawns = world.Service<zv_SpawnPointManager>();
    zv_SpawnPointBase* point =
        oneTeam ? spawns.GetSingleRandom() : spawns.GetSpawnPointForTeam(team, SpawnMode::Sequential);
    if (!point) point = spawns.GetSingleRandom();
    if (!point) return false;
    point->GetSpawnPosition(position, rotation);
    return true;
}

void SetPoint(World& world, int32_t points, GameMode mode, Team team) {
    auto& manager = world.Service<zv_GameManager>();
    auto& context = MatchContextOf(world);
    // Points meant for another mode than the room's current one are dropped, so a caller may
    // report a kill without first checking the mode.
    if (!context.HasNetwork() || zv_Extensions::ResolveCurrentRoomGameMode(context.Network()) != mode) return;
    // The bots fight on through the end's countdown; a kill there is no point, or it would change a result given.
    if (TimeUp(world)) return;
    auto* deathmatch = dynamic_cast<zv_TeamDeathMatch*>(manager.GameModeLogic);
    // Only the authority in a team deathmatch goes on to write the score itself; other modes and
    // peers hand the points to the manager.
    if (mode != GameMode::TDM || !deathmatch || !context.IsAuthority()) return manager.SetPoint(points, mode, team);
    if (team != Team::Team1 && team != Team::Team2) return;
    // The server's own team points, as for a player's death, and then the goal.
    zv_Extensions::SetTeamScore(context.Network(), context.Network().CurrentRoom().get(), team, points);
    // The mode takes in the changed properties before the test for the finish, so that the test
    // follows the new score.
    deathmatch->OnRoomPropertiesUpdate(*context.RoomProperties());
    deathmatch->TryFinishAuthoritativeMatch();
}

void FeedKill(World& world, const std::string& killer, const std::string& victim, Team team, int gunId, bool head) {
    FeedData line{.LeftText = killer, .RightText = victim, .Team = team};
    line.AddData("gunid", gunId);
    line.AddData("headshot", head);
    world.Service<zv_KillFeed>().SendKillMessageEvent(line);
}

void FeedLine(World& world, const std::string& line) {
    world.Service<zv_KillFeed>().SendMessageEvent(line, false);
}

void RegisterActor(World& world, const ZORVPlayer& actor) {
    world.Service<zv_GameManager>().RegisterZORVPlayer(actor, true);
}

// Keeps the record but drops its pointers to a body that is going, so nothing follows them
// afterwards.
void ForgetActorBody(World& world, const std::string& name, const GameObject& body) {
    ZORVPlayer* actor = world.Service<zv_GameManager>().GetZORVPlayer(name);
    // The body is compared as well as the name: if a new body has already been registered under
    // the same name, the end of the old one must not mark it dead.
    if (!actor || actor->isRealPlayer || actor->Actor != &body) return;
    actor->Actor = actor->AimPosition = nullptr;
    actor->isAlive = false;
}

// Takes the whole record out, unlike ForgetActorBody, which only empties it. The test keeps a real
// player of the same name in the match.
void RemoveActor(World& world, const std::string& name) {
    auto& manager = world.Service<zv_GameManager>();
    if (const ZORVPlayer* actor = manager.GetZORVPlayer(name); actor && !actor->isRealPlayer) {
        manager.RemoveActorFromScene(name);
    }
}

void CreditPlayerBotKill(World& world, int32_t actor, bool head) {
    auto& context = MatchContextOf(world);
    if (!context.HasNetwork() || !context.IsAuthority()) return;
    const PlayerPtr player = context.Session->RoomState.GetPlayer(actor);
    // The player may have left the room between the shot and the credit.
    if (!player) return;
    const auto& reward = GameDataOf(world).ScoreReward;
    zv_Extensions::PostKill(context.Network(), player, 1);
    PropertyTable botKills;
    // The property holds a total, not a step, so the present count is read first: 3 becomes 4, and
    // a player without the key starts at 1.
    botKills.Set(std::string(Keys::BotKillsKey), player->CustomProperties->ReadInt32(Keys::BotKillsKey, 0) + 1);
    context.Network().SetPlayerProperties(player, botKills);
    // A headshot adds to the kill's score instead of replacing it: with 100 for a kill and 50 for
    // a headshot, the player gets 150.
    zv_Extensions::PostScore(context.Network(), player, reward.ScorePerKill + (head ? reward.ScorePerHeadShot : 0));
    world.Service<zv_RoomSettings>().IncreaseMatchPersistData("bot-kills", 1);
    // The race counts it among the kills the server saw.
    if (zv_GunRace* race = GunRace(world)) race->OnServerDeath({.KillerActor = actor, .HeadShot = head});
}

void CreditPlayerDeath(World& world, int32_t actor) {
    auto& context = MatchContextOf(world);
    if (!context.HasNetwork() || !context.IsAuthority()) return;
    if (const PlayerPtr player = context.Session->RoomState.GetPlayer(actor)) {
        zv_Extensions::PostDeaths(context.Network(), player, 1);
    }
}

// The local side of a kill: it raises the local headshot count and tells the listeners, but writes
// no room properties. Those are the work of CreditPlayerBotKill on the authority.
void LocalPlayerKilledBot(World& world, const std::string& victim, const std::string& weapon, bool head) {
    auto& context = MatchContextOf(world);
    auto& manager = world.Service<zv_GameManager>();
    if (!context.HasNetwork() || !manager.LocalPlayer) return;
    if (head) ++manager.Headshots;
    world.Service<zv_EventHandler>().DispatchLocalKillEvent({context.Network().NickName(), victim, weapon, head});
    manager.OnLocalPlayerKill();
}

// Names a killer only while the local player has no live body and the kill camera is active;
// otherwise the result is empty.
std::optional<std::string> LocalPlayerKiller(World& world) {
    const auto& camera = world.Service<zv_KillCamInfo>();
    if (world.Service<zv_GameManager>().HasLiveLocalPlayerInstance() || !camera.Active) return std::nullopt;
    return camera.TargetName;
}

void EquipLocalPlayerHitBoxes(World& world) {
    GameObject* body = world.Service<zv_GameManager>().LocalPlayer;
    auto* references = body ? body->GetComponentInChildren<zv_PlayerReferences>() : nullptr;
    // A body that already has its hit boxes is left alone, so the call can be repeated.
    if (!references || references->Object().GetComponent<zv_HitBoxManager>()) return;
    EquipCopyHitBoxes(*references);
}

int32_t LocalPlayerViewId(World& world) {
    const auto& manager = world.Service<zv_GameManager>();
    // The stored id is used only while there is a local body; otherwise the answer is -1.
    return manager.LocalPlayer ? manager.LocalPlayerViewID : -1;
}

// The hit mark is counted even where there is no audio controller to play the sound.
void LocalPlayerHitBot(World& world, GameObject& bot, int damage) {
    auto& manager = world.Service<zv_GameManager>();
    if (!manager.LocalPlayer) return;
    ++world.Service<zv_PlayerHud>().HitMarks;
    if (zv_AudioController* audio = zv_AudioController::Instance(world)) audio->PlayClip("body-hit");
    world.Service<zv_EventHandler>().DispatchLocalPlayerHitEnemy({bot.Name(), damage, bot.Position(), &bot});
}

// Gives null both when another mode runs and when the race is not active, so callers need to test
// only the pointer.
zv_GunRace* GunRace(World& world) {
    auto* race = dynamic_cast<zv_GunRace*>(world.Service<zv_GameManager>().GameModeLogic);
    return race && race->IsGunRaceActive() ? race : nullptr;
}

}  // namespace pelmix::shooter::match_link
