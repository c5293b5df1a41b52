/*
 * Runs games on a MonopolyServer inside a RoomBed, sending actions as the players would and
 * reading what each of them was sent. A test calls Start, then usually FirstTurn, since no turn is
 * open before that. It often sets pawns, owners and turn states directly in the server's own
 * board, so that a rare moment needs no lucky roll, then acts and checks both the board and the
 * messages. Time passes by advancing Loop, which is what drives turn changes, offers that run out
 * and the robots' play.
 */
#include "games/board/monopoly/server.h"

#include <gmock/gmock.h>

#include "games/board/monopoly/descriptor.h"
#include "testing/games/room_bed.h"

namespace pelmix::monopoly {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Action = ClientActionMonopoly;

class MonopolyServerTest : public testing::Test, public RoomBed {
protected:
    MonopolyServerTest() : RoomBed({ServerEntry()}) {}

    // The settings are the start balance, the target net worth and the number of rounds, in that
    // order; a shorter list leaves the rest at their defaults.
    void Start(const UserIds& seats = {"a", "b", "c", "d"}, std::vector<int> settings = {1000}) {
        StartGame({.roomType = GameKey, .IntList = std::move(settings)}, seats);
    }
    // Needs a started game, since the cast takes whatever game server the room holds at that
    // moment.
    MonopolyServer& Server() { return static_cast<MonopolyServer&>(*Room().GameServer()); }
    // This is the server's own board and no copy: a write takes effect at once, and no message
    // tells the players of it.
    Game& State() { return Server().Truth().Board; }
    // Holds what the user was sent since the start, not since the last action. Tests that want to
    // see silence therefore compare the size before and after.
    std::vector<ServerActionDataMonopoly> Sent(const std::string& userId) {
        std::vector<ServerActionDataMonopoly> sent;
        for (const Net_MonopolyData& data : GameDataOf<Net_MonopolyData>(userId)) sent.push_back(data.serverActionData);
        return sent;
    }
    // Keeps the order of sending, so back() is the latest of its kind, and a size of 1 means that
    // it was sent once in the whole game so far.
    std::vector<ServerActionDataMonopoly> SentOf(const std::string& userId, ServerActionMonopoly action) {
        std::vector<ServerActionDataMonopoly> sent = Sent(userId);
        std::erase_if(sent, [&](const auto& data) { return data.ServerAction != int(action); });
        return sent;
    }
    void Do(const std::string& userId, Action action, int intData = 0, std::vector<int> ints = {}) {
        Send(userId, Net_MonopolyData{.clientActionData = {.RoomId = RoomId,
                                                           .ClientId = userId,
                                                           .ClientAction = int(action),
                                                           .intData = intData,
                                                           .ints = Array<int>(std::move(ints))}});
    }
    // Everything a move could change, to see that a refused one changed nothing.
    std::string Snapshot() {
        std::string text = std::to_string(State().clientTurn) + "," + std::to_string(State().tradeSelectedPlayer);
        for (const Client& c : State().clients) {
            text += ";" + std::to_string(c.PawnPosition) + "," + std::to_string(c.Balance) + "," +
                    std::to_string(c.TurnState);
        }
        for (const auto& tile : State().Tiles) {
            if (tile) text += "," + tile->Owner + std::to_string(tile->Level);
        }
        return text;
    }
    // Gives the tiles without a purchase, so balances stay as they were. Each square named must
    // hold a tile.
    void Own(std::initializer_list<int> tiles, const std::string& owner, int level = 0) {
        for (int i : tiles) {
            State().Tiles[i]->Owner = owner;
            State().Tiles[i]->Level = level;
        }
    }
    // Seat 0 starts his first turn.
    void FirstTurn() { Loop.Advance(500ms); }
};

TEST_F(MonopolyServerTest, SeatsStartFiftyApartAndSeatZeroPlaysAfterHalfASecond) {
    Start();
    EXPECT_THAT(SentOf("a", ServerActionMonopoly::SetTurn), testing::IsEmpty());
    FirstTurn();
    const auto turns = SentOf("a", ServerActionMonopoly::SetTurn);
    ASSERT_THAT(turns, testing::SizeIs(1));
    EXPECT_EQ(turns[0].Turn, "a");
    std::vector<int> balances;
    for (const ClientDataMonopoly& c : turns[0].Clients) balances.push_back(c.balance);
    // Each seat starts with 50 more than the one before it, so seat 3 has 1000 + 3 * 50.
    EXPECT_THAT(balances, ElementsAre(1000, 1050, 1100, 1150));
    // Start gave the balance alone, so these are the defaults: -1 for no limit of rounds, and
    // 10000 as the net worth to reach.
    EXPECT_EQ(turns[0].round, -1);
    EXPECT_EQ(turns[0].net, 10000);
    EXPECT_THAT(turns[0].owners, testing::SizeIs(BoardSize));
}

TEST_F(MonopolyServerTest, SettingsFromTheRoom) {
    struct Case {
        std::vector<int> List;
        Settings Read;
    };
    // Each missing entry falls back on its own: {1500} changes the balance and leaves the other
    // two at 10000 and -1.
    const Case cases[] = {
        {{}, {1000, 10000, -1}},
        {{1500}, {1500, 10000, -1}},
        {{2000, 5000, 0}, {2000, 5000, -1}},  // the panel's "none"
        {{2000, 5000, 7}, {2000, 5000, 7}},
    };
    for (const Case& c : cases) {
        const Settings read = Settings::Of({.IntList = c.List});
        EXPECT_EQ(read.StartBalance, c.Read.StartBalance);
        EXPECT_EQ(read.TargetNetWorth, c.Read.TargetNetWorth);
        EXPECT_EQ(read.Rounds, c.Read.Rounds);
    }
}

TEST_F(MonopolyServerTest, TooFewOrTooManyPlayersCancelAtOnce) {
    for (const UserIds& seats : {UserIds{"a"}, UserIds{"a", "b", "c", "d", "e"}}) {
        // Each count of seats gets a bed of its own, so the first cancelled game cannot touch the
        // second.
        RoomBed bed({ServerEntry()});
        bed.StartGame({.roomType = GameKey}, seats);
        bed.Loop.Advance(1s);
        EXPECT_FALSE(bed.Room().IsInGame());
    }
}

TEST_F(MonopolyServerTest, PassingTheStartPaysAfterTheRollIsShown) {
    Start();
    FirstTurn();
    State().clients[0].PawnPosition = 27;
    Do("a", Action::RollDice);
    const auto roll = SentOf("b", ServerActionMonopoly::DiceRoll);
    ASSERT_THAT(roll, testing::SizeIs(1));
    // The die is not fixed, so what follows is worked out from it. A 1 or 2 stops short of the
    // start, and 27 + 3 = 30 lands on square 0 and is paid.
    const int die = roll[0].ints[0];
    EXPECT_EQ(roll[0].Clients[0].pawn, (27 + die) % BoardSize);
    // The roll's message still carries the old balance while the board already has the 200. Were
    // the payment made before the message, the tables would show the coins before the pawn had
    // moved.
    EXPECT_EQ(roll[0].Clients[0].balance, 1000);
    EXPECT_EQ(State().clients[0].Balance, 27 + die >= BoardSize ? 1200 : 1000);
}

TEST_F(MonopolyServerTest, BuyingAnOfferedTileIsNarratedWithItsSound) {
    Start();
    FirstTurn();
    // BuyPlace names no square, so the server goes by the pawn. Pawn and turn state must both be
    // set for the purchase to be taken.
    State().clients[0].PawnPosition = 12;
    State().clients[0].TurnState = TurnState::Offered;
    Do("a", Action::BuyPlace);
    const auto bought = SentOf("b", ServerActionMonopoly::UpdateTile);
    ASSERT_THAT(bought, testing::SizeIs(1));
    EXPECT_EQ(bought[0].text.Str(), "<P0> منطقه گیشا را به قیمت 200$ خرید.");
    EXPECT_EQ(bought[0].sfx.Str(), "b");
    // The tile costs 200, out of the 1000 that seat 0 starts with.
    EXPECT_EQ(State().clients[0].Balance, 800);
    EXPECT_EQ(State().Tiles[12]->Owner, "a");
}

TEST_F(MonopolyServerTest, SellingReturnsEightyPercentOfTileAndHouses) {
    Start();
    FirstTurn();
    Own({12, 13, 14}, "a", 2);
    EXPECT_EQ(CalculateRent(State().Tiles, 12, 0), 250);
    Do("a", Action::ProceedSellPlace, 12);
    const auto panel = SentOf("a", ServerActionMonopoly::ShowSellPanel);
    ASSERT_THAT(panel, testing::SizeIs(1));
    // The square, 80 percent of its price of 200, and its present rent. The houses are not in the
    // 160; their 192 comes on top when the sale is made.
    EXPECT_THAT(panel[0].ints, ElementsAre(12, 160, 250));
    Do("a", Action::SellPlace, 12);
    EXPECT_EQ(State().clients[0].Balance, 1000 + 160 + 192);
    EXPECT_TRUE(State().Tiles[12]->Owner.empty());
    // 13 still has its two houses, but its group is no longer whole, so the rent falls back to the
    // base 30.
    EXPECT_EQ(CalculateRent(State().Tiles, 13, 0), 30);
}

TEST_F(MonopolyServerTest, TheFineIsOfferedOnlyOnTheFirstJailTurn) {
    Start({"a", "b"});
    FirstTurn();
    // "b" is jailed with enough cash; "a" passes his turn.
    State().clients[1].PunishmentTurns = JailTurns;
    // Skipping an offered tile is a short way to end the turn without a roll.
    State().clients[0].TurnState = TurnState::Offered;
    Do("a", Action::Skip);
    EXPECT_THAT(SentOf("b", ServerActionMonopoly::OfferPayFine), testing::SizeIs(1));
    EXPECT_EQ(State().clients[1].TurnState, TurnState::FineOffered);
    Do("b", Action::Skip);  // stays in
    // Declining uses up his turn at once, with no second of waiting.
    EXPECT_EQ(State().clientTurn, 0);
    State().clients[0].TurnState = TurnState::Offered;
    Do("a", Action::Skip);
    // The list runs from the start of the game, so a size still at 1 means that no second offer
    // was made.
    EXPECT_THAT(SentOf("b", ServerActionMonopoly::OfferPayFine), testing::SizeIs(1));
    // Two of the three jail turns are counted off: the one he declined in and the one he now sits
    // out.
    EXPECT_EQ(State().clients[1].PunishmentTurns, 1);
    Do("b", Action::PayFine);  // not offered now
    EXPECT_EQ(State().clients[1].Balance, 1050);
    // A turn sat out lasts a second, after which the move is back with seat 0.
    Loop.Advance(1s);
    EXPECT_EQ(State().clientTurn, 0);
}

// The offer takes no roll beside it; paying frees him to roll at once.
TEST_F(MonopolyServerTest, ThePaidFineGivesTheRollAtOnce) {
    Start({"a", "b"});
    FirstTurn();
    State().clients[1].PunishmentTurns = JailTurns;
    State().clients[1].PawnPosition = JailTile;
    State().clients[0].TurnState = TurnState::Offered;
    Do("a", Action::Skip);
    ASSERT_EQ(State().clients[1].TurnState, TurnState::FineOffered);
    Do("b", Action::RollDice);  // the offer stands: no roll beside it
    EXPECT_EQ(State().clients[1].PawnPosition, JailTile);
    Do("b", Action::PayFine);
    // Paying does not pass the turn on: he is still the one to move, and now has the choices of an
    // ordinary turn.
    EXPECT_EQ(std::pair(State().clientTurn, State().clients[1].TurnState), std::pair(1, TurnState::Choosing));
    Do("b", Action::RollDice);
    EXPECT_NE(State().clients[1].PawnPosition, JailTile);
}

// An offer left unanswered runs out in ten seconds: he sits that turn out, and it counts as a missed one. The next in
// jail has exactly the fine in cash, pays it and is left with none, and plays at once: his tile keeps his net worth
// above nothing, or the turn change that the fine makes would find him bankrupt.
TEST_F(MonopolyServerTest, AFineOfferLeftUnansweredIsAMissedTurnAndExactlyTheFinePaysToNothing) {
    Start({"a", "b", "c"});
    FirstTurn();
    // The std::ref wrappers make the loop change the server's own clients; a plain list of them
    // would hold copies.
    for (Client& jailed : {std::ref(State().clients[1]), std::ref(State().clients[2])}) {
        jailed.PunishmentTurns = JailTurns;
        jailed.PawnPosition = JailTile;
        jailed.Balance = 150;
    }
    Own({1}, "c");
    State().clients[0].TurnState = TurnState::Offered;
    Do("a", Action::Skip);
    ASSERT_EQ(State().clients[1].TurnState, TurnState::FineOffered);
    // Stops a tenth of a second short of the limit; the next step carries it to 10.1 seconds in
    // all.
    Loop.Advance(9900ms);
    EXPECT_EQ(State().clientTurn, 1) << "the offer stands for ten seconds";
    Loop.Advance(200ms);
    EXPECT_EQ(State().clients[1].ConsecutiveMissedTurns, 1);
    // The unanswered turn counts towards his release like one he declined, and no fine is taken
    // for it.
    EXPECT_EQ(State().clients[1].PunishmentTurns, JailTurns - 1);
    EXPECT_EQ(State().clients[1].Balance, 150);
    // The turn goes straight on to the third seat, who is jailed too and gets an offer of his own.
    ASSERT_EQ(std::pair(State().clientTurn, State().clients[2].TurnState), std::pair(2, TurnState::FineOffered));
    Do("c", Action::PayFine);
    EXPECT_EQ(State().clients[2].Balance, 0);
    EXPECT_EQ(State().clients[2].PunishmentTurns, 0);
    EXPECT_EQ(std::pair(State().clientTurn, State().clients[2].TurnState), std::pair(2, TurnState::Choosing));
    EXPECT_THAT(SentOf("a", ServerActionMonopoly::Temporary).back().text.Str(),
                HasSubstr("برای آزادی از زندان 150$ پرداخت."));
}

TEST_F(MonopolyServerTest, AJailedPlayerWithoutTheFineSitsOutThreeTurnsOfASecond) {
    Start({"a", "b"});
    // The first turn opens at 500ms. Jail and balances must be in place before that, or seat 0
    // would be given an ordinary turn; the 400ms below complete the half second.
    Loop.Advance(100ms);
    State().clients[0].PunishmentTurns = JailTurns;
    // Below the fine of 150, so no offer is made and he is left idle for his turn.
    State().clients[0].Balance = 100;
    State().clients[1].PunishmentTurns = JailTurns;
    State().clients[1].Balance = 100;
    Loop.Advance(400ms);
    // Six turns of a second each, alternating between the seats, use up the three jail turns of
    // both. The seventh turn is seat 0's, and he may choose again.
    for (int turn = 0; turn < 6; ++turn) {
        EXPECT_EQ(State().clientTurn, turn % 2) << turn;
        EXPECT_EQ(State().clients[turn % 2].TurnState, TurnState::Idle);
        Loop.Advance(1s);
    }
    EXPECT_EQ(State().clients[0].TurnState, TurnState::Choosing);
}

TEST_F(MonopolyServerTest, ABankruptLastMoverLeavesTheWinner) {
    Start({"a", "b"});
    FirstTurn();
    State().clients[0].TurnState = TurnState::Offered;
    State().clients[0].Rolled6 = true;  // would keep the turn
    State().clients[1].Balance = -500;
    // The tile is counted in his worth but does not make up for the 500 he owes, so the turn
    // change finds him bankrupt.
    Own({27}, "b");
    // Ending the turn finds "b" bankrupt, and with one player left the game closes within the same
    // action, before any time passes.
    Do("a", Action::Skip);
    EXPECT_FALSE(Room().IsInGame());
    const auto ended = SentOf("a", ServerActionMonopoly::GameEnded);
    ASSERT_THAT(ended, testing::SizeIs(1));
    EXPECT_EQ(ended[0].text.Str(), "<P0> برنده بازی شد!");
    ASSERT_THAT(Store.Credits, testing::SizeIs(1));
    EXPECT_THAT(Store.Credits[0].Winners, ElementsAre("a"));
    EXPECT_THAT(Store.Credits[0].Losers, ElementsAre("b"));
    EXPECT_EQ(Store.Credits[0].GameIndex, GameIndex);
}

TEST_F(MonopolyServerTest, APlayerBankruptAfterASixDoesNotKeepTheTurn) {
    Start({"robot1", "b", "c"});
    // The six and the debt are set before the opening turn at 500ms, as that turn change is the
    // one under test.
    Loop.Advance(100ms);
    State().clients[0].Rolled6 = true;
    State().clients[0].Balance = -600;
    // The opening turn change finds him bankrupt and gives the turn to the next in play.
    Loop.Advance(400ms);
    EXPECT_TRUE(State().clients[0].Bankrupt);
    EXPECT_EQ(State().clientTurn, 1);
    EXPECT_EQ(State().clients[1].TurnState, TurnState::Choosing);
    // Nobody sends a move from here on, and the game must still come to its end by itself.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 2h));
}

TEST_F(MonopolyServerTest, ATradeBetweenTwoPeopleByOfferAndAnswer) {
    Start({"a", "b", "c"});
    FirstTurn();
    Own({1}, "a");
    Own({5}, "b");
    // Puts seat 0 where landing on the trade square would, with no partner chosen. It is used
    // twice, so the partner of the first trade has to be cleared.
    const auto open = [&] {
        State().clients[0].TurnState = TurnState::Trading;
        State().tradeSelectedPlayer = -1;
    };
    open();
    Do("a", Action::TradeGetPlayerProperties, 1);
    const auto props = SentOf("a", ServerActionMonopoly::TradePlayerProperties);
    ASSERT_THAT(props, testing::SizeIs(1));
    // Her own balance, the partner's balance, then the squares he owns, here just 5.
    EXPECT_THAT(props[0].ints, ElementsAre(1000, 1050, 5));
    // She gives 20 coins and square 1 and asks for no coins and square 5.
    Do("a", Action::TradeSendOffer, 0, {20, 0, 1, 1, 1, 5});
    const auto offer = SentOf("b", ServerActionMonopoly::TradeOffer);
    ASSERT_THAT(offer, testing::SizeIs(1));
    EXPECT_THAT(offer[0].ints, ElementsAre(20, 0, 1, 1, 1, 5));
    EXPECT_THAT(SentOf("c", ServerActionMonopoly::TradeOffer), testing::IsEmpty());
    // Both tables that come back meanwhile take it up again: hers waits, his is asked.
    const AnyRecord composer = Server().GetDataForReturningPlayer("a", {});
    // Her offer is out and she has nothing to decide, so she gets the board without a choice.
    EXPECT_EQ(composer.As<Net_MonopolyData>()->serverActionData.ServerAction, int(ServerActionMonopoly::Temporary));
    const AnyRecord partner = Server().GetDataForReturningPlayer("b", {});
    const ServerActionDataMonopoly& asked = partner.As<Net_MonopolyData>()->serverActionData;
    EXPECT_EQ(asked.ServerAction, int(ServerActionMonopoly::TradeOffer));
    EXPECT_THAT(asked.ints, ElementsAre(20, 0, 1, 1, 1, 5));
    Do("b", Action::TradeAccept);
    EXPECT_EQ(State().Tiles[1]->Owner, "b");
    EXPECT_EQ(State().Tiles[5]->Owner, "a");
    // The 20 coins move with the squares: 1000 - 20 here and 1050 + 20 for the partner.
    EXPECT_EQ(State().clients[0].Balance, 980);
    EXPECT_EQ(State().clients[1].Balance, 1070);
    EXPECT_THAT(SentOf("c", ServerActionMonopoly::TradeSuccess), testing::SizeIs(1));

    Loop.Advance(2s);  // the turn moved on; open another for the refusal
    State().clientTurn = 0;
    open();
    const AnyRecord composing = Server().GetDataForReturningPlayer("a", {});
    // No partner is chosen yet in this second trade, so coming back starts her at the choice of
    // one, unlike the wait above.
    EXPECT_EQ(composing.As<Net_MonopolyData>()->serverActionData.ServerAction, int(ServerActionMonopoly::TradeStart));
    Do("a", Action::TradeGetPlayerProperties, 1);
    Do("a", Action::TradeSendOffer, 0, {0, 10, 0, 0});
    Do("b", Action::Skip);
    const auto ended = SentOf("a", ServerActionMonopoly::TradeEnd);
    // One in the whole game: the refusal sends it, and the accepted trade before did not.
    ASSERT_THAT(ended, testing::SizeIs(1));
    EXPECT_EQ(ended[0].text.Str(), "پیشنهاد رد شد!");
    EXPECT_EQ(State().clients[1].Balance, 1070);
}

TEST_F(MonopolyServerTest, ForgedTradesAndTheShortcutChangeNothing) {
    Start({"a", "b", "c"});
    FirstTurn();
    Own({1}, "a");
    Own({5}, "b");
    State().clients[2].Bankrupt = true;
    // He stands in an open trade on his own turn, so the partner cases fail for the partner named
    // and not for the moment.
    State().clients[0].TurnState = TurnState::Trading;
    struct Case {
        const char* Name;
        Action What;
        int IntData;
        std::vector<int> Ints;
    };
    const Case cases[] = {
        {"the shortcut to the trade tile", Action::CheatGoToTrade, 0, {}},
        {"partner off the seats", Action::TradeGetPlayerProperties, 9, {}},
        {"oneself as partner", Action::TradeGetPlayerProperties, 0, {}},
        {"a bankrupt partner", Action::TradeGetPlayerProperties, 2, {}},
    };
    for (const Case& c : cases) {
        const std::string before = Snapshot();
        // Such a request is dropped in silence: even its sender gets no message.
        const size_t seen = Sent("a").size();
        Do("a", c.What, c.IntData, c.Ints);
        EXPECT_EQ(Snapshot(), before) << c.Name;
        EXPECT_EQ(Sent("a").size(), seen) << c.Name;
    }
    // A valid partner is chosen first, so that each offer below is refused for its own contents
    // and not for want of a partner.
    Do("a", Action::TradeGetPlayerProperties, 1);
    // In {0, 0, 1, 0, 1, 5} one square is counted but two follow, so the list is refused as a
    // whole and not read up to the count.
    const Case offers[] = {
        {"a negative gift", Action::TradeSendOffer, 0, {-500, 0, 0, 0}},
        {"coins beyond the partner's", Action::TradeSendOffer, 0, {0, 5000, 0, 0}},
        {"more tiles than counted", Action::TradeSendOffer, 0, {0, 0, 1, 0, 1, 5}},
        {"four tiles a side", Action::TradeSendOffer, 0, {0, 0, 4, 0, 1, 1, 1, 1}},
        {"an empty square", Action::TradeSendOffer, 0, {0, 0, 0, 1, 8}},
        {"off the board", Action::TradeSendOffer, 0, {0, 0, 0, 1, 99}},
        {"the partner's tile as a gift", Action::TradeSendOffer, 0, {0, 0, 1, 0, 5}},
    };
    for (const Case& c : offers) {
        const std::string before = Snapshot();
        Do("a", c.What, c.IntData, c.Ints);
        EXPECT_EQ(Snapshot(), before) << c.Name;
        // The partner must never be asked about an offer that could not hold.
        EXPECT_THAT(SentOf("b", ServerActionMonopoly::TradeOffer), testing::IsEmpty()) << c.Name;
    }
    // Out of turn the shortcut does nothing either.
    const std::string before = Snapshot();
    Do("b", Action::CheatGoToTrade);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(MonopolyServerTest, SquaresOffTheBoardOrWithoutATileAreIgnored) {
    Start({"a", "b"});
    FirstTurn();
    // A whole group makes building and selling open to him, so the square alone is the reason for
    // each refusal.
    Own({12, 13, 14}, "a");
    struct Case {
        Action What;
        int Square;
    };
    // Takes in both ends of the board, 30 as the first square past it, and squares inside it that
    // hold no tile.
    for (const Case c : {Case{Action::SellPlace, 99},
                         {Action::SellPlace, -1},
                         {Action::ProceedSellPlace, ChanceTile},
                         {Action::ProceedSellPlace, 30},
                         {Action::Build, -7},
                         {Action::Build, JailTile},
                         {Action::BuildAccept, 1000},
                         {Action::BuildAccept, TradeTile}}) {
        const std::string before = Snapshot();
        const size_t seen = Sent("a").size();
        Do("a", c.What, c.Square);
        EXPECT_EQ(Snapshot(), before) << int(c.What) << " " << c.Square;
        EXPECT_EQ(Sent("a").size(), seen) << int(c.What) << " " << c.Square;
    }
}

TEST_F(MonopolyServerTest, TheRoomsTearDownStopsEverythingAtOnce) {
    Start({"a", "b"});
    FirstTurn();
    Server().DisposeGame();
    EXPECT_TRUE(Server().Ended());
    // Counted after the teardown, so anything sent on the way out does not matter. From here
    // neither an action nor five minutes of waiting may send more.
    const size_t seen = Sent("b").size();
    Do("a", Action::RollDice);
    Loop.Advance(5min);
    EXPECT_EQ(Sent("b").size(), seen);
}

TEST_F(MonopolyServerTest, AnAcceptedOfferIsCheckedAgainstTheOwnersOfNow) {
    Start({"a", "b"});
    FirstTurn();
    Own({1}, "a");
    Own({5}, "b");
    State().clients[0].TurnState = TurnState::Trading;
    Do("a", Action::TradeGetPlayerProperties, 1);
    Do("a", Action::TradeSendOffer, 0, {0, 0, 1, 1, 1, 5});
    // The offer was good when it was sent. The change of owner between offer and answer is what
    // the second check has to catch.
    State().Tiles[5]->Owner.clear();  // gone to the bank meanwhile
    Do("b", Action::TradeAccept);
    // Nothing is traded by halves: square 1 stays with its owner although that side of the offer
    // still holds.
    EXPECT_EQ(State().Tiles[1]->Owner, "a");
    EXPECT_TRUE(State().Tiles[5]->Owner.empty());
    EXPECT_THAT(SentOf("a", ServerActionMonopoly::TradeEnd), testing::SizeIs(1));
}

TEST_F(MonopolyServerTest, AReturningPlayerAndASpectatorGetTheWholeBoard) {
    Start({"a", "b"});
    FirstTurn();
    Own({12}, "a", 1);
    const AnyRecord returned = Server().GetDataForReturningPlayer("a", {});
    const auto* back = returned.As<Net_MonopolyData>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->serverActionData.ClientId.Str(), "a");
    // Owners and levels are indexed by square, so entry 12 is the tile given above.
    EXPECT_EQ(back->serverActionData.owners[12].Str(), "a");
    EXPECT_EQ(back->serverActionData.levels[12], 1);
    const AnyRecord spectated = Server().GetDataForSpectator("w");
    const auto* watched = spectated.As<Net_MonopolyData>();
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched->serverActionData.owners[12].Str(), "a");
    // And he can still sell what is his.
    Do("a", Action::SellPlace, 12);
    EXPECT_TRUE(State().Tiles[12]->Owner.empty());
    // A table that comes now reads what the narrator said last, not the opening line.
    std::string said;
    // Messages without a text are passed over, because they leave the narrator's last line
    // standing.
    for (const ServerActionDataMonopoly& data : Sent("b"))
        if (!data.text.empty()) said = data.text.Str();
    ASSERT_THAT(said, HasSubstr("<P0>"));
    for (const AnyRecord& comer : {Server().GetDataForReturningPlayer("b", {}), Server().GetDataForSpectator("w")})
        EXPECT_EQ(comer.As<Net_MonopolyData>()->serverActionData.text.Str(), said);
    // While his pawn walks, the table that comes back is whole but offers no choice.
    Do("a", Action::RollDice);
    const AnyRecord walk = Server().GetDataForReturningPlayer("a", {});
    const auto* walking = walk.As<Net_MonopolyData>();
    ASSERT_TRUE(walking);
    // The roll is under way and there is nothing to choose until it ends, yet the owners still
    // come for the full board.
    EXPECT_EQ(walking->serverActionData.ServerAction, int(ServerActionMonopoly::Temporary));
    EXPECT_THAT(walking->serverActionData.owners, testing::SizeIs(BoardSize));
}

