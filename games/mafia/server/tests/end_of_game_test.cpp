// Who wins, what is stored and rated, and the upkeep that runs with the end check.
#include "games/mafia/server/end_of_game.h"

#include "games/mafia/server/testing/table.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* Ali = "p9";
constexpr Rolls Citizen = OrdinaryCitizen;

// Each case builds a table from the living roles alone, and the roles are printed when it fails,
// since the loop gives no other hint which case it was.
TEST(EndCheck, FindsTheWinningSide) {
    // Two of the mafia win against two citizens, but not when one of those two is JackSparrow.
    // Zudiak wins with two others left and not yet with three.
    const std::vector<std::pair<std::vector<Rolls>, std::optional<Group>>> cases{
        {{Citizen, Citizen}, Group::Citizen},
        {{Godfather, Citizen, Citizen}, std::nullopt},
        {{Godfather, Nato, Citizen, Citizen}, Group::Mafia},
        {{Godfather, Nato, Citizen, JackSparrow}, std::nullopt},
        {{Zudiak, Godfather, Citizen}, Group::Group3},
        {{Zudiak, Citizen, Citizen, Citizen}, std::nullopt},
        {{Gorgnama, Zudiak, Godfather}, Group::Gorgine},
        {{Gorgnama, ToleGorge, Citizen, Citizen}, Group::Gorgine},
        {{Gorgnama, ToleGorge, Citizen, Citizen, Godfather}, std::nullopt},
    };
    for (const auto& [alive, winner] : cases)
        EXPECT_EQ(FindWinner(Table(alive).Game()), winner) << testing::PrintToString(alive);
}

// Killing the rolls directly does not end the game; the end check runs when the state is sent.
// With the Godfather among the dead the mafia wins, without him the game is cancelled.
TEST(EndCheck, EverybodyDeadIsTheMafiasWinOrNobodys) {
    for (const Rolls other : {Godfather, Doctor}) {
        Table table({other, Citizen});
        for (Roll* player : table.Game().GetAlivePlayers()) player->Kill();
        SendDataToClinet(table.Ctx());
        EXPECT_TRUE(table.Ctx().IsOver());
        EXPECT_EQ(table.View("watcher").IsMafiaWin, other == Godfather);
        EXPECT_EQ(table.WasCancelled, other == Doctor);
    }
}

TEST(EndGame, IsAlwaysStoredButRatedOnlyAfterLongEnough) {
    struct Ending {
        std::size_t Players;
        Duration Length;
        bool IsRated;
    };
    // The rows sit on the limits: ten players need 20 minutes, so one second less is not rated.
    // Fourteen are rated at 25 minutes, while fifteen are not and are rated at 30.
    for (const auto& [players, length, isRated] :
         {Ending{10, 20min - 1s, false}, {10, 20min, true}, {14, 25min, true}, {15, 25min, false}, {15, 30min, true}}) {
        Table table(TownWith({}, players), {.ClanID = "clan"});
        table.Loop.Advance(length);
        // Leaves the citizens as winners. Of ten players nine are theirs, and the moderator brings
        // the number of winners back to ten.
        table[Godfather].Kill();
        SendDataToClinet(table.Ctx());

        // The moderator wins with the city.
        EXPECT_EQ(table.Ratings.at(0).Winners.size(), isRated ? players : 0);
        // A rated game of ten raises the clan's level by 11, an unrated one by nothing, though it
        // is saved all the same.
        EXPECT_EQ(table.ClanLevels, isRated ? static_cast<int>(players) + 1 : 0);
        EXPECT_EQ(table.SavedGames, 1);
    }
}

// Killer shares the winning group with Zudiak but is dead, so he is listed with the losers. The
// hour on the clock makes the game long enough to be rated.
TEST(EndGame, OnlyLivingIndependentsWinAndAllRolesAreShown) {
    Table table({Zudiak, Killer, Doctor});
    table.Loop.Advance(1h);
    table[Killer].Kill();
    table[Doctor].PScore = -3;
    SendDataToClinet(table.Ctx());

    EXPECT_THAT(table.Ratings.at(0).Winners, ElementsAre("p0"));
    EXPECT_THAT(table.Ratings.at(0).Losers, ElementsAre("p1", "p2"));
    const MafiaGameDataForClinet& view = table.View(Doctor);
    // Once the game is over, even the doctor's view has IsGod set.
    EXPECT_TRUE(view.isGroup3Win && view.isZudiakWin && !view.IsKillerWin && view.IsGod);
    // Each entry is role, id and score, with the moderator last; a negative score keeps its sign.
    EXPECT_EQ(view.DataForShowRollsAfterEndGame, "Zudiak|p0|0;Killer|p1|0;Doctor|p2|-3;God|god|0;");
}

