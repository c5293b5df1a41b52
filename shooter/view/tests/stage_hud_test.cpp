#include <gtest/gtest.h>

#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/engine/physics.h"
#include "shooter/hud/camera_views.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/hud/team_voice.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/room_menu.h"
#include "shooter/match/room_settings.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/player_references.h"
#include "shooter/view/preview_player.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/view/stage_weapons.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/player_weapons.h"

namespace pelmix::shooter {
namespace {

class StageHud : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.load("Sangar", PELMIX_SHOOTER_CONTENT)); }

    QVariant Shown(const char* key) const { return stage.hud()->widgets().value(key); }

    ShooterStage stage;
};

TEST_F(StageHud, TheAmmunitionIsTheGunsInHandWithItsWarning) {
    zv_Gun* gun = stage.weapons() ? stage.weapons()->Current() : nullptr;
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->BulletsPerMagazine(), 30);
    struct Case {
        int rounds;
        const char* warning;
    };
    for (const Case& step : {Case{30, ""}, Case{9, "RELOAD"}, Case{6, "Low Ammo"}, Case{0, "Out of ammo"}}) {
        gun->SetBulletsLeft(step.rounds);
        stage.advance(0.02);
        EXPECT_EQ(Shown("ammoText").toString(), QString::number(step.rounds)) << step.rounds;
        EXPECT_EQ(Shown("warningText").toString(), step.warning) << step.rounds;
        EXPECT_EQ(Shown("warningShown").toBool(), *step.warning != 0) << step.rounds;
    }
    EXPECT_EQ(Shown("clipText").toString(), QString::number(gun->RemainingClips()));
    EXPECT_EQ(Shown("health").toInt(), 100);
}

// A switch names the next gun current at once, while the rifle is put away and stays in his hands until the pistol
// is taken: the panel names the rifle until then, a key tapped meanwhile does nothing, and once the panel names the
// pistol his key for the rifle brings it back.
TEST_F(StageHud, ThePanelNamesTheGunInHandThroughASwitchAndItsKeyWorksOnceNamed) {
    auto named = [&] { return Shown("weaponName").toString().toStdString(); };
    ASSERT_EQ(named(), "Rifle");
    const float wait = stage.weapons()->Manager().SwichTime;
    auto tap = [&](Qt::Key key) {
        stage.keyPressed(key);
        stage.advance(0.02);
        stage.keyReleased(key);
        stage.advance(0.02);
    };
    tap(Qt::Key_2);
    EXPECT_EQ(named(), "Rifle") << "the rifle still in his hands";
    tap(Qt::Key_1);
    stage.advance(wait);
    EXPECT_EQ(named(), "Pistol") << "the pistol taken, the key tapped meanwhile dropped";
    tap(Qt::Key_1);
    EXPECT_EQ(named(), "Pistol") << "the pistol in his hands while the rifle comes";
    stage.advance(wait);
    EXPECT_EQ(named(), "Rifle");
}

// A switch whose routine is stopped before its end leaves the gun put away shown: the panel names the gun the switch
// went to, not the one left shown, and never sticks to it.
TEST_F(StageHud, ASwitchStoppedBeforeItsEndLeavesThePanelOnTheCurrentGun) {
    auto named = [&] { return Shown("weaponName").toString().toStdString(); };
    zv_GunManager& guns = stage.weapons()->Manager();
    stage.keyPressed(Qt::Key_2);
    stage.advance(0.02);
    stage.keyReleased(Qt::Key_2);
    stage.advance(0.02);
    ASSERT_EQ(named(), "Rifle") << "the rifle still in his hands";
    guns.StopAllRoutines();
    stage.advance(guns.SwichTime + 0.1);
    EXPECT_FALSE(guns.Switching());
    EXPECT_EQ(named(), "Pistol");
}

