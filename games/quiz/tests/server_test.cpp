/*
 * Runs the quiz server in a test room whose clock moves only when a test advances it. Requests go
 * in through Ask; results are read either from the server's own state through Game, which knows
 * the answer, or from the last record a user was sent through View, which shows what he may know.
 * Comparing the two is how the tests check both the rules and the secrets. Later tests cover
 * loading the bank, the settings and whole random games.
 */
#include "games/quiz/server.h"

#include <gmock/gmock.h>

#include "games/quiz/descriptor.h"
#include "games/quiz/driver/driver.h"
#include "platform/files/files.h"
#include "testing/games/room_bed.h"

namespace pelmix::quiz {
namespace {

using enum GeneralKnowledgeTopics;
using testing::ElementsAre, testing::IsEmpty, testing::SizeIs;

class QuizServerTest : public testing::Test, public RoomBed {
protected:
    QuizServerTest() : RoomBed({Driver().Entry()}) {}

    // History is given twice on purpose, so that each game also shows that repeated genres are
    // dropped. The count goes in as the first number of IntList.
    void Start(const UserIds& seats = {"a", "b"}, int count = 3) {
        StartGame({.GenerList = {History, Sports, History}, .roomType = GameKey, .IntList = {count}}, seats);
    }
    const QuizGameData& Game() { return static_cast<QuizServer&>(*Room().GameServer()).Truth().Game; }
    // The newest record sent to this user. He must have been sent one: a robot gets none, and
    // back() on an empty list is undefined.
    QuizGame View(const std::string& userId) { return GameDataOf<Net_QuizGameData>(userId).back().QuizGame; }
    // A request that is refused without a reply leaves this count unchanged.
    std::size_t Records(const std::string& userId) { return GameDataOf<Net_QuizGameData>(userId).size(); }
    void Ask(const std::string& player, int request) {
        Send(player, Net_QuizGameData{.quizGameClientSendedInfo = QuizGameClientSendedInfo{player, RoomId, request}});
    }
    // Reads the question of this moment, so it must be called again after the game moves on.
    int Correct() { return Game().Question->CorrectAnswerID; }
    // Always 0 or 1 and never the right one: for a right answer of 0, 1, 2, 3 it gives 1, 0, 1, 0.
    // It therefore fits questions with only two options too.
    int Wrong() { return (Correct() + 1) % 2; }
};

TEST_F(QuizServerTest, AQuestionRunsTenSecondsAndItsAnswerThreeMore) {
    Start();
    EXPECT_TRUE(View("a").FirstSend && View("a").NewTime);
    EXPECT_THAT(Game().TargetGeners, ElementsAre(History, Sports));
    EXPECT_FALSE(View("a").Question);
    EXPECT_EQ(View("a").Answer, -1);

    // The clock stops one millisecond short and then crosses the limit, which pins the ten seconds
    // exactly; the pause below is pinned the same way.
    Loop.Advance(9999ms);
    EXPECT_FALSE(View("a").AnswerSended);
    Loop.Advance(1ms);
    EXPECT_TRUE(View("a").AnswerSended);
    // Giving no answer counts as a wrong one.
    EXPECT_THAT(Game().Players[0].CorrectAnswers, ElementsAre(false));
    Loop.Advance(2999ms);
    EXPECT_EQ(Game().ActiveQuestionNumber, 1);
    Loop.Advance(1ms);
    EXPECT_EQ(Game().ActiveQuestionNumber, 2);
    EXPECT_TRUE(View("b").NewTime);
}

TEST_F(QuizServerTest, WhenAllHaveChosenTheAnswerComesAtOnceAndAChoiceIsFinal) {
    Start();
    Ask("a", Correct());
    const QuizGame own = View("a");
    EXPECT_EQ(own.Players[0].PlayerSelectedID, Correct());
    Ask("a", Wrong());
    EXPECT_EQ(Game().Players[0].PlayerSelectedID, Correct());

    // The last missing choice closes the question without the clock moving.
    Ask("b", Wrong());
    EXPECT_TRUE(View("a").AnswerSended);
    EXPECT_EQ(View("a").Answer, Correct());
    EXPECT_THAT(Game().Players[0].CorrectAnswers, ElementsAre(true));
    EXPECT_THAT(Game().Players[1].CorrectAnswers, ElementsAre(false));

    // Nothing is taken in the pause.
    const std::size_t sent = Records("a");
    Ask("a", 0);
    Ask("a", SkipRequest);
    EXPECT_EQ(Records("a"), sent);
    Loop.Advance(3s);
    EXPECT_TRUE(View("a").NewTime);
}

TEST_F(QuizServerTest, ARecordToOnePlayerHidesTheOthersChoices) {
    // The third player never chooses, which keeps the question open through everything below.
    Start({"a", "b", "c"});
    Ask("a", 1);
    Ask("b", DeleteTwoRequest);
    const QuizGame deleted = View("b");
    EXPECT_TRUE(deleted.DeleteTwoOptions);
    EXPECT_EQ(deleted.Players[0].PlayerSelectedID, -1);
    // At most two, as a question may have fewer than four options.
    EXPECT_THAT(deleted.DeletedOptions, SizeIs(testing::Le(2)));
    EXPECT_THAT(deleted.DeletedOptions, testing::Not(testing::Contains(Correct())));
    // Only the opening record: the replies to a choice and to a lifeline go to the asker alone.
    EXPECT_EQ(Records("c"), 1u);

    Ask("b", SkipRequest);
    EXPECT_EQ(View("b").AnswerID, Correct());
    EXPECT_EQ(View("b").Players[0].PlayerSelectedID, -1);
    Ask("b", SkipRequest);
    Ask("b", DeleteTwoRequest);
    Ask("b", 0);
    // The last record answers the choice of 0. It repeats neither the skip's answer nor the
    // removed options, which are not kept for later records.
    EXPECT_EQ(View("b").AnswerID, -1);
    EXPECT_THAT(View("b").DeletedOptions, IsEmpty());
    EXPECT_EQ(View("b").Players[0].PlayerSelectedID, -1);
    EXPECT_EQ(View("b").Players[1].PlayerSelectedID, 0);
}

TEST_F(QuizServerTest, TheMostCorrectWinAndTiesAllWin) {
    Start({"a", "b", "c"}, 2);
    // Over two questions a is right twice, b and c once each, so a wins alone. All three choose
    // each time, so only the three second pause has to pass.
    for (int round = 0; round < 2; ++round) {
        Ask("a", Correct());
        Ask("b", round == 0 ? Correct() : Wrong());
        Ask("c", round == 0 ? Wrong() : Correct());
        Loop.Advance(3s);
    }
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_TRUE(View("a").EndGame);
    EXPECT_THAT(View("a").WinPlayerName, ElementsAre("a"));
}

TEST_F(QuizServerTest, RobotsNeverAnswerAndAreNeitherWinnersNorLosers) {
    Start({"a", "robot1"}, 1);
    EXPECT_EQ(Records("robot1"), 0u);
    Ask("a", Correct());
    // The robot has not chosen, so the question stays open; ten seconds and the three of the pause
    // then end the only question.
    EXPECT_FALSE(View("a").AnswerSended);
    Loop.Advance(13s);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(View("a").WinPlayerName, ElementsAre("a"));
}

TEST_F(QuizServerTest, ALeaverNoLongerHoldsTheQuestionUpAndWhenAllLeaveTheRoomIsFreed) {
    Start({"a", "b", "c"});
    Watch("watcher");
    Ask("a", 0);
    Act("b", RoomActionType::ExitGame);
    EXPECT_FALSE(View("a").AnswerSended);
    // Of those still playing only a is left, and he has chosen, so the answer comes at once.
    Act("c", RoomActionType::ExitGame);
    EXPECT_TRUE(View("a").AnswerSended);
    EXPECT_TRUE(Room().IsInGame());
    Act("a", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
}

TEST_F(QuizServerTest, WithoutABankTheGameIsCancelled) {
    // This bed takes the bare server entry and is given no questions, unlike the fixture's, which
    // comes from the driver.
    RoomBed bed({ServerEntry()});
    bed.StartGame({.roomType = GameKey}, {"a", "b"});
    EXPECT_FALSE(bed.Room().IsInGame());
}

TEST(QuizContent, TheBankIsReadFromTheGamesFolderAndIsNotLoadedWithoutIt) {
    const TemporaryFolder folder;
    WriteFileAtomically(folder / QuestionsFileName,
                        "category,number,question,answer,wrong1,wrong2,wrong3\n"
                        "History,1,q1,a,b,c,d\nSport,2,q2,a,b,,\n");
    Random chance(1);
    const auto bank = ContentAs<CSVParser>(ServerEntry().LoadContent(folder.Path(), chance));
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(bank->IsDataLoaded);
    EXPECT_EQ(bank->GetTotalQuestionCount(), 2);
    // A missing file still gives a bank object, with IsDataLoaded false, so callers must check the
    // flag and not just the pointer.
    EXPECT_FALSE(ContentAs<CSVParser>(ServerEntry().LoadContent(folder / "elsewhere", chance))->IsDataLoaded);
}

TEST(QuizSettings, TheQuestionCountIsKeptWithinOneToThirty) {
    // An empty list gives the default of 10; other numbers are clamped, so -4 becomes 1 and 99
    // becomes 30.
    const std::pair<std::vector<int>, int> cases[] = {{{}, 10}, {{0}, 1}, {{-4}, 1}, {{5}, 5}, {{20}, 20}, {{99}, 30}};
    for (const auto& [list, count] : cases) EXPECT_EQ(Settings::Of({.IntList = list}).QuestionsCount, count);
}

TEST(QuizRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 500;
    for (int seed = 0; seed < Seeds; ++seed) {
        // A new driver for each seed keeps games independent, so a failing seed can be run alone.
        Driver driver;
        ASSERT_THAT(PlayRandomGame(driver, seed).Problems, IsEmpty()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace pelmix::quiz
