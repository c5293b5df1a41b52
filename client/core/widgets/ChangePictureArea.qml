// Makes the avatar that holds it a button, with a small camera in its corner.
import QtQuick
import Pelmix.Ui

TapArea {
    anchors.fill: parent

    Rectangle {
        anchors { right: parent.right; bottom: parent.bottom; margins: -3 }
        width: 28
        height: 28
        radius: 14
        color: Theme.gold
        border { color: Theme.card; width: 2 }

        Icon { anchors.centerIn: parent; name: "camera"; size: 15; color: Theme.inkOnGold }
    }
}
