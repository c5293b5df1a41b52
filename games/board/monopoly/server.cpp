#include "games/board/monopoly/server.h"

#include "games/board/monopoly/descriptor.h"
#include "platform/async/random.h"
#include "protocol/game_types.h"

#include "games/board/monopoly/server_common.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::monopoly {

using namespace serving;

GameServerEntry ServerEntry() {
    return MakeServerEntry<MonopolyServer>(
        Descriptor(), RegisterRecords, {RouteOf<Net_MonopolyData>([](const Net_MonopolyData& move) {
            return MoveAddress{move.clientActionData.RoomId, move.clientActionData.ClientId};
        })});
}

// ---- Start

void MonopolyServer::Start() {
    roomId = Host().Room().room.Roomid;
    const UserIds players = Host().Room().UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; });
    if (players.size() < size_t(MinPlayers) || players.size() > size_t(MaxPlayers)) {
        Log::Error("MonopolyServer: Invalid number of players: {}", players.size());
        return CancelGame();
    }
    game.Tiles = CreateNewTiles();
    const Settings settings = Settings::Of(Host().Room().room);
    game.targetNetWorth = settings.TargetNetWorth;
    game.rounds = settings.Rounds;
    for (size_t i = 0; i < players.size(); ++i) {
        const SessionUser* user = Host().Room().GetUserById(players[i]);
        game.clients.push_back({.Id = players[i],
                                .Name = user ? std::string(user->Profile.Name) : players[i],
                                .Index = int(i),
                                .Balance = settings.StartBalance + 50 * int(i)});
    }
    Say("Game Started");
    game.clientTurn = int(game.clients.size()) - 1;
    StartStep(OpeningWait, [this] { NextClientTurn(); });
}

// ---- Sending

ServerActionDataMonopoly MonopolyServer::PackCommonData(const Client& client, ServerAction action) const {
    ServerActionDataMonopoly data;
    data.RoomId = roomId;
    data.ClientId = client.Id;
    if (!game.clients.empty()) data.Turn = game.Current().Id;
    data.ServerAction = int(action);
    for (const Client& c : game.clients) {
        data.Clients.push_back(
            {c.Id, c.Name, c.PawnPosition, c.Balance, c.PunishmentTurns, GetNetWorth(game.Tiles, c)});
    }
    data.round = game.rounds < 1 ? -1 : game.rounds - game.passedRounds;
    data.net = game.targetNetWorth;
    if (action == ServerAction::SetTurn) AddBoard(data);
    return data;
}

void MonopolyServer::AddBoard(ServerActionDataMonopoly& data) const {
    for (const auto& tile : game.Tiles) {
        data.owners.push_back(tile ? tile->Owner : "");
        data.levels.push_back(tile ? tile->Level : 0);
    }
}

void MonopolyServer::BroadcastToClient(const std::string& clientId, const ServerActionDataMonopoly& data) {
    if (HasEnded() || IsRobotId(clientId)) return;
    Host().Send(Net_MonopolyData{.serverActionData = data}, {clientId});
}

void MonopolyServer::SendToAll(ServerAction action, int about, const Fill& fill, bool spectators) {
    for (const Client& client : game.clients) {
        ServerActionDataMonopoly data = PackCommonData(client, action);
        fill(data);
        if (!data.text.empty()) _narration = data.text;
        BroadcastToClient(client.Id, data);
    }
    if (!spectators || HasEnded() || about < 0 || about >= int(game.clients.size())) return;
    SendToSpectators([&] {
        ServerActionDataMonopoly data = PackCommonData(game.clients[about], action);
        fill(data);
        return Net_MonopolyData{.serverActionData = data};
    });
}

void MonopolyServer::SendTo(const Client& client, ServerAction action, const Fill& fill) {
    ServerActionDataMonopoly data = PackCommonData(client, action);
    fill(data);
    BroadcastToClient(client.Id, data);
}

void MonopolyServer::SendMessage(const Client& client, const std::string& title, const std::string& message) {
    SendTo(client, ServerAction::ShowMessage, [&](auto& data) { data.strings = {title, message}; });
}

void MonopolyServer::UpdateGroupRent(int index, const std::string& update) {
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
Net_MonopolyData MonopolyServer::FullState(const Client& client) const {
    const Client& current = game.Current();
    const int square = current.PawnPosition;
    const bool tileOffered =
        current.TurnState == TurnState::Offered && HasTile(game.Tiles, square) && game.Tiles[square]->Owner.empty();
    const bool fineOffered = current.TurnState == TurnState::FineOffered;
    const bool answering = client.TurnState == TurnState::Answering;
    ServerAction action = ServerAction::Temporary;
    if (current.TurnState == TurnState::Choosing) action = ServerAction::SetTurn;
    if (tileOffered) action = ServerAction::OfferTile;
    if (fineOffered) action = ServerAction::OfferPayFine;
    if (current.TurnState == TurnState::Trading) action = ServerAction::TradeStart;
    if (answering) action = ServerAction::TradeOffer;
    ServerActionDataMonopoly data = PackCommonData(client, action);
    data.text = _narration;
    if (action != ServerAction::SetTurn) AddBoard(data);
    if (tileOffered) {
        const MonopolyTile& tile = *game.Tiles[square];
        data.strings = {tile.Name};
        data.ints = {square, tile.Price, tile.Rent};
    }
    if (fineOffered || action == ServerAction::TradeStart) data.strings = {current.Id};
    if (fineOffered) data.ints = {JailFine};
    if (answering) {
        data.ints = OfferInts(game.StoredOffer());
        data.strings = {current.Name};
    }
    return {.serverActionData = data};
}

AnyRecord MonopolyServer::SpectatorView() {
    if (HasEnded() || game.clients.empty()) return {};
    return FullState(game.Current());
}

// A returning player's table is rebuilt from the whole state, with every owner and level.
AnyRecord MonopolyServer::GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) {
    Client* client = game.Find(playerID);
    if (HasEnded() || !client) return lastState;
    return FullState(*client);
}

