/*
 * Runs a game of Ludu from seating to result, turning moves into changes of the Table and into
 * events for the views. Apply takes a roll or a choice from people, robots and the clock alike,
 * and RollDice moves the only pawn, offers several, or shows that none can go. An event shown with
 * a Step leads through Advance to NextClientTurn, which ends the game or passes the turn.
 * ClientTurn is a position in Table.Clients, so OnExit has to renew it when the list shrinks. View
 * builds a record from the table and lets the last event's Fill add to it.
 */
#include "games/dice/ludu/server.h"

#include <algorithm>

#include "games/dice/ludu/descriptor.h"
#include "games/dice/ludu/robot.h"
#include "games/dice/ludu/views.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::ludu {
namespace {

// Tells the player that his time ran out without a roll and that his turn has passed.
constexpr char LostRollText[] = "زمانتان تمام شد و تاس نزدید؛ نوبتتان گذشت.";

using State = LuduTurns::State;
using Step = LuduTurns::Step;

// A robot waits before it acts, a little longer for choosing a pawn than for rolling.
constexpr Duration RobotRollDelay = 800ms;
constexpr Duration RobotChoiceDelay = 1s;
// How long a die that moves nothing stays in view before the turn passes.
constexpr Duration NoMovePause = 2s;
constexpr Duration TeammatePawnPause = 1500ms;
// A player who lets his time run out loses the turn, so a table where nobody rolls would go round for ever: after
// this many rounds of lost turns in a row the game ends without a result.
constexpr int IdleRoundsToCancel = 3;
// Partners sit two seats apart, Blue with Green and Yellow with Red. Start indexes this by seat,
// so a table can have no more than four players.
constexpr ClientColor ColoursBySeat[] = {ClientColor::Blue, ClientColor::Yellow, ClientColor::Green, ClientColor::Red};

// A move's hand-over waits for its walk to be shown: 0.4 s and 0.3 s a step, then a second, or four after a kill.
Duration MovePause(int steps, bool killed) {
    // Three steps and a kill give 400 + 900 + 4000 = 5300 ms; leaving the base counts as one step
    // and gives 1700 ms without a kill.
    return 400ms + 300ms * steps + (killed ? 4s : 1s);
}

// Gives -1 for someone who is not, or no longer, in the game.
int IndexOf(const State& state, const std::string& id) {
    const auto found = std::ranges::find(state.Table.Clients, id, &Client::clientId);
    return found == state.Table.Clients.end() ? -1 : static_cast<int>(found - state.Table.Clients.begin());
}

// The finisher is looked for before the turn passes, so a last pawn brought home with a six ends
// the game instead of earning another roll. With clientDisposed the holder gets no extra turn.
MoveOutcome NextClientTurn(State& state, bool clientDisposed) {
    Table& table = state.Table;
    if (const std::optional<int> finisher = table.Finisher()) {
        const std::string& finisherId = table.Clients[*finisher].clientId;
        // A teammate wins along with the finisher, wherever his own pawns are.
        UserIds winners{finisherId};
        if (const std::optional<int> teammate = table.Teammate(*finisher))
            winners.push_back(table.Clients[*teammate].clientId);
        // Losers are the people still at the table: robots are left out, and those who left
        // earlier are no longer in Clients.
        UserIds losers;
        for (const Client& client : table.Clients)
            if (std::ranges::find(winners, client.clientId) == winners.end() && !IsRobotId(client.clientId))
                losers.push_back(client.clientId);
        // Set by hand because the game ends here without another turn to tell of. The ids are
        // captured by value, since the event outlives this call.
        state.Pace.Last = {
            ServerAction::GameEnded,
            [finisherId, ids = std::vector<Text>(winners.begin(), winners.end())](ServerActionData& view) {
                view.Turn = finisherId;
                view.WinnerIds = ids;
            }};
        return MoveOutcome::Over(winners, losers);
    }
    state.ClientTurn = table.PassTurn(state.ClientTurn, clientDisposed);
    return NextTurnTelling(state, {ServerAction::SetTurn});
}

// The table changes at once, and the pause only holds back the next turn while the walk is shown.
// noRoll is true for a move that follows a choice, whose die was already told with the offers.
MoveOutcome MovePawn(State& state, int client, int pawn, int steps, bool noRoll) {
    const PawnMoved moved = state.Table.MovePawn(client, pawn, steps);
    return Show(state,
                {ServerAction::TurnPlayed,
                 [steps, pawn, noRoll, killed = moved.Killed](ServerActionData& view) {
                     view.Dice = steps;
                     view.PlayedPawn = pawn;
                     view.NoRoll = noRoll;
                     view.KilledPawns = killed;
                 }},
                Step::NextTurn, MovePause(moved.Steps, !moved.Killed.empty()));
}

// The die is always 6 here, as a teammate's pawn is offered on no other. The view names the pawn's
// owner, because the index alone would mean the roller's own pawn.
MoveOutcome BringTeammatePawnIn(State& state, int teammate, int pawn) {
    state.Table.BringIn(teammate, pawn);
    return Show(state,
                {ServerAction::TurnPlayed,
                 [pawn, id = state.Table.Clients[teammate].clientId](ServerActionData& view) {
                     view.Dice = 6;
                     view.PlayedPawn = pawn;
                     view.NoRoll = true;
                     view.IsTeammatePawnMove = true;
                     view.TeammateClientId = id;
                 }},
                Step::NextTurn, TeammatePawnPause);
}

MoveOutcome RollDice(State& state, int client, Random& chance) {
    // Lost turns count only in a row, so a roll that goes through starts the count again.
    state.LostTurns = 0;
    const Roll roll = state.Table.RollFor(client, chance);
    const int dice = roll.Dice;
    Log::Debug("ServerLog {} | {}'s dice roll is valid, dice result is {}", state.RoomId,
               state.Table.Clients[client].clientId, dice);
    // A single movable pawn is played at once, without asking; RollFor opened no choice for it.
    if (roll.Movable.size() == 1) {
        const SelectablePawnInfo& only = roll.Movable.front();
        if (only.IsTeammatePawn) return BringTeammatePawnIn(state, only.OwnerClientIndex, only.PawnIndex);
        return MovePawn(state, client, only.PawnIndex, dice, false);
    }
    if (roll.Movable.empty()) {
        return Show(state, {ServerAction::TurnPlayedNoMove, [dice](ServerActionData& view) { view.Dice = dice; }},
                    Step::NextTurn, NoMovePause);
    }
    // The turn stays with the roller, who is now choosing. The action is the same as for a roll
    // without a move, and the two lists tell them apart: both are created even if one stays empty,
    // and each pawn goes into the list of its owner's side.
    return NextTurnTelling(state,
                           {ServerAction::TurnPlayedNoMove, [dice, movable = roll.Movable](ServerActionData& view) {
                                view.Dice = dice;
                                view.SelectablePawns.emplace();
                                view.SelectableTeammatePawns.emplace();
                                for (const SelectablePawnInfo& offer : movable)
                                    (offer.IsTeammatePawn ? *view.SelectableTeammatePawns : *view.SelectablePawns)
                                        .push_back(offer.PawnIndex);
                            }});
}

// Gives a robot's or an idler's choice the form of a player's move, so that it passes through the
// same checks in Apply.
ClientActionData Choice(const State& state, const Client& player, const SelectablePawnInfo& choice) {
    return {.RoomId = state.RoomId,
            .ClientId = player.clientId,
            .ClientAction = ClientAction::SelectPawn,
            .SelectedPawn = choice.PawnIndex,
            .IsTeammatePawn = choice.IsTeammatePawn};
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<LuduGameServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_LuduMove::data, &ClientActionData::RoomId, &ClientActionData::ClientId)});
}

