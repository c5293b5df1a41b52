#include "games/dice/ludu/server.h"

#include <algorithm>

#include "games/dice/ludu/descriptor.h"
#include "games/dice/ludu/robot.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::ludu {
namespace {

using State = LuduTurns::State;
using Step = LuduTurns::Step;

constexpr Duration RobotRollDelay = 800ms;
constexpr Duration RobotChoiceDelay = 1s;
constexpr Duration NoMovePause = 2s;
constexpr Duration TeammatePawnPause = 1500ms;
// A player who lets his time run out loses the turn, so a table where nobody rolls would go round for ever: after
// this many rounds of lost turns in a row the game ends without a result.
constexpr int IdleRoundsToCancel = 3;
constexpr ClientColor ColoursBySeat[] = {ClientColor::Blue, ClientColor::Yellow, ClientColor::Green, ClientColor::Red};

// A move's hand-over waits for its walk to be shown: 0.4 s and 0.3 s a step, then a second, or four after a kill.
Duration MovePause(int steps, bool killed) {
    return 400ms + 300ms * steps + (killed ? 4s : 1s);
}

int IndexOf(const State& state, const std::string& id) {
    for (int i = 0; i < static_cast<int>(state.Table.Clients.size()); ++i)
        if (state.Table.Clients[i].clientId == id) return i;
    return -1;
}

MoveOutcome Show(State& state, ServerAction action, std::function<void(ServerActionData&)> fill, Duration pause,
                 Step next = Step::NextTurn) {
    state.Last = action;
    state.Fill = std::move(fill);
    state.Next = next;
    return MoveOutcome::Paused(pause, /*shown=*/true);
}

MoveOutcome NextClientTurn(State& state, bool clientDisposed) {
    Table& table = state.Table;
    const auto finisher = std::ranges::find_if(
        table.Clients, [](const Client& client) { return AllHome(client.clientColor, client.pawns); });
    if (finisher != table.Clients.end()) {
        const int index = static_cast<int>(finisher - table.Clients.begin());
        UserIds winners{finisher->clientId};
        if (const std::optional<int> teammate = table.Teammate(index))
            winners.push_back(table.Clients[*teammate].clientId);
        UserIds losers;
        for (const Client& client : table.Clients)
            if (std::ranges::find(winners, client.clientId) == winners.end() && !IsRobotId(client.clientId))
                losers.push_back(client.clientId);
        state.Last = ServerAction::GameEnded;
        state.Fill = [finisherId = finisher->clientId,
                      ids = std::vector<Text>(winners.begin(), winners.end())](ServerActionData& view) {
            view.Turn = finisherId;
            view.WinnerIds = ids;
        };
        return MoveOutcome::Over(winners, losers);
    }
    Client& current = table.Clients[state.ClientTurn];
    const bool extraTurn = !clientDisposed && current.lastDice == 6 && !current.isClientTurn;
    for (Client& client : table.Clients) {
        client.isClientTurn = false;
        client.isSelectingPawn = false;
    }
    const int count = static_cast<int>(table.Clients.size());
    if (!extraTurn) state.ClientTurn = (state.ClientTurn + count - 1) % count;
    table.Clients[state.ClientTurn].isClientTurn = true;
    state.Last = ServerAction::SetTurn;
    state.Fill = {};
    return MoveOutcome::Moved();
}

MoveOutcome MovePawn(State& state, int client, int pawn, int steps, bool noRoll) {
    Table& table = state.Table;
    Client& mover = table.Clients[client];
    const Walk walk = WalkFrom(mover.clientColor, mover.pawns[pawn], steps, table.SnakesAndLadders);
    const std::optional<int> teammate = table.Teammate(client);
    std::vector<KilledPawnInfo> killed;
    const bool protectedSquare = table.SnakesAndLadders && Values::IsSafePoint(walk.Destination);
    for (int i = 0; i < static_cast<int>(table.Clients.size()); ++i) {
        Client& other = table.Clients[i];
        if (i == client || i == teammate || protectedSquare) continue;
        if (walk.Destination == Values::GetStartPoint(other.clientColor)) continue;
        for (int index = 0; index < Pawns; ++index)
            if (other.pawns[index] == walk.Destination) {
                other.pawns[index] = Base;
                killed.push_back({other.clientId, index});
                Log::Debug("ServerLog {} | Pawn {} of {} was killed and reset to -1", state.RoomId, index,
                           other.clientId);
            }
    }
    mover.pawns[pawn] = walk.Destination;
    const Duration pause = MovePause(walk.Steps, !killed.empty());
    return Show(
        state, ServerAction::TurnPlayed,
        [steps, pawn, noRoll, killed](ServerActionData& view) {
            view.Dice = steps;
            view.PlayedPawn = pawn;
            view.NoRoll = noRoll;
            view.KilledPawns = killed;
        },
        pause);
}

MoveOutcome BringTeammatePawnIn(State& state, int teammate, int pawn) {
    Client& owner = state.Table.Clients[teammate];
    owner.pawns[pawn] = Values::GetStartPoint(owner.clientColor);
    return Show(
        state, ServerAction::TurnPlayed,
        [pawn, id = owner.clientId](ServerActionData& view) {
            view.Dice = 6;
            view.PlayedPawn = pawn;
            view.NoRoll = true;
            view.IsTeammatePawnMove = true;
            view.TeammateClientId = id;
        },
        TeammatePawnPause);
}

MoveOutcome RollDice(State& state, int client, Random& chance) {
    Table& table = state.Table;
    Client& player = table.Clients[client];
    player.isClientTurn = false;
    state.LostTurns = 0;
    int dice = chance.Next(1, 7);
    std::vector<SelectablePawnInfo> movable = table.Movable(client, dice);
    // Stuck in base with two or more pawns: one more roll.
    if (movable.empty() && dice != 6 && std::ranges::count(player.pawns, Base) >= 2) {
        dice = chance.Next(1, 7);
        movable = table.Movable(client, dice);
    }
    player.lastDice = dice;
    Log::Debug("ServerLog {} | {}'s dice roll is valid, dice result is {}", state.RoomId, player.clientId, dice);
    if (movable.size() == 1) {
        const SelectablePawnInfo& only = movable.front();
        if (only.IsTeammatePawn) return BringTeammatePawnIn(state, only.OwnerClientIndex, only.PawnIndex);
        return MovePawn(state, client, only.PawnIndex, dice, false);
    }
    if (movable.empty()) {
        return Show(
            state, ServerAction::TurnPlayedNoMove, [dice](ServerActionData& view) { view.Dice = dice; }, NoMovePause);
    }
    player.selectablePawnsInfo = movable;
    player.isSelectingPawn = true;
    state.Last = ServerAction::TurnPlayedNoMove;
    state.Fill = [dice, movable](ServerActionData& view) {
        view.Dice = dice;
        view.SelectablePawns.emplace();
        view.SelectableTeammatePawns.emplace();
        for (const SelectablePawnInfo& offer : movable)
            (offer.IsTeammatePawn ? *view.SelectableTeammatePawns : *view.SelectablePawns).push_back(offer.PawnIndex);
    };
    return MoveOutcome::Moved();
}

// A refused choice leaves the player choosing, and his time running.
MoveOutcome SelectPawn(State& state, int client, int pawn, bool teammatePawn) {
    Table& table = state.Table;
    Client& player = table.Clients[client];
    if (!player.isSelectingPawn || pawn < 0 || pawn >= Pawns) return MoveOutcome::Dropped();
    if (teammatePawn && table.TeamMode) {
        const std::optional<int> teammate = table.Teammate(client);
        if (!teammate || table.Clients[*teammate].pawns[pawn] != Base || player.lastDice != 6) {
            return MoveOutcome::Dropped();
        }
        player.isSelectingPawn = false;
        return BringTeammatePawnIn(state, *teammate, pawn);
    }
    const bool offered = std::ranges::any_of(player.selectablePawnsInfo, [&](const SelectablePawnInfo& offer) {
        return !offer.IsTeammatePawn && offer.PawnIndex == pawn;
    });
    if (!offered) return MoveOutcome::Dropped();
    player.isSelectingPawn = false;
    return MovePawn(state, client, pawn, player.lastDice, true);
}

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
    state.Table.SnakesAndLadders = !options.empty() && options[0];
    state.Table.TeamMode = options.size() >= 2 && options[1] && players.size() == 4;
    for (size_t i = 0; i < players.size(); ++i)
        state.Table.Clients.push_back({.clientId = players[i], .clientColor = ColoursBySeat[i]});
    Log::Debug("ServerLog-{} | Game Started with {} players", state.RoomId, players.size());
    return state;
}

