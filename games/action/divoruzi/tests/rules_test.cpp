/*
 * Checks the battle rules without a room or a server: requests go in through ProcessClientData,
 * time passes through UpdateGame, and the tests then read the Battle itself. BattleTest holds a
 * battle that has already started and a clock that the tests move by hand. Tests that need a unit
 * in a certain spot buy it and then overwrite its Position1D, StartPosition1D and StartSeconds
 * together, because walking recomputes the place from the last two. Ids come from one counter
 * starting at 0, which is why the tests can name pieces by number.
 */
#include "games/action/divoruzi/rules.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "games/action/divoruzi/units.h"

namespace pelmix::divoruzi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr double Tick = 0.016;
const Catalogue& Cards() {
    return BuiltInCatalogue();
}

// Two players, both ready, with gold to spend; time runs from 0.
class BattleTest : public testing::Test {
protected:
    // Seat a falls to team 0 and b to team 1. The 100 gold is far above any card's price, so a
    // refusal in these tests has another cause unless a test lowers it.
    BattleTest() {
        battle = NewBattle({.RoomId = "r", .Seats = {"a", "b"}, .CastleHealth = 1000}, 0, {});
        MarkEverybodyReady(battle);
        for (DivOruziPlayer& player : battle.Players) player.Gold = 100;
    }
    bool Ask(const std::string& sender, DivOruziClientSendedData info) {
        return ProcessClientData(battle, Cards(), info, sender, now);
    }
    // Steps by whole ticks, so 1 second becomes 63 ticks or 1.008 seconds. The 1e-9 keeps rounding
    // in the sum from adding one tick too many.
    void Run(double seconds) {
        for (const double end = now + seconds; now < end - 1e-9;) {
            now += Tick;
            UpdateGame(battle, Cards(), Tick, now);
        }
    }
    DivOruziCharacter& Unit(int id) { return battle.Units.at(id); }
    float GoldOf(const std::string& id) { return FindPlayer(battle, id)->Gold; }

    Battle battle;
    double now = 0;
};

// A camp of -1 stands for no camp: the unit walks on towards the castle.
DivOruziClientSendedData UnitCard(CharacterType type, int band = 0, float camp = -1) {
    return {.Type = ClientDataType::SpawnCharacter,
            .SpawnedBand = band,
            .SpawnedCharacterType = type,
            .CampPosition = camp};
}

// There are 18 rows and 18 different ids here, each answered by a row of its own, so no card can
// be missing or present twice.
TEST(DivOruziCatalogue, HoldsEveryCardOnceWithItsFamily) {
    EXPECT_THAT(Cards().Rows(), SizeIs(18));
    for (int id : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 1, 2, 3, 6, 7, 31, 32}) {
        const DivOruziCharacterInformation& row = Cards().ByCardId(id);
        EXPECT_EQ(row.CardId(), id);
        EXPECT_GE(PriceOf(row), 2) << id;
        EXPECT_LE(PriceOf(row), 8) << id;
        EXPECT_GE(row.RebuildTime, 3) << id;
        EXPECT_LE(row.RebuildTime, 10) << id;
        if (row.IsUnit()) {
            EXPECT_GE(row.StartHealth, 100) << id;
            EXPECT_LE(row.StartHealth, 600) << id;
            EXPECT_GE(row.DelayAttack, 0.8) << id;
            EXPECT_LE(row.DelayAttack, 2) << id;
        }
    }
    // Looking up none, or a number that no card has, must still return a row.
    EXPECT_EQ(Cards().GetCharacterInformation(CharacterType::none).Gold, 0);
    EXPECT_EQ(Cards().ByCardId(10).Name, "");
    EXPECT_THAT(Cards().FormationOffsets(), SizeIs(testing::Ge(3u)));
}

