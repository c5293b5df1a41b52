// Fills the seats, and the marks on them, from the stored state.
#pragma once

#include "games/mafia/client/controller/table_context.h"

namespace pelmix::mafia {

// A player sits on the near seat with the others in their order after him; a moderator and a spectator have no seat.
void InitializeProfile(TableContext& ctx, Times previousPhase);

// Sets the seat's count, and hangs the rope or the coffin on it once the count is enough.
void SetVotes(TableState& table, ProfileShower& seat, int count);

}  // namespace pelmix::mafia
