/*
 * Plays chess through a whole room: users send moves, the server answers with game states, and the
 * tests read what each user was sent, the server's own game and the credits stored. "w" takes the
 * first seat and has White. Clocks follow the test's loop, so they run only when it is advanced.
 * Start comes first in each test, because Game() needs a room with a running game. An accepted
 * move reaches both players and the watchers, while a refused one is answered to its sender alone,
 * with MovedPieceName empty.
 */
#include "games/board/chess/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::chess {
namespace {

using testing::SizeIs;

class ChessServerTest : public testing::Test, public RoomBed {
protected:
    ChessServerTest() : RoomBed({ServerEntry()}) {}

    // Travels in the room's general fields: numdast carries the minutes and Number the seconds
    // added for each move.
    void Start(const UserIds& seats = {"w", "b"}, int minutes = 10, int increment = 5) {
        StartGame({.roomType = GameKey, .numdast = minutes, .Number = increment}, seats);
    }
    struct Step {
        const char* Piece;
        int Band, House;
    };
    // Plays steps for whoever is to move, each of which must be accepted.
    void PlayAll(std::initializer_list<Step> steps) {
        for (const auto& [piece, band, house] : steps) {
            const size_t moves = Game().AllMoves.size();
            Play(Game().Nobat, piece, band, house);
            // A refused move raises no error here, so the length of the move list tells whether it
            // was played. After a step that ends the game the list is not compared.
            if (Room().IsInGame() && Game().AllMoves.size() != moves + 1) {
                ADD_FAILURE() << "refused: " << piece << band << house;
                return;
            }
        }
    }
    std::pair<int, int> WhiteAt(std::string_view name) {
        // Looks among White's pieces only; the name must still be on the board.
        const Piece& piece = *std::ranges::find(Game().WhitePiece, Text(name), &Piece::Name);
        return {piece.Band, piece.House};
    }
    // A reference to the live game, which later moves change. Tests that compare before and after
    // take a copy.
    const ChessGame& Game() { return static_cast<ChessServer&>(*Room().GameServer()).Truth(); }
    // The states sent to one user, oldest first, so back() is what that user saw last.
    std::vector<ChessGame> States(const std::string& userId) { return GameDataOf<ChessGame>(userId); }
    void Play(const std::string& userId, std::string_view piece, int band, int house, std::string_view upgrade = "") {
        Send(userId, Net_ChessMove{{userId, RoomId, piece, band, house, upgrade}});
    }
};

TEST_F(ChessServerTest, ClocksStartFromTheRoomAndTheIncrementFollowsEachMove) {
    Start();
    ASSERT_THAT(States("w"), SizeIs(1));
    EXPECT_TRUE(States("w")[0].Start);
    EXPECT_EQ(States("b")[0].Player2Time, 600);
    Loop.Advance(3s);
    Play("w", "P5", 4, 5);
    // 600 seconds less the 3 spent thinking, plus the increment of 5.
    EXPECT_EQ(Game().Player1Time, 602);
    EXPECT_FALSE(States("b").back().Start);
    EXPECT_EQ(States("b").back().MovedPieceName, "P5");

    // A flag fall: Black never moves.
    Loop.Advance(602s);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(States("w").back().WinPlayer, "w");
    EXPECT_EQ(States("w").back().Player2Time, 0);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"w"});
    EXPECT_EQ(Store.Credits[0].GameIndex, 11) << "the level credited is chess's";
}

TEST_F(ChessServerTest, AReturningPlayerIsSentTheClocksAsTheyStand) {
    Start();
    Play("w", "P5", 4, 5);
    Loop.Advance(40s);
    Disconnect("b");
    // Drops what was sent before, so that the single state counted below can only come from the
    // login.
    Hub.ClearSent();
    Login("b");
    ASSERT_THAT(States("b"), SizeIs(1));
    // The 40 seconds are taken off although Black has not moved: 600 - 40. White moved at once and
    // has 600 + 5.
    EXPECT_EQ(States("b")[0].Player2Time, 560);
    EXPECT_EQ(States("b")[0].Player1Time, 605);
}

TEST_F(ChessServerTest, MateEndsTheGameForTheMover) {
    Start();
    Watch("watcher");
    Play("w", "P6", 3, 6);
    Play("b", "P5", 5, 5);
    Play("w", "P7", 4, 7);
    Play("b", "Q", 4, 8);
    EXPECT_FALSE(Room().IsInGame());
    // The watcher is sent the final state as well.
    EXPECT_TRUE(States("watcher").back().End);
    EXPECT_EQ(States("w").back().WinPlayer, "b");
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"b"});
    EXPECT_EQ(Store.Credits[0].Losers, UserIds{"w"});
}

