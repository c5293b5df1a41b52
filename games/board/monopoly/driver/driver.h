// Monopoly as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/board/monopoly/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::monopoly {

using Action = ClientActionMonopoly;

// Chooses moves by reading the server's own record, not a player's copy. An empty record from
// LegalMove or IllegalMove means there is nothing to send. Each of them calls ServerOf first,
// because that call also stores the room id which Move puts in the message.
class Driver : public KitDriver<MonopolyServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    TableSetup Setup(Random& chance) override {
        // The list is in the order Settings::Of reads: draws of 5, 4 and 0 give a balance of 500,
        // a target of 2000 and no round limit. The low targets and few rounds keep games short.
        TableSetup setup{.Room = {.IntList = {100 * chance.Next(5, 31), 500 * chance.Next(4, 12), chance.Next(0, 8)}},
                         .Seats = {Occupant::Person}};
        // The first seat is a person and at least one more is added, so the two players the game
        // needs are there.
        const int others = chance.Next(1, MaxPlayers);
        for (int i = 0; i < others; ++i) setup.Seats.push_back(chance.Chance(0.4) ? Occupant::Robot : Occupant::Person);
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const MonopolyServer& server = ServerOf(driven);
        if (server.Ended()) return {};
        const Game& game = server.Truth().Board;
        const auto at = std::ranges::find(game.clients, player, &Client::Id);
        // Someone not listed, or out of play, has no legal move.
        if (at == game.clients.end() || !at->InPlay()) return {};
        const Client& me = *at;
        Random& chance = driven.Chance;
        // Asked only under Choosing; in the other states TurnState alone decides what he may send.
        const bool holds = me.Index == game.clientTurn;
        switch (me.TurnState) {
            case TurnState::Choosing: {
                if (!holds) return {};
                const std::vector<int> mine = TilesOwnedBy(game.Tiles, me.Id);
                const std::vector<int> buildable = GetUpgradableTiles(game.Tiles, me.Id);
                // A 0, 1 or 3 without a fitting tile, or without the money to build, falls through
                // to the roll, as do the higher numbers, so the holder has a move in any case.
                const int pick = chance.Next(0, 10);
                if (pick == 0 && !mine.empty()) return Move(me, Action::SellPlace, chance.Pick(mine));
                if (pick == 1 && !mine.empty()) return Move(me, Action::ProceedSellPlace, chance.Pick(mine));
                if (pick == 2) return Move(me, Action::ProceedBuild);
                if (pick == 3 && !buildable.empty()) {
                    const int tile = chance.Pick(buildable);
                    if (me.Balance >= game.Tiles[tile]->UpgradeCost) return Move(me, Action::BuildAccept, tile);
                }
                return Move(me, Action::RollDice);
            }
            case TurnState::Offered:
                // A balance equal to the price is enough to buy.
                return Move(me, chance.Chance(0.6) && me.Balance >= game.Tiles[me.PawnPosition]->Price
                                    ? Action::BuyPlace
                                    : Action::Skip);
            case TurnState::FineOffered: return Move(me, chance.Chance(0.5) ? Action::PayFine : Action::Skip);
            case TurnState::Trading: {
                // Giving up now and then keeps a trade from going on without end.
                if (chance.Chance(0.15)) return Move(me, Action::Skip);
                std::vector<int> partners;
                for (const Client& other : game.clients) {
                    if (other.InPlay() && other.Index != me.Index) partners.push_back(other.Index);
                }
                if (partners.empty()) return Move(me, Action::Skip);
                // A partner must be chosen before an offer can be made. Later the choice is
                // sometimes made again, so that changing partners is tried too.
                if (game.tradeSelectedPlayer < 0 || chance.Chance(0.2))
                    return Move(me, Action::TradeGetPlayerProperties, chance.Pick(partners));
                // The stored number is used as a place in `clients`, so each client's Index must
                // match his position there.
                const Client& partner = game.clients[game.tradeSelectedPlayer];
                const std::vector<int> mine = TilesOwnedBy(game.Tiles, me.Id);
                const std::vector<int> theirs = TilesOwnedBy(game.Tiles, partner.Id);
                // The layout is his money, the partner's money, the count of his tiles, the count
                // of the partner's, then the tile numbers, his first. Offering 40 for 10 with
                // tiles 6 and 11 changing hands reads {40, 10, 1, 1, 6, 11}.
                std::vector<int> offer{std::min(me.Balance, chance.Next(0, 100)), std::min(partner.Balance, 10), 0, 0};
                // A balance below zero would come through std::min as a negative sum, so both
                // amounts are raised to 0.
                offer[0] = std::max(0, offer[0]);
                offer[1] = std::max(0, offer[1]);
                if (!mine.empty()) {
                    offer[2] = 1;
                    offer.push_back(chance.Pick(mine));
                }
                // Must come after his own tile is added, since the counts alone tell whose each
                // tile number is.
                if (!theirs.empty() && chance.Chance(0.5)) {
                    offer[3] = 1;
                    offer.push_back(chance.Pick(theirs));
                }
                return Move(me, Action::TradeSendOffer, 0, offer);
            }
            case TurnState::Answering: return Move(me, chance.Chance(0.5) ? Action::TradeAccept : Action::Skip);
            default: return {};
        }
    }

    // Makes a move meant to be refused: a partner number past the four seats, a negative sum, or
    // an offer of five tiles, among others.
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const MonopolyServer& server = ServerOf(driven);
        if (server.Ended()) return {};
        const Game& game = server.Truth().Board;
        const auto at = std::ranges::find(game.clients, member, &Client::Id);
        Random& chance = driven.Chance;
        // A member who is not a player still sends under his own id, with the other fields at
        // their defaults.
        const Client me = at == game.clients.end() ? Client{.Id = member} : *at;
        switch (chance.Next(0, 6)) {
            case 0: return Move(me, Action::CheatGoToTrade);
            case 1: return Move(me, Action::TradeGetPlayerProperties, 9);
            case 2: return Move(me, Action::TradeSendOffer, 0, {-100, 0, 0, 0});
            case 3: return Move(me, Action::TradeSendOffer, 0, {0, 0, 5, 0, 1, 2, 3, 4, 5});
            case 4: return Move(me, Action::SellPlace, 40);
            default: {
                // A roll is out of place only from someone who does not hold the turn or is idle;
                // a holder in another state sends a build instead.
                if (me.Index != game.clientTurn || me.TurnState == TurnState::Idle) return Move(me, Action::RollDice);
                return Move(me, Action::BuildAccept, 8);
            }
        }
    }

    // Writes out the state that a refused move must leave alone. A field that moves can change but
    // that is missing from this text would let such a change pass unnoticed.
    std::string Fingerprint(const DrivenGame& driven) override {
        const MonopolyServer& server = ServerOf(driven);
        const Game& game = server.Truth().Board;
        std::string text = server.Ended() ? "over;" : "";
        text += std::to_string(game.clientTurn) + "," + std::to_string(game.passedRounds) + "," +
                std::to_string(game.tradeSelectedPlayer) + ";";
        // The count of missed turns is reset by any action of the turn holder, a refused one too.
        for (const Client& c : game.clients) {
            text += c.Id + ":" + std::to_string(c.PawnPosition) + "," + std::to_string(c.Balance) + "," +
                    std::to_string(c.TurnState) + "," + std::to_string(c.PunishmentTurns) + "," +
                    std::to_string(c.Bankrupt) + std::to_string(c.ExitInGame) + std::to_string(c.Rolled6) + ";";
        }
        for (const auto& tile : game.Tiles) {
            // Entries without a tile are skipped.
            if (tile) text += tile->Owner + "/" + std::to_string(tile->Level) + ",";
        }
        return text;
    }

    // Each player's copy is packed for him alone.
    std::string FindLeak(const DrivenGame& driven, const std::string& viewer, const AnyRecord& data) override {
        // Null when the data is some other record, which then counts as no leak.
        const auto* message = data.As<Net_MonopolyData>();
        const Game& game = ServerOf(driven).Truth().Board;
        const auto at = std::ranges::find(game.clients, viewer, &Client::Id);
        // One who left and watches is sent the spectators' copy.
        if (!message || at == game.clients.end() || at->ExitInGame) return "";
        const ServerActionDataMonopoly& sent = message->serverActionData;
        // A text names the leak; an empty one means none was found.
        if (sent.ClientId != viewer) return "a copy packed for " + sent.ClientId.Str();
        return "";
    }

private:
    // Hides the base class's ServerOf in order to note the room id on the way.
    const MonopolyServer& ServerOf(const DrivenGame& driven) {
        roomId = driven.Session.room.Roomid;
        return KitDriver::ServerOf(driven);
    }
    AnyRecord Move(const Client& me, Action action, int intData = 0, const std::vector<int>& ints = {}) const {
        return Net_MonopolyData{.clientActionData = {.RoomId = roomId,
                                                     .ClientId = me.Id,
                                                     .ClientAction = int(action),
                                                     .intData = intData,
                                                     .ints = Array<int>(ints)}};
    }

    // Empty until the first ServerOf call.
    std::string roomId;
};

}  // namespace pelmix::monopoly
