/*
 * Runs the game as a chain of single waiting steps. StartStep stores what comes next in the match
 * and sets the table's clock; when it is due, TakeStep clears it and calls the handler, which may
 * start another. Moves by people and robots meet in ProcessClientAction, so the same state checks
 * apply to both. NextClientTurnInternal is where turns pass: it checks for the end, picks the seat
 * and starts that seat's first step. The sending methods pack a separate record for each receiver.
 */
#include "games/board/monopoly/play.h"

#include <utility>

#include "games/board/monopoly/texts.h"
#include "games/kit/rules/lapses.h"

namespace pelmix::monopoly {

using namespace serving;

Match NewMatch(std::string roomId, int startBalance, int targetNetWorth, int rounds,
               const std::vector<std::pair<std::string, std::string>>& players) {
    Match match{.RoomId = std::move(roomId)};
    Game& game = match.Board;
    game.Tiles = CreateNewTiles();
    game.targetNetWorth = targetNetWorth;
    game.rounds = rounds;
    for (size_t i = 0; i < players.size(); ++i) {
        const auto& [id, name] = players[i];
        // Later seats start with more, 50 for each place: from 1500, seats 0, 1 and 2 get 1500,
        // 1550 and 1600.
        game.clients.push_back({.Id = id, .Name = name, .Index = int(i), .Balance = startBalance + 50 * int(i)});
    }
    Say("Game Started");
    // The turn rests on the last seat so that the first advance wraps to seat 0. That wrap adds to
    // passedRounds like any other.
    game.clientTurn = int(game.clients.size()) - 1;
    return match;
}

void MonopolyPlay::Act(const ClientActionDataMonopoly& action, Client& client, bool onBehalf) {
    // Only the turn holder's own move clears his missed turns; one made on his behalf does not.
    // The reset comes before the move is checked, so a refused move clears them too.
    if (!onBehalf && client.Index == game.clientTurn) client.ConsecutiveMissedTurns = 0;
    ProcessClientAction(action, client);
}

void MonopolyPlay::TakeStep() {
    // Copied first, as the handler may start a new step that overwrites Seat. The exchange below
    // empties Step before the handler runs for the same reason: clearing it afterwards would wipe
    // out the step just started.
    const int seat = _match.Seat;
    switch (std::exchange(_match.Step, Next::None)) {
        case Next::None: break;
        case Next::NextTurn: NextClientTurn(); break;
        case Next::TurnTimeout: OnTurnTimeout(); break;
        case Next::Landing: CheckStandingTile(seat); break;
        case Next::RobotTurn: RobotTurn(seat); break;
        case Next::RobotFine: {
            const bool pay = EvaluateJailDecision(game, game.clients[seat], _match.Robots);
            RobotAct(seat, pay ? ClientActionMonopoly::PayFine : ClientActionMonopoly::Skip);
            break;
        }
        case Next::RobotBuy: {
            // Square is the tile index that CheckStandingTile stored along with the offer.
            const bool buy = EvaluateBuyDecision(game, game.clients[seat], _match.Square);
            RobotAct(seat, buy ? ClientActionMonopoly::BuyPlace : ClientActionMonopoly::Skip);
            break;
        }
        case Next::TradeTimeout: EndTradeInternal(TradeCancelled); break;
        case Next::RobotOffer: RobotOffer(seat); break;
        case Next::RobotAnswer: {
            const bool accept = AcceptsOffer(game.StoredOffer());
            RobotAct(seat, accept ? ClientActionMonopoly::TradeAccept : ClientActionMonopoly::Skip);
            break;
        }
        case Next::AnswerTimeout: AnswerTimeout(seat); break;
    }
}

// ---- Sending

void MonopolyPlay::BroadcastToClient(const std::string& clientId, const ServerActionDataMonopoly& data) {
    // Robots get no messages, and nobody does after the end.
    if (HasEnded() || IsRobotId(clientId)) return;
    _table.Tell(clientId, data);
}

void MonopolyPlay::SendToAll(ServerAction action, int about, const Fill& fill, bool spectators) {
    for (const Client& client : game.clients) {
        ServerActionDataMonopoly data = PackCommonData(client, action);
        // `fill` runs once for each client and again for spectators, so it must give the same
        // result each time and change nothing outside the record.
        fill(data);
        // Kept even when the client is a robot, so the narration stays current whoever receives
        // it.
        if (!data.text.empty()) _match.Narration = data.text;
        BroadcastToClient(client.Id, data);
    }
    if (!spectators || HasEnded() || about < 0 || about >= int(game.clients.size())) return;
    // The function holds references to this call's arguments, so the table has to run it before
    // the call returns.
    _table.TellSpectators([&] {
        ServerActionDataMonopoly data = PackCommonData(game.clients[about], action);
        fill(data);
        return data;
    });
}

// Private to one player: neither the spectators nor the stored narration see it.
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
    // The record lists the group's tile indexes first, then their rents in the same order: tiles 6
    // and 8 with rents 60 and 80 go out as 6, 8, 60, 80.
    Array<int> ints(group);
    for (int i : group) ints.push_back(CalculateRent(game.Tiles, i, 0));
    SendToAll(ServerAction::UpdateRents, game.clientTurn, [&](auto& data) {
        data.ints = ints;
        if (!update.empty()) data.text = update;
    });
}