std::optional<State> LuduTurns::Start(const TurnStart& start) {
    const UserIds& players = start.Players;
    const std::vector<bool>& options = start.Room.room.BoolianList;
    State state{.RoomId = start.Room.room.Roomid, .Players = players};
    // The first option turns on snakes and ladders and the second team mode; one missing from a
    // short list counts as off.
    state.Table.SnakesAndLadders = !options.empty() && options[0];
    // Teams need all four colours, so with two or three players the option has no effect.
    state.Table.TeamMode = options.size() >= 2 && options[1] && players.size() == 4;
    for (size_t i = 0; i < players.size(); ++i)
        state.Table.Clients.push_back({.clientId = players[i], .clientColor = ColoursBySeat[i]});
    Log::Debug("ServerLog-{} | Game Started with {} players", state.RoomId, players.size());
    return state;
}

// ClientTurn starts at 0 and nobody has rolled, so PassTurn steps back from there and the last
// seat begins: Red with four players, Yellow with two.
MoveOutcome LuduTurns::Opening(State& state) {
    return NextClientTurn(state, false);
}

std::string LuduTurns::ToMove(const State& state) {
    if (state.Table.Clients.empty()) return "";
    const Client& client = state.Table.Clients[state.ClientTurn];
    // After a roll that opens no choice both flags are down until PassTurn, so nobody is to move
    // while the result is shown.
    return client.isClientTurn || client.isSelectingPawn ? client.clientId : "";
}

