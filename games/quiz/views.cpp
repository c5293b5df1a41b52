/*
 * Cuts the server's full quiz state down to what one viewer may see. ViewNow picks between the two
 * views by whether the question is open, and RedealHidden alters the state itself under that same
 * condition, so the two must change together.
 */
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
        // A hidden choice looks the same as one not made.
        if (other.Name != player) other.PlayerSelectedID = -1;
    }
    return view;
}

QuizGame ViewNow(const QuizGameData& game, std::string_view player) {
    return game.CanGetAnswer && !game.AnswerSended ? PlayerView(game, player) : SharedView(game);
}

bool RedealHidden(QuizGameData& game, const std::string& viewer, Random& chance) {
    // Once the answer is sent, everybody sees it and the choices.
    if (!game.CanGetAnswer || game.AnswerSended) return false;
    if (viewer.empty()) {
        QuizGamePlayer& player = chance.Pick(game.Players);
        if (player.PlayerSelectedID == -1) return false;
        // Stays within 0 to 3 and always differs: 3 becomes 0.
        player.PlayerSelectedID = (player.PlayerSelectedID + 1) % 4;
        return true;
    }
    for (QuizGamePlayer& player : game.Players) {
        if (player.Name != viewer && player.PlayerSelectedID != -1)
            player.PlayerSelectedID = (player.PlayerSelectedID + 1) % 4;
    }
    // After a skip the view carries the answer, so it must not move. The check for options keeps
    // the remainder from dividing by zero.
    if (game.Question && !game.Skip && !game.Question->Options.empty()) {
        game.Question->CorrectAnswerID = (game.Question->CorrectAnswerID + 1) % std::ssize(game.Question->Options);
    }
    return true;
}

}  // namespace pelmix::quiz
