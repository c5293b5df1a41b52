// The table as it looks and answers to clicks, with few players and with a full house.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include "games/mafia/client/table/tests/table_fixture.h"

namespace pelmix::mafia {
namespace {

using testing::ElementsAre;

// The parameter is the number of players at the table, so each scene runs once for a few and once
// for a full house.
class TableScreen : public testing::TestWithParam<int> {
protected:
    // Puts the number of players into the picture's name, as in "mafia-day-8", so that the two
    // runs do not write over each other.
    static QString Named(const char* scene) { return QString("mafia-%1-%2").arg(scene).arg(GetParam()); }
};

// Nothing polls the table: a reaction goes, and the clock shows a second less, when that time comes.
TEST(TableClock, TimeAloneChangesTheTableWhenSomethingFallsDue) {
    SeatedClient me(Rolls::Godfather);
    me.Enter(Times::Day, "p3");
    MafiaTable& table = me.Table();
    const auto secondsLeft = [&] { return table.property("secondsLeft").toInt(); };
    // Reads the reaction of p8 as the view would: the row comes from the player's id, and the
    // role's number is looked up backwards from its name.
    const auto reaction = [&] {
        return table.Seats()
            ->data(table.Seats()->index(table.Seats()->IndexOf("p8")), table.Seats()->roleNames().key("reaction"))
            .toString();
    };
    const int start = secondsLeft();
    // The test lets a little over three seconds pass, so the clock needs more than that left, or
    // it would run out on the way.
    ASSERT_GT(start, 5);
    me.Hear(Code::Like, "p8");
    EXPECT_NE(reaction(), "");
    // Only the loop's own time is moved on, and no state arrives in between. After 1 s the clock
    // is one lower. After another 2.2 s, 3.2 s in all, it is three lower and the reaction has
    // gone.
    me.App.Loop.Advance(1s);
    EXPECT_EQ(secondsLeft(), start - 1);
    me.App.Loop.Advance(2200ms);
    EXPECT_EQ(reaction(), "") << "a reaction lasts a little over three seconds";
    EXPECT_EQ(secondsLeft(), start - 3);
}

// A vote is for the one whose turn it was when it was pressed: a press let go after the turn moved on votes for nobody.
TEST(TableVote, APressThatOutlastsTheCandidatesTurnVotesForNobody) {
    SeatedClient me(Rolls::OrdinaryCitizen);
    ClientWindow ui(me.App.Client);
    // Both kinds of vote are tried on one client: the first sends code 4, the second code 5.
    for (const auto& [phase, code] : {std::pair{Times::VottingTime, "4:"}, {Times::VottingForRemovePlayer, "5:"}}) {
        me.Enter(phase, "p5");
        // Pressed in the turn of p5 and let go in that of p6. Nothing may be sent for either of
        // them.
        ui.Press("action:vote");
        me.Enter(phase, "p6");
        ui.Release();
        EXPECT_THAT(me.Sent(), testing::IsEmpty());
        // A whole click afterwards votes for p6, so the broken press has not left the button dead.
        ui.Click("action:vote");
        EXPECT_THAT(me.Sent(), ElementsAre(std::string(code) + "p6"));
    }
}

// Follows one Godfather through a day, a vote, a night and the end of the game on a single client.
// The steps build on each other, and each check of Sent covers what was done since the check
// before it.
TEST_P(TableScreen, APlayerTalksVotesActsAtNightAndSeesTheResult) {
    SeatedClient me(Rolls::Godfather, GetParam());
    ClientWindow ui(me.App.Client);
    // Puts different marks on different seats, and two of them on seats 1 and 2, so that the
    // pictures also show marks side by side. They are looked up by name below.
    me.Entry(6).IsKilled = me.Entry(7).IsSilented = me.Entry(2).Disconnect = me.Entry(2).SendedToPrison = true;
    me.Entry(1).IsEscorted = me.Entry(1).BombOnMe = me.Entry(4).IamTargetOfLawyer = true;
    me.Entry(1).MyRoll = Rolls::Nato;
    me.View.NextPlayerId = "p4";
    me.Enter(Times::Day, "p3");
    me.Hear(Code::RequestChallenge, "p5");
    me.Hear(Code::Like, "p8");
    me.Hear(Code::RedColorfull, "p3", {"p4"});
    EXPECT_EQ(ui.TextOf("caption"), "روز: 1");
    EXPECT_EQ(ui.TextOf("seat:p8/name/text"), "آرش کمانگیر قهرمان البرز");
    for (const char* mark : {"p1/bomb", "p1/escorted", "p2/prison", "p2/disconnected", "p4/lawyer", "p7/silenced"})
        EXPECT_TRUE(ui.IsShown(QString("seat:") + mark)) << mark;
    ui.SavePicture(Named("day"));
    ui.Resize(360, 640);
    ui.SavePicture(Named("day-small"));
    ui.Resize(640, 360);
    ui.SavePicture(Named("day-sideways"));
    // Back to the tall window before the clicks, so that these do not depend on the sideways
    // layout.
    ui.Resize(405, 810);
    ui.Click("seat:p5/grant");
    ui.Click("sticker");
    ui.Click("sticker:2");
    ui.Click("action:next");
    // The order of the messages is that of the clicks: the challenge granted to p5, the sticker,
    // then the end of the turn, which has no target.
    EXPECT_THAT(me.Sent(), ElementsAre("10:p5", "28:2", "52:"));

    me.Enter(Times::VottingTime, "p5");
    for (const char* voter : {"p1", "p2", "p4"}) me.Hear(Code::Vot, voter, {"p5"});
    EXPECT_EQ(ui.TextOf("seat:p5/votes"), "3");
    // Three votes bring out the rope at a table of eight but not at a full one, so the number
    // needed grows with the players.
    EXPECT_EQ(ui.IsShown("seat:p5/rope"), GetParam() == 8);
    ui.SavePicture(Named("vote"));
    ui.Click("action:vote");
    // Once he has voted the button goes, so a second vote cannot be pressed.
    EXPECT_FALSE(ui.IsShown("action:vote"));
    EXPECT_THAT(me.Sent(), ElementsAre("4:p5"));

    // Set before Enter, for the night state has to arrive with the ability already allowed. The
    // tap on p8 is then taken as his choice and sent as "57:p8".
    me.View.CanUseAbility = true;
    me.View.UOMUId = "p3";
    me.Enter(Times::Night);
    ui.Click("seat:p8/tap");
    ui.WaitFor("seat:p8/marker");
    // The microphone is tried while the choice on p8 stands. The check after it shows that talking
    // sends no message of its own.
    ui.Press("talk");
    EXPECT_TRUE(me.Voice.Talks);
    ui.Release();
    EXPECT_FALSE(me.Voice.Talks);
    EXPECT_THAT(me.Sent(), ElementsAre("57:p8"));
    me.Hear(Code::ShowMassage, "", {"ناظر، تایمرهای بازی را تغییر داد"});
    ui.SavePicture(Named("night"));
    ui.Click("banner");
    ui.Click("action:menu");
    ui.Back();

    // Builds the list of roles as one string of records, each with a role, an id and a name,
    // closed by a semicolon. Number 1 gives "Doctor|p1|1;" and number 3 gives "Nato|p3|3;", so
    // every third player is Mafia.
    for (int number = 1; number <= GetParam(); ++number) {
        me.View.DataForShowRollsAfterEndGame +=
            (number % 3 ? "Doctor|p" : "Nato|p") + std::to_string(number) + "|" + std::to_string(number) + ";";
    }
    me.View.IsMafiaWin = true;
    me.Enter(Times::Day);
    ui.WaitFor("endGame/=مافیا برنده شد");
    // The picture of the result is taken only after the movement on the screen has ended.
    EXPECT_TRUE(ui.ComesToRest());
    ui.SavePicture(Named("result"));
}

// Goes from the notice at the start, through the arrows of the night, to the moderator's menus,
// the timers and the skins. The tools' messages are checked together, after the last of them has
// been used.
TEST_P(TableScreen, TheModeratorSeesTheNightAndUsesHisTools) {
    SeatedClient god(Rolls::God, GetParam());
    ClientWindow ui(god.App.Client);
    god.Enter(Times::Night);
    // What the game tells a moderator at its start: read whole, without hiding a seat, and put away by a tap.
    god.Hear(
        Code::ShowMassage, "",
        {"⚙️ ابزار مدیریت باگ اضافه شده است.\nدر صورت هنگ کردن بازی، از منوی ناظر بخش «مدیریت باگ» استفاده کنید.\nپیشنهاد: درصورت توقف بی دلیل بازی ابتدا دکمه «ادامه احباری نوبت» را  بزنید اگه مشکل حل نشد از سایر دکمه ها استفاده کنید."});
    ui.SavePicture(Named("moderator-notice"));
    ui.Resize(360, 640);
    ui.SavePicture(Named("moderator-notice-small"));
    ui.Resize(405, 810);
    ui.Click("banner");
    ui.Click("action:roleTags");
    god.Hear(Code::PowerfullDoctorSave, "p1", {"p2"}, true);
    // The same player acts again on another target. The later arrow must take the place of the
    // first, so p1>p7 is shown and p1>p2 is not.
    god.Hear(Code::PowerfullDoctorSave, "p1", {"p7"}, true);
    god.Hear(Code::MafiaShot, "p5", {"p3"}, true);
    god.Hear(Code::ShakeHands, "p4", {"p8"});
    // Sender and target are the same seat here, so the arrow has no other end and is known by its
    // label.
    god.Hear(Code::CallMe, "p6", {"p6"}, true);
    // The wait comes before the check that p1>p2 is absent: until the newer arrow is drawn, the
    // absence of the older one would prove nothing.
    ui.WaitFor("arrow:p1>p7");
    EXPECT_FALSE(ui.IsShown("arrow:p1>p2"));
    ui.WaitFor("arrow:p6>p6/=تماس با ناظر");
    EXPECT_EQ(ui.TextOf("seat:p4/handshake/text"), "8");
    ui.SavePicture(Named("moderator"));

    ui.Click("seat:p2/tap");
    ui.Click("godSeatMenu/silence");
    ui.Click("action:godMenu");
    ui.SavePicture("mafia-moderator-menu");
    ui.Click("godMenu/arm");
    ui.Click("godArming/kill");
    // The tap goes to p4 with "kill" armed, so it sends code 79 at once and opens no menu for the
    // seat.
    ui.Click("seat:p4/tap");
    ui.Click("action:godMenu");
    ui.Click("godMenu/timers");
    ui.SavePicture("mafia-timers");
    // Sideways the table is drawn whole: its own panel stands in view, with nothing to scroll to it.
    ui.Resize(640, 360);
    EXPECT_EQ(ui.Window.Window().property("scrollRange").toDouble(), 0);
    EXPECT_TRUE(QRectF(0, 0, 640, 360).contains(ui.SceneRect("timers/send")));
    ui.SavePicture("mafia-timers-sideways");
    ui.Resize(405, 810);
    // The point is given in parts of the item's size: almost at the left end and halfway down.
    ui.ClickAt("timers/speech", {0.005, 0.5});
    ui.Click("timers/send");
    // The silence for p2, the armed kill for p4, and the timers as one message, whose seven values
    // are joined by commas in place of a target.
    EXPECT_THAT(god.Sent(), ElementsAre("87:p2", "79:p4", "281:120,40,40,6,40,37,24"));

    // Every desk, chair set and background.
    for (const int skin : {1, 2}) {
        ui.Click("openSettings");
        // One click on each part moves it one step on. The first round takes the three indices
        // from 0 to 1, the second from 1 to 2, which with the pictures before shows every variant
        // and leaves 2, 2, 2 in the file.
        for (const char* part : {"desk", "chair", "background"}) ui.Click(QString("tableSettings/") + part);
        if (skin == 1) ui.SavePicture("mafia-settings");
        ui.Back();
        ui.SavePicture(Named(skin == 1 ? "skin1" : "skin2"));
    }
    EXPECT_EQ(ReadFile(god.App.Client.Config.DataPath / "Mafia/MafiaSaveSprite.txt"),
              R"({"DeskIndex":2,"ChairIndex":2,"BackgroundIndex":2})");
}

INSTANTIATE_TEST_SUITE_P(Seats, TableScreen, testing::Values(8, MaxSeats));

// What lies on the desk, the names of the moderator's arrows and the buttons of a player who has the floor, stays off
// the seats and the marks before them, from a small table to a full one.
class CrowdedDesk : public testing::TestWithParam<int> {
protected:
    // The name goes with the box only so that a failure can say what was covered.
    struct Taken {
        QString What;
        QRectF Box;
    };

