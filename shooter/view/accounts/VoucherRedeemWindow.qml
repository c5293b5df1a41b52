// A voucher's code, typed or pasted; once redeemed, what it granted.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Column {
    id: root

    required property ShooterShopScreens presenter

    spacing: 10
    Row {
        objectName: "zv_VoucherReedemWindow"
        width: parent.width
        spacing: 8
        visible: root.presenter.redeemedProducts.length === 0
        TextField { objectName: "voucherInput"; id: voucherCode; width: parent.width - redeemButton.width - pasteCode.width - (voucherAdmin.visible ? voucherAdmin.width + 8 : 0) - 16; placeholder: "Voucher code"; icon: "ticket-confirmation"; onAccepted: redeemButton.clicked(null) }
        IconButton { objectName: "PasteClipboard"; id: pasteCode; anchors.verticalCenter: parent.verticalCenter; icon: "content-paste"; onClicked: voucherCode.text = root.presenter.pasteClipboard() }
        // Staff go from here to the vouchers they make.
        IconButton { objectName: "zv_VoucherReedemOpenButton"; id: voucherAdmin; anchors.verticalCenter: parent.verticalCenter; visible: root.presenter.isStaff; icon: "ticket-account"; onClicked: { root.presenter.openTab(3); root.presenter.openStaffTab(2) } }
        Button { objectName: "SubmitVoucher"; id: redeemButton; anchors.verticalCenter: parent.verticalCenter; compact: true; kind: Button.Secondary; enabled: !root.presenter.redeeming; text: "Redeem"; onClicked: root.presenter.redeem(voucherCode.text) }
    }
    Text { objectName: "voucherMessage"; width: parent.width; visible: text !== "" && root.presenter.redeemedProducts.length === 0; wrapMode: Text.Wrap; text: root.presenter.voucherMessage; color: Theme.goldLight; font.pixelSize: 14 }
    Plate {
        objectName: "voucherRedeemed"
        width: parent.width
        height: redeemedColumn.height + 24
        visible: root.presenter.redeemedProducts.length > 0
        colors: [Theme.raised, Theme.card]
        borderColor: Theme.gold
        thickness: 1
        Column {
            id: redeemedColumn
            anchors { top: parent.top; topMargin: 12; left: parent.left; right: parent.right; margins: 14 }
            spacing: 6
            Row {
                spacing: 8
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "gift"; size: 24; color: Theme.gold }
                Text { anchors.verticalCenter: parent.verticalCenter; text: root.presenter.voucherMessage.toUpperCase(); color: Theme.gold; font { pixelSize: 15; bold: true; letterSpacing: 1 } }
            }
            Text { objectName: "redeemedProducts"; width: parent.width; wrapMode: Text.Wrap; text: root.presenter.redeemedProducts.join("  ·  "); color: Theme.text; font { pixelSize: 15; bold: true } }
            Button { objectName: "redeemAnother"; compact: true; kind: Button.Secondary; text: "OK"; onClicked: { voucherCode.text = ""; root.presenter.closeRedeemed() } }
        }
    }
}
