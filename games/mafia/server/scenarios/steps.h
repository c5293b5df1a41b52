// The steps that the scenarios' phases are put together from.
#pragma once

#include <functional>

#include "games/mafia/server/day/turn_order.h"

namespace pelmix::mafia {

// Gives each voter a turn to vote on those who stand trial; `onSilence` casts the vote of one who lets it pass.
Task<> PollVoters(MafiaContext& ctx, UserIds voters, TurnLength length, std::function<void(const Roll&)> onSilence);

// One round of an election: each living candidate votes in his turn. Gives the living candidates with the most votes,
// and none when nobody voted for any of them.
Task<UserIds> RunBallot(MafiaContext& ctx, UserIds candidates);

// Falls back from an election to the day's ordinary vote, which must not see its counts.
void StartOrdinaryVote(MafiaContext& ctx);

// Ends a trial: the testament of the loser or, when there is none, the tie's sound and the day's talk.
Task<> PassVerdict(MafiaContext& ctx, std::string loserId, float tieSeconds);

// How long a duel or the triple's vote waits before its verdict, and after a tie.
inline constexpr float BeforeVerdictSeconds = 2;
inline constexpr float AfterTieSeconds = 3;

}  // namespace pelmix::mafia
