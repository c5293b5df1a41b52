#include "shooter/preview/overlays.h"

#include <QThread>

#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/engine/input.h"
#include "shooter/hud/hud_notices.h"
#include "shooter/hud/levels.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/match/capture_flag.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/room_chat.h"
#include "shooter/match/room_menu.h"
#include "shooter/match/room_settings.h"
#include "shooter/match/score_panels.h"
#include "shooter/match/team_deathmatch.h"
#include "shooter/modes/demolition.h"
#include "shooter/modes/elimination.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/player_references.h"
#include "shooter/preview/staged_notices.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/preview_player.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/view/stage_weapons.h"

namespace pelmix::shooter::preview {
namespace {

// The player's body: the hosted match's, or the one that walks the level.
GameObject* LocalBody(World& world) {
    if (GameObject* player = world.Service<zv_GameManager>().LocalPlayer) return player;
    auto* walker = world.FindComponent<PreviewPlayer>();
    return walker ? &walker->Object() : nullptr;
}

// Where the player looks, along the ground: his camera's way in a hosted match, which turns before his body does.
Vec3 Ahead(GameObject& body) {
    const auto* player = body.GetComponent<zv_PlayerReferences>();
    const Vec3 look = player && player->playerCamera ? player->playerCamera->Forward() : body.Forward();
    return Vec3(look.x, 0, look.z).Normalized();
}

// The hosted match's kill streaks, which its start made.
zv_KillStreakHandler& KillStreaksOf(World& world) {
    return *world.Service<zv_KillStreakPort>().Handler;
}

// The round modes' panels: a planted bomb being defused, elimination's rosters with the count to the next round,
// and the ability slots after a streak of three with an enemy's counter-UAV over the minimap.
bool StageRoundMode(World& world, const QString& phase, PreviewMatch& preview) {
    auto& manager = world.Service<zv_GameManager>();
    if (phase == "demolition") {
        auto mode = std::make_unique<zv_Demolition>(world);
        mode->Bomb.bombStatus = zv_DemolitionBomb::BombStatus::Actived;
        mode->Bomb.PlantedZone = "A";
        mode->PlantedText = "BOMB HAS BEEN PLANTED IN <b>A</b>\n<size=8>30 SECONDS BEFORE DETONATION</size>";
        mode->GuideText = "PRESS <b>[E]</b> TO DEFUSE THE BOMB.";
        mode->DefuseProgress = 0.62f;
        mode->cachedTeam1Score = 1;
        mode->cachedTeam2Score = 2;
        preview.Mode = std::move(mode);
        // The bomb on the ground a few steps ahead, its light at its brightest.
        if (GameObject* player = LocalBody(world)) {
            const Vec3 ahead = Ahead(*player);
            preview.Bomb = std::make_unique<zv_DemolitionBombView>(world);
            preview.Bomb->Effects.SetActive(true);
            preview.Bomb->Effects.d = 0.49f;
            preview.Bomb->Show(player->Position() + Vec3(ahead.x, 0, ahead.z).Normalized() * 3.2f, true, true, 10, 30);
            // Zone A where the bomb lies, its ground ringed on the minimap; zone B far off, at the map's border.
            const Vec3 here = player->Position();
            static_cast<zv_Demolition*>(preview.Mode.get())->Zones = {
                {"A", here + Vec3(ahead.x, 0, ahead.z).Normalized() * 3.2f, {10, 3, 10}},
                {"B", here + Vec3(60, 0, -35), {12, 3, 12}}};
        }
    } else if (phase == "elimination") {
        auto mode = std::make_unique<zv_Elimination>(world);
        // Full teams of five, the longest rosters.
        mode->Team1AlivePlayers = {"Dara", "Kian", "Mina", "Omid"};
        mode->Team2AlivePlayers = {"BOT 4", "BOT 5"};
        mode->roundDeaths = {{"sara", {"Sara", Team::Team1}},
                             {"nima", {"Nima", Team::Team2}},
                             {"reza", {"Reza", Team::Team2}},
                             {"leila", {"Leila", Team::Team2}}};
        mode->RoundCountdown.Start(world.Time().Time, 6);
        preview.Mode = std::move(mode);
        // Fallen, the player watches Dara, from behind her.
        auto& camera = world.Service<zv_ModeCamera>();
        if (GameObject* player = LocalBody(world)) {
            const Vec3 at = player->Position() + Ahead(*player) * 6;
            const Vec3 eye = at + Vec3(0, zv_TeamSpectator::Above, 0) - Ahead(*player) * zv_TeamSpectator::Behind;
            camera.Spectator = zv_CameraPose{eye, Quat::LookRotation(at + Vec3(0, 1.3f, 0) - eye, Vec3::Up())};
            camera.Following = "Dara";
        }
    } else if (phase == "missile") {
        // The executor's view from the missile's nose, high over the arena, with the enemies it marks: two in the
        // open, one under the tower's roof.
        auto& camera = world.Service<zv_ModeCamera>();
        const Vec3 nose(0, 60, -40);
        camera.Missile = zv_CameraPose{nose, Quat::LookRotation(Vec3(0, 0, 0) - nose, Vec3::Up())};
        camera.Targets = {Vec3(-6, 0, 4), Vec3(5, 0, -2), Vec3(-14, 0, 8)};
    } else if (phase != "abilities") {
        return false;
    }
    if (preview.Mode) manager.GameModeLogic = preview.Mode.get();
    world.Service<zv_TeamDeathMatchUI>().ShowUp();
    world.Service<zv_TeamDeathMatchUI>().SetScores(1, 2);
    world.Service<zv_MatchTimeManager>().ApplyReconnectMatchTime(96);
    zv_KillStreakHandler& streaks = KillStreaksOf(world);
    for (int kill = 0; kill < 3; ++kill) world.Service<zv_EventHandler>().DispatchLocalKillEvent({});
    if (phase == "abilities") {
        // A team-mate's sentry gun a few steps ahead.
        if (GameObject* player = LocalBody(world)) {
            const Vec3 ahead = Ahead(*player);
            const Vec3 spot = player->Position() + Vec3(ahead.x, 0, ahead.z).Normalized() * 4.5f;
            // Placed as the match places a turret: a networked object of its owner's side.
            auto& spawns = world.Service<zv_KillStreakSpawns>();
            const Quat facing = Quat::Euler(0, player->Rotation().EulerAngles().y + 150, 0);
            if (spawns.Spawn) spawns.Spawn("SentryGun", spot, facing, world.Service<zv_GameManager>().LocalTeam());
        }
        // Kills by a sentry gun, by the missile and by a car, as the kill feed draws them.
        for (const auto& [killer, victim, gun] :
             {std::tuple{"Dara", "Bahar", 304}, std::tuple{"Kian", "Cyrus", 305}, std::tuple{"Sara", "Nima", 300}}) {
            PropertyTable line;
            line.Set("type", int32_t{0});
            line.Set("left", std::string(killer));
            line.Set("right", std::string(victim));
            line.Set("team", static_cast<int32_t>(Team::Team1));
            line.Set("gunid", int32_t{gun});
            world.Service<zv_KillFeed>().OnMessageReceive(line);
        }
        streaks.MinimapJammedUntil = 1e9;
        // Held on screen for the picture, as the notice below.
        if (const auto* jammer = streaks.Data().GetAbility(AbilityType::CounterUAV)) {
            streaks.AbilityUI.ShowExecuterNotifier("Enemy counter-UAV is jamming the radar", false, *jammer,
                                                   world.Time().Time + 1e6);
        }
    } else {
        streaks.AbilityUI.Update(1e12);
    }
    return true;
}

void StageMatch(World& world, const QString& phase, PreviewMatch& preview) {
    auto& manager = world.Service<zv_GameManager>();
    if (StageRoundMode(world, phase, preview)) return;
    if (phase == "flags") {
        auto mode = std::make_unique<zv_CaptureOfFlag>(world);
        mode->isActive = true;
        world.Service<zv_CaptureOfFlagUI>().ShowUp();
        world.Service<zv_CaptureOfFlagUI>().SetScores(2, 1);
        mode->Flags[0] = std::make_unique<zv_FlagPoint>(world, Team::Team1, Vec3(0, 1, -20), 20);
        mode->Flags[1] = std::make_unique<zv_FlagPoint>(world, Team::Team2, Vec3(0, 1, 20), 20);
        mode->Flags[1]->SetFlagToCarrier(2);
        preview.Mode = std::move(mode);
    } else {
        world.Service<zv_TeamDeathMatchUI>().ShowUp();
        world.Service<zv_TeamDeathMatchUI>().SetScores(phase == "finish" ? 5 : 3, 2);
        if (phase == "finish-ffa") world.Service<zv_TeamDeathMatchUI>().Hide();
        preview.Mode = std::make_unique<zv_TeamDeathMatch>(world);
    }
    manager.GameModeLogic = preview.Mode.get();
    auto& clock = world.Service<zv_MatchTimeManager>();
    if (phase == "countdown") {
        clock.Screens.Countdown = 3;
        return;
    }
    if (phase == "teams" || phase == "teams-board") {
        // A room whose players choose their team, before this one has; its scoreboard with the join buttons.
        world.Service<zv_RoomSettings>().ShowJoinButtons = true;
        if (auto* menu = world.FindComponent<zv_RoomMenu>(); menu && phase == "teams-board") {
            menu->ScoreboardShown = true;
        }
        return;
    }
    clock.ApplyReconnectMatchTime(245);
    auto& feed = world.Service<zv_KillFeed>();
    auto line = [&](int type, const char* left, const char* right, const char* message, Team team, bool head,
                    const char* weapon = "Rifle") {
        PropertyTable table;
        table.Set("type", type);
        table.Set("left", std::string(left));
        table.Set("right", std::string(right));
        table.Set("message", std::string(message));
        table.Set("team", static_cast<int32_t>(team));
        table.Set("gunid", GameDataOf(world).GetWeaponID(weapon));
        table.Set("headshot", head);
        feed.OnMessageReceive(table);
    };
    line(2, "Bahar", "", "Join in  Oghab", Team::Team2, false);
    line(0, "Dara", "Bahar", "", Team::Team1, false);
    line(0, "Bahar", "Cyrus", "", Team::Team2, true, "Sniper");
    line(0, "Cyrus", "Bahar", "", Team::Team1, false, "Knife");
    line(0, "Bahar", "Dara", "", Team::Team2, false, "Grenade");
    if (phase == "flags") line(2, "Dara", "", "Obtained at the Oghab flag", Team::Team1, false);
    // The match's own chat, which the assembly makes as the match begins: a moment staged outside a match has none, and
    // a staged match's shows these lines while its panel is up.
    if (auto* chat = world.FindComponent<zv_RoomChat>()) {
        chat->SetChatLocally("[ALL] [Dara]:salam! ready?");
        chat->SetChatLocally("[TEAM] [Cyrus]:flank left, I cover the ramp");
        chat->Refresh();
    }
    // The room's news and a head shot of this player's that lifted his level, while the streak he called shows its
    // banner: every notice at once.
    if (phase == "notices") {
        StageNewsAndALevelUp(world);
        zv_KillStreakHandler& streaks = KillStreaksOf(world);
        if (const auto* jammer = streaks.Data().GetAbility(AbilityType::CounterUAV)) {
            streaks.AbilityUI.OnUnlock(*jammer, world.Time().Time + 1e6);
        }
    }
    // The pause menu over the match in play.
    if (auto* menu = world.FindComponent<zv_RoomMenu>(); menu && (phase == "paused" || phase == "leave")) {
        menu->TogglePause();
    }
    // And its question before leaving.
    if (auto* menu = HudWidgetOf<zv_PauseMenu>(world); menu && phase == "leave") menu->Press("leaveMatch");
    if (phase == "finish" || phase == "finish-ffa") {
        // Everyone against everyone has no teams to show.
        if (phase == "finish-ffa") world.Service<zv_RoomSettings>().CurrentRoomInfo.gameMode = GameMode::FFA;
        clock.Screens.RoundFinishShown = true;
        clock.Screens.RoundFinishHeader = "Return to Lobby in";
        clock.Screens.RoundFinishWinner = "Shir";
        clock.Screens.RoundFinishCount = 7;
        if (auto* screen = HudInstanceOf<zv_RoundFinishScreenBase>(world)) {
            screen->Show("Shir");
            screen->SetHeaderText("Return to Lobby in");
            screen->SetCountdown(7);
        }
    }
}

}  // namespace

bool StagedInAMatch(const QString& phase) {
    return QStringList{"teams-board", "paused", "leave", "notices", "abilities", "demolition", "elimination", "missile"}
        .contains(phase);
}

bool LoadOverlay(ShooterStage& stage, const QString& phase, const QString& level, const QString& content) {
    if (!StagedInAMatch(phase)) return stage.load(level, content);
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    room.gameMode = GameMode::TDM;
    room.sceneName = level.toStdString();
    // One bot on the other side starts the match, far off at his own spawn.
    room.maxPlayers = 2;
    // The board's join buttons are a room's whose players choose their side, before this one has.
    room.autoTeamSelection = phase != "teams-board";
    if (!stage.host(room, "Player", content)) return false;
    for (int frame = 0; frame < 1800; ++frame) {
        World& world = *stage.world();
        const auto& manager = world.Service<zv_GameManager>();
        const bool menu = world.FindComponent<zv_RoomMenu>() != nullptr;
        if (menu && !room.autoTeamSelection) return true;
        if (menu && manager.LocalPlayer && manager.GameMatchState == MatchState::Playing &&
            world.Service<zv_KillStreakPort>().Handler) {
            // He turns from the wall at his spawn to look at the map's middle, a little down at the ground a few steps
            // ahead where the moments put their objects, once the match's banner and the spawn's protection are over.
            auto* player = manager.LocalPlayer->GetComponent<zv_PlayerReferences>();
            if (player && player->firstPersonController) {
                const Vec3 middle = Vec3(-manager.LocalPlayer->Position().x, 0, -manager.LocalPlayer->Position().z);
                const Vec3 way = middle.Normalized();
                player->firstPersonController->GetMouseLook().LookAt(Vec3(way.x, -0.2f, way.z), true, 1);
            }
            for (int settle = 0; settle < 7 * 30; ++settle) {
                QThread::msleep(10);
                stage.advance(1.0 / 30);
            }
            return true;
        }
        // The room's own traffic goes over the loopback in real time.
        QThread::msleep(10);
        stage.advance(1.0 / 30);
    }
    return false;
}

void StageOverlay(ShooterStage& stage, const QString& phase, PreviewMatch& preview) {
    StageMatch(*stage.world(), phase, preview);
    // The magazine nearly spent, and a hit from the right.
    if (phase == "low" && stage.weapons() && stage.weapons()->Current()) {
        stage.weapons()->Current()->SetBulletsLeft(6);
        if (auto* arrow = HudInstanceOf<zv_DamageIndicatorBase>(*stage.world())) {
            arrow->SetHit(stage.world()->FindComponent<PreviewPlayer>()->Object().Position() + Vec3{8, 0, 0});
        }
    }
}

void StageOverlayOnScreen(ShooterStage& stage, const QString& phase, bool touch) {
    // The sniper in hand, aimed by its button: the match's own scope comes up.
    if (phase == "scope" && stage.weapons()) {
        World& world = *stage.world();
        stage.weapons()->Manager().ChangeToInstant(GameDataOf(world).GetWeaponID("Sniper"));
        world.CreateObject("Script").AddComponent<ScriptedInput>().Press(world.Time().Time + 1.2, KeyCode::Mouse1);
    }
    // And a gun in reach, its prompt as the touch screen or the keyboard shows it.
    if (phase == "notices") {
        if (auto* prompt = dynamic_cast<zv_PickUpUI*>(HudInstanceOf<zv_PickUpUIBase>(*stage.world()))) {
            prompt->TouchDevice = touch;
            prompt->OnOverWeapon(GameDataOf(*stage.world()).GetWeaponID("Sniper"), "Sniper", "sniper", "E");
        }
    }
}

}  // namespace pelmix::shooter::preview