TEST(DivOruziLanes, TablesRunFromZeroToOneAndClampAtTheirEnds) {
    for (int band = 0; band < LaneCount; ++band) {
        const LaneTable& lane = Cards().Lane(band);
        ASSERT_THAT(lane.Entries(), SizeIs(501));
        EXPECT_EQ(lane.Entries().front().length, 0);
        EXPECT_DOUBLE_EQ(lane.Entries().back().length, 1);
        for (std::size_t i = 1; i < lane.Entries().size(); ++i) {
            EXPECT_GT(lane.Entries()[i].length, lane.Entries()[i - 1].length);
        }
        // Length 0 gives 150 / 500 = 0.3 and not 0; only a length below 0 gives 0.
        EXPECT_DOUBLE_EQ(lane.ConvertLengthToTime(0), 0.3);
        EXPECT_EQ(lane.ConvertLengthToTime(-1), 0);
        EXPECT_EQ(lane.ConvertLengthToTime(1), 150);
        EXPECT_EQ(lane.ConvertTimeToLength(-5), 0);
        // Past the end, the end entries: a fraction, never 150.
        EXPECT_EQ(lane.ConvertTimeToLength(400), 1);
        EXPECT_EQ(lane.GetTangentFromTime(400), lane.Entries().back().slope);
        EXPECT_EQ(lane.GetTangentFromTime(-3), 0);
    }
    // The addresses are compared: a band out of range gets the very table of the last lane.
    EXPECT_EQ(&Cards().Lane(7), &Cards().Lane(2));
}

// Team 0 gets half the seats rounded down, so three seats split 1 to 2. Robots count as ready from
// the start, and a battle of robots alone begins at once.
TEST(DivOruziSetup, SplitsTheSeatsAndWaitsForEverybody) {
    const struct {
        std::vector<std::string> Seats;
        std::vector<int> Teams;
        bool Started;
    } cases[] = {
        {{"a", "b"}, {0, 1}, false},
        {{"a", "b", "c"}, {0, 1, 1}, false},
        {{"a", "b", "c", "d", "e", "f"}, {0, 0, 0, 1, 1, 1}, false},
        {{"robot1", "robot2"}, {0, 1}, true},
    };
    for (const auto& [seats, teams, started] : cases) {
        const Battle battle = NewBattle({.Seats = seats, .CastleHealth = 1000}, 0, {});
        std::vector<int> got;
        for (const DivOruziPlayer& player : battle.Players) got.push_back(player.Team);
        EXPECT_EQ(got, teams);
        EXPECT_EQ(battle.GameStarted, started);
        EXPECT_EQ(battle.CastleOneHealth, 1000);
        EXPECT_EQ(battle.WinnerTeam, -1);
    }
}

TEST(DivOruziSetup, NothingIsBoughtBeforeAllAreReadyAndReadinessIsFixedOnceTheyAre) {
    Battle battle = NewBattle({.Seats = {"a", "b"}, .CastleHealth = 1000}, 0, {});
    // Enough for any card, so the refusals below come from the battle not having started and not
    // from the price.
    battle.Players[0].Gold = 10;
    const DivOruziClientSendedData ready{.Type = ClientDataType::SetCards, .Reday = true};
    EXPECT_FALSE(ProcessClientData(battle, Cards(), UnitCard(CharacterType::Skeleton), "a", 1));
    EXPECT_FALSE(ProcessClientData(battle, Cards(), {.Type = ClientDataType::SpawnWorker}, "a", 1));
    EXPECT_TRUE(ProcessClientData(battle, Cards(), ready, "a", 1));
    EXPECT_FALSE(ProcessClientData(battle, Cards(), ready, "a", 1)) << "no change";
    UpdateGame(battle, Cards(), 1, 2);
    EXPECT_EQ(battle.Players[0].Gold, 10) << "no income before the start";
    EXPECT_TRUE(ProcessClientData(battle, Cards(), ready, "b", 3));
    EXPECT_TRUE(battle.GameStarted);
    EXPECT_FALSE(ProcessClientData(battle, Cards(), {.Type = ClientDataType::SetCards, .Reday = false}, "b", 4));
    EXPECT_TRUE(battle.GameStarted);
    EXPECT_TRUE(ProcessClientData(battle, Cards(), UnitCard(CharacterType::Skeleton), "a", 5));
}

