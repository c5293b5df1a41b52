// The match host's check that the page it covered comes back as it was.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "shooter/preview/preview.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter::preview {

// A page with something typed in it, a match opened over it and closed: the same page must be back, as it was.
int CheckHost(QQmlEngine& engine, const QString& content) {
    // Declared before root, so it is destroyed after the QML tree that holds a pointer to it.
    ShooterStage stage;
    QQmlComponent component(&engine);
    // The host alias lets C++ fetch the MatchHost through root's property, and the objectName
    // values are what findChild searches by; an id alone can't be found from C++.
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
    // A page that can't be built returns 5, apart from the 4 of a check that ran and failed.
    if (!component.isReady()) {
        qWarning() << component.errorString();
        return 5;
    }
    // Both properties are marked required, so they must be given at creation; setting them
    // afterwards would be too late and create no object.
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{"stage", QVariant::fromValue(&stage)}, {"content", content}}));
    if (!root) {
        qWarning() << component.errorString();
        return 5;
    }
    QObject* host = root->property("host").value<QObject*>();
    // Kept from before the match opens, to be compared with the item found after it closes.
    auto* pages = root->findChild<QQuickItem*>("pages");
    QVariant opened;
    QMetaObject::invokeMethod(host, "openMatch", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, "Sangar"));
    bool hidden = opened.toBool() && !pages->isVisible() && stage.landscape();
    stage.advance(0.5);
    QMetaObject::invokeMethod(host, "closeMatch");
    auto* field = root->findChild<QObject*>("field");
    // A rebuilt page would show "typed before" again, since that is the field's starting text, so
    // the text alone can't prove the page survived. The pointer comparison does.
    bool back = pages->isVisible() && !stage.landscape() && field->property("text").toString() == "typed before" &&
                root->findChild<QQuickItem*>("pages") == pages;
    qInfo("hidden while open: %s, back as it was: %s", hidden ? "yes" : "no", back ? "yes" : "no");
    return hidden && back ? 0 : 4;
}

}  // namespace pelmix::shooter::preview
