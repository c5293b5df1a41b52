// The match's figures over the scene: the clock between the team scores, health, ammunition, the crosshair, the
// kill feed and the prompt. Their texts come in the match's own tags, turned into rich text by the stage.
import QtQuick
import Pelmix.Shooter

Item {
    id: hud

    required property ShooterStage stage

    component Panel: Rectangle {
        color: "#99141a20"
        radius: 6
    }

    Panel {
        id: top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 10
        width: 220
        height: 40
        Row {
            anchors.centerIn: parent
            spacing: 18
            Text { text: "3"; color: "#6aa8ff"; font.pixelSize: 22; font.bold: true }
            Text { text: hud.stage.clock; color: "white"; font.pixelSize: 22; font.bold: true }
            Text { text: "5"; color: "#8be08b"; font.pixelSize: 22; font.bold: true }
        }
    }

    Column {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 4
        Repeater {
            model: hud.stage.killFeed
            delegate: Panel {
                required property string modelData
                anchors.right: parent.right
                width: line.implicitWidth + 16
                height: line.implicitHeight + 8
                Text {
                    id: line
                    anchors.centerIn: parent
                    text: parent.modelData
                    textFormat: Text.RichText
                    color: "white"
                    font.pixelSize: 14
                }
            }
        }
    }

    // The crosshair.
    Item {
        anchors.centerIn: parent
        width: 28
        height: 28
        Repeater {
            model: 4
            delegate: Rectangle {
                required property int index
                width: index < 2 ? 8 : 2
                height: index < 2 ? 2 : 8
                color: "white"
                x: index === 0 ? 0 : index === 1 ? 20 : 13
                y: index === 2 ? 0 : index === 3 ? 20 : 13
            }
        }
    }

    Panel {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 14
        width: 196
        height: 52
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "+ " + hud.stage.health
            color: hud.stage.health > 30 ? "white" : "#ff6b5a"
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
                width: parent.width * hud.stage.health / 100
                height: parent.height
                radius: 4
                color: "#8be08b"
            }
        }
    }

    Panel {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 14
        width: 190
        height: 70
        Column {
            anchors.centerIn: parent
            spacing: 2
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Text { text: hud.stage.weaponName; color: "#f0c040"; font.pixelSize: 14; font.bold: true }
                Text { text: hud.stage.fireMode; color: "#c8d0d8"; font.pixelSize: 12 }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Text { id: loaded; text: hud.stage.ammo; color: "white"; font.pixelSize: 28; font.bold: true }
                Text {
                    anchors.baseline: loaded.baseline
                    text: "/ " + hud.stage.reserve
                    color: "#c8d0d8"
                    font.pixelSize: 18
                }
            }
        }
    }

    Panel {
        visible: hud.stage.prompt.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 84
        width: prompt.implicitWidth + 24
        height: prompt.implicitHeight + 12
        Text {
            id: prompt
            anchors.centerIn: parent
            text: hud.stage.prompt
            textFormat: Text.RichText
            color: "white"
            font.pixelSize: 16
        }
    }
}
