/*
 * Keeps one machine's view of the match: the records of the actors, the local player's body, the
 * match state and the mode in charge. A spawn runs from SpawnPlayer through the countdown gate,
 * where it may be parked, to the choice of point and template, and ends in InstancePlayer and
 * AfterSpawnSetup. The match's authority changes the state through SetGameState, which also sends
 * it out; the other peers take it from the event through ApplyLiteNetMatchState. Both paths end in
 * CheckPlayersInMatch, which can start a waiting match. Subscribe has to run before the hub's
 * deaths and actor changes reach this object.
 */
#include "shooter/match/game_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/match_facade.h"
#include "shooter/engine/scene.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_camera.h"
#include "shooter/match/spawn_points.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

// Used for log text. The return after the switch covers a value outside the four states, which a
// cast from an integer could produce.
std::string_view StateName(MatchState state) {
    switch (state) {
        case MatchState::Starting: return "Starting";
        case MatchState::Playing: return "Playing";
        case MatchState::Waiting: return "Waiting";
        case MatchState::Finishing: return "Finishing";
    }
    return "Starting";
}

}  // namespace

// The nickname is read once, here. GetZORVPlayer compares against this copy, so without a network
// the local record keeps the name it was built with.
zv_GameManager::zv_GameManager(World& world) : _world(world) {
    StartPlayTime = world.Time().Time;
    auto& context = MatchContextOf(world);
    LocalActor.isRealPlayer = true;
    if (context.HasNetwork()) LocalActor.Name = context.Network().NickName();
}

// The handlers capture this object, so Unsubscribe must run before it is destroyed. A second
// Subscribe without it would overwrite the tokens needed to remove the first handlers. The death
// handler looks up the mode when a death occurs, so the mode may be assigned after subscribing.
void zv_GameManager::Subscribe() {
    auto& hub = _world.Service<zv_EventHandler>();
    _actorChange = hub.onRemoteActorChange.Add([this](const PlayerChangeData& data) { OnRemoteActorChange(data); });
    _localDeath = hub.onLocalPlayerDeath.Add([this] {
        if (GameModeLogic) GameModeLogic->OnLocalPlayerDeath();
    });
}

void zv_GameManager::Unsubscribe() {
    auto& hub = _world.Service<zv_EventHandler>();
    hub.onRemoteActorChange.Remove(_actorChange);
    hub.onLocalPlayerDeath.Remove(_localDeath);
}

// The registry.

void zv_GameManager::RegisterZORVPlayer(const ZORVPlayer& newPlayer, bool force) {
    // The name is the key. For a known name the stored record stays as it is unless force is set,
    // and then it is replaced whole, body pointer included.
    const auto found = std::ranges::find(OthersActorsInScene, newPlayer.Name, &ZORVPlayer::Name);
    if (found == OthersActorsInScene.end()) {
        OthersActorsInScene.push_back(newPlayer);
    } else if (force) {
        *found = newPlayer;
    }
}

void zv_GameManager::RemoveActorFromScene(const std::string& nickName) {
    if (nickName.empty()) return;
    const auto found = std::ranges::find(OthersActorsInScene, nickName, &ZORVPlayer::Name);
    if (found != OthersActorsInScene.end()) OthersActorsInScene.erase(found);
}

// Applies a remote actor's spawn or death to his record. Deaths of unknown actors are ignored, and
// a spawn of an unknown one is added only if it brings a full record, recognised by a non-empty
// name.
void zv_GameManager::OnRemoteActorChange(const PlayerChangeData& data) {
    const auto found = std::ranges::find(OthersActorsInScene, data.PlayerName, &ZORVPlayer::Name);
    if (found != OthersActorsInScene.end()) {
        if (data.IsAlive) {
            // An announcement without a built record still revives the old one. The view ID is
            // applied after the copy, so a given ID (0 or more) wins over the one inside the
            // record.
            if (!data.ZORVActor.Name.empty()) *found = data.ZORVActor;
            found->isAlive = true;
            if (data.NetworkViewID >= 0) found->ActorViewID = data.NetworkViewID;
        } else if (!found->Actor) {
            // With no body on record there is nothing to match, so the death is simply noted. If
            // the record holds a different body from the one reported, neither branch applies: a
            // late notice about an old body must not kill the player's new one.
            found->isAlive = false;
        } else if (found->Actor == data.ZORVActor.Actor) {
            // The body went: nothing may reach it through the record any more.
            found->Actor = found->AimPosition = nullptr;
            found->isAlive = false;
        }
        return;
    }
    if (!data.IsAlive) return;
    if (data.ZORVActor.Name.empty()) {
        Log::Warning("Actor data for {} has not been build yet.", data.PlayerName);
        return;
    }
    OthersActorsInScene.push_back(data.ZORVActor);
}

