// A small button that lies on the desk.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

TapArea {
    id: button

    required property var modelData

    objectName: "action:" + modelData.name
    height: 40

    Rectangle { anchors { fill: parent; margins: 2 } radius: 12; color: button.pressed ? Theme.raised : Theme.alpha(Theme.ground, 0.85); border.color: Theme.alpha(Theme.gold, 0.55) }
    Row {
        anchors.centerIn: parent
        layoutDirection: Qt.RightToLeft
        spacing: 4

        MarkIcon { anchors.verticalCenter: parent.verticalCenter; name: button.modelData.icon; size: 16; color: Theme.goldLight }
        // A name too long for the button goes onto two lines, and smaller if it must, before it is cut short.
        Label {
            objectName: "label"
            width: Math.min(implicitWidth, button.width - 26)
            height: button.height - 6
            text: button.modelData.label
            size: 11
            bold: true
            centered: true
            wrap: true
            maximumLineCount: 2
            fontSizeMode: Text.Fit
            minimumPixelSize: 8
        }
    }
}
