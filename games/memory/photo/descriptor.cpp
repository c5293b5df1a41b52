/*
 * Describes photo pairs to the rest of the system and reduces a room's record to the settings the
 * game needs.
 */
#include "games/memory/photo/descriptor.h"

#include "games/memory/photo/records.h"

namespace pelmix::photo {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "حدس تصویر",
        .Colour = "#2f9fe0",
        .Icon = "qrc:/qml/Pelmix/Photo/icon.svg",
        .Seats = 2,
        .ChangeGamePlace = 2,
        .RobotRooms = RobotRoomRule{.Robots = 1},
        .QuickStartSeats = 2,
        .Form = RoomFormRow{.Panel = "MakePhotoRoom",
                            .Controls = {form::Choice(NumDast, "تعداد تصویرها", form::Numbers({20, 30}))}},
        .Info = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{InfoField::NumDast}, {InfoField::Level}}},
        .StoredFavouritePlace = 3,
        .RobotFavouritePlace = 3,
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    // Anything but 20 falls back to 30: a room with 25, or with 0, gets 30 cards.
    return {.Cards = room.numdast == 20 ? 20 : 30};
}

}  // namespace pelmix::photo
