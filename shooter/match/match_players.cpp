/*
 * Answers the player's and the runtime's questions about the match by looking up the world's match
 * services at each call, so neither link keeps match state of its own. Deaths, feed lines and
 * spawns pass through the links to the game manager and the kill feed. ConnectPlayerPort fills in
 * the opposite direction: the manager's callbacks make and destroy bodies through the runtime, and
 * a small component on each made body clears the manager's pointers when that body goes.
 */
#include "shooter/match/match_players.h"

#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_host.h"
#include "shooter/match/room_settings.h"
#include "shooter/match/score_panels.h"
#include "shooter/match/team_deathmatch.h"
#include "shooter/player/player_references.h"

namespace pelmix::shooter {

// The player's view.

MatchState zv_MatchPlayerLink::GameMatchState() const {
    return _world.Service<zv_GameManager>().GameMatchState;
}

bool zv_MatchPlayerLink::HaveTimeStarted() const {
    return zv_MatchTimeManager::HaveTimeStarted(&_world.Service<zv_MatchTimeManager>());
}

bool zv_MatchPlayerLink::FriendlyFire() const {
    return _world.Service<zv_RoomSettings>().CurrentRoomInfo.friendlyFire;
}

bool zv_MatchPlayerLink::IsOneTeamMode() const {
    auto& context = MatchContextOf(_world);
    return context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network());
}

bool zv_MatchPlayerLink::CanSuicide() const {
    return _world.Service<zv_RoomSettings>().canSuicide;
}

void zv_MatchPlayerLink::RespawnLocalPlayerAfter(float seconds) {
    _world.Service<zv_GameManager>().RespawnLocalPlayerAfter(seconds, true);
}

void zv_MatchPlayerLink::SendKillFeedLine(const PlayerFeedLine& line) {
    auto& feed = _world.Service<zv_KillFeed>();
    // A line with text goes out as a notice, and its victim, gun and head-shot fields are not
    // sent.
    if (!line.Text.empty()) return feed.SendTeamHighlightMessage(line.Killer, line.Text, line.KillerTeam);
    FeedData data{.LeftText = line.Killer, .RightText = line.Killed, .Team = line.KillerTeam};
    data.AddData("gunid", line.GunId);
    data.AddData("headshot", line.HeadShot);
    feed.SendKillMessageEvent(data);
}

std::vector<GameObject*> zv_MatchPlayerLink::OtherActors() const {
    std::vector<GameObject*> bodies;
    for (const ZORVPlayer& actor : _world.Service<zv_GameManager>().OthersActorsInScene) {
        // Empty entries and bodies already on their way out are left out, so the list can be
        // shorter than the manager's.
        if (actor.Actor && !actor.Actor->IsBeingDestroyed()) bodies.push_back(actor.Actor);
    }
    return bodies;
}

void zv_MatchPlayerLink::OnLocalPlayerKill() {
    _world.Service<zv_GameManager>().OnLocalPlayerKill();
}

// A killer who is not a match player is passed on as actor 0, while the victim, gun and head shot
// go through unchanged.
void zv_MatchPlayerLink::OnPlayerDeath(const PlayerDeath& death) {
    // The manager scores only where it is the match's authority, and only while the match plays.
    _world.Service<zv_GameManager>().OnActorDeath(
        {.VictimActor = death.VictimActor,
         .KillerActor = MatchContextOf(_world).IsMatchPlayer(death.KillerActor) ? death.KillerActor : 0,
         .GunId = death.GunId,
         .HeadShot = death.HeadShot});
}

// The runtime's view.

bool zv_MatchRuntimeLink::Joined() const {
    return _world.Service<zv_GameManager>().Joined;
}

GameObject* zv_MatchRuntimeLink::LocalPlayer() const {
    return _world.Service<zv_GameManager>().LocalPlayer;
}

// Only the manager's record is cleared here; the body itself is not destroyed. Joined goes false
// too, unlike when a body is destroyed on its own and the watch below clears the record.
void zv_MatchRuntimeLink::ForgetLocalPlayer() {
    auto& manager = _world.Service<zv_GameManager>();
    manager.LocalPlayer = nullptr;
    manager.LocalActor.Actor = nullptr;
    manager.LocalActor.isAlive = false;
    manager.Joined = false;
}

