/*
 * Runs the bomb mode's rounds with one authority that decides and other machines that apply its
 * messages. The authority applies a round start, a death or a finish to itself first and then
 * sends the same table, because its own message handler ignores what arrives. OnLateFrame drives
 * what needs time: the bomb's assignment, the countdown to the blast, the pause between rounds and
 * the repeated sync requests. The round flags are shared by all paths that can end a round, so
 * that one finish counts, and ReceiveStartRound clears them. matchFinalized closes the match for
 * good.
 */
#include "shooter/modes/demolition.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_texts.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_rules.h"
#include "shooter/match/room_camera.h"
#include "shooter/modes/room_leavers.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {
namespace {

using BombStatus = zv_DemolitionBomb::BombStatus;
using EventType = zv_Demolition::DemolitionEventType;
using BombEvent = zv_Demolition::BombEvent;

// The wait between the blast and the authority's report of the round it ends.
constexpr double BlastReportDelaySeconds = 1;

}  // namespace

bool zv_Demolition::IsAuthority() const {
    return MatchContextOf(_world).IsAuthority();
}

// Does nothing unless the room plays this mode. The bomb's view is made on clients and listen
// hosts alike, wherever the world is not a bare server, and without a network no callbacks are
// added.
void zv_Demolition::Initialize() {
    auto& manager = _world.Service<zv_GameManager>();
    if (!manager.IsGameMode(GameMode::DM, this)) return;
    subscribed = true;
    if (!_world.IsServer()) _view = std::make_unique<zv_DemolitionBombView>(_world);
    auto& context = MatchContextOf(_world);
    const auto* mode = zv_Extensions::GetModeInfo(GameDataOf(_world), GameMode::DM);
    // At least 1: with a goal of 0, the first finish would already count as the end of the match,
    // since no score is below 0.
    roundWinGoal = std::max(1, ResolveMatchGoal(context.RoomProperties(), mode));
    NumberOfRounds = roundsRemaining = roundWinGoal;
    LoadBombAndZones();
    Bomb.ResetToInit();
    if (context.HasNetwork()) {
        auto& network = context.Network();
        _callbacks.push_back(network.AddCallback(EventCode::DemolitionMode,
                                                 [this](const PropertyTable& table) { OnModeMessage(table); }));
        _callbacks.push_back(network.AddCallback(EventCode::DemolitionBombEvent,
                                                 [this](const PropertyTable& table) { OnBombMessage(table); }));
    }
    // Two signals can start the first round, this one and the match start event below;
    // firstRoundStarted lets only one of them through.
    manager.onAllPlayersRequiredIn = [this] { StartRound(); };
    _matchStart = _world.Service<zv_EventHandler>().onMatchStart.Add([this] { StartRound(); });
    _world.Service<zv_MatchTimeManager>().SetFinishRoundHandler(
        [this](RoundFinishCause cause) { OnRoundTimeFinish(static_cast<int>(cause)); });
    // Comes last, so that a wait fulfilled at once finds its handler in place. Without mode data a
    // single player is enough.
    manager.WaitForPlayers(mode ? mode->RequiredPlayersToStart : 1);
}

// Harmless when repeated or when Initialize never subscribed. Dropping the view also stops the
// planted loop and removes the model, and the last call releases the spectator's camera.
void zv_Demolition::End() {
    if (!subscribed) return;
    subscribed = false;
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork()) {
        for (const auto id : _callbacks) context.Network().RemoveCallback(id);
    }
    _callbacks.clear();
    _world.Service<zv_EventHandler>().onMatchStart.Remove(_matchStart);
    _view.reset();
    _spectator.Update(_world, false, Team::None);
}

// Who is who.

Team zv_Demolition::TeamOfActor(int32_t actor) const {
    // An actor whom the room does not know, or a world without a network, yields Team::None.
    auto& context = MatchContextOf(_world);
    const PlayerPtr player = context.HasNetwork() ? context.Session->RoomState.GetPlayer(actor) : nullptr;
    return player ? zv_Extensions::GetPlayerTeam(*player) : Team::None;
}

std::optional<Vec3> zv_Demolition::PlaceOf(int32_t actor) const {
    return _world.Service<zv_GameManager>().PositionOfActor(actor);
}

// Rounds.