// Each request breaks one rule while gold is plentiful, so that a check that goes missing shows up
// as an accepted request. The places lie just outside the zones whose inner edges the next test
// takes: a trap of team 0 is refused at 1/3 + 0.04 and taken at 1/3 + 0.029.
TEST_F(BattleTest, RefusesPlacesKindsAndCardsThatItMayNotTakeAndChargesNothing) {
    // Each ordered comparison with NaN is false, so a range check that only asks whether a place
    // is too low or too high would let it pass.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto trap = [](float at, TrapType type = TrapType::SimpleTrap) {
        return DivOruziClientSendedData{
            .Type = ClientDataType::SpawnTrap, .PotionPosition1D = at, .SpawnedTrapType = type};
    };
    const auto strike = [](float at, PointAttackType type = PointAttackType::Arrows) {
        return DivOruziClientSendedData{
            .Type = ClientDataType::SpawnPointAttack, .PotionPosition1D = at, .SpawnedPointAttackType = type};
    };
    const auto potion = [](float at, PotionType type = PotionType::Health, int band = 0) {
        return DivOruziClientSendedData{.Type = ClientDataType::SpawnPotion,
                                        .SpawnedBand = band,
                                        .PotionPosition1D = at,
                                        .SpawnedPotionType = type};
    };
    const struct {
        const char* What;
        std::string Sender;
        DivOruziClientSendedData Request;
    } cases[] = {
        {"band 7", "a", UnitCard(CharacterType::SwordMan, 7)},
        {"band -1", "a", UnitCard(CharacterType::SwordMan, -1)},
        {"camp behind the castle", "a", UnitCard(CharacterType::SwordMan, 0, -0.5f)},
        {"camp past the far end", "a", UnitCard(CharacterType::SwordMan, 0, 1.5f)},
        {"camp NaN", "a", UnitCard(CharacterType::SwordMan, 0, nan)},
        {"unit none", "a", UnitCard(CharacterType::none)},
        {"unit 22", "a", UnitCard(CharacterType(22))},
        {"a trap's number as a unit", "a", UnitCard(CharacterType(31))},
        {"potion below 0", "a", potion(-0.1f)},
        {"potion NaN", "a", potion(nan)},
        {"potion none", "a", potion(0.2f, PotionType::none)},
        {"potion 4", "a", potion(0.2f, PotionType(4))},
        {"potion on band 3", "a", potion(0.2f, PotionType::Health, 3)},
        {"trap in the enemy's spawn", "a", trap(0.975f)},
        {"trap past the own third", "a", trap(1.0f / 3 + 0.04f)},
        {"team 1's trap below its third", "b", trap(2.0f / 3 - 0.04f)},
        {"trap none", "a", trap(0.1f, TrapType::none)},
        {"trap 33", "a", trap(0.1f, TrapType(33))},
        {"point attack past half", "a", strike(0.54f)},
        {"team 1's point attack past half", "b", strike(0.46f)},
        {"point attack none", "a", strike(0.2f, PointAttackType::none)},
        {"point attack 5", "a", strike(0.2f, PointAttackType(5))},
        {"type 8", "a", {.Type = ClientDataType(8)}},
        {"a stranger", "x", UnitCard(CharacterType::SwordMan)},
    };
    for (const auto& [what, sender, request] : cases) {
        EXPECT_FALSE(Ask(sender, request)) << what;
    }
    EXPECT_EQ(GoldOf("a"), 100);
    EXPECT_EQ(GoldOf("b"), 100);
    EXPECT_THAT(battle.Units, IsEmpty());
    EXPECT_THAT(battle.Potions, IsEmpty());
    EXPECT_THAT(battle.Traps, IsEmpty());
    EXPECT_THAT(battle.PointAttacks, IsEmpty());
}

