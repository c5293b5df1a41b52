/*
 * Shows the two-player table through an offline client: a test shapes a server view, sends it in,
 * moves the simulated clock where motion or a countdown matters, then clicks items and reads their
 * properties or the moves that went out. The fixture's view starts as a fresh deal with the viewer
 * as hakem, and tests change it in place, so a later send carries the earlier changes too. No game
 * rules run behind the table: what the server would answer to a click is whatever the test writes
 * into the view next.
 */
#include <gmock/gmock.h>

#include <QQuickItem>

#include "client/core/game_hand_off.h"
#include "games/cards/hokm2/table/client_entry.h"
#include "games/cards/hokm2/table/hokm2_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::hokm2 {
namespace {

using testing::ElementsAre;

// The viewer. She sits as Player2 in the fixture's view, so Player1's fields describe the rival
// and Player2's her own strip.
const std::string Me = "1001";

// The id has no default here because a play is sent by id alone; cards on offer pass -1.
Card C(const char* khal, int index, int id) {
    return {.Khal = khal, .Index = index, .ID = id};
}

struct Hokm2TableTest : testing::Test {
    Hokm2TableTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{"1001", "سارا"}, {"nima", "Nima_77"}});
    }

    // Diamonds are trumps and Nima has led the ten of spades.
    void NimaLedTheTenOfSpades() {
        // The fields must agree as they would after a real lead: one card sent, its suit in Khal
        // and the card itself in Player1_Use_card. Nobat already names the viewer, so the answer
        // to the lead is hers.
        view.State = Play;
        view.Hokm = "D";
        view.Start = false;
        view.Khal = "P";
        view.sended_Cards = 1;
        view.Player1_Use_card = C("P", 10, 107);
    }
    // Sends the room and the view as they stand now. Two calls with no change between them repeat
    // the same view, which the sweep test uses.
    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = view}); }
    // Writes each sent move as "phase:trump", adding Vaziat when it is not 0, the card's id when
    // it is not -1, and the faces of the selected cards. "0:P" names a trump, "1: d3 h9" discards
    // two cards, "2: v2" refuses an offer and "4: #106" plays the card with id 106.
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (const auto& record : app.TakeSent<Net_Hokm2nMove>()) {
            const MoveHokm2n& move = record.moveHokm2N;
            std::string text = std::to_string(move.State) + ":" + std::string(move.Hokm);
            if (move.card.Vaziat) text += " v" + std::to_string(move.card.Vaziat);
            if (move.card.ID != -1) text += " #" + std::to_string(move.card.ID);
            for (const Card& card : move.SelectedCard) text += " " + FaceOf(card);
            sent.push_back(text);
        }
        return sent;
    }

    // Must stay declared before the window, which is built from its Client and has to be destroyed
    // first.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    // The suit codes become the letters of the faces that tests click: P gives s, D gives h, K
    // gives d and G gives c, so C("K", 3, 2) is the item "card:d3".
    Hokm2_Game view{.Player1 = "nima",
                    .Player2 = Me,
                    .Nobat = Me,
                    .RoomID = "555",
                    .player1_count = 5,
                    .player2_count = 5,
                    .Player2_Cards = {C("P", 14, 0), C("D", 9, 1), C("K", 3, 2), C("G", 12, 3), C("P", 4, 4)},
                    .Hakem = Me,
                    .Start = true};
};

TEST_F(Hokm2TableTest, TheHakemNamesTheTrumpAndDiscardsTwo) {
    // With this flag the panel also offers codes that are not suits, so waiting for AN shows that
    // the flag reached it.
    view.sars_nars = true;
    Send();
    ui.WaitFor("trumpPanel/AN");
    ui.SavePicture("hokm2-trump");
    ui.Click("trumpPanel/P");
    // The click alone changes no phase; the test answers as the server would, with the trump set
    // and the discard open.
    view.State = Discard;
    view.Hokm = "P";
    view.Start = false;
    Send();
    // The first touch chooses c12 and the second drops it again. Nothing goes out until two cards
    // are chosen together, so d3 and h9 make the one discard.
    ui.Click("hand/card:c12");
    ui.Click("hand/card:c12");
    ui.Click("hand/card:d3");
    ui.SavePicture("hokm2-discard");
    ui.Click("hand/card:h9");
    EXPECT_THAT(Sent(), ElementsAre("0:P", "1: d3 h9"));
}

