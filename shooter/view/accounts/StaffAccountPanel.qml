// An account: its record, and what staff may do to it.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Column {
    id: root

    required property ShooterShopScreens presenter

    objectName: "zv_AdminUserPanel"
    spacing: 10
    Row {
        spacing: 8
        TextField { objectName: "SearchInput"; id: adminSearch; width: root.width - 80; placeholder: "Login name or nick"; icon: "magnify"; onAccepted: root.presenter.search(text) }
        Button { objectName: "adminSearchButton"; anchors.verticalCenter: parent.verticalCenter; compact: true; text: "Find"; onClicked: root.presenter.search(adminSearch.text) }
    }
    Plate {
        objectName: "infoPanel"
        width: parent.width
        height: infoColumn.height + 24
        visible: root.presenter.found.name !== undefined
        colors: [Theme.card, Theme.sunken]
        borderColor: Theme.line
        thickness: 1
        Column {
            id: infoColumn
            anchors { top: parent.top; topMargin: 12; left: parent.left; right: parent.right; margins: 14 }
            spacing: 4
            Repeater {
                model: root.presenter.found.lines || []
                delegate: Text { required property string modelData; width: infoColumn.width; wrapMode: Text.Wrap; textFormat: Text.StyledText; text: modelData; color: Theme.text; font.pixelSize: 14 }
            }
        }
    }
    Column {
        width: parent.width
        spacing: 10
        visible: root.presenter.found.name !== undefined
        // Banned: the restore alone; else the ban with its reason.
        Button { objectName: "unbanButton"; visible: root.presenter.found.banned === true; width: parent.width; kind: Button.Secondary; text: "Restore account"; onClicked: root.presenter.unBan() }
        Button { objectName: "IntentBan"; visible: root.presenter.found.banned !== true; width: parent.width; kind: Button.Danger; text: "Ban account"; onClicked: root.presenter.intentBan() }
        // Roles, for admins; the account's own role is not a choice.
        Flow {
            objectName: "zv_AdminRoleListUI"
            width: parent.width
            spacing: 6
            visible: root.presenter.isAdmin && root.presenter.found.banned !== true
            Repeater {
                model: root.presenter.roles
                delegate: Button {
                    required property var modelData
                    objectName: "role" + modelData.status
                    compact: true
                    kind: Button.Secondary
                    enabled: root.presenter.found.role !== modelData.status
                    text: modelData.name
                    onClicked: root.presenter.changeRole(modelData.status)
                }
            }
        }
        Column {
            width: parent.width
            spacing: 8
            visible: root.presenter.isAdmin && root.presenter.found.banned !== true
            Button { objectName: "ResetStatsOfCurrentUser"; kind: Button.Secondary; compact: true; text: "Reset statistics"; onClicked: root.presenter.resetStats() }
            Row {
                spacing: 6
                property int coin: 0
                id: coinRow
                Repeater {
                    model: root.presenter.coinNames
                    delegate: Button {
                        required property string modelData
                        required property int index
                        objectName: "coin" + index
                        anchors.verticalCenter: parent.verticalCenter
                        compact: true
                        kind: coinRow.coin === index ? Button.Primary : Button.Secondary
                        text: modelData
                        onClicked: coinRow.coin = index
                    }
                }
                TextField { objectName: "coinsInputField"; id: coinAmount; width: 90; centered: true; placeholder: "0"; validator: IntValidator { bottom: 0 } }
            }
            Row {
                spacing: 8
                Button { objectName: "addCoins"; compact: true; text: "Give"; onClicked: root.presenter.changeCoins(coinRow.coin, coinAmount.text, true) }
                Button { objectName: "takeCoins"; compact: true; kind: Button.Danger; text: "Take"; onClicked: root.presenter.changeCoins(coinRow.coin, coinAmount.text, false) }
            }
        }
    }
}
