// The round's end: who won, what comes next with its count, and the two teams' scores; everyone against everyone has
// no teams, and shows the winner and the count alone.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: screen

    required property ShooterStage stage
    readonly property var match: stage.hud.match
    // The widget's texts, kept after the match's end.
    readonly property var finish: stage.hud.widgets.roundFinish || ({})

    visible: finish.shown === true || match.matchFinished === true
    color: "#b0141a20"
    Column {
        anchors.centerIn: parent
        spacing: 10
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: screen.finish.winner || ""
            textFormat: Text.PlainText
            color: "#ffd75e"
            font.pixelSize: 34
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: screen.finish.header || ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 20
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: screen.finish.count || "0"
            color: "white"
            font.pixelSize: 48
            font.bold: true
        }
        Row {
            objectName: "finishTeams"
            visible: screen.match.oneTeam !== true
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            Text {
                text: (screen.match.team1Name || "") + "  " + (screen.match.team1Score || 0)
                textFormat: Text.PlainText
                color: screen.match.team1Color || "#6aa8ff"
                font.pixelSize: 22
                font.bold: true
            }
            Text {
                text: (screen.match.team2Score || 0) + "  " + (screen.match.team2Name || "")
                textFormat: Text.PlainText
                color: screen.match.team2Color || "#8be08b"
                font.pixelSize: 22
                font.bold: true
            }
        }
    }
}
