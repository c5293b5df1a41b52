// The preview tool's ways of running, a file each; main.cpp reads the command line and picks one.
#pragma once

class QCommandLineParser;
class QGuiApplication;
class QQmlEngine;
class QQuickView;
class QString;

namespace pelmix::shooter {
class ShooterStage;
}

namespace pelmix::shooter::preview {

// A level, the match's own player or an overlay's moment: the script runs for --seconds and the picture is saved, or
// without --picture the window stays open for play.
int ShowScene(QGuiApplication& application, QQmlEngine& engine, const QCommandLineParser& options);

// A player in the match of the server at --join, saving pictures of its moments.
int PlayOnServer(QGuiApplication& application, QQmlEngine& engine, const QCommandLineParser& options);

// A room of --offline's mode hosted on this machine with bots, as offline play does.
int PlayOffline(QGuiApplication& application, QQmlEngine& engine, const QCommandLineParser& options);

// The stage's window at --size, its scene drawn from the stage.
void SizeView(QQuickView& view, ShooterStage& stage, const QCommandLineParser& options);
// The match's scene loaded into the window and shown; false when it does not load.
bool ShowMatchScene(QQuickView& view);

// A match opened over a page and closed: 0 when the page came back as it was.
int CheckHost(QQmlEngine& engine, const QString& content);

}  // namespace pelmix::shooter::preview
