#include "games/cards/shelem/descriptor.h"

#include "games/cards/shelem/records.h"
#include "games/cards/shelem/rules.h"

namespace pelmix::shelem {
namespace {

// The choices follow the joker switch, which is the form's first.
FormControl WinScoreChoice() {
    FormControl score = form::Choice(RoomField::NumDast, "امتیاز برد", form::Numbers(WinScoresWithoutJokers));
    score.ChoicesWithFirstSwitch = form::Numbers(WinScoresWithJokers);
    return score;
}

}  // namespace

const GameDescriptor& Descriptor() {
    using enum RoomField;
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "شلم",
        .Colour = "#b4472c",
        .Icon = "qrc:/qml/Pelmix/Shelem/icon.svg",
        .Seats = SeatCount,
        .FewestPlayers = SeatCount,
        .LeastClientVersion = 308,
        .ChangeGamePlace = 14,
        .RobotRooms = RobotRoomRule{.Robots = SeatCount - 1, .NumDast = 665, .BoolianList = {false, false}},
        // The server's quick match is Hokm's alone; Shelem starts against robots from its tile's menu.
        .QuickStartSeats = 4,
        .Form = RoomFormRow{.Panel = "RoomMakerShelem",
                            .Controls = {form::Switch(BoolianList, "بازی با جوکر"),
                                         form::Switch(BoolianList, "شروع با جوکر"), WinScoreChoice()}},
        .Info = {.Text = "{0}  {1}X  سطح:{2}  جوکر:{3}  شروع با جوکر:{4}",
                 .Values = {{InfoField::NumDast}, {InfoField::Level}, {InfoField::Flag, 0}, {InfoField::Flag, 1}}},
    };
    return game;
}

}  // namespace pelmix::shelem
