/*
 * Checks the rules without a server or a table. Positions are drawn as text by Board or come from
 * NewGame; LegalMoves lists the moves, IsLegal judges one, ApplyMove plays it and returns whether
 * the game has ended, and AI picks the automatic move. A way holds one square for a step and two
 * for each capture: the square of the taken piece, then the landing square.
 */
#include "games/board/checkers/rules.h"

#include <gmock/gmock.h>

namespace pelmix::checkers {
namespace {

// A board drawn band 8 first: "b" and "w" are men, "B" and "W" kings. Pieces get IDs in reading order, Black's
// from 1 and White's from 13.
CheckersGame Board(std::initializer_list<const char*> rows, std::string_view toMove = "black") {
    // `toMove` must be "white" or "black", the two player IDs set here. The capture fields are not
    // worked out, so a test that reads them calls CheckCanDamage or ApplyMove first.
    CheckersGame game{.RoomID = "room", .Player1 = "white", .Player2 = "black", .Nobat = toMove};
    int band = 8, blackId = 1, whiteId = 13;
    for (const char* row : rows) {
        // Reads eight characters whatever the row's length, so each row must have at least eight.
        for (int house = 1; house <= 8; ++house) {
            const char c = row[house - 1];
            if (c == '.') continue;
            const bool white = c == 'w' || c == 'W';
            (white ? game.WhitePiece : game.BlackPiece)
                .push_back({.ID = white ? whiteId++ : blackId++,
                            .Type = std::isupper(c) ? King : Man,
                            .Band = band,
                            .House = house,
                            .Color = white ? White : Black});
        }
        --band;
    }
    return game;
}

using Way = std::vector<CheckersVector2>;

// Reduces each move to its piece ID and way, which is what the expectations compare.
std::vector<std::pair<int, Way>> Moves(const CheckersGame& game) {
    std::vector<std::pair<int, Way>> moves;
    for (const CheckersMoveInfo& move : LegalMoves(game)) moves.emplace_back(move.MovedPieceID, move.Way);
    return moves;
}

// Takes the destination from the last step, with `x` as the band and `y` as the house, so the way
// must not be empty.
CheckersMoveInfo Move(int piece, Way way) {
    return {.MovedPieceID = piece, .NewBand = way.back().x, .NewHouse = way.back().y, .Way = way};
}

TEST(CheckersRules, BlackOpensWithSevenSteps) {
    CheckersGame game = NewGame("white", "black", "room");
    EXPECT_EQ(game.Nobat, "black");
    EXPECT_FALSE(CheckCanDamage(game));
    // The men on band 3 stand on houses 1, 3, 5 and 7. The one on house 1 has a single step and
    // the other three have two each: 1 + 2 + 2 + 2 = 7.
    EXPECT_EQ(LegalMoves(game).size(), 7u);
    EXPECT_EQ(game.WhitePiece.front().ID, 13);
    EXPECT_EQ(game.WhitePiece.front().Band, 8);
    EXPECT_EQ(game.WhitePiece.front().House, 2);
}

TEST(CheckersRules, CapturesAreCompulsoryAndOnlyMenGoForward) {
    using testing::UnorderedElementsAreArray;
    // In the third case every jump fails: from (4, 4) over (5, 3) the landing (6, 2) is taken, and
    // from (3, 7) over (4, 8) it would be house 9. With no capture due, the two free steps remain.
    const struct {
        const char* Name;
        CheckersGame Game;
        std::vector<std::pair<int, Way>> Expected;
    } cases[] = {
        {"a man captures forward only",
         Board({"........", "........", "........", "........", "...w....", "..b.....", ".w......", "........"}),
         {{1, {{4, 4}, {5, 5}}}}},
        {"a king captures backward too",
         Board({"........", "........", "........", "........", "...w....", "..B.....", ".w......", "........"}),
         {{1, {{4, 4}, {5, 5}}}, {1, {{2, 2}, {1, 1}}}}},
        {"no capture over one's own, off the board or onto a piece",
         Board({"........", "........", ".w......", "w.w.....", ".w.b...w", "b.b...b.", "........", "........"}),
         {{1, {{5, 5}}}, {4, {{4, 6}}}}},
        {"a white man goes toward band 1",
         Board({"........", "........", "........", "........", "...w....", "..b.....", "........", "........"},
               "white"),
         {{13, {{3, 3}, {2, 2}}}}},
    };
    for (const auto& [name, game, expected] : cases) {
        EXPECT_THAT(Moves(game), UnorderedElementsAreArray(expected)) << name;
    }
    // One man at (3, 5) can jump over (4, 4) or (4, 6). Its ID is listed once for each capture,
    // not once for each piece, hence 1 twice.
    CheckersGame twice =
        Board({"........", "........", "........", "........", "...w.w..", "....b...", "........", "........"});
    EXPECT_TRUE(CheckCanDamage(twice));
    EXPECT_THAT(twice.CanDamagedID, testing::ElementsAre(1, 1));
}

TEST(CheckersRules, AChainGoesOnWithinThreeCapturesAndAShorterCompleteOneMayBeChosen) {
    // Black at (1, 1) can take three in a row, or one to the other side where nothing follows.
    CheckersGame game =
        Board({"........", "........", "...w....", "........", "...w....", "........", ".w.w....", "b......."});
    // The chain of three only goes forward, but the shorter choice turns back from (3, 3) over (2,
    // 4) to (1, 5), which takes a king.
    game.BlackPiece[0].Type = King;
    // Band plus house is 13 here. A diagonal step keeps that sum even or odd, and the king starts
    // from 1 + 1 = 2, so it can never meet this piece.
    game.WhitePiece.push_back({.ID = 20, .Band = 7, .House = 6, .Color = White});  // A fourth, out of reach.
    const auto moves = Moves(game);
    EXPECT_THAT(moves, testing::Contains(std::pair(1, Way{{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 4}, {7, 3}})));
    // Stopping on (3, 3) is not offered, because another capture is open from there.
    EXPECT_THAT(moves, testing::Not(testing::Contains(std::pair(1, Way{{2, 2}, {3, 3}}))));
    // Six entries are three captures of two squares each.
    for (const auto& [piece, way] : moves) EXPECT_LE(way.size(), 6u);

    // To the right the man takes two and ends on (6, 5); to the left he takes one and ends on (4,
    // 3). Both chains are complete, so both are legal: the longer one is not compulsory.
    CheckersGame fork =
        Board({"........", "........", "........", ".....w..", "........", "...w.w..", "....b...", "........"});
    EXPECT_THAT(Moves(fork), testing::UnorderedElementsAre(std::pair(1, Way{{3, 6}, {4, 7}, {5, 6}, {6, 5}}),
                                                           std::pair(1, Way{{3, 4}, {4, 3}})));
}

TEST(CheckersRules, AppliesCapturesCrownsAndEnds) {
    CheckersGame game = Board(
        {".b.....w", "........", "...w....", "........", "...b....", "........", "........", "........"}, "white");
    // White's man steps from (6, 4) to (5, 5), right in front of Black's man 2 at (4, 4), with (6,
    // 6) free behind it. ApplyMove passes the turn and works out the capture now due.
    EXPECT_FALSE(ApplyMove(game, Move(14, {{5, 5}})));
    EXPECT_EQ(game.Nobat, "black");
    EXPECT_TRUE(game.CanDamaged);
    EXPECT_THAT(game.CanDamagedID, testing::ElementsAre(2));
    // The game goes on after this capture because White's man 13 at (8, 8) can still step to (7,
    // 7).
    EXPECT_FALSE(ApplyMove(game, Move(2, {{5, 5}, {6, 6}})));
    EXPECT_EQ(game.LastDestroyedCount, 1);
    EXPECT_TRUE(game.WhitePiece[1].Destroyed);
    EXPECT_EQ(game.LastWay.size(), 2u);

    CheckersGame crown = Board(
        {".......B", "........", "........", "........", "........", "........", ".w......", "........"}, "white");
    // Band 1 is White's last band, so the man becomes a king on arriving there.
    EXPECT_FALSE(ApplyMove(crown, Move(13, {{1, 1}})));
    EXPECT_TRUE(crown.Upgraded);
    EXPECT_EQ(crown.WhitePiece[0].Type, King);

    CheckersGame last =
        Board({"........", "........", "........", "........", "...w....", "..b.....", "........", "........"});
    // Takes White's only piece, which ends the game at once.
    EXPECT_TRUE(ApplyMove(last, Move(1, {{4, 4}, {5, 5}})));
    EXPECT_EQ(last.WinPlayer, "black");
    EXPECT_TRUE(last.EndGame);

    // White's one man is hemmed in on band 2: once Black has moved, White has no move and loses.
    CheckersGame blocked =
        Board({"........", "........", ".....B..", "........", "........", "........", ".w......", "b.b....."});
    // White's man at (2, 2) finds (1, 1) and (1, 3) occupied, and a jump over either would land on
    // band 0.
    EXPECT_TRUE(ApplyMove(blocked, Move(1, {{7, 7}})));
    EXPECT_EQ(blocked.WinPlayer, "black");
}

TEST(CheckersRules, RefusesWhatIsNotOnTheListAndMovesAutomaticallyWithOneCapture) {
    CheckersGame game =
        Board({"........", "........", "...w....", "........", ".w......", "b.......", "......b.", "........"});
    // The last entry names the right destination, (7, 5), but its way ends on (7, 3): the path has
    // to be right too, not just the end square.
    const CheckersMoveInfo refused[] = {
        Move(13, {{4, 1}}),         // the opponent's piece
        Move(2, {{3, 8}}),          // a step while a capture is due
        Move(2, {{3, 6}, {4, 5}}),  // a jump over nothing
        Move(1, {{5, 3}}),          // a wrong path
        Move(1, {{4, 2}, {5, 3}}),  // a chain stopped early
        {.MovedPieceID = 1, .NewBand = 7, .NewHouse = 5, .Way = {{4, 2}, {5, 3}, {6, 4}, {7, 3}}},
    };
    for (const CheckersMoveInfo& move : refused) {
        EXPECT_FALSE(IsLegal(game, move)) << move.MovedPieceID << " " << move.Way.size();
    }
    EXPECT_TRUE(IsLegal(game, Move(1, {{4, 2}, {5, 3}, {6, 4}, {7, 5}})));

    const std::optional<CheckersMoveInfo> automatic = AI(game);
    ASSERT_TRUE(automatic);
    EXPECT_EQ(automatic->MovedPieceID, 1);
    // The automatic move stops after one capture although the chain could go on to (7, 5). IsLegal
    // refuses the same way above, so an automatic move must not be held to the list that binds
    // players.
    EXPECT_EQ(automatic->Way, (Way{{4, 2}, {5, 3}}));
    EXPECT_EQ(automatic->UserID, "black");
    CheckersGame start = NewGame("white", "black", "room");
    EXPECT_EQ(AI(start)->Way, (Way{{4, 2}}));
}

}  // namespace
}  // namespace pelmix::checkers
