/*
 * Describes the game to the rest of the system in one constant record and turns a stored room into
 * typed settings. The slider and the clamp in the rules take their limits from the same two
 * constants.
 */
#include "games/board/dots/descriptor.h"

#include "games/board/dots/rules.h"

namespace pelmix::dots {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "نقطه خط",
        .Colour = "#cf5bb4",
        .Icon = "qrc:/qml/Pelmix/Dots/icon.svg",
        .Seats = 2,
        .ChangeGamePlace = 7,
        .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = 4, .HighestNumDast = 6},
        .QuickStartSeats = 2,
        .Form = RoomFormRow{.Panel = "RoomMakerDot",
                            .Controls = {form::Slider(NumDast, "خانه‌های هر ضلع",
                                                      {MinSquares, MaxSquares}, 5)}},
        .Info = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{InfoField::NumDast}, {InfoField::Level}}},
    };
    return game;
}

// Clamped rather than refused: a stored 0 gives 4 boxes a side, and 12 gives 9.
Settings Settings::Of(const Net_primaryRoom& room) {
    return {.Squares = GridSize(room.numdast)};
}

}  // namespace pelmix::dots
