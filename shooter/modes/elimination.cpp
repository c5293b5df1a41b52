/*
 * Runs the rounds of a two-team mode, with the authority deciding and the other peers applying
 * what it sends. Deaths of humans, bots and leavers funnel into one gated report, which updates
 * the authority's own state, goes out to the room and asks for a look at the round's end later in
 * the frame. A finished round is scored and published, and either a countdown leads to the next
 * round or the match is closed. Each round has a generation number, and a death that carries
 * another number is dropped. The record of the dead is the base of the alive lists, which are
 * rebuilt from the room while a round is played, so a name must be in that record to stay out of
 * them.
 */
#include "shooter/modes/elimination.h"

#include <algorithm>
#include <cctype>
#include <utility>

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
#include "shooter/modes/round_bots.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// Together these span 3.5 seconds from the first request to the eighth: the first goes out at
// once, the others at 0.5 second steps.
constexpr int ResyncAttempts = 8;
constexpr double ResyncIntervalSeconds = 0.5;

// The key under which a death is stored and looked up, so "Ana" and "ANA" are one entry. The
// lambda takes unsigned char because std::tolower is undefined for a negative char, which a byte
// above 127 can be.
std::string Folded(const std::string& name) {
    std::string folded = name;
    std::ranges::transform(folded, folded.begin(), [](unsigned char c) { return std::tolower(c); });
    return folded;
}

// A missing key and a value of another type both give an empty list, so callers can loop over the
// result without a check.
std::vector<std::string> ReadNames(const PropertyTable& table, std::string_view key) {
    const auto* value = table.Find(key);
    const auto* names = value ? std::get_if<std::vector<std::string>>(value) : nullptr;
    return names ? *names : std::vector<std::string>{};
}

// A property table carries lists of names as vectors, so the set is copied into one, in the set's
// sorted order.
std::vector<std::string> Listed(const std::set<std::string>& names) {
    return {names.begin(), names.end()};
}

}  // namespace

bool zv_Elimination::IsAuthority() const {
    return MatchContextOf(_world).IsAuthority();
}

void zv_Elimination::Initialize() {
    auto& manager = _world.Service<zv_GameManager>();
    // Turned down here, the mode registers nothing and isActive stays false, which turns End,
    // OnLateFrame and the message handlers into no-ops.
    if (!manager.IsGameMode(GameMode::ELIM, this)) return;
    auto& context = MatchContextOf(_world);
    const auto* mode = zv_Extensions::GetModeInfo(GameDataOf(_world), GameMode::ELIM);
    // The one goal rule of the match: a goal of 0 or less would never end the match.
    roundWinGoal = ResolveMatchGoal(context.RoomProperties(), mode);
    // One more than the goal: a goal of 3 gives 4. NetworkFinishRound takes one off after each
    // round that does not end the match, drawn ones too, so this is a running count and not a
    // limit; reaching zero ends nothing here.
    NumberOfRounds = roundWinGoal + 1;
    if (context.HasNetwork()) {
        _callback = context.Network().AddCallback(EventCode::EliminationMode,
                                                  [this](const PropertyTable& table) { OnNetworkMessage(table); });
    }
    auto& hub = _world.Service<zv_EventHandler>();
    // The match's start and the arrival of the required players may come in either order, and both
    // lead to the same attempt; firstRoundStartRequested lets just one of them through.
    _matchStart = hub.onMatchStart.Add([this] { TryRequestFirstRoundStart(); });
    _botDeath = hub.onBotDeath.Add([this](const std::string& name) { OnBotDeath(name); });
    manager.onAllPlayersRequiredIn = [this] { TryRequestFirstRoundStart(); };
    _world.Service<zv_MatchTimeManager>().SetFinishRoundHandler(
        [this](RoundFinishCause cause) { OnRoundTimeFinish(static_cast<int>(cause)); });
    isActive = true;
    // Waiting begins last, with the handlers in place and isActive set, so that a start reported
    // right away would find the mode ready. Without mode data one player is enough.
    manager.WaitForPlayers(mode ? mode->RequiredPlayersToStart : 1);
}

void zv_Elimination::End() {
    // Covers a second call as well as a mode that Initialize turned down.
    if (!isActive) return;
    isActive = false;
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork() && _callback) context.Network().RemoveCallback(_callback);
    // Zero stands for no registration, as it does when Initialize found no network.
    _callback = 0;
    auto& hub = _world.Service<zv_EventHandler>();
    hub.onMatchStart.Remove(_matchStart);
    hub.onBotDeath.Remove(_botDeath);
    _spectator.Update(_world, false, Team::None);
}

// Who is who.

Team zv_Elimination::TeamOfActor(int32_t actor) const {
    // Gives Team::None without a network or for an actor the room does not know;
    // ReportAuthoritativeDeath drops a death with that team.
    auto& context = MatchContextOf(_world);
    const PlayerPtr player = context.HasNetwork() ? context.Session->RoomState.GetPlayer(actor) : nullptr;
    return player ? zv_Extensions::GetPlayerTeam(*player) : Team::None;
}

