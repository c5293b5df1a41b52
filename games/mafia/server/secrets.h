// Which parts of an action are hidden from whom.
#pragma once

#include <optional>

#include "games/mafia/model/game.h"

namespace pelmix::mafia {

// A moderator, or a member of the Mafia who knows his team: the thief works alone. Null is a spectator.
bool SharesMafiaSecrets(const Roll* viewer);

// The action as this viewer may see it, or nothing when he is not to hear of it. Null is a spectator.
std::optional<MiniMafiaAction> AsSeenBy(const MafiaGame& game, const Roll* viewer, MiniMafiaAction action);

}  // namespace pelmix::mafia
