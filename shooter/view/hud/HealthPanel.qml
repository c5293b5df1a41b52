// The local player's health: the number in its colour, red when low, and the bar beside it.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: panel

    required property ShooterStage stage
    readonly property var hud: stage.hud.widgets

    width: 196
    height: 52
    Text {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "+ " + (panel.hud.health ?? 0)
        color: (panel.hud.health ?? 0) > 30 ? (panel.hud.healthColor || "white") : "#ff6b5a"
        font.pixelSize: 28
        font.bold: true
    }
    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        height: 8
        radius: 4
        color: "#55ffffff"
        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, panel.hud.healthFill ?? 0))
            height: parent.height
            radius: 4
            color: (panel.hud.health ?? 0) > 30 ? "#8be08b" : "#ff6b5a"
        }
    }
}
