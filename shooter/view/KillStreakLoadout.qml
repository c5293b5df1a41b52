// The kill streaks' loadout: every ability by the kills it needs, one a tier and no more than the slots; the chosen
// one's name, icon and description beside the list, or under it on a narrow screen. The choice is kept on the device.
import QtQuick
import Pelmix.Shooter

Rectangle {
    id: loadout

    required property ShooterStage stage
    readonly property var tiers: stage ? stage.menus.loadout || [] : []
    // The item tapped last, else the first.
    readonly property var selected: {
        for (const tier of tiers) {
            for (const entry of tier.items) {
                if (entry.selected) return entry;
            }
        }
        return tiers.length > 0 && tiers[0].items.length > 0 ? tiers[0].items[0] : null;
    }
    // Side by side where both fit, else the chosen one under the list.
    readonly property bool wide: width >= 2 * margin + 230 + 24 + 300
    readonly property int margin: width < 500 ? 16 : 32
    color: "#141a20"
    // Laid out left to right, as its English texts read, inside the lobby's right-to-left page too.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    // The list and the chosen one take the clicks and the wheel, not the lobby under them.
    MouseArea {
        anchors.fill: parent
        onWheel: (wheel) => wheel.accepted = true
    }

    Text {
        id: title
        x: loadout.margin
        y: 22
        text: "KILL STREAKS"
        color: "#e0b040"
        font.pixelSize: 24
        font.bold: true
        font.letterSpacing: 2
    }
    PatternScroller {
        objectName: "killStreaksBand"
        x: loadout.margin
        anchors.top: title.bottom
        anchors.topMargin: 6
        width: title.width
        height: 5
        opacity: 0.7
    }

    // Back to the lobby, where the loadout was opened.
    Rectangle {
        objectName: "killStreaksBack"
        anchors.right: parent.right
        anchors.rightMargin: loadout.margin
        anchors.verticalCenter: title.verticalCenter
        width: 96
        height: 36
        radius: 6
        color: backArea.containsMouse ? "#e6e8ec" : "#99202830"
        border.color: "#44ffffff"
        Text {
            anchors.centerIn: parent
            text: "BACK"
            color: backArea.containsMouse ? "#141a20" : "white"
            font.pixelSize: 15
            font.bold: true
        }
        MouseArea {
            id: backArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: loadout.stage.menus.openLoadout(false)
        }
    }

    Flickable {
        id: page
        anchors { fill: parent; topMargin: 70; leftMargin: loadout.margin; rightMargin: loadout.margin }
        contentWidth: width
        contentHeight: body.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Flow {
            id: body
            width: page.width
            spacing: 24

            Column {
                width: loadout.wide ? page.width - 300 - body.spacing : page.width
                spacing: 14
                Repeater {
                    model: loadout.tiers
                    Column {
                        id: tier
                        required property var modelData
                        width: parent.width
                        spacing: 6
                        Text {
                            text: tier.modelData.header
                            color: "#9aa4b0"
                            font.pixelSize: 14
                            font.bold: true
                        }
                        Flow {
                            width: parent.width
                            spacing: 10
                            Repeater {
                                model: tier.modelData.items
                                Rectangle {
                                    id: item
                                    required property var modelData
                                    readonly property bool chosen: !!loadout.selected && loadout.selected.id === modelData.id
                                    objectName: "ability" + modelData.id
                                    width: Math.min(230, tier.width)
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
                                        width: parent.width - 64
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 2
                                        Text {
                                            width: parent.width
                                            text: item.modelData.name
                                            color: "white"
                                            font.pixelSize: 15
                                            font.bold: true
                                            elide: Text.ElideRight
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
                                        onClicked: loadout.stage.menus.selectAbility(item.modelData.id)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // The chosen ability.
            Rectangle {
                objectName: "abilityDetail"
                width: loadout.wide ? 300 : page.width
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
                    objectName: "equipAbility"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 18
                    width: 180
                    height: 40
                    radius: 6
                    readonly property bool equipped: !!loadout.selected && loadout.selected.equipped
                    // Another of a full set or of a taken tier is not equipped until one is taken out.
                    readonly property bool usable: equipped || (!!loadout.selected && loadout.selected.selectable)
                    opacity: usable ? 1 : 0.3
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
                        enabled: parent.usable
                        onClicked: {
                            const id = loadout.selected.id;
                            loadout.stage.menus.selectAbility(id);
                            if (parent.equipped) loadout.stage.menus.unequipAbility(id);
                            else loadout.stage.menus.equipAbility(id);
                        }
                    }
                }
            }
        }
    }
}
