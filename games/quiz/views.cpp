#include "games/quiz/views.h"

namespace pelmix::quiz {

QuizGame SharedView(const QuizGameData& game) {
    QuizGame view = game;
    view.UsedQuestionID.clear();
    view.Question.reset();
    return view;
}

QuizGame PlayerView(const QuizGameData& game, std::string_view player) {
    QuizGame view = SharedView(game);
    for (QuizGamePlayer& other : view.Players) {
        if (other.Name != player) other.PlayerSelectedID = -1;
    }
    return view;
}

}  // namespace pelmix::quiz
