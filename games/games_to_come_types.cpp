// The places that profiles keep for the games still to come (their rooms are in games_to_come.cpp), and the
// game whose level ranks a game's players where it is another's.
#include "games/action/divoruzi/records.h"
#include "games/games_to_come_keys.h"
#include "protocol/game_types.h"

namespace pelmix {

std::span<const GameTypeInfo> UnbuiltGameTypes() {
    static constexpr GameTypeInfo Types[] = {
        {.Key = to_come::Godfather, .Index = 19},
        {.Key = to_come::Zodyak, .Index = 20},
    };
    return Types;
}

// The tank's players are ranked by DivOruzi's level.
std::span<const GameTypeInfo> RankedByOtherGames() {
    static constexpr GameTypeInfo Types[] = {{.Key = to_come::Tank, .LevelOf = divoruzi::GameKey}};
    return Types;
}

}  // namespace pelmix