std::string zv_Elimination::NickOfActor(int32_t actor) const {
    auto& context = MatchContextOf(_world);
    // An unknown actor gives an empty name, which callers take as a sign to do nothing.
    const PlayerPtr player = context.HasNetwork() ? context.Session->RoomState.GetPlayer(actor) : nullptr;
    return player ? player->NickName : std::string();
}

bool zv_Elimination::IsDead(const std::string& name) const {
    return roundDeaths.contains(Folded(name));
}

// Returns the names as they were written, not the folded keys, because they are sent to a joiner
// and shown spelling matters there.
std::vector<std::string> zv_Elimination::DeadOf(Team team) const {
    std::vector<std::string> names;
    for (const auto& [key, dead] : roundDeaths) {
        if (dead.second == team) names.push_back(dead.first);
    }
    return names;
}

// A second record for the same folded name replaces the first, so nobody is counted dead twice.
// Taking a name off an alive list alone does not last: RefreshAliveLists puts back each
// living-looking member of the room who is not recorded here.
void zv_Elimination::RecordDeath(const std::string& name, Team team) {
    if (!name.empty()) roundDeaths[Folded(name)] = {name, team};
}

void zv_Elimination::RemoveAlivePlayer(Team team, const std::string& name) {
    if (name.empty()) return;
    // Any value other than Team1 selects the second list, so the team has to be known before the
    // call.
    auto& list = team == Team::Team1 ? Team1AlivePlayers : Team2AlivePlayers;
    if (list.erase(name)) return;
    // Reached only if the exact spelling was not in the list; the scan then compares without case,
    // in the same way as roundDeaths.
    std::erase_if(list, [&](const std::string& each) { return Folded(each) == Folded(name); });
}

// Builds both lists anew from the people and bots present, minus the recorded dead, so deaths must
// be recorded before this runs. Someone in neither team lands in neither list.
void zv_Elimination::RefreshAliveLists() {
    Team1AlivePlayers.clear();
    Team2AlivePlayers.clear();
    auto add = [&](const std::string& name, Team team) {
        if (name.empty() || IsDead(name)) return;
        if (team == Team::Team1) Team1AlivePlayers.insert(name);
        if (team == Team::Team2) Team2AlivePlayers.insert(name);
    };
    auto& context = MatchContextOf(_world);
    for (const PlayerPtr& player : context.MatchPlayers()) {
        if (context.IsMatchPlayer(player->ActorNumber)) add(player->NickName, zv_Extensions::GetPlayerTeam(*player));
    }
    // The authority owns the bots and reads their state directly.
    if (IsAuthority()) {
        for (const zv_RoundBot& bot : _world.Service<zv_RoundBots>().Bots()) {
            if (bot.Alive) add(bot.Name, bot.Team);
        }
        return;
    }
    // A client knows the bots from the match's registry.
    for (const ZORVPlayer& actor : _world.Service<zv_GameManager>().OthersActorsInScene) {
        if (!actor.isRealPlayer && actor.isAlive) add(actor.Name, actor.Team);
    }
}

// Asks who belongs to the team, not who is alive: a dead bot still counts, so a team wiped out in
// a round is not empty in this sense.
bool zv_Elimination::TeamIsEmptyInRoom(Team team) const {
    auto& manager = _world.Service<zv_GameManager>();
    if (manager.PlayersInTeam(team) > 0) return false;
    const auto bots = _world.Service<zv_RoundBots>().Bots();
    return std::ranges::none_of(bots, [&](const zv_RoundBot& bot) { return bot.Team == team; });
}

// Rounds.

void zv_Elimination::TryRequestFirstRoundStart() {
    if (!IsAuthority() || firstRoundStartRequested || InitializatedRound || finalized) return;
    auto* clock = &_world.Service<zv_MatchTimeManager>();
    // Leaves before the request flag is set, so a later event can try again once the clock has
    // started.
    if (GameDataOf(_world).useCountDownOnStart && !zv_MatchTimeManager::HaveTimeStarted(clock)) return;
    firstRoundStartRequested = true;
    StartRound(false);
}

