// The touch canvas in the match's host with real touch events, the window held sideways and upright (the match turned
// a quarter in it): the stick dragged past its edge walks the player forward at full speed, and a second finger on the
// open screen turns him; a pause, a death, or the layout's editor opening, while the stick is held stops him; the look
// follows the first finger and then the second, and a finger that went down on a button never turns him; a sniper fires
// as the finger lifts from the fire button, never while it is down.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <filesystem>

#include "platform/files/files.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/input.h"
#include "shooter/hud/layout_storage.h"
#include "shooter/hud/touch.h"
#include "shooter/view/preview_player.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/view/stage_weapons.h"
#include "shooter/weapons/gun.h"
#include "testing/shooter/hosted_match.h"

namespace pelmix::shooter {
namespace {

class TouchView : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // One device for the program: Qt leaves a device to whoever made it to free.
        static QPointingDevice* const screen = QTest::createTouchDevice();
        device = screen;
        // Upright, the window is taller than wide and the match turns in it.
        match.Open(960, 540, GetParam(), true);
        if (HasFatalFailure()) return;
        QCoreApplication::processEvents();
        canvas = host->findChild<QQuickItem*>("touchCanvas");
        ASSERT_NE(canvas, nullptr);
        player = stage.world()->FindComponent<PreviewPlayer>();
        ASSERT_NE(player, nullptr);
    }
    // A point of the canvas (in the HUD's units) where the window sees it.
    QPoint InWindow(QPointF point) const { return canvas->mapToScene(point).toPoint(); }
    // The window hands a finger's moves on at its next frame.
    void Settle() { match.Frame(); }
    // The centre of a touch control, by the action it is bound to.
    QPointF Control(const QString& key) const {
        for (const QVariant& control : stage.touch()->canvas().value("controls").toList()) {
            const QVariantMap button = control.toMap();
            if (button.value("key") == key) return {button.value("x").toDouble(), button.value("y").toDouble()};
        }
        return {};
    }
    QPointF Stick() const {
        const QVariantMap stick = stage.touch()->canvas().value("stick").toMap();
        return {stick.value("x").toDouble(), stick.value("y").toDouble()};
    }

    testing::HostedMatch match;
    QPointingDevice* device = nullptr;
    ShooterStage& stage = match.stage;
    QQuickWindow& window = match.window;
    std::unique_ptr<QQuickItem>& host = match.host;
    QQuickItem* canvas = nullptr;
    PreviewPlayer* player = nullptr;
};

TEST_P(TouchView, TheStickWalksThePlayerForwardAndASecondFingerTurnsHim) {
    const Vec3 start = player->Object().Position(), ahead = player->Object().Forward();
    const QPointF stick = Stick();
    QTest::touchEvent(&window, device).press(1, InWindow(stick));
    // Far above the stick on the canvas, which on an upright phone is to the window's side.
    QTest::touchEvent(&window, device).move(1, InWindow(stick - QPointF(0, 300)));
    Settle();
    stage.advance(0.1);
    EXPECT_EQ(stage.world()->Service<zv_TouchHelper>().GetJoystick("movement")->lastId, 1);
    EXPECT_FLOAT_EQ(stage.world()->Service<Input>().Axis("Vertical"), 1) << "past its edge, a full step";
    stage.advance(1);
    const Vec3 walked = player->Object().Position() - start;
    EXPECT_GT(Dot(walked, ahead), 3) << "forward, at its speed of 4 m/s";
    EXPECT_LT(std::abs(Dot(walked, player->Object().Right())), 0.5f);

    // A second finger on the open screen, dragged to the canvas's right, turns him right.
    const float yaw = player->Object().EulerAngles().y;
    const QPointF open(canvas->width() * 0.6, canvas->height() * 0.4);
    const QPoint held = InWindow(stick - QPointF(0, 300));
    QTest::touchEvent(&window, device).move(1, held).press(2, InWindow(open));
    Settle();
    for (int step = 1; step <= 5; ++step) {
        QTest::touchEvent(&window, device).move(1, held).move(2, InWindow(open + QPointF(step * 12, 0)));
        Settle();
        stage.advance(1.0 / 30);
    }
    EXPECT_GT(std::remainder(player->Object().EulerAngles().y - yaw, 360.f), 2);

    // A pause while both are held: he stops, and the lifts that follow change nothing.
    stage.world()->Service<zv_TouchHelper>().OnGamePause(true);
    stage.advance(0.1);
    const Vec3 paused = player->Object().Position();
    stage.advance(0.5);
    EXPECT_LT((player->Object().Position() - paused).Length(), 0.05f);
    QTest::touchEvent(&window, device).release(1, held).release(2, InWindow(open));
    Settle();
    stage.world()->Service<zv_TouchHelper>().OnGamePause(false);
    QTest::touchEvent(&window, device).press(3, InWindow(stick));
    Settle();
    stage.advance(0.05);
    EXPECT_EQ(stage.world()->Service<zv_TouchHelper>().GetJoystick("movement")->lastId, 3) << "the next touch works";

    // The layout's editor opening while the stick is pushed stops him too.
    QTest::touchEvent(&window, device).move(3, InWindow(stick - QPointF(0, 300)));
    Settle();
    stage.advance(0.1);
    ASSERT_FLOAT_EQ(stage.world()->Service<Input>().Axis("Vertical"), 1);
    stage.touch()->editLayout(true);
    stage.advance(0.1);
    EXPECT_FLOAT_EQ(stage.world()->Service<Input>().Axis("Vertical"), 0);
    EXPECT_TRUE(stage.touch()->canvas().value("editing").toBool());
    QTest::touchEvent(&window, device).release(3, InWindow(stick));
    Settle();
    stage.touch()->editLayout(false);
}

