#include "games/board/chess/descriptor.h"

#include "games/board/chess/records.h"

namespace pelmix::chess {
namespace {

constexpr int DefaultMinutes = 10;
constexpr int MostMinutes = 120;
constexpr int MostIncrement = 60;

}  // namespace

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "شطرنج",
        .Colour = "#526a8f",
        .Icon = "qrc:/qml/Pelmix/Art/games/chess.svg",
        .Seats = 2,
        .ListsLiveGames = true,
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    return {.Minutes = SettingInRange(room.numdast, 1, MostMinutes, DefaultMinutes),
            .IncrementSeconds = SettingInRange(room.Number, 0, MostIncrement, 0),
            .RandomBackRow = room.boolian};
}

}  // namespace pelmix::chess
