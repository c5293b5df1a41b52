// Every account, a page at a time, under the backend's totals; a row opens its account.
import QtQuick
import Pelmix.Ui
import Pelmix.Shooter.Accounts

Column {
    id: root

    required property ShooterShopScreens presenter

    objectName: "zv_AdminUserList"
    spacing: 8
    Row {
        objectName: "zv_DataBaseStatictics"
        spacing: 8
        Repeater {
            model: [["PLAYERS", root.presenter.totals.players, "PlayersCountText"],
                    ["THIS WEEK", root.presenter.totals.lastPlayers, "LastPlayersCountText"],
                    ["BANNED", root.presenter.totals.banned, "BanPlayersCountText"],
                    ["PLAY TIME", root.presenter.totals.playTime, "GamePlayTimeText"]]
            delegate: Plate {
                required property var modelData
                objectName: modelData[2]
                width: (root.width - 24) / 4
                height: 58
                colors: [Theme.raised, Theme.card]
                Column {
                    anchors.centerIn: parent
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData[1] === undefined ? "-" : modelData[1]; color: Theme.gold; font { pixelSize: 18; bold: true } }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData[0]; color: Theme.muted; font { pixelSize: 11; bold: true; letterSpacing: 1 } }
                }
            }
        }
    }
    Label { width: parent.width; visible: root.presenter.userRows.length === 0; text: "No users found"; color: Theme.muted }
    Repeater {
        model: root.presenter.userRows
        delegate: Plate {
            required property var modelData
            objectName: "zv_AdminUserListRow:" + modelData.login
            width: root.width
            height: 54
            colors: [Theme.raised, Theme.card]
            Column {
                anchors { left: parent.left; leftMargin: 12; right: viewUser.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                spacing: 2
                Row {
                    width: parent.width
                    spacing: 8
                    Text { objectName: "idText"; text: "#" + modelData.id; color: Theme.muted; font.pixelSize: 13; anchors.baseline: rowNick.baseline }
                    Text { objectName: "usernameText"; id: rowNick; width: Math.min(implicitWidth, parent.width * 0.55); elide: Text.ElideRight; text: modelData.nick; color: Theme.text; font { pixelSize: 15; bold: true } }
                    Text { objectName: "statusText"; text: modelData.role; color: Theme.goldLight; font.pixelSize: 13; anchors.baseline: rowNick.baseline }
                }
                Row {
                    spacing: 10
                    Text { objectName: "killsText"; text: "Kills " + modelData.kills; color: Theme.muted; font.pixelSize: 12 }
                    Text { objectName: "scoreText"; text: "Score " + modelData.score; color: Theme.muted; font.pixelSize: 12 }
                    Text { objectName: "playtimeText"; text: modelData.playTime; color: Theme.muted; font.pixelSize: 12 }
                    Text { objectName: "purchasesText"; text: modelData.items + " items"; color: Theme.muted; font.pixelSize: 12 }
                }
            }
            IconButton { id: viewUser; objectName: "viewUser"; anchors { right: parent.right; verticalCenter: parent.verticalCenter } icon: "magnify"; onClicked: root.presenter.viewUser(modelData.login) }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14
        IconButton { objectName: "pageBack"; icon: "chevron-left"; onClicked: root.presenter.changePage(false) }
        Text { objectName: "paginationText"; anchors.verticalCenter: parent.verticalCenter; text: root.presenter.paginationText; color: Theme.text; font { pixelSize: 16; bold: true } }
        IconButton { objectName: "pageForward"; icon: "chevron-right"; onClicked: root.presenter.changePage(true) }
    }
}
