/*
 * Describes Coup to the rest of the system and reads the room's options back into Settings. The
 * three switches, the flag numbers of the info line and the indexes in Settings::Of must keep the
 * same order, or a room would play by options other than those it shows.
 */
#include "games/bluffing/coup/descriptor.h"

#include "games/bluffing/coup/records.h"

namespace pelmix::coup {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "کودتا",
        .Colour = "#8e3b46",
        .Icon = "qrc:/qml/Pelmix/Coup/icon.svg",
        .Seats = 8,
        .FewestPlayers = 2,
        .StartButton = [](const ReadySeats& s) { return !s.IsFull() && s.ReadyBetween(2, 8); },
        .ChangeGamePlace = 24,
        .Form =
            RoomFormRow{.Panel = "RoomMakerCoup",
                        .Controls = {form::Switch(BoolianList, "کودتا پلاس"), form::Switch(BoolianList, "نقش بازرس"),
                                     form::Switch(BoolianList, "نقش آنارشیست")}},
        .Info = {.Text = "{0}  سطح:{1}",
                 .Values = {{InfoField::Level}},
                 // The options read by name, and only those that are on.
                 .PartsWhenSet = {{.Text = "  کودتا پلاس", .Value = {InfoField::Flag, 0}},
                                  {.Text = "  نقش بازرس", .Value = {InfoField::Flag, 1}},
                                  {.Text = "  نقش آنارشیست", .Value = {InfoField::Flag, 2}}}},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    const std::vector<bool>& flags = room.BoolianList;
    // A list that is too short turns every option off: two flags, even if both are true, give
    // plain Coup.
    if (flags.size() < 3) return {};
    return {.Plus = flags[0], .Bazras = flags[1], .Anarshist = flags[2]};
}

}  // namespace pelmix::coup