// The zones reach slightly over their nominal lines. A point attack of team 0 is taken at 0.529,
// past the half, and team 1 has the mirror image at 0.471. A potion may lie anywhere from 0 to 1.
TEST_F(BattleTest, TakesCardsAtTheEdgesOfTheirZones) {
    const struct {
        std::string Sender;
        DivOruziClientSendedData Request;
    } cases[] = {
        {"a",
         {.Type = ClientDataType::SpawnTrap,
          .PotionPosition1D = 1.0f / 3 + 0.029f,
          .SpawnedTrapType = TrapType::SimpleTrap}},
        {"b",
         {.Type = ClientDataType::SpawnTrap,
          .PotionPosition1D = 2.0f / 3 - 0.029f,
          .SpawnedTrapType = TrapType::FireBall}},
        {"a",
         {.Type = ClientDataType::SpawnPointAttack,
          .PotionPosition1D = 0.529f,
          .SpawnedPointAttackType = PointAttackType::Arrows}},
        {"b",
         {.Type = ClientDataType::SpawnPointAttack,
          .PotionPosition1D = 0.471f,
          .SpawnedPointAttackType = PointAttackType::FireBall}},
        {"a",
         {.Type = ClientDataType::SpawnPotion,
          .SpawnedBand = 2,
          .PotionPosition1D = 1,
          .SpawnedPotionType = PotionType::Ice}},
        {"b", UnitCard(CharacterType::Giant, 1, 0.5f)},
    };
    for (const auto& [sender, request] : cases) EXPECT_TRUE(Ask(sender, request)) << sender;
    EXPECT_THAT(battle.Traps, SizeIs(2));
    EXPECT_THAT(battle.PointAttacks, SizeIs(2));
    // Point attacks take no id, so the traps are 0 and 1, the potion 2 and the giant 3.
    EXPECT_TRUE(Unit(3).IsCamping);
    // Ids rise across every table.
    EXPECT_THAT(battle.Potions, ElementsAre(testing::Key(2)));
}

// Sends 20 * 18 * 2 = 720 requests built by CardRequest, which must place each card where the
// rules accept it. The clock jumps 100 seconds each time, past the longest rebuild of 10, and gold
// is refilled because UpdateGame, which pays income, is not run here.
TEST_F(BattleTest, TakesEveryCardAsATableRequestsItFromEitherSide) {
    Random chance(3);
    for (int round = 0; round < 20; ++round) {
        for (const DivOruziCharacterInformation& row : Cards().Rows()) {
            for (const auto& [sender, team] : {std::pair<std::string, int>{"a", 0}, {"b", 1}}) {
                now += 100;
                FindPlayer(battle, sender)->Gold = 100;
                DivOruziClientSendedData request = CardRequest(row, team, chance);
                // Read before the request is moved away, since the failure message needs it
                // afterwards.
                const float place = request.PotionPosition1D;
                EXPECT_TRUE(Ask(sender, std::move(request))) << sender << " card " << row.CardId() << " at " << place;
            }
        }
    }
}

// A card may be asked for again RebuildSlack seconds before its RebuildTime is over. The first
// retry comes 0.01 seconds too early, the second 0.01 after that point. The refused one costs
// nothing, so the gold for two cards ends at exactly 0.
TEST_F(BattleTest, ACardWaitsForItsRebuildAndExactGoldBuys) {
    const DivOruziCharacterInformation& skeleton = Cards().GetCharacterInformation(CharacterType::Skeleton);
    FindPlayer(battle, "a")->Gold = 2 * skeleton.Gold;
    EXPECT_TRUE(Ask("a", UnitCard(CharacterType::Skeleton)));
    now += skeleton.RebuildTime - RebuildSlack - 0.01;
    EXPECT_FALSE(Ask("a", UnitCard(CharacterType::Skeleton)));
    EXPECT_EQ(GoldOf("a"), skeleton.Gold);
    EXPECT_TRUE(Ask("b", UnitCard(CharacterType::Skeleton))) << "each player has his own";
    now += 0.02;
    EXPECT_TRUE(Ask("a", UnitCard(CharacterType::Skeleton)));
    EXPECT_EQ(GoldOf("a"), 0);
    // Long past any rebuild, so only the missing gold can refuse this one.
    now += 100;
    EXPECT_FALSE(Ask("a", UnitCard(CharacterType::Skeleton))) << "no gold";
}

// 10 seconds are 625 ticks at 0.5 gold a second; the tolerance covers the rounding of so many
// small sums.
TEST_F(BattleTest, EachPlayerEarnsHalfAGoldASecond) {
    for (DivOruziPlayer& player : battle.Players) player.Gold = 0;
    Run(10);
    EXPECT_NEAR(GoldOf("a"), 5, 0.01);
    EXPECT_NEAR(GoldOf("b"), 5, 0.01);
}