AnyRecord MonopolyServer::GetCurrentGameData() {
    if (game.clients.empty()) return {};
    return FullState(game.Current());
}

// ---- Steps

void MonopolyServer::StartStep(Duration wait, std::function<void()> then) {
    Timers().StartTimer(StepTimer, wait, [this, then = std::move(then)] {
        if (!HasEnded()) then();
    });
}

void MonopolyServer::CancelStep() {
    Timers().CancelTimer(StepTimer);
}

Duration MonopolyServer::RandomSeconds(int least, int most) {
    return std::chrono::seconds(Host().GetRandom().Next(least, most + 1));
}

// ---- Turn flow

void MonopolyServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<Net_MonopolyData>();
    if (HasEnded() || !move || game.clients.empty()) return;
    Client* client = game.Find(senderID);
    if (!client || move->clientActionData.ClientId != senderID) return;
    if (client->Index == game.clientTurn) client->ConsecutiveMissedTurns = 0;
    ProcessClientAction(move->clientActionData, *client);
}

bool MonopolyServer::InTurn(const Client& client) const {
    return client.Index == game.clientTurn && client.TurnState == TurnState::Choosing && client.InPlay();
}

void MonopolyServer::ProcessClientAction(const ClientActionDataMonopoly& action, Client& client) {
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

void MonopolyServer::RollDice(Client& client) {
    if (!InTurn(client)) return;
    client.TurnState = TurnState::Idle;
    const int die = Host().GetRandom().Next(1, 7);
    client.Rolled6 = die == 6;
    const bool passed = MovePawn(client, die);
    CancelStep();
    SendToAll(ServerAction::DiceRoll, client.Index, [&](auto& data) { data.ints = {die}; });
    if (passed) client.Balance += StartBonus;
    const int seat = client.Index;
    StartStep(die * PawnMoveTimePerTile + PawnSettleWait, [this, seat] { CheckStandingTile(seat); });
}

void MonopolyServer::NextClientTurnInternal(bool keepCurrentTurn) {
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
                StartStep(RandomSeconds(1, 2), [this, seat] {
                    const bool pay = EvaluateJailDecision(game, game.clients[seat], _aiConfig);
                    RobotAct(seat, pay ? ClientActionMonopoly::PayFine : ClientActionMonopoly::Skip);
                });
            } else {
                StartStep(FineWait, [this] { OnTurnTimeout(); });
            }
        } else {
            StartStep(JailPassWait, [this] { NextClientTurn(); });
        }
        --current.PunishmentTurns;
        return;
    }
    current.TurnState = TurnState::Choosing;
    Say("It's " + current.Id + "'s turn.");
    SendToAll(ServerAction::SetTurn, seat, [](auto&) {});
    if (IsRobotId(current.Id)) {
        StartStep(RobotTurnWait, [this, seat] { RobotTurn(seat); });
    } else {
        StartStep(TurnWait, [this] { OnTurnTimeout(); });
    }
}

void MonopolyServer::OnTurnTimeout() {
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

void MonopolyServer::RobotTurn(int seat) {
    Client& robot = game.clients[seat];
    if (!InTurn(robot)) return;
    const TurnChoice choice = ExecuteAITurn(game, robot, _aiConfig);
    switch (choice.What) {
        case TurnChoice::Sell:
            RobotAct(seat, ClientActionMonopoly::SellPlace, choice.TileIndex);
            return StartStep(RobotTurnWait, [this, seat] { RobotTurn(seat); });
        case TurnChoice::Build: return RobotAct(seat, ClientActionMonopoly::BuildAccept, choice.TileIndex);
        case TurnChoice::Roll: return RobotAct(seat, ClientActionMonopoly::RollDice);
    }
}

void MonopolyServer::RobotAct(int seat, ClientActionMonopoly action, int intData, const std::vector<int>& ints) {
    if (HasEnded()) return;
    Client& robot = game.clients[seat];
    ProcessClientAction({.RoomId = roomId,
                         .ClientId = robot.Id,
                         .ClientAction = int(action),
                         .intData = intData,
                         .ints = Array<int>(ints)},
                        robot);
}

}  // namespace pelmix::monopoly