    // The boxes are in the coordinates of the whole scene, since the items compared have different
    // parents and their own positions could not be set against each other.
    static QRectF Box(const QQuickItem& item) { return item.mapRectToScene(item.boundingRect()); }

    // Every seat's picture, name and visible marks.
    std::vector<Taken> Seats(UiDriver& ui) const {
        std::vector<Taken> taken;
        for (int number = 1; number <= GetParam(); ++number) {
            const QString seat = QString("seat:p%1").arg(number);
            taken.push_back({seat, Box(*ui.Find(seat))});
            taken.push_back({seat + "/name", Box(*ui.Find(seat + "/name"))});
            // Marks that are hidden or have no width take up no room, so they are left out.
            for (const QQuickItem* mark : ui.Find(seat + "/marks")->childItems())
                if (mark->isVisible() && mark->width() > 0)
                    taken.push_back({seat + "/" + mark->objectName(), Box(*mark)});
        }
        return taken;
    }

    // Boxes that only share an edge do not count as overlapping, so a label may stand right
    // against a seat.
    static void ExpectClear(UiDriver& ui, const QString& path, const std::vector<Taken>& taken) {
        const QRectF box = Box(*ui.Find(path));
        for (const Taken& other : taken)
            EXPECT_FALSE(box.intersects(other.Box)) << path.toStdString() << " covers " << other.What.toStdString();
    }

