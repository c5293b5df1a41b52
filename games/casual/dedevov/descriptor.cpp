/*
 * Describes Dedevov to the rest of the system and reads a room's call interval. The descriptor is
 * built once, on the first call, and the same object is returned ever after.
 */
#include "games/casual/dedevov/descriptor.h"

#include "games/casual/dedevov/records.h"

namespace pelmix::dedevov {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "دبرنا",
        .Colour = "#e07a3a",
        .Icon = "qrc:/qml/Pelmix/Dedevov/icon.svg",
        .Seats = 10,
        .FewestPlayers = 2,
        .StartButton = [](const ReadySeats& s) { return s.Ready() >= 2; },
        .ChangeGamePlace = 13,
        .RobotRooms = RobotRoomRule{.Robots = 6, .NumDast = 7},
        .QuickStartSeats = 4,
        .Form = RoomFormRow{.Panel = "RoomMakerDebarna",
                            .Controls = {form::Slider(NumDast, "فاصلهٔ اعلام عددها (ثانیه)", {7, 15}, 10)}},
        .Info = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{InfoField::NumDast}, {InfoField::Level}}},
    };
    return game;
}

// A `numdast` of 12 is kept, while 20 gives 10. The form's slider repeats these limits as
// literals, so change both together.
Settings Settings::Of(const Net_primaryRoom& room) {
    return {.Speed = SettingInRange(room.numdast, FastestSpeed, SlowestSpeed, DefaultSpeed)};
}

}  // namespace pelmix::dedevov