void zv_Demolition::StartRound() {
    // Serves the first round only; later rounds start from the countdown in OnLateFrame.
    if (!IsAuthority() || firstRoundStarted || matchFinalized) return;
    auto* clock = &_world.Service<zv_MatchTimeManager>();
    // Returns before the flag is set, so a later signal can still start the round.
    if (GameDataOf(_world).useCountDownOnStart && !zv_MatchTimeManager::HaveTimeStarted(clock)) return;
    firstRoundStarted = true;
    PropertyTable start;
    start.Set("type", static_cast<int32_t>(EventType::StartRound));
    // False, because the first round respawns nobody; it takes the players as they already stand.
    ReceiveStartRound(false);
    MatchContextOf(_world).Send(EventCode::DemolitionMode, start);
}

void zv_Demolition::ReceiveStartRound(bool fastSpawn) {
    localWaitingForNextRound = false;
    auto& manager = _world.Service<zv_GameManager>();
    manager.SetGameState(MatchState::Playing);
    auto& context = MatchContextOf(_world);
    // The members are fixed here for the whole round. Both sets must be ready before
    // RefreshAliveLists, which filters by them, so someone who enters later is not counted among
    // the living.
    _roundMembers.clear();
    _dead.clear();
    for (const PlayerPtr& player : context.MatchPlayers()) {
        if (context.IsMatchPlayer(player->ActorNumber)) _roundMembers.insert(player->ActorNumber);
    }
    RefreshAliveLists();
    Bomb.ResetToInit();
    BombCarrierUI = false;
    PlantedText.clear();
    // The new round's body stands up free of what the last one was doing.
    PlantProgress.reset();
    DefuseProgress.reset();
    _holdingLocal = false;
    _exploded = false;
    manager.IsLocalWaitingForSpawn = false;
    // Each player stands up for the round on his own machine, a listen host's too.
    if (fastSpawn && context.HasLocalPlayer()) RespawnLocalPlayerForNewRound();
    auto& clock = _world.Service<zv_MatchTimeManager>();
    // The finish of the last round paused the clock, so it has to be released as well as
    // restarted.
    clock.RestartTime();
    clock.Pause(false);
    isTimeUp = roundFinishInProgress = roundFinishPublishSent = false;
    InitializatedRound = true;
    IsPlayerLookingAtBomb = false;
    _toldWhyNotTaken = false;
    RoundCountdown.Stop();
    RoundResult.clear();
    // Drops an assignment left over from the round before; only the authority arms a new one, and
    // only when the carrier is picked at random.
    _assignAt.reset();
    if (IsAuthority() && bombAssignMethod == BombAssignMethod::AutomaticallyRandom) {
        _assignAt = _world.Time().Time + AssignDelaySeconds;
    }
}

void zv_Demolition::AssignBombCarrierToRandomTerrorist() {
    auto& context = MatchContextOf(_world);
    if (!IsAuthority() || !context.HasNetwork()) return;
    const auto& alive = terroristsTeam == Team::Team2 ? Team2AlivePlayers : Team1AlivePlayers;
    // Checked before the draw, which needs at least one entry to point at.
    if (alive.empty()) {
        Log::Info("There's not players in Terrorist team");
        return;
    }
    auto chosen = alive.begin();
    std::advance(chosen, _world.Chance().Next(static_cast<int>(alive.size())));
    const int32_t carrier = chosen->first;
    // Written directly, because the message sent below is ignored on the authority. The other
    // machines reach the same state when OnModeMessage turns it into a pick-up.
    Bomb.bombStatus = BombStatus::Carried;
    Bomb.carrierActorNumber = carrier;
    PropertyTable assign;
    assign.Set("type", static_cast<int32_t>(EventType::CarrierAssign));
    assign.Set("carrierID", carrier);
    assign.Set("viewID", carrier * Keys::ViewIdsPerActor + zv_LiteNetRuntime::FirstViewCounter);
    Log::Info("[DM] The bomb goes to actor {}.", carrier);
    context.Send(EventCode::DemolitionMode, assign);
}

