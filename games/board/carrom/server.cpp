#include "games/board/carrom/server.h"

#include <algorithm>
#include <cmath>

#include "games/board/carrom/descriptor.h"
#include "games/kit/server/play_off_queue.h"
#include "games/kit/server/server_entry.h"
#include "platform/async/date_time.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::carrom {
namespace {

using Turns = CarromTurns;
using namespace decimal_literals;

constexpr float RobotLeastAngle = -87, RobotMostAngle = 87, RobotLeastPower = 0.7f;
// The steps after a strike: its run to rest, the rules once the tables have replayed it, the coins they pocketed, and
// the next turn.
constexpr char RunToRest[] = "run", Rules[] = "rules", Coins[] = "coins", Next[] = "next";

float NextFloat(Random& random, float min, float max) {
    return static_cast<float>(min + (max - min) * random.NextDouble());
}

const Client* ClientOf(const Match& match, const std::string& userId) {
    const auto found = std::ranges::find(match.Clients, userId, &Client::ClientId);
    return found == match.Clients.end() ? nullptr : &*found;
}

ServerActionData PackCommonData(const Match& match, const std::vector<Client>& clients, int turn, const Client& client,
                                CaromServerAction action) {
    ServerActionData data{.RoomId = match.RoomId,
                          .ClientId = client.ClientId,
                          .Turn = clients[turn].ClientId,
                          .GameMode = match.Mode,
                          .ServerAction = action};
    for (const Client& player : clients) {
        data.Clients.push_back({.id = player.ClientId,
                                .name = player.ClientId,
                                .team = player.Team,
                                .rotation = static_cast<float>(player.Rotation),
                                .score = player.Score});
    }
    return data;
}

ServerActionData PackCommonData(const Match& match, const Client& client, CaromServerAction action) {
    return PackCommonData(match, match.Clients, match.TurnIndex(), client, action);
}

ServerActionData CoinsUpdate(const Match& match, const Client& client) {
    ServerActionData data = PackCommonData(match, client, CaromServerAction::UpdateCoins);
    data.Coins = CoinsOf(*match.Board);
    return data;
}

// The open turn, as `viewer` sees it; nothing between turns.
std::optional<AnyRecord> OpenTurn(const Match& match, const Client& viewer) {
    const Client& holder = match.Clients[match.TurnIndex()];
    if (holder.TurnState != 1) return std::nullopt;
    ServerActionData turn = PackCommonData(match, viewer, CaromServerAction::SetTurn);
    turn.StrikePosition = holder.StrikerPosition;
    return turn;
}

MoveOutcome Ending(Turns::State& state, int winnerTeam) {
    Match& match = state.Match;
    UserIds winners, losers;
    for (const Client& client : match.Clients)
        (client.Team == winnerTeam ? winners : losers).push_back(client.ClientId);
    if (winners.empty()) return MoveOutcome::Cancelled();
    match.ClientTurn = 0;
    state.Showing = {.Action = CaromServerAction::GameEnded, .IntData = winnerTeam};
    return MoveOutcome::Over(winners, losers);
}

// The turn goes to the next seat, unless the game is won.
MoveOutcome NextClientTurn(Turns::State& state) {
    Match& match = state.Match;
    if (const std::optional<int> winner = Winner(match)) return Ending(state, *winner);
    for (Client& client : match.Clients) client.TurnState = 0;
    if (++match.ClientTurn >= static_cast<int>(match.Clients.size())) match.ClientTurn = 0;
    match.Clients[match.ClientTurn].TurnState = 1;
    Coin& striker = match.Board->Striker;
    striker.Entity.IsFrozen = false;
    striker.Pocketed = false;
    return MoveOutcome::Moved();
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<CarromServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_CaromData::clientActionData, &ClientActionData::RoomId, &ClientActionData::ClientId),
         RouteBy(&ClientActionData::RoomId, &ClientActionData::ClientId)});
}

std::optional<Turns::State> Turns::Start(const TurnStart& start) {
    if (start.Players.size() == 3) return std::nullopt;
    UserIds players = start.Players;
    std::ranges::stable_sort(players, {}, [&](const std::string& id) { return start.Room.GetUserById(id)->SeatIndex; });
    const Settings settings = Settings::Of(start.Room.room);
    State state{.Match = NewMatch(players, settings.Mode, settings.TargetScore), .Order = players};
    state.Match.RoomId = start.Room.room.Roomid;
    state.Match.ClientTurn = static_cast<int>(state.Match.Clients.size()) - 1;
    return state;
}

MoveOutcome Turns::Opening(State&) {
    return MoveOutcome::Paused(FromSeconds(FirstTurnDelay), /*shown=*/true);
}

MoveOutcome Turns::AfterPause(State& state, Random&) {
    return NextClientTurn(state);
}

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

std::optional<Turns::Move> Turns::RobotMove(const State& state, Random& random) {
    const Match& match = state.Match;
    const Client& robot = match.Clients[match.TurnIndex()];
    // Its three numbers are drawn in this order.
    ClientActionData strike{.RoomId = match.RoomId, .ClientId = robot.ClientId};
    strike.StrikeAngle = NextFloat(random, RobotLeastAngle, RobotMostAngle);
    strike.StrikePos = NextFloat(random, -StrikerReach, StrikerReach);
    strike.StrikePower = NextFloat(random, RobotLeastPower, 1) * MostPower;
    return strike;
}

