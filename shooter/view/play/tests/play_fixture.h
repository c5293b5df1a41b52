// People playing the shooter's modes as the app lets them: each in a window of his own with the app's match host
// over a client world of its own, against the real `pelmix-server shooter` over loopback, in real time. They walk with
// the keys and look, aim and fire with the mouse, as their windows hand them on; nothing here calls a mode.
#pragma once

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "shooter/core/extensions.h"
#include "shooter/engine/navigation.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/session.h"
#include "shooter/view/shooter_stage.h"
#include "testing/process/child_process.h"
#include "testing/shooter/hosted_match.h"
#include "testing/shooter/rooms.h"

namespace pelmix::shooter::testing {

// One person's window: the match host of the app's match page over his stage, joined to a server.
class PlayWindow {
public:
    // Opens the window at that place of the screen, its match joined to the server, with the server's content.
    PlayWindow(const std::string& nick, int left, uint16_t port, const std::string& content);
    ~PlayWindow();

    World& GameWorld() { return *stage.world(); }
    zv_ShooterSession& Session() { return *stage.session(); }
    zv_GameManager& Manager() { return GameWorld().Service<zv_GameManager>(); }
    // None once the match is gone from his window, as after a kick for his ping on a loaded machine.
    GameObject* Body() { return stage.world() ? Manager().LocalPlayer : nullptr; }
    Team Side() { return Manager().LocalTeam(); }
    int32_t Actor() { return Session().RoomState.LocalActorNumber(); }
    QVariantMap Modes() const { return stage.hud()->property("modes").toMap(); }
    QVariantMap Hud() const { return stage.hud()->property("match").toMap(); }

    // The window takes the focus, as a click on it gives, and the keys go to the match.
    void Focus();
    void Press(Qt::Key key);
    void Release(Qt::Key key);
    // A tap: pressed and let go at once.
    void Tap(Qt::Key key);
    // The mouse moved by that many pixels, in steps: the platform moves the pointer.
    void MoveMouse(double dx, double dy);
    void Button(Qt::MouseButton button, bool pressed);
    // The window's item of that name, none when it has none.
    QQuickItem* Find(const QString& objectName) const;
    // The side's score as the window's score panel shows it; empty while it shows none.
    QString ScoreShown(Team side) const;
    // Where the pointer stands, in the window.
    QPoint Pointer() const;
    // What a click at the pointer's place would land on, for a failure's message.
    std::string UnderPointer();

    // The match's scene and its look's mouse area, where the pointer's moves land.
    QQuickItem* Scene() const;
    QQuickItem* LookArea() const;

    const std::string Nick;

private:
    QGuiApplication& _application = ViewApplication();
    TemporaryFolder _layouts;
    QQmlEngine _engine;

public:
    ShooterStage stage;
    QQuickWindow window;

private:
    std::unique_ptr<QQuickItem> _host;
};

class ModesPlay : public ::testing::Test {
protected:
    // The dedicated server of that mode on Sangar, or on the map given, with the game's content or that folder's.
    explicit ModesPlay(const std::string& mode, const std::string& map = "Sangar",
                       const std::string& content = PELMIX_SHOOTER_CONTENT);
    ~ModesPlay() override;

    PlayWindow& Open(const std::string& nick);
    // The first opens a room of that description, the second joins it, the first starts its match and both spawn.
    void StartMatch(ZORVRoomInfo room);
    // Waits in real time, the windows drawing and their matches running, until the condition holds; false after
    // `seconds`.
    bool Until(const std::function<bool()>& condition, double seconds);
    void Wait(double seconds);

    // He walks there with the forward key, turning with the mouse along a way over the level's walkable mesh, until
    // his feet are within `within` metres of it; false when he stops short.
    bool WalkTo(PlayWindow& player, Vec3 to, float within = 0.4f, double seconds = 30);
    // He turns his view with the mouse until it points at the place, within `degrees`.
    bool LookAt(PlayWindow& player, Vec3 point, float degrees = 1.5f, double seconds = 10);
    // He aims at the other's chest and fires, a click at a time, until the condition holds; when it does not, what
    // his shots met is in `ShotReport`.
    bool ShootUntil(PlayWindow& shooter, PlayWindow& target, const std::function<bool()>& condition,
                    double seconds = 30);
    // What went wrong, for a failure's message: the server's last lines.
    std::string ServerTail() const;

    const std::string content;
    ChildProcess server;
    const uint16_t port;
    std::vector<std::unique_ptr<PlayWindow>> people;
    Navigation ways;
    std::string ShotReport;
};

// The heading of a flat direction in degrees, clockwise from +z as the look turns.
float HeadingOf(Vec3 way);
// The game's content in the folder, its modes' matches as short as a room may make them: 30 s.
void WriteShortMatchContent(const std::filesystem::path& folder);

}  // namespace pelmix::shooter::testing
