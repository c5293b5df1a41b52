// Who has the floor ("nobat") and who comes next. The first seat and the direction change from day to day.
#pragma once

#include <functional>

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// Every index of `RollList`, the moderators' too, in today's order.
std::vector<int> GetTurnOrderIndices(const MafiaGame& game);

// These give an empty id when there is nobody.
std::string StartSpeekingFromMe(const MafiaGame& game);
// The first in today's order who may speak and has not yet.
std::string GetNextEligiblePlayerForTurn(const MafiaGame& game);
// The next speaker to show in the running phase.
std::string GetNextPlayerUserIdAfterMe(const MafiaGame& game, const std::string& currentUserId);

// Whether the holder of the floor, or the moderator, can end a turn before its time.
enum class TurnLength { Fixed, CanBeCutShort };

// Gives one player the floor, shows that, and waits his turn out.
Task<> GiveFloor(MafiaContext& ctx, std::string userId, std::string nextPlayer, float seconds, TurnLength length);

// The entry after this one; empty after the last.
std::string NextOf(const UserIds& players, std::size_t index);

// The seats that pass the test, in the order in which they speak today.
UserIds InTurnOrder(const MafiaGame& game, const std::function<bool(const Roll&)>& test);

// Gives the players the floor one after another.
Task<> GiveFloorInTurn(MafiaContext& ctx, UserIds speakers, float seconds, TurnLength length);

}  // namespace pelmix::mafia
