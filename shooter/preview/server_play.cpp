// Playing in a real server's match, as a scripted player who saves pictures of its moments.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/input.h"
#include "shooter/hud/minimap.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/room_chat.h"
#include "shooter/match/room_menu.h"
#include "shooter/net/frames.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/preview/preview.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter::preview {
namespace {

// Signed degrees from one heading to another, in (-180, 180].
float Turn(float from, float to) {
    float turn = std::fmod(to - from, 360.f);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return turn;
}

float HeadingOf(Vec3 forward) {
    return std::atan2(forward.x, forward.z) * Rad2Deg;
}

// The HUD's tour, played by keyboard and mouse: a walk, the look turned by the mouse to the team-mate until his plate
// and his minimap icon show (the enemy's not), the enemy's icon while he fires, the view key's third person, and the
// back to the north wall, where the camera is pulled in and, walking off, eases back out. Each frame of the pull and
// the ease is logged with the camera's distance behind the eyes.
class HudTour {
public:
    HudTour(ShooterStage& stage, bool on) : _stage(stage), _on(on), _step(on ? 0 : -1) {}

    // A frame of play; true when a picture is due.
    bool Step(zv_GameManager& manager, const std::vector<PlayerPtr>& players, double now) {
        if (_step < 0 || _step > Done) return false;
        auto* own = manager.LocalPlayer ? manager.LocalPlayer->GetComponent<zv_PlayerReferences>() : nullptr;
        if (!own || own->IsDeath() || manager.GameMatchState != MatchState::Playing || !own->playerCamera) {
            _stepAt = now;
            return false;
        }
        World& world = *_stage.world();
        const GameObject* mate = nullptr;
        std::string mateName;
        for (const PlayerPtr& player : players) {
            if (player->IsLocal || zv_Extensions::GetPlayerTeam(*player) != manager.LocalTeam()) continue;
            const zv_LiteNetView* view = zv_LiteNetRuntime::Of(world).FindPlayerViewByOwner(player->ActorNumber);
            auto* body = view ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
            if (body && !body->IsDeath()) {
                mate = &body->Object();
                mateName = player->NickName;
            }
        }
        const auto& settings = world.Service<zv_MiniMapData>();
        int mates = 0, enemies = 0;
        for (const QVariant& icon : _stage.minimap()->frame().value("icons").toList()) {
            const QString colour = icon.toMap().value("color").toString();
            if (colour == QString::fromStdString(settings.TeammateIconColor)) ++mates;
            if (colour == QString::fromStdString(settings.EnemyIconColor)) ++enemies;
        }
        bool plate = false;
        for (const QVariant& each : _stage.hud()->widgets().value("plates").toList()) {
            plate |= each.toMap().value("name").toString().endsWith(QString::fromStdString(mateName)) &&
                     !each.toMap().value("icon").toBool();
        }
        // The mouse turns the look to the team-mate: up to 60 pixels a frame, fewer as the look comes near.
        const auto lookAtMate = [&] {
            if (!mate) return 180.f;
            const float turn = Turn(HeadingOf(own->playerCamera->Forward()),
                                    HeadingOf(mate->Position() - own->playerCamera->Position()));
            _stage.mouseMoved(std::clamp(turn * 2.5f, -60.f, 60.f), 0);
            if (now - _loggedAt > 1) {
                _loggedAt = now;
                qInfo("tour: %.1f degrees to the team-mate, plate %d, icons: %d mates %d enemies", turn, plate, mates,
                      enemies);
            }
            return turn;
        };
        const float behind = -own->playerCamera->LocalPosition().z;
        switch (_step) {
            case Walk:
                if (now - _stepAt < 0.05) _stage.keyPressed(Qt::Key_W);
                if (now - _stepAt > 0.8) Next(Qt::Key_W, now);
                return false;
            case Mate:
                if (std::abs(lookAtMate()) < 5 && plate && mates > 0 && enemies == 0) {
                    qInfo("tour: the team-mate's plate and icon, no enemy on the map");
                    return Picture("tour-mate", now);
                }
                if (now - _stepAt > 20) Next(0, now);
                return false;
            case Enemy:
                lookAtMate();
                if (enemies > 0) {
                    qInfo("tour: the enemy on the map while he fires (%d mates, %d enemies)", mates, enemies);
                    return Picture("tour-enemy", now);
                }
                if (now - _stepAt > 20) Next(0, now);
                return false;
            case Third:
                if (now - _stepAt < 0.05) _stage.keyPressed(Qt::Key_V);
                if (now - _stepAt > 0.15) _stage.keyReleased(Qt::Key_V);
                if (now - _stepAt > 1.6) {
                    qInfo("tour: third person, %.2f m behind", behind);
                    return Picture("tour-third", now);
                }
                return false;
            case Wall:
                if (_frames == 0) {
                    // Back to the north wall, its face 1.2 m behind the eyes, looking south.
                    manager.LocalPlayer->SetPosition({2, 0.1f, 28.8f});
                    own->firstPersonController->GetMouseLook().LookAt(Vec3{0, 0, -1}, true, 1);
                }
                qInfo("tour: at the wall, frame %d: %.2f m behind", _frames, behind);
                if (_frames > 0 && behind < 1.3f && _pulledAt < 0) _pulledAt = _frames;
                if (++_frames == 30) {
                    qInfo("tour: pulled in by frame %d", _pulledAt);
                    _frames = 0;
                    return Picture("tour-wall-in", now);
                }
                return false;
            case Ease:
                if (_frames == 0) _stage.keyPressed(Qt::Key_W);
                if (_frames == 25) _stage.keyReleased(Qt::Key_W);
                qInfo("tour: walking off, frame %d: %.2f m behind", _frames, behind);
                if (++_frames == 75) {
                    _frames = 0;
                    return Picture("tour-wall-out", now);
                }
                return false;
            case Done:
                if (now - _stepAt < 0.05) _stage.keyPressed(Qt::Key_V);
                if (now - _stepAt > 0.15) {
                    _stage.keyReleased(Qt::Key_V);
                    ++_step;
                }
                return false;
        }
        return false;
    }

