/*
 * Chooses one move by scoring the candidates that the rules allow. ChooseMove walks the allowed
 * dice and the checkers, has EvaluateMove weigh each landing and draws among the equal best. The
 * scoring reads the board as it stands before the move, so the moving checker still counts on its
 * origin and turn.Dice still holds the die in use.
 */
#include "games/dice/backgammon/robot.h"

#include <algorithm>

namespace pelmix::backgammon {
namespace {

int Count(const Positions& checkers, int point) {
    return static_cast<int>(std::ranges::count(checkers, point));
}

bool OnBoard(int point) {
    return point >= 0 && point <= 23;
}

// A point of the mover with at least this many checkers.
bool Holds(const Turn& turn, int point, int least) {
    return OnBoard(point) && Count(turn.Own, point) >= least;
}

}  // namespace

// Adds up the enemy-held points ahead of the checker, from where the other side comes: 2 for each
// within six steps, 1 for each up to twelve. White on 10 with Black on 12 and 18 gives 2 + 1 = 3.
int CalculateBlotRisk(const Turn& turn, int position) {
    int risk = 0;
    for (int k = 1; k <= 12; ++k) {
        const int point = turn.White ? position + k : position - k;
        if (OnBoard(point) && Count(turn.Other, point) > 0) risk += k <= 6 ? 2 : 1;
    }
    // A checker on the bar enters in this home, so it threatens a lone checker there too.
    if (Count(turn.Other, Bar) > 0 && InHome(position, turn.White)) risk += 3;
    return risk;
}

float EvaluateMove(const Turn& turn, int checker, int destination, bool hit) {
    const bool white = turn.White;
    const int from = turn.Own[checker];
    float score = 0;
    if (from == Bar) score += 300;
    if (destination == BorneOff) score += 150;
    if (hit && !InHome(destination, white)) score += 80 + 60 + 2 * (white ? destination : 23 - destination);
    // A checker that hits at home may move on over the board only by another hit. With a second
    // die left and no further lone checker in reach, it may have to stay, hence 95 and not 120.
    if (hit && InHome(destination, white)) {
        score += 80 + 40;
        if (turn.Dice.size() >= 2) {
            const bool hitsAgain = std::ranges::any_of(turn.Dice, [&](int die) {
                const int next = white ? destination + die : destination - die;
                return OnBoard(next) && Count(turn.Other, next) == 1;
            });
            if (!hitsAgain) score -= 25;
        }
    }
    const bool onBoard = OnBoard(destination);
    if (onBoard && Count(turn.Own, destination) == 1) {
        score += 50;
        for (int neighbour : {destination - 1, destination + 1})
            if (Holds(turn, neighbour, 2)) score += 25;
        // The new point counts as 1 and the held points on both sides join it; a run of three adds
        // 45.
        int run = 1;
        for (int i = 1; i <= 5 && Holds(turn, destination - i, 2); ++i) ++run;
        for (int i = 1; i <= 5 && Holds(turn, destination + i, 2); ++i) ++run;
        if (run >= 3) score += 15.0f * static_cast<float>(run);
    }
    // Rescuing a lone checker pays more the more exposed it was: risk 3 gives 60.
    if (OnBoard(from) && Count(turn.Own, from) == 1 &&
        (destination == BorneOff || (onBoard && Count(turn.Own, destination) > 0)))
        score += 10.0f * static_cast<float>(CalculateBlotRisk(turn, from)) + 30;
    // Landing alone costs by the same risk: 3 takes off 65. A hit is left out, since its point
    // holds an enemy checker.
    if (onBoard && Count(turn.Own, destination) == 0 && Count(turn.Other, destination) == 0) {
        score -= 15.0f * static_cast<float>(CalculateBlotRisk(turn, destination)) + 20;
        if (InHome(destination, !white)) score -= 10;
    }
    if (onBoard) {
        // Counted in the mover's own direction, with the highest weight for back checkers: Black
        // from 20 to 16 starts at 3, reaches 7 and scores 10.5.
        const int start = from == Bar ? 0 : (white ? from : 23 - from);
        const float to = static_cast<float>(white ? destination : 23 - destination);
        score += to * (start <= 5 ? 1.5f : start <= 11 ? 1.0f : 0.5f);
    }
    if (InHome(destination, white)) {
        bool allHome = true;
        for (int i = 0; i < Checkers; ++i) {
            const int position = i == checker ? destination : turn.Own[i];
            allHome = allHome && (position == BorneOff || InHome(position, white));
        }
        if (allHome) score += 20;
    }
    if (OnBoard(from)) {
        // Counts blocked points directly ahead of the origin; three or more in a row make leaving
        // worth 40.
        int blocks = 0;
        for (int i = 1;; ++i) {
            const int point = white ? from + i : from - i;
            if (!OnBoard(point) || Count(turn.Other, point) < 2) break;
            ++blocks;
        }
        if (blocks >= 3) score += 40;
    }
    return score;
}

std::optional<RobotMove> ChooseMove(Turn& turn, Random& chance) {
    struct Candidate {
        RobotMove Move;
        float Score;
        bool KeepsBoth;
    };
    if (turn.Dice.empty()) return std::nullopt;
    std::vector<Candidate> candidates;
    for (int die : AllowedDices(turn)) {
        for (int checker = 0; checker < Checkers; ++checker) {
            if (turn.Own[checker] == BorneOff) continue;
            const std::optional<Landing> landing = CheckMove(turn, checker, die);
            if (!landing || !IsMoveAllowedByRule(turn, checker, die)) continue;
            float score = EvaluateMove(turn, checker, landing->Destination, landing->Hit);
            const bool keepsBoth = CanUseBothDicesIfMoveFirst(turn, checker, die);
            if (keepsBoth) score += 50;
            candidates.push_back({{checker, die}, score, keepsBoth});
        }
    }
    if (candidates.empty()) return std::nullopt;
    // Moves that keep both dice playable shut out the rest, however high the others score.
    std::vector<Candidate> pool;
    std::ranges::copy_if(candidates, std::back_inserter(pool), &Candidate::KeepsBoth);
    if (pool.empty()) pool = candidates;
    const float best = std::ranges::max(pool, {}, &Candidate::Score).Score;
    std::erase_if(pool, [&](const Candidate& candidate) { return candidate.Score != best; });
    RobotMove move = pool[static_cast<size_t>(chance.Next(0, static_cast<int>(pool.size())))].Move;
    // Of the checkers on one point, the top of the stack moves: the one put there last.
    const int position = turn.Own[move.Checker];
    // Legality does not change with the swap, since the rules look at a checker's place and not
    // its index.
    if (OnBoard(position))
        for (int i = Checkers - 1; i >= 0; --i)
            if (turn.Own[i] == position) {
                move.Checker = i;
                break;
            }
    return move;
}

}  // namespace pelmix::backgammon
