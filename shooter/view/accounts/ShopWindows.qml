// The shop's screens on the game's dark ground: the tabs and the wallet, a tab's panel (the shop, the battle pass, the
// clan card, and for staff the administration), the shop's notice and lock, and the windows over them.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Rectangle {
    id: root

    required property ShooterShopScreens presenter

    objectName: "shopScreens"
    anchors.fill: parent
    color: "#070d1a"
    // The game's own screens read left to right.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    IconButton {
        objectName: "closeButton"
        anchors { top: parent.top; left: parent.left; margins: 8 }
        icon: "arrow-left"
        onClicked: root.presenter.Hide()
    }
    Text {
        objectName: "wallet"
        anchors { top: parent.top; right: parent.right; margins: 18 }
        text: root.presenter.wallet
        color: Theme.gold
        font { pixelSize: 15; bold: true }
    }
    Row {
        id: tabs
        anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
        spacing: 6
        Repeater {
            model: root.presenter.isStaff ? ["SHOP", "BATTLE PASS", "CLAN", "ADMIN"] : ["SHOP", "BATTLE PASS", "CLAN"]
            delegate: Button {
                required property string modelData
                required property int index
                objectName: "tab" + index
                compact: true
                kind: root.presenter.tab === index ? Button.Primary : Button.Secondary
                text: modelData
                onClicked: root.presenter.openTab(index)
            }
        }
    }

    ShopPanel {
        anchors { top: tabs.bottom; topMargin: 10; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 }
        visible: root.presenter.tab === 0
        presenter: root.presenter
    }

    // The shop's notice, for three seconds.
    Rectangle {
        objectName: "zv_ShopNotification"
        anchors { top: parent.top; topMargin: 100; horizontalCenter: parent.horizontalCenter }
        width: bannerText.width + 32
        height: 40
        radius: 20
        visible: root.presenter.banner !== ""
        color: Theme.goldDeep
        Text { id: bannerText; anchors.centerIn: parent; text: root.presenter.banner; color: Theme.text; font { pixelSize: 13; bold: true; letterSpacing: 1 } }
    }

    // Without an account nothing is sold: the way to one.
    Rectangle {
        objectName: "zv_ShopLockScreen"
        anchors { top: tabs.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: root.presenter.tab === 0 && root.presenter.lockShown
        color: "#f2070d1a"
        TapArea { anchors.fill: parent }
        RevealWhenShown {}
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 320)
            spacing: 14
            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "lock"; size: 44; color: Theme.gold }
            Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: "You need an account to make purchases."; color: Theme.text; font { pixelSize: 17; bold: true } }
            Button { objectName: "createAccountButton"; width: parent.width; text: "Create account"; onClicked: root.presenter.CreateAccount() }
        }
    }

    BattlePassPanel {
        anchors { top: tabs.bottom; topMargin: 14; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 }
        visible: root.presenter.tab === 1
        presenter: root.presenter
    }
    ClanCard {
        anchors { top: tabs.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
        width: Math.min(root.width - 32, 380)
        visible: root.presenter.tab === 2
        presenter: root.presenter
    }
    StaffPanel {
        anchors { top: tabs.bottom; topMargin: 10; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 }
        visible: root.presenter.tab === 3
        presenter: root.presenter
    }

    // Over every tab: the checkout, the question, and a claimed reward.
    CheckoutWindow { presenter: root.presenter }
    // The coins do not reach the item's price.
    Rectangle {
        objectName: "NoCoinsWindow"
        anchors.fill: parent
        visible: root.presenter.noCoins !== ""
        color: "#e6070d1a"
        TapArea { anchors.fill: parent }
        Plate {
            anchors.centerIn: parent
            width: Math.min(root.width - 32, 360)
            height: noCoinsColumn.height + 40
            colors: [Theme.card, Theme.sunken]
            borderColor: Theme.gold
            thickness: 1
            RevealWhenShown {}
            Column {
                id: noCoinsColumn
                anchors { top: parent.top; topMargin: 20; left: parent.left; right: parent.right; margins: 20 }
                spacing: 12
                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "cart"; size: 36; color: Theme.gold }
                Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "NOT ENOUGH COINS"; color: Theme.text; font { pixelSize: 20; bold: true; letterSpacing: 2 } }
                Text { objectName: "noCoinsText"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: root.presenter.noCoins; color: Theme.goldLight; font { pixelSize: 15; bold: true } }
                Button { objectName: "closeNoCoins"; anchors.horizontalCenter: parent.horizontalCenter; kind: Button.Ghost; compact: true; text: "Close"; onClicked: root.presenter.closeNoCoins() }
            }
        }
    }
    ConfirmationWindow { presenter: root.presenter }
    ClaimPopup {
        anchors.centerIn: parent
        width: Math.min(root.width - 64, 300)
        presenter: root.presenter
    }
}
