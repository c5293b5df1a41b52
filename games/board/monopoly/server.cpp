#include "games/board/monopoly/server.h"

#include <utility>

#include "games/board/monopoly/play.h"

#include "games/board/monopoly/descriptor.h"
#include "platform/async/random.h"
#include "protocol/game_types.h"

#include "games/board/monopoly/server_common.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::monopoly {

using namespace serving;

GameServerEntry ServerEntry() {
    return MakeServerEntry<MonopolyServer>(
        Descriptor(), RegisterRecords,
        {RouteBy(&Net_MonopolyData::clientActionData, &ClientActionDataMonopoly::RoomId,
                 &ClientActionDataMonopoly::ClientId)});
}

// ---- The rules' face to the kit

std::optional<MonopolyTurns::State> MonopolyTurns::Start(const TurnStart& start) {
    State state{.RoomId = start.Room.room.Roomid};
    Game& game = state.Board;
    game.Tiles = CreateNewTiles();
    const Settings settings = Settings::Of(start.Room.room);
    game.targetNetWorth = settings.TargetNetWorth;
    game.rounds = settings.Rounds;
    for (size_t i = 0; i < start.Players.size(); ++i) {
        const std::string& id = start.Players[i];
        const SessionUser* user = start.Room.GetUserById(id);
        game.clients.push_back({.Id = id,
                                .Name = user ? std::string(user->Profile.Name) : id,
                                .Index = int(i),
                                .Balance = settings.StartBalance + 50 * int(i)});
    }
    Say("Game Started");
    game.clientTurn = int(game.clients.size()) - 1;
    return state;
}

MoveOutcome MonopolyTurns::Opening(State& state) {
    state.Step = Next::NextTurn;
    return MoveOutcome::Noted().Then(StepTimer, OpeningWait);
}

MoveOutcome MonopolyTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    Game& game = state.Board;
    Client* client = game.Find(mover.Id);
    if (game.clients.empty() || !client || move.clientActionData.ClientId != mover.Id) return MoveOutcome::Dropped();
    MonopolyPlay play(state, chance);
    if (!mover.OnBehalf && client->Index == game.clientTurn) client->ConsecutiveMissedTurns = 0;
    play.ProcessClientAction(move.clientActionData, *client);
    return std::move(play).Outcome();
}

MoveOutcome MonopolyTurns::Step(State& state, const std::string&, Random& chance) {
    MonopolyPlay play(state, chance);
    const int seat = state.Seat;
    Game& game = state.Board;
    switch (std::exchange(state.Step, Next::None)) {
        case Next::None: break;
        case Next::NextTurn: play.NextClientTurn(); break;
        case Next::TurnTimeout: play.OnTurnTimeout(); break;
        case Next::Landing: play.CheckStandingTile(seat); break;
        case Next::RobotTurn: play.RobotTurn(seat); break;
        case Next::RobotFine: {
            const bool pay = EvaluateJailDecision(game, game.clients[seat], state.Robots);
            play.RobotAct(seat, pay ? ClientActionMonopoly::PayFine : ClientActionMonopoly::Skip);
            break;
        }
        case Next::RobotBuy: {
            const bool buy = EvaluateBuyDecision(game, game.clients[seat], state.Square);
            play.RobotAct(seat, buy ? ClientActionMonopoly::BuyPlace : ClientActionMonopoly::Skip);
            break;
        }
        case Next::TradeTimeout: play.EndTradeInternal(TradeCancelled); break;
        case Next::RobotOffer: play.RobotOffer(seat); break;
        case Next::RobotAnswer: {
            const bool accept = AcceptsOffer(game.StoredOffer());
            play.RobotAct(seat, accept ? ClientActionMonopoly::TradeAccept : ClientActionMonopoly::Skip);
            break;
        }
        case Next::AnswerTimeout: play.AnswerTimeout(seat); break;
    }
    return std::move(play).Outcome();
}

MoveOutcome MonopolyTurns::OnExit(State& state, const std::string& player, Random& chance) {
    return Played<MonopolyPlay>(state, chance, &MonopolyPlay::Exit, player);
}

