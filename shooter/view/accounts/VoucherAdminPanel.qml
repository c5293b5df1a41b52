// The vouchers: a new one, and those there are.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Column {
    id: root

    required property ShooterShopScreens presenter

    objectName: "zv_VouncherAdminManager"
    spacing: 8
    Connections {
        target: root.presenter
        function onVoucherCreated() { voucherName.text = ""; voucherDescription.text = ""; voucherUsage.text = "" }
    }
    Column {
        objectName: "zv_VoucherAdminCreator"
        width: parent.width
        spacing: 8
        Row {
            spacing: 8
            TextField { objectName: "vouncherNameInput"; id: voucherName; width: root.width - generateName.width - 8; placeholder: "Code"; icon: "ticket-confirmation" }
            IconButton { objectName: "generateVouncherName"; id: generateName; anchors.verticalCenter: parent.verticalCenter; icon: "dice-5"; onClicked: voucherName.text = root.presenter.generateVoucherName() }
        }
        TextField { objectName: "vouncherDescriptionInput"; id: voucherDescription; width: parent.width; placeholder: "Description" }
        Row {
            spacing: 8
            TextField { objectName: "vouncherLimitInput"; id: voucherUsage; width: (root.width - 8) / 2; placeholder: "Uses (empty: no limit)"; validator: IntValidator { bottom: 0 } }
            // Days from today; 0 never expires.
            TextField { objectName: "daysInput"; id: voucherDays; width: (root.width - 8) / 2; icon: "calendar-clock"; placeholder: "Days (0: never)"; text: "7"; validator: IntValidator {}
                        onTextChanged: if (root.presenter) root.presenter.pickExpiration(text) }
        }
        Text { objectName: "datePreviewText"; visible: text !== ""; textFormat: Text.StyledText; text: root.presenter.expirationPreview; color: Theme.muted; font.pixelSize: 13 }
        // What the voucher grants: a tap picks or leaves a product.
        Column {
            objectName: "zv_VouncherItemSelector"
            width: parent.width
            spacing: 4
            Repeater {
                model: root.presenter.voucherItems
                delegate: Column {
                    required property var modelData
                    width: root.width
                    spacing: 2
                    visible: modelData.cells.length > 0
                    Text { text: modelData.title; color: Theme.gold; font { pixelSize: 11; bold: true; letterSpacing: 2 } }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: modelData.cells
                            delegate: Chip {
                                required property var modelData
                                objectName: "zv_VouncherItemUI:" + modelData.type + "," + modelData.id
                                text: modelData.name
                                selected: modelData.selected
                                icon: modelData.selected ? "check" : ""
                                onClicked: root.presenter.pickVoucherItem(modelData.type, modelData.id)
                            }
                        }
                    }
                }
            }
        }
        Button { objectName: "CreateVouncher"; width: parent.width; text: "Create voucher"; onClicked: root.presenter.createVoucher(voucherName.text, voucherDescription.text, voucherUsage.text) }
    }
    Column {
        objectName: "zv_VoucherAdminList"
        width: parent.width
        spacing: 8
        Repeater {
            model: root.presenter.vouchers
            delegate: Plate {
                required property var modelData
                objectName: "voucher:" + modelData.name
                width: root.width
                height: voucherRow.height + 20
                colors: [Theme.raised, Theme.card]
                Column {
                    id: voucherRow
                    anchors { left: parent.left; leftMargin: 12; right: voucherButtons.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text { objectName: "nameText"; width: parent.width; elide: Text.ElideMiddle; text: modelData.name; color: Theme.text; font { pixelSize: 15; bold: true } }
                    Text { objectName: "descText"; width: parent.width; visible: text !== ""; elide: Text.ElideRight; text: modelData.description; color: Theme.muted; font.pixelSize: 12 }
                    Row {
                        spacing: 12
                        Text { objectName: "usageText"; text: "USED " + modelData.usage; color: Theme.goldLight; font { pixelSize: 12; bold: true } }
                        Text { objectName: "expirationText"; text: modelData.expiration; color: Theme.muted; font.pixelSize: 12 }
                        Text { objectName: "creatorText"; text: modelData.creator; color: Theme.turquoise; font.pixelSize: 12 }
                    }
                    Text { objectName: "productsText"; width: parent.width; wrapMode: Text.Wrap; text: modelData.products; color: Theme.text; font.pixelSize: 12 }
                }
                Column {
                    id: voucherButtons
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    IconButton { objectName: "CopyVoucher"; icon: "content-copy"; onClicked: root.presenter.copyVoucher(modelData.name) }
                    IconButton { objectName: "DeleteVoucher"; icon: "delete"; color: Theme.danger; onClicked: root.presenter.deleteVoucher(modelData.id) }
                }
            }
        }
    }
}
