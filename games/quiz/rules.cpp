/*
 * Moves one `QuizGameData` through its rounds, in place. A round is `NextQuestion`,
 * `OpenQuestion`, any number of `Request` calls, then `RevealAnswer`; `AfterSent` has to follow a
 * sending, or its one-time flags would show up in the next. `CanGetAnswer` is the gate: requests
 * change nothing while it is off. `UsedQuestionID` remembers the draws, which lets both
 * `NextQuestion` and `IsOver` tell when the chosen genres run dry.
 */
#include "games/quiz/rules.h"

#include <algorithm>

namespace pelmix::quiz {
namespace {

const AQuestion* Current(const QuizGameData& game) {
    return game.Question ? &*game.Question : nullptr;
}

bool OwnsGenre(const CSVParser& bank, GeneralKnowledgeTopics genre) {
    return bank.GetQuestionCountByGenre(genre) > 0;
}

int CorrectCount(const QuizGamePlayer& player) {
    return static_cast<int>(std::ranges::count(player.CorrectAnswers, true));
}

}  // namespace

std::vector<GeneralKnowledgeTopics> FilterGenres(const CSVParser& bank,
                                                 const std::vector<GeneralKnowledgeTopics>& targetGenres) {
    std::vector<GeneralKnowledgeTopics> genres;
    for (const GeneralKnowledgeTopics genre : targetGenres) {
        // Duplicates have to go: `IsOver` adds up the questions genre by genre, so a genre listed
        // twice would count double, and `NextQuestion` would put its questions among the
        // candidates twice.
        if (OwnsGenre(bank, genre) && std::ranges::find(genres, genre) == genres.end()) genres.push_back(genre);
    }
    // The fallback is added without asking the bank; if that genre has no questions either,
    // `NextQuestion` finds no candidates and returns false.
    if (genres.empty()) genres.push_back(GeneralKnowledgeTopics::GeneralKnowledge);
    return genres;
}

QuizGameData NewGame(std::string_view roomId, int questionsCount, const std::vector<std::string>& players,
                     std::vector<GeneralKnowledgeTopics> genres) {
    QuizGameData game{.TargetGeners = std::move(genres),
                      .RoomID = roomId,
                      .QuestionsCount = questionsCount,
                      .AQuizTime = SecondsPerQuestion};
    for (const std::string& player : players) game.Players.push_back({.Name = player});
    return game;
}

// Genre 2 and question 5 give 2 * 65536 + 5 = 131077. Numbers stay distinct as long as positions
// within a genre are below 65536.
int GlobalID(int genrePosition, int questionPosition) {
    return questionPosition | (genrePosition << 16);
}

bool NextQuestion(QuizGameData& game, const CSVParser& bank, Random& random) {
    // Raised before the draw, so a failed draw leaves it ahead of the size of `UsedQuestionID`;
    // the server's `Ending` reads that gap as the end.
    ++game.ActiveQuestionNumber;
    std::vector<std::pair<int, const AQuestion*>> candidates;
    for (const GeneralKnowledgeTopics genre : game.TargetGeners) {
        const int genrePosition = bank.GetGenreIndex(genre);
        if (genrePosition < 0) continue;
        const std::vector<AQuestion>& questions = bank.Genres[genrePosition].Questions;
        for (int n = 0; n < std::ssize(questions); ++n) {
            const int id = GlobalID(genrePosition, n);
            if (std::ranges::find(game.UsedQuestionID, id) == game.UsedQuestionID.end())
                candidates.emplace_back(id, &questions[n]);
        }
    }
    if (candidates.empty()) return false;

    const auto& [id, question] = candidates[random.Next(0, static_cast<int>(candidates.size()))];
    game.UsedQuestionID.push_back(id);
    game.Question = *question;
    game.QuestionText = question->Question;
    // Every position is written, or a two-option question would still show options 2 and 3 of the
    // one before it.
    for (std::size_t i = 0; i < game.Options.size(); ++i) {
        game.Options[i] = i < question->Options.size() ? Text(question->Options[i]) : Text(EmptyOption);
    }
    // Clears the last round's choices; otherwise `Choose` would refuse those who chose then, and
    // `AllAnswered` would count them as done.
    for (QuizGamePlayer& player : game.Players) player.PlayerSelectedID = -1;
    return true;
}

QuizGamePlayer* FindPlayer(QuizGameData& game, std::string_view name) {
    const auto found =
        std::ranges::find_if(game.Players, [&](const QuizGamePlayer& player) { return player.Name.Str() == name; });
    return found == game.Players.end() ? nullptr : &*found;
}

bool Choose(QuizGameData& game, std::string_view player, int option) {
    QuizGamePlayer* chooser = FindPlayer(game, player);
    if (!game.CanGetAnswer || !chooser || chooser->PlayerSelectedID != -1 || option < 0 || option > 3) return false;
    chooser->PlayerSelectedID = option;
    return true;
}

bool DeleteTwo(QuizGameData& game, std::string_view player) {
    QuizGamePlayer* asker = FindPlayer(game, player);
    const AQuestion* question = Current(game);
    if (!game.CanGetAnswer || !asker || asker->DeleteOption <= 0 || !question) return false;
    // Taken only after every check, so a refused request costs the player nothing.
    --asker->DeleteOption;
    // With four options and the answer at 1, options 0 and 2 go; with three and the answer at 0,
    // only option 1 goes.
    const int removed = question->Options.size() > 3 ? 2 : 1;
    game.DeletedOptions.clear();
    for (int i = 0; i < std::ssize(question->Options) && std::ssize(game.DeletedOptions) < removed; ++i) {
        if (i != question->CorrectAnswerID) game.DeletedOptions.push_back(i);
    }
    return true;
}

bool SkipQuestion(QuizGameData& game, std::string_view player) {
    QuizGamePlayer* asker = FindPlayer(game, player);
    const AQuestion* question = Current(game);
    if (!game.CanGetAnswer || !asker || asker->Skip <= 0 || !question) return false;
    --asker->Skip;
    // Shows the answer without choosing it: `PlayerSelectedID` is untouched, so `AllAnswered`
    // still waits for the player.
    game.AnswerID = question->CorrectAnswerID;
    return true;
}

bool AllAnswered(const QuizGameData& game) {
    return std::ranges::all_of(
        game.Players, [](const QuizGamePlayer& player) { return player.Exit || player.PlayerSelectedID != -1; });
}

void CheckAnswers(QuizGameData& game) {
    const AQuestion* question = Current(game);
    if (!question) return;
    for (QuizGamePlayer& player : game.Players) {
        // Those who left get an entry as well, which keeps the list at one per closed round. An
        // unanswered question is -1, no option's position, and counts as wrong.
        player.CorrectAnswers.push_back(player.PlayerSelectedID == question->CorrectAnswerID);
    }
}

bool IsOver(const QuizGameData& game, const CSVParser& bank) {
    int supply = 0;
    for (const GeneralKnowledgeTopics genre : game.TargetGeners) supply += bank.GetQuestionCountByGenre(genre);
    return game.ActiveQuestionNumber >= game.QuestionsCount || std::ssize(game.UsedQuestionID) >= supply;
}

std::vector<std::string> Winners(const QuizGameData& game) {
    int best = 0;
    for (const QuizGamePlayer& player : game.Players) best = std::max(best, CorrectCount(player));
    std::vector<std::string> winners;
    // Without this, a game in which nobody scored would name everybody, as all would equal the
    // best of 0. With counts 3, 5 and 5 the last two win together.
    if (best == 0) return winners;
    for (const QuizGamePlayer& player : game.Players) {
        if (CorrectCount(player) == best) winners.push_back(player.Name);
    }
    return winners;
}

bool Request(QuizGameData& game, std::string_view player, int request) {
    if (request >= 0 && request <= 3) return Choose(game, player, request);
    if (request == DeleteTwoRequest) {
        if (!DeleteTwo(game, player)) return false;
        game.DeleteTwoOptions = true;
        return true;
    }
    if (request != SkipRequest || !SkipQuestion(game, player)) return false;
    game.Skip = true;
    return true;
}

void OpenQuestion(QuizGameData& game, bool first) {
    game.NewTime = true;
    game.FirstSend = first;
    game.CanGetAnswer = true;
}

void RevealAnswer(QuizGameData& game) {
    CheckAnswers(game);
    game.AnswerSended = true;
    game.Answer = game.Question ? game.Question->CorrectAnswerID : -1;
}

void AfterSent(QuizGameData& game) {
    game.NewTime = false;
    game.FirstSend = false;
    if (game.DeleteTwoOptions) {
        game.DeleteTwoOptions = false;
        game.DeletedOptions.clear();
    }
    if (game.Skip) {
        game.Skip = false;
        game.AnswerID = -1;
    }
    // Requests stay closed from here until the next `OpenQuestion`.
    if (game.AnswerSended) {
        game.AnswerSended = false;
        game.CanGetAnswer = false;
        game.Answer = -1;
    }
}

void Finish(QuizGameData& game) {
    game.WinPlayerName = Winners(game);
    game.EndGame = true;
    game.NewTime = false;
    game.CanGetAnswer = false;
}

}  // namespace pelmix::quiz