// Rebuilds both lists from the room, the round's members and the dead. The authority does this
// each frame of a live round, so a changed team or a departure shows without an event of its own.
// A player on neither side appears in neither list.
void zv_Demolition::RefreshAliveLists() {
    Team1AlivePlayers.clear();
    Team2AlivePlayers.clear();
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork()) return;
    // Humans only: the mode plays no bots.
    for (const PlayerPtr& player : context.MatchPlayers()) {
        const int32_t actor = player->ActorNumber;
        if (!context.IsMatchPlayer(actor) || !_roundMembers.contains(actor) || _dead.contains(actor)) continue;
        const Team team = zv_Extensions::GetPlayerTeam(*player);
        if (team == Team::Team1) Team1AlivePlayers[actor] = player->NickName;
        if (team == Team::Team2) Team2AlivePlayers[actor] = player->NickName;
    }
}

void zv_Demolition::RespawnLocalPlayerForNewRound() {
    auto& manager = _world.Service<zv_GameManager>();
    const Team team = manager.LocalTeam();
    if (team != Team::Team1 && team != Team::Team2) return;
    // The old body goes first, so that the spawn does not leave the player with two.
    if (manager.LocalPlayer) manager.DestroyPlayer(false);
    // Clears the immunity left from an earlier spawn before the new one is made.
    manager.localSpawnImmunityUntil = -1;
    // A failed spawn leaves IsLocalPlaying untouched and skips the hook that follows a start.
    if (!manager.SpawnPlayer(team)) return;
    manager.IsLocalPlaying = true;
    if (const auto& flow = _world.Service<zv_ParkedSpawnPort>(); flow.AfterMatchStart) flow.AfterMatchStart();
}

// Deaths.

void zv_Demolition::OnLocalPlayerDeath() {
    auto& context = MatchContextOf(_world);
    // The authority needs no request to itself; it hears of deaths through OnServerDeath.
    if (IsAuthority() || !context.HasNetwork()) return;
    // A plant or a defuse under way is broken off before the death is reported, so a fallen player
    // does not go on with either.
    CancelPlant(CancelOpCause::PlayerDeath);
    CancelDefuse(CancelOpCause::PlayerDeath);
    PropertyTable death;
    death.Set("type", static_cast<int32_t>(EventType::LocalDeath));
    death.Set("team", static_cast<int32_t>(_world.Service<zv_GameManager>().LocalTeam()));
    death.Set("player", context.LocalActor());
    // The player number in this table carries no weight: OnClientRequest counts the death for
    // whoever sent it.
    SendRequest(EventCode::DemolitionMode, std::move(death));
}

void zv_Demolition::OnServerDeath(const zv_ActorDeath& death) {
    ServerDeath(death.VictimActor, TeamOfActor(death.VictimActor));
}

void zv_Demolition::ServerDeath(int32_t actor, Team team) {
    // A death can be reported by the server's own damage, by the client and by a disconnect. The
    // first report counts, and the set of the dead turns the others away until the next round.
    if (!IsAuthority() || !RoundLive() || _dead.contains(actor) || !_roundMembers.contains(actor)) return;
    // The carrier drops the bomb where the server last saw him.
    if (Bomb.bombStatus == BombStatus::Carried && Bomb.carrierActorNumber == actor) {
        // Without a known place, the bomb falls where it last was, which OnLateFrame keeps at the
        // carrier's position.
        ServerDrop(PlaceOf(actor).value_or(Bomb.Position));
    }
    ApplyDeath(actor, team);
    PropertyTable death;
    death.Set("type", static_cast<int32_t>(EventType::LocalDeath));
    death.Set("team", static_cast<int32_t>(team));
    death.Set("player", actor);
    MatchContextOf(_world).Send(EventCode::DemolitionMode, death);
    // The finish is examined in the next late frame, not here, so that several deaths in one frame
    // are all counted before a winner is chosen.
    _finishCheck = true;
}

// Runs on the authority and on the clients that get its message. The actor is erased from both
// lists, so the team is not needed.
void zv_Demolition::ApplyDeath(int32_t actor, Team /*team*/) {
    if (!RoundLive() || !MatchContextOf(_world).IsMatchPlayer(actor)) return;
    _dead.insert(actor);
    Team1AlivePlayers.erase(actor);
    Team2AlivePlayers.erase(actor);
}

