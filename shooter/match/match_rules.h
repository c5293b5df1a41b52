// The match's rules that need neither the network nor the scene: the goal of a room, the length of its rounds, who
// leads, and the rules by which an elimination round counts its deaths and ends.
#pragma once

#include <cstdint>

#include "shooter/core/game_data.h"
#include "shooter/core/properties.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

// What a round lasts when neither the room nor its mode says: ten minutes.
inline constexpr int32_t DefaultRoundSeconds = 600;
// A round shorter than this is a mistake of the room's, not a choice.
inline constexpr int32_t ShortestRoundSeconds = 30;
// The goal of a room whose mode has no goal options.
inline constexpr int32_t DefaultMatchGoal = 100;

// One rule for every mode: the room's "rG" when it is at least 1, else the mode's first goal option.
int32_t ResolveMatchGoal(const PropertyTable* roomProperties, const GameModeSettings* mode);
// The round's seconds from the room's "rTr": a value of 29 or less takes the mode's first time limit (at least 30),
// or ten minutes without one.
int32_t ResolveRoundDuration(const PropertyTable* roomProperties, const GameModeSettings* mode);
// Whether "rTr" needs that correction.
bool IsShortRoundDuration(const PropertyTable* roomProperties);

// The team with the higher score; None on a tie.
Team LeadingTeam(int32_t team1Score, int32_t team2Score);
// Whether either score has reached a goal of at least 1.
bool IsGoalReached(int32_t team1Score, int32_t team2Score, int32_t goal);

enum class DeathGate { Apply = 0, NotPlaying = 1, StaleRound = 2, Duplicate = 3 };

// Elimination's rules over plain counts.
struct zv_EliminationRoundLogic {
    static DeathGate EvaluateDeath(bool initialized, bool isPlaying, bool roundFinishInProgress, int32_t deathRound,
                                   int32_t currentRound, bool alreadyCounted);
    // Over as soon as a team has nobody left, both at once included (nobody wins that one).
    static bool IsRoundOver(int32_t team1Alive, int32_t team2Alive);
    static Team GetRoundWinner(int32_t team1Alive, int32_t team2Alive);
    static bool IsMatchOver(int32_t team1Score, int32_t team2Score, int32_t winGoal);
    static Team GetMatchWinner(int32_t team1Score, int32_t team2Score) { return LeadingTeam(team1Score, team2Score); }
};

}  // namespace pelmix::shooter