// The result points into the registry or at LocalActor, so do not keep it across a registration or
// removal. The local record is tried first and is returned even when it has no body.
ZORVPlayer* zv_GameManager::GetZORVActor(int viewID) {
    if (LocalActor.ActorViewID == viewID) return &LocalActor;
    const auto found = std::ranges::find(OthersActorsInScene, viewID, &ZORVPlayer::ActorViewID);
    return found == OthersActorsInScene.end() ? nullptr : &*found;
}

// Here the others come first, so a registered actor who shares the local player's name hides the
// local record.
ZORVPlayer* zv_GameManager::GetZORVPlayer(const std::string& nickName) {
    const auto found = std::ranges::find(OthersActorsInScene, nickName, &ZORVPlayer::Name);
    if (found != OthersActorsInScene.end()) return &*found;
    return nickName == LocalActor.Name ? &LocalActor : nullptr;
}

std::vector<ZORVPlayer*> zv_GameManager::GetZORVPlayerInTeam(Team team, bool registeredActorsOnly) {
    std::vector<ZORVPlayer*> players;
    // Without registeredActorsOnly the list is empty. Otherwise it includes the dead, with the
    // local player last.
    if (!registeredActorsOnly) return players;
    for (ZORVPlayer& player : OthersActorsInScene) {
        if (player.Team == team) players.push_back(&player);
    }
    if (LocalActor.Team == team) players.push_back(&LocalActor);
    return players;
}

// Unlike GetZORVActor this wants a body: a matching record without one is passed over and the
// search goes on, ending with the local player's own object.
GameObject* zv_GameManager::FindActor(int viewID) {
    for (ZORVPlayer& player : OthersActorsInScene) {
        if (player.ActorViewID == viewID && player.Actor) return player.Actor;
    }
    return LocalPlayer && LocalPlayerViewID == viewID ? LocalPlayer : nullptr;
}

// Compares against the local team as it is now. Dead players stay in the list, so a caller must
// check Actor before using it.
std::vector<ZORVPlayer*> zv_GameManager::GetNonTeamMatePlayers(bool includeBots) {
    std::vector<ZORVPlayer*> players;
    const Team own = LocalTeam();
    for (ZORVPlayer& player : OthersActorsInScene) {
        if (player.Team != own && (player.isRealPlayer || includeBots)) players.push_back(&player);
    }
    return players;
}

// The local player.

Team zv_GameManager::LocalTeam() const {
    // In a network match the team comes from the local player's room data, and is None while there
    // is no local player. Offline it comes from the local profile that SpawnPlayer and
    // SetLocalPlayerToTeam write.
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork()) return _world.Service<zv_ZORV>().LocalPlayer.Team;
    const PlayerPtr local = context.Network().LocalPlayer();
    return local ? zv_Extensions::GetPlayerTeam(*local) : Team::None;
}

bool zv_GameManager::HasLiveLocalPlayerInstance() const {
    if (!LocalPlayer || !LocalPlayer->ActiveInHierarchy()) return false;
    // A body whose player code has not supplied IsAlive counts as alive as long as it is active.
    return !PlayerPort.IsAlive || PlayerPort.IsAlive();
}

