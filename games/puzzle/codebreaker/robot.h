// The code-breaker's robot. It keeps the codes that fit every answer it has had to its own guesses, opens with the
// palette's first four colours, then plays minimax while few codes remain and a random one of them while many do.
#pragma once

#include "games/puzzle/codebreaker/records.h"

namespace pelmix {
class Random;
}

namespace pelmix::codebreaker {

class CodeBreakerRobot {
public:
    CodeBreakerRobot();

    Code ChooseBestGuess(Random& random) const;
    // Keeps the codes that would have given these pins to this guess.
    void Learn(const Code& guess, const Code& pins);

    const std::vector<Code>& Candidates() const { return allPossibleCodes; }

private:
    std::vector<Code> allPossibleCodes;  // In the order they were made.
    int aiHistory = 0;                   // Guesses answered so far.
};

// The candidate whose largest group of equal answers is smallest, the earliest on a tie.
Code MinimaxGuess(const std::vector<Code>& candidates);

}  // namespace pelmix::codebreaker
