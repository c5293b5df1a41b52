// The message that is being answered: in a bubble, and above the composer.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

TapArea {
    id: quote

    property alias name: author.text
    property alias text: line.text

    implicitWidth: Math.max(author.implicitWidth, line.implicitWidth) + 22
    implicitHeight: 44

    Rectangle { anchors { fill: parent; topMargin: 2 } radius: 8; color: Theme.alpha(Theme.ground, 0.35) }
    Rectangle { anchors { left: parent.left; top: parent.top; bottom: parent.bottom; topMargin: 6; bottomMargin: 4; leftMargin: 3 } width: 3; radius: 1.5; color: Theme.gold }
    Column {
        anchors { left: parent.left; leftMargin: 13; right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: -3

        Label { id: author; width: parent.width; size: Theme.caption; bold: true; color: Theme.gold }
        Label { id: line; width: parent.width; size: Theme.small; color: Theme.alpha(Theme.text, 0.8) }
    }
}