TEST_F(StageHud, TheDamageArrowPointsAtTheHitsSourceAndFades) {
    World& world = *stage.world();
    GameObject& camera = *world.FindComponent<PreviewPlayer>()->Camera;
    auto& arrow = *HudInstanceOf<zv_DamageIndicatorBase>(world);
    arrow.SetHit(camera.Position() + camera.Right() * 5);
    stage.advance(0.02);
    EXPECT_NEAR(Shown("damageAngle").toFloat(), 90, 1);
    EXPECT_GT(Shown("damageAlpha").toFloat(), 0.9f);
    // From behind and to the left, as the player has not turned.
    arrow.SetHit(camera.Position() - camera.Forward() * 5 - camera.Right() * 5);
    stage.advance(0.02);
    EXPECT_NEAR(Shown("damageAngle").toFloat(), -135, 1);
    stage.advance(3.1);
    EXPECT_EQ(Shown("damageAlpha").toFloat(), 0);
}

TEST_F(StageHud, AKillersNameAndGunAreEscapedBeforeTheyAreDrawn) {
    HudWidgetOf<zv_KillCamUI>(*stage.world())
        ->Show(zv_KillCamUI::Killer{.Name = "<b>Bijan</b>", .GunName = "<size=40>Rifle"}, 5);
    stage.advance(0.02);
    const QVariantMap panel = Shown("killCam").toMap();
    EXPECT_EQ(panel.value("killer").toString(), "&lt;b&gt;Bijan&lt;/b&gt;");
    EXPECT_EQ(panel.value("gun").toString(), "&lt;SIZE=40&gt;RIFLE");
    EXPECT_EQ(panel.value("countdown").toString(), "RESPAWN IN: 4");
}

TEST_F(StageHud, TheMissilesMarkersTellAnEnemyInTheOpenFromOneUnderCover) {
    World& world = *stage.world();
    // A slab over the second enemy, on the level's layer.
    GameObject& roof = world.CreateObject("Roof");
    roof.SetPosition({30, 4, 30});
    Collider::Box(roof, {6, 0.5f, 6});
    roof.SetLayer(12);
    auto& views = world.Service<zv_ModeCamera>();
    const Vec3 nose(20, 80, 10);
    views.Missile = zv_CameraPose{nose, Quat::LookRotation(Vec3(25, 0, 25) - nose, Vec3::Up())};
    views.Targets = {Vec3(20, 0, 20), Vec3(30, 0, 30)};
    stage.advance(0.1);
    const QVariantList markers = stage.hud()->property("modes").toMap().value("markers").toList();
    ASSERT_EQ(markers.size(), 2);
    EXPECT_FALSE(markers[0].toMap().value("covered").toBool());
    EXPECT_TRUE(markers[1].toMap().value("covered").toBool());
    EXPECT_TRUE(stage.hud()->property("modes").toMap().value("missileView").toBool());
    // Behind the missile, no marker.
    views.Targets = {nose + Vec3(0, 20, 0)};
    stage.advance(1.1);
    EXPECT_TRUE(stage.hud()->property("modes").toMap().value("markers").toList().isEmpty());
}

// That the objectives' marks stand over their places, or at the window's edge toward them, is shown in real matches
// (ShooterMarksBed).

TEST_F(StageHud, TheTalkButtonShowsWithTeamVoiceAndLightsWhileTheMicrophoneIsOpen) {
    World& world = *stage.world();
    stage.touch()->setProperty("enabled", true);
    auto talk = [&] {
        for (const QVariant& control : stage.touch()->canvas().value("controls").toList()) {
            if (control.toMap().value("key") == "talk") return control.toMap();
        }
        return QVariantMap{};
    };
    stage.advance(0.1);
    EXPECT_TRUE(talk().isEmpty()) << "no team voice, no button";
    InstantVoiceLink link;
    link.RoomChannel = "room";
    auto& voice = world.Service<zv_ZorvTeamVoice>();
    voice.Link = &link;
    voice.OnGrant({"00ff", 1, "grant"});
    voice.OnLocalSpawn(Team::Team1, false, 0);
    stage.advance(0.1);
    ASSERT_FALSE(talk().isEmpty());
    EXPECT_FALSE(talk().value("held").toBool());
    EXPECT_EQ(talk().value("icon").toString(), "mic-closed");
    voice.OnMicButtonClick();
    stage.advance(0.1);
    EXPECT_TRUE(talk().value("held").toBool());
    EXPECT_EQ(talk().value("icon").toString(), "mic-open");
    EXPECT_TRUE(Shown("micOpen").toBool());
    // Closed by the app (a moderator's silence), the icons follow.
    link.Mic = false;
    stage.advance(0.1);
    EXPECT_EQ(talk().value("icon").toString(), "mic-closed");
    EXPECT_FALSE(Shown("micOpen").toBool());
    voice.Link = nullptr;
}

