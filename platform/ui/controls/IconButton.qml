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
    // The counter above 99 reads "+99", not "99+".
    property bool countPlusFirst: false

    implicitWidth: Math.max(Theme.touch, size)
    implicitHeight: implicitWidth
    opacity: enabled ? 1 : 0.4

    PressFeedback { area: button; target: face; pressedScale: 0.9 }
    Item {
        id: face

        readonly property color fill: button.pressed ? Qt.tint(button.fill, "#30ffffff") : button.fill

        anchors.centerIn: parent
        width: button.size
        height: width

        // A Rectangle turns jagged in the software renderer while it is scaled.
        Plate { anchors.fill: parent; visible: face.fill.a > 0; radius: width / 2; colors: [face.fill, face.fill] }
        Icon { anchors.centerIn: parent; name: button.icon; size: Math.round(button.size * 0.58); color: button.color }
        Badge { anchors { top: parent.top; right: parent.right; margins: -3 } count: button.count; plusFirst: button.countPlusFirst }
    }
}
