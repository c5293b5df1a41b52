/*
 * Describes AirSoccer to the rest of the system and reads a room's settings back out of its
 * generic fields. The two halves must agree on the layout of IntList: shoots first, then passes,
 * as the robot room and the info line also have it.
 */
#include "games/board/airsoccer/descriptor.h"

#include <algorithm>

#include "games/board/airsoccer/records.h"

namespace pelmix::airsoccer {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built once, on the first call, so the reference handed out stays valid for the rest of the
    // program.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "فوتبال",
        .Colour = "#56a832",
        .Icon = "qrc:/qml/Pelmix/AirSoccer/icon.svg",
        .Seats = 4,
        // Two or four: one or two a side.
        .FewestPlayers = 2,
        .EvenTeamsUpTo = 4,
        .StartButton = [](const ReadySeats& s) { return s.EvenTeamsUpTo(4); },
        .LeastClientVersion = 292,
        .ChangeGamePlace = 23,
        // Its settings written out, so that the room's info line shows what is played.
        .RobotRooms = RobotRoomRule{.Robots = 1,
                                    .NumDast = Settings::DefaultGoals,
                                    .IntList = {Settings::DefaultShoots, Settings::DefaultPasses}},
        .Form = RoomFormRow{.Panel = "RoomMakerAirSoccer",
                            .Controls = {form::Slider(NumDast, "تعداد گل برای برد", {1, Settings::MostGoals},
                                                      Settings::DefaultGoals),
                                         form::Slider(IntList, "شوت در هر نوبت", {1, 3}, Settings::DefaultShoots),
                                         form::Slider(IntList, "پاس در هر نوبت", {0, Settings::MostPasses},
                                                      Settings::DefaultPasses),
                                         form::Friendly()}},
        .Info = {.Text = "{0}  گل:{1}  شوت:{2}  پاس:{3}",
                 .Values = {{InfoField::NumDast}, {InfoField::Int, 0}, {InfoField::Int, 1}}},
    };
    return game;
}

// Whatever the room holds, the result lies in range: a numdast of 0 gives 3 goals and 25 gives 10.
// An IntList of {9, -2} gives 5 shoots, 0 passes and Hard. Each entry has its own size check, so a
// short list loses only the entries it lacks.
Settings Settings::Of(const Net_primaryRoom& room) {
    const std::vector<int>& list = room.IntList;
    return {
        .GoalsToWin = room.numdast < 1 ? DefaultGoals : std::min(room.numdast, MostGoals),
        .ShootsPerTurn = list.empty() ? DefaultShoots : std::clamp(list[0], 1, MostShoots),
        .MaxPasses = list.size() < 2 ? DefaultPasses : std::clamp(list[1], 0, MostPasses),
        .Difficulty = list.size() < 3 ? BotDifficulty::Hard : static_cast<BotDifficulty>(std::clamp(list[2], 0, 2)),
    };
}

}  // namespace pelmix::airsoccer
