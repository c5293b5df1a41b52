// The moderator's powers, and the phase runner that they steer.
#include "games/mafia/server/testing/table.h"
#include "platform/log/log_capture.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* Ali = "p9";

TEST(Pause, TakesHoldWhenTheStepEndsAndLastsUntilTheModeratorGoesOn) {
    Table table(TownWith({}));
    table.StartTalk();
    const std::string speaker = table.Game().Nobat;
    table.Send(God, Code::StopGame_GodAbility);
    table.Loop.Advance(39s);
    EXPECT_THAT(table.Received(Ali, Code::NewStopGame_GodAbility), IsEmpty());
    // This brings the pause to 239 seconds, still short of the 300 at which it ends by itself, so
    // the speaker has to be the same.
    table.Loop.Advance(200s);
    EXPECT_EQ(table.Received(Ali, Code::NewStopGame_GodAbility).size(), 1u);
    EXPECT_EQ(table.Game().Nobat, speaker);

    table.Send(God, Code::ContinueGame_GodAbility);
    EXPECT_NE(table.Game().Nobat, speaker);
    // The total is now 339 seconds, past the moment of the automatic end. The count of one shows
    // that a pause already ended by the moderator is not announced as ended again.
    table.Loop.Advance(100s);
    EXPECT_EQ(table.Received(Ali, Code::ContinueGame_GodAbility).size(), 1u);
}

TEST(Pause, EndsByItselfEvenIfAPhaseStartedMeanwhile) {
    Table table(TownWith({}));
    table.StartTalk();
    table.Send(God, Code::StopGame_GodAbility);
    // Starting the talk anew replaces the running phase. The pause's own clock must survive that,
    // and it runs from the request: 299 seconds leave it on, one more ends it.
    table.StartTalk();
    table.Loop.Advance(299s);
    EXPECT_TRUE(table.Game().Pause);
    table.Loop.Advance(1s);
    EXPECT_FALSE(table.Game().Pause);
    EXPECT_THAT(table.Notices(Ali), Contains("بازی به صورت خودکار ادامه یافت."));
}

TEST(Pause, IsRefusedAtNight) {
    Table table(TownWith({}));
    table.OpenNight();
    table.Send(God, Code::StopGame_GodAbility);
    EXPECT_FALSE(table.Game().Pause);
    EXPECT_THAT(table.Notices(God), Contains("در این زمان توقف ممکن نیست"));
}

// Both arguments are references held across the wait, so the runner and the flag must outlive the
// task. The flag is set only if the task is resumed after its countdown.
Task<> CountDown(PhaseRunner& phases, bool& ended) {
    co_await phases.ResetAndStartTimer(30);
    ended = true;
}

// Waits before throwing, so that the error comes out of a resumed task and not out of the call
// that starts the phase.
Task<> Fail() {
    co_await PhaseRunner::DelaySeconds(1);
    throw std::runtime_error("broken step");
}

TEST(PhaseRunner, ACountdownEndsEarlyButAReplacedPhaseNeverGoesOn) {
    Table table(TownWith({}));
    PhaseRunner& phases = table.Ctx().Phases;
    bool firstEnded = false;
    bool secondEnded = false;
    phases.StartNewGamePhase(CountDown(phases, firstEnded));
    phases.StartNewGamePhase(CountDown(phases, secondEnded));
    table.Loop.Advance(12s);
    // 30 seconds less the 12 that have passed; the timer belongs to the second phase, as the first
    // was replaced at once.
    EXPECT_FLOAT_EQ(phases.WaitTimer(), 18);

    phases.EndCountdown();
    table.Loop.RunUntilIdle();
    EXPECT_TRUE(secondEnded);
    // A minute is well past the first countdown's 30 seconds, so it would have ended by now if it
    // were still waiting.
    table.Loop.Advance(1min);
    EXPECT_FALSE(firstEnded);
}

TEST(PhaseRunner, LogsAFailureAndTheModeratorCanMoveOn) {
    const LogCapture log;
    Table table(TownWith({}));
    table.Ctx().Phases.StartNewGamePhase(Fail());
    table.Loop.Advance(1min);
    EXPECT_TRUE(log.Contains("[MafiaServer] Game task error: "));
    EXPECT_TRUE(log.Contains("broken step"));

    // The failed step leads nowhere by itself, so the runner must still accept a new phase after
    // an error.
    table.Send(God, Code::GodAbility_ForceStartNight);
    EXPECT_EQ(table.Game().GameTime, Times::Night);
}

TEST(Moderator, ChangesAllTimersOrNone) {
    const LogCapture log;
    Table table(TownWith({}));
    const std::string before = table.State();
    // The bad value comes last, after six good ones, so storing values while reading them would
    // show up in the state. NaN and inf do parse as floats, and 1e300 is too large for one.
    for (const char* bad : {"soon", "NaN", "inf", "1e300"}) {
        table.Send(God, Code::GodAbility_ChangeTimers, {"45", "45", "45", "45", "45", "45", bad});
    }
    table.Send(God, Code::GodAbility_ChangeTimers, {"45", "45"});
    EXPECT_EQ(table.State(), before);
    EXPECT_THAT(table.Notices(Ali), IsEmpty());

    // A shorter list of five is taken. 45.5 is stored as it is, while 0 and -1 are not:
    // ChallengeTime stands at 40 and VottingTime at 6. 1e30 still fits a float, unlike 1e300.
    table.Send(God, Code::GodAbility_ChangeTimers, {"45.5", "0", "30", "-1", "1e30"});
    const MafiaGame& game = table.Game();
    EXPECT_EQ(std::tuple(game.SpeekTime, game.ChallengeTime, game.DefenceTime, game.VottingTime),
              std::tuple(45.5f, 40, 30, 6));
    // The fraction is cut off and not rounded, in the notice as in the view's timer: 45.5 is shown
    // as 45.
    EXPECT_THAT(table.Notices(Ali).at(0), HasSubstr("صحبت: 45 ثانیه\nچالش: 40 ثانیه\n"));
    table.StartTalk();
    EXPECT_EQ(table.View(Ali).TimerFilling, 45);
}

