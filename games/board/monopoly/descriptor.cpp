/*
 * Describes Monopoly to the rest of the system, from its seats and start rule to its room form,
 * and turns a room's IntList into the settings of a game. The form's sliders stand in the order in
 * which Settings::Of reads the list: start balance, target, rounds.
 */
#include "games/board/monopoly/descriptor.h"

#include "games/board/monopoly/records.h"

namespace pelmix::monopoly {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built once, at the first call; later calls return the same object.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "مونوپولی",
        .Colour = "#2f9e6b",
        .Icon = "qrc:/qml/Pelmix/Monopoly/icon.svg",
        .Seats = 4,
        .FewestPlayers = 2,
        .StartButton = [](const ReadySeats& s) { return s.Ready() >= 2; },
        .LeastClientVersion = 290,
        .ChangeGamePlace = 26,
        .RobotRooms = RobotRoomRule{.Robots = 3, .NumDast = 7, .IntList = {1000, 5000, 500}},
        .Form =
            RoomFormRow{.Panel = "RoomMakerMonopoly",
                        .Controls = {form::Slider(IntList, "پول آغاز بازی", {500, 3000, 100}, 1000),
                                     form::Slider(IntList, "دارایی لازم برای برد", {3000, 20000, 500}, 10000),
                                     // 0 is a game without a round limit.
                                     form::Slider(IntList, "تعداد دور (۰: بی‌پایان)", {0, 50, 1}, 0),
                                     form::Friendly()}},
        .Info = {.Text = "{0}  شروع:{1}  هدف:{2}  دور:{3}",
                 .Values = {{InfoField::Int, 0}, {InfoField::Int, 1}, {InfoField::Int, 2}}},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    Settings settings;
    // A short list keeps the defaults for what it lacks: {500, 3000} gives a balance of 500, a
    // target of 3000 and Rounds of -1.
    const std::vector<int>& list = room.IntList;
    if (list.size() > 0) settings.StartBalance = list[0];
    if (list.size() > 1) settings.TargetNetWorth = list[1];
    // The panel can send 0 for no limit; a limit below one round would end the game before anyone played.
    if (list.size() > 2) settings.Rounds = list[2] >= 1 ? list[2] : -1;
    return settings;
}

}  // namespace pelmix::monopoly
