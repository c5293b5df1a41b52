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
                // A knife counts no rounds.
                visible: hud.stage.weaponName !== "Knife"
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

    // The equipped slots, shown for a while after a switch, the frame behind the slot taken.
    Item {
        id: loadout
        readonly property int slotWidth: 86
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 14
        anchors.bottomMargin: 132
        width: hud.stage.loadoutSlots.length * (slotWidth + 6)
        height: 34
        opacity: hud.stage.loadoutAlpha
        visible: opacity > 0
        Rectangle {
            x: hud.stage.loadoutFrame * (loadout.slotWidth + 6)
            width: loadout.slotWidth
            height: parent.height
            radius: 8
            color: "#f0c040"
        }
        Row {
            spacing: 6
            Repeater {
                model: hud.stage.loadoutSlots
                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    width: loadout.slotWidth
                    height: loadout.height
                    radius: 8
                    color: "transparent"
                    border.color: "#55ffffff"
                    Text {
                        anchors.centerIn: parent
                        text: (parent.index + 1) + "  " + parent.modelData
                        color: parent.index === hud.stage.loadoutCurrent ? "#101820" : "white"
                        font.pixelSize: 13
                        font.bold: parent.index === hud.stage.loadoutCurrent
                    }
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
