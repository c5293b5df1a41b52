// The HUD widgets' rules as tables: the ammunition warning and the gun's texts, the crosshair's sizes, the damage
// arrow, the kill camera's count, the name plates' placement, the round-finish texts and the scoreboard's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/scoreboard.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter::testing {
namespace {

// The table takes a magazine of 30 down through the warning's steps: 10 left is still quiet, 9 and
// 7 ask for a reload, 6 is low and 0 is out. The last four rows have nothing left either, yet stay
// quiet for a knife, a grenade, a magazine of four and no gun at all.
TEST(HudWidgets, TheAmmunitionWarningFollowsTheMagazine) {
    struct Case {
        std::optional<GunType> type;
        int magazine, left;
        const char* text;
        AmmoWarningColor color;
    };
    const std::vector<Case> cases = {
        {GunType::Machinegun, 30, 10, "", AmmoWarningColor::None},
        {GunType::Machinegun, 30, 9, "RELOAD", AmmoWarningColor::White},
        {GunType::Machinegun, 30, 7, "RELOAD", AmmoWarningColor::White},
        {GunType::Machinegun, 30, 6, "Low Ammo", AmmoWarningColor::Warning},
        {GunType::Machinegun, 30, 0, "Out of ammo", AmmoWarningColor::Alert},
        {GunType::Knife, 0, 0, "", AmmoWarningColor::None},
        {GunType::Grenade, 30, 0, "", AmmoWarningColor::None},
        {GunType::Sniper, 4, 0, "", AmmoWarningColor::None},
        {std::nullopt, 30, 0, "", AmmoWarningColor::None},
    };
    // One widget serves the whole table, so Refresh must overwrite what the row before left. The
    // knife's row follows the empty machine gun's and would fail if the text or the alert colour
    // stayed.
    zv_AmmoIndicatorUI warning;
    for (const Case& each : cases) {
        warning.Refresh(each.type, each.magazine, each.left);
        EXPECT_EQ(warning.indicatorText, each.text) << each.left << " of " << each.magazine;
        EXPECT_EQ(warning.Color, each.color) << each.left << " of " << each.magazine;
        EXPECT_EQ(warning.Shown, each.color != AmmoWarningColor::None);
    }
    // The flag acts as Refresh writes the text, so it is set first; the same 6 of 30 gave mixed
    // case in the table.
    warning.forceUpperCase = true;
    warning.Refresh(GunType::Machinegun, 30, 6);
    EXPECT_EQ(warning.indicatorText, "LOW AMMO");
    // No Refresh follows this change, so TextColor must read the field when asked and not keep a
    // copy from the time the warning was set.
    warning.m_warninColor = "#123456";
    EXPECT_EQ(warning.TextColor(), "#123456");
    warning.Refresh(GunType::Machinegun, 30, 0);
    EXPECT_EQ(warning.TextColor(), warning.m_alertColor);

    zv_EquippedWeaponUI gun;
    // The numbers are the rounds left, the magazine and the clips behind it; the last flag marks
    // endless ammunition. A knife shows dashes in place of its zeros.
    gun.SetAmmoOf(GunType::Knife, 0, 0, 0, false);
    EXPECT_EQ(gun.AmmoText, "--");
    EXPECT_EQ(gun.ClipText, "--");
    EXPECT_TRUE(gun.White);
    EXPECT_EQ(gun.TextColor, "#ffffff");
    // The texts' colour from the gradient at the magazine's fill, blended between its stops.
    gun.AmmoTextColorGradient = {{{0, "#ff0000"}, {0.5f, "#ffff00"}, {1, "#ffffff"}}};
    // The fill picks the two stops around it and mixes their channels: 5 of 20 is 0.25, half way
    // between the stops at 0 and 0.5, so green is half of 255, rounded up to 80 in hex. 15 of 20
    // does the same with blue between the upper two stops.
    for (const auto& [left, colour] : std::vector<std::pair<int, const char*>>{
             {0, "#ff0000"}, {5, "#ff8000"}, {10, "#ffff00"}, {15, "#ffff80"}, {20, "#ffffff"}}) {
        gun.SetAmmoOf(GunType::Machinegun, left, 20, 3, false);
        EXPECT_EQ(gun.TextColor, colour) << left;
    }
    gun.SetAmmoOf(GunType::Machinegun, 15, 30, 3, false);
    EXPECT_EQ(gun.AmmoText, "15");
    EXPECT_EQ(gun.ClipText, "3");
    EXPECT_FLOAT_EQ(gun.Fill, 0.5f);
    // The endless flag outranks the count: no clips are left here, and the text is still not 0.
    gun.SetAmmoOf(GunType::Pistol, 12, 12, 0, true);
    EXPECT_EQ(gun.ClipText, "∞");
    // Type 0 comes last, so the dashes must replace the text of the row before and can't be a mere
    // starting value.
    for (const auto& [type, text] :
         std::vector<std::pair<int, const char*>>{{1, "AUTO"}, {2, "SINGLE"}, {3, "SEMI"}, {0, "--"}}) {
        gun.SetFireType(type);
        EXPECT_EQ(gun.FireTypeText, text);
    }
}

TEST(HudWidgets, TheCrosshairGrowsOnAShotShrinksToAimAndFades) {
    zv_Crosshair crosshair;
    // In order: the size at rest, the size a shot sets and the size while aiming, as the checks
    // below bear out.
    crosshair.PerType[GunType::Sniper] = {40, 60, 5};
    crosshair.SetupCrosshairForWeapon(GunType::Sniper);
    // A hundred frames of 0.02 s give the size two seconds to settle. It eases towards its goal,
    // hence the tolerance; a shot sets the size at once and is checked without one.
    for (int frame = 0; frame < 100; ++frame) crosshair.Update(frame * 0.02, 0.02f, 0.02f, false);
    EXPECT_NEAR(crosshair.Size, 40, 0.1f);
    crosshair.OnFire(1, false);
    EXPECT_FLOAT_EQ(crosshair.Size, 60);
    // The size is put back by hand so that a refused shot can be told from an accepted one, which
    // would make it 60 again. A shot 0.05 s after the last is refused; the one at 1.2 is let
    // through.
    crosshair.Size = 40;
    crosshair.OnFire(1.05, false);
    EXPECT_FLOAT_EQ(crosshair.Size, 40) << "not again before its rate";
    // Crouching takes 8 off, 60 - 8 = 52. The same 8 off the aiming size of 5 would give -3, which
    // is why the size further down has to be held at 0.
    crosshair.OnFire(1.2, true);
    EXPECT_FLOAT_EQ(crosshair.Size, 52) << "less while crouching";
    crosshair.OnAim(true);
    for (int frame = 0; frame < 100; ++frame) crosshair.Update(2 + frame * 0.02, 0.02f, 0.02f, true);
    EXPECT_NEAR(crosshair.Size, 0, 0.1f) << "the aim's size, less the crouch, no smaller than nothing";
    EXPECT_NEAR(crosshair.Alpha, 0, 0.01f);
    // The test made an entry for the sniper alone, so the pistol falls back to Generic. Active
    // must be replaced here, or the sniper's numbers would stay in use.
    crosshair.SetupCrosshairForWeapon(GunType::Pistol);
    EXPECT_FLOAT_EQ(crosshair.Active.NormalScaleAmount, crosshair.Generic.NormalScaleAmount);
    // Without arguments the shot relies on the state kept by the last Update, which was told the
    // player crouches.
    crosshair.OnFire();
    EXPECT_FLOAT_EQ(crosshair.Size, crosshair.Active.OnFireScaleAmount - crosshair.OnCrouchReduce)
        << "a shot between frames, crouched as the last frame was";
    crosshair.OnHit(5);
    // The mark falls in a straight line from 1 to 0 in the second after the hit. It is worked out
    // from the time passed in, with no Update in between.
    EXPECT_FLOAT_EQ(crosshair.HitMark(5), 1);
    EXPECT_FLOAT_EQ(crosshair.HitMark(5.5), 0.5f);
    EXPECT_FLOAT_EQ(crosshair.HitMark(6), 0);
}

TEST(HudWidgets, TheDamageArrowAndTheCrosshairFollowTheirRulesAndTheGameDatasSwitches) {
    zv_DamageIndicator arrow;
    arrow.SetHit({});
    EXPECT_FALSE(arrow.Source) << "the origin is no hitter";
    arrow.SetHit({10, 5, 0});
    // Alpha starts well above full and loses one a second, 3 - 0.5 = 2.5 below; at that pace a hit
    // is gone after three seconds.
    EXPECT_FLOAT_EQ(arrow.Alpha, 3);
    // Update takes the step, the player's place and his forward direction. The angle is measured
    // on the ground: the source also lies 5 up, and if height counted, facing along x would give
    // about 27 degrees instead of 0.
    arrow.Update(0.5f, {0, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(arrow.Angle, 90, 0.01f) << "to the right";
    EXPECT_NEAR(arrow.Alpha, 2.5f, 0.01f);
    arrow.Update(0.5f, {0, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(arrow.Angle, 0, 0.01f);
    // A spawn drops what is left of the old hit. That also prepares the next check: from 0, a
    // SetHit on a disabled arrow must leave the alpha where it is.
    arrow.OnLocalSpawn();
    EXPECT_EQ(arrow.Alpha, 0);
    arrow.Enabled = false;
    arrow.SetHit({-10, 5, 0});
    EXPECT_EQ(arrow.Alpha, 0) << "the game data turned it off";

    zv_Crosshair crosshair;
    crosshair.Show(false);
    EXPECT_FALSE(crosshair.Shown);
    crosshair.Show(true);
    EXPECT_TRUE(crosshair.Shown);
    // Shown is true at this point, so with Allowed off Show(true) has to turn the crosshair off;
    // ignoring the call would not be enough.
    crosshair.Allowed = false;
    crosshair.Show(true);
    EXPECT_FALSE(crosshair.Shown) << "a game without a crosshair";
}

TEST(HudWidgets, TheKillCamerasCountNeverGoesBelowNothing) {
    zv_KillCamUI panel;
    // With an empty Name the panel falls back to TargetName and cuts its " (die)" ending, both for
    // the killer's text and for the spectating line.
    panel.Show({.Name = "", .TargetName = "Dara (die)", .GunName = "Rifle", .Health = 64}, 5);
    EXPECT_EQ(panel.KillerNameText, "Dara");
    EXPECT_EQ(panel.GunNameText, "RIFLE");
    EXPECT_EQ(panel.KillerHealthText, "HEALTH: 64");
    EXPECT_EQ(panel.KillCamSpectatingText, "<size=8>SPECTATING:</size>\nDara");
    // The countdown rounds down to whole seconds: 5 - 0.02 = 4.98 reads 4. The 400 frames that
    // follow are eight seconds, more than the five given, so the count would turn negative if it
    // were not held.
    panel.Update(0.02f);
    EXPECT_EQ(panel.respawnCountdown, "RESPAWN IN: 4");
    for (int frame = 0; frame < 400; ++frame) panel.Update(0.02f);
    EXPECT_EQ(panel.respawnCountdown, "RESPAWN IN: 0");
    // The panel still holds the last killer's health, so Show must empty the text and not just
    // skip it.
    panel.Show({.Name = "BOT 3"}, 5);
    EXPECT_TRUE(panel.KillerHealthText.empty()) << "no actor, no health";
}

// Where nobody killed him (his vehicle's blast, a fire), the panel names what did.
TEST(HudWidgets, TheKillCameraNamesWhatKilledHimWhereNobodyDid) {
    zv_KillCamUI panel;
    // The cause is the last resort. Both calls pass the same Cause, but the second has a
    // TargetName, and that name wins.
    panel.Show(zv_KillCamInfo{
        .TargetName = "", .GunID = -1, .KillerActor = -1, .Active = true, .Cause = DamageCause::Explosion});
    EXPECT_EQ(panel.KillerNameText, "Explosion");
    panel.Show(zv_KillCamInfo{.TargetName = "Dara", .GunID = -1, .Cause = DamageCause::Explosion});
    EXPECT_EQ(panel.KillerNameText, "Dara");
}

TEST(HudWidgets, ANamePlateIsALabelNearAndAnIconFar) {
    zv_NamePlates plates;
    // Place takes a flag, the distance and whether the plate is in front; either flag being false
    // draws nothing. The raise is a fixed 4 on top of a part that follows the distance: 1 at 0.5,
    // 9.9 at 10 and 12 at 20.
    auto near = plates.Place(true, 10, true);
    EXPECT_EQ(near.What, zv_NamePlates::Draw::Label);
    EXPECT_FLOAT_EQ(near.Raise, 9.9f + 4);
    EXPECT_EQ(plates.Place(true, 30, true).What, zv_NamePlates::Draw::Icon);
    EXPECT_FLOAT_EQ(plates.Place(true, 0.5f, true).Raise, 1 + 4);
    EXPECT_FLOAT_EQ(plates.Place(true, 20, true).Raise, 12 + 4);
    EXPECT_FALSE(near.HealthBar);
    // The bar takes the place that depends on the distance, 9.9, and the label moves up by another
    // 4 to make room for it.
    plates.ShowHealthBar = true;
    near = plates.Place(true, 10, true);
    EXPECT_FLOAT_EQ(near.Raise, 9.9f + 4 + 4) << "the label above the bar";
    EXPECT_TRUE(near.HealthBar);
    EXPECT_FLOAT_EQ(near.BarRaise, 9.9f);
    EXPECT_FALSE(plates.Place(true, 30, true).HealthBar) << "far, the icon alone";
    EXPECT_EQ(plates.Place(true, 10, false).What, zv_NamePlates::Draw::None) << "behind the camera";
    EXPECT_EQ(plates.Place(false, 10, true).What, zv_NamePlates::Draw::None);
    // The arguments are those that drew a label at the start, so isFinish outranks the distance
    // and both flags.
    plates.isFinish = true;
    EXPECT_EQ(plates.Place(true, 10, true).What, zv_NamePlates::Draw::None);
}

TEST(HudWidgets, TheRoundFinishAndTheScoreboard) {
    zv_RoundFinishScreen screen;
    // The flag chooses the header, the lobby for true and the next round for false; the winner's
    // name is put in capitals.
    screen.Show("Team Blue", true);
    EXPECT_EQ(screen.FinalUIText, "Return to Lobby in");
    EXPECT_EQ(screen.FinalWinnerText, "TEAM BLUE WON THIS ROUND!");
    screen.Show("Sara", false);
    EXPECT_EQ(screen.FinalUIText, "Next Round in");
    // An empty header is ignored, so the text chosen by Show stays.
    screen.SetHeaderText("");
    EXPECT_EQ(screen.FinalUIText, "Next Round in");

    // A row is name, team, kills, deaths and score. Sara and Reza tie at 2 kills and a score of
    // 20. Nima, in no team, is counted as a spectator, which leaves five of the six rows for the
    // single table, the bot's among them.
    std::vector<ScoreboardRow> rows = {{"Sara", Team::Team1, 2, 1, 20},  {"Dara", Team::Team1, 5, 0, 50},
                                       {"BOT 1", Team::Team2, 1, 3, 10}, {"Kian", Team::Team2, 3, 2, 30},
                                       {"Nima", Team::None, 0, 0, 0},    {"Reza", Team::Team1, 2, 2, 20}};
    rows[2].Bot = true;
    const ScoreboardTables tables = BuildScoreboard(rows, false);
    ASSERT_EQ(tables.Team1.size(), 3u);
    EXPECT_EQ(tables.Team1[0].Name, "Dara");
    EXPECT_EQ(tables.Team1[1].Name, "Sara") << "a tie keeps the room's order";
    EXPECT_EQ(tables.Team2[0].Name, "Kian");
    EXPECT_EQ(tables.SpectatorsText, "<b>1</b> SPECTATORS");
    const ScoreboardTables one = BuildScoreboard(rows, true);
    ASSERT_EQ(one.All.size(), 5u);
    EXPECT_EQ(one.All.front().Name, "Dara");
}

// Every room player has his row, kept apart by his actor number (the server's own entry has none), named with the
// server's prefix and ranked by his published score's level.
TEST(HudWidgets, EveryRoomPlayerHasHisOwnRowOnTheScoreboard) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    const auto& levels = world.Service<zv_LevelManager>();
    // Rows are built from what a player publishes, so the helper puts the team, as its name in
    // text, and the total score among his custom properties.
    const auto player = [](std::string nick, int32_t actor, Team team, int32_t totalScore) {
        auto made =
            std::make_shared<zv_LiteNetPlayer>(zv_LiteNetPlayer{.NickName = std::move(nick), .ActorNumber = actor});
        made->CustomProperties->Set(PropertiesKeys::TeamKey, std::string(TeamName(team)));
        made->CustomProperties->Set(PropertiesKeys::PlayerTotalScore, totalScore);
        return made;
    };
    // By actor number the list runs 1, 2, 4, 3. The local actor passed below is 2, so number 1 is
    // taken for the server and left out, and Dara's row is the one marked Local.
    std::vector<PlayerPtr> players = {player("Server", 1, Team::None, 0), player("Dara", 2, Team::Team1, 0),
                                      player("Sara", 4, Team::Team1, 4500), player("Bijan", 3, Team::Team2, 0)};
    players[2]->CustomProperties->Set(std::string(Keys::NamePrefixKey), std::string("[Admin]"));
    std::vector<ScoreboardRow> rows;
    AddPlayerRows(rows, players, 2, levels);
    zv_PlayerScoreboard board;
    board.ForceUpdateAll(rows, false);
    std::vector<std::string> team1, team2;
    // Dara stands before Sara although her total score is 4500 and his is 0: the total sets the
    // level and not the rank, and with no kills in this match the two keep the list's order.
    for (const auto* row : board.TwoTeamScoreboards[0].Rows) team1.push_back(row->Row.Name);
    for (const auto* row : board.TwoTeamScoreboards[1].Rows) team2.push_back(row->Row.Name);
    EXPECT_EQ(team1, (std::vector<std::string>{"Dara", "[Admin] Sara"}));
    EXPECT_EQ(team2, std::vector<std::string>{"Bijan"});
    EXPECT_EQ(board.Bindings().size(), 3u);
    const auto& sara = *board.TwoTeamScoreboards[0].Rows[1];
    ASSERT_TRUE(sara.Row.Level.has_value());
    // The expected level is asked of the service, not written as a number, so a change to the
    // content's level table doesn't break the test.
    EXPECT_EQ(sara.Row.Level->LevelID, levels.GetLevel(4500)->LevelID);
    EXPECT_TRUE(board.TwoTeamScoreboards[0].Rows[0]->Row.Local);

    // A listen host, as offline play is, plays as the serving actor himself: his own row stays on his board.
    std::vector<ScoreboardRow> hosts;
    // The local actor is now 1, the number skipped above: being the local player outweighs being
    // the server.
    AddPlayerRows(hosts, {player("Host", 1, Team::All, 0), player("Dara", 2, Team::All, 0)}, 1, levels);
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].Name, "Host");
    EXPECT_TRUE(hosts[0].Local);
}

TEST(HudWidgets, TheBotsHaveRowsOfTheirOwnWithTheLevelOfTheirScore) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    const auto& levels = world.Service<zv_LevelManager>();
    std::vector<ScoreboardRow> rows = {{"Sara", Team::Team1, 2, 1, 200}};
    // Babak has the highest score of the three, yet his Replaced state must keep him out of the
    // tables; Death alone doesn't remove a row.
    const std::vector<ZORVBotProperties> bots = {
        {.Name = "BOT Arash", .Kills = 4, .Deaths = 1, .Score = 400, .BotTeam = Team::Team1},
        {.Name = "BOT Babak", .GameState = BotGameState::Replaced, .Score = 900, .BotTeam = Team::Team1},
        {.Name = "BOT Cyrus", .GameState = BotGameState::Death, .Deaths = 2, .BotTeam = Team::Team2}};
    // The bots are appended after the player, and BuildScoreboard does the ranking: Arash, with 4
    // kills and 400, passes Sara with 2 and 200.
    AddBotRows(rows, bots, levels);
    const ScoreboardTables tables = BuildScoreboard(rows, false);
    ASSERT_EQ(tables.Team1.size(), 2u) << "the bot whose place a player took has no row";
    EXPECT_EQ(tables.Team1[0].Name, "BOT Arash");
    EXPECT_TRUE(tables.Team1[0].Bot);
    EXPECT_EQ(tables.Team1[0].Kills, 4);
    ASSERT_TRUE(tables.Team1[0].Level.has_value());
    EXPECT_EQ(tables.Team1[0].Level->LevelID, levels.GetLevel(400)->LevelID);
    // If 400 still fell in level 1, the check above would also pass for a bot whose score was
    // ignored.
    EXPECT_GT(tables.Team1[0].Level->LevelID, 1);
    ASSERT_EQ(tables.Team2.size(), 1u) << "a dead bot keeps its row";
    EXPECT_EQ(tables.Team2[0].Deaths, 2);
    EXPECT_EQ(tables.SpectatorsText, "<b>0</b> SPECTATORS");
}

TEST(HudWidgets, TheTimedNotices) {
    // One kill at a time from the queue; stacked, each for its own time.
    zv_LocalKillNotifier kills;
    // The arguments are the text, its points, the bonus text, its points and the time. The second
    // kill waits behind the first and has replaced it by 3.1; an empty bonus adds no second line.
    kills.OnLocalKill("Killed Enemy", 100, "", 0, 0);
    kills.OnLocalKill("Killed Enemy", 100, "HeadShot Bonus", 50, 0.5);
    EXPECT_EQ(kills.Current, "Killed Enemy <b>+100</b>");
    kills.Update(3.1);
    EXPECT_EQ(kills.Current, "Killed Enemy <b>+100</b>\nHeadShot Bonus +50");
    kills.Update(6.2);
    EXPECT_TRUE(kills.Current.empty());
    kills.mode = zv_LocalKillNotifier::Mode::List;
    kills.OnLocalKill("Killed Enemy", 100, "", 0, 10);
    kills.OnLocalKill("Killed Enemy", 100, "", 0, 12);
    EXPECT_EQ(kills.Stack.Shown.size(), 2u);
    // At 18.5 the kill made at 10 is 8.5 s old, past its 7 + 1, while the one made at 12 is 6.5 s
    // old and stays.
    kills.Update(18.5);
    EXPECT_EQ(kills.Stack.Shown.size(), 1u) << "seven seconds and a second's fade";

    zv_ClampIcon icon;
    // A point off the screen is pulled inside the border: 37 is 12 of border plus half of an icon
    // of 50, so -300 becomes 37 and 900 becomes 503.
    const TouchPoint kept = icon.Place({-300, 900}, 960, 540);
    EXPECT_FLOAT_EQ(kept.x, 37);
    EXPECT_FLOAT_EQ(kept.y, 540 - 37);
    // At the top right corner, under the kill feed: below the feed, on the same edge; elsewhere untouched.
    const ScreenBox feed{700, 10, 250, 120};
    // Held at the corner alone, the icon would sit at (923, 37), on the feed, which ends at y 130.
    // It goes below with the same 37 of room, to 167.
    const TouchPoint corner = icon.Place({2000, -400}, 960, 540, feed);
    EXPECT_FLOAT_EQ(corner.x, 960 - 37);
    EXPECT_FLOAT_EQ(corner.y, 130 + 37);
    EXPECT_FLOAT_EQ(icon.Place({-300, -400}, 960, 540, feed).y, 37);
    EXPECT_FLOAT_EQ(icon.Place({2000, 300}, 960, 540, feed).y, 300);
    // Along the bottom, over the health or the ammo panel: above it; between them, on the edge; a box above another
    // that the icon would land on takes it above both.
    const std::vector<ScreenBox> bottom{{14, 440, 180, 86}, {720, 440, 226, 86}, {750, 360, 196, 70}};
    EXPECT_FLOAT_EQ(icon.Place({-300, 900}, 960, 540, bottom).y, 440 - 37);
    EXPECT_FLOAT_EQ(icon.Place({480, 900}, 960, 540, bottom).y, 540 - 37);
    // One step is not enough here: above the gun's panel, at 440 - 37 = 403, the icon would cover
    // y 378 to 428 and so lie on the box from 360 to 430. It must be tested again after moving,
    // and ends at 323.
    EXPECT_FLOAT_EQ(icon.Place({2000, 900}, 960, 540, bottom).y, 360 - 37);
    EXPECT_FLOAT_EQ(icon.Place({2000, 900}, 960, 540, bottom).x, 960 - 37);
    // The HUD of 800 × 450: the kill streaks' slots over the gun's panel, the minimap over the health, each pair closer
    // than an icon's room. An icon over either of a pair stands above both, never on the other.
    const std::vector<ScreenBox> stacked{
        {16, 238, 120, 120}, {14, 384, 196, 52}, {596, 360, 190, 76}, {576, 280, 208, 78}};
    // For a size of 26 the room is 12 + 13 = 25. In the last row 384 - 25 = 359 clears the health,
    // but the mark's top at 346 would cut into the minimap, which ends at 358, so it goes on to
    // 238 - 25 = 213.
    zv_ClampIcon mark{.size = 26};
    for (const auto& [x, y, placed] : std::vector<std::tuple<float, float, float>>{
             {640, 320, 280 - 25}, {700, 400, 280 - 25}, {776, 340, 280 - 25}, {60, 300, 238 - 25}, {60, 420, 213}}) {
        const TouchPoint at = mark.Place({x, y}, 800, 450, stacked);
        EXPECT_FLOAT_EQ(at.y, placed) << x << "," << y;
        for (const ScreenBox& box : stacked) {
            EXPECT_FALSE(at.x + 13 > box.x && at.x - 13 < box.x + box.width && at.y + 13 > box.y &&
                         at.y - 13 < box.y + box.height)
                << x << "," << y << " lands on a box";
        }
    }
    icon.isStatic = false;
    // With isStatic off the icon lives for ten seconds, the end not included.
    EXPECT_TRUE(icon.Alive(9.9));
    EXPECT_FALSE(icon.Alive(10));

    zv_MatchInformationDisplay banner;
    // The last argument is the start time, and Alpha follows from the time asked for: still 0
    // after 0.5 s, half in after 1.7, full after 3, half out after 6.2 and gone after 7.
    banner.DisplayInfo("Sangar Depot", "Team Deathmatch", "Team Blue", 100);
    EXPECT_EQ(banner.MapName, "SANGAR DEPOT");
    for (const auto& [at, alpha] :
         std::vector<std::pair<double, float>>{{100.5, 0}, {101.7, 0.5f}, {103, 1}, {106.2, 0.5f}, {107, 0}}) {
        EXPECT_NEAR(banner.Alpha(at), alpha, 0.01f) << at;
    }
}

// Marks held at one spot of the screen's edge stand side by side along it: apart from each other, inside the border,
// off the HUD's panels; a mark over its own place stays there.
TEST(HudWidgets, MarksHeldAtOneEdgePointStandSideBySideAlongIt) {
    // With these numbers a mark's centre may lie from 25 to 775 across and from 25 to 425 down.
    constexpr float Width = 800, Height = 450, Size = 26, Border = 12;
    // The health and the gun's panels along the bottom, the kill feed at the top right.
    const std::vector<ScreenBox> panels{{14, 384, 196, 52}, {596, 360, 190, 76}, {560, 10, 230, 100}};
    // The gap is needed on one axis only: marks side by side along the bottom share their y and
    // still count as apart.
    const auto apart = [](TouchPoint a, TouchPoint b) {
        return std::abs(a.x - b.x) >= Size + zv_ClampIcon::MarkGap ||
               std::abs(a.y - b.y) >= Size + zv_ClampIcon::MarkGap;
    };
    const auto onPanel = [&](TouchPoint at) {
        return std::ranges::any_of(panels, [&](const ScreenBox& box) {
            return at.x + Size / 2 > box.x && at.x - Size / 2 < box.x + box.width && at.y + Size / 2 > box.y &&
                   at.y - Size / 2 < box.y + box.height;
        });
    };
    struct Case {
        const char* name;
        std::vector<TouchPoint> seen;
        // The one that moves, along the screen's x (else its y).
        bool across;
    };
    // The clamp keeps its default size while each mark brings its own 26, which PlaceAll must use;
    // the single icon it is compared with is given that size too.
    const zv_ClampIcon clamp;
    for (const Case& row : std::vector<Case>{
             {"two sites straight behind, at the bottom", {{400, 900}, {404, 920}}, true},
             {"two on his left, at the left edge", {{-400, 200}, {-420, 210}}, false},
             {"three on his right, over the gun's panel's column", {{1200, 300}, {1210, 300}, {1230, 304}}, false},
             {"two behind on the left, beside the health panel", {{100, 1000}, {110, 1000}}, true},
             {"two behind him high on his right, under the kill feed", {{1000, -300}, {1010, -290}}, true},
         }) {
        std::vector<ScreenMark> marks;
        for (const TouchPoint at : row.seen) marks.push_back({at, Size});
        // The list's order counts: the first mark gets its place and later ones give way. In the
        // first row both points are held at y 425 with x 400 and 404, so the second has to slide
        // along x by the size and the gap.
        const std::vector<TouchPoint> placed = clamp.PlaceAll(marks, Width, Height, panels);
        ASSERT_EQ(placed.size(), marks.size()) << row.name;
        zv_ClampIcon one{.size = Size};
        const TouchPoint first = one.Place(row.seen[0], Width, Height, panels);
        EXPECT_FLOAT_EQ(placed[0].x, first.x) << row.name << ": the first where it stood alone";
        EXPECT_FLOAT_EQ(placed[0].y, first.y) << row.name;
        for (size_t i = 0; i < placed.size(); ++i) {
            const TouchPoint at = placed[i];
            EXPECT_TRUE(at.x >= Size / 2 + Border && at.x <= Width - Size / 2 - Border && at.y >= Size / 2 + Border &&
                        at.y <= Height - Size / 2 - Border)
                << row.name << ": " << i << " inside the border";
            EXPECT_FALSE(onPanel(at)) << row.name << ": " << i << " on a panel";
            // Sliding must not change the other coordinate. Under the kill feed both marks are
            // held at y 110 + 25 = 135, and the second keeps that height while it moves along x.
            const TouchPoint alone = one.Place(row.seen[i], Width, Height, panels);
            EXPECT_FLOAT_EQ(row.across ? at.y : at.x, row.across ? alone.y : alone.x)
                << row.name << ": " << i << " on the same edge";
            for (size_t j = 0; j < i; ++j) EXPECT_TRUE(apart(at, placed[j])) << row.name << ": " << i << " on " << j;
        }
        // Beside the first, not far along the edge.
        EXPECT_NEAR(row.across ? placed[1].x : placed[1].y, row.across ? first.x : first.y, 2 * (Size + 4)) << row.name;
    }
    // A mark over its place stays there, even on another; one held at the edge moves off a mark over its place.
    const std::vector<ScreenMark> open{
        {{400, 200}, Size}, {{410, 205}, Size}, {{-300, 200}, Size}, {{-300, 205}, Size}};
    const std::vector<TouchPoint> placed = clamp.PlaceAll(open, Width, Height, panels);
    EXPECT_FLOAT_EQ(placed[1].x, 410);
    EXPECT_FLOAT_EQ(placed[1].y, 205);
    // The last two are held at x 25 with heights 200 and 205; the earlier one keeps its height and
    // the later one gives way.
    EXPECT_FLOAT_EQ(placed[2].y, 200);
    EXPECT_FLOAT_EQ(placed[3].x, Size / 2 + Border);
    EXPECT_TRUE(apart(placed[2], placed[3]));
}

}  // namespace
}  // namespace pelmix::shooter::testing