TEST_F(ChessServerTest, ARefusedMoveIsAnsweredToItsSenderAlone) {
    Start();
    Play("w", "P5", 4, 5);
    const size_t white = States("w").size();
    const ChessGame before = Game();
    const struct {
        const char* Piece;
        int Band, House;
        const char* Upgrade;
    } cheats[] = {{"Q", 4, 4, ""}, {"K", 8, 5, ""}, {"X", 5, 5, ""}, {"", 5, 5, ""}, {"K", 7, 5, ""}, {"P5", 5, 4, ""}};
    for (const auto& [piece, band, house, upgrade] : cheats) Play("b", piece, band, house, upgrade);
    for (int i = 0; i < 20; ++i) Play("w", "P4", 4, 4);  // out of turn
    // White gets one answer for each of his own 20 tries and nothing for Black's.
    EXPECT_EQ(States("w").size(), white + 20);
    // Black was sent the start and White's move, then one answer for each of his tries.
    EXPECT_EQ(States("b").size(), 2 + std::size(cheats));
    EXPECT_TRUE(States("b").back().MovedPieceName.empty());
    EXPECT_EQ(Game().BlackPiece.size(), before.BlackPiece.size());
    EXPECT_EQ(Game().Nobat, "b");
    EXPECT_TRUE(Room().IsInGame());
}

