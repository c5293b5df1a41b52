// Opens the arena at 960 x 540, walks it and looks round by a script of keys and mouse movement, and saves what it
// drew: shooter_preview [--picture FILE] [--seconds N] [--content FOLDER] [--level NAME]. Without --picture it stays
// open for play.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QCommandLineParser options;
    options.addOptions({{"picture", "Saves the picture there and quits.", "file"},
                        {"seconds", "How long the script runs first.", "seconds", "4"},
                        {"content", "The content folder.", "folder", PELMIX_SHOOTER_CONTENT},
                        {"level", "The level to load.", "name", "Sangar"}});
    options.process(application);

    QQmlEngine engine;
    engine.addImportPath("qrc:/qml");
    ShooterStage stage;
    if (!stage.load(options.value("level"), options.value("content"))) return 1;
    stage.addFeedLine("<b>Dara</b> <color=#ff8a70>Killed</color> Sina");
    stage.addFeedLine("<b>Kian</b> <color=#70ABFF>HeadShot!</color> <size=12>Rifle</size>");
    stage.setPrompt("Press E for pick up <color=#70ABFF>Rifle</color>");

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
    Script(*stage.world());
    double seconds = options.value("seconds").toDouble();
    int frames = static_cast<int>(seconds * 30);
    auto* step = new QTimer(&application);
    int done = 0;
    QObject::connect(step, &QTimer::timeout, [&] {
        if (done++ < frames) {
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
