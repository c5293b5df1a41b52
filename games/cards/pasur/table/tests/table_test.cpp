/*
 * Drives the table as a server would and checks what the player then sees. A fixture keeps one
 * server view; each test edits it, sends it under an action and moves the loop's time on, so that
 * the table's delayed steps run at known moments. Checks then read the drawn items by their path
 * and the records the client has sent. One plain test covers the score sheet's text without a
 * table.
 */
#include <gmock/gmock.h>

#include <QQuickItem>

#include "client/core/game_hand_off.h"
#include "games/cards/pasur/table/client_entry.h"
#include "games/cards/pasur/table/pasur_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::pasur {
namespace {

// The table compares this id with the player list to choose the lower seat, so it must equal the
// second user's id in the fixture's room.
const std::string Me = "1001";

Card C(const std::string& name) {
    // The name must be one that AllCards holds, since the search result is dereferenced at once.
    return *std::ranges::find(AllCards(), name, &Card::CardName);
}

// The viewer has the second seat; Reza the first.
struct PasurTableTest : testing::Test {
    PasurTableTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{"reza", "رضا"}, {"1001", "سارا"}});
        // The players keep the room's order, reza and then the viewer, so the table has to swap
        // them to put the viewer in seat 0.
        for (const SessionUser& user : room.users) view.PlayerList.push_back({.UserId = user.Profile.UserId});
    }

    void Send(ServerAction action) {
        // Nothing is cleared between sends: cards, turn, surs and scores set for one step go out
        // again with the next unless the test changes them.
        view.serverAction = action;
        app.Receive(
            Net_RoomOrGameData{.Type = 1,
                               .RoomData = room,
                               .GameData = Net_ComplatePasur4Barg{.RoomId = "555", .ClientName = Me, .Data = view}});
    }

    // His turn opens.
    void OpenMyTurn() {
        view.ClientTurn = true;
        // Both fields are needed: ClientTurn lets a tap play a card, while TurnUserId puts the bar
        // at the viewer's seat.
        view.TurnUserId = Me;
        Send(ServerAction::SetTurn);
    }
    // His time ran out: the server plays his del3 onto the table for him, and his turn is over.
    void PlayedForMe() {
        // TurnUserId stays the viewer's, as in a real pause. ClientTurn alone tells the table that
        // the turn is over.
        view.ClientTurn = false;
        // The slot is emptied, not erased, so the other cards keep their indices: pik12 is still
        // slot 1.
        view.ClientCards[0].reset();
        // The played card must come last, because the table flies it to the last place: with five
        // cards that is "middle:4".
        view.MiddleCards.push_back(C("del3"));
        view.PlayedCardData = PlayedCardData{.ClientId = Me, .PlayedCard = "del3"};
        Send(ServerAction::ClientPlayedCard);
    }

    // The order of these members matters: `ui` is built from `app.Client`, so `app` must be made
    // before it and outlive it.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    ServerData view{.RoomId = "555",
                    .ClientId = Me,
                    .ClientName = Me,
                    .OpponentName = "reza",
                    .ClientCards = {C("del3"), C("pik12"), C("khesht10"), C("geshniz14")},
                    .OpponentCards = 4,
                    .MiddleCards = {C("del6"), C("pik2"), C("khesht9"), C("pik12")},
                    .TotalRounds = 2};
};

TEST(PasurSheet, ReadsInOrder) {
    // Both totals are printed as given, not summed: the lines here come to 7 + 3 + 3 + 1 + 10 =
    // 24, while RoundScore says 19. Club2 is unset and so has no line.
    EXPECT_EQ(
        ScoreSheet({.RoundScore = 19,
                    .TotalScore = 40,
                    .Sours = 2,
                    .Soldiers = 3,
                    .Aces = 1,
                    .SevenClubs = true,
                    .Diamond10 = true}),
        "هفت خاج : ۷ امتیاز\nده‌لو خشت : ۳ امتیاز\n۳ سرباز : ۳ امتیاز\n۱ آس : ۱ امتیاز\n2 سور : 10 امتیاز\n"
        "\nمجموع : ۱۹ امتیاز\nکل امتیاز : ۴۰");
}

