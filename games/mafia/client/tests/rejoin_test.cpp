// Players come back to a running game, after losing the network or closing the app, and spectators come in late:
// each gets the table as it stands, by clicks against the real server and voice relay.
#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/client/tests/mafia_room.h"
#include "server/hub/server_code.h"

namespace pelmix::mafia {
namespace {

using namespace std::chrono_literals;

// Well within any step, and long enough to tell a clock that starts afresh from one that goes on.
constexpr Duration AWhile = 10s;
// Somebody who has just come in sees the clock of the step as everybody else does, but for the record's way to him,
// which the hurried clock stretches.
constexpr int TimerSlack = 2;

int SecondsLeft(TestPlayer& player) {
    return ScreenOf(player).property("secondsLeft").toInt();
}

const VoiceConnection& VoiceOf(TestPlayer& player) {
    return player.App.Voice.Connection;
}

class Rejoin : public MafiaRoom {
protected:
    // Some while into the step, the network drops under the player: the server sees his connection go, and his
    // client, which stays on the table, connects again and is sent the game.
    void LoseConnection(TestPlayer& player) {
        app.Skip(AWhile);
        ServerCode& server = app.Server.Code();
        server.DisconnectSoon(server.ncShoter(player.Id()));
        app.HurryUntil([&] { return !player.Client.connectedtoserver; });
        int records = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&ScreenOf(player), &Screen::changed, [&] { ++records; });
        app.HurryUntil([&] { return player.Client.ConecctetComplet && records > 0; });
        QObject::disconnect(counting);
    }

    // The player closes the app, and opens it again on the same phone once the game has gone on without him.
    TestPlayer& Reopen(TestPlayer& player, const std::function<void()>& meanwhile) {
        const auto place = std::ranges::find(players, &player);
        const std::string device = player.Client.MyProfile.Name;
        app.Close(player);
        meanwhile();
        app.Skip(AWhile);
        TestPlayer& back = app.Open(device);
        app.HurryUntil([&] { return !TableOf(back).activedProfiles.empty(); });
        back.Client.Pop().TimerWindowse.Hide();
        return *(*place = &back);
    }

    // Some while after the step has begun.
    void Watch(TestPlayer& guest) {
        app.Skip(AWhile);
        guest.Client.SendDataToServer(Net_Follow{.RoomID = roomId, .SenderUserID = guest.Id()});
        Arrive(guest);
    }

    // What the viewer's table has in common with the moderator's: the step, its clock, who sits where and who is
    // dead. Of the roles he sees only his own, or none as a spectator.
    void ExpectTheTable(TestPlayer& viewer, Rolls ownRole) {
        SCOPED_TRACE(viewer.Client.MyProfile.Name);
        const TableState& table = TableOf(viewer);
        EXPECT_EQ(viewer.TextOf("myRole"), ownRole == Rolls::None ? "بیننده" : GetPersianRollName(ownRole));
        EXPECT_EQ(viewer.TextOf("caption"), god.TextOf("caption"));
        EXPECT_NEAR(SecondsLeft(viewer), SecondsLeft(god), TimerSlack);
        const std::vector<ProfileShower>& seats = TableOf(god).activedProfiles;
        EXPECT_EQ(table.activedProfiles.size(), seats.size());
        for (const ProfileShower& seat : seats) {
            SCOPED_TRACE(seat.MyName);
            const ProfileShower* seen = table.GetProfile(seat.userId);
            ASSERT_TRUE(seen);
            EXPECT_EQ(seen->myRoll, table.IsMe(seat.userId) ? seat.myRoll : Rolls::None);
            EXPECT_EQ(viewer.IsShown(ToQt("seat:" + seat.userId + "/dead")), seat.isDie);
            EXPECT_FALSE(viewer.IsShown(ToQt("seat:" + seat.userId + "/disconnected")));
        }
    }

