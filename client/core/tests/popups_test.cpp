/*
 * Drives the client's popups and seat widgets through a simulated app: a test raises a popup or
 * feeds in a server record, clicks through the window by item path, and checks what is shown or
 * sent. Notice and emoji lifetimes are measured on the app's own loop, which moves only when a
 * test advances it. The placement tests wait in real time instead, because they measure where
 * items come to rest in the scene. Both fixtures add their test screen as a bar before the test
 * body runs.
 */
#include "client/core/popups/popups.h"

#include <QFont>
#include <QQuickItem>

#include "client/core/tests/core_fixture.h"
#include "platform/ui/qt_text.h"
#include "protocol/reserved_records.h"
#include "protocol/voice_records.h"

namespace pelmix {
namespace {

class PopupViews : public CoreTest {
protected:
    PopupViews() { Client.AddBar(Seats); }

    ClientScreen Seats{Client, "seats", QUrl::fromLocalFile(PELMIX_TEST_VIEWS "/Seats.qml")};
    ClientWindow Ui{Client};
};

TEST_F(PopupViews, ANoticeReplacesTheLastAndCountsItsOwnTime) {
    // The first notice is 1.5 seconds old when the second replaces it. If its timer still counted,
    // the second would vanish about half a second later, so finding it after 1.9 seconds shows
    // that each notice has its own time. Durations of 0 and -5 still give about two seconds, and
    // an empty text leaves the current notice alone.
    Client.TimerWindowseOpen("first", 0);
    App.Loop.Advance(1500ms);
    Client.TimerWindowseOpen("", 9);
    EXPECT_EQ(App.Notice(), "first");
    Client.TimerWindowseOpen("second", -5);
    App.Loop.Advance(1900ms);
    EXPECT_EQ(App.Notice(), "second");
    App.Loop.Advance(200ms);
    EXPECT_EQ(App.Notice(), "");

    // The close button appears from 20 seconds upwards; 19.9 is just below that limit.
    Client.TimerWindowseOpen("توسط مدیر اتاق سکوت شدی", 19.9f);
    EXPECT_FALSE(Ui.IsShown("notice/close"));
    Client.TimerWindowseOpen("توسط مدیر اتاق سکوت شدی", 20);
    Ui.SavePicture("notice-long");
    Ui.Click("notice/close");
    EXPECT_EQ(App.Notice(), "");
}

// A screen's `NoticeSpot` is where a notice stands: in the band, in smaller letters where its lines would not fit, or
// beside what is marked to keep clear; and where it has stood clear it stays, however the screen changes.
class NoticePlaces : public CoreTest {
protected:
    NoticePlaces() { Client.AddBar(Places); }

