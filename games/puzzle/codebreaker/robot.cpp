/*
 * Guesses by elimination over a list of codes that the constructor fills and Learn shrinks.
 * ChooseBestGuess changes nothing, so Learn has to follow each of the robot's own guesses; without
 * it the robot would repeat its opening.
 */
#include "games/puzzle/codebreaker/robot.h"

#include <algorithm>
#include <climits>
#include <map>

#include "games/puzzle/codebreaker/rules.h"
#include "platform/async/random.h"

namespace pelmix::codebreaker {
namespace {

// MinimaxGuess compares every pair: 100 candidates take 10,000 CountPins calls, the full list of
// 1,680 would take about 2.8 million.
constexpr size_t MinimaxUpTo = 100;

}  // namespace

CodeBreakerRobot::CodeBreakerRobot() {
    constexpr int Colours = std::size(AllColors);
    for (int a = 0; a < Colours; ++a)
        for (int b = 0; b < Colours; ++b)
            for (int c = 0; c < Colours; ++c)
                for (int d = 0; d < Colours; ++d) {
                    // Leaves 8 * 7 * 6 * 5 = 1,680 codes.
                    if (a == b || a == c || a == d || b == c || b == d || c == d) continue;
                    allPossibleCodes.push_back({AllColors[a], AllColors[b], AllColors[c], AllColors[d]});
                }
}

Code CodeBreakerRobot::ChooseBestGuess(Random& random) const {
    if (aiHistory == 0) return {AllColors[0], AllColors[1], AllColors[2], AllColors[3]};
    if (allPossibleCodes.size() == 1) return allPossibleCodes[0];
    // Reached if the pins learnt fit no listed code; the robot still has a guess to send.
    if (allPossibleCodes.empty()) return GenerateUniqueColors(random);
    if (allPossibleCodes.size() <= MinimaxUpTo) return MinimaxGuess(allPossibleCodes);
    return random.Pick(allPossibleCodes);
}

void CodeBreakerRobot::Learn(const Code& guess, const Code& pins) {
    ++aiHistory;
    // Pins arrive shuffled, so only their counts tell anything: N, B, W, B becomes {2, 1}.
    const std::pair<int, int> answer{int(std::ranges::count(pins, BlackPin)), int(std::ranges::count(pins, WhitePin))};
    std::erase_if(allPossibleCodes, [&](const Code& code) { return CountPins(guess, code) != answer; });
}

Code MinimaxGuess(const std::vector<Code>& candidates) {
    const Code* best = &candidates.front();
    int bestScore = INT_MAX;
    for (const Code& guess : candidates) {
        std::map<std::pair<int, int>, int> groups;
        int score = 0;
        // The increment yields the group's new size, so the running maximum ends as the largest
        // group: five candidates split 3, 1, 1 score 3.
        for (const Code& code : candidates) score = std::max(score, ++groups[CountPins(guess, code)]);
        if (score < bestScore) {
            best = &guess;
            bestScore = score;
        }
    }
    return *best;
}

}  // namespace pelmix::codebreaker
