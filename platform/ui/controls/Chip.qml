// A small choice or filter that can be pressed.
import QtQuick
import Pelmix.Ui

TapArea {
    id: chip

    property string text
    property string icon
    property bool selected: false
    property color color: Theme.gold
    readonly property color ink: selected ? color : Theme.muted

    implicitWidth: Math.max(Theme.touch, content.width + 26)
    implicitHeight: Theme.touch
    opacity: enabled ? 1 : 0.45

    Rectangle {
        anchors { fill: parent; topMargin: 4; bottomMargin: 4 }
        radius: height / 2
        color: chip.selected ? Theme.alpha(chip.color, 0.16) : chip.pressed ? Theme.line : Theme.raised
        border.color: chip.selected ? chip.color : Theme.line
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 5

        Icon { anchors.verticalCenter: parent.verticalCenter; visible: name !== ""; name: chip.icon; size: 17; color: chip.ink }
        Label { text: chip.text; digits: true; size: Theme.small; bold: chip.selected; color: chip.selected ? chip.color : Theme.text }
    }
}
