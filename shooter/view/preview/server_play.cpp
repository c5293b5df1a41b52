// Playing in a real server's match, as a scripted player who saves pictures of its moments.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QSet>
#include <QTimer>
#include <cmath>

#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/input.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/room_chat.h"
#include "shooter/match/room_menu.h"
#include "shooter/net/frames.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/preview/preview.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter::preview {
namespace {

// A finger's tap on a touch control, where the canvas draws it.
void TapControl(ShooterStage& stage, const QString& key) {
    for (const QVariant& each : stage.property("touch").toMap().value("controls").toList()) {
        const QVariantMap control = each.toMap();
        if (control.value("key") != key) continue;
        const QVariantMap finger{{"id", 9}, {"x", control.value("x")}, {"y", control.value("y")}};
        stage.touchEvent({finger}, 0);
        stage.touchEvent({finger}, 3);
        return;
    }
}

}  // namespace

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
    const bool third = options.isSet("third"), touch = options.isSet("touch");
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
                // By touch, a tap on the view button, down and up within one frame.
                if (touch) {
                    TapControl(stage, "view");
                } else {
                    stage.keyPressed(Qt::Key_V);
                }
            } else if (!touch && now - thirdAt > 0.1 && now - thirdAt < 0.2) {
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

}  // namespace pelmix::shooter::preview