TEST_F(StageHud, TheOperatorsListOffersTheTeamsCardsAndRefusesALockedOne) {
    stage.menus()->openOperators();
    const QVariantList cards = stage.menus()->operators().value("cards").toList();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_FALSE(cards[0].toMap().value("locked").toBool());
    EXPECT_TRUE(cards[1].toMap().value("locked").toBool());
    EXPECT_EQ(cards[1].toMap().value("price").toInt(), 300);
    EXPECT_EQ(cards[1].toMap().value("colours").toMap().value("torso").toString(), "#2f3a2c");
    // Each card's bars from the operator's player body: health, walking speed, regeneration and stealth.
    const QVariantMap stats = cards[0].toMap().value("stats").toMap();
    EXPECT_EQ(stats.keys(), (QStringList{"health", "regeneration", "speed", "stealth"}));
    EXPECT_NEAR(stats.value("speed").toDouble(), 0.9, 1e-6);
    EXPECT_FALSE(stage.menus()->chooseOperator(cards[1].toMap().value("id").toInt()));
    EXPECT_FALSE(stage.menus()->operators().isEmpty());
    EXPECT_TRUE(stage.menus()->chooseOperator(cards[0].toMap().value("id").toInt()));
    // The pressed card flies alone to the centre for a second, then stands there for half of one.
    stage.advance(0.5);
    const QVariantMap flying = stage.menus()->operators();
    EXPECT_EQ(flying.value("cards").toList().size(), 1);
    EXPECT_NEAR(flying.value("flight").toMap().value("t").toDouble(), 0.5, 0.1);
    EXPECT_GT(flying.value("flight").toMap().value("rise").toDouble(), 200);
    stage.advance(1.1);
    EXPECT_TRUE(stage.menus()->operators().isEmpty());
    // Owned, it opens.
    stage.menus()->setOwnedItems("2,2-");
    stage.menus()->openOperators();
    EXPECT_TRUE(stage.menus()->chooseOperator(2));
}

// The match's feed and news reach the overlay through their widgets: the feed newest first and gone after its time,
// the room's notices for theirs, and the local kill's points.
TEST_F(StageHud, TheFeedAndTheNoticesReachTheOverlay) {
    World& world = *stage.world();
    auto& feed = world.Service<zv_KillFeed>();
    feed.SendMessageEvent("first", true);
    stage.advance(0.1);
    feed.SendMessageEvent("<b>second</b>", true);
    ZORVLocalNotification(world, "+25 Health");
    world.Service<zv_EventHandler>().onLocalKill.Raise({.Killer = "Player", .Killed = "Bahar", .byHeadShot = true});
    stage.advance(0.1);
    QVariantList rows = stage.hud()->killFeedRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value("text").toString(), "<b>second</b>");
    EXPECT_EQ(Shown("notices").toStringList(), QStringList{"+25 Health"});
    ASSERT_EQ(Shown("localKills").toStringList().size(), 1);
    EXPECT_TRUE(Shown("localKills").toStringList()[0].startsWith("Killed Enemy"));
    // The head shot's bonus stands as the notice's extra text, under the kill's points.
    ASSERT_EQ(Shown("localKillExtras").toStringList().size(), 1);
    EXPECT_TRUE(
        Shown("localKillExtras")
            .toStringList()[0]
            .contains(QString::fromUtf8(zv_GameTexts::HeatShotBonus.data(), zv_GameTexts::HeatShotBonus.size())));
    EXPECT_FALSE(
        Shown("localKills")
            .toStringList()[0]
            .contains(QString::fromUtf8(zv_GameTexts::HeatShotBonus.data(), zv_GameTexts::HeatShotBonus.size())));
    stage.advance(6);
    EXPECT_TRUE(Shown("notices").toStringList().isEmpty());
    stage.advance(5);
    EXPECT_TRUE(stage.hud()->killFeedRows().isEmpty()) << "each row fades out ten seconds after its news";
}