// Puts the local player into the match on the given team. True means that he already stands or
// that the request was passed on; the spawn itself may still be parked by the countdown, held for
// a choice or refused by a filter.
bool zv_GameManager::SpawnPlayer(Team playerTeam) {
    auto& context = MatchContextOf(_world);
    if (context.IsDedicatedServer() || _world.IsServer()) return false;
    // A room without sides overrides whatever team was asked for, before anything is stored under
    // it.
    if (context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network())) playerTeam = Team::All;
    if (IsLocalWaitingForSpawn) {
        Log::Info("[Match] SpawnPlayer skipped: waiting for reserved spawn team={}", TeamName(playerTeam));
        return false;
    }
    if (LocalPlayer) {
        if (HasLiveLocalPlayerInstance()) {
            Log::Info("[Match] SpawnPlayer skipped: local player already active team={}", TeamName(playerTeam));
            return true;
        }
        // A dead or inactive body is cleared first, since InstancePlayer overwrites LocalPlayer
        // and the old object would stay in the world. This happens even when the finished match
        // then refuses the spawn.
        DestroyPlayer(false);
    }
    if (GameFinish) {
        _world.Service<zv_RoomCamera>().SetActive(false);
        return false;
    }
    // The team is stored before the body is made, because LocalTeam and the count of team-mates in
    // SpawnCompanyOf read it from there.
    if (context.HasNetwork()) {
        zv_Extensions::SetPlayerTeam(context.Network(), _world.Service<zv_ZORV>(), context.Network().LocalPlayer(),
                                     playerTeam);
    }
    _world.Service<zv_ZORV>().LocalPlayer.Team = playerTeam;
    SpawnPlayerModel(playerTeam);
    return true;
}

// Collects what the spawn rule needs. A countdown that has completed counts as started even if the
// clock's state has not reached Started.
SpawnGate zv_GameManager::CountdownBlock() const {
    const auto& context = MatchContextOf(_world);
    const auto& clock = _world.Service<zv_MatchTimeManager>();
    // The clock counts down only where the game data asks for it.
    return LiteNetCountdownBlocksSpawn(
        {.NetworkRunning = context.HasNetwork(),
         .HasClock = GameDataOf(_world).useCountDownOnStart,
         .TimeStarted = clock.CountdownCompleted() || clock.TimeState == RoomTimeState::Started,
         .HasManager = true,
         .ManagerState = GameMatchState,
         .Room = context.RoomProperties()});
}

void zv_GameManager::SpawnPlayerModel(Team team) {
    if (const SpawnGate gate = CountdownBlock(); gate.Blocked) {
        // The countdown holds the spawn; the match's start spawns this team.
        if (const auto& parking = _world.Service<zv_ParkedSpawnPort>(); parking.Park) {
            parking.Park(team);
        } else {
            // One slot: a later request replaces the earlier team. It serves when no parking port
            // is installed, and TrySpawnPendingPlayer empties it.
            PendingSpawnTeam = team;
        }
        Log::Info("[Match] SpawnPlayerModel DEFERRED team={} reason={}", TeamName(team), gate.Reason);
        return;
    }
    SpawnDefaultPlayerModel(team);
}

// Replays the parked spawn straight into SpawnDefaultPlayerModel, past the countdown gate, so call
// it once the match may begin. With a replay port installed, PendingSpawnTeam is not looked at.
bool zv_GameManager::TrySpawnPendingPlayer() {
    if (const auto& parking = _world.Service<zv_ParkedSpawnPort>(); parking.Replay) {
        return parking.Replay([this](Team team) { SpawnDefaultPlayerModel(team); });
    }
    if (PendingSpawnTeam == Team::None) return false;
    // The slot is emptied before the spawn, so that a call made from inside the spawn finds
    // nothing pending and cannot spawn twice.
    const Team team = std::exchange(PendingSpawnTeam, Team::None);
    SpawnDefaultPlayerModel(team);
    return true;
}

void zv_GameManager::SpawnDefaultPlayerModel(Team team) {
    // The choice is asked for before a spawn point is picked, so a held player takes no place.
    if (const auto& parking = _world.Service<zv_ParkedSpawnPort>();
        parking.HoldForChoice && parking.HoldForChoice(team)) {
        Log::Info("[Match] SpawnPlayerModel held for the operator's choice team={}", TeamName(team));
        return;
    }
    Vec3 position;
    Quat rotation;
    _world.Service<zv_SpawnPointManager>().GetPersonSpawnPosition(team, SpawnCompanyOf(team), position, rotation);
    const auto& data = GameDataOf(_world);
    std::string templateName = data.Player1;
    if (team == Team::Team2) {
        templateName = data.Player2;
    } else if (team != Team::Team1) {
        // A player on neither side gets one of the two models by an even draw: 0.3 gives Player1,
        // 0.5 gives Player2.
        templateName = _world.Chance().NextDouble() < 0.5 ? data.Player1 : data.Player2;
    }
    if (InstancePlayer(templateName, position, rotation, team)) OnPostSpawn();
}

