/*
 * Runs the game's server in a test room on a simulated clock and compares two things: the full
 * state the server holds, and the views each player was sent. Moves arrive as players' records,
 * while the turn limits, pauses and robots run only as a test advances the loop. An idle player
 * therefore needs no code: enough time passes and the server plays for him.
 */
#include "games/cards/hokm2/server.h"

#include <gmock/gmock.h>

#include "protocol/notice_records.h"
#include "testing/games/room_bed.h"

namespace pelmix::hokm2 {
namespace {

using testing::SizeIs;

class Hokm2ServerTest : public testing::Test, public RoomBed {
protected:
    Hokm2ServerTest() : RoomBed({ServerEntry()}) {}

    // The number of points is 1 unless given, so the first hand to be scored ends the game. An
    // empty seat id leaves that seat without a player.
    void Start(const UserIds& seats = {"a", "b"}, int numdast = 1) {
        StartGame({.roomType = GameKey, .numdast = numdast}, seats);
    }
    // The server's own state, with hidden cards that no view holds. It needs a running game, since
    // the room has no game server otherwise.
    const Hokm2_Game& Game() { return static_cast<Hokm2Server&>(*Room().GameServer()).Truth().Game; }
    std::vector<Hokm2_Game> Views(const std::string& userId) { return GameDataOf<Hokm2_Game>(userId); }
    // Fills in the player, the room and the phase of this moment, so that a move is refused for
    // its content and not for a stale header.
    void Move(const std::string& player, MoveHokm2n move) {
        move.UserID = player;
        move.RoomID = RoomId;
        move.State = Game().State;
        Send(player, Net_Hokm2nMove{move});
    }
};

TEST_F(Hokm2ServerTest, AGameAgainstARobotGoesThroughEveryPhase) {
    Start({"a", "robot1"});
    Watch("watcher");
    // "a" never moves, so the clock makes all her choices; the two hours only bound the wait.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 2h));

    std::vector<int> states;
    // Repeated phases are folded into one, except Draw, where each view is kept so that the rounds
    // can be counted.
    for (const Hokm2_Game& view : Views("a"))
        if (states.empty() || states.back() != view.State || view.State == Draw) states.push_back(view.State);
    const auto firstPlay = std::ranges::find(states, PlayBegins);
    ASSERT_NE(firstPlay, states.end());
    EXPECT_THAT(std::vector(states.begin(), states.begin() + 2), testing::ElementsAre(ChooseTrump, Discard));
    // Forty cards, two offered to each seat in a round, make ten rounds.
    EXPECT_EQ(std::count(states.begin(), firstPlay, Draw), 10);
    EXPECT_EQ(states.back(), GameOver);

    std::set<int> ids;
    for (const Hokm2_Game& view : Views("a"))
        for (const Card& card : view.Player1_Cards) ids.insert(card.ID);
    // Ten drawn cards take the ids 104 to 113.
    EXPECT_TRUE(ids.contains(104) && ids.contains(113) && !ids.contains(114));
    for (const Hokm2_Game& view : Views("a")) EXPECT_TRUE(view.Player2_Cards.empty() && view.CardsOutOfPlay.empty());

    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{Views("a").back().Win_Player});
    EXPECT_EQ(Views("watcher").back().State, GameOver);
}

TEST_F(Hokm2ServerTest, AnIdlePlayerIsPlayedForAndTheRevealIsNotKept) {
    Start();
    const std::string hakem = Game().Hakem;
    // The first ten seconds lapse with no trump named, the next ten with no discard. The clock
    // burns the first two cards of a hand, so the other three must be left in their order.
    Loop.Advance(10s);
    EXPECT_TRUE(IsSuitCode(Game().Hokm));
    const Cards first = Game().Player1_Cards;
    Loop.Advance(10s);
    EXPECT_EQ(Game().State, Draw);
    EXPECT_EQ(Game().Player1_Cards, Cards(first.begin() + 2, first.end()));

    MoveHokm2n refuse;
    refuse.card.Vaziat = 2;
    // Read from the server's state, because the view of "a" does not have her second card yet.
    const Card hidden = Game().cards1[1];
    Move("a", refuse);
    EXPECT_EQ(Views("a").back().State, Reveal);
    EXPECT_THAT(Views("a").back().cards1, SizeIs(2));
    // Her seat has already answered, so this second refusal is dropped. The clock then answers for
    // "b".
    Move("a", refuse);
    Loop.Advance(10s);
    EXPECT_EQ(Game().Player1_Cards[3].Index, hidden.Index);
    EXPECT_EQ(Game().Player1_Cards[3].Khal, hidden.Khal);

    Disconnect("a");
    Hub.ClearSent();
    Login("a");
    // The reveal was sent once and is not a phase of the stored game, so a new login gets the real
    // phase.
    EXPECT_NE(Views("a").back().State, Reveal);
}

TEST_F(Hokm2ServerTest, AForgedOrRevokedCardChangesNothingAndTheClockRunsOn) {
    Start();
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return Game().State == Play && Game().sended_Cards == 1; }, 10min));
    const Seat seat = SeatOf(Game(), Game().Nobat).value();
    const std::string player = Game().Nobat;
    const Cards legal = LegalCards(Game(), seat);
    const Hokm2_Game before = Game();
    Cards other = HandOf(Game(), seat);
    // Keeps only the cards that are not of the led suit.
    std::erase_if(other, [&](const Card& card) { return card.Khal == Game().Khal; });

    MoveHokm2n forged;
    forged.card = legal.front();
    forged.card.Khal = Game().Khal == "P" ? "D" : "P";
    // Neither the suit nor the id matches the card she holds.
    forged.card.ID = 999;
    Loop.Advance(5s);
    Move(player, forged);
    // A revoke is possible only with both kinds in hand: with no card of the led suit, any card
    // would be legal.
    if (!other.empty() && other.size() != HandOf(Game(), seat).size()) {
        forged.card = other.front();
        Move(player, forged);
    }
    EXPECT_EQ(Game().sended_Cards, 1);
    EXPECT_EQ(HandOf(Game(), seat), HandOf(before, seat));
    // The first five seconds were not enough to run out the turn, so if a refused move restarted
    // the clock, these five would not be either.
    Loop.Advance(5s);
    EXPECT_EQ(Game().sended_Cards, 0);
}