UserIds MonopolyTurns::Voters(const State& state) {
    UserIds voters;
    for (const Client& client : state.Board.clients) {
        if (client.InPlay()) voters.push_back(client.Id);
    }
    return voters;
}

AnyRecord MonopolyTurns::View(const State& state, const Viewer& viewer) {
    const Game& game = state.Board;
    if (game.clients.empty()) return {};
    const Client* client = viewer.What == Viewer::Kind::Player ? game.Find(viewer.UserId) : nullptr;
    return MonopolyLook(state).FullState(client ? *client : game.Current());
}

std::optional<AnyRecord> MonopolyTurns::ReturnView(const State& state, const std::string& player) {
    if (!state.Board.Find(player)) return std::nullopt;
    return View(state, Viewer::Player(player));
}

// ---- Sending

ServerActionDataMonopoly MonopolyLook::PackCommonData(const Client& client, ServerAction action) const {
    ServerActionDataMonopoly data;
    data.RoomId = _seen.RoomId;
    data.ClientId = client.Id;
    if (!_seen.Board.clients.empty()) data.Turn = _seen.Board.Current().Id;
    data.ServerAction = int(action);
    for (const Client& c : _seen.Board.clients) {
        data.Clients.push_back(
            {c.Id, c.Name, c.PawnPosition, c.Balance, c.PunishmentTurns, GetNetWorth(_seen.Board.Tiles, c)});
    }
    data.round = _seen.Board.rounds < 1 ? -1 : _seen.Board.rounds - _seen.Board.passedRounds;
    data.net = _seen.Board.targetNetWorth;
    if (action == ServerAction::SetTurn) AddBoard(data);
    return data;
}

void MonopolyLook::AddBoard(ServerActionDataMonopoly& data) const {
    for (const auto& tile : _seen.Board.Tiles) {
        data.owners.push_back(tile ? tile->Owner : "");
        data.levels.push_back(tile ? tile->Level : 0);
    }
}

void MonopolyPlay::BroadcastToClient(const std::string& clientId, const ServerActionDataMonopoly& data) {
    if (HasEnded() || IsRobotId(clientId)) return;
    _play.Told();
    _state.Table->Tell(clientId, Net_MonopolyData{.serverActionData = data});
}

void MonopolyPlay::SendToSpectators(const std::function<AnyRecord()>& record) {
    _play.Told();
    _state.Table->TellSpectators(record);
}

void MonopolyPlay::SendToAll(ServerAction action, int about, const Fill& fill, bool spectators) {
    for (const Client& client : game.clients) {
        ServerActionDataMonopoly data = PackCommonData(client, action);
        fill(data);
        if (!data.text.empty()) _state.Narration = data.text;
        BroadcastToClient(client.Id, data);
    }
    if (!spectators || HasEnded() || about < 0 || about >= int(game.clients.size())) return;
    SendToSpectators([&] {
        ServerActionDataMonopoly data = PackCommonData(game.clients[about], action);
        fill(data);
        return Net_MonopolyData{.serverActionData = data};
    });
}

void MonopolyPlay::SendTo(const Client& client, ServerAction action, const Fill& fill) {
    ServerActionDataMonopoly data = PackCommonData(client, action);
    fill(data);
    BroadcastToClient(client.Id, data);
}

void MonopolyPlay::SendMessage(const Client& client, const std::string& title, const std::string& message) {
    SendTo(client, ServerAction::ShowMessage, [&](auto& data) { data.strings = {title, message}; });
}

void MonopolyPlay::UpdateGroupRent(int index, const std::string& update) {
    const std::vector<int> group = GroupOf(game.Tiles, index);
    Array<int> ints(group);
    for (int i : group) ints.push_back(CalculateRent(game.Tiles, i, 0));
    SendToAll(ServerAction::UpdateRents, game.clientTurn, [&](auto& data) {
        data.ints = ints;
        if (!update.empty()) data.text = update;
    });
}