void zv_Demolition::CallRoundFinish() {
    if (!IsAuthority() || matchFinalized || roundFinishInProgress || !RoundLive()) return;
    // The round goes on while each side still has somebody standing.
    if (!Team1AlivePlayers.empty() && !Team2AlivePlayers.empty()) return;
    const auto& terrorists = terroristsTeam == Team::Team1 ? Team1AlivePlayers : Team2AlivePlayers;
    // The attackers' bomb ticks on: the defenders must still defuse it.
    if (terroristWinRequire == TerroristWinRequire::DefuseBomb && Bomb.bombStatus == BombStatus::Actived &&
        terrorists.empty()) {
        return;
    }
    // Only an empty Team1 gives Team2 the win, so if both lists are empty at this check the round
    // goes to Team2. The 0 passed on marks a round decided by the last side standing.
    const Team winner = Team1AlivePlayers.empty() ? Team::Team2 : Team::Team1;
    PublishRoundFinish(winner, 0);
}

// Round ends.

bool zv_Demolition::ValidateBombRoundFinish(Team winner, int finalType) const {
    // The type 1 is an end by the bomb and 3 an end by the clock; others pass unchecked. The
    // clock's end is refused once the bomb is defused. An attackers' win by the bomb needs it
    // still active, so a defuse in the meantime voids it, while the defenders' win holds in either
    // state.
    if (finalType != 1 && finalType != 3) return true;
    if (finalType == 3) return Bomb.bombStatus != BombStatus::Defused;
    if (winner == terroristsTeam) return Bomb.bombStatus == BombStatus::Actived;
    return Bomb.bombStatus == BombStatus::Actived || Bomb.bombStatus == BombStatus::Defused;
}

void zv_Demolition::NotifyBombRoundEnd(Team winner, int finalType) {
    if (!IsAuthority() || matchFinalized || roundFinishInProgress || roundFinishPublishSent || winner == Team::None) {
        return;
    }
    if (ValidateBombRoundFinish(winner, finalType)) PublishRoundFinish(winner, finalType);
}

void zv_Demolition::OnRoundTimeFinish(int cause) {
    if (cause != static_cast<int>(RoundFinishCause::TimeUp)) return;
    // Keeps the time's end from counting twice in a round, or from counting after another finish
    // or before the first start.
    if (isTimeUp || roundFinishInProgress || matchFinalized || !InitializatedRound) return;
    // Only the server's clock ends a round; a joiner's shorter count changes nothing.
    if (!IsAuthority()) return;
    isTimeUp = true;
    _world.Service<zv_EventHandler>().DispatchRoundEndEvent();
    // When time runs out the win goes to the defenders, if the bomb's state allows it.
    NotifyBombRoundEnd(Defenders(), 3);
}

void zv_Demolition::PublishRoundFinish(Team winner, int finalType) {
    auto& context = MatchContextOf(_world);
    if (!IsAuthority() || winner == Team::None || roundFinishPublishSent || matchFinalized || !context.HasNetwork()) {
        return;
    }
    // Set before anything is written, so a second cause in the same round cannot add another
    // point. It stays set until the next round starts.
    roundFinishPublishSent = true;
    const auto room = context.Network().CurrentRoom();
    // The point goes in before the totals are read, because the finish table carries the totals
    // and not the gain.
    zv_Extensions::SetTeamScore(context.Network(), room.get(), winner, 1);
    const int32_t t1 = zv_Extensions::GetRoomScore(room.get(), Team::Team1);
    const int32_t t2 = zv_Extensions::GetRoomScore(room.get(), Team::Team2);
    PropertyTable finish;
    finish.Set("type", static_cast<int32_t>(EventType::RoundFinish));
    finish.Set("finalType", finalType);
    finish.Set("winner", static_cast<int32_t>(winner));
    finish.Set("team1Score", t1);
    finish.Set("team2Score", t2);
    Log::Info("[DM] PublishRoundFinish winner={} T1={} T2={} cause={}", TeamName(winner), t1, t2, finalType);
    // Applied here directly, since OnModeMessage drops mode messages on the authority.
    OnFinishRound(finish);
    context.Send(EventCode::DemolitionMode, finish);
}

