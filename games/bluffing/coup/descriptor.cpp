#include "games/bluffing/coup/descriptor.h"

#include "games/bluffing/coup/records.h"

namespace pelmix::coup {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "کودتا",
        .Colour = "#8e3b46",
        .Icon = "qrc:/qml/Pelmix/Art/games/coup.svg",
        .Seats = 8,
        .FewestPlayers = 2,
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    const std::vector<bool>& flags = room.BoolianList;
    if (flags.size() < 3) return {};
    return {.Plus = flags[0], .Bazras = flags[1], .Anarshist = flags[2]};
}

}  // namespace pelmix::coup
