// Hearts as every part of the system knows it, and the settings of a room of Hearts.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::hearts {

const GameDescriptor& Descriptor();

struct Settings {
    int TargetPoints;  // From `numdast`: a total that ends the game.

    static constexpr int DefaultTargetPoints = 105;
    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::hearts
