// Where the night, the moderator, the abilities and the scenarios enter the day's phases.
#pragma once

#include <string>

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// The first phase of a game that opens by day.
Task<> WelcomeAndStartDay1(MafiaContext& ctx);
// The day's talk, from the first player who has not spoken yet.
Task<> ChangeNobat(MafiaContext& ctx);
// Every index of `RollList`, in the order in which the seats speak today.
std::vector<int> GetTurnOrderIndices(const MafiaGame& game);
// The day's first speaker; empty when nobody can speak.
std::string StartSpeekingFromMe(const MafiaGame& game);
// The next speaker to show in the running phase; empty when there is none.
std::string GetNextPlayerUserIdAfterMe(const MafiaGame& game, const std::string& currentUserId);

// The day's ordinary vote.
Task<> VotingTime(MafiaContext& ctx);
Task<> ChangeNobatInDefence(MafiaContext& ctx, UserIds defenders);
// The removal vote on the players who stood in defence.
Task<> ChangeNobatForRemovePlayer(MafiaContext& ctx, UserIds defenders);

// How a player leaves by day.
struct Removal {
    std::string playerUserId;
    bool killedWithRiflemanShot = false;  // by a shot or a duel, not by a vote: his side is announced
    bool isSendedFromMaylor = false;      // the night follows, even if the day has had no vote
    bool ForceKill = false;               // no shield and no sacrifice saves him
    std::string accompanyingPlayerId;     // leaves with him
};

// The testament ("vasiat"): decides whether the player really leaves, lets him speak, and carries out his death.
Task<> PlayVasiat(MafiaContext& ctx, Removal removal);

// The morning's window for asking the game query; it goes on with `FinishMorning`.
Task<> GetGameQuery(MafiaContext& ctx);

}  // namespace pelmix::mafia