MoveOutcome LuduTurns::Opening(State& state) {
    return NextClientTurn(state, false);
}

std::string LuduTurns::ToMove(const State& state) {
    if (state.Table.Clients.empty()) return "";
    const Client& client = state.Table.Clients[state.ClientTurn];
    return client.isClientTurn || client.isSelectingPawn ? client.clientId : "";
}

MoveOutcome LuduTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    const int client = IndexOf(state, mover.Id);
    if (client < 0) return MoveOutcome::Dropped();
    Client& player = state.Table.Clients[client];
    if (move.ClientAction == ClientAction::RollDice) {
        if (!player.isClientTurn) return MoveOutcome::Dropped();
        if (mover.OnBehalf && !IsRobotId(mover.Id)) {
            // An idler loses his turn.
            if (++state.LostTurns < IdleRoundsToCancel * static_cast<int>(state.Table.Clients.size()))
                return NextClientTurn(state, true);
            return MoveOutcome::Cancelled();
        }
        return RollDice(state, client, chance);
    }
    if (move.ClientAction == ClientAction::SelectPawn) {
        return SelectPawn(state, client, move.SelectedPawn, move.IsTeammatePawn);
    }
    return MoveOutcome::Dropped();
}

MoveOutcome LuduTurns::AfterPause(State& state, Random&) {
    return NextClientTurn(state, /*clientDisposed=*/state.Next == Step::AfterLeaver);
}

