/*
 * Drives the Uno server through a room whose time moves by Loop.Advance(), and checks the views
 * that the users receive as well as the server's own Game. The tests set hands, pile and deck
 * directly in State(), then send moves as a client would and step to the exact millisecond at
 * which something falls due. Players a, b, c, d sit at seats 0 to 3 and turns run towards the
 * lower seat, so the order is a, d, c, b. The last tests check the robot's card scores and colour
 * choice without a room.
 */
#include "games/cards/uno/server.h"

#include <gmock/gmock.h>

#include "games/cards/uno/robot.h"
#include "testing/games/room_bed.h"

namespace pelmix::uno {
namespace {

constexpr Duration TurnTimeForTests = 10s;

using testing::ElementsAre, testing::Field, testing::IsEmpty, testing::SizeIs;

class UnoServerTest : public testing::Test, public RoomBed {
protected:
    UnoServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"a", "b", "c", "d"}) { StartGame({.roomType = GameKey}, seats); }
    // The live game, not a copy: a test that writes to it changes what the server decides next,
    // but sends no view.
    Game& State() { return static_cast<UnoServer&>(*Room().GameServer()).Truth().Game; }
    // The latest view sent to this user; there must have been one, as back() needs an element.
    ServerActionData View(const std::string& userId) { return GameDataOf<ServerActionData>(userId).back(); }
    Client& Player(const std::string& id) { return *FindClient(State(), id); }
    // Replaces the hand on the server alone. Lists of playable cards in views already sent still
    // speak of the old hand.
    void Hand(const std::string& id, const Names& names) {
        Player(id).cards.clear();
        for (const std::string& name : names) Player(id).cards.push_back(StringToCard(name));
    }
    void Play(const std::string& id, const std::string& card) {
        Send(id, Net_UnoPlay{{.RoomId = RoomId, .ClientId = id, .PlayedCard = card}});
    }
    void Color(const std::string& id, CardColor color) {
        Send(
            id,
            Net_UnoPlay{
                {.RoomId = RoomId, .ClientId = id, .ClientAction = ClientAction::SelectColor, .SelectedColor = color}});
    }
    // The first turn has begun, at seat 0, on a red 5.
    void StartOnRedFive(const UserIds& seats = {"a", "b", "c", "d"}) {
        Start(seats);
        // Set before the first turn opens at 1400 ms, so that turn is already reckoned on the red
        // 5.
        State().lastPlayedCard = StringToCard("red_5");
        Loop.Advance(1400ms);
    }
};

TEST(UnoCards, AreReadFromTheirNames) {
    struct Case {
        const char* name;
        CardColor color;
        int number;
    };
    // The part before the underscore gives the colour, in lower case, and the part after it the
    // number. Red_3 keeps its 3 but has no colour; blue7 has no underscore and yields neither.
    for (const Case& c : {Case{"wild1_wild", CardColor::None, Wild},
                          {"wildDraw2_wildDraw", CardColor::None, WildDrawFour},
                          {"red_0", CardColor::Red, 0},
                          {"green_skip", CardColor::Green, Skip},
                          {"blue7", CardColor::None, 0},
                          {"Red_3", CardColor::None, 3},
                          {"", CardColor::None, 0}}) {
        const Card card = StringToCard(c.name);
        EXPECT_EQ(card.cardName, c.name);
        EXPECT_EQ(card.cardColor, c.color) << c.name;
        EXPECT_EQ(card.cardNumber, c.number) << c.name;
    }
    EXPECT_THAT(AllCards(), SizeIs(52));
    EXPECT_EQ(AllCards().front().cardName, "blue_1");
}

