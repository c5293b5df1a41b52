/*
 * Describes billiard to the rest of the system and turns a room's raw lists into typed settings.
 * The form, the info line and `Settings::Of` meet only by position: `IntList` entry 0 is the turn
 * time, `BoolianList` entries 0 and 1 are pro mode and points. Reordering the switches means
 * changing all three together.
 */
#include "games/billiard/descriptor.h"

#include <algorithm>

#include "games/billiard/records.h"

namespace pelmix::billiard {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "بیلیارد",
        .Colour = "#0e7d5a",
        .Icon = "qrc:/qml/Pelmix/Billiard/icon.svg",
        .Seats = 2,
        .LeastClientVersion = 310,
        .ChangeGamePlace = 20,
        // One robot and a free seat, with the default turn time.
        .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = 7, .IntList = {Settings::DefaultTurnTime}},
        .Form = RoomFormRow{.Panel = "RoomMakerBilliard",
                            .Controls = {form::Slider(IntList, "زمان هر نوبت (ثانیه)", {15, 90, 5},
                                                      Settings::DefaultTurnTime),
                                         form::Switch(BoolianList, "حالت حرفه‌ای"),
                                         form::Switch(BoolianList, "بازی امتیازی")}},
        .Info = {.Text = "{0}  سطح:{1}  زمان:{2}  حرفه ایی:{3}    امتیازی:{4}",
                 .Values = {{InfoField::Level}, {InfoField::Int, 0}, {InfoField::Flag, 0}, {InfoField::Flag, 1}}},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    const bool poolPoints = SettingAt(room.BoolianList, 1, false);
    // The form offers 15 to 90, yet the list is held to wider limits here: 5 becomes 10, 200
    // becomes 120.
    const int turnTime =
        room.IntList.empty() ? DefaultTurnTime : std::clamp(room.IntList[0], ShortestTurnTime, LongestTurnTime);
    return {.TurnTime = turnTime,
            .ProMode = !poolPoints && SettingAt(room.BoolianList, 0, false),
            .PoolPoints = poolPoints};
}

}  // namespace pelmix::billiard