// The whole board; the turn's choices only while they are open, so that a table that comes back in the middle of a
// walk offers nothing that the server would ignore, and one that comes back to an offered tile or fine, a trade of
// his own or an offer to answer can still take it up.
Net_MonopolyData MonopolyLook::FullState(const Client& client) const {
    const Client& current = _seen.Board.Current();
    const int square = current.PawnPosition;
    const bool tileOffered = current.TurnState == TurnState::Offered && HasTile(_seen.Board.Tiles, square) &&
                             _seen.Board.Tiles[square]->Owner.empty();
    const bool fineOffered = current.TurnState == TurnState::FineOffered;
    const bool answering = client.TurnState == TurnState::Answering;
    ServerAction action = ServerAction::Temporary;
    if (current.TurnState == TurnState::Choosing) action = ServerAction::SetTurn;
    if (tileOffered) action = ServerAction::OfferTile;
    if (fineOffered) action = ServerAction::OfferPayFine;
    if (current.TurnState == TurnState::Trading) action = ServerAction::TradeStart;
    if (answering) action = ServerAction::TradeOffer;
    ServerActionDataMonopoly data = PackCommonData(client, action);
    data.text = _seen.Narration;
    if (action != ServerAction::SetTurn) AddBoard(data);
    if (tileOffered) {
        const MonopolyTile& tile = *_seen.Board.Tiles[square];
        data.strings = {tile.Name};
        data.ints = {square, tile.Price, tile.Rent};
    }
    if (fineOffered || action == ServerAction::TradeStart) data.strings = {current.Id};
    if (fineOffered) data.ints = {JailFine};
    if (answering) {
        data.ints = OfferInts(_seen.Board.StoredOffer());
        data.strings = {current.Name};
    }
    return {.serverActionData = data};
}

// ---- Steps

void MonopolyPlay::StartStep(Duration wait, Next next, int seat, int square) {
    _state.Step = next;
    _state.Seat = seat;
    _state.Square = square;
    _play.After(StepTimer, wait);
}

void MonopolyPlay::CancelStep() {
    _state.Step = Next::None;
    _play.CallOff(StepTimer);
}

Duration MonopolyPlay::RandomSeconds(int least, int most) {
    return std::chrono::seconds(_chance.Next(least, most + 1));
}

// ---- Turn flow

bool MonopolyPlay::InTurn(const Client& client) const {
    return client.Index == game.clientTurn && client.TurnState == TurnState::Choosing && client.InPlay();
}

void MonopolyPlay::ProcessClientAction(const ClientActionDataMonopoly& action, Client& client) {
    if (HasEnded()) return;
    switch (ClientActionMonopoly(action.ClientAction)) {
        case ClientActionMonopoly::RollDice: return RollDice(client);
        case ClientActionMonopoly::BuyPlace: return BuyPlace(client);
        case ClientActionMonopoly::Skip:
            if (!client.InPlay()) return;
            if (client.TurnState == TurnState::Offered || client.TurnState == TurnState::FineOffered) {
                if (client.Index != game.clientTurn) return;
                CancelStep();
                return NextClientTurn();
            }
            if (client.TurnState == TurnState::Trading && client.Index == game.clientTurn) {
                client.TurnState = TurnState::Idle;
                return EndTradeInternal(P(client.Index) + "تبادل را رد کرد.");
            }
            if (client.TurnState == TurnState::Answering) {
                client.TurnState = TurnState::Idle;
                return EndTradeInternal(OfferRefused);
            }
            return;
        case ClientActionMonopoly::SellPlace: return SellPlace(client, action.intData);
        case ClientActionMonopoly::ProceedSellPlace: return ProceedSellPlace(client, action.intData);
        case ClientActionMonopoly::PayFine: return PayFine(client);
        case ClientActionMonopoly::Build: return Build(client, action.intData);
        case ClientActionMonopoly::ProceedBuild: return ProceedBuild(client);
        case ClientActionMonopoly::BuildAccept: return BuildAccept(client, action.intData);
        case ClientActionMonopoly::TradeGetPlayerProperties: return TradeGetPlayerProperties(client, action.intData);
        case ClientActionMonopoly::TradeSendOffer: return TradeSendOffer(client, action.ints);
        case ClientActionMonopoly::TradeAccept: return TradeAccept(client);
        // The shortcut to the trade tile let a player walk away from rent and drop a running step: never served.
        case ClientActionMonopoly::CheatGoToTrade: return;
    }
}

