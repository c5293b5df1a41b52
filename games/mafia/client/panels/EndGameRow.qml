// One player of the finished game. The rows pop in one after another, the best score first.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.MafiaRoles

Rectangle {
    id: row

    required property int place
    required property string label
    required property int roll
    required property string userId
    required property int seatNumber
    required property int score
    required property bool winner

    objectName: "player:" + userId
    height: 44
    radius: 12
    color: winner ? Theme.alpha(Theme.gold, 0.08) : Theme.sunken
    border { color: Theme.alpha(Theme.gold, 0.6); width: winner ? 1 : 0 }
    scale: 0
    opacity: 0

    SequentialAnimation {
        running: true

        PauseAnimation { duration: row.place * 100 }
        ParallelAnimation {
            NumberAnimation { target: row; property: "scale"; to: 1.1; duration: 150 }
            NumberAnimation { target: row; property: "opacity"; to: 1; duration: 150 }
        }
        NumberAnimation { target: row; property: "scale"; to: 1; duration: 50 }
    }
    Label { id: number; anchors { left: parent.left; verticalCenter: parent.verticalCenter } width: 28; text: row.seatNumber; digits: true; centered: true; size: Theme.small; color: Theme.muted }
    UserAvatar { id: avatar; anchors { left: number.right; verticalCenter: parent.verticalCenter } userId: row.userId; name: row.label; size: 32 }
    Icon { objectName: "won"; anchors { left: avatar.left; bottom: avatar.bottom; margins: -4 } visible: row.winner; name: "trophy"; size: 15; color: Theme.gold }
    Label { anchors { left: avatar.right; right: role.left; margins: 8; verticalCenter: parent.verticalCenter } text: row.label; size: Theme.small; bold: true }
    Label { id: role; objectName: "role"; anchors { right: emblem.left; margins: 6; verticalCenter: parent.verticalCenter } text: Roles.nameOf(row.roll); size: Theme.caption; color: Roles.colorOf(row.roll) }
    RoleEmblem { id: emblem; anchors { right: points.left; verticalCenter: parent.verticalCenter } roll: row.roll; size: 34 }
    Label { id: points; objectName: "score"; anchors { right: parent.right; verticalCenter: parent.verticalCenter } width: 42; text: "\u200e" + row.score; digits: true; centered: true; bold: true; color: Theme.gold }
}
