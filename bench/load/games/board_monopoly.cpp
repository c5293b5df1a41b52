// Monopoly's simulated players.
#include "bench/load/games/board.h"

#include <algorithm>
#include <functional>

#include "games/board/monopoly/descriptor.h"
#include "games/board/monopoly/records.h"
#include "games/board/monopoly/rules.h"

namespace pelmix::bench {
namespace {

using namespace monopoly;
using Action = ClientActionMonopoly;
using Server = ServerActionMonopoly;

// The fewest net worth that wins that the form allows. A round limit ends a game at the turn change that completes its
// last round, where the richest wins: with one round only the first seat would play, and with two the last seat, who
// starts with the most coins, nearly always wins.
constexpr int FewestNetWorth = 3000;
constexpr int Rounds = 3;

constexpr double ChanceOfBuilding = 0.5;
constexpr double ChanceOfBuying = 0.8;
constexpr double ChanceOfPayingTheFine = 0.5;
constexpr double ChanceOfTrading = 0.7;
constexpr double ChanceOfAccepting = 0.5;
constexpr int MostCoinsOffered = 100;

class MonopolyPlayer final : public ViewPlayer<Net_MonopolyData> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const Net_MonopolyData& carrier) override {
        const ServerActionDataMonopoly& data = carrier.serverActionData;
        if (data.ClientId != _context.UserId) Fault("a player was sent a copy packed for another");
        _roomId = data.RoomId;
        const auto own = std::ranges::find(data.Clients, Text(_context.UserId), &ClientDataMonopoly::id);
        _balance = own == data.Clients.end() ? 0 : own->balance;
        TakeBoard(data);
        if (!IsOwnCopy(Server(data.ServerAction))) {
            const size_t moment = Moment({size_t(data.ServerAction), Digest(data.Turn.Str()), Digest(data.ints)});
            if (moment != _lastShared && IsRobotsMove(data)) CountRobotMove();
            _lastShared = moment;
            Tell(moment);
        }
        const bool mine = data.Turn == _context.UserId;
        const bool named = !data.strings.empty() && data.strings.front() == _context.UserId;
        switch (Server(data.ServerAction)) {
            case Server::SetTurn: return mine ? StartTurn() : None();
            case Server::ProceedBuild:
                return {data.ints.empty() ? Act(Action::RollDice) : Act(Action::Build, _random.Pick(data.ints))};
            case Server::BuildAccept: return AcceptBuild(data);
            case Server::ShowMessage: return Refused(data);
            case Server::OfferTile: return mine ? Choose(data, Action::BuyPlace, ChanceOfBuying) : None();
            case Server::OfferPayFine: return named ? Choose(data, Action::PayFine, ChanceOfPayingTheFine) : None();
            case Server::TradeStart: return named ? ChoosePartner(data) : None();
            case Server::TradePlayerProperties: return {Offer(data)};
            case Server::TradeOffer:
                return {Act(_random.Chance(ChanceOfAccepting) ? Action::TradeAccept : Action::Skip)};
            case Server::GameEnded: _won = named; return {};
            default: return {};
        }
    }

    static std::vector<AnyRecord> None() { return {}; }

    // A robot's roll, and a square that it bought, built on or sold in its turn, as all are shown them.
    static bool IsRobotsMove(const ServerActionDataMonopoly& data) {
        const Server action = Server(data.ServerAction);
        return (action == Server::DiceRoll || action == Server::UpdateTile) && IsRobotId(data.Turn.Str());
    }

    // What the server sends one player alone, as answers to his own requests.
    static bool IsOwnCopy(Server action) {
        switch (action) {
            case Server::ShowMessage:
            case Server::ShowSellPanel:
            case Server::Jailed:
            case Server::ProceedBuild:
            case Server::BuildAccept:
            case Server::TradePlayerProperties:
            case Server::TradeOffer: return true;
            default: return false;
        }
    }

    AnyRecord Act(Action action, int intData = 0, std::vector<int> ints = {}) const {
        return Net_MonopolyData{.clientActionData = {.RoomId = _roomId,
                                                     .ClientId = _context.UserId,
                                                     .ClientAction = int(action),
                                                     .intData = intData,
                                                     .ints = Array<int>(std::move(ints))}};
    }

