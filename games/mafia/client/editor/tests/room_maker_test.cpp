/*
 * Drives the room panel through its on-screen controls, offline, and checks the room record it
 * sends. The fixture logs a player in and opens the panel for a new room; a test then clicks its
 * choices and calls Confirm, which returns the record and closes the notice that follows. To edit
 * a room, a test puts such a record into the client's current room and opens the panel again in
 * edit mode.
 */
#include "games/mafia/client/editor/room_maker_mafia.h"

#include <gmock/gmock.h>

#include "client/lobby/lobby.h"
#include "games/mafia/model/descriptor.h"
#include "games/mafia/model/records.h"
#include "platform/ui/file_browser.h"
#include "testing/client/offline_client.h"

namespace pelmix::mafia {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The editor names a role's row by the number of its enum value; tests append /plus or /help to
// reach the row's buttons.
QString RoleRow(Rolls roll) {
    return "scenarioEditor/role:" + QString::number(static_cast<int>(roll));
}

class RoomMakerMafiaTest : public testing::Test {
protected:
    // Sath is indexed by the game's descriptor, so it is grown to hold that index before the level
    // is written.
    RoomMakerMafiaTest() {
        Net_Profile me = OfflineClient::Person("1001", "سارا");
        me.Sath.resize(Descriptor().Index() + 1);
        me.Sath[Descriptor().Index()] = 7;
        App.LogIn(me);
        Maker.Open(RoomMode::Create, "");
    }

    // Takes the sent records out, so that a later check sees only what was sent after this call.
    // When nothing was sent, at(0) throws and the test fails there.
    Net_primaryRoom Confirm() {
        Ui.Click("RoomMakerMafia/confirm");
        const std::vector<Net_primaryRoom> sent = App.TakeSent<Net_primaryRoom>();
        EXPECT_THAT(App.Notice(), HasSubstr("جایگاه ناظر"));
        Ui.Back();
        return sent.at(0);
    }