// Authority only. Builds the start packet, applies it here and then sends it; the order of the
// steps below matters.
void zv_Elimination::StartRound(bool nextRound) {
    if (!IsAuthority() || finalized) return;
    // Raised before the packet is filled, so that the authority and the clients take the same
    // number from "round". Going from 4 to 5, a death still on its way with a 4 becomes stale.
    ++elimRoundGeneration;
    auto& context = MatchContextOf(_world);
    // Nick names of players whose seat is held for a reconnect. They travel as "rd1" and "rd2" and
    // begin the round dead, otherwise a team could be kept alive by somebody who is not there.
    std::vector<std::string> reserved1, reserved2;
    if (context.HasNetwork()) {
        for (const PlayerPtr& player : context.MatchPlayers()) {
            if (!context.IsMatchPlayer(player->ActorNumber) ||
                !context.Session->Lobby.IsActorReservedForReconnect(player->ActorNumber)) {
                continue;
            }
            const Team team = zv_Extensions::GetPlayerTeam(*player);
            if (team == Team::Team1) reserved1.push_back(player->NickName);
            if (team == Team::Team2) reserved2.push_back(player->NickName);
        }
    }
    // Taken afresh for each round. SendElimSyncToPlayer uses it to tell a newcomer, who must
    // watch, from a player who was there at the start.
    _roundMembers.clear();
    for (const PlayerPtr& player : context.MatchPlayers()) _roundMembers.insert(player->ActorNumber);
    PropertyTable start;
    start.Set("cmd", static_cast<uint8_t>(Command::StartRound));
    start.Set("state", static_cast<uint8_t>(nextRound ? 1 : 0));
    start.Set("round", elimRoundGeneration);
    start.Set("rd1", reserved1);
    start.Set("rd2", reserved2);
    Log::Info("[ELIM] Round {} starts.", elimRoundGeneration);
    // Applied by a direct call because OnNetworkMessage ignores everything on the authority.
    NetworkStartRound(start);
    context.Send(EventCode::EliminationMode, start);
    // The bots of the last round stand up again, under the same view ids, once the round's clock runs.
    if (nextRound) {
        if (const auto& revive = _world.Service<zv_RoundBots>().ReviveInPlace) revive();
        // The refresh inside NetworkStartRound ran before the revival, when fallen bots were still
        // marked dead, so the lists are built once more to take them in.
        RefreshAliveLists();
    }
}

void zv_Elimination::NetworkStartRound(const PropertyTable& table) {
    if (finalized) return;
    const bool following = table.ReadInt32("state", 0) == 1;
    // Lets the time-up handler act once in the new round.
    roundTimeUpHandled = false;
    // Those who joined during the last round and watched it take part from here on.
    midRoundJoiner = false;
    // Together with Restarting this marks the round as not yet in play while its state is rebuilt;
    // both are turned round again once the clock and the dead are set.
    InitializatedRound = false;
    elimState = ElimState::Restarting;
    // A packet without a number moves the local generation on by one, from 2 to 3 for example.
    elimRoundGeneration = table.Has("round") ? table.ReadInt32("round", elimRoundGeneration) : elimRoundGeneration + 1;
    // Must come before the reserved names are recorded, which would otherwise be wiped with the
    // last round's dead.
    roundDeaths.clear();
    // A player whose place waits for his return starts the round dead.
    for (const std::string& name : ReadNames(table, "rd1")) RecordDeath(name, Team::Team1);
    for (const std::string& name : ReadNames(table, "rd2")) RecordDeath(name, Team::Team2);
    RoundCountdown.Stop();
    RoundResult.clear();
    roundFinishInProgress = false;
    auto& manager = _world.Service<zv_GameManager>();
    auto& clock = _world.Service<zv_MatchTimeManager>();
    // A following round resets the clock and lifts the pause that NetworkFinishRound set. A first
    // round with the start countdown in use takes neither branch: the authority has already waited
    // for the clock to start in TryRequestFirstRoundStart.
    if (following) {
        manager.SetGameState(MatchState::Playing);
        clock.RestartTime();
        clock.Pause(false);
        clock.SetTimeState(RoomTimeState::Started, false);
    } else if (!GameDataOf(_world).useCountDownOnStart) {
        manager.SetGameState(MatchState::Playing);
        clock.SetTimeState(RoomTimeState::Started, false);
    }
    elimState = ElimState::Playing;
    InitializatedRound = true;
    // Needs the reserved players already in roundDeaths, or they would be listed as alive.
    RefreshAliveLists();
    // Each player stands up for the round on his own machine, a listen host's too.
    if (following && MatchContextOf(_world).HasLocalPlayer()) RespawnElimLocalPlayer();
}

void zv_Elimination::RespawnElimLocalPlayer() {
    auto& manager = _world.Service<zv_GameManager>();
    const Team team = manager.LocalTeam();
    // Somebody without a playing team is left as he is, with nothing destroyed or spawned.
    if (team != Team::Team1 && team != Team::Team2) return;
    manager.IsLocalWaitingForSpawn = false;
    manager.IsLocalPlaying = false;
    // A survivor of the last round is replaced too, so everybody begins with a new body.
    if (manager.LocalPlayer) manager.DestroyPlayer(false);
    manager.localSpawnImmunityUntil = -1;
    const auto& flow = _world.Service<zv_ParkedSpawnPort>();
    if (flow.RoundRespawn) flow.RoundRespawn(team);
    // After a failed spawn IsLocalPlaying stays false, as set above.
    if (!manager.SpawnPlayer(team)) return;
    if (flow.AfterMatchStart) flow.AfterMatchStart();
    manager.IsLocalPlaying = manager.HasLiveLocalPlayerInstance();
}

// Deaths.