TEST_P(TouchView, TheLookFollowsTheFirstFingerAButtonsFingerNeverTurnsAndADeathStopsThePlayer) {
    const auto yaw = [&] { return player->Object().EulerAngles().y; };
    const auto turned = [&](float from) { return std::remainder(yaw() - from, 360.f); };
    const QPointF left(canvas->width() * 0.45, canvas->height() * 0.35);
    const QPointF right(canvas->width() * 0.7, canvas->height() * 0.35);
    // Two fingers on the open screen: the first turns him, the second changes nothing while the first stays.
    QTest::touchEvent(&window, device).press(1, InWindow(left));
    Settle();
    QTest::touchEvent(&window, device).move(1, InWindow(left)).press(2, InWindow(right));
    Settle();
    float from = yaw();
    for (int step = 1; step <= 5; ++step) {
        QTest::touchEvent(&window, device).move(1, InWindow(left)).move(2, InWindow(right + QPointF(step * 12, 0)));
        Settle();
        stage.advance(1.0 / 30);
    }
    EXPECT_NEAR(turned(from), 0, 0.01) << "the second finger waits for the first";
    for (int step = 1; step <= 5; ++step) {
        QTest::touchEvent(&window, device)
            .move(1, InWindow(left + QPointF(step * 12, 0)))
            .move(2, InWindow(right + QPointF(60, 0)));
        Settle();
        stage.advance(1.0 / 30);
    }
    EXPECT_GT(turned(from), 2) << "the first turns him";
    // The first lifts: the second turns him now.
    QTest::touchEvent(&window, device)
        .release(1, InWindow(left + QPointF(60, 0)))
        .move(2, InWindow(right + QPointF(60, 0)));
    Settle();
    from = yaw();
    for (int step = 6; step <= 10; ++step) {
        QTest::touchEvent(&window, device).move(2, InWindow(right + QPointF(step * 12, 0)));
        Settle();
        stage.advance(1.0 / 30);
    }
    EXPECT_GT(turned(from), 2);
    QTest::touchEvent(&window, device).release(2, InWindow(right + QPointF(120, 0)));
    Settle();

    // A finger that went down on the jump button and slides over the open screen turns nothing.
    const QPointF jump = Control("jump");
    ASSERT_FALSE(jump.isNull());
    QTest::touchEvent(&window, device).press(4, InWindow(jump));
    Settle();
    from = yaw();
    for (int step = 1; step <= 8; ++step) {
        QTest::touchEvent(&window, device).move(4, InWindow(jump - QPointF(step * 40, step * 10)));
        Settle();
        stage.advance(1.0 / 30);
    }
    EXPECT_NEAR(turned(from), 0, 0.01);
    QTest::touchEvent(&window, device).release(4, InWindow(jump - QPointF(320, 80)));
    Settle();

    // A second finger on the held stick is not the stick's; a death while it is held stops him.
    const QPointF stick = Stick();
    QTest::touchEvent(&window, device).press(5, InWindow(stick));
    QTest::touchEvent(&window, device).move(5, InWindow(stick - QPointF(0, 300)));
    Settle();
    QTest::touchEvent(&window, device)
        .move(5, InWindow(stick - QPointF(0, 300)))
        .press(6, InWindow(stick + QPointF(20, 20)));
    Settle();
    stage.advance(0.1);
    auto& touch = stage.world()->Service<zv_TouchHelper>();
    EXPECT_EQ(touch.GetJoystick("movement")->lastId, 5);
    EXPECT_FLOAT_EQ(stage.world()->Service<Input>().Axis("Vertical"), 1);
    stage.world()->Service<zv_EventHandler>().DispatchPlayerLocalDeathEvent();
    stage.advance(0.1);
    EXPECT_FLOAT_EQ(stage.world()->Service<Input>().Axis("Vertical"), 0);
    const Vec3 fallen = player->Object().Position();
    stage.advance(0.5);
    EXPECT_LT((player->Object().Position() - fallen).Length(), 0.05f);
    QTest::touchEvent(&window, device).release(5, InWindow(stick)).release(6, InWindow(stick));
    Settle();
    // Back in play, the next touch works.
    stage.world()->Service<zv_EventHandler>().DispatchPlayerLocalSpawnEvent();
    QTest::touchEvent(&window, device).press(7, InWindow(stick));
    QTest::touchEvent(&window, device).move(7, InWindow(stick - QPointF(0, 300)));
    Settle();
    stage.advance(0.1);
    EXPECT_EQ(touch.GetJoystick("movement")->lastId, 7);
    EXPECT_FLOAT_EQ(stage.world()->Service<Input>().Axis("Vertical"), 1);
    QTest::touchEvent(&window, device).release(7, InWindow(stick));
    Settle();
}

