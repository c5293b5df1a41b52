// Shows that something is on its way. It turns only while it is visible.
import QtQuick
import Pelmix.Ui

Item {
    id: spinner

    property real size: 36
    property color color: Theme.gold
    readonly property int dots: 8

    implicitWidth: size
    implicitHeight: size

    Repeater {
        model: spinner.dots

        Rectangle {
            required property int index
            readonly property real angle: 2 * Math.PI * index / spinner.dots
            x: (spinner.width - width) / 2 * (1 + Math.cos(angle))
            y: (spinner.height - height) / 2 * (1 + Math.sin(angle))
            width: spinner.size * 0.2
            height: width
            radius: width / 2
            color: spinner.color
            opacity: (index + 1) / spinner.dots
        }
    }
    Timer { interval: 90; repeat: true; running: spinner.visible; onTriggered: spinner.rotation = (spinner.rotation + 360 / spinner.dots) % 360 }
}
