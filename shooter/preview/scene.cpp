// The tool's scenes: a level walked, the weapons' range, the ragdoll, the vehicles, the match's own player and the
// staged overlays, each driven by a script of keys, mouse and fingers for --seconds and then drawn.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include "shooter/engine/input.h"
#include "shooter/hud/levels.h"
#include "shooter/hud/team_voice.h"
#include "shooter/loadout/customizer.h"
#include "shooter/preview/overlays.h"
#include "shooter/preview/preview.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter::preview {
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

}  // namespace

int ShowScene(QGuiApplication& application, QQmlEngine& engine, const QCommandLineParser& options) {
    ShooterStage stage;
    const bool match = options.isSet("match");
    PreviewMatch preview;
    if (match) {
        if (!stage.loadMatch(options.value("level"), options.value("content"))) return 1;
    } else if (options.isSet("overlay")) {
        if (!LoadOverlay(stage, options.value("overlay"), options.value("level"), options.value("content"))) return 1;
        StageOverlay(stage, options.value("overlay"), preview);
    } else {
        if (!stage.load(options.value("level"), options.value("content"))) return 1;
        stage.hud()->addFeedLine("<b>Dara</b> <color=#ff8a70>Killed</color> Sina");
        stage.hud()->addFeedLine("<b>Kian</b> <color=#70ABFF>HeadShot!</color> <size=12>Rifle</size>");
        stage.hud()->setPrompt("Press E for pick up <color=#70ABFF>Rifle</color>");
    }
    if (options.isSet("fitted") && stage.weapons() && stage.weapons()->Current()) {
        if (const auto line = zv_CustomizerData::DecompileLine(options.value("fitted").toStdString())) {
            stage.world()->Service<zv_CustomizerSelection>().Lines[stage.weapons()->Current()->GunID] = *line;
        }
    }

    QQuickView view(&engine, nullptr);
    SizeView(view, stage, options);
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
    InstantVoiceLink voice;
    if (options.isSet("mic") || options.isSet("mic-closed")) {
        auto& team = stage.world()->Service<zv_ZorvTeamVoice>();
        team.Link = &voice;
        team.OnGrant({"preview", 1, "grant"});
        team.OnLocalSpawn(Team::Team1, false, 0);
        if (options.isSet("mic")) team.OnMicButtonClick();
    }
    if (touch) stage.touch()->setProperty("enabled", true);
    StageOverlayOnScreen(stage, options.value("overlay"), touch);
    if (match && options.isSet("protected")) stage.beginSpawnProtection();
    if (match) {
        // The second player walks to the ladder and climbs it.
        auto& climb = stage.companion()->CreateObject("Script").AddComponent<ScriptedInput>();
        const double now = stage.companion()->Time().Time;
        climb.Press(now + 0.3, KeyCode::W);
    } else if (options.value("scene") == "ragdoll") {
        stage.showRagdoll();
    } else if (QStringList{"prompt", "drive", "damaged", "wreck", "skid", "heli", "cockpit", "amv", "tank"}.contains(
                   options.value("scene"))) {
        stage.hud()->setPrompt({});
        stage.vehicles()->showCar(options.value("scene"));
        // The gunner looks to the right: the turret turns, and its crosshair with the barrel.
        if (options.value("scene") == "tank" || options.value("scene") == "amv") {
            auto& script = stage.world()->CreateObject("Script").AddComponent<ScriptedInput>();
            const double now = stage.world()->Time().Time;
            for (int i = 0; i < 20; ++i) script.Mouse(now + 0.7 + i * 0.03, 6, 0);
            // The quick look held: the view from ahead of the car looks back at it, past the turret's traverse of
            // 60°, which holds the barrel across the view.
            if (options.isSet("side")) script.Press(now + 1.5, KeyCode::C);
            // The gunner's view, and a shot a tenth of a second before the picture: the muzzle's flash and the
            // barrel kicked back.
            if (options.isSet("gunner")) {
                script.Press(now + 1.2, KeyCode::V);
                script.Release(now + 1.25, KeyCode::V);
            }
            if (options.isSet("fire")) {
                const double shot = now + options.value("seconds").toDouble() - 0.1;
                script.Press(shot, KeyCode::Mouse0);
                script.Release(shot + 0.05, KeyCode::Mouse0);
            }
        }
        // The pilot holds lift: the rotor spools up and its wash raises dust; with a shot, the gun is held for the
        // last half second, its flash at the muzzle.
        if (options.value("scene") == "heli" || options.value("scene") == "cockpit") {
            auto& script = stage.world()->CreateObject("Script").AddComponent<ScriptedInput>();
            const double now = stage.world()->Time().Time;
            script.Press(now + 0.1, KeyCode::Space);
            if (options.isSet("lift")) script.Release(now + options.value("lift").toDouble(), KeyCode::Space);
            if (options.isSet("fire")) script.Press(now + options.value("seconds").toDouble() - 0.5, KeyCode::Mouse0);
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
    } else if (!StagedInAMatch(options.value("overlay"))) {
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
            if (operators && done == frames - (picks ? 45 : 8)) stage.menus()->openOperators();
            if (picks && done == frames - 20) stage.menus()->chooseOperator(options.value("pick").toInt());
            if (options.isSet("score")) {
                stage.world()->Service<zv_LevelManager>().SavedScore = options.value("score").toInt();
            }
            if (touch && options.isSet("edit") && done == frames - 20) {
                stage.touch()->editLayout(true);
                stage.touch()->moveControl("jump", 520, 330);
                // Selected in the editor (its window opens), grown and faded by the window's bars.
                stage.touch()->resizeControl("jump", 1.4);
                stage.touch()->setControlOpacity("jump", 0.55);
            }
            // Two fingers: the stick pushed forward and to the right, and the fire button dragged.
            if (touch && !options.isSet("edit") && done == frames - 20) {
                const QVariantMap stick = stage.touch()->canvas().value("stick").toMap();
                const double x = stick.value("x").toDouble(), y = stick.value("y").toDouble();
                stage.touch()->feed({QVariantMap{{"id", 1}, {"x", x}, {"y", y}}}, 0);
                stage.touch()->feed({QVariantMap{{"id", 1}, {"x", x + 40}, {"y", y - 70}, {"dx", 40}, {"dy", -70}}}, 1);
                for (const QVariant& control : stage.touch()->canvas().value("controls").toList()) {
                    const QVariantMap button = control.toMap();
                    if (button.value("key") != "fire") continue;
                    const double fx = button.value("x").toDouble(), fy = button.value("y").toDouble();
                    stage.touch()->feed({QVariantMap{{"id", 2}, {"x", fx}, {"y", fy}}}, 0);
                    // The thumb drags the fire button up and in, aiming as it fires.
                    stage.touch()->feed(
                        {QVariantMap{{"id", 2}, {"x", fx - 45}, {"y", fy - 35}, {"dx", -45}, {"dy", -35}}}, 1);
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

void SizeView(QQuickView& view, ShooterStage& stage, const QCommandLineParser& options) {
    view.setInitialProperties({{"stage", QVariant::fromValue(&stage)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    const QStringList size = options.value("size").split('x');
    view.resize(size.value(0).toInt(), size.value(1).toInt());
}

bool ShowMatchScene(QQuickView& view) {
    view.setSource(QUrl("qrc:/qml/Pelmix/Shooter/ShooterScene.qml"));
    if (view.status() != QQuickView::Ready) return false;
    view.show();
    return true;
}

}  // namespace pelmix::shooter::preview