TEST(EndGame, InTheMiddleOfAPhaseLeavesNothingRunning) {
    Table table(TownWith({Guard}));
    table[Godfather].Kill();
    // The Godfather is already dead, so the end check finds a winner while the night is under way.
    // One rating shows that the result is not given twice, and no waiting timer that the phase has
    // really stopped.
    table.StartNextNight();
    table.Loop.RunUntilIdle();

    EXPECT_EQ(table.Ratings.size(), 1u);
    EXPECT_TRUE(table.Inbox[Ali].back().MafiaGameData);
    EXPECT_EQ(table.Loop.WaitingTimers(), 0u);
}

TEST(Exits, OnlyALivingPlayerIsFinedAndOnlyOnce) {
    Table table(TownWith({}));
    table["p1"].Kill();
    // Three exits make one fine: p1 was already dead, and the second exit of Ali no longer finds
    // him alive.
    for (const char* leaver : {"p1", Ali, Ali}) DisConnect(table.Ctx(), leaver);
    // From here on the moderator lets players go, so p2 leaves without a fine.
    table.Send(God, Code::FreeExit);
    DisConnect(table.Ctx(), "p2");
    EXPECT_THAT(table.Fined, ElementsAre(Ali));

    // With p1 dead and Ali and p2 gone, these seven are the last players. When the moderator
    // leaves too, nobody is left to play for and the game is cancelled.
    table.Disconnected = {"p0", "p3", "p4", "p5", "p6", "p7", "p8"};
    DisConnect(table.Ctx(), "god");
    EXPECT_TRUE(table.WasCancelled);
}

TEST(Upkeep, RemovesAPlayerAfterFiveMinutesWithoutAConnection) {
    Table table(TownWith({}));
    const auto showAfter = [&](Duration time, UserIds disconnected) {
        table.Loop.Advance(time);
        table.Disconnected = std::move(disconnected);
        SendDataToClinet(table.Ctx());
    };
    // Ali is away from the first call on and is removed once his five minutes are full. Player p8
    // is back at four minutes, so his time starts again at 4:59, and the moderator, away just as
    // long as Ali, is not removed.
    showAfter(0s, {Ali, "p8", "god"});
    showAfter(4min, {Ali, "god"});
    showAfter(59s, {Ali, "p8", "god"});
    EXPECT_THAT(table.Dead(), IsEmpty());
    showAfter(1s, {Ali, "p8", "god"});
    showAfter(1s, {Ali});
    EXPECT_THAT(table.Dead(), ElementsAre(Ali));
    EXPECT_THAT(table.Fined, ElementsAre(Ali));
}

TEST(Upkeep, JackSparrowDiesWithHisSpellUnlessTheModeratorKilled) {
    for (const bool byModerator : {false, true}) {
        Table table(TownWith({JackSparrow}));
        table.PlayNight({{JackSparrow, Code::SparrowEnchant, {Ali}}});
        // Kill on the roll takes Jack Sparrow along at the next upkeep, which runs when the state
        // is sent; the moderator's kill does not.
        byModerator ? table.Send(God, Code::KillPlayer_GodAbility, {Ali}) : table[Ali].Kill();
        SendDataToClinet(table.Ctx());
        EXPECT_EQ(table[JackSparrow].IsAlive(), byModerator);
    }
}

TEST(Upkeep, TheSurrogateLivesOnInHisTargetsRole) {
    Table table(TownWith({surrogate, Detective}), {.IsColorInquiryEnabled = true});
    table.Start();
    // The choice has to be made during the first night, before the shot that kills the detective
    // in the second.
    table.Send(surrogate, Code::SurrogateTarget, {Detective});
    table.FinishNight();
    table.PlayNight({{Godfather, Code::MafiaShot, {Detective}}});
    table.PlayNight({{surrogate, Code::detectorQueryAction, {Ali}}});

    // The role names the player it was dealt to, so the lookup still finds him after he has become
    // the detective. His question is then answered like a detective's.
    EXPECT_EQ(table.View(surrogate).MyRoll, Detective);
    EXPECT_EQ(table.Received(surrogate, Code::PlayerQueryisNotMafia).size(), 1u);
}

}  // namespace
}  // namespace pelmix::mafia
