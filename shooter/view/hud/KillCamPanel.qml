// After a death, while the kill camera looks at the killer: who he is, his level and health, the gun, and the count
// to the respawn.
import QtQuick
import Pelmix.Shooter

HudPanel {
    id: panel

    required property ShooterStage stage
    readonly property var cam: stage.hud.killCam || ({})

    visible: stage.killCamera && !stage.menuOpen
    width: Math.max(320, column.implicitWidth + 32)
    height: column.implicitHeight + 20
    color: "#b0201010"
    Column {
        id: column
        anchors.centerIn: parent
        spacing: 3
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "KILLED IN ACTION"
            color: "#ff8a70"
            font.pixelSize: 14
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: panel.cam.spectating || ""
            textFormat: Text.RichText
            color: "#c8d0d8"
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            LevelBadge {
                anchors.verticalCenter: parent.verticalCenter
                level: panel.cam.level || ({})
            }
            Text {
                // Escaped by the stage, so a name is never read as markup.
                text: panel.cam.killer || panel.stage.killer.toString()
                textFormat: panel.cam.killer ? Text.StyledText : Text.PlainText
                color: "white"
                font.pixelSize: 22
                font.bold: true
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: [panel.cam.gun || "", panel.cam.health || ""].filter(part => part.length > 0).join("   ·   ")
            textFormat: Text.StyledText
            color: "#f0c040"
            font.pixelSize: 13
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: panel.cam.countdown || ""
            color: "white"
            font.pixelSize: 16
            font.bold: true
        }
    }
}