// Tells the spawn points who shares the start and where bodies stand. Peers that see the same
// players compute the same order, so each can take a different rank without asking the others.
// Offline, only the bodies are filled in.
SpawnCompany zv_GameManager::SpawnCompanyOf(Team team) const {
    SpawnCompany company;
    const auto& context = MatchContextOf(_world);
    if (context.HasNetwork()) {
        // The room's name is the match's own, so each match deals the points afresh.
        if (const auto room = context.Network().CurrentRoom()) company.Deal = DealOf(room->Name);
        const bool sided = team == Team::Team1 || team == Team::Team2;
        std::vector<int32_t> people;
        for (const PlayerPtr& player : context.MatchPlayers()) {
            const Team theirs = zv_Extensions::GetPlayerTeam(*player);
            // On a side, the company is that side's players. For a player on no side it is
            // everyone else on no side, whichever of the other team values they carry.
            if (sided ? theirs == team : theirs != Team::Team1 && theirs != Team::Team2) {
                people.push_back(player->ActorNumber);
            }
        }
        const int32_t own = context.LocalActor();
        // The local player may be missing from the list, for instance while his team is not yet
        // visible there. Adding him makes the search for his rank certain to succeed.
        if (std::ranges::find(people, own) == people.end()) people.push_back(own);
        std::ranges::sort(people);
        company.People = static_cast<int>(people.size());
        // Rank counts from 0 in order of actor number: for team-mates 7, 3 and own number 5 the
        // sorted list is 3, 5, 7, so Rank is 1 and People is 3.
        company.Rank = static_cast<int>(std::ranges::find(people, own) - people.begin());
    }
    for (const ZORVPlayer& other : OthersActorsInScene) {
        if (other.isAlive && other.Actor && other.Actor->ActiveInHierarchy()) {
            company.Bodies.push_back(other.Actor->Position());
        }
    }
    return company;
}

// Makes the body and fills in LocalPlayer and LocalActor. False means that a filter refused or
// nothing was created, and the local fields are then untouched.
bool zv_GameManager::InstancePlayer(const std::string& templateName, Vec3 position, Quat rotation, Team team) {
    // Each filter has its say once.
    auto filters = std::exchange(spawnFilters, {});
    // The list was emptied before this loop, so one refusal also uses up the filters behind it,
    // while a filter added during the loop waits for the next spawn.
    for (const SpawnFilter& filter : filters) {
        if (!filter(templateName, position, rotation, team)) return false;
    }
    GameObject* player = nullptr;
    if (PlayerPort.Instantiate) {
        player = PlayerPort.Instantiate(templateName, position, rotation, team);
    } else {
        // Without the player's code the body is a bare object where the player stands.
        player = &_world.CreateObject(templateName);
        player->SetPose(position, rotation);
    }
    if (!player) return false;
    LocalPlayer = player;
    LastInstancedPlayerPrefabName = templateName;
    LocalActor.Actor = player;
    LocalActor.Team = team;
    LocalActor.AimPosition = player;
    LocalActor.isAlive = true;
    // Both IDs come from the same source, so FindActor and GetZORVActor agree on the local player.
    LocalPlayerViewID = _world.Service<zv_ZORV>().LocalPlayer.ViewID;
    LocalActor.ActorViewID = LocalPlayerViewID;
    if (!Joined) Log::Info("[Match] Spawned with the player prefab: {}", templateName);
    // The server sends this player the world as it stands: the others, the bots, the flags.
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork() && !context.IsAuthority()) {
        PropertyTable resync;
        resync.Set("world", true);
        resync.Set("targetActor", context.LocalActor());
        context.Session->Transport.SendEvent(EventCode::ResyncSpawnsRequestEvent, resync);
    }
    // Sent once the local fields are complete, since listeners may read them. The spawn immunity
    // and Joined are set later, in OnPostSpawn.
    _world.Service<zv_EventHandler>().DispatchPlayerLocalSpawnEvent();
    return true;
}