TEST_F(ChessServerTest, AStalemateWithPawnsOnTheBoardIsADraw) {
    Start();
    // The shortest known stalemate: Black keeps four pawns and cannot move.
    PlayAll({{"P5", 3, 5},
             {"P1", 5, 1},
             {"Q", 5, 8},
             {"R1", 6, 1},
             {"Q", 5, 1},
             {"P8", 5, 8},
             {"P8", 4, 8},
             {"R1", 6, 8},
             {"Q", 7, 3},
             {"P6", 6, 6},
             {"Q", 7, 4},
             {"K", 7, 6},
             {"Q", 7, 2},
             {"Q", 3, 4},
             {"Q", 8, 2},
             {"Q", 7, 8},
             {"Q", 8, 3},
             {"K", 6, 7},
             {"Q", 6, 5}});
    EXPECT_FALSE(Room().IsInGame());
    // Taken as a copy: States returns a temporary vector, and a reference into it would not
    // outlive this line.
    const ChessGame last = States("b").back();
    EXPECT_TRUE(last.End);
    EXPECT_TRUE(last.WinPlayer.empty());
    // This is what sets a stalemate apart from mate, as in both the side to move has no legal
    // move.
    EXPECT_FALSE(last.IsCheck);
    EXPECT_EQ(std::ranges::count_if(last.BlackPiece, [](const Piece& p) { return p.Name.Str().starts_with("P"); }), 4);
    // A draw credits nobody, neither as winner nor as loser.
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

TEST_F(ChessServerTest, KingAndBishopAgainstKingIsADraw) {
    Start();
    // The bishop takes Black's last piece but his king.
    ChessGame& game = const_cast<ChessGame&>(Game());
    game.WhitePiece = {MakePiece(5, "K", 1, 1), MakePiece(3, "B1", 1, 3)};
    game.BlackPiece = {MakePiece(5, "K", 8, 8), MakePiece(2, "N1", 5, 7)};
    Play("w", "B1", 5, 7);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(States("b").back().DestroyedPieceName, "N1");
    EXPECT_TRUE(States("b").back().End);
    EXPECT_TRUE(States("b").back().WinPlayer.empty());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

TEST_F(ChessServerTest, CastlingShortPutsTheKingOnG1AndTheRookOnF1) {
    Start();
    // White clears f1 and g1 while Black spends his turns on a pawn.
    PlayAll({{"N2", 3, 6}, {"P1", 6, 1}, {"P5", 3, 5}, {"P1", 5, 1}, {"B2", 2, 5}, {"P1", 4, 1}});
    Play("w", "O-O", 1, 8);
    EXPECT_EQ(WhiteAt("K"), std::pair(1, 7));
    EXPECT_EQ(WhiteAt("R2"), std::pair(1, 6));
    // The name sent is that of the castling, not of the king or the rook.
    EXPECT_EQ(States("b").back().MovedPieceName, "O-O");
}

TEST_F(ChessServerTest, NoCastlingWithTheRookTakenOnItsHouse) {
    Start();
    // Black's bishop takes the rook on h1 before it has moved.
    PlayAll({{"P7", 4, 7},
             {"P2", 6, 2},
             {"N2", 3, 8},
             {"B1", 7, 2},
             {"P5", 3, 5},
             {"B1", 1, 8},
             {"B2", 2, 5},
             {"P1", 6, 1}});
    // The king has not moved and f1 and g1 are empty and not attacked, so nothing but the missing
    // rook forbids castling. A rule that only asked whether the rook had moved would still offer
    // it.
    EXPECT_FALSE(std::ranges::any_of(LegalMoves(Game()), &LegalMove::IsCastling));
    const size_t black = States("b").size();
    Play("w", "O-O", 1, 8);
    EXPECT_TRUE(Room().IsInGame());
    EXPECT_EQ(Game().Nobat, "w");
    EXPECT_EQ(WhiteAt("K"), std::pair(1, 5));
    EXPECT_EQ(States("b").size(), black) << "the other player hears nothing of it";
    EXPECT_TRUE(States("w").back().MovedPieceName.empty());
}

TEST_F(ChessServerTest, CheatsGetTheUnchangedStateAndOnlyTheSenderHearsOfThem) {
    Start();
    Watch("watcher");
    // White's a-pawn takes on b7 and stands one step from promotion.
    PlayAll({{"P1", 4, 1},
             {"P8", 6, 8},
             {"P1", 5, 1},
             {"P8", 5, 8},
             {"P1", 6, 1},
             {"P8", 4, 8},
             {"P1", 7, 2},
             {"P8", 3, 8}});
    const ChessGame before = Game();
    const size_t black = States("b").size(), watcher = States("watcher").size();
    // Names are looked up on the side to move, and both sides have a P4. Black's could go from d7
    // to d5, but the name means White's, for which d5 is three steps away.
    const struct {
        const char* Name;
        const char* Piece;
        int Band, House;
        const char* Upgrade;
    } cheats[] = {
        {"a teleport", "Q", 5, 4, ""},
        {"taking the king", "Q", 8, 5, ""},
        {"a knight onto the king", "N1", 8, 5, ""},
        {"promoting to a king", "P1", 8, 1, "K"},
        {"promoting to a pawn", "P1", 8, 1, "P"},
        {"promoting to nothing", "P1", 8, 1, ""},
        {"an unknown piece", "Z7", 3, 3, ""},
        {"no piece", "", 3, 3, ""},
        {"off the board", "N1", 0, 3, ""},
        {"the other side's piece", "P4", 5, 4, ""},
    };
    for (const auto& [name, piece, band, house, upgrade] : cheats) {
        const size_t white = States("w").size();
        Play("w", piece, band, house, upgrade);
        // Exactly one answer for each try; the ASSERT also stops the test before an older state is
        // read as the answer.
        ASSERT_EQ(States("w").size(), white + 1) << name;
        const ChessGame answer = States("w").back();
        EXPECT_TRUE(answer.MovedPieceName.empty()) << name;
        EXPECT_EQ(answer.Nobat, "w") << name;
        EXPECT_EQ(answer.AllMoves.size(), before.AllMoves.size()) << name;
        EXPECT_EQ(answer.BlackPiece.size(), before.BlackPiece.size()) << name;
        EXPECT_EQ(answer.WhitePiece.size(), before.WhitePiece.size()) << name;
    }
    EXPECT_EQ(States("b").size(), black);
    EXPECT_EQ(States("watcher").size(), watcher);
    EXPECT_TRUE(Room().IsInGame());
    // The same pawn and house as in the refused promotions, now with a kind that is allowed. It
    // proves that the upgrade alone was at fault and that the refusals did not cost White his
    // turn.
    Play("w", "P1", 8, 1, "Q");
    // The first queen has no number, so the new one gets 1.
    EXPECT_EQ(States("b").back().Upgrade, "Q1");
    EXPECT_EQ(States("b").back().DestroyedPieceName, "R1");
}

TEST_F(ChessServerTest, EnPassantNamesThePawnsAndTakesTheOneThatPassed) {
    Start();
    PlayAll({{"P5", 4, 5}, {"P1", 6, 1}, {"P5", 5, 5}, {"P4", 5, 4}});
    EXPECT_EQ(States("w").back().AmpasoonLID, 13);
    EXPECT_EQ(States("w").back().AmpasoonKilledID, 12);
    PlayAll({{"P5", 6, 4}});
    EXPECT_EQ(States("b").back().DestroyedPieceName, "P4");
    // The taken pawn must be gone by its ID, although the white pawn landed on d6 and not on d5
    // where it stood.
    EXPECT_FALSE(std::ranges::any_of(Game().BlackPiece, [](const Piece& p) { return p.ID == 12; }));
}

TEST_F(ChessServerTest, ALeaverEndsTheGameWithoutAResult) {
    Start();
    Act("b", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_TRUE(States("w").back().End);
    EXPECT_TRUE(States("w").back().WinPlayer.empty());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::chess