// Twelve workers, four to a band, are the limit for a player here. They cost 3 each, and the 64
// gold left shows that the thirteenth is not refused for its price.
TEST_F(BattleTest, WorkersFillTheBandsInTurnAndEarnUntilCalledHome) {
    battle.WorkerMode = true;
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(Ask("a", {.Type = ClientDataType::SpawnWorker})) << i;
    std::vector<std::pair<int, int>> placed;
    for (const auto& [id, worker] : battle.Workers) placed.push_back({worker.Band, worker.WorkSide});
    EXPECT_THAT(std::vector(placed.begin(), placed.begin() + 4),
                ElementsAre(std::pair(0, -1), std::pair(1, -1), std::pair(2, -1), std::pair(0, 1)));
    EXPECT_DOUBLE_EQ(battle.Workers.begin()->second.Position1D, 0.0255);
    EXPECT_FALSE(Ask("a", {.Type = ClientDataType::SpawnWorker}));
    EXPECT_EQ(GoldOf("a"), 100 - 36);

    for (DivOruziPlayer& player : battle.Players) player.Gold = 0;
    Run(1);
    // Twelve workers give (12 * 0.1 + 0.6) * 0.5 = 0.9 a second; the player without workers gets
    // 0.6 * 0.5 = 0.3.
    EXPECT_NEAR(GoldOf("a"), 0.9, 0.01);
    EXPECT_NEAR(GoldOf("b"), 0.3, 0.01);

    // An enemy beside a worker strikes it while it works, not once it is called home.
    FindPlayer(battle, "b")->Gold = 10;
    ASSERT_TRUE(Ask("b", UnitCard(CharacterType::SwordMan)));
    DivOruziCharacter& enemy = battle.Units.rbegin()->second;
    // Placed 0.01 from the first worker, on band 0 like it. The other workers of that band stand
    // at the same place, and on equal distance the one considered first, with the lowest id, stays
    // the target.
    enemy.Position1D = enemy.StartPosition1D = battle.Workers.begin()->second.Position1D + 0.01;
    enemy.StartSeconds = now;
    Run(Tick);
    EXPECT_EQ(enemy.TargetCharacterID, battle.Workers.begin()->first);
    ASSERT_TRUE(Ask("a", {.Type = ClientDataType::ChangeWorkerState}));
    // Cleared so that the next second is measured alone: workers called home add nothing, which
    // leaves the base 0.3.
    FindPlayer(battle, "a")->Gold = 0;
    Run(1);
    EXPECT_NEAR(GoldOf("a"), 0.3, 0.01);
    EXPECT_NE(enemy.TargetCharacterID, battle.Workers.begin()->first);
}

// The castle's health is not held at 0 as a unit's is: 5 - 25 stays -20.
TEST_F(BattleTest, ACastleHitFromFiveToMinusTwentyEndsTheBattle) {
    ASSERT_TRUE(Ask("a", UnitCard(CharacterType::SwordMan)));
    DivOruziCharacter& unit = Unit(0);
    unit.Position1D = unit.StartPosition1D = 0.99;
    unit.StartSeconds = now;
    // Both must be set, because UsePotions recomputes DamagePower from StartDamagePower in each
    // update and would undo a change to the first alone.
    unit.DamagePower = unit.StartDamagePower = 25;
    battle.CastleTwoHealth = 5;
    // The first blow falls once more than DelayAttack has passed since the unit reached the
    // castle; the extra 0.1 leaves room for whole ticks. The battle ends with that blow, so no
    // second one follows.
    Run(unit.DelayAttack + 0.1);
    EXPECT_TRUE(battle.EndGmae);
    EXPECT_EQ(battle.WinnerTeam, 0);
    EXPECT_EQ(battle.CastleTwoHealth, -20);
}

