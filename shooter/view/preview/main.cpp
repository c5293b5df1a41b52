// Opens the arena at 960 x 540, walks it and looks round by a script of keys and mouse movement, and saves what it
// drew: shooter_preview [--picture FILE] [--seconds N] [--content FOLDER] [--level NAME] [--scene
// walk|weapons|ragdoll|prompt|drive|damaged|skid|heli|cockpit|amv|tank]. Without --picture it stays open for play.
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QTimer>

#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/extensions.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/engine/input.h"
#include "shooter/hud/hud_notices.h"
#include "shooter/hud/levels.h"
#include "shooter/hud/team_voice.h"
#include "shooter/loadout/customizer.h"
#include "shooter/match/capture_flag.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/room_chat.h"
#include "shooter/match/room_menu.h"
#include "shooter/match/room_settings.h"
#include "shooter/match/score_panels.h"
#include "shooter/match/team_deathmatch.h"
#include "shooter/modes/bomb_effects.h"
#include "shooter/modes/demolition.h"
#include "shooter/modes/elimination.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/sentry_gun.h"
#include "shooter/net/frames.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/preview_player.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/weapons/gun_manager.h"

using namespace pelmix::shooter;

namespace {

// A walk forward with a look round to the right and back, a side step and a look down at the end.
void Script(World& world) {
    auto& script = world.CreateObject("Script").AddComponent<ScriptedInput>();
    double now = world.Time().Time;
    script.Press(now + 0.2, KeyCode::W);
    for (int i = 0; i < 40; ++i) script.Mouse(now + 0.5 + i * 0.02, 6, 0);
    for (int i = 0; i < 50; ++i) script.Mouse(now + 1.4 + i * 0.02, -6, 0.3f);
    script.Press(now + 1.5, KeyCode::D);
    script.Release(now + 1.9, KeyCode::D);
    script.Release(now + 2.0, KeyCode::W);
    for (int i = 0; i < 20; ++i) script.Mouse(now + 2.5 + i * 0.02, 1, -1);
}

// A burst of the rifle at the crate ahead, while the mannequin beside shows another player's shots at it.
void WeaponsScript(World& world) {
    auto& script = world.CreateObject("Script").AddComponent<ScriptedInput>();
    double now = world.Time().Time;
    script.Press(now + 0.8, KeyCode::Mouse0);
    // A look at the slots: the pistol taken and the rifle back, so the strip shows.
    script.Tap(now + 0.05, KeyCode::Alpha2);
    script.Tap(now + 0.55, KeyCode::Alpha1);
}

// A voice connection for a picture: every call done at once.
class PreviewVoice final : public ITeamVoiceLink {
public:
    bool HasVoice() const override { return true; }
    bool IsConnectedTo(const std::string& channel) const override { return channel == _channel; }
    void Connect() override {}
    void JoinChannel(const std::string& channel) override { _channel = channel; }
    void OpenMic() override { _mic = true; }
    void CloseMic() override { _mic = false; }
    bool IsMicOpen() const override { return _mic; }
    void OpenSpeaker() override {}
    void Admit(const std::string&) override {}
    std::string AppRoomChannel() const override { return {}; }
    bool IsSilenced() const override { return false; }
    bool HasMicPermission() const override { return true; }
    void AskMicPermission() override {}
    void ShowMessage(const std::string&, double) override {}

private:
    std::string _channel;
    bool _mic = false;
};

// A match's overlay at one of its moments, without a network: "countdown", "teams", "play", "flags" or "finish".
struct PreviewMatch {
    std::unique_ptr<IGameMode> Mode;
    std::unique_ptr<zv_KillStreakHandler> KillStreaks;
    std::unique_ptr<zv_DemolitionBombView> Bomb;
};

// The round modes' panels: a planted bomb being defused, elimination's rosters with the count to the next round,
// and the ability slots after a streak of three with an enemy's counter-UAV over the minimap.
bool StageRoundMode(World& world, const QString& phase, PreviewMatch& preview) {
    auto& manager = world.Service<zv_GameManager>();
    if (phase == "demolition") {
        auto mode = std::make_unique<zv_Demolition>(world);
        mode->Bomb.bombStatus = zv_DemolitionBomb::BombStatus::Actived;
        mode->PlantedText = "BOMB HAS BEEN PLANTED IN <b>A</b>\n<size=8>30 SECONDS BEFORE DETONATION</size>";
        mode->GuideText = "PRESS <b>[E]</b> TO DEFUSE THE BOMB.";
        mode->DefuseProgress = 0.62f;
        mode->cachedTeam1Score = 1;
        mode->cachedTeam2Score = 2;
        preview.Mode = std::move(mode);
        // The bomb on the ground a few steps ahead, its light at its brightest.
        if (auto* player = world.FindComponent<PreviewPlayer>()) {
            const Vec3 ahead = player->Object().Forward();
            preview.Bomb = std::make_unique<zv_DemolitionBombView>(world);
            preview.Bomb->Effects.SetActive(true);
            preview.Bomb->Effects.d = 0.49f;
            preview.Bomb->Show(player->Object().Position() + Vec3(ahead.x, 0, ahead.z).Normalized() * 3.2f, true, true,
                               10, 30);
        }
    } else if (phase == "elimination") {
        auto mode = std::make_unique<zv_Elimination>(world);
        mode->Team1AlivePlayers = {"Dara", "Kian"};
        mode->Team2AlivePlayers = {"BOT 4"};
        mode->roundDeaths = {
            {"sara", {"Sara", Team::Team1}}, {"nima", {"Nima", Team::Team2}}, {"reza", {"Reza", Team::Team2}}};
        mode->RoundCountdown.Start(world.Time().Time, 6);
        preview.Mode = std::move(mode);
        // Fallen, the player watches Dara, from behind her.
        auto& camera = world.Service<zv_ModeCamera>();
        if (auto* player = world.FindComponent<PreviewPlayer>()) {
            const Vec3 at = player->Object().Position() + player->Object().Forward() * 6;
            const Vec3 eye =
                at + Vec3(0, zv_TeamSpectator::Above, 0) - player->Object().Forward() * zv_TeamSpectator::Behind;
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
    preview.KillStreaks = std::make_unique<zv_KillStreakHandler>(world);
    preview.KillStreaks->Begin();
    for (int kill = 0; kill < 3; ++kill) world.Service<zv_EventHandler>().DispatchLocalKillEvent({});
    if (phase == "abilities") {
        // A team-mate's sentry gun a few steps ahead.
        if (auto* player = world.FindComponent<PreviewPlayer>()) {
            const Vec3 ahead = player->Object().Forward();
            const Vec3 spot = player->Object().Position() + Vec3(ahead.x, 0, ahead.z).Normalized() * 4.5f;
            RegisterSentryGun(world);
            Instantiate(world, "SentryGun", spot, Quat::Euler(0, player->Object().Rotation().EulerAngles().y + 150, 0));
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
        preview.KillStreaks->MinimapJammedUntil = 1e9;
        preview.KillStreaks->LastPopup = "Enemy counter-UAV is jamming the radar";
        preview.KillStreaks->LastPopupFriendly = false;
        preview.KillStreaks->LastPopupAt = world.Time().Time + 1e6;
    } else {
        preview.KillStreaks->LastUnlockAt = -1e9;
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
        if (phase == "teams-board") world.CreateObject("Menu").AddComponent<zv_RoomMenu>().ScoreboardShown = true;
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
    auto& chat = world.CreateObject("Chat").AddComponent<zv_RoomChat>();
    chat.SetChatLocally("[ALL] [Dara]:salam! ready?");
    chat.SetChatLocally("[TEAM] [Cyrus]:flank left, I cover the ramp");
    chat.Refresh();
    // The room's news and a kill of this player's.
    if (phase == "notices") {
        ZORVLocalNotification(world, "+25 Health");
        ZORVLocalNotification(world, "+60 Rifle Bullets");
        world.Service<zv_EventHandler>().onLocalKill.Raise({.Killer = "Player", .Killed = "Bahar", .byHeadShot = true});
    }
    // The pause menu over the match in play.
    if (phase == "paused") world.CreateObject("Menu").AddComponent<zv_RoomMenu>().isPaused = true;
    if (phase == "finish" || phase == "finish-ffa") {
        // Everyone against everyone has no teams to show.
        if (phase == "finish-ffa") world.Service<zv_RoomSettings>().CurrentRoomInfo.gameMode = GameMode::FFA;
        clock.Screens.RoundFinishShown = true;
        clock.Screens.RoundFinishHeader = "Return to Lobby in";
        clock.Screens.RoundFinishWinner = "Shir";
        clock.Screens.RoundFinishCount = 7;
    }
}

// A player in a server's match: the first creates the room and starts it once a second player has a team, and a
// shooter brings his enemy down every few seconds. Pictures are saved at the countdown, in play and at the finish.
int PlayOnServer(QGuiApplication& application, QQmlEngine& engine, const QCommandLineParser& options) {
    const QStringList where = options.value("join").split(':');
    ShooterStage stage;
    stage.join(where.value(0).toStdString(), static_cast<uint16_t>(where.value(1).toInt()),
               options.value("nick").toStdString(), options.value("content"));
    zv_ShooterSession& session = *stage.session();
    if (options.isSet("touch")) stage.setProperty("touchInput", true);
    QQuickView view(&engine, nullptr);
    view.setInitialProperties({{"stage", QVariant::fromValue(&stage)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    const QStringList size = options.value("size").split('x');
    view.resize(size.value(0).toInt(), size.value(1).toInt());
    view.setSource(QUrl("qrc:/qml/Pelmix/Shooter/ShooterScene.qml"));
    if (view.status() != QQuickView::Ready) return 2;
    view.show();
    const QString shots = options.value("shots");
    const bool creates = options.isSet("create");
    const bool shoots = options.isSet("shoot");
    const QString aimAt = options.value("aim");
    const bool aims = !aimAt.isEmpty(), watches = options.isSet("watch");
    const QStringList stand = options.value("stand").split(',');
    bool stood = false;
    // With bots the room fills its places with them, and the match starts with this one player.
    const bool bots = options.isSet("bots");
    const bool third = options.isSet("third");
    double thirdAt = -1;
    QSet<QString> saved;
    auto save = [&](const QString& name) {
        if (shots.isEmpty() || saved.contains(name)) return;
        saved.insert(name);
        view.grabWindow().save(shots + "/" + name + ".png");
        qInfo("saved %s", qPrintable(name));
    };
    double askedAt = -10, shotAt = 0, now = 0, playingSince = -1;
    int levelUpFrames = 0;
    bool started = false;
    auto* step = new QTimer(&application);
    QObject::connect(step, &QTimer::timeout, [&] {
        stage.advance(1.0 / 30);
        now += 1.0 / 30;
        auto& lobby = session.Lobby;
        if (!session.Transport.IsClientRegistered()) return;
        if (!lobby.HasJoinedLobbyRoom() && !lobby.IsMatchStarted() && now - askedAt > 1) {
            askedAt = now;
            lobby.SetPendingClientJoin(true);
            if (creates) {
                lobby.RequestCreateRoom({.roomName = "Sangar",
                                         .mapName = "Sangar Depot",
                                         .sceneName = "Sangar",
                                         .gameMode = GameMode::TDM,
                                         .goal = options.value("create").toInt(),
                                         .time = 300,
                                         .maxPlayers = bots ? 10 : 8,
                                         .withBots = bots,
                                         .autoTeamSelection = true,
                                         .roundStyle = RoundStyle::OneMacht});
            } else {
                lobby.RequestJoinRoom();
            }
        }
        const auto players = session.RoomState.PlayerList();
        if (creates && !started && players.size() >= (bots ? 1u : 2u)) {
            bool teams = true;
            for (const auto& player : players) teams &= !player->CustomProperties->ReadString("Team").empty();
            if (teams) {
                started = true;
                lobby.RequestStartMatch();
            }
        }
        const QVariantMap match = stage.match();
        if (match.value("countdown").toInt() > 0 && match.value("countdown").toInt() <= 3) save("countdown");
        auto* world = stage.world();
        auto& manager = world->Service<zv_GameManager>();
        if (shoots && manager.LocalPlayer && manager.GameMatchState == MatchState::Playing && now - shotAt > 6) {
            shotAt = now;
            // The rifle's shot, then its hits on the enemy's body as this machine shows it, as a gun would land them.
            PropertyTable shot;
            shot.Set("cmd", 0);
            shot.Set("viewId", manager.LocalPlayerViewID);
            shot.Set("gunId", 0);
            shot.Set("weaponType", static_cast<int32_t>(GameDataOf(*world).GetWeapon(0).Type));
            session.Transport.SendEvent(EventCode::PlayerRpcEvent, shot);
            for (const auto& player : players) {
                if (player->IsLocal || zv_Extensions::GetPlayerTeam(*player) == manager.LocalTeam()) continue;
                const zv_LiteNetView* view = zv_LiteNetRuntime::Of(*world).FindPlayerViewByOwner(player->ActorNumber);
                auto* enemy = view ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
                for (int hit = 0; enemy && hit < 5 && !enemy->IsDeath(); ++hit) {
                    DamageData damage;
                    damage.Damage = GameDataOf(*world).GetWeapon(0).Damage;
                    damage.From = session.Network.NickName();
                    damage.Direction = manager.LocalPlayer->Position();
                    damage.ZORVActor.Name = damage.From;
                    damage.ZORVActor.Team = manager.LocalTeam();
                    enemy->playerHealthManager->DoDamage(damage);
                }
            }
        }
        if (stand.size() == 3 && !stood && manager.LocalPlayer && manager.GameMatchState == MatchState::Playing) {
            stood = true;
            manager.LocalPlayer->SetPosition({stand[0].toFloat(), 0.1f, stand[1].toFloat()});
            // The look owns the body's heading: it is turned there, not the body.
            auto* player = manager.LocalPlayer->GetComponent<zv_PlayerReferences>();
            const float yaw = stand[2].toFloat() * Deg2Rad;
            if (player && player->firstPersonController) {
                player->firstPersonController->GetMouseLook().LookAt(Vec3{std::sin(yaw), 0, std::cos(yaw)}, true, 1);
            }
        }
        auto* own = manager.LocalPlayer ? manager.LocalPlayer->GetComponent<zv_PlayerReferences>() : nullptr;
        if (aims && own && manager.GameMatchState == MatchState::Playing && now - shotAt > 2) {
            // The player's own rifle on that player's chest, as his mouse would aim it.
            for (const auto& player : players) {
                if (player->IsLocal || QString::fromStdString(player->NickName) != aimAt) continue;
                const zv_LiteNetView* view = zv_LiteNetRuntime::Of(*world).FindPlayerViewByOwner(player->ActorNumber);
                GameObject* chest = view ? view->Object().Find("Torso", true) : nullptr;
                auto* guns = dynamic_cast<zv_GunManager*>(own->gunManager);
                zv_Gun* rifle = guns ? guns->GetCurrentWeapon() : nullptr;
                if (!chest || !rifle || !own->playerCamera) continue;
                shotAt = now;
                own->playerCamera->LookAt(chest->Position());
                rifle->nextFireTime = 0;
                rifle->MachineGunFire();
                break;
            }
        }
        // The view key once in play, and the third-person picture once the camera is behind the body.
        if (third && own && manager.GameMatchState == MatchState::Playing) {
            if (thirdAt < 0) {
                thirdAt = now;
                stage.keyPressed(Qt::Key_V);
            } else if (now - thirdAt > 0.1 && now - thirdAt < 0.2) {
                stage.keyReleased(Qt::Key_V);
            } else if (now - thirdAt > 1.5) {
                save("third");
            }
        }
        // Dead, the watch goes on: the kill camera is in the pictures.
        if (watches && (own || playingSince >= 0) && manager.GameMatchState == MatchState::Playing) {
            if (playingSince < 0) playingSince = now;
            const int picture = static_cast<int>(now - playingSince - 2);
            if (picture >= 0 && picture < 20) save(QStringLiteral("watch-%1").arg(picture, 2, 10, QLatin1Char('0')));
            if (picture >= 20) application.exit(0);
        }
        // The bots at play: a picture every 2 s from the tenth second, then the finish or the end of the script.
        if (bots && manager.LocalPlayer && manager.GameMatchState == MatchState::Playing) {
            if (playingSince < 0) playingSince = now;
            const int picture = static_cast<int>((now - playingSince - 10) / 2);
            if (picture >= 0 && picture < 15) save(QStringLiteral("bots-%1").arg(picture, 2, 10, QLatin1Char('0')));
            // Between the fifth and sixth, the scoreboard with the bots' rows, as its key held down shows it.
            if (auto* menu = world->FindComponent<zv_RoomMenu>()) {
                menu->ScoreboardShown = picture == 5;
                if (picture == 5 && match.value("scoreboardShown").toBool()) save("bots-scoreboard");
            }
            if (picture >= 15) application.exit(0);
        }
        if (!bots && !watches && manager.LocalPlayer && !match.value("feed").toStringList().isEmpty()) {
            save("play");
            // Then the scoreboard, as its key held down shows it.
            auto* menu = world->FindComponent<zv_RoomMenu>();
            if (menu && match.value("scoreboardShown").toBool()) {
                save("scoreboard");
                menu->ScoreboardShown = false;
            } else if (menu && !saved.contains("scoreboard")) {
                menu->ScoreboardShown = true;
            }
            // A line to everybody, as the chat key, the editor and Return would send it.
            auto* chat = world->FindComponent<zv_RoomChat>();
            const QString greeting = QString::fromUtf8("سلام! بازی خوبی بود");
            if (chat && !creates && saved.contains("scoreboard") && !saved.contains("chat-sent")) {
                saved.insert("chat-sent");
                chat->messageTarget = MessageTarget::All;
                chat->OnSubmit();
                stage.sendChat(greeting);
            }
            if (match.value("chat").toStringList().join("\n").contains(greeting)) save("chat");
            // Then the pause menu, as Escape opens it, and back to the match.
            if (saved.contains("chat") && !saved.contains("pause")) {
                if (stage.property("menuOpen").toBool()) {
                    save("pause");
                    stage.resume();
                } else if (saved.contains("escape")) {
                    saved.remove("escape");
                    stage.keyReleased(Qt::Key_Escape);
                } else {
                    saved.insert("escape");
                    stage.keyPressed(Qt::Key_Escape);
                }
            }
        }
        // The notice once it has come in and stood a few frames.
        const bool levelUp = stage.hud().value("levelUp").toMap().value("shown").toDouble() >= 1;
        levelUpFrames = levelUp ? levelUpFrames + 1 : 0;
        if (levelUpFrames >= 10 && !match.value("scoreboardShown").toBool()) save("levelup");
        if (stage.killCamera() && !stage.hud().value("killCam").toMap().value("countdown").toString().isEmpty()) {
            save("killcam");
        }
        if (match.value("finishShown").toBool() && match.value("finishCount").toInt() <= 8) {
            save("finish");
            application.exit(0);
        }
        if (now > 120) application.exit(4);
    });
    step->start(33);
    return application.exec();
}

// The player hosts a room of his own with bots, as offline play does: the lobby's offline room, or a practice room of
// another mode. He stands at his spawn looking down the map; a picture every 2 s from the eighth second of play.
int PlayOffline(QGuiApplication& application, QQmlEngine& engine, const QCommandLineParser& options) {
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    if (const auto mode = ParseGameMode(options.value("offline").toStdString())) room.gameMode = *mode;
    if (room.gameMode != GameMode::FFA) room.goal = 50;
    ShooterStage stage;
    if (!stage.host(room, options.value("nick").toStdString(), options.value("content"))) return 1;
    QQuickView view(&engine, nullptr);
    view.setInitialProperties({{"stage", QVariant::fromValue(&stage)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(960, 540);
    view.setSource(QUrl("qrc:/qml/Pelmix/Shooter/ShooterScene.qml"));
    if (view.status() != QQuickView::Ready) return 2;
    view.show();
    const QString shots = options.value("shots");
    const bool huddle = options.isSet("huddle"), viewChoice = options.isSet("view-choice");
    double now = 0, playingSince = -1;
    int viewStep = 0;
    auto* step = new QTimer(&application);
    QObject::connect(step, &QTimer::timeout, [&] {
        stage.advance(1.0 / 30);
        now += 1.0 / 30;
        auto& manager = stage.world()->Service<zv_GameManager>();
        if (manager.LocalPlayer && manager.GameMatchState == MatchState::Playing) {
            if (playingSince < 0) playingSince = now;
            // With --huddle the team's bots gather in a knot ahead of the player, their plates crowded together.
            if (huddle && now - playingSince > 0.5 && now - playingSince < 0.7) {
                const GameObject& me = *manager.LocalPlayer;
                int place = 0;
                for (zv_AIShooterAgent* bot : zv_BotsHost::Of(*stage.world()).Bots()) {
                    if (!bot->NamePlateVisible || bot->isDeath || !bot->Agent) continue;
                    const float ahead = 7 + static_cast<float>(place) * 1.2f, aside = (place % 2 ? 0.5f : -0.5f);
                    bot->Agent->Warp(me.Position() + me.Forward() * ahead + me.Right() * aside);
                    bot->Agent->Stop();
                    ++place;
                }
            }
            // The menu's view entry pressed as a player would: the camera moves behind him while the menu stays.
            if (viewChoice) {
                const double since = now - playingSince;
                if (since > 1 && viewStep == 0) {
                    stage.keyPressed(Qt::Key_Escape);
                    viewStep = 1;
                } else if (since > 1.1 && viewStep == 1) {
                    stage.keyReleased(Qt::Key_Escape);
                    viewStep = 2;
                } else if (since > 1.5 && viewStep == 2) {
                    stage.setViewMode(1);
                    viewStep = 3;
                } else if (since > 2.3 && viewStep == 3) {
                    view.grabWindow().save(shots + "/host-view-menu.png");
                    stage.resume();
                    viewStep = 4;
                } else if (since > 3.3 && viewStep == 4) {
                    view.grabWindow().save(shots + "/host-view.png");
                    application.exit(0);
                }
                return;
            }
            // The start, while the team still stands together at its spawns, with the plates over its bots.
            const QString start = shots + "/host-start.png";
            if (!shots.isEmpty() && now - playingSince > 0.7 && !QFile::exists(start)) view.grabWindow().save(start);
            const int picture = static_cast<int>((now - playingSince - 8) / 2);
            if (picture >= 15) application.exit(0);
            const QString name = QStringLiteral("%1/host-%2.png").arg(shots).arg(picture, 2, 10, QLatin1Char('0'));
            if (picture >= 0 && !shots.isEmpty() && !QFile::exists(name)) {
                view.grabWindow().save(name);
                qInfo("saved %s", qPrintable(name));
            }
        }
        if (now > 90) application.exit(4);
    });
    step->start(33);
    return application.exec();
}

// A page with something typed in it, a match opened over it and closed: the same page must be back, as it was.
int CheckHost(QQmlEngine& engine, const QString& content) {
    ShooterStage stage;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Pelmix.Shooter
        Item {
            id: root
            required property ShooterStage stage
            required property string content
            width: 960
            height: 540
            property alias host: host
            Rectangle {
                id: pages
                objectName: "pages"
                anchors.fill: parent
                TextInput { objectName: "field"; text: "typed before" }
            }
            MatchHost {
                id: host
                anchors.fill: parent
                pages: pages
                stage: root.stage
                contentFolder: root.content
            }
        })",
                      QUrl("qrc:/qml/Pelmix/Shooter/HostCheck.qml"));
    if (!component.isReady()) {
        qWarning() << component.errorString();
        return 5;
    }
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{"stage", QVariant::fromValue(&stage)}, {"content", content}}));
    if (!root) {
        qWarning() << component.errorString();
        return 5;
    }
    QObject* host = root->property("host").value<QObject*>();
    auto* pages = root->findChild<QQuickItem*>("pages");
    QVariant opened;
    QMetaObject::invokeMethod(host, "openMatch", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, "Sangar"));
    bool hidden = opened.toBool() && !pages->isVisible() && stage.landscape();
    stage.advance(0.5);
    QMetaObject::invokeMethod(host, "closeMatch");
    auto* field = root->findChild<QObject*>("field");
    bool back = pages->isVisible() && !stage.landscape() && field->property("text").toString() == "typed before" &&
                root->findChild<QQuickItem*>("pages") == pages;
    qInfo("hidden while open: %s, back as it was: %s", hidden ? "yes" : "no", back ? "yes" : "no");
    return hidden && back ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QCommandLineParser options;
    options.addOptions(
        {{"picture", "Saves the picture there and quits.", "file"},
         {"seconds", "How long the script runs first.", "seconds", "4"},
         {"content", "The content folder.", "folder", PELMIX_SHOOTER_CONTENT},
         {"level", "The level to load.", "name", "Sangar"},
         {"host", "Opens and closes a match over a page, and tells whether the page came back."},
         {"match", "Plays the match's own player, with a second one who climbs the ladder."},
         {"kill", "In a match, the second player kills this one after two seconds."},
         {"fire", "In the tank or the armoured car, a shot a tenth of a second before the picture."},
         {"gunner", "With a shot in the tank, seen from the gunner's view."},
         {"side", "In the armoured car, the quick look held: its barrel seen from ahead and to the side."},
         {"menu", "In a match, opens the pause menu at the end."},
         {"view-choice",
          "Offline, picks the third person in the pause menu a second into play: host-view-menu.png, then "
          "host-view.png back in play."},
         {"operators", "Opens the operators' list at the end."},
         {"pick", "With --operators, presses that operator's card: the picture shows it flying in.", "id"},
         {"score", "The account's saved score, which the levels show.", "points"},
         {"protected", "In a match, this player starts under the spawn protection."},
         {"scene", "What the script does: walk, weapons, ragdoll, or at the car prompt, drive, damaged, skid or heli.",
          "name", "walk"},
         {"overlay",
          "Shows the match's overlay at a moment: countdown, teams, play, paused, flags, finish, finish-ffa, "
          "demolition, elimination, abilities, missile, loadout, notices, teams-board or scope.",
          "phase"},
         {"join", "Plays in the match of the server at that address.", "host:port"},
         {"nick", "The player's name.", "name", "Player"},
         {"fitted", "Fits the gun in hand as the lobby's customiser saved that line (\"0,1,0,2,1\").", "line"},
         {"create", "Creates the room, with that goal, and starts it.", "goal"},
         {"shoot", "Brings the enemy down every few seconds."},
         {"stand", "Once in play, stands the player at x,z facing that yaw.", "x,z,yaw"},
         {"aim", "Fires the rifle at that player's chest every two seconds.", "nick"},
         {"watch", "Saves a picture a second for twenty seconds of play."},
         {"bots", "The created room's places are filled with the server's bots."},
         {"offline", "Hosts a room of that mode (FFA, TDM) with bots on this machine, as offline play does.", "mode"},
         {"huddle", "Offline, the player's team-mate bots gather ahead of him at the start."},
         {"shots", "Where the match's pictures go.", "folder"},
         {"size", "The window's size.", "WxH", "960x540"},
         {"third", "Once in play, switches to the third-person view and saves a picture."},
         {"upright", "Holds the window upright (give --size 360x640), the match turned in it as on a phone."},
         {"edit", "With --touch, opens the touch layout's editor with the jump button dragged."},
         {"mic", "Team voice with the microphone open."},
         {"touch", "Shows the touch canvas, a finger holding the stick forward and another the fire button."}});
    options.process(application);

    QQmlEngine engine;
    engine.addImportPath("qrc:/qml");
    if (options.isSet("host")) return CheckHost(engine, options.value("content"));
    if (options.isSet("join")) return PlayOnServer(application, engine, options);
    if (options.isSet("offline")) return PlayOffline(application, engine, options);
    ShooterStage stage;
    const bool match = options.isSet("match");
    PreviewMatch preview;
    if (match) {
        if (!stage.loadMatch(options.value("level"), options.value("content"))) return 1;
    } else if (options.isSet("overlay")) {
        if (!stage.load(options.value("level"), options.value("content"))) return 1;
        StageMatch(*stage.world(), options.value("overlay"), preview);
        // The magazine nearly spent, and a hit from the right.
        if (options.value("overlay") == "low" && stage.weapons() && stage.weapons()->Current()) {
            stage.weapons()->Current()->SetBulletsLeft(6);
            auto& hud = stage.world()->Service<zv_PlayerHud>();
            hud.DamageFrom = stage.world()->FindComponent<PreviewPlayer>()->Object().Position() + Vec3{8, 0, 0};
            ++hud.DamageTaken;
        }
    } else {
        if (!stage.load(options.value("level"), options.value("content"))) return 1;
        stage.addFeedLine("<b>Dara</b> <color=#ff8a70>Killed</color> Sina");
        stage.addFeedLine("<b>Kian</b> <color=#70ABFF>HeadShot!</color> <size=12>Rifle</size>");
        stage.setPrompt("Press E for pick up <color=#70ABFF>Rifle</color>");
    }
    if (options.isSet("fitted") && stage.weapons() && stage.weapons()->Current()) {
        if (const auto line = zv_CustomizerData::DecompileLine(options.value("fitted").toStdString())) {
            stage.world()->Service<zv_CustomizerSelection>().Lines[stage.weapons()->Current()->GunID] = *line;
        }
    }

    QQuickView view(&engine, nullptr);
    view.setInitialProperties({{"stage", QVariant::fromValue(&stage)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    const QStringList size = options.value("size").split('x');
    view.resize(size.value(0).toInt(), size.value(1).toInt());
    const bool loadout = options.value("overlay") == "loadout";
    std::unique_ptr<QQuickItem> host;
    if (options.isSet("upright")) {
        // A phone held upright: the match host turns the match a quarter in the window.
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Pelmix.Shooter\nMatchHost { shown: true }",
                          QUrl("qrc:/qml/Pelmix/Shooter/Upright.qml"));
        host.reset(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"stage", QVariant::fromValue(&stage)}})));
        if (!host) return 2;
        host->setParentItem(view.contentItem());
        host->setSize(view.size());
        stage.SetLandscape(true);
    } else {
        view.setSource(QUrl(loadout ? "qrc:/qml/Pelmix/Shooter/KillStreakLoadout.qml"
                                    : "qrc:/qml/Pelmix/Shooter/ShooterScene.qml"));
        if (view.status() != QQuickView::Ready) return 2;
    }
    view.show();

    QString picture = options.value("picture");
    if (picture.isEmpty()) {
        stage.setRunning(true);
        return application.exec();
    }
    const bool touch = options.isSet("touch");
    PreviewVoice voice;
    if (options.isSet("mic")) {
        auto& team = stage.world()->Service<zv_ZorvTeamVoice>();
        team.Link = &voice;
        team.OnGrant({"preview", 1, "grant"});
        team.OnLocalSpawn(Team::Team1, false, 0);
        team.OnMicButtonClick();
    }
    if (touch) stage.setProperty("touchInput", true);
    // The sniper's scope up.
    if (options.value("overlay") == "scope") {
        auto& scope = stage.world()->CreateObject("ScopeUI").AddComponent<zv_ScopeUI>();
        scope.SetupWeapon("scope");
        scope.Crossfade(true, 0.2f, 0, {}, {});
    }
    // And a gun in reach, its prompt as the touch screen or the keyboard shows it.
    if (options.value("overlay") == "notices") {
        if (auto* prompt = dynamic_cast<zv_PickUpUI*>(HudInstanceOf<zv_PickUpUIBase>(*stage.world()))) {
            prompt->TouchDevice = touch;
            prompt->OnOverWeapon(GameDataOf(*stage.world()).GetWeaponID("Sniper"), "Sniper", "sniper", "E");
        }
    }
    if (match && options.isSet("protected")) stage.beginSpawnProtection();
    if (match) {
        // The second player walks to the ladder and climbs it.
        auto& climb = stage.companion()->CreateObject("Script").AddComponent<ScriptedInput>();
        const double now = stage.companion()->Time().Time;
        climb.Press(now + 0.3, KeyCode::W);
    } else if (options.value("scene") == "ragdoll") {
        stage.showRagdoll();
    } else if (QStringList{"prompt", "drive", "damaged", "skid", "heli", "cockpit", "amv", "tank"}.contains(
                   options.value("scene"))) {
        stage.setPrompt({});
        stage.showCar(options.value("scene"));
        // The gunner looks to the right: the turret turns, and its crosshair with the barrel.
        if (options.value("scene") == "tank" || options.value("scene") == "amv") {
            auto& script = stage.world()->CreateObject("Script").AddComponent<ScriptedInput>();
            const double now = stage.world()->Time().Time;
            for (int i = 0; i < 20; ++i) script.Mouse(now + 0.7 + i * 0.03, 6, 0);
            // The quick look held: the view from ahead of the car looks back at it, past the turret's traverse of
            // 60°, which holds the barrel across the view.
            if (options.isSet("side")) script.Press(now + 1.5, KeyCode::C);
            // A shot a tenth of a second before the picture: the muzzle's flash and the barrel kicked back.
            if (options.isSet("fire")) {
                if (options.isSet("gunner")) {
                    script.Press(now + 1.2, KeyCode::V);
                    script.Release(now + 1.25, KeyCode::V);
                }
                const double shot = now + options.value("seconds").toDouble() - 0.1;
                script.Press(shot, KeyCode::Mouse0);
                script.Release(shot + 0.05, KeyCode::Mouse0);
            }
        }
        // Full throttle at the wall's slant, then the handbrake: the rear slides out and the car scrapes the wall.
        if (options.value("scene") == "skid") {
            auto& script = stage.world()->CreateObject("Script").AddComponent<ScriptedInput>();
            const double now = stage.world()->Time().Time;
            script.Press(now + 0.1, KeyCode::W);
            script.Press(now + 1.5, KeyCode::Space);
            script.Release(now + 1.5, KeyCode::W);
        }
    } else if (options.value("scene") == "weapons") {
        stage.showShootingRange();
        WeaponsScript(*stage.world());
    } else {
        Script(*stage.world());
    }
    double seconds = options.value("seconds").toDouble();
    const bool kill = options.isSet("kill"), menu = options.isSet("menu"), operators = options.isSet("operators");
    int frames = static_cast<int>(seconds * 30);
    auto* step = new QTimer(&application);
    int done = 0;
    QObject::connect(step, &QTimer::timeout, [&] {
        if (done++ < frames) {
            if (kill && done == 60) stage.killByCompanion();
            if (menu && done == frames - 10) stage.keyPressed(Qt::Key_Escape);
            if (menu && done == frames - 9) stage.keyReleased(Qt::Key_Escape);
            const bool picks = operators && options.isSet("pick");
            if (operators && done == frames - (picks ? 45 : 8)) stage.openOperators();
            if (picks && done == frames - 20) stage.chooseOperator(options.value("pick").toInt());
            if (options.isSet("score")) {
                stage.world()->Service<zv_LevelManager>().SavedScore = options.value("score").toInt();
            }
            if (touch && options.isSet("edit") && done == frames - 20) {
                stage.editTouchLayout(true);
                stage.moveTouchControl("jump", 520, 330);
            }
            // Two fingers: the stick pushed forward and to the right, and the fire button dragged.
            if (touch && !options.isSet("edit") && done == frames - 20) {
                const QVariantMap stick = stage.property("touch").toMap().value("stick").toMap();
                const double x = stick.value("x").toDouble(), y = stick.value("y").toDouble();
                stage.touchEvent({QVariantMap{{"id", 1}, {"x", x}, {"y", y}}}, 0);
                stage.touchEvent({QVariantMap{{"id", 1}, {"x", x + 40}, {"y", y - 70}, {"dx", 40}, {"dy", -70}}}, 1);
                for (const QVariant& control : stage.property("touch").toMap().value("controls").toList()) {
                    const QVariantMap button = control.toMap();
                    if (button.value("key") != "fire") continue;
                    const double fx = button.value("x").toDouble(), fy = button.value("y").toDouble();
                    stage.touchEvent({QVariantMap{{"id", 2}, {"x", fx}, {"y", fy}}}, 0);
                    // The thumb drags the fire button up and in, aiming as it fires.
                    stage.touchEvent({QVariantMap{{"id", 2}, {"x", fx - 45}, {"y", fy - 35}, {"dx", -45}, {"dy", -35}}},
                                     1);
                }
            }
            stage.advance(1.0 / 30);
            return;
        }
        step->stop();
        QImage image = view.grabWindow();
        bool saved = image.save(picture);
        application.exit(saved ? 0 : 3);
    });
    step->start(5);
    return application.exec();
}
