/*
 * Drives the Uno table through an offline client: each test seats players, edits one
 * ServerActionData and sends it as if from the server, then checks what the window shows and which
 * Net_UnoPlay records went out. The view is a member that keeps its values between sends, so a
 * test sets only what changes from one step to the next. Time moves by app.Loop.Advance, which the
 * tests use to let flights land and notices go.
 */
#include <gmock/gmock.h>

#include <QLineF>
#include <QQuickItem>

#include "games/cards/uno/table/client_entry.h"
#include "games/cards/uno/table/uno_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::uno {
namespace {

// The user at index 0, whose hand is at the bottom of the table; the others are p1, p2 and so on.
const std::string Me = "1001";

struct UnoTableTest : testing::Test {
    // Fills the room and the other players' counts together. There are sixteen names, so `players`
    // may be at most 16.
    void Seat(int players) {
        app.LogIn();
        room.room.Roomid = "555";
        room.room.roomType = GameKey;
        room.roomStatus = RoomStatus::InGame;
        const char* names[] = {"رضا",  "مریم",  "Nima_77", "علی",  "سارا", "Parisa", "حسین", "زهرا",
                               "کاوه", "Leila", "مهدی",    "نگار", "امید", "Sina",   "یاس",  "آرش"};
        for (int seat = 0; seat < players; ++seat) {
            SessionUser& user = room.users.emplace_back();
            user.Profile.UserId = seat == 0 ? Me : "p" + std::to_string(seat);
            user.Profile.Name = names[seat];
            // Counts run from 3 to 7, so neighbours differ: p1 has 6, p4 has 3 and p5 has 7.
            // OtherClients must already hold a list, which the initial view gives it.
            if (seat > 0) view.OtherClients->push_back({.ClientId = user.Profile.UserId, .Cards = 7 - seat % 5});
        }
    }
    // Scene coordinates let items with different parents be compared.
    QPointF Centre(const QString& path) {
        const QQuickItem& item = ui.WaitFor(path);
        return item.mapToScene({item.width() / 2, item.height() / 2});
    }
    void Send(ServerAction action) {
        view.ServerAction = action;
        // The room goes along with every view, so a change to a user, such as IsSpectator, arrives
        // with the next send.
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = view});
    }

    // Declared before the window, which is built from app.Client; members are constructed in this
    // order.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    ServerActionData view{.RoomId = "555",
                          .ClientId = Me,
                          .InHandCards = Names{"red_7", "blue_skip", "wild1_wild", "green_draw", "yellow_reverse",
                                               "red_2", "wildDraw1_wildDraw"},
                          .OtherClients = std::vector<OtherClientData>(),
                          .LastPlayedCard = "red_5",
                          .Turn = Me};
};

TEST_F(UnoTableTest, PlaysAWildAndNamesItsColour) {
    Seat(4);
    // With red_5 on top and no penalty, these are the cards that IsCardPlayable would allow; the
    // skip, the draw and the reverse are of other colours.
    view.PlayableCards = Names{"red_7", "wild1_wild", "red_2", "wildDraw1_wildDraw"};
    Send(ServerAction::SetTurn);
    ui.WaitFor("seat:p2/count");
    EXPECT_FALSE(ui.Property("hand/card:blue_skip", "playable").toBool());
    EXPECT_TRUE(ui.Property("hand/card:red_7", "playable").toBool());
    EXPECT_EQ(ui.Property("me/myCount", "count").toInt(), 7);
    ui.Click("hand/card:blue_skip");
    EXPECT_TRUE(app.TakeSent<Net_UnoPlay>().empty()) << "a dimmed card is not played";
    EXPECT_EQ(ui.TextOf("notice/noticeText"), "رنگ یا نقش این کارت با کارت وسط یکی نیست");
    ui.SavePicture("uno-dimmed");
    // Lets the refusal notice run out, so it is gone from the next picture.
    app.Loop.Advance(3s);
    EXPECT_FALSE(ui.IsShown("notice"));
    ui.WaitFor("tableBack");
    ui.SavePicture("uno-table");
    for (const char* card : {"red_7", "blue_skip", "wild1_wild", "green_draw", "yellow_reverse", "red_2"})
        EXPECT_TRUE(ui.CanClick(QString("hand/card:") + card)) << card << ": his whole hand shows in his turn";
    ui.Resize(360, 640);
    ui.SavePicture("uno-table-small");
    ui.Click("hand/card:wild1_wild");
    ui.WaitFor("colorPicker");
    ui.SavePicture("uno-colours");
    ui.Click("colorPicker/blue");
    const auto sent = app.TakeSent<Net_UnoPlay>();
    // Nothing was taken since the dimmed card, so both messages are here in order: first the wild,
    // then its colour.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].ClientActionData.PlayedCard, "wild1_wild");
    EXPECT_EQ(sent[1].ClientActionData.ClientAction, ClientAction::SelectColor);
    EXPECT_EQ(sent[1].ClientActionData.SelectedColor, CardColor::Blue);
    EXPECT_EQ(sent[1].ClientActionData.ClientId, Me);
}