void zv_Elimination::OnLocalPlayerDeath() {
    auto& context = MatchContextOf(_world);
    // The authority does not need to ask: its own deaths reach the round through OnServerDeath.
    if (IsAuthority() || !context.HasNetwork()) return;
    // The server counts it as the sender's own death, whatever a client would name in it.
    PropertyTable death;
    death.Set("cmd", static_cast<uint8_t>(Command::Death));
    death.Set("name", std::string());
    death.Set("team", static_cast<int32_t>(Team::None));
    death.Set("sname", context.Network().NickName());
    death.Set("steam", static_cast<int32_t>(_world.Service<zv_GameManager>().LocalTeam()));
    // The round in which the death happened, so that a request arriving after the next start
    // cannot kill the player in that one.
    death.Set("round", elimRoundGeneration);
    // Marks the table as a question; OnNetworkMessage skips tables with this key, so a copy
    // reaching another client is not applied as a death.
    death.Set("request", true);
    context.Send(EventCode::EliminationMode, death);
}

void zv_Elimination::OnBotDeath(const std::string& name) {
    if (!IsAuthority() || !isActive) return;
    Team team = Team::None;
    // Names are compared exactly here, and with two bots of one name the last in the list decides
    // the team.
    for (const zv_RoundBot& bot : _world.Service<zv_RoundBots>().Bots()) {
        if (bot.Name == name) team = bot.Team;
    }
    if (team == Team::None) {
        Log::Warning("[ELIM] Bot death ignored, team unknown: {}", name);
        return;
    }
    ReportAuthoritativeDeath(name, team, elimRoundGeneration);
}

// The same human death may also come in as the client's own request. Both end in
// ReportAuthoritativeDeath, where the second finds the name already recorded.
void zv_Elimination::OnServerDeath(const zv_ActorDeath& death) {
    const std::string nick = NickOfActor(death.VictimActor);
    if (!nick.empty()) ReportAuthoritativeDeath(nick, TeamOfActor(death.VictimActor), elimRoundGeneration);
}

// The common path for deaths of bots, humans, leavers and disconnected players. It changes nothing
// itself: the gate decides, NetworkPlayerDeath records, and the send tells the clients.
void zv_Elimination::ReportAuthoritativeDeath(const std::string& name, Team team, int32_t generation) {
    if (!IsAuthority() || name.empty() || (team != Team::Team1 && team != Team::Team2)) return;
    // The gate gets the generation of the death next to the current one, and whether the name is
    // already dead. A round being finished and a finished match are handed over as one and the
    // same state.
    const DeathGate gate = zv_EliminationRoundLogic::EvaluateDeath(InitializatedRound, elimState == ElimState::Playing,
                                                                   roundFinishInProgress || finalized, generation,
                                                                   elimRoundGeneration, IsDead(name));
    if (gate == DeathGate::StaleRound) {
        Log::Info("[ELIM] Ignoring stale death: {} (round {} != {})", name, generation, elimRoundGeneration);
        return;
    }
    if (gate != DeathGate::Apply) return;
    Log::Info("[ELIM] {} of {} fell in round {}.", name, TeamName(team), generation);
    PropertyTable death;
    death.Set("cmd", static_cast<uint8_t>(Command::Death));
    death.Set("name", name);
    death.Set("team", static_cast<int32_t>(team));
    // The sender fields stay blank because the victim is named outright; NetworkPlayerDeath falls
    // back on them only if the main fields are empty.
    death.Set("sname", std::string());
    death.Set("steam", static_cast<int32_t>(Team::None));
    death.Set("round", generation);
    // The local record comes first, so another report of this name later in the frame is seen as a
    // repeat.
    NetworkPlayerDeath(death);
    MatchContextOf(_world).Send(EventCode::EliminationMode, death);
    // The round's end is looked at once the frame's deaths are all in: two teams wiped by one blast give no point.
    _finishCheck = true;
}

// Runs on the authority by direct call and on clients from the network, with the same gate, so a
// repeated or late packet does not alter the lists.
void zv_Elimination::NetworkPlayerDeath(const PropertyTable& table) {
    std::string name = table.ReadString("name");
    if (name.empty()) name = table.ReadString("sname");
    Team team = ReadWireTeam(table, "team");
    if (team == Team::None) team = ReadWireTeam(table, "steam");
    // A packet without a round gets -1, which no generation has, as they count up from 0.
    const int32_t generation = table.ReadInt32("round", -1);
    const DeathGate gate =
        zv_EliminationRoundLogic::EvaluateDeath(InitializatedRound, elimState == ElimState::Playing,
                                                roundFinishInProgress, generation, elimRoundGeneration, IsDead(name));
    if (gate == DeathGate::StaleRound) {
        Log::Info("[ELIM] Ignoring stale death: {} (round {} != {})", name, generation, elimRoundGeneration);
        return;
    }
    if (gate != DeathGate::Apply || name.empty()) return;
    // Recorded as well as removed, because the next RefreshAliveLists would otherwise bring the
    // name back.
    RecordDeath(name, team);
    RemoveAlivePlayer(team, name);
}