TEST_F(Hokm2TableTest, TheHakemsChoicesCountDownAndWhatTheClockChoseLeavesTheNoticeLineToTheServer) {
    Send();
    ui.WaitFor("trumpPanel/trumpTime");
    // Eight seconds without a choice bring the countdown to its ending stage, which has its own
    // item.
    app.Loop.Advance(8s);
    ui.WaitFor("trumpPanel/turnEnding");
    ui.SavePicture("hokm2-trump-ending");
    // The server named the trump for him.
    view.State = Discard;
    view.Hokm = "K";
    view.Start = false;
    Send();
    // The server's one notice tells what its clock chose; the table adds no second text.
    EXPECT_FALSE(ui.IsShown("notice"));
    ui.WaitFor("mine/turnBar");
    // And burnt two of his cards.
    view.State = Play;
    // D9 and K3 have gone without a touch from her; the cards that stay keep their ids 0, 3 and 4.
    view.Player2_Cards = {C("P", 14, 0), C("G", 12, 3), C("P", 4, 4)};
    Send();
    EXPECT_FALSE(ui.IsShown("notice"));
    ui.SavePicture("hokm2-burnt-for-him");
}

TEST_F(Hokm2TableTest, TheOfferIsKeptOrRefusedAndTheHiddenCardTurnsOver) {
    view.State = Draw;
    view.Hokm = "D";
    view.Start = false;
    view.Player2_Cards.resize(3);
    // Player2's offer is in cards2. A single entry means the second card is still withheld, so the
    // panel has a face for the offered card and an empty one for the hidden card.
    view.cards2 = {C("G", 7, -1)};
    Send();
    EXPECT_EQ(ui.Property("drawPanel/offered", "card").toString(), "c7");
    EXPECT_EQ(ui.Property("drawPanel/hidden", "card").toString(), "");
    EXPECT_FALSE(ui.IsShown("target")) << "the panel would cut the goal's tag in two";
    ui.Click("drawPanel/refuse");
    EXPECT_FALSE(ui.Property("drawPanel/keep", "enabled").toBool()) << "one answer to an offer";
    ui.WaitFor("drawPanel/offered/cross");
    // A copy with the phase Reveal and both cards, as the server sends it to the player who has
    // just answered.
    Hokm2_Game reveal = view;
    reveal.State = Reveal;
    reveal.cards2 = {C("G", 7, -1), C("D", 13, -1)};
    app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = reveal});
    EXPECT_EQ(ui.Property("drawPanel/hidden", "card").toString(), "h13");
    ui.SavePicture("hokm2-draw");
    // Vaziat 2 is the refusal. The click on refuse made the only move; the reveal added none.
    EXPECT_THAT(Sent(), ElementsAre("2: v2"));
}

TEST_F(Hokm2TableTest, APlayedCardIsSentByItsIdAndTheTricksShow) {
    NimaLedTheTenOfSpades();
    view.Player1_dast = 3;
    view.Player2_dast = 2;
    view.Player1_Rounds = 1;
    view.player1_count = 8;
    // Ids differ from both the place in the hand and the Index: s4 is fifth in the row and has
    // Index 4, but its play must go out as 106.
    view.Player2_Cards = {C("P", 14, 0),   C("D", 9, 1),   C("K", 3, 2),   C("G", 12, 104), C("P", 4, 106),
                          C("K", 11, 108), C("D", 2, 110), C("G", 8, 112), C("P", 8, 113)};
    Send();
    // Gives the card and the markers time to settle. The flying item is named by the card's id,
    // 107 for the ten Nima led.
    app.Loop.Advance(1s);
    ui.WaitFor("flying/flying:played:107");
    EXPECT_EQ(ui.FindAll("rival/marker").size(), 3);
    EXPECT_EQ(ui.FindAll("mine/marker").size(), 2);
    ui.SavePicture("hokm2-table");
    ui.Resize(360, 640);
    ui.SavePicture("hokm2-table-small");
    ui.Click("hand/card:s4");
    EXPECT_THAT(Sent(), ElementsAre("4: #106"));
}