TEST_F(UnoServerTest, DealsSevenOnANumberCardAndTurnsTowardsTheLowerSeat) {
    Start();
    EXPECT_TRUE(StringToCard(View("a").LastPlayedCard).IsNumber());
    EXPECT_THAT(*View("b").InHandCards, SizeIs(7));
    // The others are listed from the seat after the viewer and wrap round: b at seat 1 sees 2, 3,
    // 0.
    EXPECT_THAT(*View("b").OtherClients,
                ElementsAre(Field(&OtherClientData::ClientId, "c"), Field(&OtherClientData::ClientId, "d"),
                            Field(&OtherClientData::ClientId, "a")));
    // One millisecond short of the first turn nobody is at turn yet.
    Loop.Advance(1399ms);
    EXPECT_EQ(AtTurn(State()), nullptr);
    Loop.Advance(1ms);
    EXPECT_EQ(View("b").Turn, "a");
    // The playable cards go to the player at turn, not to the others.
    EXPECT_FALSE(View("b").PlayableCards);
    State().lastPlayedCard = StringToCard("red_5");
    Hand("a", {"red_7", "blue_1"});
    Play("a", "red_7");
    Loop.Advance(200ms);
    // From seat 0 the turn wraps to seat 3.
    EXPECT_EQ(View("b").Turn, "d");
}

TEST_F(UnoServerTest, DrawCardsStackAndThePlayerWhoCannotAnswerDrawsThemAllAndIsSkipped) {
    StartOnRedFive();
    Hand("a", {"red_draw", "blue_1"});
    Hand("d", {"wildDraw1_wildDraw", "green_3"});
    Hand("c", {"blue_2", "green_9"});
    Play("a", "red_draw");
    Loop.Advance(200ms);
    EXPECT_EQ(View("d").Turn, "d");
    EXPECT_EQ(View("d").Penalty, 2);
    // On a penalty the green 3 is no answer; the wild draw card is.
    EXPECT_THAT(*View("d").PlayableCards, ElementsAre("wildDraw1_wildDraw"));

    Play("d", "wildDraw1_wildDraw");
    Loop.Advance(200ms);
    // He held 2 and has no draw card, so he takes 2 + 4 = 6 at once.
    EXPECT_THAT(Player("c").cards, SizeIs(8));
    EXPECT_EQ(View("b").PenaltyCardsCount, 6);
    EXPECT_EQ(View("b").PenaltyReceiver, "c");
    EXPECT_THAT(*View("c").PenaltyCards, SizeIs(6));
    EXPECT_FALSE(View("c").PlayableCards);  // Not his turn: the one who played is still naming the colour.
    // The others learn how many cards c drew, not which.
    EXPECT_FALSE(View("b").PenaltyCards);

    Color("d", CardColor::Green);
    Loop.Advance(1s);
    // c has drawn for the penalty and is passed over.
    EXPECT_EQ(View("a").Turn, "b");
    EXPECT_EQ(State().penalty, 0);
}

TEST_F(UnoServerTest, OnlyANamedColourIsTakenAndAnUnnamedOneIsChosenAfterTenSeconds) {
    StartOnRedFive();
    Hand("a", {"wild1_wild", "blue_1"});
    Play("a", "wild1_wild");
    Loop.Advance(200ms);
    // None and a value outside the four colours are both refused, and the choice stays open.
    for (const auto color : {CardColor::None, static_cast<CardColor>(7)}) {
        Color("a", color);
        EXPECT_EQ(View("a").ServerAction, ServerAction::Resync);
        EXPECT_TRUE(Player("a").selectingColor);
    }
    Color("b", CardColor::Blue);
    EXPECT_EQ(View("b").ServerAction, ServerAction::Resync);
    // The clock was restarted when the choice opened, so one full turn later the server picks a
    // colour.
    Loop.Advance(10s);
    EXPECT_FALSE(Player("a").selectingColor);
    EXPECT_NE(State().lastPlayedCard.cardColor, CardColor::None);
    Loop.Advance(1s);
    EXPECT_EQ(View("b").Turn, "d");
}

