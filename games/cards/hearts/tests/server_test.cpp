/*
 * Runs a Hearts server in a test room with four users, a to d in seats 0 to 3, then checks the
 * rules and the robot's scores on games built by hand. Requests go in as client messages with JSON
 * data, and outcomes are read from the messages each user was sent or from the server's own game
 * state. The server tests step the clock with Loop.Advance past the deal, the pass, the turns and
 * the pause after a trick, so their order and lengths matter.
 */
#include "games/cards/hearts/server.h"

#include <gmock/gmock.h>

#include "games/cards/hearts/robot.h"
#include "platform/json/json.h"
#include "testing/games/room_bed.h"

namespace pelmix::hearts {
namespace {

using testing::ElementsAre, testing::SizeIs;

Card C(Suit suit, int pip) {
    return {suit, pip};
}

class HeartsServerTest : public testing::Test, public RoomBed {
protected:
    HeartsServerTest() : RoomBed({ServerEntry()}) {}

    void Start(int target = 105) { StartGame({.roomType = GameKey, .numdast = target}, {"a", "b", "c", "d"}); }
    // The cast is unchecked, so Start must have put a Hearts game in the room first.
    HeartsServer& Server() { return static_cast<HeartsServer&>(*Room().GameServer()); }
    // A live reference into the server: a hand or turn that is needed after the next request or
    // clock step has to be copied.
    Game& State() { return Server().Truth().Game; }
    std::vector<HeartsServerMessage> Messages(const std::string& user) { return GameDataOf<HeartsServerMessage>(user); }
    HeartsServerMessage Last(const std::string& user) { return Messages(user).back(); }
    // Searches from the newest message back, since others may have followed the wanted one. The
    // user must have been sent such a message, because the result is used without a check.
    template <class Payload>
    Payload LastOf(const std::string& user, HeartsServerAction action) {
        const auto all = Messages(user);
        const auto found = std::ranges::find(all.rbegin(), all.rend(), action, &HeartsServerMessage::Action);
        return ReadJson<Payload>(found->ActionData, Dialect::Plain);
    }
    void Request(const std::string& user, HeartsClientAction action, std::string data = "") {
        Send(user, Net_HeartsData{.clientActionData = HeartsClientMessage{
                                      .RoomId = RoomId, .ClientId = user, .Action = action, .ActionData = data}});
    }
    void Play(const std::string& user, Card card) {
        Request(user, HeartsClientAction::PlayCard, WriteJson(client_data::PlayCard{card}, Dialect::Plain));
    }
    void Pass(const std::string& user, const Cards& cards) {
        Request(user, HeartsClientAction::PassCards, WriteJson(client_data::PassCards{cards}, Dialect::Plain));
    }
    // The first trick begins: everybody has passed the first three of his hand.
    void PassAll() {
        // The pass opens 6 s after Start and stays open for ten. Callers come here at most 7 s
        // after Start, so the extra 6 s lands at 13 s at the latest, still inside it.
        Loop.Advance(6s);
        // Cards4 returns a copy of the seats, so the three cards read for each one don't shift
        // while the server takes cards out of the real hands.
        for (const Seat& seat : Cards4()) Pass(seat.Id, {seat.Hand[0], seat.Hand[1], seat.Hand[2]});
    }
    std::vector<Seat> Cards4() { return State().Seats; }
    // CurrentTurn names a seat even while no turn is open, so this alone doesn't mean that the
    // user may play.
    std::string AtTurn() { return State().Seats[State().CurrentTurn].Id; }
};

TEST_F(HeartsServerTest, DealsThirteenPassesToTheNextSeatAndLeadsWithTheTwoOfClubs) {
    Start();
    EXPECT_EQ(Last("a").TrackNumber, -1);
    Loop.Advance(1s);
    const auto round = ReadJson<server_data::StartRound>(Last("a").ActionData, Dialect::Plain);
    EXPECT_THAT(*round.Cards, SizeIs(13));
    EXPECT_EQ(State().Direction, PassDirection::Next);

    // b passes himself; the others' time runs out 5 + 10 s later.
    Loop.Advance(5s);
    // Copied before the pass takes them out of the hand, and picked from scattered places so that
    // they can't be mistaken for the first three.
    const Cards bGives = {State().Seats[1].Hand[0], State().Seats[1].Hand[5], State().Seats[1].Hand[7]};
    Pass("b", bGives);
    // The same pass sent again must change nothing: c still receives exactly these three cards.
    Pass("b", bGives);
    Loop.Advance(10s);
    // Next moves cards from seat 1 to seat 2, so c gets what b gave. c sent nothing himself, so
    // his own three were chosen for him when the time ran out.
    const auto cPassed = LastOf<server_data::CardsPassed>("c", HeartsServerAction::CardsPassed);
    EXPECT_EQ(*cPassed.ReceivedCards, bGives);
    EXPECT_THAT(*cPassed.PassedCards, SizeIs(3));
    EXPECT_EQ(Last("c").Action, HeartsServerAction::TurnChanged);
    EXPECT_EQ(PlayableCards(State(), State().CurrentTurn), Cards{TwoOfClubs});
    EXPECT_TRUE(std::ranges::find(State().Seats[State().CurrentTurn].Hand, TwoOfClubs) !=
                State().Seats[State().CurrentTurn].Hand.end());
}

TEST_F(HeartsServerTest, APlayerWhoReturnsDuringThePassGetsTheWholeTableAndIsAskedForHisCards) {
    Start();
    Loop.Advance(6s);
    ASSERT_EQ(Last("a").Action, HeartsServerAction::StartCardPassing);
    const AnyRecord state = Server().GetDataForReturningPlayer("a", Last("a"));
    const auto* returned = state.As<HeartsServerMessage>();
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->Action, HeartsServerAction::Initialize);
    EXPECT_THAT(returned->Clients, SizeIs(4));
    const auto table = ReadJson<server_data::Initialize>(returned->ActionData, Dialect::Plain);
    EXPECT_EQ(table.TargetPoints, 105);
    EXPECT_EQ(*table.ClientCards, State().Seats[0].Hand);
    const AnyRecord other = Server().GetDataForReturningPlayer("b", {});
    // Looks for a's whole hand as one serialized run inside the data made for b.
    EXPECT_EQ(other.As<HeartsServerMessage>()->ActionData.find(WriteJson(State().Seats[0].Hand, Dialect::Plain)),
              std::string::npos)
        << "nobody is shown another's hand";

