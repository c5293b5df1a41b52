// A game's type with a place of its own in a profile's levels, for the tests of a level read at a game's place.
#pragma once

#include <algorithm>
#include <stdexcept>

#include "protocol/game_types.h"

namespace pelmix {

/// The stand-ins' keys are in no table of types, so they all read the first place of a profile's levels, which every
/// unknown key shares. This is the first type of the table whose levels are read at a place of its own past the first,
/// whichever game the list of games puts there.
inline const GameTypeInfo& PlacedType() {
    const std::span<const GameTypeInfo> types = GameTypes();
    const auto placed = std::ranges::find_if(types, [](const GameTypeInfo& type) {
        return type.Index > 0 && StaticProfileManager::GetLevelIndex(type.Key) == type.Index;
    });
    if (placed == types.end()) throw std::logic_error("no type has a place of its own");
    return *placed;
}

}  // namespace pelmix