// With no enemy unit near, the assassin walks unseen for 2 seconds. Its own team is shown the true
// place, the other team the last one it could see.
TEST_F(BattleTest, TheOtherTeamSeesNoArmedTrapAndNoHiddenUnitsPlace) {
    ASSERT_TRUE(Ask(
        "a", {.Type = ClientDataType::SpawnTrap, .PotionPosition1D = 0.2f, .SpawnedTrapType = TrapType::SimpleTrap}));
    ASSERT_TRUE(Ask("a", UnitCard(CharacterType::Assasin)));
    Run(2);
    const DivOruziCharacter& assassin = Unit(1);
    ASSERT_FALSE(assassin.IsVisible);
    EXPECT_GT(assassin.Position1D, assassin.SeenPosition1D + 0.01);

    const DivOruziGame own = ViewFor(battle, 0);
    const DivOruziGame theirs = ViewFor(battle, 1);
    EXPECT_THAT(own.SpawnedTraps, SizeIs(1));
    EXPECT_THAT(theirs.SpawnedTraps, IsEmpty());
    EXPECT_EQ(own.SpawnedCharacter.at(1)->Position1D, assassin.Position1D);
    const DivOruziCharacter& seen = *theirs.SpawnedCharacter.at(1).operator->();
    EXPECT_EQ(seen.Position1D, assassin.SeenPosition1D);
    EXPECT_EQ(seen.StartPosition1D, assassin.SeenStartPosition1D);
    // The unit is walking, yet the other team's copy says Attacking.
    EXPECT_EQ(seen.State, CharacterState::Attacking);
    // Each unit travels as its own kind.
    EXPECT_TRUE(theirs.SpawnedCharacter.at(1).Is<Assasin>());
}

// A sprung trap lives for exactly one more update: the first tick springs it and names the victim
// to both teams, the second removes it.
TEST_F(BattleTest, ASprungTrapShowsToBothOnceWithItsVictim) {
    ASSERT_TRUE(Ask("b", {.Type = ClientDataType::SpawnTrap,
                          .SpawnedBand = 1,
                          .PotionPosition1D = 0.9f,
                          .SpawnedTrapType = TrapType::SimpleTrap}));
    ASSERT_TRUE(Ask("a", UnitCard(CharacterType::Giant, 1)));
    DivOruziCharacter& giant = Unit(1);
    // 0.01 from the trap, inside its reach of 0.025. Traps are tested before units walk, so this
    // very place counts.
    giant.Position1D = giant.StartPosition1D = 0.89;
    giant.StartSeconds = now;
    Run(Tick);
    ASSERT_EQ(battle.Traps.at(0).State, 1);
    EXPECT_THAT(ViewFor(battle, 0).SpawnedTraps.at(0).DamagedCharacters, ElementsAre(1));
    EXPECT_EQ(giant.Health, 600 - Cards().GetCharacterInformation(TrapType::SimpleTrap).DamagePower);
    Run(Tick);
    EXPECT_THAT(battle.Traps, IsEmpty());
}

// Ice that is past its catching time no longer holds a unit that comes near, though it still lies
// there. The second half shows that rage potions on one spot do not add up.
TEST_F(BattleTest, IceCatchesInItsFirstSecondAndRagesOnce) {
    ASSERT_TRUE(Ask(
        "b", {.Type = ClientDataType::SpawnPotion, .PotionPosition1D = 0.2f, .SpawnedPotionType = PotionType::Ice}));
    Run(1.5);
    ASSERT_TRUE(Ask("a", UnitCard(CharacterType::SwordMan)));
    DivOruziCharacter& late = Unit(1);
    late.Position1D = late.StartPosition1D = 0.2;
    late.StartSeconds = now;
    Run(0.5);
    EXPECT_GT(late.Position1D, 0.2) << "an old ice potion catches nobody new";

    ASSERT_TRUE(Ask("a", {.Type = ClientDataType::SpawnPotion,
                          .SpawnedBand = 1,
                          .PotionPosition1D = 0.5f,
                          .SpawnedPotionType = PotionType::Rage}));
    // Moves the clock without an update, to get past the rebuild of the rage card.
    now += 8;
    ASSERT_TRUE(Ask("a", {.Type = ClientDataType::SpawnPotion,
                          .SpawnedBand = 1,
                          .PotionPosition1D = 0.5f,
                          .SpawnedPotionType = PotionType::Rage}));
    ASSERT_TRUE(Ask("a", UnitCard(CharacterType::Bear, 1)));
    DivOruziCharacter& bear = battle.Units.rbegin()->second;
    bear.Position1D = bear.StartPosition1D = 0.5;
    bear.StartSeconds = now;
    Run(Tick);
    // Twice and not four times: UsePotions asks whether the unit has rage, not how many potions
    // give it.
    EXPECT_EQ(bear.DamagePower, 2 * bear.StartDamagePower);
}

}  // namespace
}  // namespace pelmix::divoruzi