// A table that comes back while a tile or the fine is offered is offered it again, and the answer is taken.
TEST_F(MonopolyServerTest, AReturningPlayerIsOfferedAgainWhatWasOpenToHim) {
    Start({"a", "b"});
    FirstTurn();
    State().clients[0].PawnPosition = 12;
    State().clients[0].TurnState = TurnState::Offered;
    const AnyRecord returned = Server().GetDataForReturningPlayer("a", {});
    const ServerActionDataMonopoly& offer = returned.As<Net_MonopolyData>()->serverActionData;
    EXPECT_EQ(offer.ServerAction, int(ServerActionMonopoly::OfferTile));
    // The same content as a first offer: the square, its price of 200 and its rent, with the name
    // among the strings.
    EXPECT_THAT(offer.ints, ElementsAre(12, 200, State().Tiles[12]->Rent));
    EXPECT_EQ(offer.strings.at(0).Str(), "گیشا");
    EXPECT_THAT(offer.owners, testing::SizeIs(BoardSize));
    Do("a", Action::BuyPlace);
    EXPECT_EQ(State().Tiles[12]->Owner, "a");

    // The second half sets up the fine for the same player, whose turn it still is after the
    // purchase.
    State().clients[0].PunishmentTurns = 3;
    State().clients[0].TurnState = TurnState::FineOffered;
    const AnyRecord jailed = Server().GetDataForReturningPlayer("a", {});
    const ServerActionDataMonopoly& fine = jailed.As<Net_MonopolyData>()->serverActionData;
    EXPECT_EQ(fine.ServerAction, int(ServerActionMonopoly::OfferPayFine));
    // The fine's offer names the jailed player by his id.
    EXPECT_EQ(fine.strings.at(0).Str(), "a");
    Do("a", Action::PayFine);
    EXPECT_EQ(State().clients[0].PunishmentTurns, 0);
}

