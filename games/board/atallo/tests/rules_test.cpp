/*
 * Checks the rules on boards built by hand, without a server or a clock: what a placement flips,
 * what is refused, how a game ends, and how houses are chosen for robots and idlers. The tests
 * change the game through the two move functions and then read its fields, since the result alone
 * does not tell whose turn it is or who won.
 */
#include "games/board/atallo/rules.h"

#include <gmock/gmock.h>

#include <set>

#include "platform/async/random.h"

namespace pelmix::atallo {
namespace {

// Rows 1 to 8, "b" a disc of Player1, "w" one of Player2.
Atallo_Game Board(std::initializer_list<const char*> rows, std::string_view toMove = "p1") {
    // Starts from a new game, so rows that are not given keep their opening discs. A given row
    // needs all eight characters, and any other than "b" and "w" empties its house.
    Atallo_Game game = NewGame("p1", "p2", "room");
    game.Nobat = toMove;
    int bound = 1;
    for (const char* row : rows) {
        for (int index = 1; index <= 8; ++index) {
            const char c = row[index - 1];
            // Houses lie row by row, counted from 1 in the rules and from 0 in the list: (3, 4) is
            // 2 * 8 + 3 = 19.
            game.all_place[(bound - 1) * 8 + index - 1].saheb = c == 'b' ? BlackDisc : c == 'w' ? WhiteDisc : Nobody;
        }
        ++bound;
    }
    return game;
}

TEST(AtalloRules, PlacementFlipsTheClosedRunsAndPassesTheTurn) {
    Atallo_Game game = NewGame("p1", "p2", "room");
    EXPECT_EQ(LegalHouses(game, BlackDisc).size(), 4u);
    EXPECT_EQ(Take_information(game, 3, 4), Result::Played);
    // `changed` holds the disc with its new owner, whereas `Flips` below reports discs with the
    // owner they still have.
    EXPECT_THAT(game.changed, testing::ElementsAre(Places{4, 4, BlackDisc}));
    EXPECT_EQ(game.moved, (Places{3, 4, BlackDisc}));
    // Two discs at the start, one laid and one flipped make 4; White keeps 2 - 1 = 1.
    EXPECT_EQ(CountDiscs(game, BlackDisc), 4);
    EXPECT_EQ(CountDiscs(game, WhiteDisc), 1);
    EXPECT_EQ(game.Nobat, "p2");
    EXPECT_EQ(game.state, int(State::TurnChanged));

    // Runs in several directions flip together, in the order of the directions.
    Atallo_Game star =
        Board({"b.b.b...", ".www....", "bw.wb...", ".www....", "b.b.b...", "........", "........", "........"});
    // In each of the eight directions one white disc lies between (3, 3) and a black one. The
    // first direction is (1, -1), hence (4, 2) in front.
    EXPECT_EQ(Flips(star, 3, 3, BlackDisc).size(), 8u);
    EXPECT_EQ(Flips(star, 3, 3, BlackDisc).front(), (Places{4, 2, WhiteDisc}));
}

TEST(AtalloRules, RefusesHousesThatFlipNothingAndPassesWhileAHouseExists) {
    const Atallo_Game start = NewGame("p1", "p2", "room");
    // Two taken houses, three that close no run, and two off the board. By position alone (3, 9)
    // would be entry 24, which is house (4, 1), so the range itself has to be refused.
    const std::pair<int, int> refused[] = {{4, 4}, {4, 5}, {1, 1}, {3, 3}, {6, 6}, {0, 4}, {3, 9}};
    for (const auto& [bound, index] : refused) {
        Atallo_Game game = start;
        EXPECT_EQ(Take_information(game, bound, index), Result::Refused) << bound << "," << index;
        EXPECT_EQ(game.Nobat, "p1");
        EXPECT_EQ(CountDiscs(game, BlackDisc), 2);
    }
    Atallo_Game game = start;
    EXPECT_EQ(have_not_move(game), Result::Refused);
    // An id in neither seat has no disc, so even a house open to Black is refused.
    game.Nobat = "stranger";
    EXPECT_EQ(Take_information(game, 3, 4), Result::Refused);
}

TEST(AtalloRules, EndsOnAnEmptySideAFullBoardOrTwoPasses) {
    Atallo_Game last =
        Board({".bw.....", "........", "........", "........", "........", "........", "........", "........"}, "p2");
    // White turns Black's only disc, and the game ends at once with most of the board empty.
    EXPECT_EQ(Take_information(last, 1, 1), Result::Ended);
    EXPECT_EQ(last.win_player, "p2");
    EXPECT_EQ(last.state, int(State::Ended));

    // p2 fills the board to 32 against 32, which goes to p1.
    Atallo_Game full = Board({".bw.....", "www....."}, "p2");
    int black = 1;
    for (Places& house : full.all_place) {
        if (house.bound <= 2 && house.index <= 3) continue;
        house.saheb = black++ <= 32 ? BlackDisc : WhiteDisc;
    }
    ASSERT_EQ(Flips(full, 1, 1, WhiteDisc).size(), 1u);
    EXPECT_EQ(Take_information(full, 1, 1), Result::Ended);
    EXPECT_EQ(CountDiscs(full, BlackDisc), 32);
    // Equal counts on a full board go to Player1, while equal counts after two passes, below,
    // leave no winner.
    EXPECT_EQ(full.win_player, "p1");

    const struct {
        const char* Name;
        int Black, White;
        Text Winner;
    } passes[] = {{"more black", 20, 18, "p1"}, {"more white", 3, 9, "p2"}, {"equal", 10, 10, ""}};
    for (const auto& [name, black, white, winner] : passes) {
        // Discs in opposite corners of the board close nothing, so neither side has a house.
        Atallo_Game game = NewGame("p1", "p2", "room");
        for (Places& house : game.all_place) house.saheb = Nobody;
        // Black fills from the first house and White from the last. With 20 and 18 discs, entries
        // 20 to 45 stay empty between them.
        for (int i = 0; i < black; ++i) game.all_place[i].saheb = BlackDisc;
        for (int i = 0; i < white; ++i) game.all_place[63 - i].saheb = WhiteDisc;
        ASSERT_TRUE(LegalHouses(game, BlackDisc).empty() && LegalHouses(game, WhiteDisc).empty()) << name;
        EXPECT_EQ(have_not_move(game), Result::Played) << name;
        EXPECT_EQ(have_not_move(game), Result::Ended) << name;
        EXPECT_TRUE(game.game_is_ended) << name;
        EXPECT_EQ(game.win_player, winner) << name;
    }
    // A placement between passes starts the count again.
    Atallo_Game game =
        Board({"bw......", "........", "........", "........", "........", "........", "........", ".......w"}, "p2");
    EXPECT_EQ(have_not_move(game), Result::Played);  // p2 has no house.
    EXPECT_EQ(game.Nobat, "p1");
    EXPECT_EQ(Take_information(game, 1, 3), Result::Played);
    EXPECT_EQ(game.havent_count, 0);
}

TEST(AtalloRules, TheRobotTakesTheFirstHouseThatFlipsMostAndTheTimerAnyLegalOne) {
    Atallo_Game game =
        Board({"........", "..wwb...", "........", "b.w.....", "........", "..w.....", "..b.....", "........"});
    // (2, 2) flips two to its right, (5, 3) one above it.
    EXPECT_EQ(GreedyHouse(game, BlackDisc), (Places{2, 2, Nobody}));
    EXPECT_EQ(Flips(game, 5, 3, BlackDisc).size(), 1u);

    const Atallo_Game start = NewGame("p1", "p2", "room");
    Random random(3);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 40; ++i) {
        const std::optional<Places> house = RandomHouse(start, random);
        ASSERT_TRUE(house);
        EXPECT_FALSE(Flips(start, house->bound, house->index, BlackDisc).empty());
        seen.insert({house->bound, house->index});
    }
    // With an even choice, 40 draws miss one of the four opening houses about once in 25,000 runs.
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
}  // namespace pelmix::atallo
