// One player beside the board: portrait, name and turn bar, with his team's coins left (or its score) under them.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Carrom

Column {
    id: panel

    required property CarromTable table
    // This row shows the players whose `atTop` is this.
    required property bool shownAt
    required property string userId
    required property string name
    required property int team
    required property bool atTop
    required property string counter
    required property bool onTurn

    objectName: "player:" + userId
    NoticeClear {}
    visible: atTop === shownAt
    spacing: 0

    Seat {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 96
        userId: panel.userId
        name: panel.name
        onTurn: panel.onTurn
        teamColor: panel.team === 0 ? "#f1e3c3" : "#8a6a55"
        turn: panel.table.turn
        turnSeconds: panel.table.turnSeconds
        turnEnding: panel.table.turnEnding
        turnSecondsLeft: panel.table.turnSecondsLeft
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: panel.team === 0 ? "#f1e3c3" : "#3b2a20"
            border.color: "#8a6a55"
        }
        Label {
            objectName: "counter"
            text: panel.counter
            digits: true
            size: Theme.small
            color: Theme.muted
        }
    }
}
