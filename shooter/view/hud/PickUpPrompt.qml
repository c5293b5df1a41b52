// The gun in reach: its icon and the prompt to take it, with the key where keys are pressed; on a touch screen the
// prompt itself is tapped.
import QtQuick
import Pelmix.Shooter
import Pelmix.Shooter.LobbyScreens

HudPanel {
    id: prompt

    required property ShooterStage stage
    readonly property var pickUp: stage.hud.widgets.pickUp || ({})

    visible: pickUp.text !== undefined
    width: row.implicitWidth + 24
    height: 44
    border.color: "#70abff"
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        Rectangle {
            visible: prompt.pickUp.keyShown === true
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(28, key.implicitWidth + 12)
            height: 28
            radius: 4
            color: "#e8eef4"
            Text {
                id: key
                anchors.centerIn: parent
                text: prompt.pickUp.key || ""
                textFormat: Text.PlainText
                color: "#141a20"
                font.pixelSize: 15
                font.bold: true
            }
        }
        FeedIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: kind !== ""
            kind: prompt.pickUp.icon || ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: prompt.pickUp.text || ""
            textFormat: Text.RichText
            color: "white"
            font.pixelSize: 16
        }
    }
    // While the match holds the pointer a click is the gun's: the key takes it.
    TapHandler {
        enabled: prompt.visible && prompt.pickUp.keyShown !== true && !prompt.stage.pointerHeld
        onTapped: prompt.stage.hud.pickUp()
    }
}
