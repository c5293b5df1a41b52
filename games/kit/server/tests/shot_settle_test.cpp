// The shot-and-settle part: a run off the queue gives back the world that it took and what it found, a robot's thought
// that fails says why, and robots fill only the seats left empty.
#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>

#include "games/kit/server/shot_settle.h"
#include "platform/async/virtual_loop.h"

namespace pelmix {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

struct Table {
    std::unique_ptr<int> Board;
    int Found = 0;
    std::optional<int> Answer;
    std::string Failure;
};

TEST(SettleOff, TheRunsWorldAndFindingComeBackToTheState) {
    Table table{.Board = std::make_unique<int>(3)};
    const OffQueueRun<Table> run = SettleOff<Table>(
        std::exchange(table.Board, std::make_unique<int>(3)), [](std::unique_ptr<int>& board) { return ++*board * 10; },
        [](Table& state, Random&, std::unique_ptr<int> board, int found) {
            state.Board = std::move(board);
            state.Found = found;
            return MoveOutcome::Noted();
        });
    // The room reads its copy while the run goes on.
    const OffQueueBack<Table> back = run();
    EXPECT_EQ(*table.Board, 3);
    Random chance(1);
    EXPECT_EQ(back(table, chance).What, MoveOutcome::Kind::Noted);
    EXPECT_EQ(*table.Board, 4);
    EXPECT_EQ(table.Found, 40);
}

TEST(ThoughtOff, AnAnswerOrTheFailureComesBack) {
    VirtualLoop loop;
    Random chance(1);
    const auto take = [](Table& state, Random&, const std::optional<int>& answer, const std::string& failure) {
        state.Answer = answer;
        state.Failure = failure;
        return MoveOutcome::Noted();
    };
    Table answered;
    ThoughtOff<Table>(
        loop, std::chrono::seconds(2), 5,
        [](const int& seen, const ThinkingBudget& budget) { return budget.IsSpent() ? 0 : seen * 2; },
        take)()(answered, chance);
    EXPECT_EQ(answered.Answer, 10);
    EXPECT_EQ(answered.Failure, "");

    Table failed;
    ThoughtOff<Table>(
        loop, std::chrono::seconds(2), 5,
        [](const int&, const ThinkingBudget&) -> int { throw std::runtime_error("no shot"); }, take)()(failed, chance);
    EXPECT_EQ(failed.Answer, std::nullopt);
    EXPECT_EQ(failed.Failure, "no shot");
}

TEST(SeatedWithRobots, RobotsFillOnlyTheEmptySeats) {
    Random chance(7);
    const UserIds seated = SeatedWithRobots({"ali"}, 2, chance);
    ASSERT_THAT(seated, SizeIs(2));
    EXPECT_EQ(seated[0], "ali");
    EXPECT_TRUE(IsRobotId(seated[1]));
    EXPECT_THAT(SeatedWithRobots({"ali", "sara"}, 2, chance), ElementsAre("ali", "sara"));
}

}  // namespace
}  // namespace pelmix
