// The quiz as plain state and the functions that change it. No clock, no network.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "games/quiz/question_bank.h"
#include "games/quiz/records.h"

namespace pelmix::quiz {

// The server's live game: the fields of the view, with the drawn questions and the current one, which no view holds.
using QuizGameData = QuizGame;

inline constexpr int SecondsPerQuestion = 10;

// The requested genres that the bank holds, each once, in their order; `GeneralKnowledge` when none is left.
std::vector<GeneralKnowledgeTopics> FilterGenres(const CSVParser& bank,
                                                 const std::vector<GeneralKnowledgeTopics>& targetGenres);

QuizGameData NewGame(std::string_view roomId, int questionsCount, const std::vector<std::string>& players,
                     std::vector<GeneralKnowledgeTopics> genres);

// A question's number in the bank: its position in its genre, and the genre's position above bit 16.
int GlobalID(int genrePosition, int questionPosition);

// Counts the question and draws one not yet asked; false when none is left.
bool NextQuestion(QuizGameData& game, const CSVParser& bank, Random& random);

QuizGamePlayer* FindPlayer(QuizGameData& game, std::string_view name);

// A player's request while a question is open; false when it changes nothing.
bool Choose(QuizGameData& game, std::string_view player, int option);
// Sets `DeletedOptions` to the lowest-placed wrong options: two of four, else one.
bool DeleteTwo(QuizGameData& game, std::string_view player);
// Sets `AnswerID`.
bool SkipQuestion(QuizGameData& game, std::string_view player);

// Every player has chosen or left.
bool AllAnswered(const QuizGameData& game);
// Adds each player's result for the current question.
void CheckAnswers(QuizGameData& game);

// A player's request by its number: a choice (0 to 3), a lifeline, or nothing; false when it changes nothing.
bool Request(QuizGameData& game, std::string_view player, int request);
// The next question is open to choices.
void OpenQuestion(QuizGameData& game, bool first);
// The question's choices are counted and its answer shown.
void RevealAnswer(QuizGameData& game);
// What a sending showed once is not shown again: a new question's time, the removed options, a skip's answer and the
// round's answer.
void AfterSent(QuizGameData& game);
// The game ends with its winners.
void Finish(QuizGameData& game);
// The count is reached or the chosen genres have nothing left.
bool IsOver(const QuizGameData& game, const CSVParser& bank);
// All with the most correct answers, when that is above none.
std::vector<std::string> Winners(const QuizGameData& game);

}  // namespace pelmix::quiz
