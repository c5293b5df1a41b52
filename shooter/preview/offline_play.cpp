// Offline play: a room with bots hosted on this machine.
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>

#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/preview/preview.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter::preview {

// The player hosts a room of his own with bots, as offline play does: the lobby's offline room, or a practice room of
// another mode. He stands at his spawn looking down the map; a picture every 2 s from the eighth second of play.
int PlayOffline(QGuiApplication& application, QQmlEngine& engine, const QCommandLineParser& options) {
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    if (const auto mode = ParseGameMode(options.value("offline").toStdString())) room.gameMode = *mode;
    if (room.gameMode != GameMode::FFA) room.goal = 50;
    ShooterStage stage;
    if (!stage.host(room, options.value("nick").toStdString(), options.value("content"))) return 1;
    QQuickView view(&engine, nullptr);
    SizeView(view, stage, options);
    if (!ShowMatchScene(view)) return 2;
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
                    stage.menus()->setViewMode(1);
                    viewStep = 3;
                } else if (since > 2.3 && viewStep == 3) {
                    view.grabWindow().save(shots + "/host-view-menu.png");
                    stage.menus()->resume();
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
            // The match's banner, standing a few seconds after the first spawn.
            const QString banner = shots + "/host-banner.png";
            if (!shots.isEmpty() && now - playingSince > 3.5 && !QFile::exists(banner)) view.grabWindow().save(banner);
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

}  // namespace pelmix::shooter::preview