TEST_F(PasurTableTest, PlaysInTurnAndShowsACaptureTurningGreen) {
    Send(ServerAction::UpdateCardsInHand);
    EXPECT_TRUE(app.Client.Games().TableOf(GameKey)->Panel().property("dealing").toBool());
    // The viewer's cards land at 0.4 + 0.35 = 0.75 s and then every 0.2 s, the fourth at 1.35 s,
    // so 0.8 s falls between the first and the second.
    app.Loop.Advance(800ms);
    ui.SavePicture("pasur-deal");
    EXPECT_EQ(ui.Property("hand/slot:del3", "opacity").toDouble(), 1) << "the first card has arrived";
    EXPECT_EQ(ui.Property("hand/slot:geshniz14", "opacity").toDouble(), 0) << "the fourth is still on its way";
    // This reaches 2 s, just when the deck goes: a pause of 0.4 s and eight cards at 0.2 s each.
    app.Loop.Advance(1200ms);
    EXPECT_FALSE(app.Client.Games().TableOf(GameKey)->Panel().property("dealing").toBool());
    const QQuickItem& deck = ui.WaitFor("deck");
    EXPECT_TRUE(WaitUntil([&] { return deck.mapRectToScene(deck.boundingRect()).right() <= 0; }))
        << "the deck leaves no sliver at the edge: " << deck.mapRectToScene(deck.boundingRect()).right();
    Send(ServerAction::AddMiddleCards);
    ui.WaitFor("flying/flying:middle:0");
    // Four cards need 4 * 0.2 + 0.35 = 1.15 s before their flights are removed and the table's own
    // cards stand in.
    app.Loop.Advance(2s);
    EXPECT_TRUE(ui.FindAll("flying/flying:middle:3").isEmpty()) << "the dealt table cards have landed";
    OpenMyTurn();
    ui.WaitFor("seat0/turnBar");
    ui.WaitFor("middle/card:khesht9");
    EXPECT_EQ(ui.FindAll("hand/raised").size(), 4) << "in his turn every card he holds stands raised";
    ui.WaitFor("tableBack");
    ui.SavePicture("pasur-table");
    ui.Click("hand/slot:del3");
    const auto sent = app.TakeSent<Net_PlayPasur4Barg>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ClientName + "," + sent[0].RoomId + "," + sent[0].Card.CardName, "1001,555,del3");

    view.ClientTurn = false;
    view.ClientCards[0].reset();
    // This is the table as it will be after the capture. The client goes on showing the earlier
    // four cards until the taken ones leave.
    view.MiddleCards = {C("khesht9"), C("pik12")};
    view.ClientSours = 1;
    view.PlayedCardData =
        PlayedCardData{.ClientId = Me, .PlayedCard = "del3", .OtherCards = std::vector<std::string>{"del6", "pik2"}};
    Send(ServerAction::ClientPlayedCardAndWon);
    // At 0.6 s the table marks the taken names with "!" and turns `taking` on, which is what makes
    // the three cards green.
    app.Loop.Advance(600ms);
    ui.WaitFor("middle/card:del6/green");
    EXPECT_EQ(ui.FindAll("green").size(), 3) << "the played card and the two it takes";
    EXPECT_TRUE(ui.FindAll("sour").isEmpty()) << "the sur shows once the cards have gone";
    ui.WaitFor("flying/flying:taking:del3/green");
    ui.SavePicture("pasur-capture");
    ui.Resize(360, 640);
    ui.SavePicture("pasur-capture-small");
    // Now 1.2 s have passed: the taken cards fly off, the table shows the new middle, and the sur
    // is counted.
    app.Loop.Advance(600ms);
    ui.WaitForGone("middle/card:del6");
    // They leave the table for the capturer's side, below it.
    const QQuickItem& leaving = ui.WaitFor("flying/flying:taking:del6");
    const double start = leaving.mapToScene({0, 0}).y();
    // The flight lasts 0.5 s, so this looks at it on its way. Scene y grows downwards, so a larger
    // value means nearer the viewer's side.
    app.Loop.Advance(300ms);
    EXPECT_GT(ui.WaitFor("flying/flying:taking:del6").mapToScene({0, 0}).y(), start + 20);
    app.Loop.Advance(1s);
    EXPECT_TRUE(ui.FindAll("flying/flying:taking:del6").isEmpty());
    EXPECT_EQ(ui.FindAll("sour").size(), 1);

    // The scores run through the round: his sur is five, the other's jack of clubs one, each on the earlier total.
    EXPECT_EQ(ui.TextOf("side0/score"), "امتیاز: 5");
    view.ClientScore = 0;
    view.OpponentScore = 9;
    view.MiddleCards = {C("pik12")};
    view.PlayedCardData = PlayedCardData{
        .ClientId = "reza", .PlayedCard = "geshniz11", .OtherCards = std::vector<std::string>{"khesht9"}};
    Send(ServerAction::ClientPlayedCardAndWon);
    // No time has to pass here, since a capture is added to the score as soon as its view arrives:
    // 9 + 1 = 10.
    EXPECT_EQ(ui.TextOf("side1/score"), "امتیاز: 10");
    ui.SavePicture("pasur-running-score");
    // The round's sheet holds what was taken in the totals.
    view.ClientScore = 12;
    view.OpponentScore = 13;
    view.ClientRoundData = ClientRoundData{.RoundScore = 12, .TotalScore = 12};
    view.OpponentRoundData = ClientRoundData{.RoundScore = 4, .TotalScore = 13};
    Send(ServerAction::ShowRoundScore);
    // ClientSours is still 1 in this view. Once the round is scored the table adds nothing to the
    // total, or this would read 17.
    EXPECT_EQ(ui.TextOf("side0/score"), "امتیاز: 12");
    EXPECT_EQ(ui.TextOf("side1/score"), "امتیاز: 13");
}

