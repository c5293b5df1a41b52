// Opens the arena at 960 x 540, walks it and looks round by a script of keys and mouse movement, and saves what it
// drew: shooter_preview [--picture FILE] [--seconds N] [--content FOLDER] [--level NAME] [--scene
// walk|weapons|ragdoll]. Without --picture it stays open for play.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include "shooter/engine/input.h"
#include "shooter/view/shooter_stage.h"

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
    options.addOptions({{"picture", "Saves the picture there and quits.", "file"},
                        {"seconds", "How long the script runs first.", "seconds", "4"},
                        {"content", "The content folder.", "folder", PELMIX_SHOOTER_CONTENT},
                        {"level", "The level to load.", "name", "Sangar"},
                        {"host", "Opens and closes a match over a page, and tells whether the page came back."},
                        {"match", "Plays the match's own player, with a second one who climbs the ladder."},
                        {"kill", "In a match, the second player kills this one after two seconds."},
                        {"menu", "In a match, opens the pause menu at the end."},
                        {"scene", "What the script does: walk, weapons or ragdoll.", "name", "walk"}});
    options.process(application);

    QQmlEngine engine;
    engine.addImportPath("qrc:/qml");
    if (options.isSet("host")) return CheckHost(engine, options.value("content"));
    ShooterStage stage;
    const bool match = options.isSet("match");
    if (match) {
        if (!stage.loadMatch(options.value("level"), options.value("content"))) return 1;
    } else {
        if (!stage.load(options.value("level"), options.value("content"))) return 1;
        stage.addFeedLine("<b>Dara</b> <color=#ff8a70>Killed</color> Sina");
        stage.addFeedLine("<b>Kian</b> <color=#70ABFF>HeadShot!</color> <size=12>Rifle</size>");
        stage.setPrompt("Press E for pick up <color=#70ABFF>Rifle</color>");
    }

    QQuickView view(&engine, nullptr);
    view.setInitialProperties({{"stage", QVariant::fromValue(&stage)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(960, 540);
    view.setSource(QUrl("qrc:/qml/Pelmix/Shooter/ShooterScene.qml"));
    if (view.status() != QQuickView::Ready) return 2;
    view.show();

    QString picture = options.value("picture");
    if (picture.isEmpty()) {
        stage.setRunning(true);
        return application.exec();
    }
    if (match) {
        // The second player walks to the ladder and climbs it.
        auto& climb = stage.companion()->CreateObject("Script").AddComponent<ScriptedInput>();
        const double now = stage.companion()->Time().Time;
        climb.Press(now + 0.3, KeyCode::W);
    } else if (options.value("scene") == "ragdoll") {
        stage.showRagdoll();
    } else if (options.value("scene") == "weapons") {
        stage.showShootingRange();
        WeaponsScript(*stage.world());
    } else {
        Script(*stage.world());
    }
    double seconds = options.value("seconds").toDouble();
    const bool kill = options.isSet("kill"), menu = options.isSet("menu");
    int frames = static_cast<int>(seconds * 30);
    auto* step = new QTimer(&application);
    int done = 0;
    QObject::connect(step, &QTimer::timeout, [&] {
        if (done++ < frames) {
            if (kill && done == 60) stage.killByCompanion();
            if (menu && done == frames - 10) stage.keyPressed(Qt::Key_Escape);
            if (menu && done == frames - 9) stage.keyReleased(Qt::Key_Escape);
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
