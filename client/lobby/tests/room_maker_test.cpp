#include "testing/client/form_shape.h"
#include "testing/client/lobby_fixture.h"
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
    // In the second row 99 is clamped to 15, position 1 of the choice sends 2, and the bits of
    // 0b101 stand for positions 0 and 2, which send 2 and 8. In the third, 0 rises to the minimum
    // of 1 and 0b010 sends 4 alone. With no values given, the slider keeps its Initial of 5.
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
    // The player's level, 7, is given only when the room is built, so a position is a share of it
    // and not a level: 1 sends 0, 20 sends all 7, and 10 falls on 3.
    for (const auto& [position, level] : {std::pair(1, 0), {10, 3}, {20, 7}}) {
        form.SetLevelPosition(position);
        EXPECT_EQ(form.BuildRoom(7).sath, level);
    }
}

TEST_F(RoomMakerTest, MakesARoomAndKeepsItsValuesForEditing) {
    client.MyProfile.Sath = {38};
    ClientWindow ui(client);
    lobby.RoomCrate("foursome");
    ui.SavePicture("create-foursome");
    ui.ClickAt("control0/slider", {0.5, 0.5});
    ui.Click("control1/switch");
    // The click lands at the left end, yet the room below asks for 38, the player's whole level:
    // this slider is highest on the left.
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

    // Until here the client knows the room from its own request; this update lists the maker as a
    // member before his menu is opened.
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
    EXPECT_THAT(offered, ElementsAre("foursome", "pairs", "scored", "hidden", "renamed"));
    EXPECT_EQ(names.at(4), "سپاه‌ها") << "the list's own name, where it differs from the tile's";
    ui.SavePicture("room-change-game");
    ui.Click("people/row:scored/button0");
    ui.Click("control2/tab1");
    ui.Click("control0/switch");
    ui.SavePicture("create-scored");
    ui.Click("confirm");
    const auto changed = OnlySent<Net_primaryRoom>();
    EXPECT_TRUE(changed.Mode == RoomMode::ChangeType && changed.Roomid == room.Roomid && changed.numdast == 800);
    EXPECT_THAT(Actions(), ElementsAre()) << "none of these panels leaves the room";
}

// A game still to come may keep a form whose rooms are not offered yet.
TEST_F(RoomMakerTest, EveryFormOpensButThoseWhoseRoomsAreNotOffered) {
    ClientWindow ui(client);
    for (const RoomFormLayout& layout : lobby.MakeRoom.Panel().Forms().All()) {
        // Null means that the game is not one still to come, which counts as offered.
        const GameDescriptor* toCome = client.DescribeGameToCome(layout.RoomType);
        const bool offered = !toCome || toCome->RoomsOffered;
        lobby.RoomCrate(std::string(layout.RoomType));
        ASSERT_EQ(lobby.MakeRoom.Panel().IsActive(), offered) << layout.RoomType;
        if (!layout.Controls.empty() && offered) ui.WaitFor("control0");
        // A form left open would make the next IsActive true even for a game whose form was
        // refused.
        lobby.MakeRoom.Panel().Hide();
    }
}

}  // namespace
}  // namespace pelmix