void MonopolyPlay::RollDice(Client& client) {
    if (!InTurn(client)) return;
    client.TurnState = TurnState::Idle;
    const int die = _chance.Next(1, 7);
    client.Rolled6 = die == 6;
    const bool passed = MovePawn(client, die);
    CancelStep();
    SendToAll(ServerAction::DiceRoll, client.Index, [&](auto& data) { data.ints = {die}; });
    if (passed) client.Balance += StartBonus;
    const int seat = client.Index;
    StartStep(die * PawnMoveTimePerTile + PawnSettleWait, Next::Landing, seat);
}

void MonopolyPlay::NextClientTurnInternal(bool keepCurrentTurn) {
    if (HasEnded() || game.clients.empty() || CheckForGameEnd()) return;
    CheckForBankruptcy();
    // With fewer than two left in play nobody can take a turn worth playing.
    if (game.InPlayCount() < 2 && CheckForGameEnd()) return;
    for (Client& client : game.clients) client.TurnState = TurnState::Idle;
    if ((!keepCurrentTurn && !game.Current().Rolled6) || !game.Current().InPlay()) {
        do {
            if (++game.clientTurn == int(game.clients.size())) {
                game.clientTurn = 0;
                ++game.passedRounds;
            }
        } while (!game.Current().InPlay());
    }
    Client& current = game.Current();
    current.Rolled6 = false;
    const int seat = current.Index;
    if (current.PunishmentTurns > 0) {
        if (current.Balance >= JailFine && current.PunishmentTurns == JailTurns) {
            SendToAll(
                ServerAction::OfferPayFine, seat,
                [&](auto& data) {
                    data.ints = {JailFine};
                    data.strings = {current.Id};
                },
                false);
            current.TurnState = TurnState::FineOffered;
            if (IsRobotId(current.Id)) {
                StartStep(RandomSeconds(1, 2), Next::RobotFine, seat);
            } else {
                StartStep(FineWait, Next::TurnTimeout);
            }
        } else {
            StartStep(JailPassWait, Next::NextTurn);
        }
        --current.PunishmentTurns;
        return;
    }
    current.TurnState = TurnState::Choosing;
    Say("It's " + current.Id + "'s turn.");
    SendToAll(ServerAction::SetTurn, seat, [](auto&) {});
    if (IsRobotId(current.Id)) {
        StartStep(RobotTurnWait, Next::RobotTurn, seat);
    } else {
        StartStep(TurnWait, Next::TurnTimeout);
    }
}

void MonopolyPlay::OnTurnTimeout() {
    if (HasEnded() || game.clients.empty()) return;
    Client& current = game.Current();
    ++current.ConsecutiveMissedTurns;
    Say("Client " + current.Id + " missed turn. Count: " + std::to_string(current.ConsecutiveMissedTurns));
    if (current.ConsecutiveMissedTurns >= MissedTurnsToLeave) {
        Say("Disposing client " + current.Id + " due to inactivity.");
        DisposeClientInternal(current.Id);
        if (HasEnded()) return;
    }
    NextClientTurn();
}

// ---- Robots

void MonopolyPlay::RobotTurn(int seat) {
    Client& robot = game.clients[seat];
    if (!InTurn(robot)) return;
    const TurnChoice choice = ExecuteAITurn(game, robot, _state.Robots);
    switch (choice.What) {
        case TurnChoice::Sell:
            RobotAct(seat, ClientActionMonopoly::SellPlace, choice.TileIndex);
            return StartStep(RobotTurnWait, Next::RobotTurn, seat);
        case TurnChoice::Build: return RobotAct(seat, ClientActionMonopoly::BuildAccept, choice.TileIndex);
        case TurnChoice::Roll: return RobotAct(seat, ClientActionMonopoly::RollDice);
    }
}

void MonopolyPlay::RobotAct(int seat, ClientActionMonopoly action, int intData, const std::vector<int>& ints) {
    if (HasEnded()) return;
    Client& robot = game.clients[seat];
    ProcessClientAction({.RoomId = _state.RoomId,
                         .ClientId = robot.Id,
                         .ClientAction = int(action),
                         .intData = intData,
                         .ints = Array<int>(ints)},
                        robot);
}

}  // namespace pelmix::monopoly