// Round ends.

Team zv_Elimination::GetWinner() const {
    return zv_EliminationRoundLogic::GetRoundWinner(static_cast<int32_t>(Team1AlivePlayers.size()),
                                                    static_cast<int32_t>(Team2AlivePlayers.size()));
}

void zv_Elimination::TryFinishRound() {
    // Several deaths in a frame, or a client's request, may ask for this; once the finish is under
    // way further calls leave here.
    if (!IsAuthority() || !InitializatedRound || roundFinishInProgress || finalized) return;
    if (!zv_EliminationRoundLogic::IsRoundOver(static_cast<int32_t>(Team1AlivePlayers.size()),
                                               static_cast<int32_t>(Team2AlivePlayers.size()))) {
        return;
    }
    PublishRoundFinish(GetWinner(), false);
}

// The clock also reports other causes, among them the GameFinish that GameOver sends; only running
// out of time is handled here.
void zv_Elimination::OnRoundTimeFinish(int cause) {
    if (cause != static_cast<int>(RoundFinishCause::TimeUp)) return;
    if (!InitializatedRound || finalized || roundFinishInProgress || roundTimeUpHandled) return;
    // Clients stay in the round until the authority's packet comes, so this flag, cleared by the
    // next start, keeps a repeated report from raising the event again.
    roundTimeUpHandled = true;
    _world.Service<zv_EventHandler>().DispatchRoundEndEvent();
    // Only the server's clock ends a round: a client waits for its word.
    if (!IsAuthority()) return;
    // Read by PublishRoundFinish to fill in the reason. It is set only around this call, so a
    // round decided by deaths is reported as last standing.
    _endingByTime = true;
    PublishRoundFinish(GetWinner(), false);
    _endingByTime = false;
}

// The match's end, however it came (its server ends it too when a side walks out), ends its rounds: no next one
// starts after it.
void zv_Elimination::OnFinishTime(bool gameOver) {
    if (!gameOver) return;
    finalized = true;
    RoundCountdown.Stop();
}

// Gives the point, decides whether the match is over and sends the result. With matchOver set, no
// point is given and the match ends whatever the score.
void zv_Elimination::PublishRoundFinish(Team winner, bool matchOver) {
    auto& context = MatchContextOf(_world);
    if (!IsAuthority() || finalized || roundFinishInProgress || !context.HasNetwork()) return;
    _world.Service<zv_GameManager>().SetGameState(MatchState::Waiting);
    const auto room = context.Network().CurrentRoom();
    // Comes before the scores are read back, so the goal check can include this round: with a goal
    // of 3, a team on 2 that wins should be seen with 3. A draw gives no point.
    if (winner != Team::None && !matchOver) zv_Extensions::SetTeamScore(context.Network(), room.get(), winner, 1);
    const int32_t t1 = zv_Extensions::GetRoomScore(room.get(), Team::Team1);
    const int32_t t2 = zv_Extensions::GetRoomScore(room.get(), Team::Team2);
    const auto* mode = zv_Extensions::GetModeInfo(GameDataOf(_world), GameMode::ELIM);
    // Worked out from the room's properties again instead of taken from roundWinGoal, and its
    // outcome travels as "mo", so clients need no goal of their own to follow.
    const int32_t goal = ResolveMatchGoal(context.RoomProperties(), mode);
    PropertyTable finish;
    finish.Set("cmd", static_cast<uint8_t>(Command::RoundFinished));
    finish.Set("t1", t1);
    finish.Set("t2", t2);
    // The conditional binds more loosely than ||, so either condition alone gives 1.
    finish.Set("mo", matchOver || zv_EliminationRoundLogic::IsMatchOver(t1, t2, goal) ? 1 : 0);
    finish.Set("winner", static_cast<int32_t>(winner));
    finish.Set("why", static_cast<int32_t>(_endingByTime ? RoundEndReason::TimeUp : RoundEndReason::LastStanding));
    // The server applies it before the others do: its flags are the round's truth.
    NetworkFinishRound(finish);
    context.Send(EventCode::EliminationMode, finish);
}