TEST_F(UnoTableTest, AfterHisCardHisTurnWaitsForTheServer) {
    Seat(4);
    view.PlayableCards = Names{"red_7", "red_2"};
    Send(ServerAction::SetTurn);
    ui.Click("hand/card:red_7");
    ui.WaitFor("flying/flying:play:1");  // On its way to the pile at once.
    // The card leaves the hand on the click, before any answer from the server.
    EXPECT_FALSE(ui.IsShown("hand/card:red_7"));
    ui.Click("hand/card:red_2");
    EXPECT_EQ(app.TakeSent<Net_UnoPlay>().size(), 1u) << "one card until the server answers";

    // The server takes it: the turn is still his in the view, but he has played.
    std::erase(*view.InHandCards, "red_7");
    view.LastPlayedCard = "red_7";
    view.CardPlayer = Me;
    // The view without playable cards is what tells the table that he has played, since Turn still
    // names him.
    view.PlayableCards.reset();
    Send(ServerAction::CardPlayed);
    EXPECT_FALSE(ui.IsShown("flying/flying:play:2")) << "his own card does not fly twice";
    app.Loop.Advance(1s);
    ui.WaitFor("top:red_7");
    ui.Click("hand/card:blue_skip");
    // Even with the turn still in his name, a click sends nothing until new playable cards arrive.
    EXPECT_TRUE(app.TakeSent<Net_UnoPlay>().empty());

    // A refusal gives him his turn back with what he may play.
    view.PlayableCards = Names{"red_2"};
    Send(ServerAction::Resync);
    EXPECT_FALSE(ui.Property("hand/card:blue_skip", "playable").toBool());
    ui.Click("hand/card:red_2");
    EXPECT_EQ(app.TakeSent<Net_UnoPlay>().size(), 1u);
    // Refused again: it comes back to his hand and the pile keeps its top.
    Send(ServerAction::Resync);
    ui.WaitFor("hand/card:red_2");
    app.Loop.Advance(1s);
    ui.WaitFor("top:red_7");
}

TEST_F(UnoTableTest, TheDealGoesRoundAndAPlayedCardFliesFromItsSeatToThePile) {
    // Declared before the subscription, whose handler holds a reference to it, so the list is
    // destroyed after the subscription.
    std::vector<std::string> heard;
    const Subscription listening =
        app.Client.Events.SoundRequested.Subscribe([&](const std::string& name) { heard.push_back(name); });
    Seat(4);
    view.IsRightCycle = true;
    Send(ServerAction::SetInHandCards);
    ui.WaitFor("flying/flying:deal:0");
    app.Loop.Advance(2s);
    EXPECT_TRUE(ui.FindAll("flying/flying:deal:0").isEmpty()) << "dealt cards join the hands";

    // A draw two counts on the pile before its penalty reaches the view.
    view.LastPlayedCard = "green_draw";
    view.CardPlayer = "p2";
    Send(ServerAction::CardPlayed);
    // Measured before the clock moves, while the card is still where it starts.
    const QLineF way(Centre("flying/flying:play:1"), Centre("seat:p2"));
    EXPECT_LT(way.length(), 40) << "it sets off from the seat of the one who played it";
    EXPECT_TRUE(ui.IsShown("top:red_5")) << "the old top shows until the card lands";
    // view.Penalty is still 0 here, so the +2 can only come from the card itself. Either form of
    // the digit is accepted.
    EXPECT_TRUE(ui.IsShown("penalty/=+۲") || ui.IsShown("penalty/=+2"));
    app.Loop.Advance(1s);
    ui.WaitFor("top:green_draw");
    EXPECT_TRUE(ui.FindAll("flying/flying:play:1").isEmpty());

    view.Penalty = 2;
    view.PenaltyReceiver = "p3";
    view.PenaltyCardsCount = 2;
    Send(ServerAction::AddPenaltyCards);
    ui.WaitFor("flying/flying:deal:29");  // Two backs fly from the deck to the one who draws.
    EXPECT_EQ(std::ranges::count(heard, "pop"), 0) << "the first view only learns the direction";
    // The second view turns the direction from true to false, and this first real change is what
    // makes the sound.
    view.IsRightCycle = false;
    Send(ServerAction::SetTurn);
    EXPECT_EQ(std::ranges::count(heard, "pop"), 1);
}