void zv_MatchRuntimeLink::SpawnLocalPlayer(Team team) {
    // A restore callback, when set, takes the spawn over entirely and the manager's own spawn is
    // not run.
    if (const auto& flow = _world.Service<zv_ParkedSpawnPort>(); flow.Restore) return flow.Restore(team);
    _world.Service<zv_GameManager>().SpawnPlayer(team);
}

void zv_MatchRuntimeLink::ApplyMatchState(int32_t state) {
    // The number is checked before the cast, so -1 or anything above Finishing is dropped and the
    // current state stays.
    if (state < 0 || state > static_cast<int32_t>(MatchState::Finishing)) return;
    _world.Service<zv_GameManager>().ApplyLiteNetMatchState(static_cast<MatchState>(state));
}

bool zv_MatchRuntimeLink::HaveTimeStarted() const {
    return zv_MatchTimeManager::HaveTimeStarted(&_world.Service<zv_MatchTimeManager>());
}

void zv_MatchRuntimeLink::FinishRound(RoundFinishCause cause) {
    _world.Service<zv_MatchTimeManager>().FinishRound(cause);
}

std::optional<float> zv_MatchRuntimeLink::MatchRemaining() const {
    return _world.Service<zv_MatchTimeManager>().Remaining();
}

void zv_MatchRuntimeLink::ApplyReconnectMatchTime(std::optional<float> remaining) {
    // Without the server's word the clock reads the room's time, as any late joiner's does.
    if (remaining) _world.Service<zv_MatchTimeManager>().ApplyReconnectMatchTime(*remaining);
}

void zv_MatchRuntimeLink::ShowScores(int32_t team1, int32_t team2) {
    // With no mode the scores go to the team deathmatch panel, as they do for every mode other
    // than CTF.
    const IGameMode* mode = _host.Mode();
    if (mode && mode->Mode() == GameMode::CTF) {
        _world.Service<zv_CaptureOfFlagUI>().SetScores(team1, team2);
    } else {
        _world.Service<zv_TeamDeathMatchUI>().SetScores(team1, team2);
    }
}

void zv_MatchRuntimeLink::TryFinishAuthoritativeMatch() {
    if (auto* tdm = dynamic_cast<zv_TeamDeathMatch*>(_host.Mode())) tdm->TryFinishAuthoritativeMatch();
}

// The manager's port.

namespace {

// Tells the manager that the body it holds as the local player is gone.
class LocalBodyWatch final : public Component {
public:
    explicit LocalBodyWatch(World& world) : _world(world) {}
    void OnDestroy() override {
        auto& manager = _world.Service<zv_GameManager>();
        // If the manager has already moved on to body B when body A is destroyed, A's watch must
        // not wipe B.
        if (manager.LocalPlayer != &Object()) return;
        manager.LocalPlayer = nullptr;
        manager.LocalActor.Actor = nullptr;
        manager.LocalActor.AimPosition = nullptr;
        manager.LocalActor.isAlive = false;
    }

private:
    World& _world;
};

}  // namespace

void ConnectPlayerPort(zv_GameManager& manager, zv_LiteNetRuntime& runtime) {
    // The callbacks keep references to the runtime and its world, so both must outlive the
    // manager's use of them.
    World& world = runtime.GameWorld();
    manager.PlayerPort.Instantiate = [&runtime, &world](const std::string& templateName, Vec3 position, Quat rotation,
                                                        Team team) -> GameObject* {
        GameObject* player = runtime.Instantiate(templateName, position, rotation, team);
        if (player) player->AddComponent<LocalBodyWatch>(world);
        return player;
    };
    manager.PlayerPort.Destroy = [&runtime](GameObject& player) { runtime.Destroy(&player); };
    manager.PlayerPort.IsAlive = [&world] {
        const GameObject* player = world.Service<zv_GameManager>().LocalPlayer;
        const auto* references = player ? player->GetComponent<zv_PlayerReferences>() : nullptr;
        // Only a body whose references report a death counts as not alive; with no body or no
        // references the answer is true.
        return !references || !references->IsDeath();
    };
    manager.ActorPosition = [&runtime](int32_t actor) -> std::optional<Vec3> {
        const zv_LiteNetView* view = runtime.FindPlayerViewByOwner(actor);
        if (!view || view->Object().IsBeingDestroyed()) return std::nullopt;
        return view->Object().Position();
    };
}

}  // namespace pelmix::shooter
