// The quiz's questions, grouped by genre, read once when the server starts and only read after that.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "games/quiz/records.h"
#include "platform/async/random.h"

namespace pelmix::quiz {

struct QuestionGenre {
    GeneralKnowledgeTopics GenreName = GeneralKnowledgeTopics::GeneralKnowledge;
    std::vector<AQuestion> Questions;  // In table order.
};

class CSVParser {
public:
    // The table: a header line, then one question a line (category, number, question, answer, three wrong answers).
    std::filesystem::path csvFile;
    // In the order in which the table first uses each genre; one entry a genre.
    std::vector<QuestionGenre> Genres;
    bool IsDataLoaded = false;

    // The bank of the table in `file`, not loaded when the file is missing.
    static std::shared_ptr<const CSVParser> Load(const std::filesystem::path& file, Random& random);

    void LoadData(Random& random);
    void LoadFromText(std::string_view csvText, Random& random);
    void ParseCSV(std::string_view csvText, Random& random);

    int GetTotalQuestionCount() const;
    int GetQuestionCountByGenre(GeneralKnowledgeTopics genre) const;
    // The position of the first genre with that value, -1 when none.
    int GetGenreIndex(GeneralKnowledgeTopics genre) const;

    // The fields of one line: commas inside double quotes do not split, and quotes at either end of a field go.
    static std::vector<std::string> SplitCSVLine(std::string_view line);
    // Shuffles `options` and gives the index of the first entry equal to `correctAnswer`.
    static int RandomizeOptions(std::vector<std::string>& options, std::string_view correctAnswer, Random& random);
    static GeneralKnowledgeTopics MapCategoryToGenre(std::string_view categoryCode);
};

}  // namespace pelmix::quiz