// His time ran out and the server played his card for him: in the pause after it his turn is over, and a quick tap on
// another of his cards plays nothing until his next turn.
TEST_F(PasurTableTest, ATapInThePauseAfterTheCardPlayedForHimWaitsForHisNextTurn) {
    Send(ServerAction::AddMiddleCards);
    OpenMyTurn();
    PlayedForMe();
    EXPECT_TRUE(ui.FindAll("hand/raised").isEmpty());
    // The table's own turn flag refuses this tap; the slot still holds its card, so an empty slot
    // isn't the reason.
    ui.Click("hand/slot:pik12");
    EXPECT_TRUE(app.TakeSent<Net_PlayPasur4Barg>().empty());
    view.ClientTurn = true;
    Send(ServerAction::SetTurn);
    ui.Click("hand/slot:pik12");
    const auto sent = app.TakeSent<Net_PlayPasur4Barg>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Card.CardName, "pik12");
}

// The views of the pause after a card still name its player: nobody's bar runs until the next turn opens, nor on the
// table sent again to her in that pause.
TEST_F(PasurTableTest, TheTurnBarShowsOnlyWhileTheTurnIsOpen) {
    Send(ServerAction::AddMiddleCards);
    EXPECT_TRUE(ui.FindAll("turnBar").isEmpty());
    OpenMyTurn();
    ui.WaitFor("seat0/turnBar");
    PlayedForMe();
    EXPECT_TRUE(ui.FindAll("turnBar").isEmpty());
    // A ReSync can open the bar, unlike the card's view before it. It stays hidden because the
    // view names the viewer while ClientTurn is false.
    Send(ServerAction::ReSync);
    EXPECT_TRUE(ui.FindAll("turnBar").isEmpty());
    // ClientTurn is still false, but that hides the bar only when the viewer is the one named, so
    // reza's bar shows.
    view.TurnUserId = "reza";
    Send(ServerAction::SetTurn);
    ui.WaitFor("seat1/turnBar");
    // Without OtherCards the capture takes nothing from the table, and the client treats that as
    // an empty list.
    view.PlayedCardData = PlayedCardData{.ClientId = "reza", .PlayedCard = "pik5"};
    Send(ServerAction::ClientPlayedCardAndWon);
    EXPECT_TRUE(ui.FindAll("turnBar").isEmpty());
}

TEST_F(PasurTableTest, EverySetTurnRestartsTheBarsAndAGameEndedLeavesNothingOnTheTable) {
    Send(ServerAction::AddMiddleCards);
    OpenMyTurn();
    // Only the difference is compared, so the test doesn't depend on how many turns were counted
    // before.
    const int first = ui.Property("seat0/turnBar", "turn").toInt();
    // A new deal opens with the same seat: its bar starts again.
    Send(ServerAction::SetTurn);
    EXPECT_EQ(ui.Property("seat0/turnBar", "turn").toInt(), first + 1);

    // The view still carries a sur and the four middle cards, so the table must clear both by the
    // action, not by the data.
    view.ClientSours = 1;
    Send(ServerAction::GameEnded);
    EXPECT_TRUE(ui.FindAll("middle/card:del6").isEmpty());
    EXPECT_TRUE(ui.FindAll("sour").isEmpty());
}