    // The order of these members matters: the others are built from App, and Maker also from
    // TheLobby and Files, so each must come after what it refers to.
    OfflineClient App;
    Lobby TheLobby{App.Client};
    FileBrowser Files{App.Loop, App.Loop};
    RoomMakerMafia Maker{App.Client, TheLobby, Files};
    ClientWindow Ui{App.Client};
};

TEST_F(RoomMakerMafiaTest, TheRoomRecordCarriesEveryChoice) {
    Ui.SavePicture("mafia-room-maker");
    Ui.Click("chooseScenario");
    Ui.SavePicture("mafia-scenarios");
    Ui.Click("scenario:زودیاک");
    // Card 5 is clicked before card 2, yet the record below lists 2 and then 5: the order of
    // clicks is not kept.
    for (const char* control : {"godfatherRules", "card5", "card2"}) Ui.Click(control);
    Ui.SavePicture("mafia-room-maker-cards");
    for (const char* control : {"capoRules", "colorInquiry", "duelMode", "isPrivate", "hasChat"}) Ui.Click(control);
    Ui.Type("groupName", "شب‌نشینی");
    Maker.SetLevel(10);
    Ui.SavePicture("mafia-room-maker-settings");

    const Net_primaryRoom room = Confirm();
    EXPECT_EQ(room.roomType, "mafia");
    EXPECT_EQ(room.Modir, "1001");
    EXPECT_EQ(room.Roomid.Str().size(), 5u);
    EXPECT_EQ(room.GroupName, "شب‌نشینی");
    EXPECT_EQ(room.MafiaSenario.Name, "زودیاک");
    EXPECT_EQ(room.PlayerGameCapacity, 14);
    // The player's level is 7 and SetLevel was given 10; the record carries 3.
    EXPECT_EQ(room.sath, 3);
    EXPECT_THAT(room.BoolianList, ElementsAre(true, false, true, false, true));
    EXPECT_THAT(room.IntList2, ElementsAre(2, 5));
    // Chat starts switched on, so the click on hasChat turned it off; voice was not touched and
    // stays on.
    EXPECT_TRUE(room.boolian && room.duel && room.privateset && !room.chatset && room.voiceset);

    Maker.Open(RoomMode::Edit, "12345");
    EXPECT_EQ(Maker.property("groupName"), "شب‌نشینی");
    // The panel still holds the earlier choices, so this click turns the rules off, and the cards
    // leave the record with them.
    Ui.Click("godfatherRules");
    const Net_primaryRoom edited = Confirm();
    EXPECT_EQ(edited.Roomid, "12345");
    EXPECT_TRUE(edited.IntList2.empty());
}

TEST_F(RoomMakerMafiaTest, EditingARoomStartsFromItsScenarioAndRules) {
    Ui.Click("chooseScenario");
    Ui.Click("scenario:زودیاک");
    for (const char* control : {"godfatherRules", "card5", "capoRules", "duelMode"}) Ui.Click(control);
    // No server hands the room back here, so the test stores the sent record as the client's
    // current room, from which edit mode reads.
    App.Client.MyRoom.room = Confirm();
    // As after a restart of the app: the panel starts afresh.
    Maker.Open(RoomMode::Create, "");
    EXPECT_EQ(Maker.property("selectedName"), "تفنگدار");
    Ui.Back();

    Maker.Open(RoomMode::Edit, App.Client.MyRoom.room.Roomid.Str());
    EXPECT_EQ(Maker.property("selectedName"), "زودیاک");
    Ui.SavePicture("mafia-room-maker-edit");
    const Net_primaryRoom edited = Confirm();
    EXPECT_EQ(edited.MafiaSenario.Name, "زودیاک");
    // Unlike in the test above, colorInquiry was not clicked, and the fifth flag is false.
    EXPECT_THAT(edited.BoolianList, ElementsAre(true, false, true, false, false));
    EXPECT_THAT(edited.IntList2, ElementsAre(5));
    EXPECT_TRUE(edited.duel);
}

// All nine numbers are written out rather than left as an empty list, which is what the record
// holds when the rules are off.
TEST_F(RoomMakerMafiaTest, WithNoCardChosenAllNineAreInPlay) {
    Ui.Click("godfatherRules");
    EXPECT_EQ(Confirm().IntList2.size(), 9u);
}

TEST_F(RoomMakerMafiaTest, DeletingTheSelectedScenarioSelectsTheFirstLeftOrNone) {
    Maker.Hide();
    // Neither entry has any roles, and both load: the minimum of seven is not applied to the file.
    WriteFileAtomically(App.Client.Config.DataPath / "Mafia/MafiaSenario.txt",
                        R"([{"Name":"first"},{"Name":"second"}])");
    Maker.Open(RoomMode::Create, "");
    Ui.Click("chooseScenario");
    Ui.Click("scenario:second");
    // Choosing a scenario closed the list, so it is opened again to reach the delete button.
    Ui.Click("chooseScenario");
    Ui.Click("scenario:second/delete");
    EXPECT_EQ(Maker.property("selectedName"), "first");
    Ui.Click("scenarios/close");
    EXPECT_EQ(Confirm().MafiaSenario.Name, "first");

    Maker.Open(RoomMode::Create, "");
    Ui.Click("chooseScenario");
    Ui.Click("scenario:first/delete");
    Ui.Click("scenarios/close");
    EXPECT_EQ(Maker.property("selectedName"), "");
    // With no scenario left, confirming gives a notice and sends no record.
    Ui.Click("RoomMakerMafia/confirm");
    EXPECT_EQ(App.Notice(), "Please Select Senario");
    EXPECT_TRUE(App.TakeSent<Net_primaryRoom>().empty());
}

TEST_F(RoomMakerMafiaTest, AComposedScenarioListsItsMafiaFirstAndIsSelected) {
    Ui.Resize(360, 640);
    Ui.Click("newScenario");
    Ui.Type("scenarioEditor/name",
            "سناریوی بسیار بلند شب‌های جمعهٔ بچه‌های محله");
    Ui.Click("scenarioEditor/tab1");
    // 23 doctors and the Godfather make 24, the most a scenario may have. The doctors are added
    // first, so a Godfather at the front shows that the editor sets the order.
    for (int doctor = 0; doctor < 23; ++doctor) Ui.Click(RoleRow(Rolls::Doctor) + "/plus");
    Ui.SavePicture("mafia-editor-small");
    Ui.Click("scenarioEditor/tab0");
    Ui.Click(RoleRow(Rolls::Godfather) + "/plus");
    Ui.Click(RoleRow(Rolls::Godfather) + "/help");
    Ui.SavePicture("mafia-editor-help");
    Ui.Back();
    Ui.Click("preview");
    Ui.SavePicture("mafia-editor-preview");
    Ui.Back();
    Ui.Click("save");
    Ui.SavePicture("mafia-room-maker-small");

    const std::vector<Rolls> rolls = Confirm().MafiaSenario.Rolls;
    ASSERT_EQ(rolls.size(), 24u);
    EXPECT_EQ(rolls.front(), Rolls::Godfather);
}

}  // namespace
}  // namespace pelmix::mafia