// An offline room's match of that mode hosted by the stage; its room menu, which every client world's match has.
zv_RoomMenu* HostRoom(ShooterStage& stage, GameMode mode, bool autoTeamSelection = true) {
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    room.gameMode = mode;
    room.autoTeamSelection = autoTeamSelection;
    if (!stage.host(room, "Dara", PELMIX_SHOOTER_CONTENT)) return nullptr;
    zv_RoomMenu* menu = nullptr;
    for (int frame = 0; frame < 900 && !(menu = stage.world()->FindComponent<zv_RoomMenu>()); ++frame) {
        stage.advance(1.0 / 30);
    }
    return menu;
}

// The scoreboard's join buttons are pressed once, and the HUD's layers block the board.
TEST(StageHudRoom, TheScoreboardsJoinButtonsArePressedOnceAndItsLayerHidesTheBoard) {
    ShooterStage stage;
    // The player chooses his side.
    zv_RoomMenu* menu = HostRoom(stage, GameMode::TDM, false);
    ASSERT_NE(menu, nullptr);
    World& world = *stage.world();
    const auto Shown = [&](const char* key) { return stage.hud()->widgets().value(key); };
    ASSERT_EQ(world.Service<zv_GameManager>().LocalTeam(), Team::None);
    world.Service<zv_RoomSettings>().ShowJoinButtons = true;
    menu->ScoreboardShown = true;
    stage.advance(0.1);
    QVariantMap board = Shown("scoreboard").toMap();
    EXPECT_EQ(board.value("join1").toInt(), 2);
    EXPECT_EQ(board.value("join2").toInt(), 2);
    stage.menus()->joinFromScoreboard(2);
    board = Shown("scoreboard").toMap();
    EXPECT_NE(board.value("join1").toInt(), 2) << "no second join: the buttons wait for the answer, or the team is set";
    menu->ScoreboardShown = false;
    stage.advance(0.1);
    EXPECT_FALSE(Shown("scoreboard").isValid());
    // The match's HUD layers without the scoreboard, the player's figures and the clock.
    world.Service<zv_EventHandler>().DispatchUIMaskChange(static_cast<RoomUILayers>(
        static_cast<uint32_t>(RoomUILayers::WeaponData) | static_cast<uint32_t>(RoomUILayers::KillFeed)));
    menu->ScoreboardShown = true;
    stage.advance(0.1);
    EXPECT_FALSE(Shown("scoreboard").isValid()) << "the HUD's layers block the scoreboard";
    const QVariantMap bank = Shown("bank").toMap();
    EXPECT_TRUE(bank.value("weapon").toBool());
    EXPECT_FALSE(bank.value("player").toBool());
    EXPECT_FALSE(bank.value("time").toBool());
}

// The room menu's pause opens the HUD's pause menu on its own window, and closes it.
TEST(StageHudRoom, TheRoomMenusPauseOpensAndClosesThePauseMenu) {
    ShooterStage stage;
    zv_RoomMenu* menu = HostRoom(stage, GameMode::TDM);
    ASSERT_NE(menu, nullptr);
    auto* pause = HudWidgetOf<zv_PauseMenu>(*stage.world());
    ASSERT_NE(pause, nullptr);
    menu->TogglePause();
    stage.advance(0.1);
    EXPECT_TRUE(pause->isMenuOpen);
    EXPECT_EQ(pause->Current(), zv_PauseMenu::MenuWindow);
    EXPECT_TRUE(stage.menus()->pauseOpen());
    menu->TogglePause();
    stage.advance(0.1);
    EXPECT_FALSE(pause->isMenuOpen);
    EXPECT_FALSE(stage.menus()->pauseOpen());
}