// The server takes only a card of the led suit while she holds one, and drops any other without a word: a tap on one
// sends nothing and leaves her the turn.
TEST_F(Hokm2TableTest, ARevokeIsNotSentAndLeavesTheTurnWithHer) {
    NimaLedTheTenOfSpades();
    Send();
    // D is trump, but P was led and she holds P14 and P4, so D9 would be a revoke.
    ui.Click("hand/card:h9");
    EXPECT_THAT(Sent(), testing::IsEmpty());
    EXPECT_EQ(ui.TextOf("notice/noticeText"), "تا پیک دارید، باید پیک بازی کنید");
    EXPECT_TRUE(ui.IsShown("hand/card:h9"));
    // The refused touch must not have locked the hand: a card of the led suit still goes out.
    ui.Click("hand/card:s4");
    EXPECT_THAT(Sent(), ElementsAre("4: #4"));
}

TEST_F(Hokm2TableTest, AFinishedTrickIsSweptToTheTakersNewestMarkerOnce) {
    using namespace std::chrono_literals;
    NimaLedTheTenOfSpades();
    view.Player1_dast = 1;
    view.Player2_dast = 2;
    Send();
    app.Loop.Advance(1s);
    // The flight is over after a second, so this is the place where the led card lies; the check
    // below compares with it.
    const QPointF rest = ui.WaitFor("flying/flying:played:107").position();

    // A finished trick as the server shows it: both played cards are still in the view, but no
    // card counts as sent, no suit is led, and the taker has one trick more.
    view.Player2_Use_card = C("P", 14, 0);
    view.Player2_Cards.erase(view.Player2_Cards.begin());
    view.sended_Cards = 0;
    view.Khal = "";
    view.Player2_dast = 3;
    view.last_dast_Winner = Me;
    Send();
    app.Loop.Advance(500ms);
    ui.SavePicture("hokm2-trick");
    EXPECT_EQ(ui.WaitFor("flying/flying:played:107").position(), rest) << "the trick lies a moment on the felt";
    EXPECT_EQ(ui.FindAll("mine/marker").size(), 2) << "the marker lights when the trick reaches it";
    // Now 1.8 seconds after the view: the sweep has ended, its cards are gone and the third marker
    // is lit.
    app.Loop.Advance(1300ms);
    EXPECT_TRUE(ui.FindAll("flying/flying:played:107").isEmpty());
    EXPECT_EQ(ui.FindAll("mine/marker").size(), 3);

    // The same view again, as after a reconnect, sweeps nothing more.
    Send();
    // Id 0 is her P14 from the swept trick; a table that forgot what it had swept would put it
    // back on the felt.
    app.Loop.Advance(2s);
    EXPECT_TRUE(ui.FindAll("flying/flying:played:0").isEmpty());
}

TEST_F(Hokm2TableTest, NothingIsSweptWhileNobodyHasTakenATrick) {
    view.State = Play;
    view.Hokm = "D";
    view.Start = false;
    view.Player1_Use_card = C("P", 10, 107);
    // Two played cards look like a finished trick, but both trick counts are 0 and no taker is
    // named, so the cards must stay where they lie.
    view.Player2_Use_card = C("P", 14, 0);
    Send();
    app.Loop.Advance(std::chrono::seconds(3));
    EXPECT_EQ(ui.FindAll("flying/flying:played:107").size(), 1);
    EXPECT_EQ(ui.FindAll("flying/flying:played:0").size(), 1);
}

TEST_F(Hokm2TableTest, ADealGoesToBothRowsCardByCard) {
    Send();
    app.Loop.Advance(std::chrono::milliseconds(400));
    ui.SavePicture("hokm2-deal");
    ui.Resize(360, 640);
    ui.SavePicture("hokm2-deal-small");
    // Two hands of five make ten flights, and the one numbered 9 is still to land after 400 ms.
    EXPECT_FALSE(ui.FindAll("flying/flying:deal:9").isEmpty()) << "the other row waits for the viewer's";
    app.Loop.Advance(std::chrono::seconds(3));
    EXPECT_TRUE(ui.FindAll("flying/flying:deal:9").isEmpty());
}

