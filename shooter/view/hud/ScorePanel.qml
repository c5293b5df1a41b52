// The top of the screen: the round's clock between the two teams' scores, each in its team's colour, and in a
// flag match each team's flag beside its score: at home it stands, carried it leans, dropped it lies.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: panel

    required property ShooterStage stage
    readonly property var match: stage.hud.match
    readonly property bool scores: (match.mode || "").length > 0 && match.scorePanel === true

    component FlagMark: Item {
        required property color tint
        required property int flagState
        width: 14
        height: 22
        opacity: flagState === 0 ? 1 : 0.75
        rotation: flagState === 1 ? 25 : flagState === 3 ? 90 : 0
        Rectangle { x: 1; width: 2; height: 22; color: "#e8e8e8" }
        Rectangle { x: 3; width: 11; height: 8; color: parent.tint }
    }

    width: row.implicitWidth + 28
    height: 40
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 12
        FlagMark {
            visible: panel.match.mode === "CTF"
            anchors.verticalCenter: parent.verticalCenter
            tint: panel.match.team1Color || "#3f7fe0"
            flagState: panel.match.flag1State || 0
        }
        Text {
            objectName: "team1Score"
            visible: panel.scores
            text: panel.match.team1Score ?? ""
            color: panel.match.team1Color || "#6aa8ff"
            font.pixelSize: 22
            font.bold: true
        }
        Text {
            objectName: "clock"
            visible: (panel.stage.hud.widgets.bank || {}).time !== false
            text: panel.stage.hud.clock
            color: "white"
            font.pixelSize: 22
            font.bold: true
        }
        Text {
            objectName: "team2Score"
            visible: panel.scores
            text: panel.match.team2Score ?? ""
            color: panel.match.team2Color || "#8be08b"
            font.pixelSize: 22
            font.bold: true
        }
        FlagMark {
            visible: panel.match.mode === "CTF"
            anchors.verticalCenter: parent.verticalCenter
            tint: panel.match.team2Color || "#4fb548"
            flagState: panel.match.flag2State || 0
        }
    }
}