// The match's finish has the screen: a pause menu open as it comes closes, and the finish is not drawn over it.
TEST(StageHudRoom, TheFinishClosesAnOpenPauseMenu) {
    ShooterStage stage;
    zv_RoomMenu* menu = HostRoom(stage, GameMode::TDM);
    ASSERT_NE(menu, nullptr);
    auto& clock = stage.world()->Service<zv_MatchTimeManager>();
    for (int frame = 0; frame < 900 && clock.TimeState != RoomTimeState::Started; ++frame) stage.advance(1.0 / 30);
    menu->TogglePause();
    stage.advance(0.1);
    ASSERT_TRUE(stage.menus()->pauseOpen());
    clock.FinishRound(RoundFinishCause::TimeUp);
    stage.advance(0.3);
    EXPECT_TRUE(clock.Screens.RoundFinishShown || clock.Screens.MatchFinishShown);
    EXPECT_FALSE(stage.menus()->pauseOpen());
}

// Everyone against everyone, the scoreboard is one table for all: in a free-for-all it showed two empty team tables.
TEST(StageHudRoom, TheScoreboardIsOneTableWhereEveryoneIsAgainstEveryone) {
    for (const auto& [mode, twoTeams] :
         {std::pair{GameMode::FFA, false}, {GameMode::TDM, true}, {GameMode::GR, false}, {GameMode::CTF, true}}) {
        ShooterStage stage;
        zv_RoomMenu* menu = HostRoom(stage, mode);
        ASSERT_NE(menu, nullptr) << static_cast<int>(mode);
        menu->ScoreboardShown = true;
        stage.advance(0.1);
        EXPECT_EQ(stage.hud()->widgets().value("scoreboard").toMap().value("twoTeams").toBool(), twoTeams)
            << static_cast<int>(mode);
    }
}

// A scoped gun finds the scope's overlay that the HUD keeps in the scene, and the overlay fades in and out with it.
TEST_F(StageHud, TheScopesOverlayIsThereForAScopedGunAndFadesWithIt) {
    stage.advance(0.05);
    auto* scope = stage.world()->FindComponent<zv_ScopeUIBase>();
    ASSERT_NE(scope, nullptr);
    EXPECT_FALSE(Shown("scope").isValid());
    scope->SetupWeapon("scope");
    scope->Crossfade(true, 0.2f, 0, {}, {});
    stage.advance(0.1);
    const float half = Shown("scope").toMap().value("alpha").toFloat();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    stage.advance(0.2);
    EXPECT_FLOAT_EQ(Shown("scope").toMap().value("alpha").toFloat(), 1);
    scope->Crossfade(false, 0.2f, 0, {}, {});
    stage.advance(0.3);
    EXPECT_FALSE(Shown("scope").isValid());
}

// The round finish shows the two teams' scores only where there are teams.
TEST_F(StageHud, TheRoundFinishKnowsAModeOfEveryoneAgainstEveryone) {
    for (const auto& [mode, oneTeam] :
         {std::pair{GameMode::TDM, false}, {GameMode::FFA, true}, {GameMode::GR, true}, {GameMode::CTF, false}}) {
        stage.world()->Service<zv_RoomSettings>().CurrentRoomInfo.gameMode = mode;
        stage.advance(0.02);
        EXPECT_EQ(stage.hud()->property("match").toMap().value("oneTeam").toBool(), oneTeam) << static_cast<int>(mode);
    }
}

