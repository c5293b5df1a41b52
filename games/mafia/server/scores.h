// The points by which a player's performance score (`PScore`) moves. It is shown at the end and rates nobody.
#pragma once

#include "games/mafia/model/roll.h"

namespace pelmix::mafia {

inline constexpr int CorrectVotScore = 2;
inline constexpr int IncorrectVotScore = -2;
inline constexpr int CorrentRemoveVotScore = 4;
inline constexpr int InCorrectRemoveVotScore = -4;
inline constexpr int CorrectRedGreenTargetScore = 1;
inline constexpr int IncorrectRedGreenTargetScore = -1;
inline constexpr int CorrectShot_RealGun = 2;
inline constexpr int CorrectShot_FakeGun = 1;
inline constexpr int InCorrectShot_FakeGun = -1;
inline constexpr int CorrectUseAbility = 2;
inline constexpr int InCorrectUseAbility = -2;

inline void ScoreAbility(Roll& user, bool wasCorrect) {
    user.PScore += wasCorrect ? CorrectUseAbility : InCorrectUseAbility;
}

}  // namespace pelmix::mafia
