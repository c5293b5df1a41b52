#include <gmock/gmock.h>

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include "games/cards/shelem/table/client_entry.h"
#include "games/cards/shelem/table/shades.h"
#include "games/cards/shelem/table/shelem_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::shelem {
namespace {

using testing::ElementsAre;

const std::string Me = "1001";
const std::vector<std::string> FullHand = {"s1", "s10", "s5", "h13", "h2", "d12", "d4", "c1", "c9", "c3", "h7", "s8"};

// The viewer sits at position 2: Maryam (position 1) plays after him, on his right; Reza is his partner.
struct ShelemTableTest : testing::Test {
    ShelemTableTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555",
                           {{"reza", "رضا"},
                            {"maryam", "مریم‌السادات حسینی‌نژاد"},
                            {"1001", "سارا"},
                            {"nima", "Nima_77"}});
        room.room.numdast = 665;
        view.OtherClients = {{"reza", 12}, {"nima", 12}, {"maryam", 12}};
    }

    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = view}); }
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (const auto& move : app.TakeSent<Net_ShelemMove>()) {
            const ClientActionDataShelem& data = move.SheleMoveData;
            sent.push_back(std::to_string(static_cast<int>(data.ClientAction)) + ":" + data.Data);
        }
        return sent;
    }

    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    ServerActionDataShelem view{.RoomId = "555",
                                .ClientId = Me,
                                .ServerAction = ServerActionShelem::SetTurn,
                                .ClientCards = FullHand,
                                .Turn = Me,
                                .TeamIndex = 0};
};

TEST(ShelemHand, SortsBySuitThenRankWithTheJokersLast) {
    EXPECT_THAT(SortForHand({"h16", "d2", "s13", "s1", "c5", "h3", "s15"}),
                ElementsAre("s13", "s1", "h3", "c5", "d2", "s15", "h16"));
}

// Six cards lie in one row, 7 to 12 in two and 13 or more (the hakem's with the widow) in three, as evenly as they
// go: the last row is the short one.
TEST_F(ShelemTableTest, TheHandLiesInOneToThreeRows) {
    const std::vector<std::string> deck = {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8",
                                           "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8"};
    view.Turn = "reza";
    const std::map<int, std::vector<int>> rows = {
        {6, {6}}, {7, {4, 3}}, {12, {6, 6}}, {13, {5, 5, 3}}, {16, {6, 6, 4}}};
    for (const auto& [count, lengths] : rows) {
        view.ServerAction = ServerActionShelem::Resync;
        view.ClientCards.assign(deck.begin(), deck.begin() + count);
        Send();
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            const QString card = "hand/card:" + ToQt(SortForHand(view.ClientCards)[i]);
            const int line = ui.Property(card, "line").toInt();
            if (line >= std::ssize(shown)) shown.resize(line + 1);
            ++shown[line];
            EXPECT_EQ(ui.Property(card, "lineLength").toInt(), lengths[line]) << count << " " << card.toStdString();
        }
        EXPECT_EQ(shown, lengths) << count << " cards";
    }
    ui.Resize(360, 640);
    ui.SavePicture("shelem-hand-16-small");
}

TEST_F(ShelemTableTest, TheBidSheetStepsByFiveAndPasses) {
    // The seat across passes: its bubble stands clear of the header's chips, on the small phone too.
    ui.Resize(360, 640);
    view.ServerAction = ServerActionShelem::SetTarget;
    view.Turn = "reza";
    view.Target = shelem::Pass;
    Send();
    const auto sceneRect = [&](const QString& path) {
        const QQuickItem& item = ui.WaitFor(path);
        return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    };
    EXPECT_FALSE(sceneRect("seat2/bidBubble").intersects(sceneRect("targetChip")));
    EXPECT_FALSE(sceneRect("seat2/bidBubble").intersects(sceneRect("tricksChip")));
    EXPECT_TRUE(ui.FindAll("pillText").isEmpty()) << "no side has points while the bidding runs";
    ui.SavePicture("shelem-pass-across-small");
    ui.Resize(405, 810);
    view.ServerAction = ServerActionShelem::SetTarget;
    view.Turn = "nima";
    view.Target = 105;
    Send();
    view.ServerAction = ServerActionShelem::SetTurn;
    view.Turn = Me;
    Send();
    EXPECT_EQ(ui.TextOf("bidSheet/number"), "110");
    EXPECT_FALSE(ui.IsShown("statusChip")) << "the sheet's own title says it; the line would peek out under the sheet";
    ui.Click("bidSheet/plus");
    ui.Click("bidSheet/plus");
    ui.Click("bidSheet/minus");
    ui.WaitFor("seat3/bidBubble");
    ui.SavePicture("shelem-bid");
    ui.Click("bidSheet/submit");
    EXPECT_FALSE(ui.IsShown("bidSheet"));
    view.ServerAction = ServerActionShelem::SetTarget;
    view.Turn = Me;
    view.Target = 115;
    Send();
    EXPECT_THAT(ui.TextOf("scoreChip/scoreText"), testing::HasSubstr("۱۱۵")) << "his bid stands on his side's chip";
    view.ServerAction = ServerActionShelem::SetTurn;
    Send();
    ui.Click("bidSheet/shelem");
    EXPECT_EQ(ui.TextOf("bidSheet/number"), "165");
    ui.Click("bidSheet/pass");
    EXPECT_THAT(Sent(), ElementsAre("1:115", "1:-1"));
}

