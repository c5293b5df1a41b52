/*
 * Plays both the server and the user against the waiting room. A test changes one of the fixture's
 * two room records, hands it over with Enter or Update, acts by a click or a direct call, and
 * reads what was sent, shown or announced. A request changes nothing in the record, so where its
 * outcome matters the test writes it there and updates again.
 */
#include "protocol/clan_records.h"
#include "protocol/voice_records.h"
#include "testing/client/lobby_fixture.h"

namespace pelmix {
namespace {

using enum RoomActionType;
using testing::ElementsAre;
using testing::HasSubstr;

struct WaitingRoomTest : LobbyTest {
    // The user comes first and moderates this room from seat 0; "2" is ready in seat 1 and "3"
    // stands. Tests reach members by index, so their order matters: the user is users[0] here and
    // users[1] in the record below.
    RoomRecord mine = Room("7", {Member(Me, "سارا", 0), Member("2", LongName, 1, true), Member("3", "نیما")});
    // Here "2" moderates and the user only stands about, with no rights over the others.
    RoomRecord theirs = Room("8", {Member("2", "مهسا", 1), Member(Me, "سارا")});
    RoomActions& actions = *lobby.Room.PlayerActions();
    RoomModeration& moderation = *lobby.Room.Moderation();
};

TEST_F(WaitingRoomTest, APlayerSitsGetsReadyAndStandsUp) {
    ClientWindow ui(client);
    Enter(theirs);
    ui.SavePicture("waiting-room-arrived");
    EXPECT_FALSE(ui.IsShown("talk") || ui.IsShown("moderate"));
    ui.Click("seat3");
    const auto request = OnlySent<Net_UpdateRoom>();
    EXPECT_TRUE(request.ActionType == SetSeat && request.PlayerNumber == 3 && request.roomid == "8");

    // The click only asked for the seat; the user sits once an update says so.
    theirs.users[1].SeatIndex = 3;
    Update(theirs);
    ui.Click("seat2");
    EXPECT_EQ(app.Question(), "") << "robots are the moderator's to add";
    ui.Click("setReady");
    ui.Click("standUp");
    // The list is exact, so it also proves that the click on the free seat 2 did not ask for a
    // move.
    EXPECT_THAT(Actions(), ElementsAre(SetReady, StandUp));
}

TEST_F(WaitingRoomTest, TheModeratorAddsARobotAndStarts) {
    ClientWindow ui(client);
    mine.room.roomType = "pairs";
    Enter(mine);
    EXPECT_EQ(ui.TextOf("seat2/name"), "افزودن ربات") << "an empty seat must not read as a seated robot";
    ui.Click("seat2");
    ui.Click("question/yes");
    const auto robot = OnlySent<Net_UpdateRoom>();
    EXPECT_TRUE(robot.ActionType == AddToRoom && robot.PlayerNumber == 2 &&
                robot.Profile.UserId.starts_with("robot1x"));

    // Only "2" is ready so far. The user makes it two, and the button then appears without waiting
    // for "3", who stands.
    EXPECT_FALSE(ui.IsShown("start"));
    mine.users[0].IsReady = true;
    Update(mine);
    ui.Resize(360, 640);
    ui.SavePicture("waiting-room-small");
    ui.Click("start");
    EXPECT_THAT(Actions(), ElementsAre(StartGame));
}

// Sixteen seats, five to a row on the small phone: a free seat's offer of a robot is shrunk to fit, never cut.
TEST_F(WaitingRoomTest, ARoomOfManySeatsOffersItsRobotsInWholeWords) {
    ClientWindow ui(client);
    mine.room.roomType = "pairs";
    mine.room.PlayerGameCapacity = 16;
    Enter(mine);
    ui.Resize(360, 640);
    EXPECT_EQ(ui.TextOf("seat5/name"), "افزودن ربات");
    // With five to a row, seat 3 is in the first row, seat 5 opens the second and seat 15 is alone
    // in the fourth.
    for (const char* seat : {"seat3/name", "seat5/name", "seat15/name"})
        EXPECT_FALSE(ui.Property(seat, "truncated").toBool()) << seat;
    ui.SavePicture("waiting-room-sixteen-small");
}

// Twenty seats, as the quiz has, while someone stands about and the moderator may start: on the small phone every
// seat stands whole above the strip of those who stand, none hidden under it.
TEST_F(WaitingRoomTest, TwentySeatsStandWholeAboveTheStripOfThoseStandingAbout) {
    ClientWindow ui(client);
    mine.room.roomType = "pairs";
    mine.room.PlayerGameCapacity = 20;
    mine.users[0].IsReady = true;
    mine.users.push_back(Member("4", "علی رضایی"));
    Enter(mine);
    ui.Resize(360, 640);
    ui.SavePicture("waiting-room-twenty-standing-small");
    const QRectF strip = ui.SceneRect("standing");
    for (int seat = 0; seat < 20; ++seat) {
        const QRectF place = ui.SceneRect(QString("seat%1").arg(seat));
        // Both rectangles are in scene coordinates and can be compared directly. The check of the
        // top catches seats that were kept off the strip by being pushed out of the window.
        EXPECT_LE(place.bottom(), strip.top()) << "seat " << seat;
        EXPECT_GE(place.top(), 0) << "seat " << seat;
    }
}

// The strip of those who stand about gives each name the room it needs while the strip has it: a short name reads
// whole on the phone, a longer one where the window is wide. One longer than the strip is cut.
TEST_F(WaitingRoomTest, TheNamesOfThoseStandingAboutReadWholeWhereTheStripHasRoom) {
    ClientWindow ui(client);
    mine.users.push_back(Member("4", "علی رضایی"));
    mine.users.push_back(Member("5", "محمدرضا کریمی"));
    mine.users.push_back(Member("6", LongName));
    Enter(mine);
    struct Case {
        QSize Window;
        std::vector<const char*> Whole;
    };
    // "3" stands in the fixture's record already. Only the names listed must read whole; nothing
    // is asserted about the others, so a name that happens to fit in a narrow window does not fail
    // the test.
    const Case cases[] = {
        {{360, 640}, {"3", "4"}},
        {{405, 810}, {"3", "4"}},
        {{800, 900}, {"3", "4", "5"}},
        {{1280, 900}, {"3", "4", "5", "6"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Window.width());
        ui.Resize(each.Window.width(), each.Window.height());
        ui.SavePicture(QString("waiting-room-standing-%1x%2").arg(each.Window.width()).arg(each.Window.height()));
        for (const char* user : each.Whole) {
            const QString name = QString("user:%1/name").arg(user);
            EXPECT_FALSE(ui.Property(name, "truncated").toBool()) << ui.TextOf(name) << " is cut short";
        }
    }
}

TEST_F(WaitingRoomTest, ALowLevelIsRefusedASeatOrMadeToStand) {
    theirs.users[1].Profile.Level = client.SathShoterFull("foursome");  // The room shows what the profile holds.
    theirs.room.sath = 5;
    Enter(theirs);
    actions.SetJa(0);
    EXPECT_NE(app.Notice(), "");
    EXPECT_THAT(Actions(), ElementsAre());

    // Lowering the room's level from 5 to 4 is enough for SetJa to send its request.
    theirs.room.sath = 4;
    Update(theirs);
    actions.SetJa(0);
    // Nothing asks to stand up here: the StandUp expected below is sent in answer to the update
    // that shows him seated.
    theirs.users[1].SeatIndex = 0;
    Update(theirs);
    EXPECT_THAT(Actions(), ElementsAre(SetSeat, StandUp));
}

TEST_F(WaitingRoomTest, OneHumanArrivalOrDepartureIsAnnouncedWithHisNameEscaped) {
    Enter(mine);
    // A robot's arrival is not announced, even when it comes alone.
    mine.users.push_back(Member("robot1x1", "Robot", 2));
    Update(mine);
    // Two people in one update are not announced either. The check below covers both updates, as
    // either would have left a notification.
    mine.users.insert(mine.users.end(), {Member("4", "a"), Member("5", "b")});
    Update(mine);
    EXPECT_EQ(app.Notification(), "");

    const std::string name = "<color=red>x";
    // The name carries markup of its own. It must come out escaped, while the colour tags that the
    // announcement puts around it stay in force.
    mine.users.push_back(Member("6", name));
    Update(mine);
    EXPECT_EQ(app.Notification(), "<color=green>" + EscapeMarkup(name) + "<color=white> وارد اتاق شد");
    mine.users.pop_back();
    Update(mine);
    EXPECT_THAT(app.Notification(), HasSubstr(" خارج شد"));
}

TEST_F(WaitingRoomTest, ABanClosesTheRoomAndItsVoice) {
    Enter(theirs);
    EXPECT_EQ(voice.Room, "8");
    // The ban reaches the banned user as an ordinary room update with his id in the list. That
    // alone must close the room, leave the voice channel and empty the seats.
    theirs.BanedList = {Me};
    Update(theirs);
    EXPECT_EQ(app.Notice(), "به دلیل جذابیت بیش از حد اخراج شدی");
    EXPECT_TRUE(!lobby.Room.IsActive() && voice.Room.empty() && lobby.Room.Seats()->rowCount() == 0);
}

TEST_F(WaitingRoomTest, ALateUpdateDoesNotLeadBackIntoTheRoomThatWasLeft) {
    Enter(theirs);
    // Leaving does not wait for the server, so an update sent before it heard of this may still
    // arrive, as the next line plays out.
    client.Back();
    Update(theirs);
    EXPECT_EQ(lobby.Room.RoomId(), "");
    // Takes out what the first departure sent, so that OnlySent below finds just the action of the
    // second one.
    Actions();

    lobby.SubmitRoom({.roomType = "foursome"});
    client.Back();
    // No update has named the room yet, so the departure must use the id that the client itself
    // put into its request.
    EXPECT_EQ(OnlySent<Net_UpdateRoom>().roomid, OnlySent<Net_primaryRoom>().Roomid) << "left before its first update";
}

TEST_F(WaitingRoomTest, TheModeratorsMenusSendTheirActions) {
    ClientWindow ui(client);
    mine.room.ClanID = "77";
    Enter(mine);
    // Each entry is chosen from the menu of seat 1, where "2" sits, so each action must carry his
    // id in UForModir.
    const std::pair<const char*, RoomActionType> perUser[] = {{"سکوت", SilentUser},
                                                              {"بلند کردن از صندلی", ForceStandUp},
                                                              {"واگذاری مدیریت", SetAdmin},
                                                              {"اخراج", RemoveFromRoom}};
    for (const auto& [entry, type] : perUser) {
        ui.Click("seat1");
        ui.Click(QString("menu/=") + entry);
        const auto action = OnlySent<Net_UpdateRoom>();
        EXPECT_TRUE(action.ActionType == type && action.UForModir == "2") << entry;
    }
    ui.Click("seat1");
    ui.SavePicture("room-user-menu");
    ui.Click("menu/=دعوت به کلن");
    EXPECT_EQ(OnlySent<Net_Invite>().ClanID, "77");

    ui.Click("moderate");
    ui.SavePicture("room-menu");
    ui.Click("menu/=سکوت همه");
    ui.Click("moderate");
    ui.Click("menu/=تنظیمات اتاق");
    ui.Click("membersOnly");
    ui.Click("silentMode");
    ui.Click("clearBans");
    ui.SavePicture("room-settings");
    ui.Click("roomSettings/ok");
    // This is not the order of the clicks: clearBans was clicked last, yet ClearBlockList goes
    // ahead of the two switches. So the switches are not sent as they are clicked.
    EXPECT_THAT(Actions(), ElementsAre(SilentAll, ClearBlockList, SetSilentMode, SetMembersOnlyLogin));
}

TEST_F(WaitingRoomTest, RightsDependOnTheRole) {
    // Tries the same calls for each role and returns what got through, in the order of the calls.
    // Refused ones leave no action. Banning oneself, making the robot stand and clearing the bans
    // appear in none of the lists below, so none of these roles may do them here.
    const auto tryEverything = [this] {
        moderation.SilentAll();
        moderation.SilentUser("2");
        moderation.SetAdmin("2");
        moderation.SetAdmin("robot1");
        moderation.barkhastanByAdmin("robot1");
        moderation.BanUser(client.MyId());
        moderation.ClearBlockList();
        return Actions();
    };
    Enter(theirs);
    EXPECT_THAT(tryEverything(), ElementsAre());
    EXPECT_EQ(app.Notice(), "این فقط واسه مدیره");

    client.MyProfile.accountType = AccountType::Developer;
    EXPECT_THAT(tryEverything(), ElementsAre(SilentAll, SilentUser));
    client.MyProfile.accountType = AccountType::Admin;
    EXPECT_THAT(tryEverything(), ElementsAre(SilentAll, SilentUser, SetAdmin));

    // Takes the admin's rights away again, so that the next list shows what the clan flag gives by
    // itself.
    client.MyProfile.accountType = AccountType::Other;
    theirs.users[1].IsAdminClan = true;
    Update(theirs);
    EXPECT_THAT(tryEverything(), ElementsAre(SilentUser));
    // The account type is still Other, so the rights gained here come from the id. The second
    // SetAdmin is the one for the robot, which the Admin account was refused.
    client.MyProfile.UserId = client.Config.OwnerId;
    EXPECT_THAT(tryEverything(), ElementsAre(SilentAll, SilentUser, SetAdmin, SetAdmin));
}

TEST_F(WaitingRoomTest, TalkingReachesTheSameUsersAtBothEndsUnlessSilenced) {
    ClientWindow ui(client);
    Enter(mine);
    ui.Press("talk");
    const auto start = OnlySent<Net_Speack>();
    EXPECT_TRUE(start.Type == "startvoiceinroom" && !voice.Muted);
    ui.Release();
    const auto end = OnlySent<Net_Speack>();
    EXPECT_TRUE(end.Type == "endvoiceinroom" && voice.Muted);
    // The speaker himself and "3", who stands, are both included. The end must reach everyone whom
    // the start reached, or somebody would go on seeing him speak.
    EXPECT_THAT(start.GamerList, ElementsAre(Me, "2", "3"));
    EXPECT_EQ(end.GamerList, start.GamerList);

    // The silence arrives by an update while he is in the room, and must hold from the next press
    // on: he gets the notice and his microphone stays muted.
    mine.SilentList = {Me};
    Update(mine);
    ui.Press("talk");
    EXPECT_EQ(app.Notice(), "توسط مدیر اتاق سکوت شدی");
    EXPECT_TRUE(voice.Muted);
    ui.Release();
}

TEST_F(WaitingRoomTest, AStickerStaysFiveSecondsFromTheLastOneAndSurvivesUpdates) {
    ClientWindow ui(client);
    mine.users.push_back(Member("4", "مهسا", 2, true));
    mine.users[1].Profile.Medal = 3;
    mine.users[3].IsAdminClan = true;
    mine.SilentList = {"3"};
    Enter(mine);
    ui.Click("stickers");
    ui.SavePicture("room-stickers");
    ui.Click("sticker:tea");
    Net_Speack sticker = OnlySent<Net_Speack>();
    // "3", who stands and is silenced in this record, is not among those who receive it.
    EXPECT_THAT(sticker.GamerList, ElementsAre(Me, "2", "4"));

    app.Receive(sticker);
    // The second sticker comes at 4 s and starts the five seconds anew. At 8 s it must still show,
    // though the first one's time ran out at 5 s, and at 9 s it is gone.
    app.Loop.Advance(4s);
    sticker.EmojiName = "laugh";
    app.Receive(sticker);
    app.Receive(Net_Speack{.UserID = "4", .Type = "startvoiceinroom"});
    // The same record again: rebuilding the seats must lose neither the sticker nor the mark of
    // who is speaking.
    Update(mine);
    app.Loop.Advance(4s);
    EXPECT_TRUE(ui.IsShown("seat0/sticker") && ui.IsShown("seat2/speaking") && ui.IsShown("user:3/silent"));
    ui.SavePicture("waiting-room");
    app.Loop.Advance(1s);
    EXPECT_FALSE(ui.IsShown("seat0/sticker"));
}

}  // namespace
}  // namespace pelmix
