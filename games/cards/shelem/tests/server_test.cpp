/*
 * Plays whole tables through the room and checks both what the server holds and what it sends.
 * Start seats the players, the time then moves only as the loop is advanced, and moves go in as
 * network messages. Game reads the true state, while Views reads the records one user received, so
 * a test can tell a hidden fact from a shown one. Most steps have to wait out the rules' own
 * pauses before the next answer counts.
 */
#include "games/cards/shelem/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::shelem {
namespace {

using testing::IsEmpty, testing::SizeIs;

class ShelemServerTest : public testing::Test, public RoomBed {
protected:
    ShelemServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"a", "b", "c", "d"}, int numdast = 665, std::vector<bool> flags = {}) {
        StartGame({.roomType = GameKey, .numdast = numdast, .BoolianList = flags}, seats);
    }
    // A live reference into the running game, so values needed after a later move have to be
    // copied first.
    const ShelemGameState& Game() { return static_cast<ShelemGameServer&>(*Room().GameServer()).Truth().Game; }
    std::vector<ServerActionDataShelem> Views(const std::string& userId) {
        return GameDataOf<ServerActionDataShelem>(userId);
    }
    // Needs at least one view sent to this user already, since back() on an empty vector is
    // undefined.
    ServerActionDataShelem View(const std::string& userId) { return Views(userId).back(); }
    const std::string& InTurn() { return Game().Clients[Game().ClientTurn].ClientId; }
    void Answer(const std::string& player, ClientActionShelem action, const std::string& data) {
        Send(player, Net_ShelemMove{{RoomId, player, action, data}});
    }
    void Bid(const std::string& data) { Answer(InTurn(), ClientActionShelem::SelectTarget, data); }
};

// Seat 0 opens and the turn runs down the seats, which gives a, d, c, b. The redeal leaves the
// first bidder where he was, unlike the next hand.
TEST_F(ShelemServerTest, FourPassesRedealWithTheSameFirstBidder) {
    Start();
    EXPECT_THAT(View("a").ClientCards, SizeIs(12));
    EXPECT_THAT(View("a").OtherClients, SizeIs(3));
    Loop.Advance(2s);
    std::vector<std::string> order;
    for (int answer = 0; answer < 4; ++answer) {
        order.push_back(InTurn());
        Bid("-1");
        EXPECT_EQ(View("a").Target, -1);
        Loop.Advance(1s);
    }
    EXPECT_THAT(order, testing::ElementsAre("a", "d", "c", "b"));
    EXPECT_EQ(View("a").Target, AllPassedNotice);
    Loop.Advance(2s);
    EXPECT_EQ(View("a").ServerAction, ServerActionShelem::DealCards);
    Loop.Advance(2s);
    EXPECT_EQ(InTurn(), "a");
}

TEST_F(ShelemServerTest, ASecondAnswerInTheSameTurnIsIgnoredAndAPassIsAnnouncedAsOne) {
    Start();
    Loop.Advance(2s);
    Bid("-3");
    EXPECT_EQ(View("b").Target, Pass);
    // Still inside the one-second wait, so the turn is a's but his state no longer asks for a bid.
    Answer("a", ClientActionShelem::SelectTarget, "120");
    EXPECT_EQ(Game().Target, -1);
    Loop.Advance(1s);
    EXPECT_EQ(InTurn(), "d");
    // Not a whole number, so it is dropped and seat 3 still owes his bid.
    Bid("1x0");
    EXPECT_EQ(Game().Clients[3].TurnState, MustBid);
}

