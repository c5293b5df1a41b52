/*
 * Describes Hokm to the rest of the system, from its seats and room form to its place in lists,
 * and reads a room's record into Settings. The form's controls and Settings::Of deal with the same
 * two fields, numdast and boolian.
 */
#include "games/cards/hokm/descriptor.h"

#include "games/cards/hokm/records.h"
#include "games/cards/hokm/rules.h"

namespace pelmix::hokm {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call and kept, so every caller shares one unchanging object.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "حکم",
        .Colour = "#1f9d6b",
        .Icon = "qrc:/qml/Pelmix/Hokm/icon.svg",
        .Seats = SeatCount,
        .FewestPlayers = SeatCount,
        .ChangeGamePlace = 0,
        .RobotRooms = RobotRoomRule{.Robots = SeatCount - 1, .NumDast = DefaultPointsToWin},
        .QuickMatch = true,
        .Form = RoomFormRow{.Panel = "MakeHokmRoom",
                            .Controls = {form::Slider(NumDast, "تعداد دست برای برد", {1, Settings::MostPointsToWin},
                                                      DefaultPointsToWin),
                                         form::Switch(Boolian, "سرس و نرس")}},
        .Info = {.Text = "{0}  {1}X  سطح:{2}  سرس نرس:{3}",
                 .Values = {{InfoField::NumDast}, {InfoField::Level}, {InfoField::Boolian}}},
        .NewcomerPlace = 3,
        .StoredFavouritePlace = 1,
        .RobotFavouritePlace = 5,
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    // The bounds repeat those of the form's slider. The upper one is shared as MostPointsToWin,
    // but the 1 is written in both places and must change in both.
    return {.PointsToWin = SettingInRange(room.numdast, 1, MostPointsToWin, DefaultPointsToWin),
            .NoTrumps = room.boolian};
}

}  // namespace pelmix::hokm