// Runs on every machine that learns of the finish. Scores below the goal lead to a pause and
// another round; a side that has reached it ends the match.
void zv_Demolition::OnFinishRound(const PropertyTable& table) {
    if (matchFinalized) return;
    const int finalType = table.ReadInt32("finalType", 0);
    const Team winner = ReadWireTeam(table, "winner");
    // A missing or negative score counts as 0.
    const int32_t t1 = std::max(0, table.ReadInt32("team1Score", 0));
    const int32_t t2 = std::max(0, table.ReadInt32("team2Score", 0));
    Log::Info("[DM] OnFinishRound winner={} T1={} T2={} cause={}", TeamName(winner), t1, t2, finalType);
    cachedTeam1Score = t1;
    cachedTeam2Score = t2;
    PlantedText.clear();
    StopAll();
    auto& manager = _world.Service<zv_GameManager>();
    PlayModeSound(_world, "round finish");
    if (t1 < roundWinGoal && t2 < roundWinGoal) {
        // A finish received again during the pause must not restart the countdown.
        if (roundFinishInProgress) return;
        roundFinishInProgress = true;
        _world.Service<zv_EventHandler>().DispatchRoundEndEvent();
        // With a goal of 5 and a score of 3 to 1, 2 rounds remain: what the leading side still
        // needs.
        roundsRemaining = NumberOfRounds = roundWinGoal - std::max(t1, t2);
        _world.Service<zv_MatchTimeManager>().Pause(true);
        // When this runs out, the authority's OnLateFrame opens the next round; on other machines
        // it only counts.
        RoundCountdown.Start(_world.Time().Time, FinishRoundWait);
        const RoundEndReason why = finalType == 3             ? RoundEndReason::TimeUp
                                   : finalType != 1           ? RoundEndReason::LastStanding
                                   : winner == terroristsTeam ? RoundEndReason::BombExploded
                                                              : RoundEndReason::BombDefused;
        // As each finish adds one point, t1 + t2 is the number of rounds played: 2 to 1 means the
        // third has just ended.
        RoundResult = RoundResultText(winner == Team::None ? std::string(zv_GameTexts::NoOneWonName)
                                                           : zv_Extensions::GetTeamName(GameDataOf(_world), winner),
                                      t1 + t2, why);
        manager.IsLocalWaitingForSpawn = true;
        return;
    }
    Log::Info("[DM] Match over \u2014 T1={} T2={} goal={}", t1, t2, roundWinGoal);
    RoundCountdown.Stop();
    // If the pause had already begun, the round's end was announced then, and only the end of the
    // match is left to do.
    if (!roundFinishInProgress) {
        roundFinishInProgress = true;
        _world.Service<zv_EventHandler>().DispatchRoundEndEvent();
        manager.IsLocalWaitingForSpawn = true;
    }
    GameOver();
}

// The match's end, however it came (its server ends it too when a side walks out), ends its rounds: no next one
// starts after it.
void zv_Demolition::OnFinishTime(bool gameOver) {
    if (!gameOver) return;
    matchFinalized = true;
    RoundCountdown.Stop();
}

void zv_Demolition::GameOver() {
    if (matchFinalized) return;
    // Set before the clock is told, so whatever FinishRound calls back finds the match already
    // closed.
    matchFinalized = true;
    RoundCountdown.Stop();
    _world.Service<zv_MatchTimeManager>().FinishRound(RoundFinishCause::GameFinish);
}

// Leading is not enough, the goal must be reached. A match cut short at 3 to 1 with a goal of 5
// therefore has no winner here.
bool zv_Demolition::isLocalPlayerWinner() const {
    const Team local = _world.Service<zv_GameManager>().LocalTeam();
    const Team winner = LeadingTeam(cachedTeam1Score, cachedTeam2Score);
    return local != Team::None && winner == local && std::max(cachedTeam1Score, cachedTeam2Score) >= roundWinGoal;
}

// Reads both scores from the room instead of the changed table, which may hold just one of them.
void zv_Demolition::OnRoomPropertiesUpdate(const PropertyTable& changed) {
    if (!changed.Has(Keys::Team1Score) && !changed.Has(Keys::Team2Score)) return;
    auto& context = MatchContextOf(_world);
    const auto room = context.HasNetwork() ? context.Network().CurrentRoom() : nullptr;
    const int32_t t1 = zv_Extensions::GetRoomScore(room.get(), Team::Team1);
    const int32_t t2 = zv_Extensions::GetRoomScore(room.get(), Team::Team2);
    // A reset of the room's scores does not blank the panel.
    if (t1 < 1 && t2 < 1 && (cachedTeam1Score > 0 || cachedTeam2Score > 0)) return;
    cachedTeam1Score = t1;
    cachedTeam2Score = t2;
}

// Each frame.

