/*
 * Feeds small tables to the question bank and checks what it keeps: how a line is split, which
 * rows become questions, how options are shuffled and how genres are grouped and filtered. Most
 * tests go through Parse, which loads text from memory; one loads the real question file. The
 * shuffle moves the options, so the tests look for the right answer through CorrectAnswerID or
 * compare options in any order.
 */
#include "games/quiz/question_bank.h"

#include <gmock/gmock.h>

#include "games/quiz/rules.h"

namespace pelmix::quiz {
namespace {

using enum GeneralKnowledgeTopics;
using testing::ElementsAre, testing::IsEmpty, testing::UnorderedElementsAre;

constexpr char Header[] = "category,number,question,answer,wrong1,wrong2,wrong3\n";

// Puts the heading line before the rows, as the loader does not count the first line as a
// question. The fixed seed makes each run shuffle alike.
CSVParser Parse(std::string_view rows) {
    CSVParser bank;
    Random chance(3);
    bank.LoadFromText(std::string(Header) + std::string(rows), chance);
    return bank;
}

TEST(QuestionBank, ReadsTheFieldsOfEachLineAndSkipsThoseThatFailTheChecks) {
    const CSVParser bank = Parse(
        "History,1,q1,a,b,c,d\n"
        "History,2,six fields,a,b,c\n"  // too short
        "History,3,nine,a,b,c,d,x,y\n"  // fields after the seventh are not read
        "History,4,  ,a,b,c,d\n"        // no question
        "History,5,alone,a,,,\n"        // one option
        "History,6,three,a,b,,d\r\n"    // a blank wrong answer; the line ends in a carriage return
        "\n   \n");
    ASSERT_EQ(bank.Genres.size(), 1u);
    const std::vector<AQuestion>& questions = bank.Genres[0].Questions;
    // The first, third and sixth rows are kept, in the order of the file.
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[1].Question, "nine");
    EXPECT_THAT(questions[1].Options, UnorderedElementsAre("a", "b", "c", "d"));
    // The blank field is dropped rather than kept as an empty option, and the last one is "d"
    // without its carriage return.
    EXPECT_THAT(questions[2].Options, UnorderedElementsAre("a", "b", "d"));
    for (const AQuestion& question : questions) EXPECT_EQ(question.Options[question.CorrectAnswerID], "a");
}

// Loaded and empty are separate states: a bank without questions still counts as loaded.
TEST(QuestionBank, AHeaderAloneIsAnEmptyBankThatIsLoaded) {
    const CSVParser bank = Parse("");
    EXPECT_TRUE(bank.IsDataLoaded);
    EXPECT_EQ(bank.GetTotalQuestionCount(), 0);
}

TEST(QuestionBank, SplitsAtCommasOutsideQuotesAndStripsTheQuotesAtTheEnds) {
    // Both quotes on each side of ""d"" go, not just one pair. The last field begins with a space,
    // so its opening quote is not at the end and stays, while the closing one is stripped.
    EXPECT_THAT(CSVParser::SplitCSVLine(R"(a,"b, c",""d"", "e")"), ElementsAre("a", "b, c", "d", R"( "e)"));
    // The carriage return follows the closing quote, so the quote stays.
    EXPECT_THAT(CSVParser::SplitCSVLine("a,\"b\"\r"), ElementsAre("a", "b\"\r"));
    // An empty line gives one empty field, not an empty list.
    EXPECT_THAT(CSVParser::SplitCSVLine(""), ElementsAre(""));
}

// The match is exact, case included, and any other code in the list falls to GeneralKnowledge. The
// code is "Sport" though the topic is Sports, so "Sports" is among those that fall.
TEST(QuestionBank, MapsTheCategoryCodesExactly) {
    const std::pair<const char*, GeneralKnowledgeTopics> cases[] = {{"General", GeneralKnowledge},
                                                                    {"History", History},
                                                                    {"Entertainment", Entertainment},
                                                                    {"Geography", Geography},
                                                                    {"ScienceAndTechnology", ScienceAndTechnology},
                                                                    {"ArtAndLiterature", ArtAndLiterature},
                                                                    {"Sport", Sports},
                                                                    {"Sports", GeneralKnowledge},
                                                                    {"sport", GeneralKnowledge},
                                                                    {"", GeneralKnowledge}};
    for (const auto& [code, genre] : cases) EXPECT_EQ(CSVParser::MapCategoryToGenre(code), genre) << code;
}

// The two Sport rows stand apart in the file but join in one genre, which keeps the place of its
// first row.
TEST(QuestionBank, GenresComeInTheirOrderOfFirstUse) {
    const CSVParser bank = Parse("Sport,1,q,a,b,c,d\nHistory,2,q,a,b,c,d\nSport,3,q,a,b,c,d\n");
    ASSERT_EQ(bank.Genres.size(), 2u);
    EXPECT_EQ(bank.Genres[0].GenreName, Sports);
    EXPECT_EQ(bank.GetQuestionCountByGenre(Sports), 2);
    EXPECT_EQ(bank.GetGenreIndex(History), 1);
}

// With "x" twice, the index must be that of the first one after the shuffle: for z, x, y, x it is
// 1.
TEST(QuestionBank, ARepeatedAnswerTextCountsAtItsFirstPlace) {
    std::vector<std::string> options{"x", "y", "x", "z"};
    Random chance(5);
    const int correct = CSVParser::RandomizeOptions(options, "x", chance);
    EXPECT_EQ(correct, std::ranges::find(options, "x") - options.begin());
}

// The loader takes an unknown category as GeneralKnowledge, so a mistyped code in the file shows
// up here only if it leaves another genre missing or under a hundred.
TEST(QuestionBank, TheShippedTableHoldsAHundredQuestionsOfEveryGenre) {
    CSVParser bank{.csvFile = QUIZ_QUESTIONS_FILE};
    Random chance(1);
    bank.LoadData(chance);
    ASSERT_TRUE(bank.IsDataLoaded);
    EXPECT_EQ(bank.Genres.size(), 7u);
    for (const QuestionGenre& genre : bank.Genres) EXPECT_GE(genre.Questions.size(), 100u) << EnumName(genre.GenreName);
}

TEST(QuestionBank, FilterGenresDropsRepeatsAndGenresWithoutQuestions) {
    const CSVParser bank = Parse("Sport,1,q,a,b,c,d\nHistory,2,q,a,b,c,d\n");
    EXPECT_THAT(FilterGenres(bank, {History, Sports, History, Geography}), ElementsAre(History, Sports));
    // When no wanted genre has questions, the result is GeneralKnowledge alone, even though this
    // bank holds none of it.
    EXPECT_THAT(FilterGenres(bank, {Geography}), ElementsAre(GeneralKnowledge));
}

}  // namespace
}  // namespace pelmix::quiz