TEST_F(UnoTableTest, ASpectatorWhoStaysSeesTheNextGameFromItsDeal) {
    Seat(4);
    // User 0 turns from player into spectator, and his view then has an empty hand, as
    // SpectatorCopy would make it.
    room.users[0].IsSpectator = true;
    view.InHandCards = Names();
    view.SelectedColor = CardColor::Green;
    view.LastPlayedCard = "wild1_wild";
    Send(ServerAction::ColorChanged);
    ui.WaitFor("named:green");
    view.Winner = "p1";
    // Turn names p1 on purpose: the missing bar then comes from the end of the game and not from
    // an empty turn.
    view.Turn = "p1";
    Send(ServerAction::GameEnded);
    EXPECT_FALSE(ui.IsShown("seat:p1/turnBar")) << "nobody's turn once the game is over";

    // Replaces the whole view, so the winner, the turn and the named colour of the last game are
    // gone. It is addressed to p2 and not to the spectator, and p2 is missing from the others.
    view = {.RoomId = "555",
            .ClientId = "p2",
            .InHandCards = Names(),
            .OtherClients = std::vector<OtherClientData>{{"p3", 7}, {"p1", 7}},
            .LastPlayedCard = "blue_4"};
    Send(ServerAction::SetInHandCards);
    EXPECT_FALSE(ui.IsShown("named:green"));
    ui.WaitFor("top:blue_4");
    EXPECT_FALSE(ui.IsShown("seat:p2/count")) << "the view's own player is not among its others";
    // One count each for p3 and p1, the two entries in the view.
    EXPECT_EQ(ui.FindAll("count").size(), 2);
}

TEST_F(UnoTableTest, SeatsSixteenAndShowsTheNamedColour) {
    Seat(16);
    view.Turn = "p5";
    view.Penalty = 4;
    view.LastPlayedCard = "wildDraw2_wildDraw";
    view.SelectedColor = CardColor::Green;
    view.IsRightCycle = true;
    // Makes a hand of 19 cards. The numbers run from blue_1 to blue_9 and begin again, so blue_1,
    // blue_2 and blue_3 are there twice and the hand has to cope with equal names.
    for (int extra = 0; extra < 12; ++extra) view.InHandCards->push_back("blue_" + std::to_string(extra % 9 + 1));
    view.CardPlayer = "p5";
    Send(ServerAction::ColorChanged);
    ui.WaitFor("flying/flying:colour:1");  // From the one who named it.
    app.Loop.Advance(1s);
    ui.WaitFor("named:green");
    ui.WaitFor("clockwise");
    // One for each player but the one whose hand this is: 16 - 1.
    EXPECT_EQ(ui.FindAll("count").size(), 15);
    ui.SavePicture("uno-sixteen");
    ui.Resize(360, 640);
    ui.SavePicture("uno-sixteen-small");
}

// The end's message reads from its first frame, whole and at a size that reads, clear of every seat.
TEST_F(UnoTableTest, TheEndReadsFromItsFirstFrame) {
    Seat(4);
    // Puts a running game on the table first, so the end arrives as a change to it.
    Send(ServerAction::SetTurn);
    ui.WaitFor("seat:p2/count");
    ui.Resize(360, 640);
    view.Winner = "p2";
    Send(ServerAction::GameEnded);
    // The view gives the winner only as p2; the notice has to show the name from that user's
    // profile.
    EXPECT_THAT(app.Notice(), testing::HasSubstr("Nima_77"));
    const QQuickItem& toast = ui.WaitFor("notice/toast");
    // The clock has not moved since the end was sent, so this is the message as it first appears.
    EXPECT_GE(toast.scale(), 0.9) << "no swell from nothing";
    EXPECT_EQ(toast.opacity(), 1);
    ui.SavePicture("uno-end-small");
}

}  // namespace
}  // namespace pelmix::uno
