// Counts the positions that a game's rules reach in so many moves, and checks them against a table of known counts;
// a wrong count points at a wrong move long before a player finds it.
//
// The rules are any type with
//     using State = …; using Move = …;
//     std::vector<Move> Moves(const State&) const;    // none once the game is over
//     State Play(const State&, const Move&) const;
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelmix::board {

template <class Rules>
std::uint64_t CountPositions(const Rules& rules, const typename Rules::State& state, int depth) {
    if (depth <= 0) return 1;
    const auto moves = rules.Moves(state);
    if (depth == 1) return moves.size();
    std::uint64_t count = 0;
    for (const auto& move : moves) count += CountPositions(rules, rules.Play(state, move), depth - 1);
    return count;
}

template <class State>
struct PositionCase {
    std::string Name;
    State Start;
    int Depth = 1;
    std::uint64_t Expected = 0;
};

// One line for each case whose count differs: "opening, 3 moves: 504 positions, not 505".
template <class Rules>
std::vector<std::string> CheckPositionCounts(const Rules& rules,
                                             const std::vector<PositionCase<typename Rules::State>>& cases) {
    std::vector<std::string> wrong;
    for (const auto& test : cases) {
        const std::uint64_t counted = CountPositions(rules, test.Start, test.Depth);
        if (counted == test.Expected) continue;
        wrong.push_back(test.Name + ", " + std::to_string(test.Depth) + " moves: " + std::to_string(counted) +
                        " positions, not " + std::to_string(test.Expected));
    }
    return wrong;
}

}  // namespace pelmix::board
