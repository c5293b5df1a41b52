/*
 * Drives a carrom match through the turn loop's hooks, with the position, the turn and what to
 * show next all held in one state. A seat that gets the turn strikes through Apply, OffQueue plays
 * the board to rest, and the keyed Advance then settles the rules, shows the coins and passes the
 * turn. Steps that show something set Showing before they return, because View builds the ordinary
 * records from it. People who join or come back get the whole board instead, with the open turn
 * added by Notices.
 */
#include "games/board/carrom/server.h"

#include <algorithm>
#include <cmath>

#include "games/board/carrom/descriptor.h"
#include "games/kit/server/play_off_queue.h"
#include "games/kit/server/server_entry.h"
#include "games/kit/server/shot_settle.h"
#include "platform/async/date_time.h"

namespace pelmix::carrom {
namespace {

using Turns = CarromTurns;

// The steps after a strike: its run to rest, the rules once the tables have replayed it, the coins they pocketed, and
// the next turn.
constexpr char RunToRest[] = "run", Rules[] = "rules", Coins[] = "coins", Next[] = "next";

// Gives null for anyone who holds no seat, so callers must check it before use. The pointer leads
// into match.Clients and holds only as long as that vector is not changed.
const Client* ClientOf(const Match& match, const std::string& userId) {
    const auto found = std::ranges::find(match.Clients, userId, &Client::ClientId);
    return found == match.Clients.end() ? nullptr : &*found;
}

// Both a win by play and a player leaving end here. With no winner to name, the match is cancelled
// before the turn or Showing is touched.
MoveOutcome Ending(Turns::State& state, int winnerTeam) {
    Match& match = state.Match;
    MoveOutcome end = SideWins(match.Clients, winnerTeam, &Client::Team, &Client::ClientId);
    if (end.Winners.empty()) return MoveOutcome::Cancelled();
    match.ClientTurn = 0;
    state.Showing = {.Action = CaromServerAction::GameEnded, .IntData = winnerTeam};
    return end;
}

// The turn goes to the next seat, unless the game is won.
MoveOutcome NextClientTurn(Turns::State& state) {
    if (const std::optional<int> winner = PassTurn(state.Match)) return Ending(state, *winner);
    return MoveOutcome::Moved();
}

}  // namespace

// A strike may arrive wrapped in Net_CaromData or as a bare ClientActionData; both routes find the
// room and the player by the same two fields.
GameServerEntry ServerEntry() {
    return MakeServerEntry<CarromServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_CaromData::clientActionData, &ClientActionData::RoomId, &ClientActionData::ClientId),
         RouteBy(&ClientActionData::RoomId, &ClientActionData::ClientId)});
}

std::optional<Turns::State> Turns::Start(const TurnStart& start) {
    // The players form two equal teams, so three cannot be seated and the start is refused.
    if (start.Players.size() == 3) return std::nullopt;
    UserIds players = start.Players;
    // The place in this order becomes the seat index, which decides team, rotation and baseline.
    // The sort is stable, so players with equal SeatIndex keep the order in which they came.
    std::ranges::stable_sort(players, {}, [&](const std::string& id) { return start.Room.GetUserById(id)->SeatIndex; });
    const Settings settings = Settings::Of(start.Room.room);
    State state{.Match = NewMatch(players, settings.Mode, settings.TargetScore), .Order = players};
    state.Match.RoomId = start.Room.room.Roomid;
    // The last seat counts as having just played, so the first pass of the turn lands on seat 0:
    // with four players ClientTurn starts at 3.
    state.Match.ClientTurn = static_cast<int>(state.Match.Clients.size()) - 1;
    return state;
}

MoveOutcome Turns::Opening(State&) {
    return MoveOutcome::Paused(FromSeconds(FirstTurnDelay), /*shown=*/true);
}

// The advance without a key gives out a turn directly; the steps after a strike use the keyed one
// below.
MoveOutcome Turns::Advance(State& state, Random&) {
    return NextClientTurn(state);
}

// Once the holder has struck, his TurnState is 2 and nobody is to move, so no second strike is
// awaited while the first is played and settled.
std::string Turns::ToMove(const State& state) {
    const Client& holder = state.Match.Clients[state.Match.TurnIndex()];
    return holder.TurnState == 1 ? holder.ClientId : "";
}

MoveOutcome Turns::TurnShown(State& state, Random&) {
    state.Showing = {.Action = CaromServerAction::SetTurn};
    return MoveOutcome::ShownOnly();
}

std::optional<Duration> Turns::RobotDelay(const State&) {
    return FromSeconds(RobotSeconds);
}

