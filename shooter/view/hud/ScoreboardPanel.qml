// The scoreboard, while its key is held: a table a team side by side (one for everybody in a free-for-all), best
// score first, each player with his level, kills, deaths and score; the local player in bold; the spectators below.
// While the player has yet to choose a team of a room that lets him, each team's table has its join button.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: board

    required property ShooterStage stage
    readonly property var match: stage.hud.match
    readonly property var tables: stage.hud.widgets.scoreboard || ({})
    // Without the match's tables (a picture without a server) the match's own flat list is one table.
    readonly property var all: tables.all && tables.all.length > 0 ? tables.all
                             : tables.team1 === undefined ? (match.scoreboard || []) : []
    readonly property bool twoTeams: tables.twoTeams === true
                                     || (tables.team1 || []).length + (tables.team2 || []).length > 0

    component Table: Column {
        id: table
        required property var rows
        required property color tint
        property string title: ""
        // Its team's join button: 0 hidden, 1 waiting for the room's answer, 2 pressable.
        property int join: 0
        property int team: 0
        width: 400
        spacing: 3
        Item {
            visible: table.title.length > 0
            width: table.width
            height: 30
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: table.title
                textFormat: Text.PlainText
                color: table.tint
                font.pixelSize: 17
                font.bold: true
            }
            Rectangle {
                visible: table.join > 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: joinLabel.implicitWidth + 24
                height: 28
                radius: 5
                opacity: table.join === 2 ? 1 : 0.5
                color: joinArea.containsMouse && table.join === 2 ? table.tint : "#cc1c2430"
                border.color: table.tint
                border.width: 2
                Text {
                    id: joinLabel
                    anchors.centerIn: parent
                    text: "JOIN"
                    color: joinArea.containsMouse && table.join === 2 ? "#141a20" : table.tint
                    font.pixelSize: 14
                    font.bold: true
                }
                MouseArea {
                    id: joinArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: table.join === 2
                    onClicked: board.stage.menus.joinFromScoreboard(table.team)
                }
            }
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

    // Shown while its key is held, unless the HUD's layers block it.
    visible: (match.scoreboardShown || false) && stage.hud.widgets.scoreboard !== undefined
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
                team: 1
                join: board.tables.join1 || 0
                tint: board.match.team1Color || "#6aa8ff"
                title: (board.match.team1Name || "") + "   " + (board.match.team1Score ?? "")
            }
            Table {
                rows: board.tables.team2 || []
                team: 2
                join: board.tables.join2 || 0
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
