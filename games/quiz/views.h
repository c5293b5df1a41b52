// What each viewer is shown of a quiz. The current question's answer and the players' choices pass through here.
#pragma once

#include <string>
#include <string_view>

#include "games/quiz/rules.h"

namespace pelmix::quiz {

// The view that everybody is sent: without the drawn questions and the current one.
QuizGame SharedView(const QuizGameData& game);
// The view that one player alone is sent while the question is open: nobody else's choice shows (nobody's for the
// spectators' empty player).
QuizGame PlayerView(const QuizGameData& game, std::string_view player);
// What a viewer is sent now: while a question is open, his own view (the spectators' for an empty player); once its
// answer is sent, or between questions, the shared one.
QuizGame ViewNow(const QuizGameData& game, std::string_view player);
// What the harness changes of what a viewer (none for the spectators) may not see: while a question is open, one
// player's choice for the spectators; every other's and the answer for a player, unless a skip has just told him it.
// False when nothing is hidden from him.
bool RedealHidden(QuizGameData& game, const std::string& viewer, Random& chance);

}  // namespace pelmix::quiz
