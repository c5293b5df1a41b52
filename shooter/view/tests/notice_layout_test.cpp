// The HUD's notices all at once, over the match's host at the two screen sizes that the touch layout is made for,
// sideways and upright (the match turned a quarter in the window), with the touch canvas and without: a new level,
// a kill streak's banner, a head shot's points, the room's news and a gun's pick-up prompt each show, inside the
// window, and none covers another, the streaks' slots or the crosshair.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "platform/files/files.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/hud_bases.h"
#include "shooter/hud/hud_notices.h"
#include "shooter/hud/levels.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {
namespace {

QGuiApplication& Application() {
    static int argc = 1;
    static char name[] = "shooter_view_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    return application ? *application : *static_cast<QGuiApplication*>(QGuiApplication::instance());
}

struct Screen {
    int Width, Height;
    bool Upright, Touch;
};

std::string NameOf(const Screen& screen) {
    return std::to_string(screen.Width) + "x" + std::to_string(screen.Height) +
           (screen.Upright ? "Upright" : "Sideways") + (screen.Touch ? "Touch" : "Keys");
}

class NoticeLayout : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        engine.addImportPath("qrc:/qml");
        stage.setLayoutFolder(QString::fromStdString(layouts.Path().string()));
        ASSERT_TRUE(stage.load("Sangar", PELMIX_SHOOTER_CONTENT));
        const Screen screen = GetParam();
        stage.setProperty("touchInput", screen.Touch);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Pelmix.Shooter
            MatchHost {
                anchors.fill: parent
                shown: true
            })",
                          QUrl("qrc:/qml/Pelmix/Shooter/NoticeCheck.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        host.reset(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"stage", QVariant::fromValue(&stage)}})));
        ASSERT_NE(host, nullptr);
        window.resize(screen.Upright ? screen.Height : screen.Width, screen.Upright ? screen.Width : screen.Height);
        host->setParentItem(window.contentItem());
        stage.SetLandscape(true);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        stage.advance(0.3);
    }

    // The room's news, a head shot that lifted the player's level, the streak it unlocked, and a gun in reach.
    void ShowEveryNotice() {
        World& world = *stage.world();
        ZORVLocalNotification(world, "+25 Health");
        ZORVLocalNotification(world, "+60 Rifle Bullets");
        world.Service<zv_EventHandler>().onLocalKill.Raise({.Killer = "Player", .Killed = "Bahar", .byHeadShot = true});
        auto& levelUp = world.Service<zv_LevelChecker>();
        levelUp.actualLevel = 4;
        levelUp.levelText = "5";
        levelUp.showTime = 1e6;
        levelUp.shownUntil = world.Time().Time + levelUp.showTime + levelUp.hideClip;
        streaks = std::make_unique<zv_KillStreakHandler>(world);
        streaks->Begin();
        streaks->LastUnlock = "Counter UAV";
        streaks->LastUnlockAt = world.Time().Time + 1e6;
        auto* prompt = dynamic_cast<zv_PickUpUI*>(HudInstanceOf<zv_PickUpUIBase>(world));
        ASSERT_NE(prompt, nullptr);
        prompt->TouchDevice = GetParam().Touch;
        prompt->OnOverWeapon(GameDataOf(world).GetWeaponID("Sniper"), "Sniper", "sniper", "E");
        stage.advance(0.5);
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }

    // Where an item draws in the window, or nothing while it or a parent is hidden.
    std::optional<QRectF> Drawn(QQuickItem* item) const {
        if (!item || !item->isVisible() || item->width() <= 0 || item->height() <= 0) return std::nullopt;
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    QGuiApplication& application = Application();
    TemporaryFolder layouts;
    QQmlEngine engine;
    ShooterStage stage;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> host;
    std::unique_ptr<zv_KillStreakHandler> streaks;
};

TEST_P(NoticeLayout, EveryNoticeShowsInsideTheWindowAndNoneCoversAnother) {
    ShowEveryNotice();
    const QRectF screen(0, 0, window.width(), window.height());
    const std::vector<std::pair<std::string, QQuickItem*>> notices{
        {"level up", host->findChild<QQuickItem*>("levelUpNotice")},
        {"streak banner", host->findChild<QQuickItem*>("streakUnlock")},
        {"kill notice", host->findChild<QQuickItem*>("localKillNotice")},
        {"room notices", host->findChild<QQuickItem*>("roomNotices")},
        {"pick-up prompt", host->findChild<QQuickItem*>("pickUpPrompt")}};
    // What the notices keep clear of, besides each other.
    const std::vector<std::pair<std::string, QQuickItem*>> widgets{
        {"streak slots", host->findChild<QQuickItem*>("streakSlots")},
        {"crosshair", host->findChild<QQuickItem*>("crosshair")}};
    std::vector<std::pair<std::string, QRectF>> drawn;
    for (const auto& [name, item] : notices) {
        const auto rect = Drawn(item);
        ASSERT_TRUE(rect) << name << " shows";
        EXPECT_TRUE(screen.contains(*rect)) << name << " inside the window";
        for (const auto& [other, rest] : drawn) EXPECT_FALSE(rect->intersects(rest)) << name << " covers " << other;
        drawn.emplace_back(name, *rect);
    }
    for (const auto& [name, item] : widgets) {
        const auto rect = Drawn(item);
        ASSERT_TRUE(rect) << name << " shows";
        for (const auto& [notice, place] : drawn) EXPECT_FALSE(rect->intersects(place)) << notice << " covers " << name;
    }
    // Drawn smaller only as far as it stays readable.
    auto* column = host->findChild<QQuickItem*>("centreNotices");
    ASSERT_NE(column, nullptr);
    EXPECT_GE(column->scale(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Screens, NoticeLayout,
                         ::testing::Values(Screen{960, 540, false, true}, Screen{960, 540, false, false},
                                           Screen{960, 540, true, true}, Screen{960, 540, true, false},
                                           Screen{640, 360, false, true}, Screen{640, 360, false, false},
                                           Screen{640, 360, true, true}, Screen{640, 360, true, false}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace pelmix::shooter
