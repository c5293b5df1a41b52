// The windows in which the mayor, the judge ("ghazi") or the General may overrule the day's vote.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

// After the defence; goes on to the removal vote on the defenders unless the mayor decides otherwise.
Task<> WakeUpMaylor(MafiaContext& ctx, UserIds defenders);
void ProcessCancelVotting(MafiaContext& ctx, Move& move);
void ProcessDirectionalRemovePlayer(MafiaContext& ctx, Move& move);

// After the removal vote; goes on to the testament of the condemned player unless a judge objects.
Task<> WakeUpGhazi(MafiaContext& ctx, std::string condemnedId, UserIds judges);

// From day 3 on a living General takes the place of the vote.
bool ActiveGeneralAbility(const MafiaGame& game);
Task<> WakeupGeneral(MafiaContext& ctx);
void ProcessSendTargetOfGeneral(MafiaContext& ctx, Move& move);

}  // namespace pelmix::mafia
