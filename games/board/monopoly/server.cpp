#include "games/board/monopoly/server.h"

#include <algorithm>
#include <set>

#include "games/board/monopoly/descriptor.h"
#include "platform/async/random.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::monopoly {
namespace {

using namespace std::chrono_literals;

constexpr Duration OpeningWait = 500ms;
constexpr Duration TurnWait = 30s;
constexpr Duration FineWait = 10s;
constexpr Duration JailPassWait = 1s;
constexpr Duration RobotTurnWait = 1500ms;
constexpr Duration OfferWait = 10s;
constexpr Duration AfterLandingWait = 1s;
constexpr Duration AfterBuyWait = 2s;
constexpr Duration MoveCardWait = 500ms;
constexpr Duration TradeWait = 30s;
constexpr Duration AnswerWait = 20s;
constexpr Duration AfterTradeWait = 2s;
constexpr Duration AfterTradeEndWait = 1s;
constexpr Duration PawnMoveTimePerTile = 300ms;
constexpr Duration PawnSettleWait = 3s;
constexpr int MissedTurnsToLeave = 3;
constexpr char StepTimer[] = "step";

constexpr char WarningTitle[] = "اخطار";
constexpr char NoCashToBuy[] = "شما پول کافی برای خرید این منطقه را ندارید!";
constexpr char NothingToBuild[] =
    "شما ملکی برای ساخت خانه ندارید. برای ساخت خانه در یک ملک، باید تمام ملک های همرنگ آن را داشته باشید.";
constexpr char NotBuildable[] =
    "این ملک قابل ساخت نیست. برای ساخت خانه در یک ملک باید همه ملک های همرنگ آن را داشته باشید";
constexpr char NoCashToBuild[] = "شما پول کافی برای ساخت خانه در این ملک را ندارید!";
constexpr char TradeCancelled[] = "تبادل کنسل شد!";
constexpr char OfferRefused[] = "پیشنهاد رد شد!";
constexpr char AnswerTimedOut[] = "زمان پاسخگویی به پیشنهاد به پایان رسید!";
constexpr char TraderLeft[] = "بازیکن از بازی خارج شد، تبادل لغو شد!";

std::string P(int seat) {
    return "<P" + std::to_string(seat) + ">";
}

void Say(const std::string& message) {
    Log::Info("MonopolyServer | {}", message);
}

}  // namespace

GameServerEntry ServerEntry() {
    return {
        .Game = Descriptor(),
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOf<Net_MonopolyData>([](const Net_MonopolyData& move) {
            return MoveAddress{move.clientActionData.RoomId, move.clientActionData.ClientId};
        })},
        .Create = [] { return std::make_unique<MonopolyServer>(); },
    };
}

// ---- Start

void MonopolyServer::Start() {
    IsDisposed = false;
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
    if (action == ServerAction::SetTurn) {
        for (const auto& tile : game.Tiles) {
            data.owners.push_back(tile ? tile->Owner : "");
            data.levels.push_back(tile ? tile->Level : 0);
        }
    }
    return data;
}

void MonopolyServer::BroadcastToClient(const std::string& clientId, const ServerActionDataMonopoly& data) {
    if (IsDisposed || IsRobotId(clientId)) return;
    Host().Send(Net_MonopolyData{.serverActionData = data}, {clientId});
}

void MonopolyServer::SendToAll(ServerAction action, int about, const Fill& fill, bool spectators) {
    for (const Client& client : game.clients) {
        ServerActionDataMonopoly data = PackCommonData(client, action);
        fill(data);
        BroadcastToClient(client.Id, data);
    }
    if (!spectators || IsDisposed || about < 0 || about >= int(game.clients.size())) return;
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

Net_MonopolyData MonopolyServer::FullState(const Client& client) const {
    return {.serverActionData = PackCommonData(client, ServerAction::SetTurn)};
}

AnyRecord MonopolyServer::SpectatorView() {
    if (IsDisposed || game.clients.empty()) return {};
    return FullState(game.Current());
}

// A returning player's table is rebuilt from the whole state, with every owner and level.
AnyRecord MonopolyServer::GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) {
    Client* client = game.Find(playerID);
    if (IsDisposed || !client) return lastState;
    return FullState(*client);
}

AnyRecord MonopolyServer::GetCurrentGameData() {
    if (game.clients.empty()) return {};
    return FullState(game.Current());
}

