// A room's settings line beside its game's picture. Children go at the far end.
import QtQuick
import Pelmix.Ui
import Pelmix.Lobby

Card {
    id: summary

    property string icon
    property alias text: line.text
    default property alias trailing: trailingRow.data

    width: parent.width
    height: Math.max(56, line.height + 20)

    Picture { anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter } width: 38; height: 38; source: summary.icon }
    Label {
        id: line
        objectName: "roomInfo"
        anchors { left: parent.left; leftMargin: summary.icon ? 58 : 14; right: trailingRow.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
        // The presenter gives the digits already, leaving the names that people wrote as they are.
        wrap: true
        size: Theme.small
    }
    Row { id: trailingRow; anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter } spacing: 6 }
}