void zv_Elimination::NetworkFinishRound(const PropertyTable& table) {
    if (finalized) return;
    // Closes the round to further deaths and finishes until NetworkStartRound opens the next one.
    roundFinishInProgress = true;
    elimState = ElimState::Restarting;
    _world.Service<zv_EventHandler>().DispatchRoundEndEvent();
    // Without a winner in the packet, the peer's own alive lists decide.
    const Team winner = table.Has("winner") ? ReadWireTeam(table, "winner") : GetWinner();
    const int32_t t1 = table.ReadInt32("t1", 0);
    const int32_t t2 = table.ReadInt32("t2", 0);
    if (IsAuthority()) {
        Log::Info("[ELIM] Round finished (from packet), winner={}, winGoal={}, T1={} T2={}", TeamName(winner),
                  roundWinGoal, t1, t2);
    }
    // The packet's word counts before the local goal, which is only used if "mo" is missing.
    const bool over =
        table.Has("mo") ? table.ReadInt32("mo", 0) == 1 : zv_EliminationRoundLogic::IsMatchOver(t1, t2, roundWinGoal);
    auto& clock = _world.Service<zv_MatchTimeManager>();
    PlayModeSound(_world, "round finish");
    if (!over) {
        --NumberOfRounds;
        clock.Pause(true);
        // Each peer counts down for its display and clock, but when it runs out only the authority
        // starts a round, in OnLateFrame.
        RoundCountdown.Start(_world.Time().Time, FinishRoundWait);
        const auto why = table.ReadInt32("why", 0) == static_cast<int32_t>(RoundEndReason::TimeUp)
                             ? RoundEndReason::TimeUp
                             : RoundEndReason::LastStanding;
        // The round number is held at 1 or more, since a peer that has not yet heard a start still
        // has generation 0.
        RoundResult = RoundResultText(winner == Team::None ? std::string(zv_GameTexts::NoOneWonName)
                                                           : zv_Extensions::GetTeamName(GameDataOf(_world), winner),
                                      std::max(1, elimRoundGeneration), why);
        return;
    }
    Log::Info("[ELIM] Match over \u2014 T1={} T2={}, goal={}", t1, t2, roundWinGoal);
    RoundCountdown.Stop();
    GameOver();
}

void zv_Elimination::GameOver() {
    if (finalized) return;
    // Set before the clock is told, so whatever the finish calls back into already finds the match
    // closed.
    finalized = true;
    RoundCountdown.Stop();
    _world.Service<zv_MatchTimeManager>().FinishRound(RoundFinishCause::GameFinish);
}

// Judged by the scores kept in the room, not by who is alive. Without a room there is no winner.
Team zv_Elimination::GetMatchWinnerByScore() const {
    auto& context = MatchContextOf(_world);
    const auto room = context.HasNetwork() ? context.Network().CurrentRoom() : nullptr;
    if (!room) return Team::None;
    return zv_EliminationRoundLogic::GetMatchWinner(zv_Extensions::GetRoomScore(room.get(), Team::Team1),
                                                    zv_Extensions::GetRoomScore(room.get(), Team::Team2));
}

bool zv_Elimination::isLocalPlayerWinner() const {
    const Team local = _world.Service<zv_GameManager>().LocalTeam();
    // While the match runs the last round's survivors decide, afterwards the score. The check for
    // Team::None keeps a player without a team from winning a draw, where both sides would be
    // None.
    return local != Team::None && (finalized ? GetMatchWinnerByScore() : GetWinner()) == local;
}

void zv_Elimination::OnLateFrame() {
    if (!isActive) return;
    const double now = _world.Time().Time;
    // Leavers come first, so their deaths and the check they ask for are part of this same frame.
    if (IsAuthority()) FollowLeavers();
    // Teams are taken, and players come and go, while a round runs: the lists follow the room.
    if (InitializatedRound && elimState == ElimState::Playing && !roundFinishInProgress && !finalized) {
        RefreshAliveLists();
    }
    // The flag is taken down before the call. By now the lists hold all the deaths gathered up to
    // this frame, so two teams falling together are judged as a draw and not by whose death came
    // first.
    if (std::exchange(_finishCheck, false)) TryFinishRound();
    if (MatchContextOf(_world).HasLocalPlayer()) {
        _spectator.Update(_world, ShouldSpectateCurrentRound(), _world.Service<zv_GameManager>().LocalTeam());
    }
    if (RoundCountdown.Tick(now) && !finalized) {
        // Every peer shows the wait, and a client stays in it until the start packet arrives.
        _world.Service<zv_MatchTimeManager>().SetTimeState(RoomTimeState::Waiting, false);
        if (IsAuthority()) StartRound(true);
    }
    if (_resyncAttempts > 0 && now >= _nextResyncAt) {
        auto& context = MatchContextOf(_world);
        // Asking stops as soon as a round with a generation above 0 is known here, or if there is
        // nothing left to ask for.
        if (finalized || IsAuthority() || (InitializatedRound && elimRoundGeneration > 0)) {
            _resyncAttempts = 0;
        } else {
            --_resyncAttempts;
            _nextResyncAt = now + ResyncIntervalSeconds;
            PropertyTable request;
            request.Set("cmd", static_cast<uint8_t>(Command::ResyncRequest));
            // OnClientRequest compares this with the real sender and refuses the request if they
            // differ.
            request.Set("actor", context.LocalActor());
            request.Set("request", true);
            context.Send(EventCode::EliminationMode, request);
        }
    }
}

// Joiners, leavers and returns.

