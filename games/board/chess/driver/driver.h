// Chess as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/board/chess/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::chess {

// Supplies the harness with random rooms, legal and illegal moves, and a text form of the game. It
// reads the server's own state, so its choices rest on the current position.
class Driver : public KitDriver<ChessServer, ServerEntry> {
public:
    // The second seat is sometimes a robot, which never moves in chess, so such games also cover a
    // player who loses on time.
    TableSetup Setup(Random& chance) override {
        TableSetup setup{.Room = {.numdast = chance.Next(1, 4), .boolian = chance.Chance(0.3)},
                         .Seats = {Occupant::Person, chance.Chance(0.2) ? Occupant::Robot : Occupant::Person}};
        setup.Room.Number = chance.Next(3);
        return setup;
    }

    // An empty record means that this player has nothing to send: it is not his turn or he has no
    // legal move.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const ChessGame& game = StateOf(driven);
        if (game.Nobat != player) return {};
        // The type needs its namespace because inside this class the plain name means the method.
        const std::vector<chess::LegalMove> moves = LegalMoves(game);
        if (moves.empty()) return {};
        return Carrier(game, player, driven.Chance.Pick(moves));
    }

    // Out of turn, a move that is legal for the other player will do. Otherwise it makes up moves
    // until one is not on the legal list, and after 20 failures returns an empty record.
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const ChessGame& game = StateOf(driven);
        const std::vector<chess::LegalMove> moves = LegalMoves(game);
        if (member != game.Nobat && !moves.empty()) return Carrier(game, member, driven.Chance.Pick(moves));
        // Whoever is not Player2 draws names from White's pieces, even a member who plays neither
        // side.
        const std::vector<Piece>& own = member == game.Player2 ? game.BlackPiece : game.WhitePiece;
        for (int tries = 0; tries < 20; ++tries) {
            const char* names[] = {"K", "Q", "R1", "P3", "X", "", "O-O", "O-O-O"};
            chess::LegalMove move{.MovePieceName = driven.Chance.Chance(0.5) && !own.empty()
                                                       ? driven.Chance.Pick(own).Name.Str()
                                                       : std::string(driven.Chance.Pick(names)),
                                  .NewBand = driven.Chance.Next(0, 10),
                                  .NewHouse = driven.Chance.Next(0, 10),
                                  .Upgrade = driven.Chance.Chance(0.3) ? "K" : ""};
            // A castling matches by name alone, since its square is merely the one touched.
            // `Upgrade` is not compared, so a listed move with an odd promotion counts as legal
            // and is drawn again.
            const bool legal = std::ranges::any_of(moves, [&](const chess::LegalMove& m) {
                return m.MovePieceName == move.MovePieceName &&
                       (m.IsCastling() || (m.NewBand == move.NewBand && m.NewHouse == move.NewHouse));
            });
            if (!legal) return Carrier(game, member, move);
        }
        return {};
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        // Works on a copy, because the fields cleared below belong to the running game.
        ChessGame game = StateOf(driven);
        // What the last state reported is no part of the position.
        game.MovedPieceName = game.DestroyedPieceName = game.Upgrade = "";
        return WriteJson(game, Dialect::Plain);
    }

private:
    static const ChessGame& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth(); }
    static AnyRecord Carrier(const ChessGame& game, const std::string& player, const chess::LegalMove& move) {
        // The values fill ChessMove by position, so their order must follow that of its fields.
        return Net_ChessMove{{player, game.RoomID, move.MovePieceName, move.NewBand, move.NewHouse, move.Upgrade}};
    }
};

}  // namespace pelmix::chess
