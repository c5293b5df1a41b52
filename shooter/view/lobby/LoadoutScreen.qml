// Class loadouts: the class tabs, the soldier holding the primary, four slot cards, and the weapon selector by gun
// type with the comparison.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.LobbyScreens

Page {
    id: page

    required property ShooterLoadoutScreen presenter

    title: "کلاس‌ها و تجهیزات"
    subtitle: presenter.title
    onBack: presenter.selectorSlot >= 0 ? presenter.closeSelector() : presenter.Hide()

    // The class buttons: the current class's stands 10 units larger than the others.
    Row {
        id: classTabs
        objectName: "classes"
        readonly property real grown: 10
        readonly property int count: page.presenter.classes.length
        readonly property real buttonWidth: (width - grown - (count - 1) * spacing) / Math.max(1, count)
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin }
        height: 40 + grown
        spacing: 6

        Repeater {
            model: page.presenter.classes
            delegate: TapArea {
                id: classButton
                required property string modelData
                required property int index
                readonly property bool current: index === page.presenter.currentClass
                objectName: "class" + index
                anchors.verticalCenter: parent.verticalCenter
                width: classTabs.buttonWidth + (current ? classTabs.grown : 0)
                height: 40 + (current ? classTabs.grown : 0)
                Behavior on width { NumberAnimation { duration: Theme.quick } }
                Behavior on height { NumberAnimation { duration: Theme.quick } }
                onClicked: page.presenter.changeClass(index)

                PressFeedback { area: classButton; target: classFace }
                Plate {
                    id: classFace
                    anchors.fill: parent
                    radius: 11
                    colors: classButton.current ? [Theme.header, Theme.raised] : [Theme.raised, Theme.card]
                    borderColor: classButton.current ? Theme.gold : "transparent"
                    thickness: classButton.current ? 1.5 : 0
                }
                Label {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 8)
                    text: classButton.modelData
                    size: classButton.current ? 15 : 13
                    bold: classButton.current
                    color: classButton.current ? Theme.gold : Theme.muted
                }
            }
        }
    }

    GunStage {
        id: preview
        objectName: "soldier"
        anchors { top: classTabs.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        height: 170
        soldier: true
        kind: page.presenter.previewShape
        models: page.presenter.previewModels
        camo: page.presenter.previewCamo
        Text {
            anchors { left: parent.left; top: parent.top; margins: 12 }
            text: page.presenter.title
            color: Theme.gold
            font.pixelSize: Theme.title
            font.bold: true
        }
    }

    Grid {
        id: slotCards
        anchors { top: preview.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        columns: 2
        spacing: Theme.gap

        Repeater {
            model: page.presenter.cards
            delegate: TapArea {
                id: slotCard
                required property var modelData
                objectName: "slot" + modelData.slot
                width: (slotCards.width - Theme.gap) / 2
                height: 78
                // Lit while pointed at or pressed: up to full in a quarter of a second, back to 0.7 in half of one.
                readonly property bool lit: pressed || containsMouse
                hoverEnabled: true
                opacity: lit ? 1 : 0.7
                Behavior on opacity { NumberAnimation { duration: slotCard.lit ? 250 : 500 } }
                onClicked: page.presenter.openSlot(modelData.slot)

                PressFeedback { area: slotCard; target: slotFace }
                Plate {
                    id: slotFace
                    anchors.fill: parent
                    radius: 12
                    colors: [Theme.raised, Theme.card]
                }
                // The names at the card's left, the gun's picture at its right, on either reading direction.
                Item {
                    anchors { fill: parent; margins: 10 }
                    LayoutMirroring.enabled: false
                    LayoutMirroring.childrenInherit: true
                    Column {
                        anchors { left: parent.left; right: slotIcon.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                        spacing: 2
                        Text { text: slotCard.modelData.key; color: Theme.muted; font.pixelSize: 11; font.bold: true }
                        // A long name shrinks to the card rather than be cut.
                        Text { objectName: "name"; width: parent.width; text: slotCard.modelData.name; color: Theme.text; font.pixelSize: Theme.title; font.bold: true; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10; elide: Text.ElideRight }
                        Text { text: slotCard.modelData.type; color: Theme.faint; font.pixelSize: 11 }
                    }
                    GunIcon {
                        id: slotIcon
                        objectName: "icon"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        kind: slotCard.modelData.icon
                        tint: Theme.text
                        size: Math.min(1.7, (slotCard.width - 20) * 0.45 / 46)
                    }
                }
            }
        }
    }

    // The supply kit that the player throws in a match.
    Row {
        id: kitRow
        objectName: "kits"
        visible: page.presenter.kits.length > 0
        anchors { top: slotCards.bottom; left: parent.left; margins: Theme.margin }
        spacing: 6
        Label { anchors.verticalCenter: parent.verticalCenter; text: "بسته‌ی پشتیبانی"; color: Theme.muted }
        Repeater {
            model: page.presenter.kits
            delegate: Chip {
                required property string modelData
                required property int index
                objectName: "kit" + index
                text: modelData
                selected: index === page.presenter.kit
                onClicked: page.presenter.changeKit(index)
            }
        }
    }

    Button {
        objectName: "saveLoadout"
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        visible: page.presenter.saveShown || page.presenter.saving
        busy: page.presenter.saving
        text: "ذخیره"
        onClicked: page.presenter.save()
    }

    overlays: Rectangle {
        objectName: "weaponSelector"
        anchors.fill: parent
        visible: page.presenter.selectorSlot >= 0
        color: Theme.scrim
        TapArea { anchors.fill: parent; onClicked: page.presenter.closeSelector() }

        Plate {
            id: selectorSheet
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin }
            height: selectorColumn.implicitHeight + 2 * Theme.margin
            colors: [Theme.card, Theme.sunken]
            TapArea { anchors.fill: parent }
            PopIn { target: selectorSheet }
            RevealWhenShown { at: "bottom" }

            Column {
                id: selectorColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
                spacing: Theme.gap

                Text { objectName: "selectorTitle"; text: page.presenter.selectorTitle; color: Theme.text; font.pixelSize: Theme.title; font.bold: true }
                Row {
                    spacing: 6
                    Repeater {
                        model: page.presenter.categories
                        delegate: Chip {
                            required property string modelData
                            required property int index
                            objectName: "category" + index
                            text: modelData
                            selected: index === page.presenter.category
                            onClicked: page.presenter.showCategory(index)
                        }
                    }
                }
                Repeater {
                    model: page.presenter.weapons
                    delegate: TapArea {
                        id: cell
                        required property var modelData
                        required property int index
                        objectName: "weapon:" + modelData.name
                        width: selectorColumn.width
                        height: 52
                        enabled: !modelData.locked
                        opacity: 0
                        Component.onCompleted: fade.start()
                        SequentialAnimation on opacity {
                            id: fade
                            running: false
                            PauseAnimation { duration: cell.index * 40 }
                            NumberAnimation { to: cell.modelData.locked ? 0.6 : 1; duration: Theme.smooth }
                        }
                        onPressedChanged: if (pressed) page.presenter.hover(modelData.gunId)
                        onClicked: page.presenter.choose(modelData.gunId)

                        Plate { anchors.fill: parent; radius: 10; colors: [Theme.raised, Theme.raised] }
                        GunIcon {
                            id: cellIcon
                            objectName: "icon"
                            anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 14 }
                            kind: cell.modelData.icon
                            tint: Theme.text
                            size: 1.2
                        }
                        Text {
                            anchors { verticalCenter: parent.verticalCenter; left: cellIcon.right; leftMargin: 10 }
                            text: cell.modelData.name
                            color: Theme.text
                            font.pixelSize: Theme.body
                            font.bold: true
                        }
                        Row {
                            anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: 14 }
                            spacing: 6
                            Icon { visible: cell.modelData.equipped; name: "check"; color: Theme.success; size: 18 }
                            Icon { visible: cell.modelData.locked; name: "lock"; color: Theme.gold; size: 16 }
                            Text {
                                objectName: "lock"
                                visible: cell.modelData.locked
                                text: cell.modelData.lockText
                                color: Theme.gold
                                font.pixelSize: Theme.caption
                                font.bold: true
                            }
                        }
                    }
                }
                CompareBars {
                    objectName: "compare"
                    width: selectorColumn.width
                    bars: page.presenter.compare
                    caption: page.presenter.compareCaption
                }
            }
        }
    }
}
