// The equipped slots, shown for a while after a switch, the frame behind the slot taken.
import QtQuick
import Pelmix.Shooter

Item {
    id: loadout

    required property ShooterStage stage
    readonly property int slotWidth: 86

    width: stage.hud.loadoutSlots.length * (slotWidth + 6)
    height: 34
    opacity: stage.hud.loadoutAlpha
    visible: opacity > 0
    Rectangle {
        x: loadout.stage.hud.loadoutFrame * (loadout.slotWidth + 6)
        width: loadout.slotWidth
        height: parent.height
        radius: 8
        color: "#f0c040"
    }
    Row {
        spacing: 6
        Repeater {
            model: loadout.stage.hud.loadoutSlots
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
                    textFormat: Text.PlainText
                    color: parent.index === loadout.stage.hud.loadoutCurrent ? "#101820" : "white"
                    font.pixelSize: 13
                    font.bold: parent.index === loadout.stage.hud.loadoutCurrent
                }
            }
        }
    }
}
