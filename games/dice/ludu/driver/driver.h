// Ludu as the random-play harness plays it.
#pragma once

#include "games/dice/ludu/server.h"
#include "games/kit/testing/kit_driver.h"

namespace pelmix::ludu {

class Driver : public KitDriver<LuduGameServer, ServerEntry> {
public:
    TableSetup Setup(Random& chance) override {
        TableSetup setup;
        // Next leaves out its upper bound, so there are 2 to 4 seats. The loop below makes the
        // first one a person in each setup, so a table never consists of robots alone.
        const int seats = chance.Next(2, 5);
        for (int i = 0; i < seats; ++i)
            setup.Seats.push_back(i > 0 && chance.Chance(0.3) ? Occupant::Robot : Occupant::Person);
        setup.Room.BoolianList = {chance.Chance(0.5), chance.Chance(0.5)};
        setup.TimeLimit = 24h;
        return setup;
    }

    // Reads from the state what the player may do now. A roll that is due is tested first;
    // otherwise a pawn is picked from the offers. An empty record means that he has nothing to do
    // or is not in the game.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const LuduTurns::State& game = StateOf(driven);
        const Client* client = Find(game, player);
        if (!client) return {};
        if (client->isClientTurn) return Carrier(driven, player, {.ClientAction = ClientAction::RollDice});
        if (!client->isSelectingPawn) return {};
        const SelectablePawnInfo offer = driven.Chance.Pick(client->selectablePawnsInfo);
        // The teammate flag travels with the index, which alone would not tell whose pawn is
        // meant.
        return Carrier(driven, player,
                       {.ClientAction = ClientAction::SelectPawn,
                        .SelectedPawn = offer.PawnIndex,
                        .IsTeammatePawn = offer.IsTeammatePawn});
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const LuduTurns::State& game = StateOf(driven);
        const Client* client = Find(game, member);
        // A roll is wrong for anyone who is not due to roll, members without a seat included.
        if (!client || !client->isClientTurn) return Carrier(driven, member, {.ClientAction = ClientAction::RollDice});
        // On turn: a pawn although no choice is open.
        return Carrier(driven, member, {.ClientAction = ClientAction::SelectPawn, .SelectedPawn = 0});
    }

    // Puts the turn, dice, flags and pawns into text, so a change in them shows as a different
    // string. With ClientTurn 0, a player w who last threw 3, is due to roll and has one pawn on 5
    // gives "0|w:3t-,5,-1,-1,-1;".
    std::string Fingerprint(const DrivenGame& driven) override {
        const LuduTurns::State& game = StateOf(driven);
        std::string text = std::to_string(game.ClientTurn) + "|";
        for (const Client& client : game.Table.Clients) {
            text += client.clientId + ":" + std::to_string(client.lastDice) + (client.isClientTurn ? "t" : "-") +
                    (client.isSelectingPawn ? "s" : "-");
            for (int square : client.pawns) text += "," + std::to_string(square);
            text += ";";
        }
        return text;
    }

private:
    static const LuduTurns::State& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth(); }
    // Points into the state's own list, so the pointer must not be kept across a change to it.
    // Null for an id that has no seat.
    static const Client* Find(const LuduTurns::State& game, const std::string& id) {
        for (const Client& client : game.Table.Clients)
            if (client.clientId == id) return &client;
        return nullptr;
    }
    // Adds the sender and the room, so callers give just the action.
    static AnyRecord Carrier(const DrivenGame& driven, const std::string& player, ClientActionData move) {
        move.ClientId = player;
        move.RoomId = driven.Session.room.Roomid;
        return Net_LuduMove{move};
    }
};

}  // namespace pelmix::ludu