    const size_t before = Messages("a").size();
    Server().OnReturned("a");
    ASSERT_EQ(Messages("a").size(), before + 1);
    EXPECT_EQ(Last("a").Action, HeartsServerAction::StartCardPassing);
    // His own pass sends him nothing while the others still owe theirs, so the count below stays
    // at the single request from the first return.
    Pass("a", {State().Seats[0].Hand[0], State().Seats[0].Hand[1], State().Seats[0].Hand[2]});
    Server().OnReturned("a");
    EXPECT_EQ(Messages("a").size(), before + 1) << "once he has passed, he is not asked again";
}

TEST_F(HeartsServerTest, APlayIsTakenOnlyInAnOpenTurn) {
    Start();
    Loop.Advance(1s);
    // During the wait before the pass, and during the pass, the seat to play has no turn.
    for (const Duration wait : {0s, 6s}) {
        // The checks fall 1 s after Start, before the pass opens, and at 7 s, while it is open.
        Loop.Advance(wait);
        const Seat& first = State().Seats[State().CurrentTurn];
        Play(first.Id, first.Hand.front());
        EXPECT_THAT(State().Seats[State().CurrentTurn].Hand, SizeIs(13));
    }
    PassAll();
    // The trick goes round; in the second after it is won its last player has no turn either.
    for (int card = 0; card < 4; ++card) {
        // Kept by value, because the turn may move on once the first card is taken.
        const std::string player = AtTurn();
        Play(player, PlayableCards(State(), State().CurrentTurn).front());
        Play(player, State().Seats[State().CurrentTurn].Hand.front());  // A second card is refused.
        Loop.Advance(100ms);
    }
    // The loop already ran 100 ms after the fourth card, so this completes the one second after
    // which the trick is won.
    Loop.Advance(900ms);
    EXPECT_EQ(Last("a").Action, HeartsServerAction::TrickWon);
    const Seat& lastPlayer = State().Seats[State().CurrentTurn];
    Play(lastPlayer.Id, lastPlayer.Hand.front());
    // Twelve left in each hand means that one card per seat was taken and the refused ones cost
    // nothing.
    for (const Seat& seat : State().Seats) EXPECT_THAT(seat.Hand, SizeIs(12));
    Loop.Advance(1s);
    EXPECT_EQ(State().CurrentTurn, State().LastTrickWinner);
}

TEST_F(HeartsServerTest, AnIdlePlayerGetsTenThenFiveSecondsUntilHeActs) {
    Start();
    Loop.Advance(1s);
    PassAll();
    const int seat = State().CurrentTurn;
    std::vector<float> times;
    for (int turn = 0; turn < 12; ++turn) {
        // The newest message may be another seat's turn or a won trick, so only turns of the
        // watched seat are recorded.
        const HeartsServerMessage last = Last("a");
        if (last.Action == HeartsServerAction::TurnChanged) {
            const auto changed = ReadJson<server_data::TurnChanged>(last.ActionData, Dialect::Plain);
            if (changed.CurrentTurn == seat) times.push_back(changed.Time);
        }
        Loop.Advance(100ms);
        // Read again on each pass, because a lapse shortens it from 10 to 5 and the steps shorten
        // with it.
        Loop.Advance(Server().Truth().Game.Seats[seat].RemainingTurnTime * 1s);
    }
    ASSERT_THAT(times, SizeIs(testing::Ge(2)));
    EXPECT_EQ(times[0], 10);
    EXPECT_EQ(times[1], 5);
    // A request of his own, even a refused one, gives him his full time back.
    Request(State().Seats[seat].Id, HeartsClientAction::PlayCard, "{}");
    EXPECT_EQ(State().Seats[seat].RemainingTurnTime, 10);
}

// A player back in his turn, or a spectator who comes in then, is told the turn with the time that is left of it:
// for one whose lapse shortened his turn to five seconds, two seconds in, three.
TEST_F(HeartsServerTest, OneWhoComesInDuringATurnIsToldTheTimeLeftOfIt) {
    Start();
    Loop.Advance(1s);
    PassAll();
    const int seat = State().CurrentTurn;
    const std::string idler = State().Seats[seat].Id;
    Loop.Advance(10s + 100ms);
    ASSERT_EQ(State().Seats[seat].RemainingTurnTime, 5);
    // The others play at once, so only the idler's earlier lapse counts. The limit of 200 steps,
    // 20 s in all, ends the loop if his turn never comes.
    for (int step = 0; step < 200 && !(State().TurnOpen && State().CurrentTurn == seat); ++step) {
        if (State().TurnOpen) Play(AtTurn(), PlayableCards(State(), State().CurrentTurn).front());
        Loop.Advance(100ms);
    }
    ASSERT_TRUE(State().TurnOpen && State().CurrentTurn == seat);
    Loop.Advance(2s);
    Server().OnReturned(idler);
    const HeartsServerMessage told = Last(idler);
    EXPECT_EQ(told.Action, HeartsServerAction::TurnChanged);
    EXPECT_EQ(told.ClientIndex, seat);
    EXPECT_FALSE(told.IsSpectatorMessage);
    const auto turn = ReadJson<server_data::TurnChanged>(told.ActionData, Dialect::Plain);
    EXPECT_EQ(turn.CurrentTurn, seat);
    // 5 s less the 2 s just run. The turn may have opened anywhere within the last 100 ms step,
    // which the tolerance covers.
    EXPECT_NEAR(turn.Time, 3, 0.2);

    Watch("w");
    ASSERT_EQ(Last("w").Action, HeartsServerAction::TurnChanged);
    EXPECT_TRUE(Last("w").IsSpectatorMessage);
    EXPECT_NEAR(ReadJson<server_data::TurnChanged>(Last("w").ActionData, Dialect::Plain).Time, 3, 0.2);
}

TEST_F(HeartsServerTest, ASpectatorWhoAsksForTheTableIsSentItWholeAndNothingElseOfHisIsTaken) {
    Start();
    PassAll();
    Watch("w");
    const std::size_t seen = Messages("w").size();
    const int seat = State().CurrentTurn;
    const Cards hand = State().Seats[seat].Hand;
    // A card that the seat in turn could legally play, so it is the sender and not the card that
    // gets it refused.
    Play("w", PlayableCards(State(), seat).front());
    Request("w", HeartsClientAction::PassCards, "[]");
    EXPECT_EQ(Messages("w").size(), seen) << "his moves are no moves of the game";
    EXPECT_EQ(State().Seats[seat].Hand, hand);

    Request("w", HeartsClientAction::RequestUpdate);
    ASSERT_EQ(Messages("w").size(), seen + 1);
    const HeartsServerMessage table = Last("w");
    EXPECT_EQ(table.Action, HeartsServerAction::Initialize);
    EXPECT_TRUE(table.IsSpectatorMessage);
}

TEST(HeartsRules, ScoreRoundsAndChooseWinners) {
    Game game;
    for (int seat = 0; seat < SeatCount; ++seat)
        game.Seats.push_back({.Id = std::string(1, 'a' + seat), .Index = seat});
    // Shooting the moon.
    game.Seats[2].RoundPoints = 26;
    // Taking all 26 points gives 26 to each of the others and none to the taker. The three equal
    // totals are then ranked by seat.
    ScoreRound(game);
    EXPECT_THAT(Leaderboard(game), ElementsAre(2, 0, 1, 3));
    EXPECT_EQ(game.Seats[0].TotalPoints, 26);
    EXPECT_EQ(game.Seats[2].TotalPoints, 0);

    for (int seat = 0; seat < SeatCount; ++seat) game.Seats[seat].TotalPoints = std::vector{104, 98, 110, 98}[seat];
    EXPECT_TRUE(GameOver(game));
    // The lowest total wins and a tie is shared: seats 1 and 3 both have 98, ahead of 104 and 110.
    EXPECT_THAT(Winners(game), ElementsAre(1, 3));
    EXPECT_THAT(Leaderboard(game), ElementsAre(1, 3, 0, 2));
}

TEST(HeartsRules, PlayableCardsFollowTheLeadAndKeepPointsOffTheFirstTrick) {
    Game game{.TurnOpen = true, .TrickCount = 2};
    game.Seats.resize(SeatCount);
    // Holds the game by reference, so each change below stays in force for the checks after it.
    const auto playable = [&](Cards hand) {
        game.Seats[0].Hand = hand;
        return PlayableCards(game, 0);
    };
    const Card qs = QueenOfSpades, h5 = C(Suit::Heart, 5), c9 = C(Suit::Club, 9), d3 = C(Suit::Diamond, 3);
    EXPECT_EQ(playable({h5, qs}), (Cards{h5, qs}));  // Nothing but points: any of them may lead.
    // On a lead before hearts are broken, the queen of spades is held back along with the hearts.
    EXPECT_EQ(playable({h5, c9, qs}), Cards{c9});
    game.HeartsBroken = true;
    EXPECT_EQ(playable({h5, c9, qs}), (Cards{h5, c9, qs}));
    game.LeadingSuit = Suit::Diamond;
    EXPECT_EQ(playable({h5, d3, qs}), Cards{d3});
    game.TrickCount = 1;
    EXPECT_EQ(playable({h5, c9, qs}), Cards{c9});  // Void in the lead, but no points on the first trick.
    EXPECT_EQ(playable({h5, qs}), (Cards{h5, qs}));

    game.PlayedCards = {Card(), C(Suit::Heart, 3), qs, C(Suit::Heart, 1)};
    game.PlayedCards[0] = C(Suit::Heart, 13);
    game.LeadingSuit = Suit::Heart;
    // The ace, pip 1, beats the king, so seat 3 wins. Three hearts at one point each and 13 for
    // the queen of spades make 16.
    const auto [winner, points] = ResolveTrick(game);
    EXPECT_EQ(winner, 3);
    EXPECT_EQ(points, 16);
}

TEST(HeartsRobot, PlaysUnderTheTrickAndLeadsLowFromLongSuits) {
    Game game{.TrickCount = 2};
    game.Seats.resize(SeatCount);
    game.LeadingSuit = Suit::Heart;
    game.PlayedCards = {C(Suit::Heart, 7), C(Suit::Heart, 13), Card(), Card()};
    game.Seats[2].Hand = {C(Suit::Heart, 2), C(Suit::Heart, 12), C(Suit::Heart, 1)};
    const Cards playable = game.Seats[2].Hand;
    EXPECT_NEAR(EvaluateAutoplayCardScore(playable[0], game, 2, playable), 20.8, 1e-9);
    EXPECT_NEAR(EvaluateAutoplayCardScore(playable[1], game, 2, playable), 9.8, 1e-9);
    EXPECT_NEAR(EvaluateAutoplayCardScore(playable[2], game, 2, playable), 5024, 1e-9);
    Random random(1);
    // The lowest score is chosen. The queen, at 9.8, is the highest card that still stays under
    // the king on the table, while the ace would take the trick and scores 5024.
    EXPECT_EQ(ChooseBestAutoplayCard(game, 2, random), C(Suit::Heart, 12));

    game.LeadingSuit.reset();
    game.PlayedCards = {};
    game.Seats[2].Hand = {C(Suit::Club, 3),  C(Suit::Club, 8),    C(Suit::Club, 9),
                          C(Suit::Club, 11), C(Suit::Diamond, 5), C(Suit::Diamond, 6)};
    std::vector<double> scores;
    for (const Card& card : game.Seats[2].Hand) {
        scores.push_back(EvaluateAutoplayCardScore(card, game, 2, game.Seats[2].Hand));
    }
    // Each pip adds 1.5 within a suit: clubs 3 to 8 rise by 7.5. On that scale a five of clubs
    // would score -12.5 against -2.5 for the five of diamonds, so the four-card suit is preferred
    // to the two-card one.
    EXPECT_THAT(scores, ElementsAre(-15.5, -8, -6.5, -3.5, -2.5, -1));
}

}  // namespace
}  // namespace pelmix::hearts