// ---- Steps

void MonopolyPlay::StartStep(Duration wait, Next next, int seat, int square) {
    // The step is stored before the clock is set. Whatever waited is replaced, so callers need no
    // CancelStep first. Steps that act on the current player, such as TurnTimeout, leave the seat
    // at its default.
    _match.Step = next;
    _match.Seat = seat;
    _match.Square = square;
    _table.After(wait);
}

void MonopolyPlay::CancelStep() {
    // Step is emptied as well as the clock called off, so a TakeStep that still came would do
    // nothing.
    _match.Step = Next::None;
    _table.CallOff();
}

Duration MonopolyPlay::RandomSeconds(int least, int most) {
    // Next leaves out its upper bound, so one is added: for 1 and 2 the wait is one or two
    // seconds.
    return std::chrono::seconds(_chance.Next(least, most + 1));
}

// ---- Turn flow

bool MonopolyPlay::InTurn(const Client& client) const {
    // The gate for rolling, selling and building. Choosing lasts from the start of the turn until
    // the roll, so none of them works while the pawn is on its way or an offer is open.
    return client.Index == game.clientTurn && client.TurnState == TurnState::Choosing && client.InPlay();
}

void MonopolyPlay::ProcessClientAction(const ClientActionDataMonopoly& action, Client& client) {
    if (HasEnded()) return;
    switch (ClientActionMonopoly(action.ClientAction)) {
        case ClientActionMonopoly::RollDice: return RollDice(client);
        case ClientActionMonopoly::BuyPlace: return BuyPlace(client);
        case ClientActionMonopoly::Skip:
            // What a skip means depends on the state: it declines a tile or a fine and passes the
            // turn, gives up a trade, or refuses an offer. In Choosing it does nothing, so a
            // player cannot skip his roll.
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
    // Closes the turn's choices at once; a second roll sent right after fails InTurn.
    client.TurnState = TurnState::Idle;
    const int die = _chance.Next(1, 7);
    client.Rolled6 = die == 6;
    const bool passed = MovePawn(client, die);
    // Drops the turn's timeout, which would otherwise count a missed turn against one who has
    // rolled.
    CancelStep();
    SendToAll(ServerAction::DiceRoll, client.Index, [&](auto& data) { data.ints = {die}; });
    if (passed) client.Balance += StartBonus;
    const int seat = client.Index;
    // The wait grows with the roll, so the landing is settled after the pawn's walk: a 4 waits
    // four tile times plus the settling time.
    StartStep(die * PawnMoveTimePerTile + PawnSettleWait, Next::Landing, seat);
}

void MonopolyPlay::NextClientTurnInternal(bool keepCurrentTurn) {
    if (HasEnded() || game.clients.empty() || CheckForGameEnd()) return;
    CheckForBankruptcy();
    // With fewer than two left in play nobody can take a turn worth playing.
    if (game.InPlayCount() < 2 && CheckForGameEnd()) return;
    for (Client& client : game.clients) client.TurnState = TurnState::Idle;
    // The turn stays put after a six or when asked to, but not if its holder is out of play.
    if ((!keepCurrentTurn && !game.Current().Rolled6) || !game.Current().InPlay()) {
        // At least two are in play here, because CheckForGameEnd ends the game for none or one;
        // without that this loop might never stop.
        do {
            if (++game.clientTurn == int(game.clients.size())) {
                game.clientTurn = 0;
                ++game.passedRounds;
            }
        } while (!game.Current().InPlay());
    }
    Client& current = game.Current();
    // Cleared as the turn starts, so each six earns just one more turn.
    current.Rolled6 = false;
    const int seat = current.Index;
    if (current.PunishmentTurns > 0) {
        // The fine is offered only on the first jailed turn, while the count is still full, since
        // it drops by one at each visit. If JailTurns is 3, the offer comes at 3, the turns at 2
        // and 1 just pass, and at 0 the player chooses again. One who cannot pay gets no offer at
        // all.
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
                // An unanswered fine runs into OnTurnTimeout and counts as a missed turn.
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
    // Misses add up only while unbroken, since Act sets the count back to zero on the holder's own
    // move.
    ++current.ConsecutiveMissedTurns;
    Say("Client " + current.Id + " missed turn. Count: " + std::to_string(current.ConsecutiveMissedTurns));
    if (current.ConsecutiveMissedTurns >= MissedTurnsToLeave) {
        Say("Disposing client " + current.Id + " due to inactivity.");
        _table.TimedOut(current.Id, RemovedForLapsesText);
        DisposeClientInternal(current.Id);
        // Disposing of the player may already have ended the game, and then no turn may follow.
        if (HasEnded()) return;
        if (LeftToRobots()) return _table.Cancel();
    } else {
        // What the lapse left undone, and what more of them will bring.
        static_assert(MissedTurnsToLeave == 3, "the text counts three missed turns");
        const std::string undone = current.TurnState == TurnState::Offered       ? "ملک خریده نشد"
                                   : current.TurnState == TurnState::FineOffered ? "جریمه پرداخت نشد"
                                                                                 : "نوبتتان گذشت";
        _table.TimedOut(
            current.Id,
            "زمانتان تمام شد و " + undone +
                (current.ConsecutiveMissedTurns + 1 < MissedTurnsToLeave
                     ? "؛ با سه نوبت پشت سر هم از بازی کنار گذاشته می‌شوید."
                     : "؛ اگر نوبت بعد هم بگذرد، از بازی کنار گذاشته می‌شوید."));
    }
    NextClientTurn();
}

// ---- Robots

void MonopolyPlay::RobotTurn(int seat) {
    Client& robot = game.clients[seat];
    if (!InTurn(robot)) return;
    const TurnChoice choice = ExecuteAITurn(game, robot, _match.Robots);
    switch (choice.What) {
        // A sale starts no step of its own, so the robot's next choice is set here. BuildAccept
        // and RollDice start theirs, and another one here would replace it.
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
    // The robot's move takes the same road as a person's and meets the same checks. It goes round
    // Act, so missed turns are not touched.
    ProcessClientAction({.RoomId = _match.RoomId,
                         .ClientId = robot.Id,
                         .ClientAction = int(action),
                         .intData = intData,
                         .ints = Array<int>(ints)},
                        robot);
}

}  // namespace pelmix::monopoly