TEST(Moderator, KillsAndRevivesButNotOneWhoHasLeft) {
    Table table(TownWith({}));
    table["p8"].ExitInGame = true;
    for (const char* target : {Ali, "p8"}) {
        // Both are killed and then revived. Ali ends up alive, so p8 alone is left among the dead.
        table.Send(God, Code::KillPlayer_GodAbility, {target});
        table.Send(God, Code::HealPlayer_GodAbility, {target});
    }
    EXPECT_EQ(table.Dead(), UserIds{"p8"});
}

TEST(Moderator, HisQueryTellsTheRoomNoMoreThanThePlayersOwnWould) {
    for (const bool isSidesOnly : {true, false}) {
        // The role in the third seat decides how much the room may learn: with the Sniper only the
        // sides of the dead, with Bulletproof their ids and roles. The moderator gets the full
        // list in both runs.
        Table table(TownWith({Doctor, Nato, isSidesOnly ? Sniper : Bulletproof}));
        table[Doctor].Kill();
        table[Nato].Kill();
        table.Send(God, Code::GodAbility_GetGameQuery);

        const std::vector<KilledRollSaver> named{{table.Id(Doctor), Doctor}, {table.Id(Nato), Nato}};
        const std::vector<KilledRollSaver> sides{{"", OrdinaryCitizen}, {"", OrdinaryMafia}};
        EXPECT_EQ(table.Received(God, Code::GodAbility_GetGameQuery).at(0).KilledRolls, named);
        for (const char* viewer : {Ali, "watcher"}) {
            EXPECT_EQ(table.Received(viewer, Code::GodAbility_GetGameQuery).at(0).KilledRolls,
                      isSidesOnly ? sides : named);
        }
    }
}

TEST(Moderator, AForcedDayDropsTheNightAndAnInterruptedVote) {
    Table table(TownWith({}));
    table.OpenNight();
    table.Send(Godfather, Code::MafiaShot, {Ali});
    table[Ali].IsComedToVotting = true;
    table.Send(God, Code::GodAbility_ForceStartDay);
    EXPECT_EQ(table.Game().GameTime, Times::Day);
    EXPECT_FALSE(table[Ali].IsComedToVotting);

    table.Send(God, Code::GodAbility_ForceStartNight);
    // Ali's death here would mean that the shot from the interrupted night had been carried over.
    // The interrupted night still counts, hence 3 and not 2.
    table.FinishNight();
    EXPECT_EQ(table.Game().CurrentNight, 3);
    EXPECT_THAT(table.Dead(), IsEmpty());
}

TEST(Moderator, ARestartedTestamentGetsItsFullTimeAndStillKills) {
    Table table(TownWith({}));
    table.SkipOpening();
    // The phase and the turn are set by hand, and the forced resume starts the step from them. Its
    // full time is 40 seconds, and the death comes only at the end.
    table.Game().GameTime = Times::Vasiat;
    table.Game().Nobat = Ali;
    table.Send(God, Code::GodAbility_ForceResumeTurn);
    table.Loop.Advance(39s);
    EXPECT_TRUE(table[Ali].IsAlive());
    table.Loop.Advance(1s);
    EXPECT_FALSE(table[Ali].IsAlive());
}

TEST(Moderator, LocksStickers) {
    Table table(TownWith({}));
    table.Send(God, Code::GodAbility_LockStickers);
    table.Send(Ali, Code::ShowSticker, {"3"});
    EXPECT_THAT(table.Notices(Ali), Contains("استیکرها توسط ناظر قفل شده است"));
    // The same code unlocks again, so p1 receives just the second sticker.
    table.Send(God, Code::GodAbility_LockStickers);
    table.Send(Ali, Code::ShowSticker, {"4"});
    EXPECT_EQ(table.Received("p1", Code::ShowSticker).size(), 1u);
}

TEST(Moderator, TheColourInquiryTellsTheCitysLead) {
    // The first element is spelled out as a pair to give the braced ones after it their type. The
    // colours are red, orange, yellow and white, as the town grows around the same Zudiak.
    for (const auto& [players, color] : {std::pair{5u, "قرمز"}, {6u, "نارنجی"}, {8u, "زرد"}, {9u, "سفید"}}) {
        Table table(TownWith({Zudiak}, players), {.IsColorInquiryEnabled = true});
        table.Send(God, Code::GodAbility_GetGameQuery);
        EXPECT_THAT(table.Notices("watcher").at(0), testing::EndsWith(color));
    }
}

}  // namespace
}  // namespace pelmix::mafia
