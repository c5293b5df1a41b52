// A player's finished games of the past week, with his win statistics.
#pragma once

#include "server/store/store_state.h"

namespace pelmix::store {

/// Answers the request; a player without games gets no answer. Games `bySides` are counted for each side, the
/// smaller taken for the Mafia.
void GetSavedGameInDb(StoreState& state, Net_GetSavedGame request, bool bySides);

}  // namespace pelmix::store
