// The scoreboard, while its key is held: a table a team side by side (one for everybody in a free-for-all), best
// score first, each player with his level, kills, deaths and score; the local player in bold; the spectators below.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: board

    required property ShooterStage stage
    readonly property var match: stage.match
    readonly property var tables: stage.hud.scoreboard || ({})
    // Without the match's tables (a picture without a server) the match's own flat list is one table.
    readonly property var all: tables.all && tables.all.length > 0 ? tables.all
                             : tables.team1 === undefined ? (match.scoreboard || []) : []
    readonly property bool twoTeams: (tables.team1 || []).length + (tables.team2 || []).length > 0

    component Table: Column {
        id: table
        required property var rows
        required property color tint
        property string title: ""
        width: 400
        spacing: 3
        Text {
            visible: table.title.length > 0
            text: table.title
            textFormat: Text.PlainText
            color: table.tint
            font.pixelSize: 17
            font.bold: true
        }
        Row {
            Text { width: 250; text: "Player"; color: "#c8d0d8"; font.pixelSize: 13; font.bold: true }
            Text { width: 46; text: "K"; color: "#c8d0d8"; font.pixelSize: 13; font.bold: true }
            Text { width: 46; text: "D"; color: "#c8d0d8"; font.pixelSize: 13; font.bold: true }
            Text { width: 58; text: "Score"; color: "#c8d0d8"; font.pixelSize: 13; font.bold: true }
        }
        Rectangle { width: table.width; height: 1; color: table.tint; opacity: 0.6 }
        Repeater {
            model: table.rows
            delegate: Rectangle {
                id: line
                required property var modelData
                width: table.width
                height: 26
                radius: 3
                color: line.modelData.local ? "#30ffffff" : "transparent"
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    Item {
                        width: 28
                        height: 22
                        LevelBadge { level: line.modelData.level || ({}) }
                    }
                    Text {
                        width: 222
                        text: line.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: line.modelData.team === 2 ? (board.match.team2Color || "#8be08b")
                             : line.modelData.team === 1 ? (board.match.team1Color || "#6aa8ff")
                             : table.tint
                        font.pixelSize: 15
                        font.bold: line.modelData.local === true
                    }
                    Text { width: 46; text: line.modelData.kills; color: "white"; font.pixelSize: 15 }
                    Text { width: 46; text: line.modelData.deaths; color: "white"; font.pixelSize: 15 }
                    Text { width: 58; text: line.modelData.score; color: "white"; font.pixelSize: 15 }
                }
            }
        }
    }

    visible: match.scoreboardShown || false
    color: "#e0141a20"
    width: content.implicitWidth + 32
    height: content.implicitHeight + 28
    Column {
        id: content
        anchors.centerIn: parent
        spacing: 12
        Row {
            visible: board.twoTeams
            spacing: 24
            Table {
                rows: board.tables.team1 || []
                tint: board.match.team1Color || "#6aa8ff"
                title: (board.match.team1Name || "") + "   " + (board.match.team1Score ?? "")
            }
            Table {
                rows: board.tables.team2 || []
                tint: board.match.team2Color || "#8be08b"
                title: (board.match.team2Name || "") + "   " + (board.match.team2Score ?? "")
            }
        }
        Table {
            visible: board.all.length > 0
            rows: board.all
            tint: "white"
        }
        Text {
            visible: text.length > 0
            text: board.tables.spectators || ""
            textFormat: Text.RichText
            color: "#c8d0d8"
            font.pixelSize: 13
        }
    }
}
