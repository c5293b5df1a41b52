// Backgammon as the random-play harness plays it.
#pragma once

#include "games/dice/backgammon/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::backgammon {

// Plays legal and illegal moves against a live server game. The harness has a table set up, then
// asks for moves that the rules accept or refuse and for a text of the position. These read the
// server's own state through StateOf, and Moves finds its candidates by asking IsLegal, the same
// test that the server applies.
class Driver : public KitDriver<BackgammonServerManager, ServerEntry> {
public:
    // Random moves bring a result in more than a quarter of the seeds.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.25}; }
    TableSetup Setup(Random& chance) override {
        TableSetup setup{.Seats = {Occupant::Person, chance.Chance(0.3) ? Occupant::Robot : Occupant::Person}};
        // The upper bound of Next is exclusive, so numdast is 0, 1 or 2, which SetUpMatch turns
        // into goals of 1, 3 and 5 points.
        setup.Room.numdast = chance.Next(0, 3);
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const BackgammonTurns::State& game = StateOf(driven);
        const auto& mover = game.Clients[game.ClientTurn];
        // An empty record means there is nothing for this player to do: the turn is the other's,
        // or the next round has not begun.
        if (mover.clientId != player || game.BetweenRounds) return {};
        if (mover.turnState == 0) return Carrier(driven, player, {.ClientAction = ClientAction::ThrowDice});
        std::vector<ClientActionData> moves = Moves(game, true);
        if (moves.empty()) return {};
        ClientActionData move = driven.Chance.Pick(moves);
        return Carrier(driven, player, move);
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const BackgammonTurns::State& game = StateOf(driven);
        const auto& mover = game.Clients[game.ClientTurn];
        // Before the dice are thrown, turn order gives the refusals: a roll by the one not on
        // turn, or a checker moved ahead of the roll.
        if (mover.clientId != member) return Carrier(driven, member, {.ClientAction = ClientAction::ThrowDice});
        if (mover.turnState == 0)
            return Carrier(driven, member, {.ClientAction = ClientAction::MoveChecker, .Dice = 1});
        std::vector<ClientActionData> moves = Moves(game, false);
        // A second roll in one turn is refused, since turnState is already 1.
        if (moves.empty()) return Carrier(driven, member, {.ClientAction = ClientAction::ThrowDice});
        return Carrier(driven, member, driven.Chance.Pick(moves));
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        const BackgammonTurns::State& game = StateOf(driven);
        std::string text = std::to_string(game.ClientTurn) + (game.BetweenRounds ? "+" : "-");
        for (const auto& client : game.Clients) {
            text += client.clientId + ":" + std::to_string(client.turnState) + ":" + std::to_string(client.score);
            // Places run to two digits and may be -1, so commas part them; dice are single digits
            // and need none.
            for (int value : client.checkers) text += "," + std::to_string(value);
            text += "/";
            for (int value : client.remainingDices) text += std::to_string(value);
            text += "/";
            for (int value : client.attackedInBase) text += std::to_string(value);
            text += ";";
        }
        return text;
    }

private:
    static const BackgammonTurns::State& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth(); }
    // The moves that the rules accept (or refuse) with the dice left.
    static std::vector<ClientActionData> Moves(const BackgammonTurns::State& game, bool legal) {
        const auto& mover = game.Clients[game.ClientTurn];
        // A copy of the position: IsLegal tries moves on the Turn it is given, and the live game
        // must stay untouched.
        Turn turn{.White = mover.clientColor == ClientColor::White,
                  .Own = mover.checkers,
                  .Other = game.Clients[1 - game.ClientTurn].checkers,
                  .Dice = mover.remainingDices,
                  .AttackedInBase = mover.attackedInBase};
        std::vector<ClientActionData> moves;
        // Goes through 90 pairs, six dice by fifteen checkers; with legal false this also yields
        // dice that were not rolled.
        for (int die = 1; die <= 6; ++die)
            for (int checker = 0; checker < Checkers; ++checker)
                if (IsLegal(turn, checker, die) == legal)
                    moves.push_back({.ClientAction = ClientAction::MoveChecker, .CheckerIndex = checker, .Dice = die});
        return moves;
    }
    static AnyRecord Carrier(const DrivenGame& driven, const std::string& player, ClientActionData move) {
        move.ClientId = player;
        move.RoomId = driven.Session.room.Roomid;
        return Net_BackgammonMove{move};
    }
};

}  // namespace pelmix::backgammon
