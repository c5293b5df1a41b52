/*
 * Drives the chess rules without a server: games start from the usual setup or from a board text,
 * moves go through ApplyMove, and the tests read its outcome and the fields it leaves in the game.
 * Bands are ranks and houses are files, both counted from 1, so e4 is band 4, house 5. An accepted
 * move changes the game in place and passes the turn, so a list of moves alternates between White
 * and Black.
 */
#include "games/board/chess/rules.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "platform/async/random.h"
#include "platform/json/json.h"

namespace pelmix::chess {
namespace {

// A game from a board written rank 8 first, as "rnbqkbnr/pppppppp/8/...", the side to move and the castling
// letters. Rooks that may castle are "R1" and "R2"; other pieces are numbered by kind.
ChessGame Position(std::string_view board, char toMove = 'w', std::string_view castling = "-") {
    // The new game supplies the players and the clocks. Its pieces are dropped, and the turn and
    // all four castling flags are set from the arguments.
    ChessGame game = NewGame("white", "black", "room", 10, 0);
    game.WhitePiece.clear();
    game.BlackPiece.clear();
    game.Nobat = toMove == 'w' ? "white" : "black";
    // Player1 is White and Player2 Black; R is the castling towards house 8, L the one towards
    // house 1.
    game.Player1RSpecial = castling.find('K') != std::string_view::npos;
    game.Player1LSpecial = castling.find('Q') != std::string_view::npos;
    game.Player2RSpecial = castling.find('k') != std::string_view::npos;
    game.Player2LSpecial = castling.find('q') != std::string_view::npos;
    // Counted by side and kind, so White and Black each have their own P1.
    std::map<std::pair<bool, char>, int> numbers;
    int band = 8, house = 1;
    for (char c : board) {
        if (c == '/') {
            --band;
            house = 1;
            continue;
        }
        // A digit skips empty houses: "4K2R" puts the king on house 5 and the rook on house 8.
        if (std::isdigit(c)) {
            house += c - '0';
            continue;
        }
        const bool white = std::isupper(c);
        const char kind = char(std::toupper(c));
        std::vector<Piece>& side = white ? game.WhitePiece : game.BlackPiece;
        std::string name(1, kind);
        const bool home = band == (white ? 1 : 8);
        // Only a corner of the side's own back row makes a rook R1 or R2: the last row "RK6" gives
        // White an R1, while "KR6" gives an R3, since that rook stands on house 2.
        if (kind == 'R' && home && (house == 1 || house == 8)) {
            name = house == 1 ? "R1" : "R2";
        } else if (kind != 'K' && !(kind == 'Q' && numbers[{white, 'Q'}]++ == 0)) {
            // Other rooks count from 3 so as not to clash with R1 and R2. The king and the first
            // queen keep the bare letter.
            name += std::to_string(kind == 'R' ? 3 + numbers[{white, kind}]++ : ++numbers[{white, kind}]);
        }
        // The ID is the piece's place among its own side in the text, from 1. In
        // "8/8/R7/5k2/5p2/..." the black pawn comes after the king and gets ID 2, which the en
        // passant test below relies on.
        side.push_back(MakePiece(int(side.size()) + 1, name, band, house));
        ++house;
    }
    return game;
}

ChessMove Move(std::string_view piece, int band, int house, std::string_view upgrade = "") {
    return {.MovePieceName = piece, .NewBand = band, .NewHouse = house, .Upgrade = upgrade};
}

// Plays moves given as the piece's name, band and house, or a castling; fails on a refused one.
void Play(ChessGame& game, std::initializer_list<ChessMove> moves) {
    for (const ChessMove& move : moves) {
        // A failed ASSERT returns from this helper only. The calling test runs on, with the rest
        // of the list unplayed.
        ASSERT_NE(ApplyMove(game, move), Outcome::Refused) << move.MovePieceName << move.NewBand << move.NewHouse;
    }
}

// A count is the number of move sequences of that length: 20 first moves with 20 replies to each
// make 400 at depth 2. One move too many or too few anywhere in the tree changes the total, and
// the shallowest depth that fails shows how far down to look.
TEST(ChessRules, CountsTheKnownMoveTreesOfTestPositions) {
    const struct {
        const char* Name;
        ChessGame Game;
        std::vector<uint64_t> Counts;
    } cases[] = {
        {"start", NewGame("white", "black", "room", 10, 0), {20, 400, 8902, 197281}},
        {"castling and pins",
         Position("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", 'w', "KQkq"),
         {48, 2039, 97862}},
        {"en passant and rook ends", Position("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8"), {14, 191, 2812, 43238}},
        {"promotions", Position("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1", 'w', "kq"), {6, 264, 9467}},
        {"checks and underpromotion",
         Position("rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R", 'w', "KQ"),
         {44, 1486, 62379}},
    };
    for (const auto& [name, game, counts] : cases) {
        for (size_t depth = 1; depth <= counts.size(); ++depth) {
            EXPECT_EQ(CountMoves(game, int(depth)), counts[depth - 1]) << name << " to depth " << depth;
        }
    }
}

TEST(ChessRules, CastlesOnlyWithTheRookStandingAndThePathSafe) {
    ChessGame game = NewGame("white", "black", "room", 10, 0);
    // The knight and the bishop leave houses 7 and 6 first, as the path must be empty. Castling is
    // asked for with the rook's house, 8, not the one where the king ends.
    Play(game, {Move("P5", 4, 5), Move("P5", 5, 5), Move("N2", 3, 6), Move("P4", 6, 4), Move("B2", 4, 3),
                Move("P3", 6, 3), Move(ShortCastling, 1, 8)});
    // The name must be on the board, as the search result is used without a check.
    const auto at = [&](std::string_view name) {
        const auto& pieces = game.WhitePiece;
        const auto piece = std::ranges::find_if(pieces, [&](const Piece& p) { return p.Name == name; });
        return std::pair(piece->Band, piece->House);
    };
    EXPECT_EQ(at("K"), std::pair(1, 7));
    EXPECT_EQ(at("R2"), std::pair(1, 6));
    // One castling uses up both rights, although the rook on house 1 never moved.
    EXPECT_FALSE(game.Player1RSpecial || game.Player1LSpecial);
    // Two pieces move at once, so the record carries 0 instead of a piece's ID; those start at 1.
    EXPECT_EQ(game.AllMoves.back().ID, 0);
    EXPECT_EQ(game.AllMoves.back().Name, "O-O");

    // Each position is given the right to castle short, so only the pieces decide. A rook on e2
    // attacks the king's own house, on f2 the one he crosses and on g2 the one he reaches. On h2
    // it attacks just the rook, which does not matter.
    const struct {
        const char *Name, *Board;
        bool Offered;
    } cases[] = {
        {"free", "4k3/8/8/8/8/8/8/4K2R", true},
        {"rook taken on its house", "4k3/8/8/8/8/8/8/4K2n", false},
        {"out of check", "4k3/8/8/8/8/8/4r3/4K2R", false},
        {"through check", "4k3/8/8/8/8/8/5r2/4K2R", false},
        {"into check", "4k3/8/8/8/8/8/6r1/4K2R", false},
        {"blocked", "4k3/8/8/8/8/8/8/4KB1R", false},
        {"rook attacked only", "4k3/8/8/8/8/8/7r/4K2R", true},
    };
    for (const auto& [name, board, offered] : cases) {
        ChessGame position = Position(board, 'w', "K");
        // The list of legal moves and ApplyMove must agree on every board.
        EXPECT_EQ(std::ranges::any_of(LegalMoves(position), &LegalMove::IsCastling), offered) << name;
        EXPECT_EQ(ApplyMove(position, Move(ShortCastling, 1, 8)) != Outcome::Refused, offered) << name;
    }
}

TEST(ChessRules, CastlesFromARandomBackRowOntoTheUsualHouses) {
    // The king stands on b1 next to the rook on a1, so he goes from house 2 to 3 and the rook from
    // 1 to 4, where an ordinary long castling would leave them.
    ChessGame game = Position("4k3/8/8/8/8/8/8/RK6", 'w', "Q");
    const std::vector<LegalMove> moves = LegalMoves(game);
    const auto castling = std::ranges::find_if(moves, &LegalMove::IsCastling);
    ASSERT_NE(castling, moves.end());
    // The castling is listed under the rook's house. The king's target would not identify it,
    // since from a shuffled row he may also reach that house by a plain step.
    EXPECT_EQ(castling->NewHouse, 1);
    Play(game, {Move(LongCastling, 1, 1)});
    EXPECT_EQ(game.WhitePiece[0].House, 4);  // R1
    EXPECT_EQ(game.WhitePiece[1].House, 3);  // K

    Random random(7);
    for (int i = 0; i < 50; ++i) {
        ChessGame shuffled = NewGame("white", "black", "room", 10, 0);
        SetupRandomBackRow(shuffled, random);
        std::map<std::string, int> house;
        std::set<int> houses;
        // The first eight entries of each list are the back row, and both sides must have the same
        // one.
        for (int k = 0; k < 8; ++k) {
            house[shuffled.WhitePiece[k].Name] = shuffled.WhitePiece[k].House;
            houses.insert(shuffled.WhitePiece[k].House);
            EXPECT_EQ(shuffled.BlackPiece[k].House, shuffled.WhitePiece[k].House);
        }
        EXPECT_EQ(houses.size(), 8u);
        // Standing between the rooks alone would also allow house 7; the setup keeps the king to 2
        // through 6.
        EXPECT_THAT(house["K"], testing::AllOf(testing::Ge(2), testing::Le(6)));
        EXPECT_LT(house["R1"], house["K"]);
        EXPECT_GT(house["R2"], house["K"]);
        // Within one band, houses of different parity have different colours, so the bishops never
        // share one.
        EXPECT_NE(house["B1"] % 2, house["B2"] % 2);
        // Eight pawns with two steps each give 16 moves, and each knight has at least one jump,
        // even from a corner: 18 is the least.
        EXPECT_GE(LegalMoves(shuffled).size(), 18u);
    }
}

TEST(ChessRules, TakesEnPassantAndNamesThePawns) {
    ChessGame game = NewGame("white", "black", "room", 10, 0);
    Play(game, {Move("P5", 4, 5), Move("P1", 6, 1), Move("P5", 5, 5), Move("P4", 5, 4)});
    // The IDs are those of the start, where pawns follow eight back row pieces: P5 is 8 + 5 = 13
    // and the pawn it may take, P4, is 8 + 4 = 12. The taker stands one house above the passed
    // pawn, which fills the L field and leaves R at 0.
    EXPECT_EQ(game.AmpasoonLID, 13);
    EXPECT_EQ(game.AmpasoonRID, 0);
    EXPECT_EQ(game.AmpasoonKilledID, 12);
    Play(game, {Move("P5", 6, 4)});
    EXPECT_EQ(game.DestroyedPieceName, "P4");
    EXPECT_EQ(game.BlackPiece.size(), 15u);
    EXPECT_EQ(game.BlackPieceDestroyed.back().Name, "P4");
    // Only right after the double step.
    ChessGame late = NewGame("white", "black", "room", 10, 0);
    // The two extra P1 moves let the chance lapse, so the same capture is refused.
    Play(late,
         {Move("P5", 4, 5), Move("P1", 6, 1), Move("P5", 5, 5), Move("P4", 5, 4), Move("P1", 3, 1), Move("P1", 5, 1)});
    EXPECT_EQ(ApplyMove(late, Move("P5", 6, 4)), Outcome::Refused);
}

TEST(ChessRules, PromotesOnlyToANamedKindWithTheFirstFreeNumber) {
    ChessGame game = Position("7k/1P6/8/8/8/8/8/K7");
    // A pawn reaching the last band must name its new kind; there is no default.
    EXPECT_EQ(ApplyMove(game, Move("P1", 8, 2)), Outcome::Refused);
    EXPECT_EQ(ApplyMove(game, Move("P1", 8, 2, "K")), Outcome::Refused);
    EXPECT_EQ(ApplyMove(game, Move("P1", 8, 2, "P")), Outcome::Refused);
    // One step forward is listed four times, once for each allowed kind.
    EXPECT_EQ(std::ranges::count(LegalMoves(game), "P1", &LegalMove::MovePieceName), 4);

    ChessGame start = NewGame("white", "black", "room", 10, 0);
    start.BlackPiece = {MakePiece(5, "K", 8, 8)};
    start.WhitePiece.erase(start.WhitePiece.begin() + 9);  // P2
    start.WhitePiece[9].Band = 7;                          // P3 is one step from promotion.
    start.WhitePiece[10].Band = 7;                         // P4 too.
    Play(start, {Move("P3", 8, 3, "N")});
    // N1 and N2 are still on the board, so 3 is the first free number. The move list shows the new
    // name, not the pawn's.
    EXPECT_EQ(start.Upgrade, "N3");
    EXPECT_EQ(start.AllMoves.back().Name, "N3");
    const Piece& knight = *std::ranges::find(start.WhitePiece, "N3", &Piece::Name);
    EXPECT_TRUE(knight.Mahdood);
    // The pawn's own ID lives on in the knight. With P2 erased P3 is tenth in the list, so an ID
    // recounted from its place would be 10 and not 11.
    EXPECT_EQ(knight.ID, 11);
    Play(start, {Move("K", 7, 8), Move("P4", 8, 4, "N")});
    EXPECT_EQ(start.Upgrade, "N4");
}

TEST(ChessRules, EndsByMateStalemateAndDraws) {
    ChessGame fools = NewGame("white", "black", "room", 10, 0);
    Play(fools, {Move("P6", 3, 6), Move("P5", 5, 5), Move("P7", 4, 7)});
    EXPECT_EQ(ApplyMove(fools, Move("Q", 4, 8)), Outcome::Mate);
    EXPECT_TRUE(fools.End && fools.IsCheck);
    EXPECT_EQ(fools.WinPlayer, "black");
    EXPECT_EQ(fools.CheekerPiecesCount, 1);
    EXPECT_EQ(fools.CheekerPiece->Name, "Q");

    // Each row plays one last move and judges the position it leaves. In the stalemate the white
    // king covers b7, his a-pawn covers b8, and Black's four pawns are all blocked. In the check
    // along band 4, rooks on bands 3 and 5 shut the king in, so only g2 to g4 can block; take that
    // pawn away and it is mate.
    const struct {
        const char *Name, *Board;
        char ToMove;
        ChessMove Last;
        Outcome Result;
    } cases[] = {
        {"stalemate of five pieces", "k7/P7/2K1p3/4Pp2/5Pp1/6Pp/7P/8", 'w', Move("K", 6, 2), Outcome::Draw},
        {"king and bishop against king", "k7/8/8/8/8/8/1r6/KB6", 'w', Move("K", 2, 2), Outcome::Draw},
        {"king and rook play on", "k7/8/8/8/8/8/8/KR6", 'w', Move("R3", 2, 2), Outcome::Moved},
        {"a check that only the double step answers", "k1r5/8/8/1r6/7K/1r6/6P1/8", 'b', Move("R3", 4, 3),
         Outcome::Moved},
        {"the same check without the pawn", "k1r5/8/8/1r6/7K/1r6/8/8", 'b', Move("R3", 4, 3), Outcome::Mate},
        {"a check that only en passant answers", "8/8/R7/5k2/5p2/2B5/3NP3/4K1R1", 'w', Move("P1", 4, 5),
         Outcome::Moved},
    };
    for (const auto& [name, board, toMove, last, result] : cases) {
        ChessGame game = Position(board, toMove);
        EXPECT_EQ(ApplyMove(game, last), result) << name;
        // A draw and a mate both end the game, but only a mate names a winner.
        EXPECT_EQ(game.End, result != Outcome::Moved) << name;
        EXPECT_EQ(game.WinPlayer.empty(), result != Outcome::Mate) << name;
        if (std::string_view(name).starts_with("a check")) EXPECT_TRUE(game.IsCheck) << name;
    }
    ChessGame passant = Position("8/8/R7/5k2/5p2/2B5/3NP3/4K1R1");
    Play(passant, {Move("P1", 4, 5)});
    // Here the taker stands on house 6 beside a pawn on house 5, again one house above it, so L is
    // set, this time to the ID Position gave it.
    EXPECT_EQ(passant.AmpasoonLID, 2);
    ASSERT_EQ(LegalMoves(passant).size(), 1u);
    EXPECT_EQ(LegalMoves(passant)[0].NewHouse, 5);

    ChessGame repeated = NewGame("white", "black", "room", 10, 0);
    // Both knights out with White to move comes up after half moves 2, 6 and 10. The tenth, played
    // below, makes it the third time and so a draw.
    Play(repeated, {Move("N2", 3, 6), Move("N2", 6, 6), Move("N2", 1, 7), Move("N2", 8, 7), Move("N2", 3, 6),
                    Move("N2", 6, 6), Move("N2", 1, 7), Move("N2", 8, 7), Move("N2", 3, 6)});
    EXPECT_EQ(ApplyMove(repeated, Move("N2", 6, 6)), Outcome::Draw);
}

TEST(ChessRules, RefusesWhatNoLegalMoveMatchesAndChangesNothing) {
    ChessGame start = NewGame("white", "black", "room", 10, 5);
    Play(start, {Move("P5", 4, 5)});
    // No time passes in the rules alone: 600 seconds plus the increment of 5.
    EXPECT_EQ(start.Player1Time, 605);
    // Band and house that the pawn left, written together.
    EXPECT_EQ(start.LastPlace, "25");
    const ChessGame before = start;
    // It is Black's turn, so the names mean his pieces: his P4 would need three steps to reach
    // band 4, and his P5 has nothing to take on f6.
    const ChessMove cheats[] = {
        Move("Q", 4, 4),           Move("P5", 4, 5), Move("K", 1, 5),  Move("", 5, 5),
        Move("X", 6, 1),           Move("N1", 6, 2), Move("P5", 6, 6), Move("P4", 4, 4),
        Move(ShortCastling, 8, 8), Move("R1", 6, 1), Move("N1", 0, 3), Move("N1", 6, 9),
    };
    for (const ChessMove& cheat : cheats) {
        // A fresh copy for each try keeps one refusal from hiding the effect of another.
        ChessGame game = start;
        EXPECT_EQ(ApplyMove(game, cheat), Outcome::Refused) << cheat.MovePieceName << cheat.NewBand << cheat.NewHouse;
        EXPECT_EQ(game.BlackPiece.size(), before.BlackPiece.size());
        EXPECT_EQ(game.Nobat, "black");
        EXPECT_EQ(game.AllMoves.size(), 1u);
        // The name is empty after a refusal, also when the move before it was accepted.
        EXPECT_TRUE(game.MovedPieceName.empty());
    }
    // The king is never taken: a pinned piece may not uncover it.
    ChessGame pinned = Position("4k3/4r3/8/8/8/8/4N3/4K3");
    // The knight on e2 is all that stands between the rook on e7 and the king on e1.
    EXPECT_EQ(ApplyMove(pinned, Move("N1", 4, 4)), Outcome::Refused);
}

TEST(ChessRecords, TravelAndComeBackWhole) {
    ChessGame game = NewGame("white", "black", "room", 10, 5);
    Play(game, {Move("P5", 4, 5)});
    const ChessGame back = ReadJson<ChessGame>(WriteJson(game, Dialect::App), Dialect::App);
    EXPECT_EQ(back.WhitePiece.size(), 16u);
    EXPECT_EQ(back.AllMoves.size(), 1u);
    EXPECT_EQ(back.LastPlace, "25");
    EXPECT_FALSE(back.CheekerPiece);
    // Equal trees two moves deep show that the turn, the castling rights and the pieces came
    // through, not just the list sizes.
    EXPECT_EQ(CountMoves(back, 2), CountMoves(game, 2));
    // The sender's ID is left unset here and must still be written, as null and ahead of the other
    // fields.
    const Net_ChessMove carrier{.ChessMove = Move("N1", 6, 3, "Q")};
    EXPECT_THAT(WriteJson(carrier, Dialect::Plain), testing::HasSubstr(R"("ChessMove":{"UserID":null)"));
}

}  // namespace
}  // namespace pelmix::chess