    static QString Named(const char* scene) { return QString("mafia-%1-%2").arg(scene).arg(GetParam()); }
};

// Checks two desks, each with its own client: the moderator's, with arrows and their names, then
// that of a player who has the floor. Boxes already placed are collected first, and each new item
// is held against them.
TEST_P(CrowdedDesk, ArrowNamesAndDeskButtonsLeaveTheSeatsAndTheirMarksClear) {
    const int players = GetParam();
    // The number of seats up the left side, rounded down: 3 for 8 players, 5 for 13. With 8 the
    // arrows below run 2 to 4, 1 to 3, 8 to 6 and 7 to 1.
    const int onLeft = (players - 2) / 2;
    auto seat = [](int number) { return "p" + std::to_string(number); };
    {
        SeatedClient god(Rolls::God, players);
        ClientWindow ui(god.App.Client);
        god.View.AllRollsInRoom = {Rolls::Rifleman};
        // Every third seat from the second on gets a mark, so that the labels meet seats with
        // marks as well as seats without.
        for (int number = 2; number <= players; number += 3) god.Entry(number).Disconnect = true;
        god.Enter(Times::Night);
        ui.Click("action:roleTags");
        // Along the left side, from the near seat up it, along the right side, and down over the desk's buttons.
        const std::pair<int, int> arrows[] = {{2, onLeft + 1}, {1, onLeft}, {players, onLeft + 3}, {players - 1, 1}};
        for (const auto& [from, to] : arrows) god.Hear(Code::PowerfullDoctorSave, seat(from), {seat(to)}, true);
        // Once the arrows have grown and the marks are laid out.
        ui.SavePicture(Named("arrows"));
        std::vector<Taken> taken = Seats(ui);
        for (const char* button : {"action:roleTags", "action:clearArrows", "action:gunLog"}) {
            ExpectClear(ui, button, taken);
            // A button that has passed becomes an obstacle itself, so the next buttons and the
            // names of the arrows must stay clear of it too.
            taken.push_back({button, Box(*ui.Find(button))});
        }
        for (const auto& [from, to] : arrows)
            ExpectClear(ui, QString::fromStdString("arrow:" + seat(from) + ">" + seat(to) + "/label"), taken);
    }
    SeatedClient me(Rolls::Godfather, players);
    ClientWindow ui(me.App.Client);
    me.View.AllRollsInRoom = {Rolls::Godfather, Rolls::Rifleman};
    // Two marks on each seat, the viewer's own included, so that the row of marks is wide
    // everywhere around the desk.
    for (int number = 1; number <= players; ++number) me.Entry(number).Disconnect = me.Entry(number).IsSilented = true;
    me.Enter(Times::Day, "p3");
    me.Hear(Code::RequestChallenge, "p2");
    ui.SavePicture(Named("desk"));
    const std::vector<Taken> taken = Seats(ui);
    for (const char* button : {"action:red", "action:green", "action:callMe", "action:gunLog"})
        ExpectClear(ui, button, taken);
}

// Odd numbers are among the sizes because the players then cannot be shared out evenly between the
// two sides.
INSTANTIATE_TEST_SUITE_P(Seats, CrowdedDesk, testing::Values(8, 10, 12, 13, 17, MaxSeats));

// A tall notice, as the one that tells everybody the moderator's new timers, stands over the desk and leaves the clock
// and the buttons of the player who has the floor in view, clear of each other, on every window the app is shown in.
TEST(DeskUnderANotice, TheClockAndTheButtonsOfTheFloorStayClearAndPressable) {
    // Eight lines of text, which makes the notice tall enough to press on the clock and the
    // buttons.
    const char* timers =
        "ناظر، تایمرهای بازی را تغییر داد:\nصحبت: 120 ثانیه\nچالش: 40 ثانیه\nدفاع: 40 ثانیه\nرایگیری: 6 ثانیه\n"
        "وصیت: 40 ثانیه\nشب: 37 ثانیه\nفراماسون: 24 ثانیه";
    const QSize windows[] = {{360, 640}, {405, 810}, {800, 900}, {1280, 900}, {1600, 1000}};
    for (const int players : {10, MaxSeats}) {
        for (const QSize window : windows) {
            const QString name =
                QString("mafia-timers-notice-%1-%2x%3").arg(players).arg(window.width()).arg(window.height());
            SCOPED_TRACE(name.toStdString());
            SeatedClient me(Rolls::Godfather, players);
            me.View.AllRollsInRoom = {Rolls::Rifleman};
            ClientWindow ui(me.App.Client);
            // The size is set before the state and the notice come, so that they are laid out for
            // this window from the start.
            ui.Resize(window.width(), window.height());
            me.Enter(Times::Day, "p3");
            me.Hear(Code::ShowMassage, "", {timers});
            ui.WaitFor("banner");
            ui.SavePicture(name);
            // Proves that the viewer has the floor. Without it the buttons looked for below would
            // not be those of a speaker.
            EXPECT_EQ(ui.TextOf("hint"), "نوبت شماست");
            const QRectF notices = ui.SceneRect("notices");
            const QRectF clock = ui.SceneRect("deskCentre");
            EXPECT_FALSE(clock.intersects(notices)) << "the notice covers the clock";
            for (const char* button : {"action:red", "action:green", "action:gunLog"}) {
                const QRectF box = ui.SceneRect(button);
                EXPECT_TRUE(QRectF(0, 0, window.width(), window.height()).contains(box)) << button << " is out of view";
                EXPECT_FALSE(box.intersects(notices)) << "the notice covers " << button;
                EXPECT_FALSE(box.intersects(clock)) << "the clock covers " << button;
                // Besides lying clear by its box, the button must also be open to a click at its
                // place.
                EXPECT_TRUE(ui.CanClick(button)) << button;
            }
        }
    }
}

// On the small phone the desk's buttons are at their narrowest, and the longest of their names still read whole.
TEST(DeskButtons, TheirLongestNamesReadWholeOnTheSmallPhone) {
    struct Case {
        Rolls Role;
        // Brings the table to the state in which the buttons appear. It is given the window as
        // well, because the moderator's case gets there by clicks.
        std::function<void(SeatedClient&, ClientWindow&)> Open;
        // Names without the "action:" in front, which is added when the label is looked up.
        std::vector<const char*> Buttons;
    };
    const Case cases[] = {
        // The moderator's notice at the top leaves the desk less room.
        {Rolls::Guard,
         [](SeatedClient& me, ClientWindow&) {
             // Heard before the state, so the notice is already standing when the guard's buttons
             // are laid out.
             me.Hear(Code::GodAbility_ForceStartNight, "god");
             me.Enter(Times::WakeUpGuard);
         },
         {"guard", "gunLog", "callMe"}},
        {Rolls::Mohafez,
         [](SeatedClient& me, ClientWindow&) {
             me.Entry(5).BombOnMe = true;
             me.Enter(Times::Day, "p3");
         },
         {"defuse", "red", "green"}},
        {Rolls::OrdinaryCitizen,
         [](SeatedClient& me, ClientWindow&) {
             me.Entry(3).AnaBomb = true;
             me.Enter(Times::Day, "p3");
         },
         {"passBomb", "callMe"}},
        {Rolls::God,
         [](SeatedClient& god, ClientWindow& ui) {
             god.Enter(Times::Day, "p3");
             // The call leaves an arrow that can be cleared, and the tool armed after it can be
             // disarmed. Both are needed for the buttons this case looks for.
             god.Hear(Code::CallMe, "p6", {"p6"}, true);
             ui.Click("action:godMenu");
             ui.Click("godMenu/arm");
             ui.Click("godArming/closeMic");
         },
         {"disarm", "clearArrows", "roleTags"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(GetRollName(each.Role));
        SeatedClient me(each.Role, 10);
        me.View.AllRollsInRoom = {Rolls::Rifleman};
        ClientWindow ui(me.App.Client);
        // The window is made small before Open runs, so the clicks in it and the labels after it
        // meet the narrow layout.
        ui.Resize(360, 640);
        each.Open(me, ui);
        for (const char* button : each.Buttons) {
            const QString label = QString("action:%1/label").arg(button);
            ui.WaitFor(label);
            // A label that had to be shortened reports itself as truncated, so the check needs no
            // widths of its own.
            EXPECT_FALSE(ui.Property(label, "truncated").toBool()) << ui.TextOf(label) << " is cut short";
        }
    }
}

// After a normal day of 40 seconds the timer is reset to -1, 0 and 12 in turn on the same table.
// The first two must hide the seconds, and the last must bring them back.
TEST(TableTimeline, AStepWithoutLengthLeavesTheBarAtRest) {
    SeatedClient me(Rolls::Doctor);
    ClientWindow ui(me.App.Client);
    me.Enter(Times::Day, "p1");
    EXPECT_EQ(ui.TextOf("seconds"), "40");
    for (const char* seconds : {"-1", "0", "12"}) {
        SCOPED_TRACE(seconds);
        // For this code the number of seconds travels in the place where other codes carry the
        // sender's id.
        me.Hear(Code::ResetTimer, seconds);
        const bool runs = seconds == std::string("12");
        EXPECT_EQ(ui.IsShown("seconds"), runs);
        if (runs) EXPECT_EQ(ui.TextOf("seconds"), "12");
        // The bar must come to 1 in all three rounds. For -1 and 0 there is no length to divide
        // by, so the value has to be a definite one there too. It is waited for, since it need not
        // be reached at once.
        ASSERT_TRUE(WaitUntil([&] { return ui.Property("timeline", "value").toDouble() == 1; }));
    }
}

}  // namespace
}  // namespace pelmix::mafia