    // Every turn brings the whole board along.
    void TakeBoard(const ServerActionDataMonopoly& data) {
        if (data.owners.size() != size_t(BoardSize)) return;
        for (int square = 0; square < BoardSize; ++square) {
            if (!_board[square]) continue;
            _board[square]->Owner = data.owners[square];
            _board[square]->Level = square < int(data.levels.size()) ? data.levels[square] : 0;
        }
    }

    std::vector<AnyRecord> StartTurn() {
        const std::vector<int> upgradable = GetUpgradableTiles(_board, _context.UserId);
        const bool affordable =
            std::ranges::any_of(upgradable, [&](int square) { return _board[square]->UpgradeCost <= _balance; });
        _building = affordable && _random.Chance(ChanceOfBuilding);
        return {Act(_building ? Action::ProceedBuild : Action::RollDice)};
    }

    // Asked whether to build on a square: he does when he can pay, and rolls in any case.
    std::vector<AnyRecord> AcceptBuild(const ServerActionDataMonopoly& data) {
        _building = false;
        std::vector<AnyRecord> moves;
        if (data.ints.size() >= 2 && data.ints[1] <= _balance) moves.push_back(Act(Action::BuildAccept, data.ints[0]));
        moves.push_back(Act(Action::RollDice));
        return moves;
    }

    // What a warning answers was refused. He is still to roll after a building that was.
    std::vector<AnyRecord> Refused(const ServerActionDataMonopoly& data) {
        Fault(fmt::format("the server refused a move: {}", data.strings.size() > 1 ? data.strings[1].Str() : ""));
        if (!std::exchange(_building, false)) return {};
        return {Act(Action::RollDice)};
    }

    // A purchase or the fine, whose price the offer names (a tile's after its square), or the offer let go.
    std::vector<AnyRecord> Choose(const ServerActionDataMonopoly& data, Action take, double chance) {
        const size_t price = take == Action::BuyPlace ? 1 : 0;
        const bool affordable = data.ints.size() > price && data.ints[price] <= _balance;
        return {Act(affordable && _random.Chance(chance) ? take : Action::Skip)};
    }

    // Anybody still in play but himself, by seat.
    std::vector<AnyRecord> ChoosePartner(const ServerActionDataMonopoly& data) {
        std::vector<int> partners;
        for (int seat = 0; seat < int(data.Clients.size()); ++seat) {
            const ClientDataMonopoly& client = data.Clients[seat];
            if (client.id != _context.UserId && client.pawn >= 0 && client.balance > LeftBalance)
                partners.push_back(seat);
        }
        if (partners.empty() || !_random.Chance(ChanceOfTrading)) return {Act(Action::Skip)};
        return {Act(Action::TradeGetPlayerProperties, _random.Pick(partners))};
    }

    // Some coins for one of the partner's tiles, or for nothing when he has none.
    AnyRecord Offer(const ServerActionDataMonopoly& data) {
        // The server holds no offer between two who do not both have coins, however few it names.
        if (data.ints.size() < 2 || data.ints[0] < 0 || data.ints[1] < 0) return Act(Action::Skip);
        monopoly::Offer offer{.GiveCoins = std::min(data.ints[0], _random.Next(1, MostCoinsOffered + 1))};
        if (data.ints.size() > 2) offer.ReceiveTiles = {data.ints[_random.Next(2, int(data.ints.size()))]};
        if (offer.GiveCoins == 0 && offer.ReceiveTiles.empty()) return Act(Action::Skip);
        return Act(Action::TradeSendOffer, 0, OfferInts(offer));
    }

    Board _board = CreateNewTiles();
    std::string _roomId;
    int _balance = 0;
    bool _building = false;
    size_t _lastShared = 0;  // The last moment that every player was shown.
};

}  // namespace

BenchGame MonopolyBenchGame() {
    return {.Key = GameKey,
            .People = 3,
            .Robots = 1,
            .Settings = FormSettings(Descriptor(), {AsShown, FewestNetWorth, Rounds}),
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<MonopolyPlayer>(context); }};
}

}  // namespace pelmix::bench