TEST_F(PasurTableTest, ASpectatorWhoStaysSeesTheNextGameFromItsFirstDeal) {
    room.users[1].IsSpectator = true;
    room.users.push_back({});
    room.users.back().Profile = {.Name = "نیما", .UserId = "nima"};
    view.IsSpectatorData = true;
    view.ClientCards = {};
    view.ClientId = view.ClientName = "reza";
    view.OpponentName = "maryam";
    view.PlayerList[1].UserId = "maryam";
    view.ClientRoundData = ClientRoundData{.RoundScore = 12, .TotalScore = 30};
    view.OpponentRoundData = ClientRoundData{.RoundScore = 8, .TotalScore = 8};
    view.ClientScore = 30;
    // Equal rounds make this the last one, so the result is written too. A spectator doesn't get
    // the ten-second end of the game and stays at the table.
    view.CurrentRound = view.TotalRounds = 1;
    Send(ServerAction::ShowRoundScore);
    ui.WaitFor("sheet");

    // The room's next game, between other players.
    view = ServerData{.PlayerList = view.PlayerList,
                      .RoomId = "555",
                      .ClientId = "nima",
                      .ClientName = "nima",
                      .OpponentName = "reza",
                      .IsSpectatorData = true,
                      .CurrentRound = 1,
                      .TotalRounds = 2};
    // A spectator isn't in the list, so the table keeps its order: the first player sits in seat
    // 0.
    view.PlayerList[0].UserId = "nima";
    view.PlayerList[1].UserId = "reza";
    // Round 1, an empty middle and two zero scores mark a new game's first deal, which resets the
    // table and drops the earlier 30 points.
    Send(ServerAction::UpdateCardsInHand);
    EXPECT_FALSE(ui.IsShown("sheet"));
    EXPECT_EQ(ui.TextOf("seat0/name"), "نیما");
    EXPECT_EQ(ui.TextOf("seat1/name"), "رضا");
    for (const QQuickItem* score : ui.FindAll("score")) EXPECT_EQ(score->property("text").toString(), "امتیاز: 0");
}

TEST_F(PasurTableTest, TheScoreSheetEndsTheLastRound) {
    // This equals TotalRounds, and only then does the sheet carry a result line.
    view.CurrentRound = 2;
    view.ClientRoundData =
        ClientRoundData{.RoundScore = 12, .TotalScore = 30, .Soldiers = 2, .Aces = 3, .SevenClubs = true};
    view.OpponentRoundData = ClientRoundData{.RoundScore = 13,
                                             .TotalScore = 21,
                                             .Sours = 1,
                                             .Soldiers = 2,
                                             .Aces = 1,
                                             .Diamond10 = true,
                                             .Club2 = true,
                                             .HasWonMiddleCards = true};
    Send(ServerAction::ShowRoundScore);
    ui.WaitFor("sheet/column0/text");
    EXPECT_EQ(ui.TextOf("sheet/result"), "بردید! 30 به 21") << "the result stands from the sheet's first frame";
    ui.Resize(360, 640);
    ui.SavePicture("pasur-sheet");
}

// A press in the sheet's first second does nothing; after it a press anywhere fades the sheet out, and it goes a second
// later with the round's totals still on the sides. The next round's sheet stands its first second again, and one
// shown while the last is fading stays.
TEST_F(PasurTableTest, APressClosesTheScoreSheetOnlyAfterItsFirstSecond) {
    view.ClientScore = 12;
    view.ClientRoundData = ClientRoundData{.RoundScore = 12, .TotalScore = 12};
    view.OpponentRoundData = ClientRoundData{.RoundScore = 4, .TotalScore = 4};
    for (int round = 0; round < 2; ++round) {
        Send(ServerAction::ShowRoundScore);
        ui.WaitFor("sheet");
        // A press at 0.9 s is too early. Had it counted, the sheet would be hidden at 1.9 s,
        // exactly when the next check looks.
        app.Loop.Advance(900ms);
        ui.Click("sheet");
        app.Loop.Advance(1s);
        EXPECT_TRUE(ui.IsShown("sheet")) << round;
        ui.Click("sheetCover");
        app.Loop.Advance(900ms);
        EXPECT_TRUE(ui.IsShown("sheet")) << "it fades for a second";
        app.Loop.Advance(100ms);
        ui.WaitForGone("sheet");
        EXPECT_EQ(ui.TextOf("side0/score"), "امتیاز: 12");
    }
    Send(ServerAction::ShowRoundScore);
    // The guard refuses less than one second, so a press at exactly one second counts. Its hiding
    // is due at 2 s, but the sheet sent next raises the showing count, and the late step then
    // leaves it alone.
    app.Loop.Advance(1s);
    ui.Click("sheet");
    Send(ServerAction::ShowRoundScore);
    app.Loop.Advance(1s);
    EXPECT_TRUE(ui.IsShown("sheet")) << "the earlier sheet's hiding leaves the new one";
    ui.Click("sheet");
    app.Loop.Advance(1s);
    ui.WaitForGone("sheet");
}

}  // namespace
}  // namespace pelmix::pasur