void zv_GameManager::OnPostSpawn() {
    AfterSpawnSetup();
    FirstSpawnDone = true;
}

void zv_GameManager::AfterSpawnSetup() {
    // While this lasts RespawnLocalPlayerAfter ignores requests, so a death report left over from
    // the previous life cannot schedule another spawn.
    localSpawnImmunityUntil = _world.Time().Time + SpawnImmunitySeconds;
    _world.Service<zv_RoomCamera>().SetActive(false);
    // The play time counts from the first spawn and later respawns leave it alone. After
    // SetLocalPlayerToTeam, which sets Joined too, the first spawn leaves it as well.
    if (!Joined) StartPlayTime = _world.Time().Time;
    Joined = true;
    IsLocalPlaying = true;
}

void zv_GameManager::SpawnPlayerWithCurrentTeam() {
    SpawnPlayer(LocalTeam());
}

void zv_GameManager::SpawnPlayerIfAlreadyInstanced() {
    // A living player is left as he is, because SpawnPlayer returns early for him; only a dead or
    // inactive body is replaced.
    if (LocalPlayer) SpawnPlayer(LocalTeam());
}

void zv_GameManager::SetLocalPlayerToTeam(Team team) {
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork()) {
        zv_Extensions::SetPlayerTeam(context.Network(), _world.Service<zv_ZORV>(), context.Network().LocalPlayer(),
                                     team);
    }
    _world.Service<zv_ZORV>().LocalPlayer.Team = team;
    Joined = true;
}

// With no mode assigned, or no settings for the mode, the fallen come back.
bool zv_GameManager::RespawnsAfterDeath() const {
    if (!GameModeLogic) return true;
    const GameMode mode = GameModeLogic->Mode();
    if (mode == GameMode::ELIM) return false;
    // A mode whose fallen stand up with the next round has nobody come back before it.
    const GameModeSettings* settings = zv_Extensions::GetModeInfo(GameDataOf(_world), mode);
    return !settings || settings->onPlayerDie != PlayerDeathSpawn::SpawnAfterRoundFinish;
}

void zv_GameManager::RespawnLocalPlayerAfter(float respawnTime, bool /*doFadeIn*/) {
    if (!RespawnsAfterDeath()) return;
    // The immunity is checked when the respawn is asked for, not when it falls due.
    if (_world.Time().Time < localSpawnImmunityUntil) return;
    // A negative time selects the game data's delay; zero is passed to the driver as it is.
    if (respawnTime < 0) respawnTime = GameDataOf(_world).PlayerRespawnTime;
    auto* driver = MatchContextOf(_world).Driver;
    if (!driver) return;
    driver->After(respawnTime, [this] {
        // Checked when the delay ends, as the match may have finished meanwhile or a team choice
        // may be open. The team is read then too, so a change made during the wait counts.
        if (GameFinish || AwaitingTeamChoice) return;
        SpawnPlayer(LocalTeam());
    });
}

// Removes the body the way it was made: by the player's code if that is installed, otherwise from
// the world. The record is marked dead and the camera switched even when there was no body.
void zv_GameManager::DestroyPlayer(bool activeCamera) {
    if (LocalPlayer) {
        if (PlayerPort.Destroy) {
            PlayerPort.Destroy(*LocalPlayer);
        } else {
            _world.Destroy(*LocalPlayer);
        }
        LocalPlayer = nullptr;
    }
    LocalActor.Actor = nullptr;
    LocalActor.isAlive = false;
    _world.Service<zv_RoomCamera>().SetActive(activeCamera);
}

// The match state and the mode.

void zv_GameManager::SetGameState(MatchState state) {
    auto& context = MatchContextOf(_world);
    // On other peers this does nothing, which is why WaitForPlayers sets Waiting there by hand.
    if (!context.IsAuthority()) return;
    GameMatchState = state;
    _world.Service<zv_EventHandler>().DispatchMatchStateChange(state);
    CheckPlayersInMatch();
    PropertyTable table;
    table.Set("state", static_cast<int32_t>(state));
    context.Send(EventCode::MatchStateEvent, table);
}

