// The team buttons of a room whose players choose their team, each in its team's colour.
import QtQuick
import Pelmix.Shooter

Column {
    id: buttons

    required property ShooterStage stage
    readonly property var match: stage.match

    visible: match.joinButtons || false
    spacing: 12
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "CHOOSE YOUR TEAM"
        color: "white"
        font.pixelSize: 20
        font.bold: true
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        Repeater {
            model: 2
            delegate: Rectangle {
                id: teamButton
                required property int index
                readonly property color tint: (index === 0 ? buttons.match.team1Color : buttons.match.team2Color)
                                              || (index === 0 ? "#6aa8ff" : "#8be08b")
                width: 200
                height: 56
                radius: 8
                color: teamArea.containsMouse ? tint : "#cc1c2430"
                border.color: tint
                border.width: 2
                Text {
                    anchors.centerIn: parent
                    text: ("Join " + ((teamButton.index === 0 ? buttons.match.team1Name : buttons.match.team2Name)
                                      || "")).toUpperCase()
                    textFormat: Text.PlainText
                    color: teamArea.containsMouse ? "#141a20" : teamButton.tint
                    font.pixelSize: 19
                    font.bold: true
                }
                MouseArea {
                    id: teamArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: buttons.stage.joinTeam(teamButton.index + 1)
                }
            }
        }
    }
}
