/*
 * Reads quiz questions from CSV text and keeps them grouped by genre, each with its options
 * shuffled and the index of the right one. `Load` goes through the file and `LoadFromText` takes
 * the text directly; both end in `ParseCSV`, which skips incomplete rows instead of failing. The
 * order of the options comes from the caller's `Random`, so the same seed and text give the same
 * bank.
 */
#include "games/quiz/question_bank.h"

#include <algorithm>
#include <map>

#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"

namespace pelmix::quiz {
namespace {

// Takes all quotes off both ends and leaves those inside; a field of nothing but quotes becomes
// empty.
std::string StripQuotes(std::string_view field) {
    const std::size_t first = field.find_first_not_of('"');
    if (first == std::string_view::npos) return {};
    return std::string(field.substr(first, field.find_last_not_of('"') - first + 1));
}

}  // namespace

std::shared_ptr<const CSVParser> CSVParser::Load(const std::filesystem::path& file, Random& random) {
    auto bank = std::make_shared<CSVParser>();
    // A missing file leaves the path empty, so `LoadData` logs an error and the caller gets an
    // empty bank with `IsDataLoaded` unset, not a null pointer.
    if (std::filesystem::exists(file)) bank->csvFile = file;
    bank->LoadData(random);
    return bank;
}

void CSVParser::LoadData(Random& random) {
    const std::optional<std::string> text = csvFile.empty() ? std::nullopt : ReadFile(csvFile);
    if (!text) {
        Log::Error("CSV file is not assigned!");
        return;
    }
    ParseCSV(*text, random);
    // Set once text has been parsed, even if no row of it gave a question.
    IsDataLoaded = true;
    Log::Info("CSV parsed successfully! Total genres: {0}, Total questions: {1}", Genres.size(),
              GetTotalQuestionCount());
}

void CSVParser::LoadFromText(std::string_view csvText, Random& random) {
    ParseCSV(csvText, random);
    IsDataLoaded = true;
}

void CSVParser::ParseCSV(std::string_view csvText, Random& random) {
    // A new parse replaces the earlier questions instead of adding to them.
    Genres.clear();
    std::vector<std::string> lines = Split(csvText, "\n");
    std::erase_if(lines, [](const std::string& line) { return IsBlank(line); });
    // The first line that is not blank is the header, so a bank needs at least two; the loop below
    // starts at 1 to pass over it.
    if (lines.size() < 2) return;

    int count = 0;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string> fields = SplitCSVLine(lines[n]);
        // The columns are category, number, question, answer and three wrong options. The number
        // is never read, and columns past the seventh are ignored.
        if (fields.size() < 7) continue;
        const std::string question = Trim(fields[2]);
        const std::string answer = Trim(fields[3]);
        if (IsBlank(question) || IsBlank(answer)) continue;
        std::vector<std::string> options{answer};
        for (std::size_t f = 4; f < 7; ++f) {
            // Blank wrong options are dropped, so "History,2,q2,a,b,," gives a question with the
            // two options a and b.
            if (std::string option = Trim(fields[f]); !IsBlank(option)) options.push_back(std::move(option));
        }
        if (options.size() < 2) continue;
        // The index is found after the shuffle, and before the options are moved into the question
        // below.
        const int correct = RandomizeOptions(options, answer, random);

        const GeneralKnowledgeTopics genre = MapCategoryToGenre(Trim(fields[0]));
        auto entry = std::ranges::find(Genres, genre, &QuestionGenre::GenreName);
        // Inserting can move the whole list, so the iterator is taken anew from `insert`.
        if (entry == Genres.end()) entry = Genres.insert(Genres.end(), QuestionGenre{.GenreName = genre});
        entry->Questions.push_back({.Question = question, .Options = std::move(options), .CorrectAnswerID = correct});
        ++count;
    }
    Log::Info("Loaded {0} questions in {1} genres.", count, Genres.size());
    for (const QuestionGenre& genre : Genres) {
        Log::Info("  - {0}: {1} questions", EnumName(genre.GenreName), genre.Questions.size());
    }
}

int CSVParser::GetTotalQuestionCount() const {
    int total = 0;
    for (const QuestionGenre& genre : Genres) total += static_cast<int>(genre.Questions.size());
    return total;
}

int CSVParser::GetQuestionCountByGenre(GeneralKnowledgeTopics genre) const {
    const int index = GetGenreIndex(genre);
    // A genre without questions has no entry, and its index of -1 must not reach the list.
    return index < 0 ? 0 : static_cast<int>(Genres[index].Questions.size());
}

int CSVParser::GetGenreIndex(GeneralKnowledgeTopics genre) const {
    const auto entry = std::ranges::find(Genres, genre, &QuestionGenre::GenreName);
    return entry == Genres.end() ? -1 : static_cast<int>(entry - Genres.begin());
}

std::vector<std::string> CSVParser::SplitCSVLine(std::string_view line) {
    // A comma splits when an even number of quotes follows it up to the end of the line.
    int quotesAfter = static_cast<int>(std::ranges::count(line, '"'));
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') --quotesAfter;
        if (line[i] == ',' && quotesAfter % 2 == 0) {
            fields.push_back(StripQuotes(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    // No comma ends the last field, so it is added here; a line that ends in a comma gets an empty
    // one.
    fields.push_back(StripQuotes(line.substr(start)));
    return fields;
}

int CSVParser::RandomizeOptions(std::vector<std::string>& options, std::string_view correctAnswer, Random& random) {
    std::vector<std::string> shuffled = options;
    for (int n = static_cast<int>(shuffled.size()); n > 1;) {
        // `k` runs from 0 to n - 1 and is drawn before `n` goes down, so the last open place may
        // also keep its own option. Four options take three swaps.
        const int k = random.Next(0, n);
        --n;
        std::swap(shuffled[n], shuffled[k]);
    }
    options = std::move(shuffled);
    // The answer is found by its text: if a wrong option reads the same, the first of the two
    // counts. From `ParseCSV` the answer is always among the options, so -1 does not arise there.
    const auto found = std::ranges::find(options, correctAnswer);
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

GeneralKnowledgeTopics CSVParser::MapCategoryToGenre(std::string_view categoryCode) {
    using enum GeneralKnowledgeTopics;
    static const std::map<std::string_view, GeneralKnowledgeTopics> codes{
        {"General", GeneralKnowledge},
        {"History", History},
        {"Entertainment", Entertainment},
        {"Geography", Geography},
        {"ScienceAndTechnology", ScienceAndTechnology},
        {"ArtAndLiterature", ArtAndLiterature},
        {"Sport", Sports}};
    const auto code = codes.find(categoryCode);
    // The match is exact, capitals included, and an unknown category goes to general knowledge, so
    // its question is kept. "Sports" would end there too, since the code is "Sport".
    return code == codes.end() ? GeneralKnowledge : code->second;
}

}  // namespace pelmix::quiz
