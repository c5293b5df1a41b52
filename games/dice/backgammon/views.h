// What each viewer of a backgammon match is shown: the whole board, mirrored for Black so that every player sees
// himself as White, moving from 0 toward 23.
#pragma once

#include <string>

#include "games/dice/backgammon/rules.h"

namespace pelmix::backgammon {

// The record of `action` for this seat, with the time left before a surrender unlocks.
Net_BackgammonData SeatRecord(const Match& match, const std::string& roomId, int seat, ServerAction action,
                              float surrenderLeft);

}  // namespace pelmix::backgammon
