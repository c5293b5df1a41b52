/*
 * Checks captures, surs and round scores on tables built by hand, then the robot's choice of slot,
 * then a running server driven by messages and a clock that the test moves. Cards are written by
 * name and looked up in the full deck. The server test depends on the order of its clock steps,
 * since each one ends a pause and so decides what the next view holds.
 */
#include "games/cards/pasur/rules.h"

#include <gmock/gmock.h>

#include "games/cards/pasur/server.h"
#include "testing/games/room_bed.h"

namespace pelmix::pasur {
namespace {

using testing::ElementsAre, testing::SizeIs;

Card C(std::string_view name) {
    const auto found = std::ranges::find(AllCards(), name, &Card::CardName);
    EXPECT_NE(found, AllCards().end()) << name;
    return *found;
}

Cards Of(std::initializer_list<std::string_view> names) {
    Cards cards;
    for (const auto name : names) cards.push_back(C(name));
    return cards;
}

std::vector<std::string> Names(const Cards& cards) {
    std::vector<std::string> names;
    for (const Card& card : cards) names.push_back(card.CardName);
    return names;
}

TEST(PasurRules, ACardTakesOneSetOfItsMiddle) {
    struct Case {
        const char* played;
        Cards middle;
        std::vector<std::string> taken;
    };
    // A number card and what it takes add up to eleven, so the three of clubs takes a six and a
    // two. A jack takes number cards, aces and jacks but no queen or king; queens and kings take
    // only their own kind. In the fourth row two sets make eight, and the one with a club is taken
    // although both have two cards.
    const Case cases[] = {
        {"del10", Of({"pik14", "del2"}), {"pik14"}},                              // A ten takes only an ace.
        {"del14", Of({"pik9", "khesht14", "del5"}), {"pik9", "khesht14"}},        // An ace makes ten.
        {"geshniz3", Of({"del6", "pik2", "del5", "khesht3"}), {"del6", "pik2"}},  // Equal scores: the first found.
        {"del3", Of({"del6", "geshniz2", "pik5", "khesht3"}), {"del6", "geshniz2"}},
        {"pik11", Of({"del12", "pik13"}), {}},
        {"pik11", Of({"del12", "pik4", "khesht11", "del14"}), {"pik4", "khesht11", "del14"}},
        {"del12", Of({"pik12", "geshniz12"}), {"geshniz12"}},  // The club first.
        {"del13", Of({"pik12", "del5"}), {}},
    };
    // The vectors are compared in order, so the taken cards must also come back in the order in
    // which they lie in the middle.
    for (const Case& c : cases) {
        EXPECT_EQ(Names(CheckPossibleMixes(C(c.played), c.middle)), c.taken) << c.played;
    }
}

TEST(PasurRules, ASurClearsTheTableUnlessAJackDidItOrThePlayerHasTooMany) {
    struct Case {
        const char* played;
        Cards middle;
        int score, opponentSours;
        bool sour;
        int sours, opponentAfter;
    };
    // The limit lies between the first two rows: a sur counts at a score of 52 and no longer at
    // 53. In the third row the queen takes one of two queens, so a card stays behind and there is
    // no sur. In the last row the opponent's two surs become one and the player gains none, though
    // the play is still reported as a sur.
    const Case cases[] = {
        {"del12", Of({"pik12"}), 52, 0, true, 1, 0},
        {"del12", Of({"pik12"}), 53, 0, false, 0, 0},
        {"del12", Of({"pik12", "geshniz12"}), 0, 0, false, 0, 0},
        {"pik11", Of({"pik4", "del5"}), 0, 0, false, 0, 0},
        {"del12", Of({"pik12"}), 0, 2, true, 0, 1},  // A sur against his cancels one.
    };
    for (const Case& c : cases) {
        // Each case needs a fresh table, because ApplyPlay changes the middle, the surs and the
        // capture flag.
        Table table{.Middle = c.middle};
        table.client1.score = c.score;
        table.client2.sours = c.opponentSours;
        const Capture result = ApplyPlay(table, table.client1, table.client2, C(c.played));
        EXPECT_EQ(result.Sour, c.sour) << c.played << " " << c.score;
        EXPECT_EQ(table.client1.sours, c.sours);
        EXPECT_EQ(table.client2.sours, c.opponentAfter);
        EXPECT_TRUE(table.client1.wonCardsLast);
    }
}

TEST(PasurRules, ARoundScoresTwentyWithoutSursAndTheMiddleGoesToTheLastCapturer) {
    Table table;
    // The first seat takes clubs 2 to 8 and the aces; the second all else but what lies in the middle.
    for (const Card& card : AllCards()) {
        const bool first = (card.CardType == CardTypes::Club && card.CardValue <= 8) || card.CardValue == Ace;
        if (card.CardName == "del5" || card.CardName == "pik6")
            table.Middle.push_back(card);
        else
            (first ? table.client1 : table.client2).WonCards.push_back(card);
    }
    // This flag decides who receives the two cards left in the middle. Neither of them scores, so
    // the totals below do not depend on them.
    table.client2.wonCardsLast = true;
    table.client2.sours = 1;
    const auto [one, two] = ScoreRound(table);
    EXPECT_TRUE(one.SevenClubs);
    EXPECT_TRUE(one.Club2);
    EXPECT_EQ(one.Aces, 4);
    EXPECT_EQ(one.RoundScore, 7 + 2 + 4);
    EXPECT_TRUE(two.Diamond10);
    EXPECT_EQ(two.Soldiers, 4);
    EXPECT_TRUE(two.HasWonMiddleCards);
    EXPECT_FALSE(one.HasWonMiddleCards);
    EXPECT_EQ(two.RoundScore, 3 + 4 + 5);
    // The first seat has 13 and the second 12, of which 5 are for its sur: 13 + 12 - 5 = 20.
    EXPECT_EQ(one.RoundScore + two.RoundScore - 5 * two.Sours, 20);
    // ScoreRound also writes the new total back to the table.
    EXPECT_EQ(table.client2.score, two.TotalScore);
}

TEST(PasurRobot, TakesTheMostCardsOrShedsALowOne) {
    ServersClient robot;
    robot.ClientCards = {C("del3"), C("pik5"), std::nullopt, C("khesht13")};
    // The three takes two cards, the five three: two, three and the ace.
    EXPECT_EQ(RobotSlot(robot, Of({"geshniz6", "del2", "pik14", "khesht3"})), 1);
    // Nothing takes a queen here, so the lowest card goes. The answer is a slot and not a rank,
    // and empty slots keep their place in the count.
    EXPECT_EQ(RobotSlot(robot, Of({"pik12"})), 0);
    robot.ClientCards = {C("del10"), C("pik12"), std::nullopt, std::nullopt};
    EXPECT_EQ(RobotSlot(robot, Of({"del5"})), 0);
}

class PasurServerTest : public testing::Test, public RoomBed {
protected:
    PasurServerTest() : RoomBed({ServerEntry()}) {}
    PasurServer& Server() { return static_cast<PasurServer&>(*Room().GameServer()); }
    // Reads the newest view sent to the user, so at least one must have gone out before the call.
    ServerData View(const std::string& user) { return GameDataOf<Net_ComplatePasur4Barg>(user).back().Data; }
};

TEST_F(PasurServerTest, OpensWithFourEachAndFourOnTheTableAndRefusesAForeignCardToTheSenderAlone) {
    StartGame({.roomType = GameKey, .numdast = 2}, {"a", "b"});
    EXPECT_THAT(View("a").ClientCards, testing::Each(testing::Optional(testing::_)));
    EXPECT_EQ(View("a").OpponentCards, 4);
    // The pause after the deal ends here and the middle is laid; one more second brings the first
    // turn.
    Loop.Advance(2s);
    EXPECT_THAT(View("b").MiddleCards, SizeIs(4));
    for (const Card& card : View("b").MiddleCards) EXPECT_NE(card.CardValue, Jack);
    Loop.Advance(1s);
    EXPECT_EQ(View("b").TurnUserId, "a");
    EXPECT_TRUE(View("a").ClientTurn);

    const std::string foreign = View("b").ClientCards[0]->CardName;
    const auto seenByB = GameDataOf<Net_ComplatePasur4Barg>("b").size();
    // The card is real but lies in the other hand, so the sender gets his table again and the
    // opponent must receive no message at all.
    Send("a", Net_PlayPasur4Barg{.RoomId = RoomId, .ClientName = "a", .Card = {.CardName = foreign}});
    EXPECT_EQ(View("a").serverAction, ServerAction::ReSync);
    EXPECT_EQ(GameDataOf<Net_ComplatePasur4Barg>("b").size(), seenByB);

    // Idle for ten seconds: his first slot is played.
    const std::string first = View("a").ClientCards[0]->CardName;
    Loop.Advance(10s);
    EXPECT_EQ(View("b").PlayedCardData->PlayedCard, first);
    // A played card leaves its slot empty instead of moving the others up.
    EXPECT_FALSE(View("a").ClientCards[0]);
    Loop.Advance(1400ms);
    EXPECT_EQ(View("a").TurnUserId, "b");
}

}  // namespace
}  // namespace pelmix::pasur