TEST_P(TouchView, ASniperFiresOnTheFireButtonsReleaseOnly) {
    World& world = *stage.world();
    ASSERT_NE(stage.weapons(), nullptr);
    stage.weapons()->Manager().ChangeToInstant(GameDataOf(world).GetWeaponID("Sniper"));
    stage.advance(1);
    zv_Gun* sniper = stage.weapons()->Current();
    ASSERT_NE(sniper, nullptr);
    ASSERT_EQ(sniper->OriginalWeaponType(), GunType::Sniper);
    EXPECT_EQ(world.Service<zv_TouchHelper>().CurrentWeaponType, GunType::Sniper);
    const int rounds = sniper->bulletsLeft();
    const QPointF fire = Control("fire");
    ASSERT_FALSE(fire.isNull());
    QTest::touchEvent(&window, device).press(8, InWindow(fire));
    Settle();
    stage.advance(0.6);
    EXPECT_EQ(sniper->bulletsLeft(), rounds) << "no shot while the finger is down";
    QTest::touchEvent(&window, device).release(8, InWindow(fire));
    Settle();
    stage.advance(0.3);
    EXPECT_EQ(sniper->bulletsLeft(), rounds - 1) << "the shot, as the finger lifts";
    stage.advance(1.5);
    EXPECT_EQ(sniper->bulletsLeft(), rounds - 1) << "one shot a touch";
}

TEST_P(TouchView, TheEditorsCancelPutsTheControlsBackAndItsSaveKeepsThemInTheFile) {
    TemporaryFolder folder;
    stage.touch()->SetLayoutFolder(QString::fromStdString(folder.Path().string()));
    const auto press = [&](const char* name) {
        QCoreApplication::processEvents();
        auto* button = host->findChild<QQuickItem*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QCoreApplication::processEvents();
    };
    const QPointF jump = Control("jump");
    stage.touch()->editLayout(true);
    stage.touch()->moveControl("jump", 400, 200);
    stage.touch()->resizeControl("jump", 9);
    press("layoutCancel");
    EXPECT_FALSE(stage.touch()->canvas().value("editing").toBool());
    EXPECT_EQ(Control("jump"), jump) << "back where it stood at the opening";
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LayoutSetups" / "default.json"));

    stage.touch()->editLayout(true);
    stage.touch()->moveControl("jump", 400, 200);
    stage.touch()->resizeControl("jump", 9);
    // Its window's buttons move it a step right and up.
    press("layoutRight");
    press("layoutUp");
    press("layoutSave");
    EXPECT_FALSE(stage.touch()->canvas().value("editing").toBool());
    EXPECT_EQ(Control("jump"), QPointF(402, 198));
    const auto saved = ReadFile(folder.Path() / "LayoutSetups" / "default.json");
    ASSERT_TRUE(saved);
    const auto layout = LayoutSetupData::LoadSetupFromJson(*saved);
    ASSERT_TRUE(layout && layout->GetDataFor("jump"));
    EXPECT_NEAR(layout->GetDataFor("jump")->SizeDelta.x, 70 * 1.7f, 0.01f) << "the most a control may grow";
}

INSTANTIATE_TEST_SUITE_P(Held, TouchView, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Upright" : "Sideways"; });

}  // namespace
}  // namespace pelmix::shooter