TEST_F(Hokm2ServerTest, AStartWithOnePlayerGoesBackToTheWaitingRoom) {
    Start({"a", ""});
    EXPECT_EQ(Room().GameServer(), nullptr);
}

// The trump's clock counts from the view that asks for it, and a choice made in its last moment is the one taken.
TEST_F(Hokm2ServerTest, ATrumpNamedInTheLastMomentIsTakenAndNothingIsSaidOfALapse) {
    std::optional<Duration> asked;
    std::vector<std::string> told;
    // Set before the start, because the first views go out during it. It notes when the hakem was
    // first asked for a trump, and the text of every notice.
    Hub.OnSend = [&](const std::string& userId, const AnyRecord& record) {
        if (const auto* notice = record.As<Net_ServerMessage>()) told.push_back(notice->msg.Str());
        const auto* data = record.As<Net_RoomOrGameData>();
        const auto* view = data ? data->GameData.As<Hokm2_Game>() : nullptr;
        if (view && view->State == ChooseTrump && userId == std::string(view->Hakem) && !asked) asked = Loop.Now();
    };
    Start();
    ASSERT_TRUE(asked);
    const std::string hakem = Game().Hakem;
    // Counted from the asking view, not from the start, this stops 50 ms before the limit.
    Loop.Advance(*asked + DecisionTime - 50ms - Loop.Now());
    ASSERT_EQ(Game().State, ChooseTrump);
    MoveHokm2n named;
    named.Hokm = "D";
    Move(hakem, named);
    EXPECT_EQ(std::string(Game().Hokm), "D");
    // Passes the old limit by 950 ms: a lapse that was still pending would change the trump or
    // send a notice here.
    Loop.Advance(1s);
    EXPECT_EQ(std::string(Game().Hokm), "D");
    EXPECT_THAT(told, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::hokm2