    // In the room, and hearing it.
    void ExpectInVoiceRoom(TestPlayer& player, const std::string& room) {
        SCOPED_TRACE(player.Client.MyProfile.Name);
        const VoiceConnection& voice = VoiceOf(player);
        EXPECT_TRUE(WaitUntil([&] { return voice.ConnectionStateVoice() == VoiceStatus::Connected; }));
        EXPECT_EQ(voice.Switches().BroadcastRoom, room);
        EXPECT_TRUE(voice.IsSpeakerOpen());
    }

    void ExpectHearsNothing(TestPlayer& player) {
        SCOPED_TRACE(player.Client.MyProfile.Name);
        EXPECT_FALSE(VoiceOf(player).IsSpeakerOpen());
        EXPECT_FALSE(VoiceOf(player).IsMicOpen());
    }
};

TEST_F(Rejoin, ThoseWhoComeInMidGameGetTheTableAsItStands) {
    TestPlayer& nightGuest = app.Join("مهمان شب");
    TestPlayer& dayGuest = app.Join("مهمان روز");
    ASSERT_NO_FATAL_FAILURE(SitDownAndStart(
        {Rolls::Godfather, Rolls::Doctor, Rolls::OrdinaryCitizen, Rolls::OrdinaryCitizen, Rolls::OrdinaryCitizen}));
    TestPlayer& godfather = Holder(Rolls::Godfather);
    TestPlayer* doctor = &Holder(Rolls::Doctor);
    TestPlayer& citizen = Holder(Rolls::OrdinaryCitizen);
    TestPlayer& victim = Holder(
        [&](TestPlayer& player) { return TableOf(player).MyRoll == Rolls::OrdinaryCitizen && &player != &citizen; });
    LengthenTimers();
    god.Click(SeatOf(victim, "tap"));
    god.Click("godSeatMenu/kill");
    TalkThroughTheDay(4);

    HurryTo(Times::Night);
    ASSERT_TRUE(WaitUntil([&] { return TableOf(godfather).gameTime == Times::Night; }));
    Watch(nightGuest);
    ExpectTheTable(nightGuest, Rolls::None);
    ExpectHearsNothing(nightGuest);
    nightGuest.SavePicture("mafia-late-spectator-night");
    // The Mafia's own room by night.
    LoseConnection(godfather);
    ExpectTheTable(godfather, Rolls::Godfather);
    ExpectInVoiceRoom(godfather, roomId + roomId);
    godfather.Press("talk");
    EXPECT_TRUE(VoiceOf(godfather).IsMicOpen());
    godfather.Release();
    EXPECT_FALSE(VoiceOf(godfather).IsMicOpen());
    // The doctor's phone is off until the next day has begun, so the last state he was sent shows him away.
    doctor = &Reopen(*doctor, [&] {
        app.HurryUntil([&] { return TableOf(god).gameTime == Times::Day && TableOf(god).gameData.DayCount == 1; });
    });
    ExpectTheTable(*doctor, Rolls::Doctor);
    ExpectInVoiceRoom(*doctor, roomId);
    EXPECT_EQ(VoiceOf(*doctor).IsMicOpen(), TableOf(*doctor).IsMyTurn());

    const std::string handedOn = TalkThroughTheDay(2);
    app.HurryUntil([&] { return TableOf(god).Nobat != handedOn && TableOf(god).GetProfile(TableOf(god).Nobat); });
    Watch(dayGuest);
    ExpectTheTable(dayGuest, Rolls::None);
    for (TestPlayer* guest : {&dayGuest, &nightGuest}) {
        ExpectInVoiceRoom(*guest, roomId);
        EXPECT_FALSE(VoiceOf(*guest).IsMicOpen());
    }
    TalkThroughTheDay(2);
    HurryTo(Times::VottingTime, &godfather);
    for (TestPlayer* voter : {doctor, &citizen}) {
        const TableState& table = TableOf(*voter);
        ASSERT_TRUE(WaitUntil([&] { return table.gameTime == Times::VottingTime && table.Nobat == godfather.Id(); }));
        voter->Click("action:vote");
    }
    god.WaitFor(SeatOf(godfather, "rope"));

    // Cut off in the middle of his defence, he still has the floor and his rope, and hands the floor on.
    HurryTo(Times::DefenseTime, &godfather);
    ASSERT_TRUE(WaitUntil([&] { return TableOf(godfather).gameTime == Times::DefenseTime; }));
    LoseConnection(godfather);
    ExpectTheTable(godfather, Rolls::Godfather);
    EXPECT_TRUE(godfather.IsShown(SeatOf(godfather, "rope")));
    godfather.SavePicture("mafia-back-in-defence");
    ExpectInVoiceRoom(godfather, roomId);
    EXPECT_TRUE(VoiceOf(godfather).IsMicOpen());
    godfather.Click("action:next");
    HurryTo(Times::VottingForRemovePlayer);

    // Back in the night, the doctor picks again, and the pick that the server holds is the new one.
    HurryTo(Times::Night);
    ASSERT_TRUE(WaitUntil([&] { return TableOf(*doctor).gameTime == Times::Night; }));
    doctor->Click(SeatOf(citizen, "tap"));
    god.WaitFor(ToQt("arrow:" + doctor->Id() + ">" + citizen.Id()));
    LoseConnection(*doctor);
    ExpectTheTable(*doctor, Rolls::Doctor);
    ExpectHearsNothing(*doctor);
    doctor->Click(SeatOf(godfather, "tap"));
    god.WaitFor(ToQt("arrow:" + doctor->Id() + ">" + godfather.Id()));
    EXPECT_FALSE(god.IsShown(ToQt("arrow:" + doctor->Id() + ">" + citizen.Id())));
    EXPECT_TRUE(doctor->IsShown(SeatOf(godfather, "marker")));
}

// The views show a moderator's kill only from the next step on, and a pause not at all: one who comes back, or starts
// watching, in between learns of them all the same.
TEST_F(Rejoin, ThoseWhoComeInDuringAPauseSeeItAndTheModeratorsKill) {
    TestPlayer& guest = app.Join("مهمان");
    ASSERT_NO_FATAL_FAILURE(SitDownAndStart(
        {Rolls::Godfather, Rolls::Doctor, Rolls::OrdinaryCitizen, Rolls::OrdinaryCitizen, Rolls::OrdinaryCitizen}));
    LengthenTimers();
    const TableState& table = TableOf(god);
    app.HurryUntil([&] { return table.gameTime == Times::Day && table.GetProfile(table.Nobat); });
    TestPlayer& speaker = Holder([&](TestPlayer& player) { return player.Id() == table.Nobat; });
    TestPlayer* away = &Holder([&](TestPlayer& player) { return &player != &speaker; });
    TestPlayer& victim = Holder([&](TestPlayer& player) { return &player != away && &player != &speaker; });
    const Rolls awaysRole = TableOf(*away).MyRoll;

    away = &Reopen(*away, [&] {
        god.Click(SeatOf(victim, "tap"));
        god.Click("godSeatMenu/kill");
        god.Click("action:godMenu");
        god.Click("godMenu/stop");
        speaker.Click("action:next");
        app.HurryUntil([&] { return table.IsStoppedGame; });
    });
    Watch(guest);
    for (TestPlayer* newcomer : {away, &guest}) {
        ExpectTheTable(*newcomer, newcomer == away ? awaysRole : Rolls::None);
        EXPECT_TRUE(newcomer->IsShown(SeatOf(victim, "dead")));
        EXPECT_TRUE(TableOf(*newcomer).IsStoppedGame);
    }
    away->SavePicture("mafia-back-in-a-pause");

    god.Click("action:godMenu");
    god.Click("godMenu/continue");
    for (TestPlayer* newcomer : {away, &guest}) {
        EXPECT_TRUE(WaitUntil([&] { return !TableOf(*newcomer).IsStoppedGame; }));
    }
}

}  // namespace
}  // namespace pelmix::mafia