// An offline room's team-mate bots knotted ahead of the player: their plates follow the rules of every plate (raised
// by the distance), the farthest first so that the nearest is drawn over it, and none while the pause menu is open.
// The pause menu's view entry, where the game lets the player choose: it puts the camera behind him and keeps the
// choice; a game of one view has no entry.
TEST(StageHudView, ThePauseMenusViewEntryPutsTheCameraBehindThePlayer) {
    ShooterStage stage;
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    ASSERT_TRUE(stage.host(room, "Dara", PELMIX_SHOOTER_CONTENT));
    auto& manager = stage.world()->Service<zv_GameManager>();
    for (int frame = 0; frame < 900 && !(manager.LocalPlayer && manager.GameMatchState == MatchState::Playing);
         ++frame) {
        stage.advance(1.0 / 30);
    }
    stage.advance(0.1);
    ASSERT_TRUE(stage.hud()->widgets().value("viewChoice").toBool());
    EXPECT_FALSE(stage.hud()->widgets().value("thirdPerson").toBool());
    stage.menus()->setViewMode(1);
    stage.advance(1);
    EXPECT_TRUE(stage.hud()->widgets().value("thirdPerson").toBool());
    World& world = *stage.world();
    const auto* references = manager.LocalPlayer->GetComponent<zv_PlayerReferences>();
    ASSERT_TRUE(references && references->playerCamera);
    EXPECT_NEAR(references->playerCamera->LocalPosition().z, -3, 0.5f) << "behind him, short of a wall";
    // His guns know: the rifle shoots from the one in his body's hands, and from his eyes again its own muzzle.
    auto* weapons = manager.LocalPlayer->GetComponent<zv_PlayerWeapons>();
    ASSERT_TRUE(weapons && weapons->Manager && weapons->Manager->GetCurrentWeapon());
    zv_Gun& rifle = *weapons->Manager->GetCurrentWeapon();
    GameObject* inHands = manager.LocalPlayer->Find("ThirdPersonRifle", true);
    ASSERT_TRUE(inHands);
    EXPECT_EQ(rifle.muzzlePoint, inHands->Find("Muzzle", true));
    EXPECT_TRUE(weapons->IsThirdPerson());
    stage.menus()->setViewMode(0);
    stage.advance(1);
    EXPECT_EQ(rifle.muzzlePoint, rifle.Object().Find("Muzzle", true));
    EXPECT_FALSE(weapons->IsThirdPerson());
    stage.menus()->setViewMode(1);
    stage.advance(1);
    auto& settings = world.Service<zv_CameraViewSettings>();
    EXPECT_EQ(PreferencesOf(world).GetInt(settings.PersistViewModeKey(), -1), 1);
    settings.gamePlayerView = ZORVGamePlayerView::ThirdPersonOnly;
    stage.advance(0.1);
    EXPECT_FALSE(stage.hud()->widgets().value("viewChoice").toBool());
    settings.ResetForNewMatch();
}