void zv_GameManager::OnMatchStateEvent(const PropertyTable& table) {
    // Only the server's own: a relay stamp means a client wrote it.
    if (MatchContextOf(_world).IsAuthority() || table.Has(SenderActorKey) || !table.Has("state")) return;
    const int32_t state = table.ReadInt32("state", 0);
    // Checked before the cast, so that a number outside the enumeration cannot become a state.
    // Finishing must remain the highest value for this to hold.
    if (state < 0 || state > static_cast<int32_t>(MatchState::Finishing)) return;
    ApplyLiteNetMatchState(static_cast<MatchState>(state));
}

void zv_GameManager::ApplyLiteNetMatchState(MatchState state) {
    auto& clock = _world.Service<zv_MatchTimeManager>();
    // A peer told that play is on while its own clock still counts down, such as a late joiner,
    // ends the countdown at once. The state is set before that call so that code it runs sees
    // Playing, and again afterwards so that Playing stands.
    if (state == MatchState::Playing && clock.TimeState != RoomTimeState::Started) {
        Log::Info("[Match] ApplyLiteNetMatchState state={} -> CompleteMatchCountdown", StateName(state));
        GameMatchState = state;
        clock.CompleteMatchCountdown();
    }
    GameMatchState = state;
    _world.Service<zv_EventHandler>().DispatchMatchStateChange(state);
    CheckPlayersInMatch();
}

// A mode calls this to claim the match, and true means it is in charge. Without a network only TDM
// can claim. The first claim holds, and the pointer is merely borrowed, so the mode must outlive
// its use here.
bool zv_GameManager::IsGameMode(GameMode mode, IGameMode* logic) {
    auto& context = MatchContextOf(_world);
    const GameMode current =
        context.HasNetwork() ? zv_Extensions::ResolveCurrentRoomGameMode(context.Network()) : GameMode::TDM;
    if (current != mode) return false;
    if (GameModeLogic) {
        Log::Error("A GameMode has been assigned before, only 1 game mode can be assigned per match.");
        return false;
    }
    GameModeLogic = logic;
    Log::Info("[Match] Game Mode: {}", zv_Extensions::GetName(GameDataOf(_world), mode));
    return true;
}

void zv_GameManager::SetPoint(int32_t points, GameMode mode, Team team) {
    auto& context = MatchContextOf(_world);
    if (!GameModeLogic || !context.HasNetwork()) return;
    // Points meant for a mode other than the room's are dropped.
    if (zv_Extensions::ResolveCurrentRoomGameMode(context.Network()) != mode) return;
    GameModeLogic->OnLocalPoint(points, team);
}

void zv_GameManager::OnLocalPlayerKill() {
    if (GameModeLogic) GameModeLogic->OnLocalPlayerKill();
}

int32_t zv_GameManager::RoomPlayerCount() const {
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork()) return 0;
    int32_t count = 0;
    for (const PlayerPtr& player : context.MatchPlayers()) count += context.IsMatchPlayer(player->ActorNumber) ? 1 : 0;
    return count;
}

// Counts by the team in each player's room data, not by the registry, so a player without a body
// counts and bots in OthersActorsInScene do not.
int32_t zv_GameManager::PlayersInTeam(Team team) const {
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork()) return 0;
    int32_t count = 0;
    for (const PlayerPtr& player : context.MatchPlayers()) {
        if (context.IsMatchPlayer(player->ActorNumber) && zv_Extensions::GetPlayerTeam(*player) == team) ++count;
    }
    return count;
}

bool zv_GameManager::WaitForPlayers(int minPlayers) {
    auto& context = MatchContextOf(_world);
    const bool oneTeam = context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network());
    auto wait = [&] {
        WaitingPlayersAmount = minPlayers;
        SetGameState(MatchState::Waiting);
        if (!context.IsAuthority()) GameMatchState = MatchState::Waiting;
        return true;
    };
    // Below two no head count is made: the match is put into Waiting and CheckPlayersInMatch
    // decides from there.
    if (minPlayers < 2) return wait();
    if (oneTeam) return RoomPlayerCount() < minPlayers ? wait() : false;
    // Numbers alone are not enough with two sides: for a minimum of 2, two players both on Team1
    // still wait, while for a minimum of 4 a split of 3 to 1 will do.
    if (RoomPlayerCount() < minPlayers || PlayersInTeam(Team::Team1) < 1 || PlayersInTeam(Team::Team2) < 1) {
        return wait();
    }
    if (onAllPlayersRequiredIn) onAllPlayersRequiredIn();
    return false;
}