// a plays, then leaves after `leaveAfter`: the turn goes to d, and nothing of a's turn moves it on.
class UnoLeaverTest : public UnoServerTest, public testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(UnoLeaverTest, TakesTheStepsOfHisTurnWithHim) {
    const auto [card, leaveAfter] = GetParam();
    StartOnRedFive();
    Hand("a", {card, "blue_1"});
    // The wild gives d something to play on whatever colour is picked by lot. Without it he would
    // draw and pass within a second, and the turn would not stay with him.
    Hand("d", {"wild2_wild", "red_1"});
    // A blue pile, so that blue_skip can be played as well as the wild.
    State().lastPlayedCard = StringToCard("blue_5");
    Play("a", card);
    Loop.Advance(std::chrono::milliseconds(leaveAfter));
    Act("a", RoomActionType::ExitGame);
    EXPECT_EQ(View("b").Turn, "d");
    EXPECT_NE(State().lastPlayedCard.cardColor, CardColor::None);
    // Long enough for the effect, colour and next-turn delays of a's card, had they still been
    // running.
    Loop.Advance(2s);
    EXPECT_EQ(View("b").Turn, "d");
    Loop.Advance(TurnTimeForTests);  // d's own time runs out, and no colour step of a's stands in its way.
    EXPECT_EQ(View("b").Turn, "c");
}

// Before the card's effect, and while naming the colour.
INSTANTIATE_TEST_SUITE_P(Cases, UnoLeaverTest,
                         testing::Values(std::pair{"wild1_wild", 100}, std::pair{"wild1_wild", 300},
                                         std::pair{"blue_skip", 100}));

TEST_F(UnoServerTest, SpectatorsSeeEveryPlayerInSeatOrderAndALeaverLeavesAnEmptySeat) {
    StartOnRedFive();
    Watch("w");
    Act("c", RoomActionType::ExitGame);
    Hand("a", {"red_7", "blue_1"});
    Play("a", "red_7");
    const ServerActionData watched = View("w");
    EXPECT_THAT(*watched.InHandCards, IsEmpty());
    // In a spectator's copy the leaver is missing altogether; a comes first with the one card left
    // after his red 7.
    EXPECT_THAT(*watched.OtherClients,
                ElementsAre(Field(&OtherClientData::Cards, 1), Field(&OtherClientData::ClientId, "b"),
                            Field(&OtherClientData::ClientId, "d")));
    EXPECT_EQ(watched.OtherClients->front().ClientId, "a");
    // A player's copy keeps the place of c as a row with an empty id, so the other seats do not
    // shift.
    EXPECT_THAT(*View("b").OtherClients,
                ElementsAre(Field(&OtherClientData::ClientId, Text()), Field(&OtherClientData::ClientId, "d"),
                            Field(&OtherClientData::ClientId, "a")));
}

TEST_F(UnoServerTest, APlayerWhoCannotPlayDrawsOnceAndKeepsTheTurnOnlyIfHeCanPlayIt) {
    StartOnRedFive();
    Hand("a", {"blue_1"});
    Hand("d", {"blue_1"});
    State().lastPlayedCard = StringToCard("red_5");
    // A deck of one known card: green 2 does not fit on red 5, so drawing it cannot save the turn.
    State().availableCards = {StringToCard("green_2")};
    Loop.Advance(10s);  // a lets his time run out: one card, and the turn passes.
    EXPECT_THAT(Player("a").cards, SizeIs(2));
    EXPECT_EQ(View("a").Turn, "d");
    State().availableCards = {StringToCard("green_2")};
    // d could not play: he drew at 0.4 s, cannot play the green 2 either, and the turn passes 0.6 s later.
    Loop.Advance(400ms);
    EXPECT_THAT(Player("d").cards, SizeIs(2));
    Loop.Advance(599ms);
    EXPECT_EQ(View("a").Turn, "d");
    Loop.Advance(1ms);
    EXPECT_EQ(View("a").Turn, "c");
}