MoveOutcome LuduTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    // The seat is found by the mover's id, not by the ClientId that the move carries.
    const int client = IndexOf(state, mover.Id);
    if (client < 0) return MoveOutcome::Dropped();
    Table& table = state.Table;
    Client& player = table.Clients[client];
    if (move.ClientAction == ClientAction::RollDice) {
        // Also drops a second roll in the same turn, since RollFor has lowered the flag.
        if (!player.isClientTurn) return MoveOutcome::Dropped();
        // A robot's roll is a real one, even when made on its behalf. For a person the turn passes
        // as if he had left, so that he gets no extra turn.
        if (mover.OnBehalf && !IsRobotId(mover.Id)) {
            // An idler loses his turn, and is told so.
            if (++state.LostTurns < IdleRoundsToCancel * static_cast<int>(table.Clients.size()))
                return NextClientTurn(state, true).Warning(mover.Id, LostRollText);
            // With four players the twelfth lost turn in a row ends the game, with two the sixth.
            // The limit follows the players still seated, so it drops when one leaves.
            return MoveOutcome::Cancelled().Warning(mover.Id, LostRollText);
        }
        return RollDice(state, client, chance);
    }
    // A refused choice leaves the player choosing, and his time running.
    if (move.ClientAction != ClientAction::SelectPawn ||
        !table.MayChoose(client, move.SelectedPawn, move.IsTeammatePawn))
        return MoveOutcome::Dropped();
    // Closed before the move, so that he cannot choose twice with one die and ToMove names nobody
    // while the pawn walks.
    player.isSelectingPawn = false;
    // The steps are the die that RollFor kept. Teammate can be dereferenced because MayChoose has
    // just found him.
    MoveOutcome moved = move.IsTeammatePawn && table.TeamMode
                            ? BringTeammatePawnIn(state, *table.Teammate(client), move.SelectedPawn)
                            : MovePawn(state, client, move.SelectedPawn, player.lastDice, true);
    if (!mover.OnBehalf || IsRobotId(mover.Id) || moved.What == MoveOutcome::Kind::Dropped) return moved;
    // A person whose time ran out is told that a pawn was moved for him.
    return std::move(moved).Warning(
        mover.Id, "زمانتان تمام شد و یک مهره به‌جای شما حرکت کرد.");
}

// After a leaver, ClientTurn points at another player, whose old six must not earn him a turn.
MoveOutcome LuduTurns::Advance(State& state, Step step, Random&) {
    return NextClientTurn(state, /*clientDisposed=*/step == Step::AfterLeaver);
}

std::optional<LuduTurns::Move> LuduTurns::IdleMove(const State& state, Random&) {
    const Client& player = state.Table.Clients[state.ClientTurn];
    // The same roll serves both cases: Apply plays it for a robot and takes it as a lost turn for
    // a person.
    if (player.isClientTurn) {
        return Move{.RoomId = state.RoomId, .ClientId = player.clientId, .ClientAction = ClientAction::RollDice};
    }
    if (!player.isSelectingPawn || player.selectablePawnsInfo.empty()) return std::nullopt;
    const auto& offers = player.selectablePawnsInfo;
    // His own pawns come first, and a teammate's is taken only when nothing else was offered.
    const auto own = std::ranges::find(offers, false, &SelectablePawnInfo::IsTeammatePawn);
    return Choice(state, player, own != offers.end() ? *own : offers.front());
}

