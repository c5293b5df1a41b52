/*
 * Works out a room's goal and round length from its properties, falling back to the mode's options
 * and then to fixed defaults, and decides scores and elimination rounds. The functions keep no
 * state, so results depend only on the arguments.
 */
#include "shooter/match/match_rules.h"

#include <algorithm>

#include "shooter/net/keys.h"

namespace pelmix::shooter {

int32_t ResolveMatchGoal(const PropertyTable* roomProperties, const GameModeSettings* mode) {
    // A missing table or key reads as 0 and falls through: with a first option of 50 the goal is
    // 50, with no usable option 100.
    const int32_t roomGoal = roomProperties ? roomProperties->ReadInt32(Keys::RoomGoal, 0) : 0;
    if (roomGoal >= 1) return roomGoal;
    if (mode && !mode->GameGoalsOptions.empty() && mode->GameGoalsOptions.front() >= 1) {
        return mode->GameGoalsOptions.front();
    }
    return DefaultMatchGoal;
}

bool IsShortRoundDuration(const PropertyTable* roomProperties) {
    return !roomProperties || roomProperties->ReadInt32(Keys::TimeRoomKey, 0) < ShortestRoundSeconds;
}

int32_t ResolveRoundDuration(const PropertyTable* roomProperties, const GameModeSettings* mode) {
    // A null table counts as short, so the pointer is used here only when it exists. A room value
    // of 20 with a first limit of 10 gives 30.
    if (!IsShortRoundDuration(roomProperties)) return roomProperties->ReadInt32(Keys::TimeRoomKey, 0);
    if (!mode || mode->timeLimits.empty()) return DefaultRoundSeconds;
    return std::max(mode->timeLimits.front(), ShortestRoundSeconds);
}

Team LeadingTeam(int32_t team1Score, int32_t team2Score) {
    if (team1Score > team2Score) return Team::Team1;
    if (team2Score > team1Score) return Team::Team2;
    return Team::None;
}

bool IsGoalReached(int32_t team1Score, int32_t team2Score, int32_t goal) {
    return goal >= 1 && (team1Score >= goal || team2Score >= goal);
}

DeathGate zv_EliminationRoundLogic::EvaluateDeath(bool initialized, bool isPlaying, bool roundFinishInProgress,
                                                  int32_t deathRound, int32_t currentRound, bool alreadyCounted) {
    // The order decides the answer: an already counted death from an old round reports StaleRound,
    // not Duplicate.
    if (!initialized || !isPlaying || roundFinishInProgress) return DeathGate::NotPlaying;
    if (deathRound != currentRound) return DeathGate::StaleRound;
    if (alreadyCounted) return DeathGate::Duplicate;
    return DeathGate::Apply;
}

bool zv_EliminationRoundLogic::IsRoundOver(int32_t team1Alive, int32_t team2Alive) {
    return team1Alive < 1 || team2Alive < 1;
}

Team zv_EliminationRoundLogic::GetRoundWinner(int32_t team1Alive, int32_t team2Alive) {
    if (team1Alive >= 1 && team2Alive < 1) return Team::Team1;
    if (team2Alive >= 1 && team1Alive < 1) return Team::Team2;
    return Team::None;
}

bool zv_EliminationRoundLogic::IsMatchOver(int32_t team1Score, int32_t team2Score, int32_t winGoal) {
    return IsGoalReached(team1Score, team2Score, winGoal);
}

}  // namespace pelmix::shooter
