// A level's badge, name and number, each shown only where the level has it.
import QtQuick

Row {
    id: render

    property var level: ({})
    property int badgeSize: 34
    property bool alignEnd: false

    visible: level.id !== undefined
    spacing: 8
    layoutDirection: alignEnd ? Qt.RightToLeft : Qt.LeftToRight
    LevelBadge {
        anchors.verticalCenter: parent.verticalCenter
        level: render.level
        width: render.badgeSize
        height: render.badgeSize
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        Text {
            anchors.right: render.alignEnd ? parent.right : undefined
            text: render.level.name || ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 15
            font.bold: true
        }
        Text {
            anchors.right: render.alignEnd ? parent.right : undefined
            text: render.level.id !== undefined ? "LEVEL " + render.level.id : ""
            color: "#c8d0d8"
            font.pixelSize: 11
        }
    }
}
