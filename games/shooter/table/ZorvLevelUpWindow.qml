// The window of a new level: its badge with the number, the level's name, and a way on. A tap outside it or Back
// closes it too.
import QtQuick
import Pelmix.Ui
import Pelmix.ShooterRoom

Item {
    id: window

    required property ZorvLevelUpWindow presenter

    anchors.fill: parent

    Overlay {
        open: window.presenter.number > 0
        onDismissed: window.presenter.close()
    }
    Plate {
        anchors.centerIn: parent
        width: Math.min(320, parent.width - 2 * Theme.margin)
        height: levelColumn.implicitHeight + 2 * Theme.margin
        colors: [Theme.raised, Theme.card]
        Column {
            id: levelColumn
            anchors { fill: parent; margins: Theme.margin }
            spacing: Theme.gap
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: "سطح تازه!"; bold: true; size: Theme.title; color: Theme.gold }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72; height: 72; radius: 18
                color: Theme.gold
                Text {
                    objectName: "levelNumber"
                    anchors.centerIn: parent
                    text: window.presenter.number
                    color: Theme.inkOnGold
                    font.pixelSize: 34
                    font.bold: true
                }
            }
            Label { objectName: "levelName"; anchors.horizontalCenter: parent.horizontalCenter; text: window.presenter.levelName; bold: true }
            Button {
                objectName: "levelUpClose"
                width: parent.width
                text: "ادامه"
                onClicked: window.presenter.close()
            }
        }
    }
}
