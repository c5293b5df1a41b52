/*
 * Drives the Coup server through a simulated room: requests go in as network messages, the clock
 * moves only when a test advances it, and results are read from the server's full game or from the
 * last copy sent to a user. Timers carry the game from state to state, so requests alternate with
 * waits: 5 seconds to settle a challenge or pass a finished turn, 7 before a coup takes its card,
 * 10 for a player who does not answer. A room must be built before the helpers can send or read.
 */
#include "games/bluffing/coup/server.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "games/bluffing/coup/rules.h"
#include "platform/json/json.h"
#include "testing/games/room_bed.h"

namespace pelmix::coup {
namespace {

using testing::Contains, testing::ElementsAre, testing::IsEmpty, testing::SizeIs;

// Holds one room at a time. Starting again replaces it, so references taken from Server, Game or
// Player end with the old room.
class CoupServerTest : public testing::Test {
public:
    // The first deal, over seeds, for which `wanted` holds.
    void Start(const UserIds& seats, std::function<bool(const CoupGame&)> wanted = nullptr,
               std::vector<bool> flags = {}) {
        // Each seed gets its own room, and the first fitting one stays in bed. Without a condition
        // that is seed 1.
        for (uint64_t seed = 1; seed < 500; ++seed) {
            bed = std::make_unique<RoomBed>(std::vector{ServerEntry()}, seed);
            bed->StartGame({.roomType = GameKey, .BoolianList = flags}, seats);
            if (!wanted || wanted(Game())) return;
        }
        FAIL() << "no deal fits";
    }
    // The cast is unchecked and relies on the room being in a game made from ServerEntry.
    CoupServer& Server() { return static_cast<CoupServer&>(*bed->Room().GameServer()); }
    const CoupGame& Game() { return Server().Truth().Game; }
    const CoupPlayer& Player(const std::string& id) { return *FindPlayer(Game(), id); }
    // What this user was last told, which can be less than the server knows. At least one copy
    // must have been sent to him.
    CoupGame View(const std::string& id) { return bed->GameDataOf<CoupGame>(id).back(); }

    // Every request comes a second after the last, clear of the spacing rule.
    void Ask(const std::string& from, RequestType request, const std::string& target = "", int card = 0,
             Cards selected = {}) {
        // This second also runs down timers already started, so it counts towards a wait that
        // began before the request.
        bed->Loop.Advance(1s);
        Net_CoupGameData data;
        data.clientData = {.Name = from,
                           .RoomID = RoomBed::RoomId,
                           .Request = request,
                           .TargetPlayer = target,
                           .SelectedCard = std::move(selected),
                           .CardID = card};
        bed->Send(from, data);
    }
    // Each in turn takes his income, and his turn passes.
    void TakeIncome(std::initializer_list<const char*> players) {
        // Each player uses 6 seconds, one in Ask and the 5 after which a finished turn passes. The
        // names must follow the turn order, as income out of turn is ignored.
        for (const char* player : players) {
            Ask(player, RequestType::Encome);
            bed->Loop.Advance(5s);
        }
    }
    static bool Holds(const CoupPlayer& p, const char* card) {
        return std::ranges::find(p.Cards, card) != p.Cards.end();
    }