// d, who could have answered a's wild draw four, leaves while a names the colour: the four are left for c, who draws
// them at the start of his turn and plays one of them before his own one-card draw is due.
TEST_F(UnoServerTest, APlayerWhoPlaysAPenaltyCardDrawsNoMoreAndIsNotPassed) {
    StartOnRedFive();
    Hand("a", {"wildDraw1_wildDraw", "blue_1"});
    // Because d holds a draw card nobody draws at once, and the 4 stay owed in the game when he
    // leaves.
    Hand("d", {"red_draw", "blue_2"});
    Hand("c", {"blue_3"});
    Play("a", "wildDraw1_wildDraw");
    Loop.Advance(200ms);
    Act("d", RoomActionType::ExitGame);
    EXPECT_EQ(State().penalty, 4);
    Color("a", CardColor::Red);
    // Wilds fit on the named colour, so c is able to play after drawing.
    State().availableCards.assign(6, StringToCard("wild1_wild"));
    Loop.Advance(1s);
    EXPECT_EQ(View("c").Turn, "c");
    EXPECT_THAT(Player("c").cards, SizeIs(5));
    // He holds 1 + 4 = 5 cards; the blue 3 does not fit on red, the four wilds do.
    EXPECT_THAT(*View("c").PlayableCards, SizeIs(4));

    Play("c", "wild1_wild");
    Loop.Advance(200ms);
    State().availableCards = {StringToCard("green_2")};  // A card he could not play would also pass his turn.
    // Well past the 400 ms at which his own draw would have come and the 600 ms to a pass.
    Loop.Advance(2s);
    // Five less the one played: nothing more was drawn.
    EXPECT_THAT(Player("c").cards, SizeIs(4));
    EXPECT_TRUE(Player("c").selectingColor);
    EXPECT_EQ(View("b").Turn, "c");
    Color("c", CardColor::Blue);
    Loop.Advance(1s);
    EXPECT_EQ(View("b").Turn, "b");
}

TEST(UnoRobot, ScoresItsCardsByTheTableAndNamesItsStrongestColour) {
    const std::vector<Card> hand = {StringToCard("red_skip"), StringToCard("red_3")};
    Game game{.seats = 2, .lastPlayedCard = StringToCard("red_5")};
    game.clients = {{.clientId = "robot1", .cards = hand}, {.clientId = "b", .seat = 1}};
    // When the next player is down from five cards to two, the skip gains 2.0, while the score of
    // the red 3 stays at 1.1.
    for (const auto& [nextHolds, skip] : {std::pair{5, 0.7f}, {2, 2.7f}}) {
        game.clients[1].cards.assign(nextHolds, StringToCard("blue_1"));
        const UnoGameState state = UnoGameState::Of(game, game.clients[0]);
        EXPECT_NEAR(CalculateCardScore(hand[0], state), skip, 1e-5);
        EXPECT_NEAR(CalculateCardScore(hand[1], state), 1.1f, 1e-5);
    }
    Random random(1);
    const auto names = [](std::initializer_list<const char*> list) {
        std::vector<Card> cards;
        for (const char* name : list) cards.push_back(StringToCard(name));
        return cards;
    };
    EXPECT_EQ(SelectBestColor(names({"red_2", "blue_5", "blue_7"}), random), CardColor::Blue);
    // One card of each colour: red is named although blue comes first in the hand.
    EXPECT_EQ(SelectBestColor(names({"blue_5", "red_2"}), random), CardColor::Red);
    // Two of each gives blue here.
    EXPECT_EQ(GetDominantColor(names({"blue_5", "red_2", "red_3", "blue_7"})), CardColor::Blue);
    // A hand of wilds counts for no colour, yet one must still be named.
    EXPECT_NE(SelectBestColor(names({"wild1_wild"}), random), CardColor::None);
}

}  // namespace
}  // namespace pelmix::uno
