#include <gmock/gmock.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <map>
#include <set>

#include "games/cards/hokm/table/card_manager.h"
#include "games/cards/hokm/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::hokm {
namespace {

using testing::ElementsAre;

const std::string Me = "1001";
const Cards FullHand = {"pik2",  "del14", "geshniz10", "del3",     "khesht11",  "pik13", "del12",
                        "pik10", "del9",  "khesht4",   "geshniz7", "geshniz13", "pik14"};

// The viewer sits at seat 2, so he sees Nima on the right, Reza on top and Maryam on the left.
struct HokmTable : testing::Test {
    HokmTable() {
        app.LogIn();
        room = RunningRoom(GameKey, "555",
                           {{"reza", "رضا"},
                            {"maryam", "مریم‌السادات حسینی‌نژاد اصفهانی"},
                            {"1001", "سارا"},
                            {"nima", "Nima_77"}});
        for (const SessionUser& user : room.users) view.PlayerGame.push_back(user.Profile.UserId);
    }

    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = view}); }

    void Watch() {
        room.users[2].IsSpectator = true;
        view.PlayerGame[2] = "ali";
        view.playervaraqlist.clear();
    }

    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    Net_HokmCompleteGir view{
        .hokmnobat = Me, .hokmroomid = "555", .hokmhakem = "nima", .hokmvaraq = "del", .playervaraqlist = FullHand};
};

TEST(HokmHand, SortsBySuitWordThenRank) {
    EXPECT_THAT(CustomSort({"pik2", "del14", "geshniz10", "del3", "khesht11"}),
                ElementsAre("del3", "del14", "geshniz10", "khesht11", "pik2"));
}

TEST_F(HokmTable, TheHakemNamesTheTrump) {
    view.hokmvaraq = "";
    view.hokmhakem = Me;
    view.forceSpwan = 1;
    view.selectHokmPanel = true;
    view.playervaraqlist.resize(5);
    Send();
    ui.Click("selecthokm/pik");
    EXPECT_FALSE(ui.IsShown("selecthokm/naras"));
    view.SN = true;
    Send();
    ui.Resize(360, 640);
    ui.Click("selecthokm/naras");
    ui.Click("selecthokm/vasat");
    ui.SavePicture("hokm-trump-small");

    std::vector<std::string> sent;
    for (const auto& choice : app.TakeSent<Net_activehokmselect>())
        sent.push_back(choice.UserID + "," + choice.roomid + "," + choice.hokm);
    EXPECT_THAT(sent, ElementsAre("1001,555,pik", "1001,555,naras", "1001,555,vasat"));

    view.selectHokmPanel = false;
    view.hokmnobat = view.hokmhakem = "reza";
    view.playervaraqlist.clear();
    Send();
    EXPECT_FALSE(ui.IsShown("selecthokm"));
    EXPECT_THAT(ui.TextOf("waiting"), testing::HasSubstr("رضا"));
}

TEST_F(HokmTable, AHakemWhoseTimeRanOutIsToldTheTrumpTheClockNamed) {
    view.hokmvaraq = "";
    view.hokmhakem = view.hokmnobat = Me;
    view.forceSpwan = 1;
    view.selectHokmPanel = true;
    view.playervaraqlist.resize(5);
    Send();
    view.selectHokmPanel = false;
    view.forceSpwan = 0;
    view.hokmvaraq = "khesht";
    Send();
    EXPECT_EQ(ui.TextOf("notice/noticeText"), "وقت تمام شد؛ حکم برایتان خشت شد");
    ui.Resize(360, 640);
    ui.SavePicture("hokm-trump-lapsed-small");

    // One who named it himself is told nothing.
    app.Loop.Advance(10s);
    view.hokmvaraq = "";
    view.selectHokmPanel = true;
    Send();
    ui.Click("selecthokm/pik");
    view.selectHokmPanel = false;
    view.hokmvaraq = "pik";
    Send();
    EXPECT_FALSE(ui.IsShown("notice"));
}