void zv_Demolition::OnLateFrame() {
    if (!subscribed) return;
    const double now = _world.Time().Time;
    auto& context = MatchContextOf(_world);
    if (IsAuthority()) {
        // The order matters: leavers are counted as dead, the lists are rebuilt from that, and
        // only then does the finish check read them.
        FollowLeavers();
        if (RoundLive()) RefreshAliveLists();
        // The flag is taken down before the check, so a death that comes later asks for a check of
        // its own.
        if (std::exchange(_finishCheck, false)) CallRoundFinish();
        // An assignment that falls due while no round is live stays armed until one is or until
        // the next start replaces it.
        if (_assignAt && now >= *_assignAt && RoundLive()) {
            _assignAt.reset();
            AssignBombCarrierToRandomTerrorist();
        }
    }
    if (Bomb.bombStatus == BombStatus::Carried) {
        // If the carrier has no known place, the last position is kept, and a drop can still use
        // it.
        if (const auto place = PlaceOf(Bomb.carrierActorNumber)) Bomb.Position = *place;
    }
    if (Bomb.bombStatus == BombStatus::Actived && RoundLive()) {
        // If DetonationTime were 40, a bomb planted at 100 would have 15 seconds left at 125.
        Bomb.detonationTime = static_cast<float>(Bomb.plantedTime - now + DetonationTime);
        // The match's clock stands while the bomb counts: its message counts down to the blast instead.
        if (!_exploded && Bomb.detonationTime > 0) PlantedText = PlantedMessageFor(Bomb.detonationTime);
        if (Bomb.detonationTime <= 0 && !_exploded) {
            // The countdown stays below zero on later frames, so this flag keeps the blast to one
            // for the round.
            _exploded = true;
            PlantedText.clear();
            if (_view) _view->Explode(Bomb.Position);
            Log::Info("[DM] The bomb went off in {}.", Bomb.PlantedZone);
            if (IsAuthority() && context.Driver) {
                context.Driver->After(BlastReportDelaySeconds, [this] {
                    // Looks at the bomb again after the delay, because a new round or another
                    // state may have replaced the one that went off.
                    if (Bomb.bombStatus == BombStatus::Actived) NotifyBombRoundEnd(terroristsTeam, 1);
                });
            }
        }
    }
    // Tick stands first so that the countdown advances on every machine, though only the authority
    // starts a round from it. The true passed on makes players respawn, unlike in the first round.
    if (RoundCountdown.Tick(now) && !matchFinalized && IsAuthority()) {
        PropertyTable start;
        start.Set("type", static_cast<int32_t>(EventType::StartRound));
        ReceiveStartRound(true);
        context.Send(EventCode::DemolitionMode, start);
    }
    // The bomb's keys and the watch of a fallen player, wherever one plays: a client, or a listen host.
    if (context.HasLocalPlayer()) {
        LocalControl();
        // A joiner, or one who fell in this round, watches his team-mates play it.
        const bool fallen = RoundLive() && _dead.contains(context.LocalActor()) &&
                            !_world.Service<zv_GameManager>().HasLiveLocalPlayerInstance();
        // Called each frame with either answer, so the watching also ends when the player is alive
        // again.
        _spectator.Update(_world, fallen || ShouldSpectateCurrentRound(), _world.Service<zv_GameManager>().LocalTeam());
    }
    ShowBomb();
    // Asks for the state every half second until a sync has been received, the match is closed or
    // the attempts run out.
    if (_resyncAttempts > 0 && now >= _nextResyncAt) {
        if (matchFinalized || IsAuthority() || gameSyncReceived) {
            _resyncAttempts = 0;
        } else {
            --_resyncAttempts;
            _nextResyncAt = now + 0.5;
            PropertyTable request;
            request.Set("type", static_cast<int32_t>(EventType::RequestGameSync));
            request.Set("actor", context.LocalActor());
            SendRequest(EventCode::DemolitionMode, std::move(request));
        }
    }
}

// Joiners, leavers and returns.

