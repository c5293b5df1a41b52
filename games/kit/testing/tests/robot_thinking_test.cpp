// A robot thinks away from the room's queue; an answer that comes after its turn has passed is dropped.
#include <gtest/gtest.h>

#include "games/kit/testing/stub_game.h"
#include "testing/games/held_pool.h"
#include "testing/games/room_bed.h"

namespace pelmix::stub {
namespace {

TEST(RobotThinking, AnAnswerForATurnThatHasPassedIsDropped) {
    HeldPool pool;
    RoomBed bed({ServerEntry()}, 1, RoomBed::QuietSettings(), &pool);
    bed.StartGame({.roomType = GameKey}, {"p0", "robot1"});
    const auto state = [&]() -> const State& { return static_cast<StubServer&>(*bed.Room().GameServer()).Truth(); };
    const auto play = [&](const std::string& player) {
        bed.Send(player, StubPlay{RoomBed::RoomId, player, state().Hands[0].front()});
    };

    play("p0");
    bed.Loop.Advance(RobotDelay);
    ASSERT_EQ(pool.Held.size(), 1u) << "the robot thinks";
    // Its turn passes, and comes back to it, while it thinks.
    bed.Send("p0", StubSkip{RoomBed::RoomId, "p0"});
    play("p0");
    bed.Loop.Advance(RobotDelay);
    ASSERT_EQ(pool.Held.size(), 2u);

    pool.RunFirst();
    bed.Loop.RunUntilIdle();
    EXPECT_EQ(state().Hands[1].size(), std::size_t{HandSize}) << "the stale answer was played";
    EXPECT_EQ(state().Turn, 1);

    pool.RunFirst();
    bed.Loop.RunUntilIdle();
    EXPECT_EQ(state().Hands[1].size(), std::size_t{HandSize - 1});
    EXPECT_EQ(state().Turn, 0);
}

}  // namespace
}  // namespace pelmix::stub
