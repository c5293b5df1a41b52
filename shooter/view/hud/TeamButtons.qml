// The team buttons of a room whose players choose their team, each in its team's colour.
import QtQuick
import Pelmix.Shooter

Column {
    id: buttons

    required property ShooterStage stage
    readonly property var match: stage.hud.match

    // Under the pause menu and its question they give way: the menu's buttons are the ones to press then.
    visible: (match.joinButtons || false) && (stage.menus.pause || {}).window === undefined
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
                    onClicked: buttons.stage.menus.joinTeam(teamButton.index + 1)
                }
            }
        }
    }
    // Or no team: the free camera, once the player has said that he means it.
    Rectangle {
        id: spectateButton
        objectName: "spectateButton"
        property bool asking: false
        anchors.horizontalCenter: parent.horizontalCenter
        width: asking ? question.implicitWidth + 40 : 200
        height: asking ? 96 : 40
        radius: 8
        color: spectateArea.containsMouse && !asking ? "#e6e8ec" : "#cc1c2430"
        border.color: "#c8d0d8"
        border.width: 1
        onVisibleChanged: asking = false
        Text {
            visible: !spectateButton.asking
            anchors.centerIn: parent
            text: "SPECTATE"
            color: spectateArea.containsMouse ? "#141a20" : "#c8d0d8"
            font.pixelSize: 16
            font.bold: true
        }
        MouseArea {
            id: spectateArea
            anchors.fill: parent
            enabled: !spectateButton.asking
            hoverEnabled: true
            onClicked: spectateButton.asking = true
        }
        Column {
            visible: spectateButton.asking
            anchors.centerIn: parent
            spacing: 10
            Text {
                id: question
                anchors.horizontalCenter: parent.horizontalCenter
                text: buttons.match.spectatorQuestion || ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 16
                font.bold: true
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                Repeater {
                    model: [{ "name": "spectateYes", "text": "YES" }, { "name": "spectateNo", "text": "NO" }]
                    delegate: Rectangle {
                        id: answer
                        required property var modelData
                        objectName: modelData.name
                        width: 90
                        height: 34
                        radius: 6
                        color: answerArea.containsMouse ? "#e0b040" : "#99202830"
                        border.color: "#e0b040"
                        Text {
                            anchors.centerIn: parent
                            text: answer.modelData.text
                            color: answerArea.containsMouse ? "#141a20" : "#e0b040"
                            font.pixelSize: 15
                            font.bold: true
                        }
                        MouseArea {
                            id: answerArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: {
                                spectateButton.asking = false;
                                if (answer.modelData.name === "spectateYes") buttons.stage.menus.spectate(true);
                            }
                        }
                    }
                }
            }
        }
    }
}
