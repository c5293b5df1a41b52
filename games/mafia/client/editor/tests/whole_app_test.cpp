// The editor as a new player meets it, in the whole app against a real server.
#include <gmock/gmock.h>

#include "apps/testbed/test_app.h"
#include "client/core/popups/popups.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;

// The login completes in the background, so it is awaited before the lobby is used.
void OpenCreationPanel(TestPlayer& player) {
    TestApp::Await([&] { return player.Client.ConecctetComplet; }, "the login");
    player.App.Lobby.OpenRoomView("mafia");
    player.Click("createRoom");
}

void Add(TestPlayer& player, std::initializer_list<Rolls> rolls) {
    for (const Rolls roll : rolls) player.Click(QString("scenarioEditor/role:%1/plus").arg(static_cast<int>(roll)));
}

// Hides the notice once it is found, so that the next wait cannot be met by the old one.
void ExpectNotice(TestPlayer& player, const QString& part) {
    player.WaitFor("notice/~" + part);
    player.Client.Pop().TimerWindowse.Hide();
}

// The scenario's name contains the word Version, which must not make its file pass for one of an
// earlier layout.
TEST(MafiaEditorInTheApp, AnOwnScenarioSurvivesARestartAnExportAndAnImport) {
    TestApp app;
    TestPlayer& first = app.Join("سارا");
    OpenCreationPanel(first);
    first.Click("chooseScenario");
    EXPECT_EQ(first.Property("scenarios/list", "count"), 9);
    first.Back();

    first.Click("newScenario");
    first.Type("scenarioEditor/name", "Version 2");
    Add(first, {Godfather, OrdinaryMafia, Nato});
    first.SavePicture("mafia-editor");
    first.Click("scenarioEditor/tab1");
    // Seven roles meet the minimum, but four citizens against three mafia are one too few, so the
    // save is refused. The Sniper added below makes five, and it succeeds.
    Add(first, {OrdinaryCitizen, OrdinaryCitizen, Doctor, Detective});
    first.Click("scenarioEditor/save");
    ExpectNotice(first, "باید دو عدد بیشتر از مافیا باشد");
    Add(first, {Sniper});
    first.Click("scenarioEditor/save");
    EXPECT_EQ(first.TextOf("selected/name"), "Version 2");
    app.Close(first);

    // The same player in a newly opened app: the scenario can now come only from the disk.
    TestPlayer& again = app.Open("سارا");
    OpenCreationPanel(again);
    again.Click("chooseScenario");
    again.Click("export");
    again.App.Files.Open(ToQt(app.Folder.Path().string()));
    again.Click("files/save");
    ExpectNotice(again, "۱۰ سناریو ذخیره شد");
    // Deleted after the export, so that finding it again below proves the import: nine built-ins
    // and this one make ten.
    again.Click("scenario:Version 2/delete");
    EXPECT_EQ(again.Property("scenarios/list", "count"), 9);

    again.Click("import");
    again.App.Files.Open(ToQt((app.Folder / "MyScenarios.scenariolist").string()));
    ExpectNotice(again, "۱۰ سناریو بارگذاری شد");
    again.Click("scenario:Version 2");
    again.Click("RoomMakerMafia/confirm");
    ExpectNotice(again, "جایگاه ناظر");

    again.Click("roles");
    again.WaitFor("people/=پدرخوانده");
    EXPECT_EQ(again.Client.MyRoom.room.MafiaSenario.Name, "Version 2");
    // The eight roles chosen above give a room for ten.
    EXPECT_EQ(again.Client.MyRoom.room.PlayerGameCapacity, 10);
    again.SavePicture("mafia-room-roles");
}

}  // namespace
}  // namespace pelmix::mafia
