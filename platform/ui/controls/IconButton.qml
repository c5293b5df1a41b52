// A round icon button with a full-size touch target and an optional counter.
import QtQuick
import Pelmix.Ui

TapArea {
    id: button

    property string icon
    property color color: Theme.text
    property color fill: "transparent"
    property real size: 40
    property int count: 0

    implicitWidth: Math.max(Theme.touch, size)
    implicitHeight: implicitWidth
    opacity: enabled ? 1 : 0.4

    PressFeedback { area: button; target: face; pressedScale: 0.9 }
    Rectangle {
        id: face
        anchors.centerIn: parent
        width: button.size
        height: width
        radius: width / 2
        color: button.pressed ? Qt.tint(button.fill, "#30ffffff") : button.fill

        Icon { anchors.centerIn: parent; name: button.icon; size: Math.round(button.size * 0.58); color: button.color }
        Badge { anchors { top: parent.top; right: parent.right; margins: -3 } count: button.count }
    }
}
