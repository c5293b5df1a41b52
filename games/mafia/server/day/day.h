// The day's phases and their actions: talk, challenges, vote, defence, removal, testament and the game query.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

// The first phase of a game that opens by day.
Task<> WelcomeAndStartDay1(MafiaContext& ctx);
// The day's talk, from the first player who has not spoken yet.
Task<> ChangeNobat(MafiaContext& ctx);
void ProcessChaneNobatToNextPlayer(MafiaContext& ctx, Move& move);

// A challenge gives another player the floor, out of turn.
void ProcessRequestChallenge(MafiaContext& ctx, Move& move);
void ProcessGetChallenge(MafiaContext& ctx, Move& move);
void ProcessGiveSuperChallenge(MafiaContext& ctx, Move& move);

// Ends the talk and starts the vote, or what takes its place today.
void FinishDayAndGoToVoting(MafiaContext& ctx);
Task<> VotingTime(MafiaContext& ctx);
bool PlayerCanComeToVotting(const MafiaGame& game, const std::string& userId);
void ProcessVot(MafiaContext& ctx, Move& move);
void ProcessVotSystem2(MafiaContext& ctx, Move& move);
void ProcessDisableVote(MafiaContext& ctx, Move& move);
// Tells a voter whom Natasha silenced that he has no vote; true when it did.
bool RefuseSilencedVoter(MafiaContext& ctx, const Roll& voter);

Task<> ChangeNobatInDefence(MafiaContext& ctx, UserIds defenders);
Task<> ChangeNobatForRemovePlayer(MafiaContext& ctx, UserIds defenders);
void ProcessRemovePlayerVot(MafiaContext& ctx, Move& move);

inline constexpr const char* SherlockIsSafeNotice = "شرلوک فقط از روز سه به بعد کشته میشود.";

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
// Offers the leaving player a final card ("cart"); true when it keeps him in the game.
Task<bool> OfferFinalCart(MafiaContext& ctx, const Roll& leaving);
void ProcessUsedFinalCart(MafiaContext& ctx, Move& move);
void ProcessSendTargetOfFinalCart(MafiaContext& ctx, Move& move);

// The morning's window in which the players may ask who is out of the game.
Task<> GetGameQuery(MafiaContext& ctx);
void ProcessRequestGameQuery(MafiaContext& ctx, Move& move);
void ProcessBulletproofGameQuery(MafiaContext& ctx, Move& move);

}  // namespace pelmix::mafia