    ClientScreen Places{Client, "places", QUrl::fromLocalFile(PELMIX_TEST_VIEWS "/NoticePlaces.qml")};
    ClientWindow ui{Client};
};

TEST_F(NoticePlaces, ANoticeStandsInItsBandFitsItAndStaysWhereItStoodClear) {
    ui.Resize(360, 640);
    Places.Show();
    QQuickItem& screen = ui.WaitFor("places/placesRoot");
    // The condition never holds, so the wait runs its full 450 milliseconds and the notice has
    // come to rest before it is measured.
    const auto settle = [] { (void)WaitUntil([] { return false; }, std::chrono::milliseconds(450)); };
    const std::string text =
        "زمانتان تمام شد و ده دل به‌جای شما بازی شد. تا خودتان کارتی بازی نکنید، نوبت‌هایتان کوتاه‌تر می‌ماند.";

    Client.TimerWindowseOpen(text, 5);
    settle();
    EXPECT_TRUE(ui.SceneRect("band").contains(ui.SceneRect("notice/toast")));
    // Hiding the notice makes the next one find its place afresh under the changed band, instead
    // of keeping the place of this one.
    Client.Pop().TimerWindowse.Hide();

    screen.setProperty("bandHeight", 52);
    Client.TimerWindowseOpen(text, 5);
    settle();
    EXPECT_TRUE(ui.SceneRect("band").contains(ui.SceneRect("notice/toast"))) << "its letters shrink to fit";
    Client.Pop().TimerWindowse.Hide();

    screen.setProperty("bandHeight", 120);
    screen.setProperty("keptShown", true);
    Client.TimerWindowseOpen(text, 5);
    settle();
    const QRectF beside = ui.SceneRect("notice/toast");
    EXPECT_FALSE(beside.intersects(ui.SceneRect("kept")));
    // The notice is still up here. Only the screen changes, so an equal rectangle means that the
    // notice did not move.
    screen.setProperty("keptShown", false);
    settle();
    EXPECT_EQ(ui.SceneRect("notice/toast"), beside) << "no jump back once the band is clear";
}

TEST_F(PopupViews, ANoticeShowsTheNamesOfTheRoomsPeopleAsTheyWroteThem) {
    // The name must belong to someone in the current room, since the expected text marks it with
    // AsTyped while the 3 beside it goes through the ordinary display conversion.
    Client.MyRoom.users = {SessionUser{.Profile = {.Name = "Mina7", .UserId = "u1"}}};
    Client.TimerWindowseOpen("برنده: Mina7 با 3 امتیاز", 5);
    EXPECT_EQ(ToStd(Ui.Find("notice/toast")->findChild<QQuickItem*>("text")->property("drawnText").toString()),
              ToStd(DisplayText(ToQt("برنده: " + AsTyped("Mina7") + " با 3 امتیاز"), true, false)));
}

TEST_F(PopupViews, AnAnswerMustHaveOneToUnderTwoThousandCharacters) {
    // Both edges are tried from each side: 0 and 2000 characters are refused, 1 and 1999 are
    // taken. The initial text serves as the answer, so nothing has to be typed.
    for (const auto [length, taken] : {std::pair(0, false), {1, true}, {1999, true}, {2000, false}}) {
        bool answered = false;
        Client.AskText({.Ok = [&](const std::string&) { answered = true; }, .InitialText = std::string(length, 'x')});
        Ui.Click("input/yes");
        EXPECT_EQ(answered, taken) << length;
        // The question closes even when the answer was refused.
        EXPECT_FALSE(Client.Pop().Input.IsActive());
    }
}

TEST_F(PopupViews, QuestionsAndBannersAreAnsweredByClicks) {
    // Back dismisses the invitation without choosing an answer; the banner after it is opened by a
    // click, which leads to its room.
    App.Receive(Net_Davat{.SenderName = "نیما کریمی", .Sender = "2", .Session = RoomOf("88", {Member("2")})});
    Ui.SavePicture("question");
    Ui.Back();
    Ui.WaitForGone("question");
    App.Receive(Net_Roomnotification{.RoomID = "99", .RoomType = "nightly"});
    Ui.SavePicture("notification");
    Ui.Click("notification/open");
    EXPECT_EQ(Features.Room, "99");
}

TEST_F(PopupViews, APeopleRowMayRemoveItself) {
    std::vector<PeopleRow> rows;
    for (const char* name :
         {"نیما کریمی", "امیرحسین محمدی‌نژاد اصفهانی بزرگ", "مهسا", "Reza"}) {
        // The keys are \"0\" to \"3\", and each button holds a copy of its own, since it is
        // clicked long after the loop has ended. Row 2 is removed from inside its own button's
        // callback, and row 3 must keep its key rather than move up to 2.
        const std::string key = std::to_string(rows.size());
        rows.push_back({.Key = key,
                        .Name = name,
                        .Detail = "آنلاین",
                        .Tag = "سطح 12",
                        .Online = true,
                        .Buttons = {{"دعوت", [this, key] { Client.Pop().People.RemoveRow(key); }}, {"دنبال"}}});
    }
    Client.ShowPeopleList({.Title = "دعوت دوستان", .Rows = rows});
    Ui.SavePicture("people-list");
    Ui.Click("row:2/button0");
    Ui.WaitForGone("row:2");
    EXPECT_TRUE(Ui.IsShown("row:3"));
}

TEST_F(PopupViews, AnEmojiLeavesEverySeatOfItsUserThreeSecondsAfterTheLast) {
    // Seats register only while they are visible, so the screen has to be up before the records
    // arrive.
    Seats.Show();
    Ui.WaitFor("second");
    const auto emoji = [&](const char* name) {
        Net_Speack notice;
        notice.Type = "emoji";
        notice.UserID = "2";
        notice.EmojiName = name;
        App.Receive(notice);
    };
    // A name that is no known emoji puts no mark on any seat.
    emoji("../unknown");
    EXPECT_EQ(Ui.FindAll("emoji").size(), 0);
    // The rose comes at 0 seconds and the tea at 2. At 4 seconds both seats of user 2 still show
    // an emoji, although the rose's three seconds ended at 3; at 5.1 the tea's have ended too.
    emoji("rose");
    App.Loop.Advance(2s);
    emoji("tea");
    App.Loop.Advance(2s);
    EXPECT_EQ(Ui.FindAll("emoji").size(), 2);
    App.Loop.Advance(1100ms);
    EXPECT_EQ(Ui.FindAll("emoji").size(), 0);
}

TEST_F(PopupViews, HidingASeatUnregistersThatSeatAlone) {
    Seats.Show();
    QQuickItem& first = Ui.WaitFor("first");
    EXPECT_EQ(Ui.Property("first/=ن", "font").value<QFont>().family(), "Noto Sans");
    // The first and second seats belong to the same user. Only the hidden one may miss the cancel
    // request, and the seat of user 3 must not take it.
    first.setVisible(false);
    App.Receive(Net_UpdateRoom{.ActionType = RoomActionType::RequestCancel, .Profile = {.UserId = "2"}});
    EXPECT_FALSE(first.property("cancelRequested").toBool());
    EXPECT_TRUE(Ui.IsShown("second/cancelRequest"));
    EXPECT_FALSE(Ui.IsShown("other/cancelRequest"));

    Ui.Click("other/profile");
    EXPECT_EQ(App.TakeSent<Net_ProfileInvok>().at(0).TargetProfile, "3");
}

}  // namespace
}  // namespace pelmix
