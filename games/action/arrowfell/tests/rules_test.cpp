/*
 * Checks the rules that the server applies, from reading maps through set-up, host and turn order
 * to walks, shots and wins. Most cases build a small game with NewGame or Duel, call one rule that
 * changes the game in place, and read the fields afterwards. Positions and flights are mostly
 * worked out on a flat map 80 wide, where expected values can be found by hand. Rules that draw on
 * chance get a fixed seed, and where the draw matters a range is checked.
 */
#include "games/action/arrowfell/rules.h"

#include <gmock/gmock.h>

#include <cmath>

#include "games/action/arrowfell/driver/driver.h"

namespace pelmix::arrowfell {
namespace {

using testing::ElementsAre;

// A flat field at height 0 is easy to reason about: archers stand at y = 0.4.
Map Flat(int width = 80) {
    // A single key of value 0 makes the whole curve level. The map is returned by value, because
    // the parsed set is a temporary that ends with the statement.
    return MapSet::Parse(R"({"Maps":[{"XScale":)" + std::to_string(width) +
                         R"(,"YScale":10,"ArrowPower":0.3,"Keys":[{"time":0,"value":0}]}]})")
        ->At(0);
}

// A battle already under way, without StartWar and its placing by chance: "a" holds the turn on
// the left and "b" stands to the right. Health is set by hand because StartWar, which gives it
// out, is not called.
ArrowfellGame Duel(float shooterX = 10, float targetX = 30, int targetKind = 0) {
    ArrowfellGame game = NewGame("r", {"a", "b"});
    const Map map = Flat();
    game.State = ArrowFellGameState::War;
    game.Nobat = "a";
    for (ArrowfellPlayer& player : game.Players) player.Health = game.PlayersStartHealth;
    game.Players[0].Position = game.Players[0].UpdatedPosition = GroundAtX(map, shooterX);
    game.Players[1].Position = game.Players[1].UpdatedPosition = GroundAtX(map, targetX);
    game.Players[1].CharcterID = targetKind;
    return game;
}

TEST(ArrowfellMaps, TheShippedMapsAreWithinTheirBounds) {
    const MapSet& maps = *HarnessMaps();
    ASSERT_GE(maps.Count(), 3);
    for (int id = 0; id < maps.Count(); ++id) {
        const MapFile& map = maps.At(id).File;
        EXPECT_TRUE(map.XScale >= 60 && map.XScale <= 100) << id;
        EXPECT_TRUE(map.YScale >= 5 && map.YScale <= 15) << id;
        EXPECT_NEAR(map.ArrowPower, 0.3, 0.05) << id;
        EXPECT_FALSE(map.Name.empty());
    }
    // An id with no map gives the first map itself, not a copy, as the equal addresses show.
    EXPECT_EQ(&maps.At(99), &maps.At(0));
}

TEST(ArrowfellMaps, RefusesTextThatIsNoSoundMapSet) {
    // From no text at all, through missing or empty lists, to fields out of range such as a width
    // of 0 or a negative ArrowPower.
    for (const char* text : {"", "{}", R"({"Maps":[]})", R"({"Maps":[{"XScale":80,"YScale":10,"Keys":[]}]})",
                             R"({"Maps":[{"XScale":0,"YScale":10,"Keys":[{"time":0,"value":0}]}]})",
                             R"({"Maps":[{"XScale":80,"YScale":10,"ArrowPower":-1,"Keys":[{"time":0}]}]})"}) {
        EXPECT_FALSE(MapSet::Parse(text)) << text;
    }
}

TEST(ArrowfellMaps, GroundStandsOffAlongTheNormal) {
    const Map flat = Flat();
    const ArrowfellVector2 ground = GroundAtX(flat, 20);
    EXPECT_FLOAT_EQ(ground.x, 20);
    // The normal of level ground points straight up, so the stand-off of 0.4 raises y and leaves x
    // alone.
    EXPECT_FLOAT_EQ(ground.y, 0.4F);
    // Curve time runs from 0 to 1 over the width: 0.25 of 80 is 20.
    EXPECT_FLOAT_EQ(GroundAtCurveTime(flat, 0.25F).x, 20);
    // Archers are kept one unit inside either edge, between 1 and 79 here.
    EXPECT_FLOAT_EQ(ClampX(flat, -3), 1);
    EXPECT_FLOAT_EQ(ClampX(flat, 200), 79);
}

TEST(ArrowfellRules, NewGamesSplitTheSeatsInHalvesAndTheHostAndRobotsAreReady) {
    const auto teams = [](const ArrowfellGame& game) {
        std::vector<int> list;
        for (const ArrowfellPlayer& player : game.Players) list.push_back(player.TeamIndex);
        return list;
    };
    EXPECT_THAT(teams(NewGame("r", {"a", "b", "c", "d"})), ElementsAre(0, 0, 1, 1));
    // With an odd number the first team gets the extra player.
    EXPECT_THAT(teams(NewGame("r", {"a", "b", "c"})), ElementsAre(0, 0, 1));
    // The second player counts as a robot by his name and is ready at once, like the host.
    const ArrowfellGame duel = NewGame("r", {"a", "robot1234"});
    EXPECT_EQ(duel.Host, "a");
    EXPECT_TRUE(duel.Players[0].Reday && duel.Players[1].Reday);
    EXPECT_EQ(duel.Players[1].TeamIndex, 1);
}

TEST(ArrowfellRules, TheHostsSettingsOutOfRangeKeepTheValuesBefore) {
    const MapSet& maps = *HarnessMaps();
    // The rows sit on and just outside the limits: a turn of 10 to 60 seconds, health of 1 to
    // 1000, 0 to 5 healing shots, characters 0 to 3. Each value is judged by itself: in the row
    // with 61, the time stays 20 while the health of 1 is taken.
    const struct {
        int GameTime, Health, Ampol, Map, Character;
        int ExpectedTime, ExpectedHealth, ExpectedAmpol, ExpectedMap, ExpectedCharacter;
    } cases[] = {
        {30, 200, 3, 1, 2, 30, 200, 3, 1, 2},   {0, 0, -1, -1, -1, 20, 150, 1, 0, 3},
        {9, 1001, 6, 99, 4, 20, 150, 1, 0, 3},  {61, 1, 0, 2, 0, 20, 1, 0, 2, 0},
        {10, 1000, 5, 0, 3, 10, 1000, 5, 0, 3}, {60, -5, 9, 3, 1, 60, 150, 1, 3, 1},
    };
    for (const auto& c : cases) {
        ArrowfellGame game = NewGame("r", {"a", "b"});
        ApplySetting(game, maps,
                     {.Name = "a",
                      .CharacterID = c.Character,
                      .MapID = c.Map,
                      .GameTime = c.GameTime,
                      .Health = c.Health,
                      .AmpolCount = c.Ampol});
        EXPECT_EQ(game.GameTime, c.ExpectedTime) << c.GameTime;
        EXPECT_EQ(game.PlayersStartHealth, c.ExpectedHealth) << c.Health;
        EXPECT_EQ(game.StartAmpolCount, c.ExpectedAmpol) << c.Ampol;
        EXPECT_EQ(game.MapID, c.ExpectedMap) << c.Map;
        EXPECT_EQ(game.Players[0].CharcterID, c.ExpectedCharacter) << c.Character;
    }
}

TEST(ArrowfellRules, TeamsAndRemovalsAreTheHostsAlone) {
    const MapSet& maps = *HarnessMaps();
    ArrowfellGame game = NewGame("r", {"a", "b", "c"});
    // "b" is not the host: his own readiness counts, but his teams and his removal of a player are
    // ignored.
    ApplySetting(game, maps, {.Name = "b", .Reday = true, .TeamIndex = {5, 5, 5}, .DeletedCharacter = 2});
    EXPECT_TRUE(game.Players[1].Reday);
    EXPECT_EQ(game.Players.size(), 3U);
    EXPECT_EQ(game.Players[0].TeamIndex, 0);

    ApplySetting(game, maps, {.Name = "a", .TeamIndex = {0, 0, 0}});  // one team for all: each on his own
    EXPECT_THAT(std::vector({game.Players[0].TeamIndex, game.Players[1].TeamIndex, game.Players[2].TeamIndex}),
                ElementsAre(0, 1, 2));
    // Only the first value is within range, so the others keep the teams 1 and 2 from the call
    // before.
    ApplySetting(game, maps, {.Name = "a", .TeamIndex = {3, 8, -1}});  // teams outside 0-7 stay
    EXPECT_THAT(std::vector({game.Players[0].TeamIndex, game.Players[1].TeamIndex, game.Players[2].TeamIndex}),
                ElementsAre(3, 1, 2));

    ApplySetting(game, maps, {.Name = "a", .DeletedCharacter = 0});  // never the host
    EXPECT_EQ(game.Players.size(), 3U);
    ApplySetting(game, maps, {.Name = "a", .DeletedCharacter = 1});
    EXPECT_EQ(game.Players.size(), 2U);
    // The players behind the removed one move up, so later indices point at other people.
    EXPECT_EQ(game.Players[1].Name, "c");
    ApplySetting(game, maps, {.Name = "a", .DeletedCharacter = 1});  // two are the fewest
    EXPECT_EQ(game.Players.size(), 2U);
}

TEST(ArrowfellRules, TheHostPassesToTheNextPersonStillInTheGame) {
    ArrowfellGame game = NewGame("r", {"a", "robot1111", "c", "d"});
    game.Players[0].ExitInGame = true;
    // The robot is passed over, and the new host is made ready, so that the start does not wait
    // for him.
    PassHost(game);
    EXPECT_EQ(game.Host, "c");
    EXPECT_TRUE(game.Players[2].Reday);
    game.Players[2].ExitInGame = true;
    game.Players[3].ExitInGame = true;
    PassHost(game);
    EXPECT_EQ(game.Host, "c");  // nobody is left to take it
}

TEST(ArrowfellRules, TheTurnSkipsTheDeadAndThoseWhoLeft) {
    ArrowfellGame game = NewGame("r", {"a", "b", "c", "d"});
    game.Nobat = "a";
    game.Players[1].Dead = true;
    game.Players[2].ExitInGame = true;
    // "b" is dead and "c" has left, so the turn goes from "a" straight to "d", and from the last
    // player round to the first.
    ChangeNobat(game);
    EXPECT_EQ(game.Nobat, "d");
    ChangeNobat(game);
    EXPECT_EQ(game.Nobat, "a");
    game.Players[0].Dead = true;
    game.Players[3].Dead = true;
    // With nobody able to shoot, the turn stays where it was and the search still ends.
    ChangeNobat(game);
    EXPECT_EQ(game.Nobat, "a");
}

TEST(ArrowfellRules, StartingPlacesEveryoneOnTheGroundByTeam) {
    const Map& map = HarnessMaps()->At(0);
    ArrowfellGame game = NewGame("r", {"a", "b", "c"});
    // "b" is in team 0 already, so the teams become 1, 0, 0, and the order on the ground differs
    // from the order of the players. The first turn still goes to the first player.
    game.Players[0].TeamIndex = 1;
    game.Players[2].TeamIndex = 0;
    Random chance(3);
    StartWar(game, map, chance);
    EXPECT_EQ(game.Nobat, "a");
    // Team 0 first: b, c, then a, who faces left.
    EXPECT_LT(game.Players[1].Position.x, game.Players[2].Position.x);
    EXPECT_LT(game.Players[2].Position.x, game.Players[0].Position.x);
    EXPECT_EQ(game.Players[0].FaceDir, -1);
    for (const ArrowfellPlayer& player : game.Players) {
        EXPECT_EQ(player.Health, 150);
        EXPECT_EQ(player.AmpolCount, 1);
        const ArrowfellVector2 ground = GroundAtCurveTime(map, player.Position.x / map.Width());
        // The stand-off follows the slope's normal and shifts x a little, so x / width is only
        // close to the curve time the archer was placed at. Hence the tolerance.
        EXPECT_NEAR(player.Position.y, ground.y, 0.05);
    }
}

TEST(ArrowfellRules, AWalkEndsOnTheGroundWithinWhatWalkingCovers) {
    const Map map = Flat();
    // The reach is 1 unit plus 3 for each second: after 2 s a walk from 20 gets no further than
    // 27, whatever was sent. A negative time counts as none and leaves the 1 unit, giving 21. The
    // map's edge limits the end as well, and a position that is not a number leaves the archer
    // where he started.
    const struct {
        float Start, Sent, Elapsed, Expected;
    } cases[] = {
        {20, 25, 2, 25}, {20, 60, 2, 27}, {20, 0, 1, 16}, {20, 70, -5, 21}, {2, -30, 9, 1}, {20, NAN, 3, 20},
    };
    for (const auto& c : cases) {
        const ArrowfellVector2 end = WalkEnd(map, c.Start, c.Sent, c.Elapsed);
        EXPECT_FLOAT_EQ(end.x, c.Expected) << c.Sent;
        EXPECT_FLOAT_EQ(end.y, 0.4F) << c.Sent;
    }
}

TEST(ArrowfellRules, OnlyShotsThatABowCanMakeAreSound) {
    const Map map = Flat();
    // Full power 100 at the map's 0.3 is a speed of 30; 30.3 still passes and 31 does not. The
    // offset is judged by its length: 2.2 by 2.2 is about 3.11 and refused, though each part is
    // below the accepted 3. Values that are not finite are refused.
    const struct {
        ArrowfellVector2 Velocity, Offset;
        bool Sound;
    } cases[] = {
        {{20, 20}, {0.3F, 1}, true},   {{30.3F, 0}, {0, 3}, true}, {{31, 0}, {0, 0}, false},
        {{0, 1e6F}, {0, 0}, false},    {{NAN, 1}, {0, 0}, false},  {{1, INFINITY}, {0, 0}, false},
        {{1, 1}, {2.2F, 2.2F}, false}, {{1, 1}, {0, -NAN}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShotIsSound({.ArrowVelocity = c.Velocity, .InstantiatePos = c.Offset}, map), c.Sound)
            << c.Velocity.x << "," << c.Velocity.y << " from " << c.Offset.x << "," << c.Offset.y;
    }
}

// Straight down onto the target's head at a height above his position: the damage grows with the height.
TEST(ArrowfellFlight, DamageGrowsWithTheHeightOfTheHit) {
    // The first three cases fit 10 + 50 * Above / 2.4 with the fraction dropped: 1.2 gives 35, and
    // 2.39 gives 59.8 and so 59.
    const struct {
        float Above;
        int TargetKind, ShooterKind, Damage;
    } cases[] = {{0, 0, 0, 10}, {2.39F, 0, 0, 59}, {1.2F, 0, 0, 35}, {2.49F, 2, 2, 59}, {2.52F, 0, 2, 60}};
    const Map map = Flat();
    for (const auto& c : cases) {
        // Shoot changes health, positions and the turn, so each case needs a game of its own.
        ArrowfellGame game = Duel(10, 30, c.TargetKind);
        game.Players[0].CharcterID = c.ShooterKind;
        const float headY = game.Players[1].Position.y + c.Above;
        // Launched from just above the point, falling: the first point tested inside the box is the one above.
        const ArrowfellVector2 offset{20, headY - game.Players[0].Position.y};
        Random chance(1);
        // No velocity is given, so the arrow starts at rest 20 units to the right, at the target's
        // x, and falls.
        const ShotOutcome outcome = Shoot(game, map, 0, {.InstantiatePos = offset}, chance);
        ASSERT_EQ(game.ShootResult.CollisionType, HitPlayer) << c.Above;
        EXPECT_EQ(150 - game.Players[1].Health, c.Damage) << c.Above;
        EXPECT_EQ(game.TargetPlayerID, 1);
        EXPECT_EQ(game.ShootResult.Enemy, "b");
        EXPECT_FLOAT_EQ(outcome.Delay, game.ShootResult.Time + 8);
        EXPECT_FALSE(outcome.Over);
        EXPECT_EQ(game.Nobat, "b");
        // Position keeps the place where he was hit, and UpdatedPosition holds where the
        // knock-back leaves him. The distance is drawn by chance, so a range is checked.
        const float knocked = game.Players[1].UpdatedPosition.x - game.Players[1].Position.x;
        EXPECT_TRUE(knocked >= 1 && knocked < 5) << knocked;  // away from the shooter
    }
}

TEST(ArrowfellFlight, AShotEndsOnTheGroundOffTheMapOrAfterTheLongestFlight) {
    const Map map = Flat();
    const ArrowfellGame game = Duel();
    const Flight up = CheckSimpleArrow(game, map, 0, {10, 1.4F}, {0, 20});
    EXPECT_EQ(up.Result.CollisionType, HitGround);
    // The arrow ends at the stand-off height of 0.4, one unit below its start: (20 + sqrt(400 + 2
    // * 9.81 * 1)) / 9.81 is about 4.127 s.
    EXPECT_NEAR(up.Result.Time, 4.126, 0.002);
    EXPECT_NEAR(up.Result.CollisionPosition.x, 10, 1e-4);

    const Flight away = CheckSimpleArrow(game, map, 0, {10, 1.4F}, {-30, 15});
    EXPECT_TRUE(away.Result.CollisionType.IsNull());
    EXPECT_EQ(away.Result.CollisionPosition.x, 0);
    // From x = 10 the edge is 10 units away, yet the time covers 20 units at 30 a second: the
    // flight runs on 10 units past the edge, while the position is reported as 0.
    EXPECT_NEAR(away.Result.Time, 20.0 / 30, 0.002);
    EXPECT_EQ(away.Target, -1);

    const Flight endless = CheckSimpleArrow(game, map, 0, {10, 1.4F}, {0, 1e6F});
    EXPECT_TRUE(endless.Result.CollisionType.IsNull());
    // So fast a shot meets neither ground nor edge, and the limit of 30 seconds ends the flight.
    EXPECT_NEAR(endless.Result.Time, 30, 0.01);
}

TEST(ArrowfellFlight, AHealingShotRestoresFullHealthAndTakesLessTime) {
    const Map map = Flat();
    ArrowfellGame game = Duel(10, 12);
    game.Players[1].Health = 20;
    game.Players[0].AmpolCount = 1;
    // Choosing the healing arrow spends one at once, before the shot, so a second try finds none
    // left and fails.
    ASSERT_TRUE(ChangeWeapon(game, 0));
    EXPECT_EQ(game.Players[0].AmpolCount, 0);
    EXPECT_FALSE(ChangeWeapon(game, 0));
    Random chance(1);
    const ShotOutcome outcome = Shoot(game, map, 0, {.InstantiatePos = {2, 0.5F}}, chance);
    EXPECT_EQ(game.ShootResult.CollisionType, HitPlayer);
    // The health goes back to the game's starting value and not up by a fixed amount.
    EXPECT_EQ(game.Players[1].Health, 150);
    // A wounding hit holds the next turn back for its flight time plus 8 seconds.
    EXPECT_FLOAT_EQ(outcome.Delay, 6);
    EXPECT_FLOAT_EQ(game.Players[1].UpdatedPosition.x, 12);  // no knock-back
}

TEST(ArrowfellFlight, AKillEndsTheGameForTheWholeTeamAndHandsOverHealingShots) {
    const Map map = Flat();
    ArrowfellGame game = NewGame("r", {"a", "b", "c"});  // a and b against c
    game.State = ArrowFellGameState::War;
    game.Nobat = "a";
    // "b" stands at 50, well away from the arrow, which drops at 10 + 20 = 30 onto "c".
    const float places[] = {10, 50, 30};
    for (int i = 0; i < 3; ++i) {
        game.Players[i].Health = 150;
        game.Players[i].AmpolCount = 1;
        game.Players[i].Position = game.Players[i].UpdatedPosition = GroundAtX(map, places[i]);
    }
    // "b" is out before the shot and is still named a winner, because his team mate "a" is alive.
    game.Players[1].Dead = true;
    // A hit takes at least 10, so 5 health makes this one deadly.
    game.Players[2].Health = 5;
    Random chance(1);
    const ShotOutcome outcome = Shoot(game, map, 0, {.InstantiatePos = {20, 0.5F}}, chance);
    EXPECT_TRUE(outcome.Over);
    EXPECT_TRUE(game.Players[2].Dead);
    // The shooter has his own one and the one that the fallen archer still had.
    EXPECT_EQ(game.Players[0].AmpolCount, 2);
    EXPECT_EQ(game.Players[2].AmpolCount, 0);
    EXPECT_THAT(game.WinnerPlayersName, ElementsAre("a", "b"));
    EXPECT_TRUE(game.EndGame);
}

}  // namespace
}  // namespace pelmix::arrowfell