void zv_Demolition::SendGameSync(const PlayerPtr& target) {
    auto& context = MatchContextOf(_world);
    if (!IsAuthority() || !target || !context.HasNetwork()) return;
    // A count that has fallen below 1 is filled up from the goal, so a newcomer is not told that
    // no rounds remain.
    if (roundsRemaining < 1 && roundWinGoal > 0) roundsRemaining = roundWinGoal;
    NumberOfRounds = roundsRemaining;
    const auto room = context.Network().CurrentRoom();
    std::vector<std::string> alive1, alive2;
    for (const auto& [actor, nick] : Team1AlivePlayers) alive1.push_back(nick);
    for (const auto& [actor, nick] : Team2AlivePlayers) alive2.push_back(nick);
    PropertyTable sync;
    sync.Set("type", static_cast<int32_t>(EventType::GameSync));
    sync.Set("rounds", roundsRemaining);
    sync.Set("roundInProgress", RoundLive());
    sync.Set("roundFinishInProgress", roundFinishInProgress);
    sync.Set("team1Score", zv_Extensions::GetRoomScore(room.get(), Team::Team1));
    sync.Set("team2Score", zv_Extensions::GetRoomScore(room.get(), Team::Team2));
    sync.Set("aliveT1", alive1);
    sync.Set("aliveT2", alive2);
    // One who was in the room when the round started plays it; a newcomer watches.
    sync.Set("member", _roundMembers.contains(target->ActorNumber));
    sync.Set("bomb", static_cast<int32_t>(Bomb.bombStatus));
    sync.Set("carrierID", Bomb.carrierActorNumber);
    sync.Set("position", WirePoint(Bomb.Position));
    sync.Set("zone", Bomb.PlantedZone);
    // Sends the seconds left and not the time of planting, because that time is on this machine's
    // own clock.
    sync.Set("left", Bomb.bombStatus == BombStatus::Actived ? Bomb.detonationTime : 0.f);
    context.Network().SendDataOverNetworkToPlayer(EventCode::DemolitionMode, sync, target);
}

void zv_Demolition::ReceiveGameSync(const PropertyTable& table) {
    gameSyncReceived = true;
    roundsRemaining = NumberOfRounds = table.ReadInt32("rounds", roundsRemaining);
    cachedTeam1Score = std::max(0, table.ReadInt32("team1Score", cachedTeam1Score));
    cachedTeam2Score = std::max(0, table.ReadInt32("team2Score", cachedTeam2Score));
    const int32_t status = table.ReadInt32("bomb", 0);
    // The range is checked before the cast, so an unknown number leaves the bomb as it was, its
    // place and carrier included.
    if (status >= 0 && status <= static_cast<int32_t>(BombStatus::Defused)) {
        Bomb.bombStatus = static_cast<BombStatus>(status);
        Bomb.carrierActorNumber = table.ReadInt32("carrierID", -1);
        if (const auto at = ReadPoint(table, "position")) Bomb.Position = *at;
        Bomb.PlantedZone = table.ReadString("zone");
        if (Bomb.bombStatus == BombStatus::Actived) {
            const float left = table.ReadFloat("left").value_or(static_cast<float>(DetonationTime));
            // Moves the plant onto the local clock. If DetonationTime were 40, with 15 left and a
            // local time of 200 it becomes 175, from which OnLateFrame computes 15 again.
            Bomb.plantedTime = _world.Time().Time - (DetonationTime - left);
        }
    }
    if (!table.Has("roundInProgress")) return;
    if (!table.ReadTrue("roundInProgress")) {
        localWaitingForNextRound = false;
        InitializatedRound = true;
        if (table.ReadTrue("roundFinishInProgress") && !roundFinishInProgress && !matchFinalized) {
            roundFinishInProgress = true;
            // A quarter of the full wait, since part of the pause has already passed. The next
            // round still begins with the authority's message.
            RoundCountdown.Start(_world.Time().Time, FinishRoundWait * 0.25);
        }
        return;
    }
    // A member of this round, or a machine that has already seen a round, keeps its body and plays
    // on.
    if (InitializatedRound || table.ReadTrue("member")) {
        InitializatedRound = true;
        return;
    }
    // He came into a live round: he watches it and plays the next one.
    InitializatedRound = true;
    // Holds until the next ReceiveStartRound, and ShouldSpectateCurrentRound reads it to show him
    // the round.
    localWaitingForNextRound = true;
    auto& manager = _world.Service<zv_GameManager>();
    manager.IsLocalWaitingForSpawn = true;
    if (manager.LocalPlayer) manager.DestroyPlayer(false);
    manager.IsLocalPlaying = false;
    _world.Service<zv_RoomCamera>().SetActive(true);
}

