/*
 * Feeds hand-made battle states to a BattleMirror and reads back where the units stand, when they
 * die and what the castles show. States come from WithUnits and go in through Apply, whose last
 * argument is the time; between states only Frame moves things on. No clock or window takes part,
 * so each result follows from the numbers in the test.
 */
#include "games/action/divoruzi/table/battle_mirror.h"

#include <gmock/gmock.h>

namespace pelmix::divoruzi {
namespace {

using testing::SizeIs;

// Each tuple is id, team, lane, lane fraction and state. The units are otherwise alike, so a test
// varies just these; an id given twice would overwrite the earlier unit.
DivOruziGame WithUnits(const std::vector<std::tuple<int, int, int, double, CharacterState>>& units) {
    DivOruziGame game{.CastleOneHealth = 1000, .CastleTwoHealth = 1000, .GameStarted = true};
    for (const auto& [id, team, band, at, state] : units) {
        game.SpawnedCharacter[id] = AsItsKind({.ID = id,
                                               .Team = team,
                                               .Type = CharacterType::SwordMan,
                                               .State = state,
                                               .Health = 300,
                                               .Position1D = at,
                                               .Band = band});
    }
    return game;
}

TEST(DivOruziMirror, UnitsAtOnePlaceStandThreeAbreastThenARowBehind) {
    BattleMirror mirror(BuiltInCatalogue());
    constexpr auto Fighting = CharacterState::Attacking;
    // Units 1 to 4 share a team and a lane and lie within 0.01 of each other, near enough to count
    // as one place. Unit 5 differs in team and unit 6 in lane.
    mirror.Apply(WithUnits({{1, 0, 1, 0.5, Fighting},
                            {2, 0, 1, 0.505, Fighting},
                            {3, 0, 1, 0.51, Fighting},
                            {4, 0, 1, 0.5, Fighting},
                            {5, 1, 1, 0.5, Fighting},
                            {6, 0, 2, 0.5, Fighting}}),
                 0, 0);
    const auto offset = [&](int id) { return mirror.Units().at(id).Offset; };
    const std::vector<Offset3>& samples = BuiltInCatalogue().FormationOffsets();
    EXPECT_EQ(offset(1).x, samples[0].x);
    EXPECT_EQ(offset(2).x, samples[1].x);
    EXPECT_EQ(offset(3).x, samples[2].x);
    // The fourth a row nearer its own castle; the other team and the other lane start their own rows.
    EXPECT_EQ(offset(4).x, samples[0].x);
    EXPECT_EQ(offset(4).z, samples[0].z - 1.5);
    EXPECT_EQ(offset(5).z, samples[0].z);
    EXPECT_EQ(offset(6).z, samples[0].z);
}

TEST(DivOruziMirror, AUnitGoneFromAStateDiesOnceAndTheCastlesFollowTheStates) {
    BattleMirror mirror(BuiltInCatalogue());
    mirror.Apply(WithUnits({{1, 0, 0, 0.3, CharacterState::Moving}, {2, 1, 0, 0.7, CharacterState::Moving}}), 0, 0);
    // Unit 1 is simply left out: its absence is the sign of its death.
    DivOruziGame next = WithUnits({{2, 1, 0, 0.69, CharacterState::Moving}});
    next.CastleOneHealth = 1500;
    next.CastleTwoHealth = -20;
    mirror.Apply(next, 0, 1);
    ASSERT_TRUE(mirror.Units().at(1).Dead);
    // Unit 1 is missing here too; stamping the death again would move DiedAt from 1 to 2.
    mirror.Apply(next, 0, 2);
    EXPECT_EQ(mirror.Units().at(1).DiedAt, 1) << "it dies once";
    mirror.Frame(1 + BattleMirror::DeathSeconds + 0.1, 0.016);
    EXPECT_THAT(mirror.Units(), SizeIs(1));
    // A health above the full one raises it; below 0 shows 0.
    EXPECT_EQ(mirror.CastleFull(), 1500);
    EXPECT_EQ(mirror.Castle(1), 0);
}

TEST(DivOruziMirror, AWalkingUnitGoesOnBetweenStatesAndJumpsOnlyWhenFarBehind) {
    BattleMirror mirror(BuiltInCatalogue());
    mirror.Apply(WithUnits({{1, 0, 1, 0.2, CharacterState::Moving}}), 0, 0);
    const double start = mirror.Units().at(1).Z;
    for (int frame = 1; frame <= 60; ++frame) mirror.Frame(frame / 60.0, 1 / 60.0);
    const double walked = mirror.Units().at(1).Z - start;
    // Sixty frames of 1/60 make one second, so about 3.75 is walked along Z.
    EXPECT_NEAR(walked, 0.025 * 150, 0.5);
    // A state a little behind leaves it where it is; one far ahead moves it at once.
    mirror.Apply(WithUnits({{1, 0, 1, 0.2 + 0.02, CharacterState::Moving}}), 0, 1);
    // The second's walk brought the unit to about 0.225 of the lane, so the state's 0.22 must not
    // pull it back.
    EXPECT_NEAR(mirror.Units().at(1).Z - start, walked, 1e-9);
    mirror.Apply(WithUnits({{1, 0, 1, 0.6, CharacterState::Moving}}), 0, 1);
    EXPECT_NEAR(mirror.Units().at(1).Z, BuiltInCatalogue().Lane(1).ConvertLengthToTime(0.6), 1e-9);
}

}  // namespace
}  // namespace pelmix::divoruzi