MoveOutcome Turns::Apply(State& state, const Mover& mover, const Move& data) {
    Match& match = state.Match;
    // A person's turn whose time ran out passes on; a robot strikes.
    if (mover.OnBehalf && !IsRobotId(mover.Id)) return NextClientTurn(state);
    if (data.ClientAction != CaromClientAction::Strike || std::string_view(data.ClientId) != mover.Id) {
        return MoveOutcome::Dropped();
    }
    const Client* found = ClientOf(match, std::string(data.ClientId));
    if (!found || found->Index != match.ClientTurn || found->TurnState != 1) return MoveOutcome::Dropped();
    // Numbers that no table sends are refused while the turn runs on; the rest is held to what a table can send.
    if (!std::isfinite(data.StrikePos) || !std::isfinite(data.StrikeAngle) || !std::isfinite(data.StrikePower)) {
        return MoveOutcome::Dropped();
    }
    Client& client = match.Clients[found->Index];
    client.TurnState = 2;
    const BoardStrike strike = StrikeInBoardTerms(client.Index, static_cast<int>(match.Clients.size()), data.StrikePos,
                                                  data.StrikeAngle, data.StrikePower);
    match.Board->Strike(strike.Position, strike.Angle, strike.Power);
    state.Showing = {.Action = CaromServerAction::Strike, .Strike = strike};
    return MoveOutcome::ShownOnly().StoppingClock().ThenOffQueue(RunToRest);
}

int Turns::PlayToRest(CarromPhysics& board) {
    StrikeRun run(board);
    try {
        while (run.Advance(MostSteps)) {
        }
        if (run.Steps() >= MostSteps)
            Log::Warning("[CarromServer] A strike ran {} steps; its coins are stopped", run.Steps());
    } catch (const DecimalError& error) {
        Log::Warning("[CarromServer] A strike stopped after {} steps: {}", run.Steps(), error.what());
        run.Stop();
    }
    return run.Steps();
}

Turns::Run Turns::OffQueue(State& state, const std::string&) {
    auto board = std::make_shared<std::unique_ptr<CarromPhysics>>(HandOff(state.Match.Board));
    return [board]() -> std::function<MoveOutcome(State&)> {
        const int steps = PlayToRest(**board);
        return [board, steps](State& played) {
            played.Match.Board = std::move(*board);
            played.LastSteps = steps;
            const int batches = steps / Batch;
            // The tables replay one step a frame after a lead-in of two seconds.
            const float replay = static_cast<float>(steps - batches) / 30.0f * 0.5f + 2.0f;
            return MoveOutcome::Noted().Then(Rules, FromSeconds(replay));
        };
    };
}

MoveOutcome Turns::Step(State& state, const std::string& key, Random&) {
    Match& match = state.Match;
    if (key == Next) return NextClientTurn(state);
    if (key == Coins) {
        state.Showing = {};
        return MoveOutcome::ShownOnly();
    }
    const int striker = match.TurnIndex();
    std::optional<Shown> highlight;
    state.Pocketed = PenalizePlayers(match, striker, [&](int hole) {
        highlight = Shown{.Action = CaromServerAction::HighlightHole,
                          .IntData = hole,
                          .Clients = match.Clients,
                          .ClientTurn = match.TurnIndex()};
    });
    const Duration after = FromSeconds(AfterRulesSeconds);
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

AnyRecord Turns::View(const State& state, const Viewer& viewer) {
    const Match& match = state.Match;
    if (viewer.What == Viewer::Kind::Record) return JoinView(state);
    const Client* client = viewer.What == Viewer::Kind::Player ? ClientOf(match, viewer.UserId) : &match.Clients[0];
    const Shown& shown = state.Showing;
    switch (shown.Action) {
        case CaromServerAction::UpdateCoins: return CoinsUpdate(match, *client);
        case CaromServerAction::SetTurn: return *OpenTurn(match, *client);
        case CaromServerAction::Strike: {
            ServerActionData record = PackCommonData(match, *client, shown.Action);
            record.StrikeAngle = shown.Strike.Angle;
            record.StrikePower = shown.Strike.Power;
            record.StrikePosition = shown.Strike.Position;
            return record;
        }
        case CaromServerAction::HighlightHole: {
            const Client& then = shown.Clients[client->Index];
            ServerActionData record = PackCommonData(match, shown.Clients, shown.ClientTurn, then, shown.Action);
            record.intData = HoleAsSeen(shown.IntData, then.Rotation);
            return record;
        }
        default: {
            ServerActionData record = PackCommonData(match, *client, shown.Action);
            record.intData = shown.IntData;
            return record;
        }
    }
}

AnyRecord Turns::JoinView(const State& state) {
    return CoinsUpdate(state.Match, state.Match.Clients[0]);
}

std::optional<AnyRecord> Turns::ReturnView(const State& state, const std::string& player) {
    const Client* client = ClientOf(state.Match, player);
    if (!client) return std::nullopt;
    return CoinsUpdate(state.Match, *client);
}

std::optional<AnyRecord> Turns::ReturnNotice(const State& state, const std::string& player) {
    const Client* client = ClientOf(state.Match, player);
    if (!client || IsRobotId(player)) return std::nullopt;
    return OpenTurn(state.Match, *client);
}

std::optional<AnyRecord> Turns::JoinNotice(const State& state) {
    return OpenTurn(state.Match, state.Match.Clients[0]);
}

}  // namespace pelmix::carrom
