// The kill streaks' loadout: every ability by the kills it needs, one a tier and no more than the slots; the chosen
// one's name, icon and description beside the list. The choice is kept on the device.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: loadout

    required property ShooterStage stage
    readonly property var tiers: stage.modes.loadout || []
    property var selected: tiers.length > 0 && tiers[0].items.length > 0 ? tiers[0].items[0] : null
    color: "#e6141a20"

    Text {
        x: 32
        y: 22
        text: "KILL STREAKS"
        color: "#e0b040"
        font.pixelSize: 24
        font.bold: true
        font.letterSpacing: 2
    }

    Column {
        x: 32
        y: 70
        spacing: 14
        Repeater {
            model: loadout.tiers
            Column {
                id: tier
                required property var modelData
                spacing: 6
                Text {
                    text: tier.modelData.header
                    color: "#9aa4b0"
                    font.pixelSize: 14
                    font.bold: true
                }
                Row {
                    spacing: 10
                    Repeater {
                        model: tier.modelData.items
                        Rectangle {
                            id: item
                            required property var modelData
                            readonly property bool chosen: loadout.selected && loadout.selected.id === modelData.id
                            width: 210
                            height: 64
                            radius: 8
                            color: modelData.equipped ? "#cc2a3340" : "#99202830"
                            border.color: chosen ? "white" : modelData.equipped ? "#e0b040" : "#44ffffff"
                            border.width: chosen ? 2 : 1
                            opacity: modelData.selectable ? 1 : 0.3
                            AbilityIcon {
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                kind: item.modelData.icon
                                tint: item.modelData.equipped ? "#e0b040" : "white"
                            }
                            Column {
                                x: 56
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Text {
                                    text: item.modelData.name
                                    color: "white"
                                    font.pixelSize: 15
                                    font.bold: true
                                }
                                Text {
                                    text: item.modelData.equipped ? "EQUIPPED" : ""
                                    color: "#e0b040"
                                    font.pixelSize: 11
                                    font.bold: true
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: item.modelData.selectable
                                onClicked: loadout.selected = item.modelData
                            }
                        }
                    }
                }
            }
        }
    }

    // The chosen ability.
    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: 32
        y: 70
        width: 300
        height: 280
        radius: 10
        color: "#cc1c2430"
        border.color: "#44ffffff"
        visible: !!loadout.selected
        AbilityIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 22
            scale: 2
            kind: loadout.selected ? loadout.selected.icon : ""
            tint: "#e0b040"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 96
            text: loadout.selected ? loadout.selected.name : ""
            color: "white"
            font.pixelSize: 20
            font.bold: true
        }
        Text {
            x: 20
            y: 130
            width: parent.width - 40
            text: loadout.selected ? loadout.selected.description : ""
            color: "#c8d0d8"
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            width: 180
            height: 40
            radius: 6
            readonly property bool equipped: !!loadout.selected && loadout.selected.equipped
            color: equipped ? "#cc1c2430" : "#e0b040"
            border.color: "#e0b040"
            Text {
                anchors.centerIn: parent
                text: parent.equipped ? "UNEQUIP" : "EQUIP"
                color: parent.equipped ? "#e0b040" : "#141a20"
                font.pixelSize: 16
                font.bold: true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    const id = loadout.selected.id;
                    if (parent.equipped) loadout.stage.unequipAbility(id);
                    else loadout.stage.equipAbility(id);
                    for (const each of loadout.tiers) {
                        for (const entry of each.items) {
                            if (entry.id === id) loadout.selected = entry;
                        }
                    }
                }
            }
        }
    }
}