TEST_F(MonopolyServerTest, ALeaverOnTheMovePassesTheTurnAndLandsNowhere) {
    Start({"a", "b", "c"});
    FirstTurn();
    // These are all 26 tiles, so whichever of them the roll led to, rent would be due to "b".
    Own({1, 2, 3, 5, 6, 7, 9, 10, 12, 13, 14, 16, 17, 18, 20, 21, 22, 24, 25, 27, 28, 29, 4, 11, 19, 26}, "b");
    Do("a", Action::RollDice);
    Act("a", RoomActionType::ExitGame);
    EXPECT_EQ(State().clientTurn, 1);
    EXPECT_EQ(State().clients[0].Balance, LeftBalance);
    // Read after the leaver is out but before his pawn would have arrived. The five seconds then
    // give a landing time to charge him, which must not happen.
    const int owners = State().clients[1].Balance;
    Loop.Advance(5s);
    EXPECT_EQ(State().clients[1].Balance, owners);  // no rent from the leaver
    EXPECT_TRUE(State().Tiles[1]->Owner == "b");
}

TEST_F(MonopolyServerTest, AGameLeftToRobotsByItsLastPersonsLapsesIsCalledOff) {
    Start({"a", "robot1", "robot2"});
    FirstTurn();
    const auto removed = [&] {
        return std::ranges::any_of(Hub.SentOf<Net_ServerMessage>("a"),
                                   [](const Net_ServerMessage& notice) { return notice.msg == RemovedForLapsesText; });
    };
    // Steps by a second so that the loop stops as soon as he is removed, with half an hour as the
    // limit. A single long step could not tell an end at his removal from a later one.
    for (int second = 0; second < 1800 && !removed(); ++second) Loop.Advance(1s);
    ASSERT_TRUE(removed());
    EXPECT_FALSE(Room().IsInGame());
    // A game called off has neither winner nor loser, so nothing is credited.
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

TEST_F(MonopolyServerTest, OnlyThoseInPlayVoteToCancel) {
    Start({"a", "b", "c"});
    FirstTurn();
    State().clients[2].Bankrupt = true;
    // The bankrupt player votes first: if his vote counted, the next one would be the second and
    // end the game too early.
    Act("c", RoomActionType::RequestCancel);
    Act("a", RoomActionType::RequestCancel);
    EXPECT_TRUE(Room().IsInGame());  // 1 of the 2 in play
    Act("b", RoomActionType::RequestCancel);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

TEST_F(MonopolyServerTest, RobotsPlayAWholeGameToItsEnd) {
    // A target of 3000 and a limit of 6 rounds instead of the defaults give the game two ways to
    // end.
    Start({"a", "robot1", "robot2", "robot3"}, {1000, 3000, 6});
    // Its person is out of money from the first turn change, and watches the robots play on.
    State().clients[0].Balance = -1000;
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 3h));
    EXPECT_THAT(Store.Credits, testing::SizeIs(1));
    // The bankrupt person is still sent the result, though he has been watching since the first
    // turn change.
    EXPECT_THAT(SentOf("a", ServerActionMonopoly::GameEnded).back().text.Str(), HasSubstr("برنده بازی شد!"));
}

}  // namespace
}  // namespace pelmix::monopoly
