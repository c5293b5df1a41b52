// A game whose rules list a hook that they misspell: the turn loop refuses to build it. The test of that name builds
// this file and passes only on the loop's own message.
#include "games/kit/server/tests/misspelt/misspelt_turns.h"

namespace pelmix {

// The game as a room would hold it.
[[maybe_unused]] constexpr std::size_t Held = sizeof(TurnGame<MisspeltTurns>);

}  // namespace pelmix
