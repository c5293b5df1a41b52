/*
 * Connects the kit's turn loop to the game: CoupTurns holds the entry points, and the ones that
 * can move the game build a short-lived CoupPlay over the State and hand back its outcome. What
 * must outlast one call therefore lives in State. Waits run on one timer: StartPhase records in
 * `State::Next` what its end will mean, and Advance reads that back and calls the matching
 * handler. Robots are served from the same State through Awaited, RobotTimes and RobotMove.
 */
#include "games/bluffing/coup/server.h"

#include <algorithm>

#include "games/bluffing/coup/play.h"
#include "games/bluffing/coup/robot.h"
#include "games/bluffing/coup/views.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::coup {

GameServerEntry ServerEntry() {
    return MakeServerEntry<CoupServer>(
        Descriptor(), RegisterRecords,
        {RouteBy(&Net_CoupGameData::clientData, &CoupClientSendedData::RoomID, &CoupClientSendedData::Name)});
}

std::optional<CoupTurns::State> CoupTurns::Start(const TurnStart& start) {
    // Only the address of the clock is kept, so the clock must outlive the state.
    State state{.Time = &start.Time};
    const RoomRoster& room = start.Room;
    for (const std::string& id : room.GetSeatedUserIds()) {
        // Spectators who hold a seat are left out of the order, and so get no cards.
        if (const SessionUser* user = room.GetUserById(id); user && !user->IsSpectator) state.Order.push_back(id);
    }
    const Settings options = Settings::Of(room.room);
    CoupGame& game = state.Game;
    game.RoomID = room.room.Roomid;
    game.Plus = options.Plus;
    game.Bazras = options.Bazras;
    game.Anarshist = options.Anarshist;
    SeatPlayers(game, state.Order, start.Chance);
    return state;
}

MoveOutcome CoupTurns::Opening(State& state, Random& chance) {
    CoupPlay play(state, chance);
    // Raised for this one broadcast: the tables start their clocks on it, and a later state that
    // still carried it would start them again.
    state.Game.NewTime = true;
    play.StartTimer();
    play.BroadcastToAll();
    state.Game.NewTime = false;
    return std::move(play).Outcome();
}

MoveOutcome CoupTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    if (state.Game.Players.empty()) return MoveOutcome::Dropped();
    CoupClientSendedData info = move.clientData;
    // Name and room are overwritten from the mover and the state, so a request counts for whoever
    // sent it, whatever it says itself.
    info.Name = mover.Id;
    info.RoomID = state.Game.RoomID;
    return Played<CoupPlay>(state, chance, &CoupPlay::ReceiveFromClient, info, false);
}

MoveOutcome CoupTurns::Advance(State& state, const std::string&, Random& chance) {
    CoupPlay play(state, chance);
    // Cleared before the handler runs, because the handler may start the next phase; clearing it
    // afterwards would wipe that phase out.
    const Phase next = std::exchange(state.Next, Phase::None);
    switch (next) {
        case Phase::Timeout: play.HandleTimeout(); break;
        case Phase::NextTurn: play.ChangeNobatContinue(); break;
        case Phase::CoupFalls: play.CoupFalls(); break;
        case Phase::Reveal: play.HandleChallengeResult(); break;
        case Phase::InspectorDone: play.InspectorDone(); break;
        case Phase::None: break;
    }
    return std::move(play).Outcome();
}

MoveOutcome CoupTurns::OnExit(State& state, const std::string& player, Random& chance) {
    return Played<CoupPlay>(state, chance, &CoupPlay::Exit, player);
}

bool CoupTurns::CancelRequest(State& state, const std::string& voter) {
    return VoteToCancel(state.Game, voter);
}

Duration CoupTurns::TurnTime(const State& state) {
    return WaitTime(state.Game);
}

UserIds CoupTurns::Awaited(const State& state) {
    UserIds awaited;
    for (const CoupPlayer& p : state.Game.Players) {
        // The robots' test is asked of every player, people included, so it decides whom the game
        // waits for in general.
        if (ShouldRobotAct(state.Game, p)) awaited.push_back(p.Name);
    }
    return awaited;
}

std::vector<Duration> CoupTurns::RobotTimes(const State& state, const UserIds& robots, Random& chance) {
    return AnswerTimes(state.Game, robots.size(), chance);
}

std::optional<CoupTurns::Move> CoupTurns::RobotMove(const State& state, const std::string& robot, Random& chance) {
    std::optional<CoupClientSendedData> decision = RobotDecision(state.Game, robot, chance);
    if (!decision) return std::nullopt;
    return Move{.clientData = *std::move(decision)};
}

void CoupPlay::BroadcastToAll() {
    _play.Told();
    _state.Table->ShowAll();
}

void CoupPlay::SendToPlayer(const std::string& player) {
    _play.Told();
    _state.Table->ShowTo(player);
}

void CoupPlay::StartPhase(Duration wait, CoupTurns::Phase next) {
    // The same timer key serves every phase, so `Next` has to be set together with it: it alone
    // tells Advance what the timer meant.
    _state.Next = next;
    _play.After(wait, PhaseTimer);
}

void CoupPlay::StopPhase() {
    // With `Next` at None, Advance would do nothing even if it were still called.
    _state.Next = CoupTurns::Phase::None;
    _play.CallOff(PhaseTimer);
}

void CoupPlay::Exit(const std::string& playerID) {
    if (CurrentGame.Players.empty()) return;
    CoupPlayer* player = FindPlayer(CurrentGame, playerID);
    if (!player) return;
    // Marked before the counts below, so the leaver is not taken for a person still playing.
    player->Alive = false;
    player->ExitInGame = true;
    const auto& players = CurrentGame.Players;
    const bool robots = std::ranges::any_of(players, [](const CoupPlayer& p) { return IsRobotId(p.Name); });
    const bool humanLeft = std::ranges::any_of(
        players, [](const CoupPlayer& p) { return !IsRobotId(p.Name) && p.Alive && !p.ExitInGame; });
    // A game with robots is cancelled once no living person is left: if the one person among three
    // robots leaves, they do not play on. A game without robots skips this check.
    if (robots && !humanLeft) return Cancel();
    // What he owed is settled for him now rather than at his timer's end; otherwise the others see his seat out of
    // play at once.
    if (Awaited() == playerID) {
        // Has to come before HandleTimeout: the old timer would otherwise run out on a wait
        // already settled, and stopping later could call off a phase that HandleTimeout had just
        // begun.
        StopPhase();
        return HandleTimeout();
    }
    BroadcastToAll();
}

}  // namespace pelmix::coup
