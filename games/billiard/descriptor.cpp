#include "games/billiard/descriptor.h"

#include <algorithm>

#include "games/billiard/records.h"

namespace pelmix::billiard {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "بیلیارد",
        .Colour = "#0e7d5a",
        .Icon = "qrc:/qml/Pelmix/Art/games/billiard.svg",
        .Seats = 2,
        .LeastClientVersion = 310,
        // No robot rooms until the game has a table: a player could not sit down in one.
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    const bool poolPoints = SettingAt(room.BoolianList, 1, false);
    const int turnTime =
        room.IntList.empty() ? DefaultTurnTime : std::clamp(room.IntList[0], ShortestTurnTime, LongestTurnTime);
    return {.TurnTime = turnTime,
            .ProMode = !poolPoints && SettingAt(room.BoolianList, 0, false),
            .PoolPoints = poolPoints};
}

}  // namespace pelmix::billiard