    std::unique_ptr<RoomBed> bed;
};

TEST_F(CoupServerTest, TheDealGivesTwoCardsEachAndEveryoneSeesOnlyHisOwn) {
    Start({"a", "b", "c"});
    bed->Watch("w");
    // Three hands of two leave 19 of the 25 cards.
    EXPECT_THAT(Game().Cards, SizeIs(19));
    EXPECT_EQ(Game().Nobat, "a");
    std::vector<int> factions;
    for (const CoupPlayer& p : Game().Players) factions.push_back(p.Faction);
    EXPECT_THAT(factions, ElementsAre(0, 1, 0));

    const CoupGame view = View("b");
    EXPECT_THAT(view.Cards, SizeIs(25));
    for (const CoupPlayer& p : view.Players) EXPECT_THAT(p.Cards, SizeIs(p.Name == "b" ? 2 : 0));
    for (const CoupPlayer& p : View("w").Players) EXPECT_THAT(p.Cards, IsEmpty());
}

TEST_F(CoupServerTest, IncomeGivesACoinAndTheTurnPassesFiveSecondsLater) {
    Start({"a", "b", "c"});
    Ask("a", RequestType::Encome);
    EXPECT_EQ(Player("a").Coin, 3);
    // Ask lets its second pass before it sends, so the 5 seconds count from the request itself: at
    // 4.9 the turn is still a's, at 5.0 it is b's.
    bed->Loop.Advance(4900ms);
    EXPECT_EQ(Game().Nobat, "a");
    bed->Loop.Advance(100ms);
    EXPECT_EQ(Game().Nobat, "b");
    EXPECT_EQ(Game().State, GameState::Normal);
}

TEST_F(CoupServerTest, AProvenTaxReplacesTheCardAndCostsTheChallengerOne) {
    // D is the card that proves a tax. Without it a, and not the challenger b, would owe a card.
    Start({"a", "b", "c"}, [](const CoupGame& g) { return Holds(g.Players[0], "D"); });
    Ask("a", RequestType::Tax);
    Ask("b", RequestType::Challenge);
    EXPECT_EQ(Game().State, GameState::Callenge);
    bed->Loop.Advance(5s);
    EXPECT_EQ(Game().State, GameState::WaitForSelectDestroyedCard);
    EXPECT_EQ(Server().Truth().Owing, "b");
    EXPECT_THAT(Game().WinnerOfChallenge, ElementsAre(ElementsAre("a", "D")));
    EXPECT_EQ(Player("a").ChangedCardId, 1);
    Ask("b", RequestType::DestroyCard, "", 1);
    EXPECT_THAT(Player("b").Cards, SizeIs(1));
    EXPECT_EQ(Player("a").Coin, 5);
}

TEST_F(CoupServerTest, AProvenAssaultStillHitsItsTargetAfterATwoCardChallengerPays) {
    Start({"a", "b", "c"}, [](const CoupGame& g) { return Holds(g.Players[0], "S"); });
    // One income each lifts all three from 2 to 3 coins, the whole price of an assault, and brings
    // the turn back to a.
    TakeIncome({"a", "b", "c"});
    Ask("a", RequestType::Assault, "b");
    EXPECT_EQ(Player("a").Coin, 0);
    Ask("c", RequestType::Challenge);
    bed->Loop.Advance(5s);
    // c pays for the lost challenge first, and only then does the assault reach b, so the two
    // cards come from different hands.
    Ask("c", RequestType::DestroyCard, "", 0);
    EXPECT_EQ(Server().Truth().Owing, "b");
    Ask("b", RequestType::DestroyCard, "", 0);
    EXPECT_THAT(Player("b").Cards, SizeIs(1));
    EXPECT_THAT(Player("c").Cards, SizeIs(1));
    EXPECT_EQ(Game().State, GameState::EndNobat);
}

TEST_F(CoupServerTest, ACoupTakesTheLastCardOfItsTargetSevenSecondsLater) {
    Start({"a", "b"});
    // Four rounds take both from 2 to 6 coins, and one more income gives a the 7 that a coup
    // costs. At 6 b is one short: his coup is refused and the turn stays his, so he can still take
    // income.
    for (int round = 0; round < 4; ++round) TakeIncome({"a", "b"});
    TakeIncome({"a"});
    Ask("b", RequestType::Coup, "a");
    EXPECT_EQ(Game().State, GameState::Normal) << "b has only 6 coins";
    TakeIncome({"b"});
    Ask("a", RequestType::Coup, "b");
    EXPECT_EQ(Player("a").Coin, 0);
    bed->Loop.Advance(7s);
    EXPECT_EQ(Server().Truth().Owing, "b");
    // b names no card, so after 10 seconds one is taken for him and put among his DestryedCards.
    bed->Loop.Advance(10s);
    EXPECT_THAT(Player("b").Cards, SizeIs(1));
    EXPECT_THAT(Player("b").DestryedCards, SizeIs(1));
}

TEST_F(CoupServerTest, ABlockedAssaultIsStillPaidFor) {
    Start({"a", "b"});
    TakeIncome({"a", "b"});
    Ask("a", RequestType::Assault, "b");
    Ask("b", RequestType::HaveB);
    // By confirming, a accepts the block and the turn ends. The 3 coins stay spent although b
    // keeps both cards.
    Ask("a", RequestType::Confirm);
    EXPECT_EQ(Game().State, GameState::EndNobat);
    EXPECT_EQ(Player("a").Coin, 0);
    EXPECT_THAT(Player("b").Cards, SizeIs(2));
}

// Each of these must leave the game as it was.
TEST_F(CoupServerTest, ForgedAndMisplacedRequestsChangeNothing) {
    // setUp brings the game to the moment of the cheat; null leaves the fresh deal with a to move.
    // cheat then sends the one request that must be ignored.
    struct Case {
        const char* name;
        std::function<void(CoupServerTest&)> setUp;
        std::function<void(CoupServerTest&)> cheat;
    };
    // The deal chosen below gives a no D, so the challenge succeeds and the game waits for a card
    // from a.
    auto bluffedTax = [](CoupServerTest& t) {
        t.Ask("a", RequestType::Tax);
        t.Ask("b", RequestType::Challenge);
        t.bed->Loop.Advance(5s);
    };
    const std::vector<Case> cases = {
        {"a card from one who owes none", bluffedTax, [](auto& t) { t.Ask("b", RequestType::DestroyCard); }},
        {"a card outside the hand", bluffedTax, [](auto& t) { t.Ask("a", RequestType::DestroyCard, "", 9); }},
        {"a late confirm", bluffedTax, [](auto& t) { t.Ask("c", RequestType::Confirm); }},
        {"a bomb move without a bomb", bluffedTax, [](auto& t) { t.Ask("a", RequestType::NeutralizeBomb); }},
        {"an assault on oneself", nullptr, [](auto& t) { t.Ask("a", RequestType::Ransom, "a"); }},
        {"a ransom of nobody", nullptr, [](auto& t) { t.Ask("a", RequestType::Ransom, "zz"); }},
        {"a turn action out of turn", nullptr, [](auto& t) { t.Ask("b", RequestType::Encome); }},
        {"a block of nothing", nullptr, [](auto& t) { t.Ask("b", RequestType::HaveD); }},
        {"an exchange keeping unoffered cards",
         [](auto& t) {
             t.Ask("a", RequestType::ChangeCard);
             t.Ask("b", RequestType::Confirm);
             t.Ask("c", RequestType::Confirm);
         },
         [](auto& t) { t.Ask("a", RequestType::SelectChangedCard, "", 0, {"X", "X"}); }},
        {"an exchange keeping three",
         [](auto& t) {
             t.Ask("a", RequestType::ChangeCard);
             t.Ask("b", RequestType::Confirm);
             t.Ask("c", RequestType::Confirm);
         },
         [](auto& t) {
             // All three cards come from the offered pool, so only their number can refuse them: a
             // holds two and must keep two.
             Cards pool = t.Player("a").Cards;
             pool.push_back(t.Game().ServerSendedCards[0]);
             t.Ask("a", RequestType::SelectChangedCard, "", 0, pool);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // If a held a D, the tax would be proven, b would owe the card, and the first case would
        // be a legal move.
        Start({"a", "b", "c"}, [](const CoupGame& g) { return !Holds(g.Players[0], "D"); });
        if (c.setUp) c.setUp(*this);
        // Taken after the setup and compared as text, so a change in any written field shows. The
        // cheat's own second passes in between, so a setup must not leave a timer that runs out
        // within it.
        const std::string before = WriteJson(Game(), Dialect::Plain);
        c.cheat(*this);
        EXPECT_EQ(WriteJson(Game(), Dialect::Plain), before);
    }
}

TEST_F(CoupServerTest, AChallengeDuringACoupIsRefused) {
    Start({"a", "b", "c"});
    // Fifteen incomes are five rounds of three: each player goes from 2 to 7 coins, and a is to
    // move again.
    for (int i = 0; i < 15; ++i) {
        Ask(Game().Nobat, RequestType::Encome);
        bed->Loop.Advance(5s);
    }
    ASSERT_EQ(Game().Nobat, "a");
    ASSERT_GE(Player("a").Coin, 7);
    Ask("a", RequestType::Coup, "c");
    // b is not the target of the coup waiting here. His challenge must neither move the state to
    // Callenge nor set the flag.
    Ask("b", RequestType::Challenge);
    EXPECT_EQ(Game().State, GameState::WaitForConfirm);
    EXPECT_FALSE(Game().Challenge);
}

// What each time-out did in a person's place, as he is told it: one notice, outside the table.
TEST_F(CoupServerTest, ATurnLeftAloneTellsItsPlayerThatItPassed) {
    Start({"a", "b", "c"});
    bed->Loop.Advance(10s);
    EXPECT_EQ(Game().Nobat, "b");
    const auto told = bed->Hub.SentOf<Net_ServerMessage>("a");
    ASSERT_THAT(told, SizeIs(1));
    EXPECT_EQ(told[0].msg, "زمانتان تمام شد و کاری نکردید؛ نوبتتان گذشت.");
    // The time-out is counted once, and b, whose turn begins through it, is told nothing.
    EXPECT_EQ(Server().Lapses(), 1);
    EXPECT_THAT(bed->Hub.SentOf<Net_ServerMessage>("b"), IsEmpty());
}

TEST_F(CoupServerTest, OnlyTheExchangerSeesTheDrawnCardsAndATimeOutKeepsHisHand) {
    for (const bool inspector : {false, true}) {
        SCOPED_TRACE(inspector);
        // The second flag is the one under test: with it a is offered one drawn card instead of
        // two.
        Start({"a", "b", "c"}, nullptr, {false, inspector, false});
        const Cards hand = Player("a").Cards;
        Ask("a", RequestType::ChangeCard);
        Ask("b", RequestType::Confirm);
        Ask("c", RequestType::Confirm);
        ASSERT_EQ(Game().State, GameState::WaitForSelectCards);
        EXPECT_THAT(View("a").ServerSendedCards, SizeIs(inspector ? 1 : 2));
        EXPECT_THAT(View("b").ServerSendedCards, IsEmpty());
        // No choice is sent. The hand must come back with the same cards in the same order, and
        // the deck must hold 19 again, as after the deal.
        bed->Loop.Advance(10s);
        EXPECT_EQ(Player("a").Cards, hand);
        EXPECT_THAT(Game().Cards, SizeIs(19));
        const auto told = bed->Hub.SentOf<Net_ServerMessage>("a");
        ASSERT_THAT(told, SizeIs(1));
        EXPECT_EQ(
            told[0].msg,
            "زمانتان تمام شد و کارت‌های خودتان به‌جای شما نگه داشته شد.");
    }
}

TEST_F(CoupServerTest, LeavingWhileOwingACardStallsNothing) {
    Start({"a", "b", "c"}, [](const CoupGame& g) { return !Holds(g.Players[0], "D"); });
    Ask("a", RequestType::Tax);
    Ask("b", RequestType::Challenge);
    bed->Loop.Advance(5s);
    ASSERT_EQ(Server().Truth().Owing, "a");
    // The card is still owed when a leaves. The turn must end at once, not wait for a choice that
    // no longer comes, and then pass after the usual 5 seconds.
    bed->Act("a", RoomActionType::ExitGame);
    EXPECT_EQ(Game().State, GameState::EndNobat);
    bed->Loop.Advance(5s);
    EXPECT_EQ(Game().Nobat, "b");
}

TEST_F(CoupServerTest, AClaimLeftWaitingAfterTheChallengerLostHisLastCardIsTimed) {
    // b needs a D to prove his block later, and c must lack one so that his tax is a bluff.
    Start({"a", "b", "c"}, [](const CoupGame& g) { return Holds(g.Players[1], "D") && !Holds(g.Players[2], "D"); });
    TakeIncome({"a", "b"});
    // c bluffs a tax and pays a card for it.
    Ask("c", RequestType::Tax);
    Ask("b", RequestType::Challenge);
    bed->Loop.Advance(5s);
    Ask("c", RequestType::DestroyCard);
    bed->Loop.Advance(5s);
    ASSERT_EQ(Game().Nobat, "a");

    Ask("a", RequestType::ForeignAid);
    Ask("b", RequestType::HaveD);
    // The block is genuine, so c loses. With one card left he has nothing to choose, and it goes
    // without a DestroyCard request.
    Ask("c", RequestType::Challenge);
    bed->Loop.Advance(5s);
    ASSERT_THAT(Player("c").Cards, IsEmpty());
    EXPECT_EQ(Game().State, GameState::WaitForConfirm) << "a has still to let the proven block pass";
    Ask("c", RequestType::Challenge);
    EXPECT_EQ(Game().State, GameState::WaitForConfirm) << "c has no card left to risk";
    // a does not answer, and the time-out lets the block stand for him: he keeps 3 coins, the 2 he
    // began with and one income, and gets no foreign aid.
    bed->Loop.Advance(10s);
    EXPECT_EQ(Player("a").Coin, 3) << "the block stood";
    bed->Loop.Advance(5s);
    EXPECT_EQ(Game().Nobat, "b");
    EXPECT_TRUE(Game().ChallengeWinner.empty() && Game().ChallengeStarter.empty()) << "nothing of it is left over";
}

TEST_F(CoupServerTest, TheOthersSeeALeaverOutOfPlayAtOnce) {
    Start({"a", "b", "c"});
    bed->Act("c", RoomActionType::ExitGame);
    // The clock does not move here, so leaving must itself send b a new copy; the one from the
    // deal would still show c alive.
    EXPECT_FALSE(FindPlayer(View("b"), "c")->Alive);
    EXPECT_EQ(View("b").Nobat, "a") << "the turn is not his and goes on";
}

TEST_F(CoupServerTest, TheCancelVoteOfALeaverNoLongerCounts) {
    Start({"a", "b", "c", "d"});
    bed->Act("a", RoomActionType::RequestCancel);
    bed->Act("a", RoomActionType::ExitGame);
    // Two of the remaining three must vote. Had a's vote stayed, b's would be the second and end
    // the game here; without it, c's is.
    bed->Act("b", RoomActionType::RequestCancel);
    EXPECT_TRUE(bed->Room().IsInGame()) << "one of the three still playing";
    bed->Act("c", RoomActionType::RequestCancel);
    EXPECT_FALSE(bed->Room().IsInGame());
}

TEST_F(CoupServerTest, ACancelVoteIsListedOnce) {
    Start({"a", "b", "c", "d"});
    // a votes, sends CancelRequest and votes again, which must leave one entry and not two. Even
    // his own copy shows no votes.
    for (int i = 0; i < 2; ++i) bed->Act("a", i % 2 ? RoomActionType::CancelRequest : RoomActionType::RequestCancel);
    bed->Act("a", RoomActionType::RequestCancel);
    EXPECT_THAT(Game().laqv, ElementsAre("a"));
    EXPECT_THAT(View("a").laqv, IsEmpty());
}

TEST_F(CoupServerTest, RobotsAddedByTheModeratorPlayTheGameToItsEnd) {
    bed = std::make_unique<RoomBed>(std::vector{ServerEntry()}, 7);
    bed->StartGame({.roomType = GameKey}, {"a", "robot1", "b", "robot2"});
    // a and b send nothing, so their moves are left to time-outs while the robots play. The two
    // hours are on the test clock and bound the wait for the end.
    ASSERT_TRUE(bed->Loop.AdvanceUntil([&] { return !bed->Room().IsInGame(); }, 2h));
    EXPECT_THAT(bed->CrashReports(), IsEmpty());
}

}  // namespace
}  // namespace pelmix::coup