TEST_F(HokmTable, ShowsARunningHandFromItsFirstRecord) {
    view.numkoltem1 = 4;
    view.numkoltem2 = 2;
    view.numtem1 = 3;
    view.numtem2 = 5;
    view.bargrozamin = {"pik12", "pik7", "del5"};
    view.TartibPlayer = {"nima", "reza", "maryam"};
    Send();
    for (const char* item :
         {"seat1/crown", "seat1/=Nima_77", "seat2/=رضا", "seat0/turnBar", "place1/card:pik12", "place3/card:del5"}) {
        ui.WaitFor(item);
    }
    EXPECT_EQ(ui.FindAll("turnBar").size(), 1);
    EXPECT_EQ(ui.Property("seat0/turnBar", "seconds").toInt(), 10) << "the turn's time comes from the rules";
    EXPECT_EQ(ui.TextOf("myTeam/points"), "4");
    EXPECT_EQ(ui.FindAll("myTeam/marker").size(), 3);
    EXPECT_EQ(ui.FindAll("harifTeam/marker").size(), 5);
    EXPECT_GT(ui.WaitFor("place3").z(), ui.WaitFor("place1").z());
    ui.SavePicture("hokm-table");
    ui.Resize(360, 640);
    for (const std::string& card : FullHand) EXPECT_TRUE(ui.CanClick("hand/card:" + ToQt(card))) << card;
    ui.SavePicture("hokm-table-small");

    // Turned on its side, the table is drawn whole, with nothing to scroll: the seats at the felt's sides, the trick
    // between them clear of the seats, and the hand in one line below.
    ui.Resize(640, 360);
    ASSERT_TRUE(WaitUntil([&] { return ui.SceneRect("hand/card:" + ToQt(FullHand.back())).bottom() < 360; }));
    EXPECT_EQ(ui.Window.Window().property("scrollRange").toDouble(), 0);
    const QRectF shown(0, 0, 640, 360);
    for (const char* item : {"seat0", "seat1", "seat2", "seat3", "place1/card:pik12", "place3/card:del5"}) {
        EXPECT_TRUE(shown.contains(ui.SceneRect(item))) << item;
    }
    for (const char* place : {"1", "2", "3"}) {
        EXPECT_FALSE(ui.SceneRect(QString("seat") + place).intersects(ui.SceneRect(QString("place") + place))) << place;
    }
    const double line = ui.SceneRect("hand/card:" + ToQt(FullHand.front())).center().y();
    for (const std::string& card : FullHand) {
        const QRectF at = ui.SceneRect("hand/card:" + ToQt(card));
        EXPECT_TRUE(shown.contains(at)) << card;
        EXPECT_NEAR(at.center().y(), line, 12) << card;
    }
    ui.SavePicture("hokm-table-sideways");
}

TEST_F(HokmTable, ACardIsSentOnlyInTurnAndTheHandClosesUp) {
    Send();
    EXPECT_EQ(ui.Property("hand/card:geshniz10", "line"), 0);
    EXPECT_EQ(ui.Property("hand/card:geshniz13", "line"), 1);
    ui.Click("hand/card:del9");
    std::erase(view.playervaraqlist, "del9");
    view.hokmnobat = "nima";
    Send();
    EXPECT_FALSE(ui.IsShown("hand/card:del9"));
    // Each line holds its places from the first on, without the gap that the card left.
    std::map<int, std::set<int>> places;
    for (const std::string& card : view.playervaraqlist) {
        const QString path = "hand/card:" + ToQt(card);
        places[ui.Property(path, "line").toInt()].insert(ui.Property(path, "column").toInt());
    }
    for (const auto& [line, columns] : places) {
        EXPECT_EQ(*columns.rbegin() + 1, std::ssize(columns)) << "line " << line << " has no gap";
    }
    ui.Click("hand/card:pik2");

    const auto sent = app.TakeSent<Net_hokmremovevaraq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userid + "," + sent[0].roomid + "," + sent[0].varaqname, "1001,555,del9");
}

// While the trick that she took still lies on the felt, the records name her as the next to lead; while she, the hakem,
// is still to name the trump, as the one to choose it. A quick tap on a card then sends nothing.
TEST_F(HokmTable, ATapInThePauseAfterATrickIsSentOnlyOnceHerTurnComes) {
    struct Pause {
        Cards Trick;
        std::vector<std::string> Order;
        Text Hakem, Trump;
        bool Choosing = false;
    };
    const Pause pauses[] = {{{"del5", "del9", "del13", "pik3"}, {"reza", Me, "nima", "maryam"}, "nima", "del"},
                            {{}, {}, Me, "", true}};
    for (const Pause& pause : pauses) {
        view.bargrozamin = pause.Trick;
        view.TartibPlayer = pause.Order;
        view.hokmhakem = pause.Hakem;
        view.hokmvaraq = pause.Trump;
        view.selectHokmPanel = pause.Choosing;
        Send();
        ui.Click("hand/card:pik2");
        EXPECT_TRUE(app.TakeSent<Net_hokmremovevaraq>().empty()) << pause.Trick.size();
        EXPECT_TRUE(ui.IsShown("hand/card:pik2"));
    }
    // The trump is named, or the trick cleared, and the lead is hers.
    view.hokmhakem = "nima";
    view.hokmvaraq = "del";
    view.selectHokmPanel = false;
    Send();
    ui.Click("hand/card:pik2");
    const auto sent = app.TakeSent<Net_hokmremovevaraq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].varaqname, "pik2");
}

