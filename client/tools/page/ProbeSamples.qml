// Probes that only log: at the start, on every frame, and for a press on their pad.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools

Section {
    id: section

    required property DeveloperPage presenter
    property string url: "pelmix://room?12345"

    objectName: "probeSamples"
    title: "کاوشگرها"
    Component.onCompleted: presenter.Report("99999999")

    Switch { objectName: "everyFrame"; width: parent.width; text: "اجرای کاوشگرهای هر فریم"; checked: section.presenter.everyFrame; onToggled: on => section.presenter.everyFrame = on }
    Connections {
        target: section.presenter

        function onFrame() {
            section.presenter.Report("test")
            section.presenter.Report("oooooooo" + (section.url.split("?")[1] ?? ""))
        }
    }
    MouseArea {
        id: pad
        objectName: "racasttest"

        property string tag

        width: parent.width
        height: 72
        onPressed: mouse => {
            const hits = Array.from(targets.children).filter(item => item.contains(pad.mapToItem(item, mouse.x, mouse.y)))
            section.presenter.Report("rayyyyyyyyyyyy " + hits.length)
            trace.createObject(pad, { x: mouse.x, y: mouse.y }).destroy(2000 * 1000)
        }
        Component.onCompleted: {
            tag = "Finish"
            section.presenter.Report("ppppppppx" + height)
        }

        Item {
            id: targets
            anchors.fill: parent

            Card { width: parent.width * 0.6; height: parent.height; color: Theme.alpha(Theme.info, 0.25) }
            Card { x: parent.width * 0.4; width: parent.width * 0.6; height: parent.height; color: Theme.alpha(Theme.gold, 0.25) }
        }
        Label { anchors.centerIn: parent; text: "بزنید تا لایه‌های زیر انگشت شمرده شود"; size: Theme.caption }
    }
    Component {
        id: trace

        Rectangle { width: 20; height: 2; color: Theme.danger; rotation: -45; transformOrigin: Item.Left }
    }
}
