// A button of the table's bottom menu: an icon over a short word.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui

TapArea {
    id: button

    property string icon
    property string text
    property color tint: Theme.gold
    property bool highlight: false

    Layout.fillWidth: true
    Layout.fillHeight: true
    opacity: enabled ? 1 : 0.4

    Rectangle {
        anchors { fill: parent; margins: 2 }
        radius: 12
        visible: button.highlight
        color: Theme.alpha(button.tint, 0.18)
        border.color: button.tint
    }
    Column {
        anchors.centerIn: parent
        spacing: 1
        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: button.icon; size: 24; color: button.tint }
        Label { anchors.horizontalCenter: parent.horizontalCenter; text: button.text; size: 10; bold: true }
    }
}
