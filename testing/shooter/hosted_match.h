// A match's host in a window of its own for the view's tests: the arena loaded, the window sideways or upright (the
// match turned a quarter in it), touch input on or off, and the layouts kept in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

#include "platform/files/files.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter::testing {

inline QGuiApplication& ViewApplication() {
    static int argc = 1;
    static char name[] = "shooter_view_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    return application ? *application : *static_cast<QGuiApplication*>(QGuiApplication::instance());
}

struct HostedMatch {
    // Opens the host at that size of the match, held upright or sideways, over the arena's client world or, given a
    // room, its match hosted as offline play hosts one once this player plays in it.
    void Open(int width, int height, bool upright, bool touch, const std::optional<ZORVRoomInfo>& room = {}) {
        engine.addImportPath("qrc:/qml");
        stage.touch()->SetLayoutFolder(QString::fromStdString(layouts.Path().string()));
        if (room) {
            ASSERT_TRUE(stage.host(*room, "Player", PELMIX_SHOOTER_CONTENT));
            const auto& manager = stage.world()->Service<zv_GameManager>();
            for (int frame = 0; frame < 900 && !(manager.LocalPlayer && manager.GameMatchState == MatchState::Playing);
                 ++frame) {
                stage.advance(1.0 / 30);
            }
            ASSERT_TRUE(manager.LocalPlayer) << "the hosted match plays";
        } else {
            ASSERT_TRUE(stage.load("Sangar", PELMIX_SHOOTER_CONTENT));
        }
        stage.touch()->setProperty("enabled", touch);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Pelmix.Shooter
            MatchHost {
                anchors.fill: parent
                shown: true
            })",
                          QUrl("qrc:/qml/Pelmix/Shooter/HostedMatch.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        host.reset(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"stage", QVariant::fromValue(&stage)}})));
        ASSERT_NE(host, nullptr);
        window.resize(upright ? height : width, upright ? width : height);
        host->setParentItem(window.contentItem());
        stage.SetLandscape(true);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        stage.advance(0.3);
    }
    // A few frames of the stage, and then one of the window.
    void Settle(double seconds = 0.3) {
        stage.advance(seconds);
        Frame();
    }
    // Until the window has drawn a frame asked for now: it lays out what changed before it, and hands on the moves
    // of fingers that it gathered since the last.
    void Frame() {
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        window.update();
        ASSERT_TRUE(frames.wait(30'000)) << "the window drew no frame";
    }
    // An item by its name, among the objects or down the items' tree (a repeater's copies of a component are only
    // in the tree).
    QQuickItem* Find(const QString& name) const { return Find(host.get(), name); }
    static QQuickItem* Find(QQuickItem* under, const QString& name) {
        if (auto* found = under->findChild<QQuickItem*>(name)) return found;
        for (QQuickItem* child : under->childItems()) {
            if (child->objectName() == name) return child;
            if (auto* found = Find(child, name)) return found;
        }
        return nullptr;
    }
    // Where an item draws in the window, or nothing while it or a parent is hidden.
    static std::optional<QRectF> Drawn(QQuickItem* item) {
        if (!item || !item->isVisible() || item->width() <= 0 || item->height() <= 0) return std::nullopt;
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    // Before any of Qt's objects.
    QGuiApplication& application = ViewApplication();
    TemporaryFolder layouts;
    QQmlEngine engine;
    ShooterStage stage;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> host;
};

}  // namespace pelmix::shooter::testing