std::optional<Duration> LuduTurns::RobotDelay(const State& state) {
    return state.Table.Clients[state.ClientTurn].isClientTurn ? RobotRollDelay : RobotChoiceDelay;
}

std::optional<LuduTurns::Move> LuduTurns::RobotMove(const State& state, Random& chance) {
    const Client& robot = state.Table.Clients[state.ClientTurn];
    if (robot.isClientTurn) {
        return Move{.RoomId = state.RoomId, .ClientId = robot.clientId, .ClientAction = ClientAction::RollDice};
    }
    // lastDice is the die of the roll that opened this choice, so the robot weighs the moves that
    // it was offered.
    if (const std::optional<SelectablePawnInfo> choice =
            ChoosePawn(state.Table, state.ClientTurn, robot.lastDice, chance)) {
        return Choice(state, robot, *choice);
    }
    // A robot who finds no choice moves as an idler does.
    return IdleMove(state, chance);
}

MoveOutcome LuduTurns::OnExit(State& state, const std::string& playerID) {
    Table& table = state.Table;
    const int leaver = IndexOf(state, playerID);
    if (leaver < 0) return MoveOutcome::Dropped();
    // Both are read before Remove, which shifts the positions and may close the choice.
    const bool wasCurrent = leaver == state.ClientTurn;
    const bool choosing = table.Clients[state.ClientTurn].isSelectingPawn;
    const int turn = table.Remove(leaver, state.ClientTurn);
    // Audience returns this list, so the leaver drops out of it as well.
    std::erase(state.Players, playerID);
    Log::Debug("ServerLog {} | {} has exited the game!", state.RoomId, playerID);
    const auto humans = std::ranges::count_if(table.Clients, [](const Client& c) { return !IsRobotId(c.clientId); });
    // Robots do not keep a game going: two people and two robots end it as soon as one person
    // leaves.
    if (table.Clients.size() < 2 || humans < 2) {
        Log::Debug("ServerLog {} | Not enough players. Cancelling game.", state.RoomId);
        return MoveOutcome::Cancelled();
    }
    state.ClientTurn = turn;
    const Event disposed{ServerAction::DisposePlayer, [playerID](ServerActionData& view) { view.Turn = playerID; }};
    // Tested before the choice, because after the holder has left, turn points at somebody else.
    // The pause ends in AfterLeaver, which passes the turn on from the vacated place.
    if (wasCurrent) return Show(state, disposed, Step::AfterLeaver);
    // A teammate who leaves takes his pawns out of an open choice; with none left the turn goes on.
    if (choosing && !table.Clients[turn].isSelectingPawn) return Show(state, disposed, Step::NextTurn);
    // The event is told, and the turn runs on as it was.
    return ShowNow(state, disposed);
}

AnyRecord LuduTurns::View(const State& state, const Viewer& viewer) {
    // The record shows the table from one seat, and Fill then adds what the last event has to
    // tell, such as the die or the killed pawns.
    const auto build = [&](int client) {
        ServerActionData view = SeatRecord(state.Table, state.RoomId, client, state.ClientTurn, state.Pace.Last.What);
        if (state.Pace.Last.Fill) state.Pace.Last.Fill(view);
        return view;
    };
    switch (viewer.What) {
        case Viewer::Kind::Joining:
            // Before the spectators have been shown anything there is nothing to repeat, and the
            // plain board below is sent.
            if (state.LastWatched) return state.LastWatched;
            break;
        case Viewer::Kind::Player: return build(IndexOf(state, viewer.UserId));
        // Spectators see the game from the first seat. The record is kept for those who join
        // later, which is why LastWatched is mutable in a const State.
        case Viewer::Kind::Spectator: return state.LastWatched = build(0);
        case Viewer::Kind::Record:
        default: break;
    }
    if (state.Table.Clients.empty()) return {};
    // Told as a plain SetTurn without Fill, so the last event is not repeated as if it had just
    // happened.
    return SeatRecord(state.Table, state.RoomId, 0, state.ClientTurn, ServerAction::SetTurn);
}

}  // namespace pelmix::ludu