TEST_F(ShelemTableTest, AShelemIsAnsweredByADoubleOrAPass) {
    view.Target = 165;
    Send();
    EXPECT_FALSE(ui.IsShown("bidSheet/number"));
    EXPECT_THAT(ui.TextOf("bidSheet/double"), testing::HasSubstr("۶۶۰"));
    ui.SavePicture("shelem-double");
    ui.Click("bidSheet/double");
    EXPECT_THAT(Sent(), ElementsAre("1:-3"));
}

TEST_F(ShelemTableTest, TheHakemsFourthChosenCardSendsTheDiscard) {
    view.ServerAction = ServerActionShelem::SetHakem;
    view.Hakem = Me;
    view.Target = 120;
    view.ClientCards.insert(view.ClientCards.end(), {"d1", "c10", "h4", "d7"});
    view.PlayedCards = {"d1", "c10", "h4", "d7"};
    Send();
    for (const char* card : {"h2", "d4", "c3", "h2", "h4"}) ui.Click(QString("hand/card:") + card);
    ui.SavePicture("shelem-discard");
    EXPECT_THAT(Sent(), testing::IsEmpty());
    ui.Click("hand/card:c9");
    EXPECT_THAT(Sent(), ElementsAre("2:d4,c3,h4,c9"));
}

TEST_F(ShelemTableTest, AJokerThatOpensTheHandNamesTheHokm) {
    view.Jokers = view.AllowJokerLead = true;
    view.GameState = Playing;
    view.Hakem = Me;
    view.ClientCards.push_back("h16");
    Send();
    ui.Click("hand/card:h16");
    ui.WaitFor("suitPanel/Club");
    ui.SavePicture("shelem-joker-suit");
    ui.Click("suitPanel/Club");
    EXPECT_THAT(Sent(), ElementsAre("0:h16,Club"));
}