void zv_Elimination::SendElimSyncToPlayer(const PlayerPtr& target, bool resync) {
    auto& context = MatchContextOf(_world);
    if (!IsAuthority() || !target || !context.HasNetwork()) return;
    // Worked out before the steps below, and sent along so the receiver can tell a round in play
    // from a pause between rounds.
    const bool inProgress =
        InitializatedRound && elimState == ElimState::Playing && !roundFinishInProgress && !finalized;
    // A newcomer during a round watches it: he is one of its dead. One who was there when it started is no newcomer
    // (his own spawn asks the world again).
    if (inProgress && !resync && !_roundMembers.contains(target->ActorNumber) && !target->NickName.empty()) {
        RecordDeath(target->NickName, zv_Extensions::GetPlayerTeam(*target));
    }
    // Follows the record above, so a newcomer is sent among the dead and not among the living.
    if (InitializatedRound && !finalized) RefreshAliveLists();
    PropertyTable sync;
    sync.Set("cmd", static_cast<uint8_t>(Command::GameSync));
    sync.Set("state", static_cast<int32_t>(elimState));
    sync.Set("a1", Listed(Team1AlivePlayers));
    sync.Set("a2", Listed(Team2AlivePlayers));
    sync.Set("d1", DeadOf(Team::Team1));
    sync.Set("d2", DeadOf(Team::Team2));
    sync.Set("rounds", NumberOfRounds);
    sync.Set("roundInProgress", inProgress);
    sync.Set("round", elimRoundGeneration);
    sync.Set("resync", resync);
    context.Network().SendDataOverNetworkToPlayer(EventCode::EliminationMode, sync, target);
}

void zv_Elimination::SyncElimGame(const PropertyTable& table) {
    const int32_t state = table.ReadInt32("state", static_cast<int32_t>(elimState));
    // A number outside the enum is not cast; the current state is kept instead.
    if (state >= 0 && state <= static_cast<int32_t>(ElimState::Finish)) elimState = static_cast<ElimState>(state);
    NumberOfRounds = table.ReadInt32("rounds", NumberOfRounds);
    if (table.Has("round")) elimRoundGeneration = table.ReadInt32("round", elimRoundGeneration);
    // The lists are replaced, not merged, so receiving the same sync twice gives the same result.
    roundDeaths.clear();
    Team1AlivePlayers.clear();
    Team2AlivePlayers.clear();
    for (const std::string& name : ReadNames(table, "a1")) Team1AlivePlayers.insert(name);
    for (const std::string& name : ReadNames(table, "a2")) Team2AlivePlayers.insert(name);
    for (const std::string& name : ReadNames(table, "d1")) RecordDeath(name, Team::Team1);
    for (const std::string& name : ReadNames(table, "d2")) RecordDeath(name, Team::Team2);
    const bool inProgress = table.ReadTrue("roundInProgress");
    const bool resync = table.ReadTrue("resync");
    InitializatedRound = true;
    auto& context = MatchContextOf(_world);
    const std::string nick = context.HasNetwork() ? context.Network().NickName() : std::string();
    // With a round in play, a first sync makes the player a watcher; a resync does so only if his
    // name is among the dead just read, which is why this follows the lists. A player still alive
    // therefore plays on.
    midRoundJoiner = inProgress && (!resync || IsDead(nick));
    if (midRoundJoiner) SetSpectatorCamera();
}

void zv_Elimination::SetSpectatorCamera() {
    if (!midRoundJoiner) return;
    auto& manager = _world.Service<zv_GameManager>();
    // He plays from the next round on; his spawn waits for it.
    manager.IsLocalWaitingForSpawn = true;
    // A body that spawned before the sync came is taken away, since the round goes on without him.
    if (manager.LocalPlayer) manager.DestroyPlayer(false);
    manager.IsLocalPlaying = false;
    _world.Service<zv_RoomCamera>().SetActive(true);
}

bool zv_Elimination::ShouldSpectateCurrentRound() const {
    if (!InitializatedRound || elimState != ElimState::Playing || finalized) return false;
    auto& manager = _world.Service<zv_GameManager>();
    // A living body comes before everything else: its owner does not spectate, even with his name
    // among the dead.
    if (manager.HasLiveLocalPlayerInstance()) return false;
    auto& context = MatchContextOf(_world);
    return midRoundJoiner || (context.HasNetwork() && IsDead(context.Network().NickName()));
}

void zv_Elimination::RequestResyncAfterReconnect() {
    if (!isActive || finalized || IsAuthority()) return;
    _resyncAttempts = ResyncAttempts;
    // Due at once, so the first request leaves in the next OnLateFrame.
    _nextResyncAt = _world.Time().Time;
}

void zv_Elimination::OnOtherPlayerEnter(const PlayerPtr& player) {
    SendElimSyncToPlayer(player, false);
}

// A null player gives false for the flag and is then turned away by SendElimSyncToPlayer.
void zv_Elimination::ResyncPlayer(const PlayerPtr& player) {
    // One who was there when the round started keeps his place in it; a newcomer still watches it.
    SendElimSyncToPlayer(player, player && _roundMembers.contains(player->ActorNumber));
}

