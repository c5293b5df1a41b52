/*
 * Checks the rule functions, the copies made for each viewer and the robot's choices directly on
 * hand-built games, with no server, room or clock. A test that needs a game takes it from one
 * builder and then changes the few fields its case depends on. The builder deals the same two
 * cards to every seat, so a test that cares which cards are held sets them itself.
 */
#include "games/bluffing/coup/rules.h"

#include <gmock/gmock.h>

#include "games/bluffing/coup/robot.h"
#include "games/bluffing/coup/views.h"

namespace pelmix::coup {
namespace {

using testing::ElementsAre, testing::IsEmpty;

// Seats are named a, b, c and so on and alternate between factions 0 and 1, so a and c are always
// on one side. The turn is a's.
CoupGame Table(int players, bool plus = false) {
    CoupGame game;
    game.Plus = plus;
    for (int i = 0; i < players; ++i) {
        CoupPlayer p;
        p.Name = std::string(1, char('a' + i));
        p.Faction = i % 2;
        p.Cards = {"D", "S"};
        game.Players.push_back(p);
    }
    game.Nobat = "a";
    return game;
}

TEST(CoupRules, TheDeckHoldsFiveOfEachKindInItsOrder) {
    const Cards deck = FullDeck();
    ASSERT_EQ(deck.size(), 25u);
    EXPECT_THAT(Cards(deck.begin(), deck.begin() + 5), ElementsAre("B", "F", "S", "A", "D"));
    for (const char* kind : {"A", "B", "D", "F", "S"}) EXPECT_EQ(std::ranges::count(deck, kind), 5);
    EXPECT_EQ(ProvingCard("Assault"), "S");
    EXPECT_EQ(ProvingCard("ForeignAid"), std::nullopt);
}

TEST(CoupRules, ATargetIsAnotherLivingPlayerStillInTheGame) {
    CoupGame game = Table(4);
    game.Players[1].Alive = false;
    game.Players[1].Cards.clear();
    game.Players[2].ExitInGame = true;
    // In order: the asker himself, a dead player, one who has left, a name not at the table, no
    // name, and the one valid target.
    const struct {
        const char* target;
        bool valid;
    } cases[] = {{"a", false}, {"b", false}, {"c", false}, {"zz", false}, {"", false}, {"d", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidTarget(game, "a", c.target, RequestType::Coup), c.valid) << c.target;
    }
}

TEST(CoupRules, WithFactionsARansomOrAssaultSparesOnesOwnWhileAnotherFactionPlays) {
    CoupGame game = Table(4, true);  // a and c are of faction 0.
    EXPECT_FALSE(IsValidTarget(game, "a", "c", RequestType::Ransom));
    EXPECT_FALSE(IsValidTarget(game, "a", "c", RequestType::Assault));
    EXPECT_TRUE(IsValidTarget(game, "a", "c", RequestType::Coup));
    EXPECT_TRUE(IsValidTarget(game, "a", "b", RequestType::Assault));
    // With b and d out of cards only faction 0 still plays, and once CheckEndGame has run a may
    // assault c, which was refused above.
    for (int seat : {1, 3}) game.Players[seat].Cards.clear();
    CheckEndGame(game);
    EXPECT_TRUE(IsValidTarget(game, "a", "c", RequestType::Assault));
}

TEST(CoupRules, AnExchangeKeepsAsManyAsHeldFromThePoolAndReturnsTheRest) {
    const Cards hand = {"D", "A"}, drawn = {"D", "S"};
    // The pool is hand and drawn together, D A D S, counted by copies: two D may be kept, but not
    // two A. The number kept must equal the two held, so one or three fail.
    EXPECT_TRUE(IsValidExchange(hand, drawn, {"D", "D"}));
    EXPECT_TRUE(IsValidExchange(hand, drawn, {"S", "A"}));
    EXPECT_FALSE(IsValidExchange(hand, drawn, {"A", "A"}));
    EXPECT_FALSE(IsValidExchange(hand, drawn, {"D"}));
    EXPECT_FALSE(IsValidExchange(hand, drawn, {"D", "A", "S"}));

    CoupGame game = Table(2);
    game.Cards = {"B"};
    game.Players[0].Cards = hand;
    game.ServerSendedCards = drawn;
    Exchange(game, game.Players[0], {"D", "S"});
    EXPECT_THAT(game.Players[0].Cards, ElementsAre("D", "S"));
    // Taking one D and the S out of D A D S leaves A and D, which go behind the B already in the
    // deck.
    EXPECT_THAT(game.Cards, ElementsAre("B", "A", "D"));
    EXPECT_THAT(game.ServerSendedCards, IsEmpty());
}

TEST(CoupRules, ACopyShowsOnlyWhatItsViewerMayKnow) {
    CoupGame game = Table(3);
    game.Cards = {"B"};
    game.laqv = {"b"};
    game.UsedRole1 = "Bazras";
    game.ActivePlayer = "a";
    game.TargetPlayer = "b";
    game.BazrasSendedCard = "S";
    game.ServerSendedCards = {"F"};
    game.Players[2].ExitInGame = true;
    game.Players[2].Alive = false;
    for (const char* viewer : {"a", "b", "c"}) {
        SCOPED_TRACE(viewer);
        const CoupGame view = CreatePlayerGameData(game, viewer);
        // The one-card deck is shown as the full 25, so a copy does not tell which cards are left
        // to draw.
        EXPECT_EQ(view.Cards, FullDeck());
        EXPECT_THAT(view.laqv, IsEmpty());
        for (const CoupPlayer& p : view.Players) EXPECT_EQ(p.Cards.empty(), p.Name != viewer) << p.Name;
        EXPECT_FALSE(view.Players[2].ExitInGame || view.Players[2].Alive);
        // Drawn cards reach only a, the active player. The card in BazrasSendedCard reaches a and
        // the target b, and c gets neither.
        EXPECT_EQ(view.ServerSendedCards.empty(), std::string(viewer) != "a");
        EXPECT_EQ(view.BazrasSendedCard.empty(), std::string(viewer) == "c");
    }
    const CoupGame watched = CreateSpectatorGameData(game);
    EXPECT_TRUE(watched.BazrasSendedCard.empty() && watched.ServerSendedCards.empty());
    for (const CoupPlayer& p : watched.Players) EXPECT_THAT(p.Cards, IsEmpty());
}

TEST(CoupRobot, ChoosesByTheValueOfItsCards) {
    CoupGame game = Table(3);
    Random random(1);
    CoupPlayer& robot = game.Players[0];
    robot.Name = "robot1";
    game.Nobat = "robot1";
    robot.Coin = 10;
    auto turn = RobotDecision(game, "robot1", random);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->Request, RequestType::Coup);

    robot.Coin = 4;
    robot.Cards = {"S", "F"};
    game.State = GameState::WaitForSelectDestroyedCard;
    game.TargetPlayer = "robot1";
    // Of S and F the robot gives up S, at index 0; of two equal cards it gives up the first.
    EXPECT_EQ(RobotDecision(game, "robot1", random)->CardID, 0);
    robot.Cards = {"A", "A"};
    EXPECT_EQ(RobotDecision(game, "robot1", random)->CardID, 0);
    robot.Cards.clear();
    EXPECT_FALSE(RobotDecision(game, "robot1", random));

    robot.Cards = {"S", "F"};
    game.State = GameState::WaitForSelectCards;
    game.ActivePlayer = "robot1";
    game.ServerSendedCards = {"D", "B"};
    // Out of S F in hand and D B drawn it keeps one from each side.
    EXPECT_THAT(RobotDecision(game, "robot1", random)->SelectedCard, ElementsAre("D", "F"));
}

}  // namespace
}  // namespace pelmix::coup