    QStringList TakePictures() { return std::exchange(_pictures, {}); }
    bool On() const { return _on; }
    bool Running() const { return _step >= 0 && _step <= Done; }

private:
    enum Steps { Walk, Mate, Enemy, Third, Wall, Ease, Done };

    void Next(int key, double now) {
        if (key) _stage.keyReleased(key);
        ++_step;
        _stepAt = now;
    }
    bool Picture(const QString& name, double now) {
        _pictures.append(name);
        Next(0, now);
        return true;
    }

    ShooterStage& _stage;
    bool _on;
    int _step;
    double _stepAt = 0, _loggedAt = 0;
    int _frames = 0, _pulledAt = -1;
    QStringList _pictures;
};

// A finger's tap on a touch control, where the canvas draws it.
void TapControl(ShooterStage& stage, const QString& key) {
    for (const QVariant& each : stage.touch()->canvas().value("controls").toList()) {
        const QVariantMap control = each.toMap();
        if (control.value("key") != key) continue;
        const QVariantMap finger{{"id", 9}, {"x", control.value("x")}, {"y", control.value("y")}};
        stage.touch()->feed({finger}, 0);
        stage.touch()->feed({finger}, 3);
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
    if (options.isSet("touch")) stage.touch()->setProperty("enabled", true);
    QQuickView view(&engine, nullptr);
    SizeView(view, stage, options);
    if (!ShowMatchScene(view)) return 2;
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
    // The creator starts the match once this many players have their teams.
    const int wanted = options.isSet("players") ? options.value("players").toInt() : (bots ? 1 : 2);
    HudTour tour(stage, options.isSet("tour"));
    // Seconds of play before the script gives up on the match's finish.
    const double limit = options.isSet("limit") ? options.value("limit").toDouble() : 120;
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
        if (creates && !started && players.size() >= static_cast<size_t>(wanted)) {
            bool teams = true;
            for (const auto& player : players) teams &= !player->CustomProperties->ReadString("Team").empty();
            if (teams) {
                started = true;
                lobby.RequestStartMatch();
            }
        }
        const QVariantMap match = stage.hud()->match();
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
                    // Named as his body is on every machine: the room's name for him, not the one he asked for.
                    damage.From = manager.LocalPlayer->Name();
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
        if (tour.Step(manager, players, now)) {
            for (const QString& name : tour.TakePictures()) save(name);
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
        if (!bots && !watches && !tour.Running() && manager.LocalPlayer &&
            !match.value("feed").toStringList().isEmpty()) {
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
                stage.hud()->sendChat(greeting);
            }
            if (match.value("chat").toStringList().join("\n").contains(greeting)) save("chat");
            // Then the pause menu, as Escape opens it, and back to the match.
            if (saved.contains("chat") && !saved.contains("pause")) {
                if (stage.menus()->property("pauseOpen").toBool()) {
                    save("pause");
                    stage.menus()->resume();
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
        const bool levelUp = stage.hud()->widgets().value("levelUp").toMap().value("shown").toDouble() >= 1;
        levelUpFrames = levelUp ? levelUpFrames + 1 : 0;
        if (levelUpFrames >= 10 && !match.value("scoreboardShown").toBool()) save("levelup");
        if (stage.killCamera() &&
            !stage.hud()->widgets().value("killCam").toMap().value("countdown").toString().isEmpty()) {
            save("killcam");
        }
        if (match.value("finishShown").toBool() && match.value("finishCount").toInt() <= 8) {
            save("finish");
            application.exit(0);
        }
        if (now > limit) application.exit(4);
    });
    step->start(33);
    return application.exec();
}

}  // namespace pelmix::shooter::preview