void zv_Elimination::OnOtherPlayerLeave(const PlayerPtr& player) {
    if (!player || !IsAuthority()) return;
    const Team team = zv_Extensions::GetPlayerTeam(*player);
    if (InitializatedRound && elimState == ElimState::Playing) {
        // Has to come before RecordDeath: with the name already recorded the gate would see a
        // repeat, and the clients would not be told.
        ReportAuthoritativeDeath(player->NickName, team, elimRoundGeneration);
    }
    // Done even when the report above was skipped or refused, so a refresh does not bring the
    // leaver back.
    RecordDeath(player->NickName, team);
    // Taken out of both lists, whichever team he is now said to be in.
    RemoveAlivePlayer(Team::Team1, player->NickName);
    RemoveAlivePlayer(Team::Team2, player->NickName);
    _world.Service<zv_GameManager>().RemoveActorFromScene(player->NickName);
    // A team that nobody plays any more, human or bot, early in a round: the match is over, and the server says so.
    auto& clock = _world.Service<zv_MatchTimeManager>();
    // A generation above 1 means an earlier round has been played, so the match counts as under
    // way even if its state is not Playing at the moment.
    const bool played =
        _world.Service<zv_GameManager>().GameMatchState == MatchState::Playing || elimRoundGeneration > 1;
    // CurrentTime is the time left. With a duration of 300 and 200 left, 100 have passed; that is
    // under 150, so an empty team ends the match.
    const float elapsed = static_cast<float>(clock.RoundDuration) - clock.CurrentTime;
    if (!finalized && played && elapsed < clock.RoundDuration / 2.f &&
        (TeamIsEmptyInRoom(Team::Team1) || TeamIsEmptyInRoom(Team::Team2))) {
        NumberOfRounds = 0;
        // No winner is named, so no point is given; the match closes with the scores as they
        // stand.
        PublishRoundFinish(Team::None, true);
        return;
    }
    if (InitializatedRound && !roundFinishInProgress && elimState == ElimState::Playing) {
        RefreshAliveLists();
        // The check is only asked for here. OnLateFrame makes it after all leavers of the frame
        // have been handled.
        _finishCheck = true;
    }
}

void zv_Elimination::FollowLeavers() {
    for (const PlayerPtr& player : _leavers.Gone(_world)) OnOtherPlayerLeave(player);
}

void zv_Elimination::OnPlayerDisconnectedDuringMatch(int32_t actor) {
    const std::string nick = NickOfActor(actor);
    // He is dead for this round even if his seat is held. If he later leaves for good, the name is
    // already recorded and no second death is sent.
    if (!nick.empty()) ReportAuthoritativeDeath(nick, TeamOfActor(actor), elimRoundGeneration);
}

// What arrives.

void zv_Elimination::OnNetworkMessage(const PropertyTable& table) {
    // The server applied its own word when it spoke; a client's request, or a stamped copy, is nobody's word.
    if (IsAuthority() || !isActive || table.Has("request") || table.Has(SenderActorKey)) return;
    // A table without a command reads as -1 and falls to the default, as do the two request
    // commands, which belong to OnClientRequest.
    const int32_t command = table.ReadInt32("cmd", -1);
    switch (command) {
        case static_cast<int32_t>(Command::StartRound): return NetworkStartRound(table);
        case static_cast<int32_t>(Command::Death): return NetworkPlayerDeath(table);
        case static_cast<int32_t>(Command::RoundFinished): return NetworkFinishRound(table);
        case static_cast<int32_t>(Command::GameSync): return SyncElimGame(table);
        default: return;
    }
}

// Returns true for a request that was taken up and false for one that is refused or not meant for
// this mode.
bool zv_Elimination::OnClientRequest(uint8_t code, const PropertyTable& table, int32_t sender) {
    if (code != EventCode::EliminationMode || !IsAuthority() || !isActive) return false;
    switch (table.ReadInt32("cmd", -1)) {
        case static_cast<int32_t>(Command::Death): {
            // Only the sender's own death, whatever name the table gives.
            const std::string nick = NickOfActor(sender);
            if (nick.empty()) return false;
            // The round comes from the client, so a late request is dropped as stale; without one,
            // -1 matches no round.
            ReportAuthoritativeDeath(nick, TeamOfActor(sender), table.ReadInt32("round", -1));
            return true;
        }
        // The client merely prompts a look: TryFinishRound decides from the authority's own lists,
        // so a round with both teams standing goes on.
        case static_cast<int32_t>(Command::FinishRequest): _finishCheck = true; return true;
        case static_cast<int32_t>(Command::ResyncRequest): {
            if (table.ReadInt32("actor", -1) != sender) return false;
            // Sent as a resync, so asking does not turn the player into a newcomer and mark him
            // dead.
            SendElimSyncToPlayer(MatchContextOf(_world).Session->RoomState.GetPlayer(sender), true);
            return true;
        }
        default: return false;
    }
}

}  // namespace pelmix::shooter