// ---- Steps

void MonopolyServer::StartStep(Duration wait, std::function<void()> then) {
    Timers().StartTimer(StepTimer, wait, [this, then = std::move(then)] {
        if (!IsDisposed) then();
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
    if (IsDisposed || !move || game.clients.empty()) return;
    Client* client = game.Find(senderID);
    if (!client || move->clientActionData.ClientId != senderID) return;
    if (client->Index == game.clientTurn) client->ConsecutiveMissedTurns = 0;
    ProcessClientAction(move->clientActionData, *client);
}

bool MonopolyServer::InTurn(const Client& client) const {
    return client.Index == game.clientTurn && client.TurnState == TurnState::Choosing && client.InPlay();
}

void MonopolyServer::ProcessClientAction(const ClientActionDataMonopoly& action, Client& client) {
    if (IsDisposed) return;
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
    if (IsDisposed || game.clients.empty() || CheckForGameEnd()) return;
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
    if (IsDisposed || game.clients.empty()) return;
    Client& current = game.Current();
    ++current.ConsecutiveMissedTurns;
    Say("Client " + current.Id + " missed turn. Count: " + std::to_string(current.ConsecutiveMissedTurns));
    if (current.ConsecutiveMissedTurns >= MissedTurnsToLeave) {
        Say("Disposing client " + current.Id + " due to inactivity.");
        DisposeClientInternal(current.Id);
        if (IsDisposed) return;
    }
    NextClientTurn();
}

// ---- Property

void MonopolyServer::BuyPlace(Client& client) {
    if (client.Index != game.clientTurn || client.TurnState != TurnState::Offered || !client.InPlay()) return;
    client.TurnState = TurnState::Idle;
    const int index = client.PawnPosition;
    if (!HasTile(game.Tiles, index) || !game.Tiles[index]->Owner.empty()) return;
    MonopolyTile& tile = *game.Tiles[index];
    if (client.Balance < tile.Price) {
        // A robot's answer took the place of the offer's timer.
        if (IsRobotId(client.Id)) return StartStep(AfterLandingWait, [this] { NextClientTurn(); });
        return SendMessage(client, WarningTitle, NoCashToBuy);
    }
    client.Balance -= tile.Price;
    tile.Owner = client.Id;
    const std::string text =
        P(client.Index) + " منطقه " + tile.Name + " را به قیمت " + std::to_string(tile.Price) + "$ خرید.";
    const auto fill = [&](ServerActionDataMonopoly& data) {
        data.ints = {index, tile.Price, tile.Rent};
        data.strings = {client.Id, tile.Name};
        data.text = text;
        data.sfx = "b";
    };
    SendToAll(ServerAction::UpdateTile, client.Index, fill, false);
    UpdateGroupRent(index);
    SendToSpectators([&] {
        ServerActionDataMonopoly data = PackCommonData(client, ServerAction::UpdateTile);
        fill(data);
        return Net_MonopolyData{.serverActionData = data};
    });
    StartStep(AfterBuyWait, [this] { NextClientTurn(); });
}

void MonopolyServer::ProceedSellPlace(Client& client, int index) {
    if (!InTurn(client) || !HasTile(game.Tiles, index)) return;
    const MonopolyTile& tile = *game.Tiles[index];
    SendTo(client, ServerAction::ShowSellPanel, [&](auto& data) {
        data.ints = {index, SellPanelPrice(tile), CalculateRent(game.Tiles, index, 0)};
        data.strings = {tile.Name};
    });
}

void MonopolyServer::SellPlace(Client& client, int index) {
    if (!InTurn(client) || !HasTile(game.Tiles, index) || game.Tiles[index]->Owner != client.Id) return;
    MonopolyTile& tile = *game.Tiles[index];
    const int price = SalePrice(tile);
    tile.Owner.clear();
    tile.Level = 0;
    client.Balance += price;
    UpdateGroupRent(index);
    const std::string text =
        P(client.Index) + " منطقه " + tile.Name + " را به قیمت " + std::to_string(price) + "$ فروخت.";
    SendToAll(ServerAction::UpdateTile, client.Index, [&](auto& data) {
        data.ints = {index, tile.Price, tile.Rent};
        data.strings = {Text(), tile.Name};
        data.text = text;
        data.sfx = "b";
    });
}

void MonopolyServer::ProceedBuild(Client& client) {
    if (!InTurn(client)) return;
    const std::vector<int> tiles = GetUpgradableTiles(game.Tiles, client.Id);
    if (tiles.empty()) return SendMessage(client, WarningTitle, NothingToBuild);
    SendTo(client, ServerAction::ProceedBuild, [&](auto& data) { data.ints = tiles; });
}

void MonopolyServer::Build(Client& client, int index) {
    if (!InTurn(client) || !HasTile(game.Tiles, index) || game.Tiles[index]->Owner != client.Id) return;
    if (std::ranges::count(GetUpgradableTiles(game.Tiles, client.Id), index) == 0)
        return SendMessage(client, WarningTitle, NotBuildable);
    const MonopolyTile& tile = *game.Tiles[index];
    SendTo(client, ServerAction::BuildAccept, [&](auto& data) {
        data.ints = {index, tile.UpgradeCost, CalculateRent(game.Tiles, index, 1), CalculateRent(game.Tiles, index, 0)};
        data.strings = {tile.Name};
    });
}

void MonopolyServer::BuildAccept(Client& client, int index) {
    if (!InTurn(client) || !HasTile(game.Tiles, index) || game.Tiles[index]->Owner != client.Id) return;
    MonopolyTile& tile = *game.Tiles[index];
    const bool robot = IsRobotId(client.Id);
    const char* refusal = std::ranges::count(GetUpgradableTiles(game.Tiles, client.Id), index) == 0 ? NotBuildable
                          : client.Balance < tile.UpgradeCost                                       ? NoCashToBuild
                                                                                                    : nullptr;
    if (refusal) {
        if (robot) return StartStep(RobotTurnWait, [this] { NextClientTurn(); });
        return SendMessage(client, WarningTitle, refusal);
    }
    client.Balance -= tile.UpgradeCost;
    ++tile.Level;
    UpdateGroupRent(index, P(client.Index) + " در منطقه " + tile.Name + " خانه ساخت.");
    if (robot) {
        const int seat = client.Index;
        StartStep(RobotTurnWait, [this, seat] { RobotTurn(seat); });
    }
}

void MonopolyServer::PayFine(Client& client) {
    if (client.Index != game.clientTurn || client.PunishmentTurns < 1 || client.TurnState != TurnState::FineOffered ||
        client.Balance < JailFine || !client.InPlay())
        return;
    client.Balance -= JailFine;
    client.PunishmentTurns = 0;
    SendToAll(ServerAction::Temporary, client.Index, [&](auto& data) {
        data.text = P(client.Index) + " برای آزادی از زندان 150$ پرداخت.";
        data.sfx = "f";
    });
    CancelStep();
    NextClientTurnInternal(true);
}

// ---- Landing and chance

void MonopolyServer::CheckStandingTile(int seat) {
    if (IsDisposed || seat < 0 || seat >= int(game.clients.size())) return;
    Client& client = game.clients[seat];
    if (client.PawnPosition < 0) return;
    // One who left, or went bankrupt, meanwhile lands nowhere.
    if (!client.InPlay() || seat != game.clientTurn) return NextClientTurn();
    const int index = client.PawnPosition;
    if (HasTile(game.Tiles, index)) {
        MonopolyTile& tile = *game.Tiles[index];
        if (!tile.Owner.empty() && tile.Owner != client.Id) {
            Client* owner = game.Find(tile.Owner);
            const int rent = CalculateRent(game.Tiles, index, 0);
            client.Balance -= rent;
            if (owner) owner->Balance += rent;
            const int ownerSeat = owner ? owner->Index : 0;
            SendToAll(ServerAction::Temporary, seat, [&](auto& data) {
                data.text = P(seat) + " برای اجاره " + std::to_string(rent) + "$ به " + P(ownerSeat) + " پرداخت کرد.";
                data.sfx = "r";
            });
            return StartStep(AfterLandingWait, [this] { NextClientTurn(); });
        }
        if (tile.Owner == client.Id) return StartStep(AfterLandingWait, [this] { NextClientTurn(); });
        if (client.Balance < tile.Price) return NextClientTurn();
        StartStep(OfferWait, [this] { OnTurnTimeout(); });
        client.TurnState = TurnState::Offered;
        SendToAll(ServerAction::OfferTile, seat, [&](auto& data) {
            data.strings = {tile.Name};
            data.ints = {index, tile.Price, tile.Rent};
        });
        if (IsRobotId(client.Id)) {
            StartStep(RandomSeconds(2, 3), [this, seat, index] {
                const bool buy = EvaluateBuyDecision(game, game.clients[seat], index);
                RobotAct(seat, buy ? ClientActionMonopoly::BuyPlace : ClientActionMonopoly::Skip);
            });
        }
        return;
    }
    if (index == JailTile) return SendToJail(client, false);
    if (index == ChanceTile) return HandleChanceCard(client);
    if (index == TradeTile && !TilesOwnedBy(game.Tiles, client.Id).empty()) return OpenTrade(client);
    NextClientTurn();
}

void MonopolyServer::SendToJail(Client& client, bool byCard) {
    client.PunishmentTurns = JailTurns;
    if (byCard) client.PawnPosition = JailTile;
    SendTo(client, ServerAction::Jailed, [](auto&) {});
    if (byCard) {
        SendToAll(ServerAction::MoveImmediately, client.Index,
                  [&](auto& data) { data.text = "کارت شانس " + P(client.Index) + " را به زندان فرستاد."; });
    } else {
        SendToAll(ServerAction::Temporary, client.Index, [&](auto& data) {
            data.text = P(client.Index) + " به زندان رفت.";
            data.sfx = "r";
        });
    }
    NextClientTurn();
}

void MonopolyServer::MoveCard(Client& client, int index) {
    client.PawnPosition = index;
    SendToAll(ServerAction::MoveImmediately, client.Index, [&](auto& data) {
        data.ints = {index};
        data.text = "کارت شانس " + P(client.Index) + " را به " + game.Tiles[index]->Name + " فرستاد.";
    });
    const int seat = client.Index;
    StartStep(MoveCardWait, [this, seat] { CheckStandingTile(seat); });
}

void MonopolyServer::HandleChanceCard(Client& client) {
    Random& random = Host().GetRandom();
    const std::vector<int> ranked = RankByNetWorth(game);
    const int n = int(ranked.size());
    const int rank = GetPlayerRank(game, client);
    if (rank < 0) return NextClientTurn();
    const int seat = client.Index;
    const auto tiles = [&](auto keep) {
        std::vector<int> found;
        for (int i = 0; i < BoardSize; ++i) {
            if (game.Tiles[i] && keep(*game.Tiles[i])) found.push_back(i);
        }
        return found;
    };
    const auto say = [&](const std::string& text) {
        SendToAll(ServerAction::Temporary, seat, [&](auto& data) { data.text = text; });
    };
    if (rank == 0 && n >= 2) {
        switch (random.Next(0, 3)) {
            case 0: {
                const int amount = 10 * random.Next(15, 35);
                const int share = std::min(2, n - 1);
                client.Balance -= amount;
                for (int i = n - share; i < n; ++i) game.clients[ranked[i]].Balance += amount / share;
                say("کارت شانس " + std::to_string(amount) + "$ از " + P(seat) + " گرفت و به بازیکنان عقب تر داد.");
                return NextClientTurn();
            }
            case 1: return SendToJail(client, true);
            default: {
                const std::vector<int> others =
                    tiles([&](const MonopolyTile& t) { return !t.Owner.empty() && t.Owner != client.Id; });
                if (others.empty()) return NextClientTurn();
                return MoveCard(client, random.Pick(others));
            }
        }
    }
    if (rank < n - 2) {
        switch (random.Next(0, 3)) {
            case 0: return MoveCard(client, random.Pick(tiles([](const MonopolyTile&) { return true; })));
            case 1: return SendToJail(client, true);
            default: {
                const int amount = 10 * random.Next(5, 20);
                client.Balance += amount;
                say("کارت شانس " + std::to_string(amount) + "$ به " + P(seat) + " داد.");
                return NextClientTurn();
            }
        }
    }
    if (random.Next(0, 2) == 1) {
        const std::vector<int> unowned = tiles([](const MonopolyTile& t) { return t.Owner.empty(); });
        if (unowned.empty()) return NextClientTurn();
        return MoveCard(client, random.Pick(unowned));
    }
    const int amount = 10 * random.Next(15, 35);
    client.Balance += amount;
    say("کارت شانس " + std::to_string(amount) + "$ به " + P(seat) + " پاداش داد.");
    NextClientTurn();
}

// ---- Trade

void MonopolyServer::ResetTrade() {
    game.tradeSelectedPlayer = -1;
    game.StoreOffer({});
}

void MonopolyServer::OpenTrade(Client& client) {
    StartStep(TradeWait, [this] { EndTradeInternal(TradeCancelled); });
    ResetTrade();
    client.TurnState = TurnState::Trading;
    SendToAll(ServerAction::TradeStart, client.Index, [&](auto& data) { data.strings = {client.Id}; });
    if (!IsRobotId(client.Id)) return;
    const int seat = client.Index;
    const std::optional<int> partner = SelectTradePartner(game, client, Host().GetRandom());
    if (!partner) return RobotAct(seat, ClientActionMonopoly::Skip);
    game.tradeSelectedPlayer = *partner;
    StartStep(RandomSeconds(2, 3), [this, seat] {
        Say("AI " + game.clients[seat].Id + " generating offer");
        const auto offer = GenerateTradeOffer(game, game.clients[seat], game.tradeSelectedPlayer, Host().GetRandom());
        if (!offer) {
            Say("AI " + game.clients[seat].Id + " offer null, skipping");
            return RobotAct(seat, ClientActionMonopoly::Skip);
        }
        Say("AI " + game.clients[seat].Id + " offer generated, sending");
        RobotAct(seat, ClientActionMonopoly::TradeSendOffer, 0, *offer);
    });
}

void MonopolyServer::TradeGetPlayerProperties(Client& client, int partner) {
    if (client.Index != game.clientTurn || client.TurnState != TurnState::Trading) return;
    // Only another seat that is still in play can be a partner.
    if (partner < 0 || partner >= int(game.clients.size()) || partner == client.Index ||
        !game.clients[partner].InPlay())
        return;
    game.tradeSelectedPlayer = partner;
    const Client& other = game.clients[partner];
    Array<int> ints{client.Balance, other.Balance};
    for (int i : TilesOwnedBy(game.Tiles, other.Id)) ints.push_back(i);
    SendTo(client, ServerAction::TradePlayerProperties, [&](auto& data) {
        data.ints = ints;
        data.strings = {other.Id};
    });
}

void MonopolyServer::TradeSendOffer(Client& client, const std::vector<int>& ints) {
    if (client.Index != game.clientTurn || client.TurnState != TurnState::Trading) return;
    Say("TradeSendOffer | client " + client.Id + " sending offer");
    const int partner = game.tradeSelectedPlayer;
    if (partner < 0 || partner >= int(game.clients.size())) {
        return Say("TradeSendOffer | Invalid tradeSelectedPlayer: " + std::to_string(partner));
    }
    const std::optional<Offer> offer = ReadOffer(ints);
    if (!offer || !OfferHolds(game, *offer, client.Index, partner)) {
        return Say("OnClientAction | TradeSendOffer | offer refused");
    }
    Client& other = game.clients[partner];
    client.TurnState = TurnState::Idle;
    other.TurnState = TurnState::Answering;
    CancelStep();
    game.StoreOffer(*offer);
    // What the partner reads is rebuilt from what was kept, never the sender's own numbers.
    SendTo(other, ServerAction::TradeOffer, [&](auto& data) {
        data.ints = OfferInts(game.StoredOffer());
        data.strings = {client.Name};
    });
    SendToAll(ServerAction::Temporary, client.Index,
              [&](auto& data) { data.text = P(client.Index) + " یک پیشنهاد تبادل به " + P(partner) + " ارسال کرد."; });
    if (IsRobotId(other.Id)) {
        StartStep(RandomSeconds(2, 3), [this, partner] {
            const bool accept = AcceptsOffer(game.StoredOffer());
            RobotAct(partner, accept ? ClientActionMonopoly::TradeAccept : ClientActionMonopoly::Skip);
        });
    } else {
        StartStep(AnswerWait, [this, partner] {
            if (game.clients[partner].TurnState != TurnState::Answering) return;
            Say("TradeOffer timeout for human receiver " + game.clients[partner].Id);
            EndTradeInternal(AnswerTimedOut);
        });
    }
}

void MonopolyServer::TradeAccept(Client& client) {
    if (client.TurnState != TurnState::Answering || client.Index != game.tradeSelectedPlayer) return;
    Client& opener = game.Current();
    // Owners and players may have changed while the offer waited.
    if (!OfferHolds(game, game.StoredOffer(), opener.Index, client.Index)) {
        client.TurnState = TurnState::Idle;
        return EndTradeInternal(OfferRefused);
    }
    client.TurnState = TurnState::Idle;
    opener.TurnState = TurnState::Idle;
    CancelStep();
    const Offer offer = game.StoredOffer();
    client.Balance += offer.GiveCoins - offer.ReceiveCoins;
    opener.Balance += offer.ReceiveCoins - offer.GiveCoins;
    for (int i : offer.GiveTiles) game.Tiles[i]->Owner = client.Id;
    for (int i : offer.ReceiveTiles) game.Tiles[i]->Owner = opener.Id;
    for (int i : offer.GiveTiles) UpdateGroupRent(i);
    for (int i : offer.ReceiveTiles) UpdateGroupRent(i);
    Array<int> ints{int(offer.GiveTiles.size()), int(offer.ReceiveTiles.size())};
    ints.insert(ints.end(), offer.GiveTiles.begin(), offer.GiveTiles.end());
    ints.insert(ints.end(), offer.ReceiveTiles.begin(), offer.ReceiveTiles.end());
    SendToAll(ServerAction::TradeSuccess, client.Index, [&](auto& data) {
        data.ints = ints;
        data.strings = {opener.Id, client.Id};
        data.text = P(opener.Index) + " با " + P(client.Index) + " مبادله کردند.";
    });
    StartStep(AfterTradeWait, [this] { NextClientTurn(); });
}

void MonopolyServer::EndTradeInternal(const std::string& message) {
    CancelStep();
    for (Client& client : game.clients) {
        if (client.TurnState == TurnState::Trading || client.TurnState == TurnState::Answering)
            client.TurnState = TurnState::Idle;
    }
    ResetTrade();
    SendToAll(ServerAction::TradeEnd, game.clientTurn, [&](auto& data) {
        data.ints = {0};
        data.text = message;
    });
    StartStep(AfterTradeEndWait, [this] { NextClientTurn(); });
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
    if (IsDisposed) return;
    Client& robot = game.clients[seat];
    ProcessClientAction({.RoomId = roomId,
                         .ClientId = robot.Id,
                         .ClientAction = int(action),
                         .intData = intData,
                         .ints = Array<int>(ints)},
                        robot);
}

// ---- Leaving and the end

void MonopolyServer::ReleaseTiles(Client& client) {
    Array<int> lost;
    for (int i : TilesOwnedBy(game.Tiles, client.Id)) {
        game.Tiles[i]->Owner.clear();
        game.Tiles[i]->Level = 0;
        lost.push_back(i);
    }
    if (lost.empty() && !client.Bankrupt) return;
    SendToAll(ServerAction::PlayerBankrupt, client.Index, [&](auto& data) {
        data.strings = {client.Id};
        data.ints = lost;
    });
    std::set<int> groups;
    for (int i : lost) {
        if (game.Tiles[i]->Group >= 0 && groups.insert(game.Tiles[i]->Group).second)
            UpdateGroupRent(GroupOf(game.Tiles, i).front());
    }
}

void MonopolyServer::CheckForBankruptcy() {
    for (Client& client : game.clients) {
        if (!client.InPlay()) continue;
        if (client.Balance > -500 && GetNetWorth(game.Tiles, client) > 0) continue;
        client.Bankrupt = true;
        client.PawnPosition = -1;
        ReleaseTiles(client);
    }
}

bool MonopolyServer::DisposeClientInternal(const std::string& clientId) {
    Say(clientId + " has been disposed!");
    Client* client = game.Find(clientId);
    if (!client || client->ExitInGame) return false;
    const Client& current = game.Current();
    const int partner = game.tradeSelectedPlayer;
    const bool partnerAnswering =
        partner >= 0 && partner < int(game.clients.size()) && game.clients[partner].TurnState == TurnState::Answering;
    const bool inTrade = client->TurnState == TurnState::Trading || client->TurnState == TurnState::Answering ||
                         (client->Index == game.clientTurn && partnerAnswering) ||
                         (client->Index == partner && current.TurnState == TurnState::Trading);
    client->ExitInGame = true;
    client->Balance = LeftBalance;
    if (inTrade) {
        Say("Trade aborted: client " + clientId + " disposed during trade");
        EndTradeInternal(TraderLeft);
    }
    if (!client->Bankrupt) ReleaseTiles(*client);
    CheckForBankruptcy();
    return inTrade;
}

void MonopolyServer::OnPlayerExited(const std::string& playerID) {
    if (IsDisposed || game.clients.empty()) return;
    Log::Info("MonopolyServer: Player {} exited", playerID);
    const Client* client = game.Find(playerID);
    if (!client || client->ExitInGame) return;
    const bool heldTurn = client->Index == game.clientTurn;
    const bool tradeEnded = DisposeClientInternal(playerID);
    const int inPlay = game.InPlayCount();
    if (inPlay > 1) {
        // His pending step would act for one who is gone: the turn passes now.
        if (heldTurn && !tradeEnded) {
            CancelStep();
            NextClientTurn();
        }
        return;
    }
    if (inPlay == 1) {
        const auto last = std::ranges::find_if(game.clients, &Client::InPlay);
        return EndGameInternal(last->Index);
    }
    CancelGame();
}

void MonopolyServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (IsDisposed || game.clients.empty()) return;
    const SessionUser* voter = Host().Room().GetUserById(msg.Profile.UserId);
    if (!voter || voter->IsSpectator) return;
    (void)Host().ToggleCancelVote(msg);
    // Only those still in play vote, and only their votes count.
    int voters = 0;
    int votes = 0;
    for (const Client& client : game.clients) {
        const SessionUser* user = Host().Room().GetUserById(client.Id);
        if (!client.InPlay() || !user || user->HasExitedGame) continue;
        ++voters;
        votes += user->HasRequestedLaqv;
    }
    if (voters >= 1 && votes > voters / 2) CancelGame();
}

bool MonopolyServer::CheckForGameEnd() {
    std::vector<int> inPlay;
    for (const Client& client : game.clients) {
        if (client.InPlay()) inPlay.push_back(client.Index);
    }
    if (inPlay.empty()) {
        Say("Check for game end | no player remaining");
        EndGameInternal(0);
        return true;
    }
    if (inPlay.size() == 1) {
        Say("Check for game end | Only one player remaining");
        EndGameInternal(inPlay.front());
        return true;
    }
    const auto worth = [&](int seat) { return GetNetWorth(game.Tiles, game.clients[seat]); };
    const bool roundsOpen = game.rounds < 1 || game.passedRounds < game.rounds;
    std::vector<int> ranked = inPlay;
    if (roundsOpen) {
        std::erase_if(ranked, [&](int seat) { return worth(seat) < game.targetNetWorth; });
        if (ranked.empty()) return false;
    } else {
        Say("Check for game end | Rounds ended");
    }
    std::ranges::stable_sort(ranked, std::greater(), worth);
    // A tie at the top among those in play postpones the end.
    const int top = worth(ranked.front());
    if (std::ranges::count_if(inPlay, [&](int seat) { return worth(seat) == top; }) > 1) return false;
    if (roundsOpen) Say("Check for game end | Winner reached target networth");
    EndGameInternal(ranked.front());
    return true;
}

void MonopolyServer::EndGameInternal(int winner) {
    if (IsDisposed) return;
    CancelStep();
    const Client& won = game.clients[winner];
    UserIds winners;
    UserIds losers;
    for (const Client& client : game.clients) {
        if (client.ExitInGame) continue;
        (client.Id == won.Id ? winners : losers).push_back(client.Id);
    }
    if (winners.empty()) return CancelGame();
    Say("Client " + won.Id + " has won! Game ended!");
    SendToAll(ServerAction::GameEnded, winner, [&](auto& data) {
        data.strings = {won.Id};
        data.text = P(won.Index) + " برنده بازی شد!";
    });
    DisposeGameInternal();
    EndGame(winners, losers);
}

void MonopolyServer::CancelGame() {
    DisposeGameInternal();
    Cancel();
}

void MonopolyServer::DisposeGameInternal() {
    IsDisposed = true;
    Timers().CancelAllTimers();
}

// The room's own tear-down: everything stops now, not on a later turn of the queue.
void MonopolyServer::DisposeGame() {
    IsDisposed = true;
    GameBase::DisposeGame();
}

}  // namespace pelmix::monopoly
