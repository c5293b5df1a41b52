/*
 * Checks the rules of a match as plain functions: tables of cases feed in room properties and mode
 * settings and compare the goal, the round length, the leader or the verdict on a death. A value
 * from the room comes first, then the mode's first option, then a built-in default. The last test
 * drives the room camera frame by frame with fixed time steps, so its turns, moves and glide can
 * be worked out exactly. No server or network is involved.
 */
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/match/match_rules.h"
#include "shooter/match/room_camera.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {
namespace {

// An empty optional leaves its key out of the table, which lets a case tell a missing property
// from one that is set to 0.
PropertyTable Room(std::optional<int32_t> goal, std::optional<int32_t> time = std::nullopt) {
    PropertyTable room;
    if (goal) room.Set(std::string(Keys::RoomGoal), *goal);
    if (time) room.Set(std::string(Keys::TimeRoomKey), *time);
    return room;
}

TEST(MatchRulesTest, TheGoalIsTheRoomsFromOneUpElseTheModesFirstOption) {
    GameModeSettings tdm{.GameGoalsOptions = {25, 50, 75, 100}};
    GameModeSettings ctf{.GameGoalsOptions = {3, 5}};
    GameModeSettings none{.GameGoalsOptions = {}};
    struct Case {
        std::optional<int32_t> RoomGoal;
        const GameModeSettings* Mode;
        int32_t Goal;
    };
    // The room's goal need not be among the mode's options: 5 stands although the list starts at
    // 25. Below 1 it is ignored, so -4 gives 25, and with no options or no mode the default
    // applies.
    const Case cases[] = {
        {5, &tdm, 5},
        {1, &ctf, 1},
        {0, &ctf, 3},  // "rG" 0 never ends a capture match at once.
        {-4, &tdm, 25},
        {std::nullopt, &tdm, 25},
        {std::nullopt, &none, DefaultMatchGoal},
        {0, nullptr, DefaultMatchGoal},
    };
    for (const Case& c : cases) {
        const PropertyTable room = Room(c.RoomGoal);
        EXPECT_EQ(ResolveMatchGoal(&room, c.Mode), c.Goal) << c.RoomGoal.value_or(-99);
    }
    // A null room is treated like a room without a goal.
    EXPECT_EQ(ResolveMatchGoal(nullptr, &ctf), 3);
}

TEST(MatchRulesTest, AShortRoundTakesTheModesFirstTimeLimit) {
    GameModeSettings tdm{.timeLimits = {300, 600}};
    GameModeSettings tiny{.timeLimits = {10}};
    GameModeSettings none{.timeLimits = {}};
    struct Case {
        std::optional<int32_t> Rtr;
        const GameModeSettings* Mode;
        int32_t Seconds;
        bool Short;
    };
    // The limit lies between 29 and 30: 30 is kept, 29 is replaced by 300. The mode's own option
    // is held to a minimum too, so 10 is raised to ShortestRoundSeconds.
    const Case cases[] = {
        {120, &tdm, 120, false},
        {30, &tdm, 30, false},
        {29, &tdm, 300, true},
        {0, &tdm, 300, true},
        {std::nullopt, &tdm, 300, true},
        {5, &tiny, ShortestRoundSeconds, true},
        {5, &none, DefaultRoundSeconds, true},
        {5, nullptr, DefaultRoundSeconds, true},
    };
    for (const Case& c : cases) {
        const PropertyTable room = Room(std::nullopt, c.Rtr);
        EXPECT_EQ(ResolveRoundDuration(&room, c.Mode), c.Seconds) << c.Rtr.value_or(-1);
        // The flag judges the room's value alone and stays true when a usable time limit has
        // replaced it.
        EXPECT_EQ(IsShortRoundDuration(&room), c.Short) << c.Rtr.value_or(-1);
    }
}

TEST(MatchRulesTest, LeaderAndGoal) {
    EXPECT_EQ(LeadingTeam(3, 2), Team::Team1);
    EXPECT_EQ(LeadingTeam(2, 3), Team::Team2);
    EXPECT_EQ(LeadingTeam(4, 4), Team::None);
    EXPECT_TRUE(IsGoalReached(5, 0, 5));
    // A score may jump past the goal: 6 against 5 counts as reached.
    EXPECT_TRUE(IsGoalReached(0, 6, 5));
    EXPECT_FALSE(IsGoalReached(4, 4, 5));
    // A goal of 0 means there is none, so no score ends the match.
    EXPECT_FALSE(IsGoalReached(9, 9, 0));
}

TEST(MatchRulesTest, EliminationRounds) {
    using L = zv_EliminationRoundLogic;
    // The gates are tried with one change at a time. The first three flags must read true, true,
    // false; then the two round numbers must agree, so 1 against 2 is stale; last, a death already
    // counted is a duplicate.
    EXPECT_EQ(L::EvaluateDeath(false, true, false, 1, 1, false), DeathGate::NotPlaying);
    EXPECT_EQ(L::EvaluateDeath(true, false, false, 1, 1, false), DeathGate::NotPlaying);
    EXPECT_EQ(L::EvaluateDeath(true, true, true, 1, 1, false), DeathGate::NotPlaying);
    EXPECT_EQ(L::EvaluateDeath(true, true, false, 1, 2, false), DeathGate::StaleRound);
    EXPECT_EQ(L::EvaluateDeath(true, true, false, 2, 2, true), DeathGate::Duplicate);
    EXPECT_EQ(L::EvaluateDeath(true, true, false, 2, 2, false), DeathGate::Apply);

    struct Case {
        int32_t Team1, Team2;
        bool Over;
        Team Winner;
    };
    const Case rounds[] = {
        {2, 1, false, Team::None},
        {1, 0, true, Team::Team1},
        {0, 3, true, Team::Team2},
        // One explosion takes both teams: the round is over and nobody wins it.
        {0, 0, true, Team::None},
    };
    for (const Case& c : rounds) {
        EXPECT_EQ(L::IsRoundOver(c.Team1, c.Team2), c.Over) << c.Team1 << ":" << c.Team2;
        EXPECT_EQ(L::GetRoundWinner(c.Team1, c.Team2), c.Winner) << c.Team1 << ":" << c.Team2;
    }
    // As with the goal above, 0 switches the limit off, even at 7 to 7.
    EXPECT_FALSE(L::IsMatchOver(7, 7, 0));
    EXPECT_TRUE(L::IsMatchOver(5, 2, 5));
    EXPECT_EQ(L::GetMatchWinner(3, 3), Team::None);
}

TEST(RoomCameraTest, TheSpectatorNeverLooksPastStraightUpOrDown) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, ""});
    zv_RoomCamera camera(world);
    // The first position and angles are the preview's, the second pair the spectator's.
    camera.SetPoses({0, 24, -38}, {32, 0, 0}, {-26, 12, -26}, {20, 45, 0});
    camera.SetCameraMode(CameraMode::Spectator);
    EXPECT_EQ(camera.Position(), Vec3(-26, 12, -26));
    for (int i = 0; i < 100; ++i) camera.Update(0.02f, 0, 5, 0, 0, 0, false, false);
    EXPECT_FLOAT_EQ(camera.rotationY, 90);
    // Twice as many frames as before, because the way from 90 down to -90 is twice as long as the
    // way from 0 to 90.
    for (int i = 0; i < 200; ++i) camera.Update(0.02f, 0, -5, 0, 0, 0, false, false);
    EXPECT_FLOAT_EQ(camera.rotationY, -90);
    // Forward at three times the speed with shift, up with Q.
    camera.rotationY = 0;
    // With both angles at zero, forward is along z and the expected position is a plain sum. The
    // step of one second makes distance equal to speed: 30 with shift, so 10 without.
    camera.rotationX = 0;
    camera.Update(1, 0, 0, 0, 1, 1, true, false);
    EXPECT_NEAR(camera.Position().z, -26 + 30, 1e-3);
    EXPECT_NEAR(camera.Position().y, 12 + 4, 1e-3);
    // Back to the preview: a glide of half a second while the camera shows, each frame a growing part of the way.
    const Vec3 from = camera.Position();
    camera.ResetCamera();
    EXPECT_EQ(camera.GetCameraMode(), CameraMode::MapPreview);
    EXPECT_TRUE(camera.Gliding());
    camera.Update(0.1f, 0, 0, 0, 0, 0, false, false);
    const Vec3 early = camera.Position();
    // 0.1 of 0.5 seconds has passed, a fifth of the glide, hence 0.2 of the distance.
    EXPECT_NEAR((early - from).Length(), 0.2f * (Vec3(0, 24, -38) - from).Length(), 1e-3);
    // Four more steps bring the total to 0.5 seconds, where the camera must stand exactly on the
    // preview pose.
    for (int i = 0; i < 4; ++i) camera.Update(0.1f, 0, 0, 0, 0, 0, false, false);
    EXPECT_FALSE(camera.Gliding());
    EXPECT_EQ(camera.Position(), Vec3(0, 24, -38));
    // Out of sight it is there at once.
    camera.SetCameraMode(CameraMode::Spectator);
    camera.SetActive(false);
    camera.ResetCamera();
    // No Update has run since the reset, so the camera jumped here and did not glide.
    EXPECT_EQ(camera.Position(), Vec3(0, 24, -38));
}

}  // namespace
}  // namespace pelmix::shooter
