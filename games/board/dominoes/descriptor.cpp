/*
 * Builds the one dominoes descriptor on first use and hands out the same object after that, and
 * turns a room's general fields into the settings of a game.
 */
#include "games/board/dominoes/descriptor.h"

#include "games/board/dominoes/rules.h"

namespace pelmix::dominoes {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "دومینو",
        .Colour = "#0f8fb0",
        .Icon = "qrc:/qml/Pelmix/Dominoes/icon.svg",
        .Seats = 2,
        .ChangeGamePlace = 12,
        .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = 100},
        .QuickStartSeats = 2,
        .Form = RoomFormRow{.Panel = "RoomMakerDomino",
                            .Controls = {form::Choice(NumDast, "امتیاز برد", form::Numbers({100, 200})),
                                         form::Switch(Boolian, "بانک")}},
        .Info = {.Text = "{0}  {1}X  سطح:{2}  بانک:{3}",
                 .Values = {{InfoField::NumDast}, {InfoField::Level}, {InfoField::Boolian}}},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    // The namespace is spelled out because inside Settings the bare name TargetScore finds the int
    // member, not the function from the rules.
    return {.TargetScore = dominoes::TargetScore(room.numdast), .Bank = room.boolian};
}

}  // namespace pelmix::dominoes