TEST(StageHudPlates, TeamMateBotsPlatesAreRaisedByTheirDistanceAndTheNearestComesLast) {
    ShooterStage stage;
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    room.gameMode = GameMode::TDM;
    ASSERT_TRUE(stage.host(room, "Dara", PELMIX_SHOOTER_CONTENT));
    World& world = *stage.world();
    auto& manager = world.Service<zv_GameManager>();
    std::vector<zv_AIShooterAgent*> mates;
    for (int frame = 0; frame < 900 && mates.size() < 2; ++frame) {
        stage.advance(1.0 / 30);
        mates.clear();
        if (!manager.LocalPlayer || manager.GameMatchState != MatchState::Playing) continue;
        for (zv_AIShooterAgent* bot : zv_BotsHost::Of(world).Bots()) {
            if (bot->NamePlateVisible && !bot->isDeath && bot->Agent) mates.push_back(bot);
        }
    }
    ASSERT_GE(mates.size(), 2u);
    const auto huddle = [&] {
        const GameObject& me = *manager.LocalPlayer;
        for (size_t i = 0; i < 2; ++i) {
            mates[i]->Agent->Warp(me.Position() + me.Forward() * (i == 0 ? 7.f : 9.f) + me.Right() * 0.3f);
            mates[i]->Agent->Stop();
        }
    };
    huddle();
    stage.advance(1.0 / 30);
    huddle();
    stage.advance(1.0 / 30);
    const QVariantList plates = stage.hud()->widgets().value("plates").toList();
    std::vector<QString> names;
    std::vector<float> raises;
    for (const QVariant& plate : plates) {
        names.push_back(plate.toMap().value("name").toString());
        raises.push_back(plate.toMap().value("raise").toFloat());
    }
    const auto at = [&](const std::string& name) {
        return std::ranges::find(names, QString::fromStdString(name)) - names.begin();
    };
    ASSERT_LT(at(mates[1]->AIName), static_cast<long>(names.size())) << "the farther one has a plate";
    ASSERT_LT(at(mates[0]->AIName), static_cast<long>(names.size())) << "the nearer one has a plate";
    EXPECT_LT(at(mates[1]->AIName), at(mates[0]->AIName)) << "the nearer is drawn over the farther";
    // Raised as a player's plate is: by the distance, plus the health bar the game shows and the gap; the bar is the
    // bot's health.
    EXPECT_NEAR(raises[static_cast<size_t>(at(mates[0]->AIName))], 6.9f + 4 + 4, 1);
    EXPECT_NEAR(raises[static_cast<size_t>(at(mates[1]->AIName))], 8.9f + 4 + 4, 1);
    const QVariantMap nearer = plates[static_cast<qsizetype>(at(mates[0]->AIName))].toMap();
    EXPECT_TRUE(nearer.value("bar").toBool());
    EXPECT_EQ(nearer.value("health").toInt(), mates[0]->AIHealth->Health);
    // It stands over the bot's head, as his pose carries it.
    const GameObject* head = mates[0]->Object().Find("Head", true);
    ASSERT_NE(head, nullptr);
    const QVector3D place = nearer.value("place").value<QVector3D>();
    EXPECT_NEAR(place.y(), head->Position().y + zv_NamePlateDrawer::AboveReference, 0.01f);
    EXPECT_NEAR(place.x(), head->Position().x, 0.01f);

    // One behind him and to his right: no plate, but an icon toward him, held inside the screen's border.
    const auto behind = [&] {
        const GameObject& me = *manager.LocalPlayer;
        mates[1]->Agent->Warp(me.Position() - me.Forward() * 6.f + me.Right() * 4.f);
        mates[1]->Agent->Stop();
    };
    behind();
    stage.advance(1.0 / 30);
    behind();
    stage.advance(1.0 / 30);
    const QVariantMap hud = stage.hud()->widgets();
    const auto named = [&](const char* list) {
        QVariantMap found;
        for (const QVariant& entry : hud.value(list).toList()) {
            if (entry.toMap().value("name").toString() == QString::fromStdString(mates[1]->AIName))
                found = entry.toMap();
        }
        return found;
    };
    EXPECT_TRUE(named("plates").isEmpty());
    const QVariantMap edge = named("edgeIcons");
    ASSERT_FALSE(edge.isEmpty());
    EXPECT_GT(edge.value("dx").toFloat(), 0.5f) << "toward his right";
    const QPointF held = stage.hud()->clampIcon(400 + edge.value("dx").toDouble() * 800, 300, 800, 600);
    EXPECT_EQ(held, QPointF(800 - 25 - 12, 300)) << "half the icon and the border from the edge";
    // His own size, and above the ammo panel where the edge runs through it.
    const double size = edge.value("size").toDouble();
    EXPECT_LT(size, 40);
    const QPointF corner = stage.hud()->clampIcon(2000, 2000, 800, 600, {QRectF(560, 480, 226, 106)}, size);
    EXPECT_EQ(corner, QPointF(800 - size / 2 - 12, 480 - size / 2 - 12));
}

// A window's frame that comes late, after a stall, moves the world no further than one frame of the world goes: a wait
// counted in the world's time is seen over the frames that drew it. The next frame counts from the late one, and a
// stretch of time asked for by name still runs whole.
TEST(StageFrames, ALateFrameMovesTheWorldByItsLongestStepAlone) {
    ShooterStage stage;
    ASSERT_TRUE(stage.load("Sangar", PELMIX_SHOOTER_CONTENT));
    const WorldTime& time = stage.world()->Time();
    stage.frame(0.02);
    const auto moved = [&](const std::function<void()>& step) {
        const double before = time.Time;
        step();
        return time.Time - before;
    };
    EXPECT_NEAR(moved([&] { stage.frame(2.5); }), time.MaximumDeltaTime, 1e-3);
    EXPECT_NEAR(moved([&] { stage.frame(0.1); }), 0.1, 1e-3);
    EXPECT_NEAR(moved([&] { stage.advance(2.5); }), 2.5, 1e-3);
}

}  // namespace
}  // namespace pelmix::shooter
