// Checkers as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/board/checkers/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::checkers {

class Driver : public KitDriver<CheckersServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    // The first seat is a person in every setup; the second is a robot in about three of ten.
    TableSetup Setup(Random& chance) override {
        return {.Seats = {Occupant::Person, chance.Chance(0.3) ? Occupant::Robot : Occupant::Person}};
    }

    // An empty record means that this player has nothing to send: it is not his turn, or the rules
    // give him no move.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const CheckersGame& game = StateOf(driven);
        if (game.Nobat != player) return {};
        const std::vector<CheckersMoveInfo> moves = LegalMoves(game);
        if (moves.empty()) return {};
        // Mostly go for the nearest opponent, so that games are decided more often than cancelled.
        return Carrier(game, player, driven.Chance.Chance(0.7) ? Closest(game, moves) : driven.Chance.Pick(moves));
    }

    // For a member who is not to move, a move that is legal for the other player is sent under his
    // name, so the sender is what makes it wrong. For the player to move, random paths are drawn
    // until `IsLegal` refuses one.
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const CheckersGame& game = StateOf(driven);
        const std::vector<CheckersMoveInfo> moves = LegalMoves(game);
        if (member != game.Nobat) return moves.empty() ? AnyRecord() : Carrier(game, member, driven.Chance.Pick(moves));
        for (int tries = 0; tries < 20; ++tries) {
            CheckersMoveInfo move{.MovedPieceID = driven.Chance.Next(0, 26)};
            const int legs = driven.Chance.Next(1, 4);
            for (int i = 0; i < legs; ++i) move.Way.push_back({driven.Chance.Next(0, 10), driven.Chance.Next(0, 10)});
            // The target repeats the last leg, so a refusal comes from the piece or the path and
            // not from a mismatch between the two.
            move.NewBand = move.Way.back().x;
            move.NewHouse = move.Way.back().y;
            if (!IsLegal(game, move)) return Carrier(game, member, move);
        }
        return {};
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        // Works on a copy, because a refused move clears `NewTime` in the server's state and would
        // otherwise look like a change in the game.
        CheckersGame game = StateOf(driven);
        game.NewTime = false;  // Says only whether a state opens a turn.
        return WriteJson(game, Dialect::Plain);
    }

private:
    static const CheckersGame& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth().Game; }
    // Returns a reference into `moves`, which must not be empty and must outlive the result.
    static const CheckersMoveInfo& Closest(const CheckersGame& game, const std::vector<CheckersMoveInfo>& moves) {
        const auto& opponents = game.Nobat == game.Player1 ? game.BlackPiece : game.WhitePiece;
        // Counts king steps from the landing square: from (4, 3) to a piece on (6, 4) is max(2, 1)
        // = 2. A piece the move would capture still counts, so a capture scores 1.
        const auto distance = [&](const CheckersMoveInfo& move) {
            // Larger than any distance on the board, which is at most 7.
            int nearest = 100;
            for (const CheckersPiece& piece : opponents) {
                if (piece.Destroyed) continue;
                nearest = std::min(
                    nearest, std::max(std::abs(piece.Band - move.NewBand), std::abs(piece.House - move.NewHouse)));
            }
            return nearest;
        };
        return *std::ranges::min_element(moves, {}, distance);
    }
    static AnyRecord Carrier(const CheckersGame& game, const std::string& player, CheckersMoveInfo move) {
        move.UserID = player;
        move.RoomID = game.RoomID;
        return Net_CheckersMove{move};
    }
};

}  // namespace pelmix::checkers