// A player's own strip calls him «شما» but draws his own picture, as the other's phone draws it.
TEST_F(Hokm2TableTest, TheOwnStripDrawsThePlayersOwnPicture) {
    Send();
    EXPECT_EQ(ui.TextOf("mine/name"), "شما");
    EXPECT_EQ(ui.Property("mine/avatar", "userId").toString(), ToQt(Me));
    EXPECT_EQ(ui.Property("mine/avatar", "name").toString(), "سارا");
    EXPECT_EQ(ui.Property("rival/avatar", "name").toString(), "Nima_77");
}

// A spectator reads whose turn it is and the tricks of each, and at the end who won.
TEST_F(Hokm2TableTest, ASpectatorReadsTheTurnAndTheTricksThenTheWinner) {
    // The first user is the viewer herself. As a spectator she can hold no seat, so Player2 and
    // the turn pass to another user, who is added to the room because the line shows names, not
    // ids.
    room.users[0].IsSpectator = true;
    view.Player2 = "mina";
    room.users.push_back({.Profile = {.Name = "مینا", .UserId = "mina"}});
    NimaLedTheTenOfSpades();
    view.Nobat = "mina";
    view.Player1_dast = 2;
    view.Player2_dast = 1;
    Send();
    // The first line has the turn, the second the tricks with Player1 first, in Persian digits.
    EXPECT_EQ(app.Client.Games().TableOf(GameKey)->Panel().property("spectatorInfo").toString(),
              "نوبت: مینا\nNima_77: ۲ - مینا: ۱");
    ui.Resize(360, 640);
    app.Loop.Advance(std::chrono::seconds(2));
    ui.SavePicture("hokm2-spectator-small");
    view.State = GameOver;
    view.Win_Player = "nima";
    Send();
    EXPECT_EQ(app.Client.Games().TableOf(GameKey)->Panel().property("spectatorInfo").toString(), "برنده: Nima_77");
}

// While both discard and draw the turn stays with the hakem: the line names the people choosing, not a robot hakem
// who chose at once.
TEST_F(Hokm2TableTest, ASpectatorReadsWhoDrawsWhileTheTurnStaysWithTheHakem) {
    room.users[0].IsSpectator = true;
    room.users.push_back({.Profile = {.Name = "بهمن", .UserId = "robot1x100200"}});
    room.users.push_back({.Profile = {.Name = "مینا", .UserId = "mina"}});
    // A robot is left out while both choose, two people are both named with Player1 first, and in
    // Play the line follows the turn again, even to a robot.
    const struct {
        Phase State;
        const char *Player1, *Player2;
        const char* Line;
    } cases[] = {
        {Draw, "robot1x100200", "mina", "نوبت: مینا\nبهمن: ۰ - مینا: ۰"},
        {Discard, "mina", "robot1x100200", "نوبت: مینا\nمینا: ۰ - بهمن: ۰"},
        {Draw, "nima", "mina", "نوبت: Nima_77 و مینا\nNima_77: ۰ - مینا: ۰"},
        {Play, "robot1x100200", "mina", "نوبت: بهمن\nبهمن: ۰ - مینا: ۰"},
    };
    for (const auto& [state, first, second, line] : cases) {
        SCOPED_TRACE(line);
        view.State = state;
        view.Start = false;
        view.Player1 = first;
        view.Player2 = second;
        // The turn and the hakem both follow Player1, so in the first case the view's turn points
        // at the robot while the line must name the other player.
        view.Nobat = view.Hakem = first;
        Send();
        EXPECT_EQ(app.Client.Games().TableOf(GameKey)->Panel().property("spectatorInfo").toString(), line);
    }
}

TEST_F(Hokm2TableTest, TheEndOfTheGameIsAnnounced) {
    view.State = GameOver;
    view.Start = false;
    view.Win_Player = Me;
    Send();
    EXPECT_EQ(app.Notice(), "بردید");
}

}  // namespace
}  // namespace pelmix::hokm2
