// A share between 0 and 1, filled from the reading edge.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: bar

    property real value: 0
    property color tint: Theme.turquoise

    implicitWidth: 120
    implicitHeight: 6
    radius: height / 2
    color: Theme.alpha(Theme.faint, 0.3)

    Rectangle { anchors.left: parent.left; width: bar.width * Math.max(0, Math.min(1, bar.value)); height: bar.height; radius: bar.radius; color: bar.tint }
}
