// The weapon customiser: the guns along the top, the gun on its stand, its five slots and the list of the one open.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Shooter.LobbyScreens

Page {
    id: page

    required property ShooterCustomizerScreen presenter

    title: "شخصی‌سازی سلاح"
    subtitle: presenter.weaponName + "  ·  " + presenter.rounds + " ROUNDS"
    onBack: presenter.unsavedWarning ? presenter.stay() : presenter.openSlot >= 0 ? presenter.closeOptions() : presenter.exit()
    actions: IconButton {
        objectName: "randomize"
        icon: "shuffle"
        onClicked: page.presenter.randomize()
    }

    // Every gun's button in sight, four to a row: none is cut by the screen's edge.
    Grid {
        id: weaponRow
        objectName: "weapons"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin }
        columns: 4
        spacing: 6
        readonly property real cellWidth: (width - (columns - 1) * spacing) / columns

        Repeater {
            model: page.presenter.weapons
            // A gun's button: its picture over its name, and what opens it while it is locked.
            delegate: TapArea {
                id: weaponButton
                required property var modelData
                required property int index
                readonly property bool selected: index === page.presenter.weapon
                objectName: "weapon" + index
                width: weaponRow.cellWidth
                height: 56
                enabled: !modelData.locked
                opacity: enabled ? 1 : 0.55
                onClicked: page.presenter.selectWeapon(index)

                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: weaponButton.selected ? Theme.alpha(Theme.gold, 0.16) : weaponButton.pressed ? Theme.line : Theme.raised
                    border.color: weaponButton.selected ? Theme.gold : Theme.line
                }
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 6
                    spacing: 2
                    GunIcon {
                        objectName: "icon"
                        anchors.horizontalCenter: parent.horizontalCenter
                        kind: weaponButton.modelData.icon
                        tint: weaponButton.selected ? Theme.gold : Theme.text
                        size: 1
                    }
                    Label {
                        objectName: "name"
                        width: parent.width
                        text: weaponButton.modelData.name
                        centered: true
                        size: 10
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 7
                        bold: weaponButton.selected
                        color: weaponButton.selected ? Theme.gold : Theme.text
                    }
                    // A locked gun names what opens it: its price or its level.
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: weaponButton.modelData.locked
                        spacing: 2
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "lock"; color: Theme.gold; size: 11 }
                        Label {
                            objectName: "lockText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: weaponButton.modelData.lockText
                            digits: true
                            size: 10
                            bold: true
                            color: Theme.gold
                        }
                    }
                }
            }
        }
    }

    GunStage {
        id: stand
        objectName: "gunStage"
        anchors { top: weaponRow.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        // What the guns' rows, the parts and the save button leave of a small screen, up to its full height.
        height: Math.max(110, Math.min(190, parent.height - weaponRow.height - partList.implicitHeight - saveButton.height - 5 * Theme.margin))
        models: page.presenter.models
        camo: page.presenter.camo
        kind: page.presenter.weaponShape
        onPicked: node => page.presenter.pickNode(node)
    }

    Column {
        id: partList
        anchors { top: stand.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        spacing: 6

        Repeater {
            model: page.presenter.cards
            delegate: TapArea {
                id: part
                required property var modelData
                objectName: "part" + modelData.slot
                width: partList.width
                height: 44
                enabled: modelData.choices > 1
                opacity: enabled ? 1 : 0.5
                onClicked: page.presenter.open(modelData.slot)

                PressFeedback { area: part; target: partFace }
                Plate {
                    id: partFace
                    anchors.fill: parent
                    radius: 10
                    colors: page.presenter.openSlot === part.modelData.slot ? [Theme.header, Theme.raised] : [Theme.raised, Theme.card]
                }
                Text {
                    anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 14 }
                    text: part.modelData.name
                    color: Theme.muted
                    font.pixelSize: 11
                    font.bold: true
                }
                Text {
                    objectName: "chosen"
                    anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: 14 }
                    text: part.modelData.chosen
                    color: Theme.text
                    font.pixelSize: Theme.body
                    font.bold: true
                }
            }
        }
    }

    Button {
        id: saveButton
        objectName: "saveCustomizer"
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.margin }
        enabled: !page.presenter.saved
        busy: page.presenter.saving
        text: page.presenter.saved ? "ذخیره شد" : "ذخیره"
        onClicked: page.presenter.save()
    }

    overlays: [optionsLayer, unsavedLayer]

    Dialog {
        id: unsavedLayer
        objectName: "unsavedWarning"
        open: page.presenter.unsavedWarning
        icon: "alert"
        tint: Theme.danger
        title: "تغییرات ذخیره نشده‌اند"
        onDismissed: page.presenter.stay()
        Label {
            width: parent.width
            text: "اگر بدون ذخیره بیرون بروید، تجهیزات و استتار این سلاح به حالت قبل برمی‌گردد."
            wrap: true
            centered: true
            color: Theme.muted
        }
        buttons: [
            Button { objectName: "stay"; Layout.fillWidth: true; kind: Button.Secondary; text: "ماندن"; onClicked: page.presenter.stay() },
            Button { objectName: "leaveUnsaved"; Layout.fillWidth: true; kind: Button.Danger; text: "خروج بدون ذخیره"; onClicked: page.presenter.forceExit() }
        ]
    }

    Rectangle {
        id: optionsLayer
        objectName: "options"
        anchors.fill: parent
        visible: page.presenter.openSlot >= 0
        color: Theme.scrim
        TapArea { anchors.fill: parent; onClicked: page.presenter.closeOptions() }

        Plate {
            id: optionSheet
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin }
            height: optionColumn.implicitHeight + 2 * Theme.margin
            colors: [Theme.card, Theme.sunken]
            TapArea { anchors.fill: parent }
            PopIn { target: optionSheet }
            RevealWhenShown { at: "bottom" }

            Column {
                id: optionColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
                spacing: 6

                Repeater {
                    model: page.presenter.options
                    delegate: TapArea {
                        id: option
                        required property var modelData
                        objectName: "option" + modelData.id
                        width: optionColumn.width
                        height: 56
                        enabled: !modelData.locked
                        opacity: modelData.locked ? 0.6 : 1
                        onClicked: page.presenter.choose(modelData.id)

                        PressFeedback { area: option; target: optionFace }
                        Plate {
                            id: optionFace
                            anchors.fill: parent
                            radius: 10
                            colors: option.modelData.selected ? [Theme.header, Theme.header] : [Theme.raised, Theme.raised]
                            borderColor: option.modelData.selected ? Theme.gold : "transparent"
                            thickness: option.modelData.selected ? 2 : 0
                        }
                        Rectangle {
                            id: swatch
                            visible: option.modelData.colour !== ""
                            anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 12 }
                            width: 28; height: 28; radius: 8
                            color: option.modelData.colour || "transparent"
                        }
                        Column {
                            anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: swatch.visible ? 50 : 14; right: parent.right; rightMargin: 90 }
                            Text { text: option.modelData.name; color: Theme.text; font.pixelSize: Theme.body; font.bold: true }
                            Text { width: parent.width; text: option.modelData.description; color: Theme.muted; font.pixelSize: 11; elide: Text.ElideRight }
                        }
                        Row {
                            anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: 12 }
                            spacing: 4
                            Icon { visible: option.modelData.locked; name: "lock"; color: Theme.gold; size: 16 }
                            Text { visible: option.modelData.locked; text: option.modelData.lockText; color: Theme.gold; font.pixelSize: Theme.caption; font.bold: true }
                            Icon { visible: option.modelData.selected; name: "check"; color: Theme.success; size: 18 }
                        }
                    }
                }
            }
        }
    }
}
