// A labelled on/off row. It never changes `checked` itself: the presenter answers `toggled`, or refuses by doing nothing.
import QtQuick
import Pelmix.Ui

TapArea {
    id: control

    property bool checked: false
    property string text
    property string detail
    property string icon
    signal toggled(bool checked)

    implicitWidth: track.width + (text ? 200 : 0)
    implicitHeight: Math.max(48, texts.height + 12)
    opacity: enabled ? 1 : 0.45
    onClicked: toggled(!checked)

    Icon {
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        name: control.icon
        color: control.checked ? Theme.turquoise : Theme.muted
    }
    Column {
        id: texts
        anchors { left: parent.left; right: track.left; verticalCenter: parent.verticalCenter }
        anchors { leftMargin: control.icon ? 34 : 0; rightMargin: Theme.gap }

        Label { width: parent.width; visible: text !== ""; text: control.text; wrap: true }
        Label { width: parent.width; visible: text !== ""; text: control.detail; wrap: true; size: Theme.caption; color: Theme.muted }
    }
    Rectangle {
        id: track
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: 48
        height: 28
        radius: 14
        color: control.checked ? Theme.turquoise : Theme.line
        Behavior on color { ColorAnimation { duration: Theme.quick } }

        Rectangle {
            x: control.checked === control.LayoutMirroring.enabled ? 3 : 23
            y: 3
            width: 22
            height: 22
            radius: 11
            color: control.checked ? "white" : Theme.muted
            Behavior on x { NumberAnimation { duration: Theme.quick } }
        }
    }
}
