// Hosts a quiz in a room on the kit's turn loop, which waits on every player at once: asks the questions, takes the
// choices and lifelines, keeps the time and names the winners.
#pragma once

#include <memory>
#include <optional>

#include "games/kit/server/turn_game.h"
#include "games/quiz/views.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::quiz {

// The table of questions in the quiz's content folder.
inline constexpr char QuestionsFileName[] = "questions.csv";

// Draws from the bank that it reads from its content.
GameServerEntry ServerEntry();

struct QuizTurns {
    static constexpr Hooks Optional{Hook::Advance, Hook::Audience, Hook::OnExit,  Hook::Redeal,
                                    Hook::Told,    Hook::Opening,  Hook::Joining, Hook::Answered};
    struct State {
        QuizGameData Game;
        std::shared_ptr<const CSVParser> Bank;
        UserIds Names;                       // The players, in their order.
        std::optional<QuizGame> LastShared;  // What everybody was sent last, for a spectator who joins.
        bool RoundDone = false;              // All have chosen: the pause that runs ends in the answer.
    };
    using Move = Net_QuizGameData;

    static Duration TurnTime(const State& state) { return std::chrono::seconds(state.Game.AQuizTime); }

    // Without a loaded bank, or with fewer than two seated, the game is cancelled.
    static std::optional<State> Start(const TurnStart& start);
    // The first question, or the end when the bank has none.
    static MoveOutcome Opening(State& state, Random& chance);
    // While a question is open, every player still in the game.
    static UserIds ToMove(const State& state);
    // A choice or a lifeline, which the chooser alone is shown; once all have chosen, the answer.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move);
    static void Told(State& state);
    // The next question, or the end.
    static MoveOutcome Advance(State& state, Random& chance);
    // The question's time is up for all at once.
    static std::optional<Move> IdleMove(const State& state, const std::string& player, Random&);
    // Robots never answer: they wait out the question.
    static std::optional<Duration> RobotDelay(const State&, const std::string&, Random&) { return std::nullopt; }
    static std::optional<Move> RobotMove(const State&, const std::string&, Random&) { return std::nullopt; }
    // A leaver no longer holds the question up; when all have left the game is cancelled.
    static MoveOutcome OnExit(State& state, const std::string& player);
    static const UserIds& Audience(const State& state) { return state.Names; }
    // Everybody is sent the same, without the others' choices while the question is open; the record holds the drawn
    // questions and the current one.
    static AnyRecord View(const State& state, const Viewer& viewer);
    // While a question is open, nobody sees its answer nor the others' choices. The spectators' redeal changes one
    // player's choice; a player's changes every other's and the answer, unless he has just been told it by a skip.
    static bool Redeal(State& state, const std::string& viewer, Random& chance) {
        return RedealHidden(state.Game, viewer, chance);
    }
};

using QuizServer = TurnGame<QuizTurns>;

}  // namespace pelmix::quiz