TEST_F(ShelemTableTest, ATrickTheScoresAndTheScoreboard) {
    view.GameState = Playing;
    view.Hakem = "maryam";
    view.Hokm = "Heart";
    view.Target = 140;
    view.PlayedCards = {"s12|nima", "s2|reza", "h3|maryam"};
    view.thisTeamCurrentScore = 35;
    view.otherTeamCurrentScore = 50;
    view.thisTeamWonCards = 3;
    view.otherTeamWonCards = 4;
    view.ScoreboardData.targets = {{{0, 120}}, {{140, 0}}};
    view.ScoreboardData.scores = {{{85, 130}}, {{80, 35}}};
    view.ScoreboardData.totals = {{{85, 215}}, {{-140, -105}}};
    view.ScoreboardData.hakems = {"maryam", "reza"};
    view.ScoreboardData.succeeded = {false, true};
    Send();
    for (const char* item :
         {"seat1/crown", "flying/flying:trick:h3", "flying/flying:trick:s2", "flying/flying:trick:s12", "turnBar"})
        ui.WaitFor(item);
    // The chips: trick counts, contract, hokm, and the viewer's side's points; the partner's pill shows those too,
    // and the opponents' theirs behind the contract that their hakem holds.
    // Shaped right to left: the viewer's side first, on the right.
    EXPECT_EQ(ui.TextOf("tricksChip/tricksText"), "\u200F۳ – ۴");
    EXPECT_EQ(ui.TextOf("targetChip/targetText"), "۱۴۰");
    EXPECT_EQ(ui.TextOf("hokmChip/hokmSuitName"), "دل");
    EXPECT_EQ(ui.TextOf("scoreChip/scoreText"), "\u200F<color=#8FE8B4>۳۵</color>");
    EXPECT_EQ(ui.TextOf("seat2/pillText"), "\u200F<color=#8FE8B4>۳۵</color>");
    for (const char* seat : {"seat1/pillText", "seat3/pillText"})
        EXPECT_EQ(ui.TextOf(seat), "\u200F<color=#D9AE5F>۱۴۰</color> · <color=#8FE8B4>۵۰</color>") << seat;
    // The pills hold points only; each player's name stands by his seat, and the viewer's own seat is his hand.
    EXPECT_EQ(ui.TextOf("seat1/name"), "مریم‌السادات حسینی‌نژاد");
    EXPECT_EQ(ui.TextOf("seat2/name"), "رضا");
    EXPECT_EQ(ui.TextOf("seat3/name"), "Nima_77");
    EXPECT_FALSE(ui.IsShown("seat0"));
    ui.SavePicture("shelem-table");
    ui.Resize(360, 640);
    for (const std::string& card : FullHand) EXPECT_TRUE(ui.CanClick("hand/card:" + ToQt(card))) << card;
    // However long, a name stays on the small phone's board.
    for (const char* name : {"seat1/name", "seat2/name", "seat3/name"}) {
        const QQuickItem& item = ui.WaitFor(name);
        const QRectF board(QPointF(), item.window()->size());
        EXPECT_TRUE(board.contains(item.mapRectToScene(QRectF(0, 0, item.width(), item.height())))) << name;
    }
    ui.SavePicture("shelem-table-small");
    // A side that takes every trick for a three-figure score: the contract and the points still fit the pills.
    view.otherTeamCurrentScore = 165;
    view.otherTeamWonCards = 12;
    Send();
    const auto sceneRect = [&](const QString& path) {
        const QQuickItem& item = ui.WaitFor(path);
        return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    };
    // A side's pile shows three backs at most, and its count.
    EXPECT_EQ(ui.FindAll("theirPile/back").size(), 3u);
    EXPECT_EQ(ui.TextOf("theirPile/countText"), "12");
    EXPECT_EQ(ui.FindAll("ourPile/back").size(), 3u);
    for (const char* seat : {"seat1/pillText", "seat3/pillText"})
        EXPECT_FALSE(ui.Property(seat, "truncated").toBool()) << seat;
    // Each chip stands in its own place, clear of the in-game bar with Back, of the others and of the seats.
    const QStringList parts = {"barBand",        "tricksChip",        "targetChip",          "hokmChip",
                               "scoreChip",      "ourPile/countText", "theirPile/countText", "seat1/pillText",
                               "seat2/pillText", "seat3/pillText",    "seat2/profile",       "seat1/name",
                               "seat2/name",     "seat3/name"};
    for (int i = 0; i < parts.size(); ++i)
        for (int j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(sceneRect(parts[i]).intersects(sceneRect(parts[j])))
                << parts[i].toStdString() << " " << parts[j].toStdString();
    ui.SavePicture("shelem-every-trick-small");

    ui.Click("openScoreboard");
    EXPECT_EQ(ui.TextOf("scoreboard/usTotal"), "215");
    ui.SavePicture("shelem-scoreboard");
    ui.Click("scoreboard/closeScoreboard");
    EXPECT_FALSE(ui.IsShown("scoreboard"));

    view.ServerAction = ServerActionShelem::GameEnded;
    view.Turn = "reza,1001";
    Send();
    ui.WaitFor("scoreboard/result");
    ui.SavePicture("shelem-result");
    EXPECT_EQ(app.Notice(), "بردید");
}

TEST_F(ShelemTableTest, CardsAreDealtFlyFromTheirPlayerAndGoToTheTeamThatTookThem) {
    using namespace std::chrono_literals;
    view.ServerAction = ServerActionShelem::DealCards;
    view.Turn = "nima";
    Send();
    app.Loop.Advance(300ms);
    EXPECT_FALSE(ui.FindAll("flying/flying:deal:47").isEmpty()) << "the deal goes round a card at a time";
    ui.SavePicture("shelem-deal");
    app.Loop.Advance(2s);
    EXPECT_TRUE(ui.FindAll("flying/flying:deal:47").isEmpty());

    view.GameState = Playing;
    view.Hakem = "reza";
    view.Hokm = "Spear";
    view.ServerAction = ServerActionShelem::SetTurn;
    view.PlayedCards = {"s12|nima"};
    Send();
    const QPointF first = ui.WaitFor("flying/flying:trick:s12").position();
    app.Loop.Advance(1s);
    EXPECT_EQ(ui.WaitFor("flying/flying:trick:s12").position(), first) << "a card already down does not fly";

    view.ServerAction = ServerActionShelem::CardPlayed;
    view.PlayedCards.push_back("s2|reza");
    view.Turn = "reza";
    Send();
    const QPointF start = ui.WaitFor("flying/flying:trick:s2").position();
    app.Loop.Advance(1s);
    const QPointF rest = ui.WaitFor("flying/flying:trick:s2").position();
    EXPECT_GT(rest.y(), start.y() + 40) << "the partner's card comes down from his seat";

    view.ServerAction = ServerActionShelem::CardsWon;
    view.PlayedCards.clear();
    Send();
    app.Loop.Advance(400ms);
    EXPECT_GT(ui.WaitFor("flying/flying:trick:s2").position().y(), rest.y())
        << "on its way to our pile, down on the left";
    app.Loop.Advance(1s);
    EXPECT_TRUE(ui.FindAll("flying/flying:trick:s2").isEmpty());
    EXPECT_TRUE(ui.FindAll("flying/flying:trick:s12").isEmpty());
}

TEST_F(ShelemTableTest, ARefusedCardLeavesTheTurnWithThePlayer) {
    view.GameState = Playing;
    view.Hakem = "reza";
    view.Hokm = "Spear";
    view.PlayedCards = {"s12|nima"};
    Send();
    // A revoke is not sent: the notice line says why.
    ui.Click("hand/card:h2");
    EXPECT_THAT(Sent(), testing::IsEmpty());
    EXPECT_EQ(ui.TextOf("notice/noticeText"), "تا پیک دارید، باید پیک بازی کنید");
    ui.Click("hand/card:s1");
    EXPECT_FALSE(ui.IsShown("hand/card:s1")) << "the played card leaves the hand at once";
    // The server refuses it all the same and says so with the table as it stands: the card comes back.
    view.ServerAction = ServerActionShelem::Resync;
    Send();
    ui.Click("hand/card:s1");
    EXPECT_THAT(Sent(), ElementsAre("0:s1", "0:s1"));
}

// The views of the pause after her card still name her: the trick that she has won is taken, or the hokm that her
// lead named is announced. A quick tap then plays nothing, and the card stays in her hand until her turn comes.
TEST_F(ShelemTableTest, ATapInThePauseAfterHerCardPlaysOnlyOnceHerTurnComes) {
    view.GameState = Playing;
    view.Hakem = Me;
    view.Hokm = "Spear";
    view.ClientCards = {"s1", "s10", "s5", "h2", "d12", "d4", "c1", "c9", "c3", "h7", "s8"};
    struct Pause {
        ServerActionShelem Action;
        std::vector<std::string> Trick;
        QString Card;  // One that she may play there.
    };
    const Pause pauses[] = {{ServerActionShelem::SetHokm, {"h13|" + Me}, "hand/card:h2"},
                            {ServerActionShelem::CardsWon, {}, "hand/card:s1"}};
    for (const Pause& pause : pauses) {
        view.ServerAction = pause.Action;
        view.PlayedCards = pause.Trick;
        Send();
        ui.Click(pause.Card);
        EXPECT_THAT(Sent(), testing::IsEmpty()) << pause.Card.toStdString();
        EXPECT_TRUE(ui.IsShown(pause.Card)) << pause.Card.toStdString();
    }
    view.ServerAction = ServerActionShelem::SetTurn;
    Send();
    ui.Click("hand/card:s1");
    EXPECT_THAT(Sent(), ElementsAre("0:s1"));
    EXPECT_FALSE(ui.IsShown("hand/card:s1"));
}

// The views of the pauses name the player whose bid or card they show, or the trick's taker: nobody's turn ring runs
// until a view opens the turn.
TEST_F(ShelemTableTest, TheTurnRingFillsOnlyWhileTheTurnIsOpen) {
    view.GameState = Playing;
    view.Hakem = "maryam";
    view.Hokm = "Heart";
    struct Record {
        ServerActionShelem Action;
        std::vector<std::string> Trick;
        const char* Clock = nullptr;  // The clock that runs, if any: a seat's ring, or the viewer's own bar.
        std::string Turn = Me;
    };
    const std::vector<std::string> trick = {"s12|nima", "s2|reza", "h3|maryam", "s5|" + Me};
    const Record records[] = {
        {ServerActionShelem::CardPlayed, trick},
        {ServerActionShelem::CardsWon, {}},
        {ServerActionShelem::SetTurn, {}, "turnBar"},
        {ServerActionShelem::SetHokm, {"h13|" + Me}},
        {ServerActionShelem::SetTurn, {"h13|" + Me}, "seat1/ringFill", "maryam"},
    };
    for (const Record& record : records) {
        view.ServerAction = record.Action;
        view.Turn = record.Turn;
        view.PlayedCards = record.Trick;
        Send();
        ASSERT_EQ(ui.FindAll("ringFill").size() + ui.FindAll("turnBar").size(), record.Clock ? 1u : 0u)
            << static_cast<int>(record.Action);
        if (record.Clock) EXPECT_TRUE(ui.IsShown(record.Clock));
    }
    view.GameState = Bidding;
    view.ServerAction = ServerActionShelem::SetTarget;
    view.Target = 120;
    Send();
    EXPECT_EQ(ui.FindAll("ringFill").size() + ui.FindAll("turnBar").size(), 0u) << "a bid shown";
}

// A seat's ring and the viewer's own bar take their shades by the share of the turn left: the first above 0.3, the
// second down to 0.15, the third below; the bar keeps them in the last seconds of her turn, while it pulses, and
// goes once her time is up.
TEST_F(ShelemTableTest, TheTimeLeftShadesTheRingsAndTheViewersBar) {
    using namespace std::chrono_literals;
    view.GameState = Playing;
    view.Hakem = "maryam";
    view.Hokm = "Heart";
    struct Case {
        double Share;
        Shade Ring, Bar;
    };
    const Case cases[] = {{0.4, ShelemSeatView::RingOk, ShelemHud::BarOk},
                          {0.25, ShelemSeatView::RingWarn, ShelemHud::BarWarn},
                          {0.12, ShelemSeatView::RingLow, ShelemHud::BarLow}};
    const auto name = [](Shade s) { return QColor::fromRgbF(s.R, s.G, s.B, s.A).name().toStdString(); };
    const auto shown = [&](const QString& path, const char* colour, double share) {
        QQuickItem& clock = ui.WaitFor(path);
        clock.setProperty("secondsLeft", share * clock.property("seconds").toDouble());
        return clock.property(colour).value<QColor>().name().toStdString();
    };
    Send();
    app.Loop.Advance(8s);
    ASSERT_TRUE(ui.Property("turnBar", "pulsing").toBool());
    for (const Case& c : cases) EXPECT_EQ(shown("turnBar", "tint", c.Share), name(c.Bar)) << c.Share;
    shown("turnBar", "tint", 0);
    EXPECT_FALSE(ui.IsShown("turnBar")) << "her time is up";

    view.Turn = "maryam";
    Send();
    for (const Case& c : cases) EXPECT_EQ(shown("seat1/turnRing", "fillColor", c.Share), name(c.Ring)) << c.Share;
}

TEST_F(ShelemTableTest, TheHakemAndTheHokmAreAnnouncedForAMoment) {
    using namespace std::chrono_literals;
    view.ServerAction = ServerActionShelem::SetHakem;
    view.Hakem = "maryam";
    view.IsSurShelemHakem = true;
    view.Target = 165;
    view.Turn = "maryam";
    Send();
    EXPECT_THAT(ui.TextOf("banner/bannerText"), testing::HasSubstr("سرشلم"));
    ui.SavePicture("shelem-hakem-banner");
    app.Loop.Advance(1300ms);
    EXPECT_FALSE(ui.IsShown("banner"));

    view.ServerAction = ServerActionShelem::SetHokm;
    view.GameState = Playing;
    view.Hokm = "Heart";
    Send();
    EXPECT_EQ(ui.TextOf("banner/bannerText"), "حکم: دل");
    app.Loop.Advance(1100ms);
    EXPECT_FALSE(ui.IsShown("banner"));
}

TEST_F(ShelemTableTest, BackAsksWhetherToLeaveTheGame) {
    Send();
    EXPECT_TRUE(app.LeavesByBack(ui));
}

TEST_F(ShelemTableTest, ASpectatorSeesPositionZeroAtTheBottomAndNoSheet) {
    room.users[2].IsSpectator = true;
    view.IsSpectatorData = true;
    view.ClientId = "";
    view.ClientCards.clear();
    view.OtherClients = {{"reza", 12}, {"maryam", 12}, {"ali", 12}, {"nima", 12}};
    view.Turn = "nima";
    room.users.emplace_back().Profile.UserId = "ali";
    Send();
    EXPECT_TRUE(ui.IsShown("seat0"));
    EXPECT_EQ(ui.Property("seat0", "userId").toString(), "reza");
    EXPECT_EQ(ui.Property("seat1", "userId").toString(), "nima");
    EXPECT_FALSE(ui.IsShown("bidSheet"));
    ui.WaitFor("watching");
    ui.Resize(360, 640);
    ui.SavePicture("shelem-spectator-small");
}

}  // namespace
}  // namespace pelmix::shelem
