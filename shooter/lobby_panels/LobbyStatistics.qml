// The master's figures in the lobby: rooms and players, and the ping with its bar.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Lobby

Plate {
    id: widget

    required property ZorvLobbyStatistics presenter

    objectName: "statistics"
    width: 260
    height: 150
    visible: presenter.shown
    colors: [Theme.card, Theme.sunken]

    Column {
        anchors { fill: parent; margins: 12 }
        spacing: 4

        // Two figures a line where the widget is wide enough.
        Grid {
            id: counts
            width: parent.width
            columns: width > 340 ? 2 : 1
            rowSpacing: 4
            columnSpacing: 12
            layoutDirection: Qt.LeftToRight

            Repeater {
                model: [["rooms", widget.presenter.rooms], ["players", widget.presenter.players],
                        ["playing", widget.presenter.playing], ["inLobby", widget.presenter.inLobby]]
                delegate: Label {
                    required property var modelData
                    objectName: modelData[0]
                    width: (counts.width - (counts.columns - 1) * counts.columnSpacing) / counts.columns
                    text: modelData[1]
                    markup: true
                    size: Theme.small
                }
            }
        }
        Item {
            width: parent.width
            height: 28

            Label {
                objectName: "ping"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                text: widget.presenter.ping + " ms"
                size: Theme.small
                bold: true
                color: widget.presenter.pingColor
            }
            Rectangle {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: parent.width - 80
                height: 8
                radius: 4
                color: Theme.raised

                Rectangle {
                    objectName: "pingBar"
                    width: parent.width * widget.presenter.pingFill
                    height: parent.height
                    radius: 4
                    color: widget.presenter.pingColor
                    Behavior on width { NumberAnimation { duration: Theme.smooth } }
                }
            }
        }
    }
}