void zv_GameManager::SetWaitingText(const std::string& text) {
    WaitingPlayersText = text;
}

// Updates the waiting text and, on the authority, starts the match when enough players are in.
// Other peers stop before the start and learn of it from the state event. Once the clock is
// initialized or the state is not Waiting, the text is just cleared.
void zv_GameManager::CheckPlayersInMatch() {
    auto& clock = _world.Service<zv_MatchTimeManager>();
    if (clock.IsInitialized || GameMatchState != MatchState::Waiting) return SetWaitingText("");
    auto& context = MatchContextOf(_world);
    const int32_t total = RoomPlayerCount();
    const std::string waiting =
        FormatText(zv_GameTexts::WaitingPlayers, {std::to_string(total), std::to_string(WaitingPlayersAmount)});
    // With 1 player of 2 the text shows both numbers. With 2 of 2 on the same side this test
    // passes and the next one asks for balance instead.
    if (total < WaitingPlayersAmount) return SetWaitingText(waiting);
    const bool oneTeam = context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network());
    if (!oneTeam && WaitingPlayersAmount >= 2 && (PlayersInTeam(Team::Team1) < 1 || PlayersInTeam(Team::Team2) < 1)) {
        return SetWaitingText(std::string(zv_GameTexts::WaitingTeamBalance));
    }
    // Enough players: the match starts.
    if (!context.IsAuthority()) return;
    // SetGameState calls back into this function. As the state is no longer Waiting, that inner
    // call ends at the first test and the match is started once.
    GameMatchState = MatchState::Starting;
    SetGameState(MatchState::Starting);
    clock.InitAfterWaiting();
    // With no countdown to run, the clock goes straight to Started.
    if (!GameDataOf(_world).useCountDownOnStart) clock.SetTimeState(RoomTimeState::Started, true);
    if (onAllPlayersRequiredIn) onAllPlayersRequiredIn();
    SetWaitingText("");
}

void zv_GameManager::OnGameTimeFinish(bool gameOver) {
    // Only the match's end sets it; a round-based mode's next round needs it clear.
    if (gameOver) GameFinish = true;
    // The mode hears of the end while the state is still the old one. GameFinish is already set by
    // then at the match's end, so a spawn it asks for is refused.
    if (GameModeLogic) GameModeLogic->OnFinishTime(gameOver);
    if (MatchContextOf(_world).IsAuthority()) {
        SetGameState(MatchState::Finishing);
    } else {
        // A client moves to Finishing by its own clock, without waiting for the server's event.
        ApplyLiteNetMatchState(MatchState::Finishing);
    }
}

// Tries the installed lookup first, then the local body, then the last snapshot received, which
// may be a little old. Empty means that none of them knows the actor.
std::optional<Vec3> zv_GameManager::PositionOfActor(int32_t actor) const {
    if (ActorPosition) {
        if (auto position = ActorPosition(actor)) return position;
    }
    if (actor == MatchContextOf(_world).LocalActor() && LocalPlayer) return LocalPlayer->Position();
    const auto found = ReplicatedPositions.find(actor);
    if (found != ReplicatedPositions.end()) return found->second;
    return std::nullopt;
}

void zv_GameManager::OnPlayerSnapshot(const PropertyTable& table) {
    // The relay's stamp names the sender, whose own view the server let through.
    const int32_t actor = table.ReadInt32(SenderActorKey, 0);
    const auto position = ReadVector3(table, "p");
    // A table without a stamp reads as actor 0 and is dropped here, as is one without a readable
    // position, so the last good place is kept.
    if (actor < 2 || !position) return;
    ReplicatedPositions[actor] = *position;
}

void zv_GameManager::OnActorDeath(const zv_ActorDeath& death) {
    // Deaths while waiting, during the countdown or after the finish do not reach the mode and so
    // cannot score.
    if (!MatchContextOf(_world).IsAuthority() || GameMatchState != MatchState::Playing) return;
    if (GameModeLogic) GameModeLogic->OnServerDeath(death);
}

}  // namespace pelmix::shooter
