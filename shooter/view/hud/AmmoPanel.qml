// The gun in hand: its name and fire type, the rounds in the magazine over the magazines left, and how full the
// magazine is. A knife shows "--".
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: panel

    required property ShooterStage stage
    readonly property var hud: stage.hud.widgets
    readonly property real fill: Math.max(0, Math.min(1, hud.ammoFill ?? 0))

    width: 190
    height: 76
    Column {
        anchors.centerIn: parent
        spacing: 2
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Text {
                objectName: "weaponName"
                text: panel.hud.weaponName || ""
                textFormat: Text.PlainText
                color: "#f0c040"
                font.pixelSize: 14
                font.bold: true
            }
            Text { text: panel.hud.fireType || ""; color: "#c8d0d8"; font.pixelSize: 12 }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Text {
                id: loaded
                objectName: "ammo"
                text: panel.hud.ammoText || "--"
                color: panel.hud.ammoColor || "white"
                font.pixelSize: 28
                font.bold: true
            }
            Text {
                objectName: "reserve"
                anchors.baseline: loaded.baseline
                text: "/ " + (panel.hud.clipText || "--")
                color: panel.hud.ammoColor || "white"
                opacity: 0.8
                font.pixelSize: 18
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 4
            radius: 2
            color: "#40ffffff"
            Rectangle {
                width: parent.width * panel.fill
                height: parent.height
                radius: 2
                color: panel.hud.ammoColor || "#e8e8e8"
            }
        }
    }
}