// The records of the pauses name the trick's taker while his trick still lies on the felt, and the next hakem while
// the last trick of a hand is scored and cleared: nobody's turn bar runs until the turn is open, and the trick, once
// cleared, flies to its taker.
TEST_F(HokmTable, TheTurnBarShowsOnlyWhileTheTurnIsOpen) {
    const Cards trick = {"del5", "del13", "del9", "pik3"};
    const std::vector<std::string> order = {"reza", Me, "nima", "maryam"};
    struct Record {
        const char* What;
        Cards Trick;
        Text Next, Trump;
        int Deal = 0;
        const char* Bar = nullptr;  // The seat whose bar runs, if any.
    };
    const Record records[] = {
        {"the trick is full", trick, "", "del"},
        {"the trick is taken and lies on the felt", trick, Me, "del"},
        {"the trick is cleared", {}, Me, "del", 0, "seat0"},
        {"the hand's last trick is taken", trick, "nima", ""},
        {"the hand's last trick is cleared", {}, "nima", ""},
        {"the next hakem names the trump", {}, "nima", "", 1, "seat1"},
    };
    for (const Record& record : records) {
        view.bargrozamin = record.Trick;
        view.TartibPlayer = record.Trick.empty() ? std::vector<std::string>() : order;
        view.hokmnobat = record.Next;
        view.hokmvaraq = record.Trump;
        view.forceSpwan = record.Deal;
        Send();
        const auto bars = ui.FindAll("turnBar");
        ASSERT_EQ(bars.size(), record.Bar ? 1u : 0u) << record.What;
        if (record.Bar) EXPECT_TRUE(ui.IsShown(QString(record.Bar) + "/turnBar")) << record.What;
        if (record.Next == Me && !record.Trick.empty()) {
            // The top seat's card flies down past the felt's middle, to the viewer who took it.
            EXPECT_GT(ui.Property("place2", "destination").toPointF().y(), 150) << record.What;
        }
    }
}

// The records that end a hand name the next hakem and no trump: the hand's last trick still flies to the seat that
// took it. Nima on the right takes it with the trump's king; the hakem passes to Reza on top.
TEST_F(HokmTable, TheLastTrickOfAHandFliesToItsTaker) {
    view.bargrozamin = {"del5", "del9", "del13", "pik3"};
    view.TartibPlayer = {"reza", Me, "nima", "maryam"};
    view.hokmnobat = "reza";
    Send();
    view.hokmvaraq = "";
    view.hokmhakem = "reza";
    view.playervaraqlist.clear();
    Send();
    view.bargrozamin.clear();
    view.TartibPlayer.clear();
    Send();
    // Every card heads right of the felt's middle: the viewer's from below, the left seat's from across the felt.
    for (const char* place : {"place0", "place2", "place3"}) {
        const QPointF offset = ui.Property(place, "offset").toPointF();
        const QPointF destination = ui.Property(place, "destination").toPointF();
        EXPECT_GT(destination.x() + offset.x(), 150) << place;
        EXPECT_EQ(destination.y() + offset.y(), 0) << place;
    }
}

TEST_F(HokmTable, RevealsTheOtherHandsForFourSeconds) {
    view.numtem1 = 7;
    view.playervaraqlist.resize(6);
    view.bargrozamin = {"khesht13", "khesht2", "khesht9", "khesht14"};
    view.TartibPlayer = {"nima", "reza", "maryam", Me};
    view.vm = {{"reza", {"del2", "del13", "pik3", "pik4", "khesht7", "geshniz11"}},
               {"maryam", {"del4", "del6", "pik5", "pik11", "khesht8", "geshniz12"}},
               {Me, view.playervaraqlist},
               {"nima", {"del7", "del10", "pik6", "pik9", "khesht10", "geshniz14"}}};
    Send();
    ui.WaitFor("seat1/revealed/card:geshniz14");
    EXPECT_EQ(ui.FindAll("revealed").size(), 3);
    ui.SavePicture("hokm-revealed");

    view.vm.clear();
    app.Loop.Advance(3s);
    Send();
    EXPECT_TRUE(ui.IsShown("revealed"));
    app.Loop.Advance(1100ms);
    EXPECT_FALSE(ui.IsShown("revealed"));
}

TEST_F(HokmTable, TheEndMessageDependsOnTheViewersSide) {
    view.numkoltem1 = 3;
    Send();
    EXPECT_EQ(app.Notice(), "");
    view.numdast = 3;
    Send();
    EXPECT_EQ(app.Notice(), "دس خوش");
    std::swap(view.numkoltem1, view.numkoltem2);
    Send();
    EXPECT_EQ(app.Notice(), "شما باختی");
    Watch();
    Send();
    EXPECT_EQ(app.Notice(), "بازی تمام شد");
}

TEST_F(HokmTable, TheCrownFollowsTheSameHakemToAnotherSeatInTheNextGame) {
    Send();
    ui.WaitFor("seat1/crown");
    app.Client.BackToIntro();
    std::swap(view.PlayerGame[1], view.PlayerGame[3]);
    Send();
    ui.WaitFor("seat3/crown");
    EXPECT_EQ(ui.FindAll("crown").size(), 1);
}

TEST_F(HokmTable, ASpectatorSeesSeatZeroAtTheBottomAndSignsOffOnLeaving) {
    Watch();
    view.selectHokmPanel = true;
    Send();
    ui.WaitFor("seat0/=رضا");
    EXPECT_FALSE(ui.IsShown("selecthokm"));
    app.Client.BackToIntro();
    const auto sent = app.TakeSent<Net_UpdateRoom>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ActionType, RoomActionType::RemoveSpectator);
    EXPECT_EQ(sent[0].roomid, "555");
}

}  // namespace
}  // namespace pelmix::hokm