void zv_Demolition::RequestResyncAfterReconnect() {
    if (!subscribed || matchFinalized || IsAuthority()) return;
    _resyncAttempts = 8;
    // The deadline is the present moment, so the first attempt falls in the next late frame.
    _nextResyncAt = _world.Time().Time;
}

bool zv_Demolition::ShouldSpectateCurrentRound() const {
    return !matchFinalized && !_world.Service<zv_GameManager>().HasLiveLocalPlayerInstance() &&
           localWaitingForNextRound;
}

void zv_Demolition::OnOtherPlayerEnter(const PlayerPtr& player) {
    SendGameSync(player);
}

void zv_Demolition::OnOtherPlayerLeave(const PlayerPtr& player) {
    if (!player || !IsAuthority()) return;
    // The death must come before the erase, because ServerDeath ignores anyone who is not a
    // member. The team is read from the player object, as the room may no longer find him by his
    // number.
    ServerDeath(player->ActorNumber, zv_Extensions::GetPlayerTeam(*player));
    _roundMembers.erase(player->ActorNumber);
}

void zv_Demolition::OnPlayerDisconnectedDuringMatch(int32_t actor) {
    // Counts as dead but stays a member, so a sync sent on his return still names him as one.
    ServerDeath(actor, TeamOfActor(actor));
}

void zv_Demolition::FollowLeavers() {
    for (const PlayerPtr& player : _leavers.Gone(_world)) OnOtherPlayerLeave(player);
}

// What arrives.

void zv_Demolition::OnModeMessage(const PropertyTable& table) {
    // The server applied its own word when it spoke; a client's request, or a stamped copy, is nobody's word.
    if (IsAuthority() || !subscribed || table.Has("request") || table.Has(SenderActorKey)) return;
    // A table without a type reads as -1 and falls through to the default.
    switch (static_cast<EventType>(table.ReadInt32("type", -1))) {
        case EventType::RoundFinish: return OnFinishRound(table);
        // The first start a machine sees brings no respawn; once it has been through a round,
        // later starts do.
        case EventType::StartRound: return ReceiveStartRound(InitializatedRound);
        case EventType::CarrierAssign: {
            // The server's pick: that attacker carries the bomb.
            PropertyTable pick = table;
            // Only the type changes; the carrier's number stays in the copy, so the pick takes the
            // same path as an ordinary pick-up.
            pick.Set("type", static_cast<int32_t>(BombEvent::PickUp));
            return ApplyBomb(pick);
        }
        case EventType::LocalDeath: return ApplyDeath(table.ReadInt32("player", 0), ReadWireTeam(table, "team"));
        case EventType::GameSync: return ReceiveGameSync(table);
        default: return;
    }
}

// Answers whether the request was accepted. The sender's number comes from outside the table, and
// team and life are looked up from it, so a client cannot speak for another.
bool zv_Demolition::OnClientRequest(uint8_t code, const PropertyTable& table, int32_t sender) {
    if (!IsAuthority() || !subscribed) return false;
    const Team team = TeamOfActor(sender);
    const bool alive = _roundMembers.contains(sender) && !_dead.contains(sender);
    if (code == EventCode::DemolitionMode) {
        switch (static_cast<EventType>(table.ReadInt32("type", -1))) {
            case EventType::LocalDeath:
                // Only the sender's own death, whoever the table names.
                ServerDeath(sender, team);
                return true;
            case EventType::RequestGameSync:
                // A sync is sent only to the one who asks, so a request that names somebody else
                // is refused.
                if (table.ReadInt32("actor", -1) != sender) return false;
                SendGameSync(MatchContextOf(_world).Session->RoomState.GetPlayer(sender));
                return true;
            default: return false;
        }
    }
    if (code != EventCode::DemolitionBombEvent) return false;
    // The bomb's own rules are reached only for a living member in a live round.
    const bool taken = RoundLive() && alive && ServerBombRequest(table, sender, team);
    if (!taken) {
        // The place is looked up just for the log, where -1 stands for a sender without a known
        // position.
        const auto place = PlaceOf(sender);
        Log::Info("[DM] Refused bomb request {} of actor {}: round {}, alive {}, team {}, bomb {} {:.1f} m away.",
                  table.ReadInt32("type", 0), sender, RoundLive(), alive, TeamName(team),
                  static_cast<int>(Bomb.bombStatus), place ? Distance(*place, Bomb.Position) : -1.f);
    }
    return taken;
}

}  // namespace pelmix::shooter