TEST_F(ShelemServerTest, TheHakemDiscardsOnceAndHisFirstLeadFixesTheHokm) {
    Start();
    Loop.Advance(2s);
    for (const char* answer : {"100", "-1", "-1", "-1"}) {
        Bid(answer);
        Loop.Advance(1s);
    }
    ASSERT_EQ(Game().Hakem, 0);
    const auto hakemView = View("a");
    EXPECT_EQ(hakemView.ServerAction, ServerActionShelem::SetHakem);
    // Twelve dealt cards and the four of the widow, which he alone is also shown as PlayedCards.
    EXPECT_THAT(hakemView.ClientCards, SizeIs(16));
    EXPECT_THAT(hakemView.PlayedCards, SizeIs(4));
    EXPECT_THAT(View("b").PlayedCards, IsEmpty());

    std::string discard;
    for (int i = 0; i < 4; ++i) discard += (i ? "," : "") + hakemView.ClientCards[i];
    Answer("a", ClientActionShelem::DisposeCards, discard);
    // The repeat must change nothing: a second removal would leave eight cards.
    Answer("a", ClientActionShelem::DisposeCards, discard);
    EXPECT_THAT(Game().Clients[0].Cards, SizeIs(12));
    Loop.Advance(1s);
    ASSERT_EQ(Game().Clients[0].TurnState, MustPlay);

    const Card lead = Game().Clients[0].Cards.front();
    Answer("a", ClientActionShelem::PlayCard, NameOf(lead));
    EXPECT_EQ(Game().Hokm, lead.Suit);
    const auto views = Views("b");
    // One card brings b three views with no pause between them: the hokm, the card, then the next
    // turn.
    EXPECT_EQ(views.end()[-3].ServerAction, ServerActionShelem::SetHokm);
    EXPECT_EQ(views.end()[-2].ServerAction, ServerActionShelem::CardPlayed);
    EXPECT_EQ(views.back().PlayedCards, std::vector{NameOf(lead) + "|a"});
}

TEST_F(ShelemServerTest, ARefusedCardResyncsOnlyItsSenderAndTheClockRunsOn) {
    Start();
    Loop.Advance(2s);
    for (const char* answer : {"100", "-1", "-1", "-1"}) {
        Bid(answer);
        Loop.Advance(1s);
    }
    // Nobody discards for a, so the idle move does it when his time runs out.
    Loop.Advance(30s);
    EXPECT_THAT(Game().Clients[0].Cards, SizeIs(12));
    Loop.Advance(1s);
    Answer("a", ClientActionShelem::PlayCard, NameOf(Game().Clients[0].Cards.front()));
    ASSERT_EQ(InTurn(), "d");
    const CardSuit led = LedSuit(Game());
    const Hand& hand = Game().Clients[3].Cards;
    const auto offSuit = std::ranges::find_if(hand, [&](Card card) { return card.PlaysIn() != led; });
    const bool follows = std::ranges::any_of(hand, [&](Card card) { return card.PlaysIn() == led; });
    // A revoke needs a card of the led suit and one outside it; a hand without both has no card to
    // refuse.
    if (!follows || offSuit == hand.end()) GTEST_SKIP() << "the deal gives no revoke";

    const auto seenByB = Views("b").size();
    Loop.Advance(5s);
    Answer("d", ClientActionShelem::PlayCard, NameOf(*offSuit));
    EXPECT_EQ(View("d").ServerAction, ServerActionShelem::Resync);
    EXPECT_EQ(Views("b").size(), seenByB);
    // Ten seconds of d's turn have now gone. Had the refusal restarted his clock, only five would
    // count and the trick would still hold one card.
    Loop.Advance(5s);
    EXPECT_THAT(Game().PlayedCards, SizeIs(2));
}

TEST_F(ShelemServerTest, RobotsPlayAWholeGameAndTheWinnersAreCredited) {
    Start({"a", "robot1", "robot2", "robot3"}, 335);
    Watch("watcher");
    EXPECT_THAT(View("watcher").OtherClients, SizeIs(4));
    EXPECT_THAT(View("watcher").ClientCards, IsEmpty());
    // The one person never answers, so idle moves carry his seat to the end.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 5h));

    const auto views = Views("a");
    EXPECT_EQ(views.end()[-2].ServerAction, ServerActionShelem::RoundEnded);
    EXPECT_EQ(views.back().ServerAction, ServerActionShelem::GameEnded);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    const std::string winners = views.back().Turn;
    EXPECT_EQ(winners, Store.Credits[0].Winners[0] + "," + Store.Credits[0].Winners[1]);
}

TEST_F(ShelemServerTest, AStartWithThreePlayersGoesBackToTheWaitingRoom) {
    // The empty id leaves the fourth seat free, and no game server is made.
    Start({"a", "b", "c", ""});
    EXPECT_EQ(Room().GameServer(), nullptr);
    EXPECT_EQ(Room().roomStatus, RoomStatus::InRoom);
}

}  // namespace
}  // namespace pelmix::shelem
