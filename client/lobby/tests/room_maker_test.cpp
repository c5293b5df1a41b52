#include "client/lobby/tests/lobby_fixture.h"
#include "protocol/shooter_mode_names.h"
#include "testing/client/form_shape.h"
#include "testing/games/room_shape.h"

namespace pelmix {
namespace {

using testing::ElementsAre;
using RoomMakerTest = LobbyTest;

// A stand-in game's form of one control of each kind: a slider's value is clamped to its range, a choice sends the
// value that its position names, a multiple choice, one bit a position, each chosen value in order, and a list's
// switch its flag.
TEST(RoomForm, EachControlFillsItsField) {
    using enum ControlKind;
    const std::vector<FormChoice> kinds = {{0, "یک"}, {2, "دو"}}, extras = {{2, "الف"}, {4, "ب"}, {8, "پ"}};
    const RoomFormList forms(GameDescriptors(
        {{.Key = "foursome",
          .Seats = 4,
          .Form =
              RoomFormRow{.Controls = {
                              {.Kind = Slider, .Field = RoomField::NumDast, .Initial = 5, .Minimum = 1, .Maximum = 15},
                              {.Kind = Choice, .Field = RoomField::GameType, .Choices = kinds},
                              {.Kind = Switch},
                              {.Kind = Multiple, .Field = RoomField::IntList, .Maximum = 0b111, .Choices = extras},
                              {.Kind = Switch, .Field = RoomField::BoolianList},
                          }}}}));
    const struct {
        std::vector<int> Values;
        const char* Expected;
    } cases[] = {
        {{}, "4 5 0 false 0 [] [n]"},
        {{99, 1, 1, 0b101, 1}, "4 15 0 true 2 [2 8] [y]"},
        {{0, 0, 0, 0b010, 0}, "4 1 0 false 0 [4] [n]"},
    };
    for (const auto& [values, expected] : cases) EXPECT_EQ(FormShape(forms, "foursome", values), expected);
}

TEST(RoomForm, TheLevelSliderSpansUpToThePlayersOwnLevel) {
    const RoomFormList forms(GameDescriptors({{.Key = "foursome", .Seats = 4, .Form = RoomFormRow{}}}));
    RoomForm form(*forms.Find("foursome"));
    for (const auto& [position, level] : {std::pair(1, 0), {10, 3}, {20, 7}}) {
        form.SetLevelPosition(position);
        EXPECT_EQ(form.BuildRoom(7).sath, level);
    }
}

TEST_F(RoomMakerTest, MakesARoomAndKeepsItsValuesForEditing) {
    client.MyProfile.Sath = {38};
    ClientWindow ui(client);
    lobby.RoomCrate("hokm");
    ui.SavePicture("create-hokm");
    ui.ClickAt("control0/slider", {0.5, 0.5});
    ui.Click("control1/switch");
    ui.ClickAt("level/slider", {0.01, 0.5});
    ui.Click("private");
    ui.Click("voice");
    ui.Click("confirm");

    const auto room = OnlySent<Net_primaryRoom>();
    EXPECT_EQ(RoomShape(room), "4 4 0 true 0 [] []");
    EXPECT_TRUE(room.Modir == Me && room.Roomid.size() == 5 && room.Mode == RoomMode::Create && room.sath == 38);
    EXPECT_TRUE(room.privateset && room.chatset && !room.voiceset);
    EXPECT_TRUE(lobby.Room.IsActive());
    EXPECT_THAT(Actions(), ElementsAre()) << "its maker is in the room already";

    Update(Room(room.Roomid, {Member(Me, "سارا")}));
    ui.Click("moderate");
    ui.Click("menu/=ویرایش بازی");
    ui.Click("confirm");
    const auto edited = OnlySent<Net_primaryRoom>();
    EXPECT_TRUE(edited.Mode == RoomMode::Edit && edited.Roomid == room.Roomid && RoomShape(edited) == RoomShape(room));

    ui.Click("moderate");
    ui.Click("menu/=تغییر بازی");
    std::vector<std::string> offered, names;
    for (const PeopleRow& row : client.Pop().People.Rows()) {
        offered.push_back(row.Key);
        names.push_back(row.Name);
    }
    EXPECT_THAT(offered, ElementsAre("hokm", "ludu", "shelem", "mafia", "quiz", "vurovur", shooterroom::GameKey));
    EXPECT_EQ(names.at(5), "فاتحان") << "the list's own name, where it differs from the tile's";
    ui.SavePicture("room-change-game");
    ui.Click("people/row:shelem/button0");
    ui.Click("control2/tab1");
    ui.Click("control0/switch");
    ui.SavePicture("create-shelem");
    ui.Click("confirm");
    const auto changed = OnlySent<Net_primaryRoom>();
    EXPECT_TRUE(changed.Mode == RoomMode::ChangeType && changed.Roomid == room.Roomid && changed.numdast == 800);
    EXPECT_THAT(Actions(), ElementsAre()) << "none of these panels leaves the room";
}

TEST_F(RoomMakerTest, AQuizNeedsATopic) {
    ClientWindow ui(client);
    ui.Resize(360, 640);
    lobby.RoomCrate("quiz");
    ASSERT_TRUE(ui.ComesToRest());
    ui.Click("confirm");
    EXPECT_EQ(app.Notice(), "موضوع را انتخاب کنید");
    EXPECT_FALSE(lobby.Room.IsActive());
    // It stands over the panel's heading, and so leaves the topics that it asks for to be tapped.
    ASSERT_TRUE(ui.ComesToRest());
    for (const char* topic : {"chip0", "chip3", "chip6"})
        EXPECT_FALSE(ui.SceneRect("notice/toast").intersects(ui.SceneRect(topic))) << topic;
    app.Loop.Advance(6s);

    ui.Click("chip6");
    ui.Click("chip1");
    ui.SavePicture("create-quiz-small");
    ui.Click("confirm");
    EXPECT_THAT(OnlySent<Net_primaryRoom>().GenerList,
                ElementsAre(GeneralKnowledgeTopics::History, GeneralKnowledgeTopics::Sports));
}

TEST_F(RoomMakerTest, EveryFormOpensExceptZodyaks) {
    ClientWindow ui(client);
    for (const RoomFormLayout& layout : lobby.MakeRoom.Panel().Forms().All()) {
        lobby.RoomCrate(std::string(layout.RoomType));
        ASSERT_EQ(lobby.MakeRoom.Panel().IsActive(), layout.RoomType != "zodyak");
        if (!layout.Controls.empty() && layout.RoomType != "zodyak") ui.WaitFor("control0");
        lobby.MakeRoom.Panel().Hide();
    }
}

TEST_F(RoomMakerTest, EditingAShooterRoomStartsFromItsMatchSettings) {
    struct : IShooterRoomConfigPanel {
        void Open(ZorvRoomConfig& config, int) override { config.goal = 50; }
        void CloseImmediate() override {}
    } configPanel;
    RoomRecord room = Room("7", {Member(Me, "سارا")}, shooterroom::GameKey, 10);
    room.room.ZorvConfig = {.mapName = "Harbour", .maxPlayers = 2};
    Enter(room);

    RoomMaker& panel = lobby.MakeRoom.Panel();
    panel.SetConfigPanel(configPanel);
    lobby.Room.Moderation()->EditGame();
    // The form's row names the map and mode that the room is made with.
    EXPECT_EQ(panel.GameSettingsShown().toStdString(), "Harbour · " + std::string(ShooterModeShownName("TDM")));
    panel.OpenGameSettings();
    panel.sendformake();
    const ZorvRoomConfig sent = OnlySent<Net_primaryRoom>().ZorvConfig.value();
    EXPECT_TRUE(sent.mapName == "Harbour" && sent.goal == 50 && sent.maxPlayers == 10);
}

}  // namespace
}  // namespace pelmix