std::optional<LuduTurns::Move> LuduTurns::IdleMove(const State& state, Random&) {
    const Client& player = state.Table.Clients[state.ClientTurn];
    if (player.isClientTurn) {
        return Move{.RoomId = state.RoomId, .ClientId = player.clientId, .ClientAction = ClientAction::RollDice};
    }
    if (!player.isSelectingPawn || player.selectablePawnsInfo.empty()) return std::nullopt;
    const auto& offers = player.selectablePawnsInfo;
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
    const bool wasCurrent = leaver == state.ClientTurn;
    const std::string currentId = table.Clients[state.ClientTurn].clientId;
    table.Clients.erase(table.Clients.begin() + leaver);
    std::erase(state.Players, playerID);
    Log::Debug("ServerLog {} | {} has exited the game!", state.RoomId, playerID);
    const auto humans = std::ranges::count_if(table.Clients, [](const Client& c) { return !IsRobotId(c.clientId); });
    if (table.Clients.size() < 2 || humans < 2) {
        Log::Debug("ServerLog {} | Not enough players. Cancelling game.", state.RoomId);
        return MoveOutcome::Cancelled();
    }
    const int count = static_cast<int>(table.Clients.size());
    state.ClientTurn = wasCurrent ? state.ClientTurn % count : std::max(IndexOf(state, currentId), 0);
    auto disposed = [playerID](ServerActionData& view) { view.Turn = playerID; };
    if (wasCurrent) return Show(state, ServerAction::DisposePlayer, disposed, Duration(), Step::AfterLeaver);
    // A teammate who leaves takes his pawns out of an open choice; with none left the turn goes on.
    Client& current = table.Clients[state.ClientTurn];
    if (current.isSelectingPawn) {
        std::erase_if(current.selectablePawnsInfo,
                      [&](const SelectablePawnInfo& offer) { return offer.OwnerClientIndex == leaver; });
        for (SelectablePawnInfo& offer : current.selectablePawnsInfo)
            if (offer.OwnerClientIndex > leaver) --offer.OwnerClientIndex;
        if (current.selectablePawnsInfo.empty()) {
            current.isSelectingPawn = false;
            return Show(state, ServerAction::DisposePlayer, disposed, Duration());
        }
    }
    // The event is told, and the turn runs on as it was.
    state.Last = ServerAction::DisposePlayer;
    state.Fill = disposed;
    return MoveOutcome::ShownOnly();
}

AnyRecord LuduTurns::View(const State& state, const Viewer& viewer) {
    const auto build = [&](int client) {
        ServerActionData view = ViewOf(state, client, state.Last);
        if (state.Fill) state.Fill(view);
        return view;
    };
    switch (viewer.What) {
        case Viewer::Kind::Player: return build(IndexOf(state, viewer.UserId));
        case Viewer::Kind::Spectator: return state.LastWatched = build(0);
        case Viewer::Kind::Record: break;
    }
    if (state.Table.Clients.empty()) return {};
    return ViewOf(state, 0, ServerAction::SetTurn);
}

AnyRecord LuduTurns::JoinView(const State& state) {
    if (state.LastWatched) return state.LastWatched;
    return View(state, Viewer::Record());
}

ServerActionData LuduTurns::ViewOf(const State& state, int client, ServerAction action) {
    const Table& table = state.Table;
    ServerActionData view{.RoomId = state.RoomId,
                          .ClientId = table.Clients[client].clientId,
                          .Turn = table.Clients[state.ClientTurn].clientId,
                          .ServerAction = action,
                          .SnL = table.SnakesAndLadders,
                          .IsTeamMode = table.TeamMode};
    const auto add = [&](const Client& c) {
        view.AllClients.push_back({c.clientId, c.clientColor, {c.pawns.begin(), c.pawns.end()}});
    };
    add(table.Clients[client]);
    for (int i = 0; i < static_cast<int>(table.Clients.size()); ++i)
        if (i != client) add(table.Clients[i]);
    return view;
}

}  // namespace pelmix::ludu
