// The checkout over the shop: the coins that pay, or why none may.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Rectangle {
    id: root

    required property ShooterShopScreens presenter

    objectName: "checkout"
    anchors.fill: parent
    visible: root.presenter.checkoutOpen
    color: "#e6070d1a"
    Plate {
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 360)
        height: checkoutColumn.height + 40
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.gold
        thickness: 1
        RevealWhenShown {}
        Column {
            id: checkoutColumn
            anchors { top: parent.top; topMargin: 20; left: parent.left; right: parent.right; margins: 20 }
            spacing: 12
            Text { objectName: "checkoutName"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.presenter.checkoutName; color: Theme.text; font { pixelSize: 22; bold: true; letterSpacing: 2 } }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: ["Pay with", "You don't have enough coins.", "You need an account to buy.",
                       "The shop could not be reached; try again."][root.presenter.checkoutPanel]
                color: root.presenter.checkoutPanel === 0 ? Theme.muted : Theme.danger
                font.pixelSize: 14
            }
            Text {
                objectName: "checkoutRefusal"
                width: parent.width
                visible: root.presenter.checkoutPanel === 0 && text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.presenter.checkoutRefusal
                color: Theme.danger
                font { pixelSize: 14; bold: true }
            }
            Text {
                objectName: "checkoutShort"
                width: parent.width
                visible: root.presenter.checkoutPanel === 1 && text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.presenter.checkoutShort
                color: Theme.goldLight
                font { pixelSize: 16; bold: true }
            }
            Repeater {
                model: root.presenter.checkoutPanel === 0 || root.presenter.checkoutPanel === 3 ? root.presenter.buyButtons : []
                delegate: Button {
                    required property var modelData
                    objectName: "pay" + modelData.coin
                    width: checkoutColumn.width
                    enabled: modelData.enabled
                    text: modelData.text.replace(/<[^>]*>/g, "")
                    onClicked: root.presenter.buy(modelData.coin)
                }
            }
            Button { objectName: "closeCheckout"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Close"; onClicked: root.presenter.closeCheckout() }
        }
    }
}
