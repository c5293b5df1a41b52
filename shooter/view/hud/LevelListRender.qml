// One level of the list: its badge, name and the score it needs; faded until reached, marked when it is his.
import QtQuick

Item {
    id: cell

    property var row: ({})

    objectName: cell.row.current ? "ownLevel" : ""
    width: 62
    height: 62
    opacity: cell.row.opacity ?? 1
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: cell.row.current ? "#33e0b040" : "#1affffff"
        border.color: cell.row.current ? "#e0b040" : "transparent"
    }
    Column {
        anchors.centerIn: parent
        spacing: 2
        LevelBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            level: cell.row.level || ({})
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 58
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: cell.row.name || ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 10
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: cell.row.xp || ""
            color: "#c8d0d8"
            font.pixelSize: 9
        }
    }
}