MoveOutcome Turns::Apply(State& state, const Mover& mover, const Move& data) {
    Match& match = state.Match;
    // A person's turn whose time ran out passes on, and he is told so; a robot strikes.
    if (mover.OnBehalf && !IsRobotId(mover.Id)) {
        // Passing the turn may also end the game, so the outcome is handed on as it is, with the
        // warning added to it.
        MoveOutcome passed = NextClientTurn(state);
        if (passed.What == MoveOutcome::Kind::Dropped) return passed;
        return std::move(passed).Warning(
            mover.Id, "زمانتان تمام شد و ضربه‌ای نزدید؛ نوبتتان گذشت.");
    }
    // A message counts only when it is a strike and names its own sender. A dropped move leaves
    // the state as it was.
    if (data.ClientAction != CaromClientAction::Strike || std::string_view(data.ClientId) != mover.Id) {
        return MoveOutcome::Dropped();
    }
    const Client* found = ClientOf(match, std::string(data.ClientId));
    // This compares with the raw ClientTurn, not TurnIndex, so a between-turns value of -1 matches
    // no seat.
    if (!found || found->Index != match.ClientTurn || found->TurnState != 1) return MoveOutcome::Dropped();
    // Numbers that no table sends are refused while the turn runs on; the rest is held to what a table can send.
    if (!std::isfinite(data.StrikePos) || !std::isfinite(data.StrikeAngle) || !std::isfinite(data.StrikePower)) {
        return MoveOutcome::Dropped();
    }
    Client& client = match.Clients[found->Index];
    // Marked before the board is struck: a repeated message then fails the TurnState check above.
    client.TurnState = 2;
    const BoardStrike strike = StrikeInBoardTerms(client.Index, static_cast<int>(match.Clients.size()), data.StrikePos,
                                                  data.StrikeAngle, data.StrikePower);
    match.Board->Strike(strike.Position, strike.Angle, strike.Power);
    // The tables get the strike as the board took it, not as it was sent: a power of 0.5 is shown
    // as 0.2, and every replay starts from the same numbers.
    state.Showing = {.Action = CaromServerAction::Strike, .Strike = strike};
    // The clock stops here because the run and its replay are not part of the player's thirty
    // seconds.
    return MoveOutcome::ShownOnly().StoppingClock().ThenOffQueue(RunToRest);
}

// The first function works on the handed-over board alone; the second puts the played board back
// into the state. The rules wait for ReplayTime, so that scores and returned coins do not show
// before the tables have finished the strike.
OffQueueRun<Turns::State> Turns::OffQueue(State& state, const std::string&, Random&) {
    return SettleOff<State>(
        HandOff(state.Match.Board), [](std::unique_ptr<CarromPhysics>& board) { return PlayToRest(*board); },
        [](State& played, Random&, std::unique_ptr<CarromPhysics> board, int steps) {
            played.Match.Board = std::move(board);
            played.LastSteps = steps;
            return MoveOutcome::Noted().Then(Rules, ReplayTime(steps));
        });
}

MoveOutcome Turns::Advance(State& state, const std::string& key, Random&) {
    Match& match = state.Match;
    if (key == Next) return NextClientTurn(state);
    if (key == Coins) {
        state.Showing = {};
        return MoveOutcome::ShownOnly();
    }
    // The turn has not passed yet, since Next comes later, so the holder is still the one who
    // struck.
    const int striker = match.TurnIndex();
    std::optional<Shown> highlight;
    // The highlight copies the clients and the turn at the moment the queen is accepted, because
    // settling the rest of the strike may still change the scores.
    state.Pocketed = PenalizePlayers(match, striker, [&](int hole) {
        highlight = Shown{.Action = CaromServerAction::HighlightHole,
                          .IntData = hole,
                          .Clients = match.Clients,
                          .ClientTurn = match.TurnIndex()};
    });
    const Duration after = FromSeconds(AfterRulesSeconds);
    // An accepted queen takes the first record, so the coins follow in a step of their own.
    // Without a highlight the coins are shown at once, and a strike that pocketed nothing just
    // waits. In each case the turn passes two seconds later.
    if (highlight) {
        state.Showing = *highlight;
        MoveOutcome shown = MoveOutcome::ShownOnly();
        if (state.Pocketed) shown = std::move(shown).Then(Coins);
        return std::move(shown).Then(Next, after);
    }
    if (!state.Pocketed) return MoveOutcome::Noted().Then(Next, after);
    state.Showing = {};
    return MoveOutcome::ShownOnly().Then(Next, after);
}

MoveOutcome Turns::OnExit(State& state, const std::string& player) {
    const Client* leaver = ClientOf(state.Match, player);
    if (!leaver) return MoveOutcome::Dropped();
    return Ending(state, leaver->Team == 0 ? 1 : 0);
}

// The record and a joining spectator see the board from seat 0, a returning player from his own
// seat. Other viewers get Showing, made out for their own seat if they are players.
AnyRecord Turns::View(const State& state, const Viewer& viewer) {
    const Match& match = state.Match;
    switch (viewer.What) {
        case Viewer::Kind::Record:
        case Viewer::Kind::Joining: return CoinsUpdate(match, match.Clients[0]);
        case Viewer::Kind::Returning: {
            const Client* returner = ClientOf(match, viewer.UserId);
            if (!returner) return {};
            return CoinsUpdate(match, *returner);
        }
        default: break;
    }
    const Client* client = viewer.What == Viewer::Kind::Player ? ClientOf(match, viewer.UserId) : &match.Clients[0];
    return ShownTo(match, state.Showing, *client);
}

// Adds the turn to the board that View has sent, but only while that turn is open; a joining
// spectator gets seat 0's copy.
std::vector<Notice> Turns::Notices(const State& state, const Viewer& viewer) {
    const Client* client =
        viewer.What == Viewer::Kind::Joining ? &state.Match.Clients[0] : ClientOf(state.Match, viewer.UserId);
    if (!client) return {};
    if (std::optional<AnyRecord> turn = OpenTurn(state.Match, *client)) return {{*std::move(turn)}};
    return {};
}

}  // namespace pelmix::carrom
