// The games that are being played now.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Lobby

Page {
    id: page

    required property RunningGames presenter

    title: "بازی‌های در جریان"
    subtitle: "برای تماشا یکی را انتخاب کنید"
    onBack: presenter.Hide()

    NumberAnimation on opacity { running: page.visible; alwaysRunToEnd: true; from: 0; to: 1; duration: 400 }
    NumberAnimation on scale { running: page.visible; alwaysRunToEnd: true; from: 0.8; to: 1; duration: 400; easing.type: Easing.OutQuad }

    List {
        anchors.fill: parent
        model: page.presenter.games
        loading: page.presenter.loading
        emptyIcon: "eye"
        emptyText: "الان بازی‌ای در جریان نیست"
        // A row learns its height after it is placed, which a transition would not follow.
        add: null
        displaced: null
        delegate: Card {
            id: game

            required property string roomId
            required property string clanId
            required property int score
            required property string moderatorId
            required property string age
            required property var gamers

            objectName: "game:" + roomId
            width: ListView.view.rowWidth
            height: players.y + players.height + 14

            Item {
                id: heading
                x: 12
                y: 8
                width: parent.width - 24
                height: 52

                UserAvatar {
                    id: host
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    size: 42
                    userId: game.moderatorId
                    icon: "crown"
                    ring: Theme.gold
                }
                Column {
                    anchors { left: host.right; leftMargin: 12; right: buttons.left; verticalCenter: parent.verticalCenter }

                    Label { width: parent.width; text: game.gamers.length + " بازیکن"; digits: true; bold: true }
                    Label { width: parent.width; text: game.age; digits: true; size: Theme.caption; color: Theme.muted }
                }
                Row {
                    id: buttons
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }

                    IconButton { objectName: "remove"; icon: "delete"; size: 34; color: Theme.faint; onClicked: page.presenter.RemoveSession(game.roomId) }
                    Button { objectName: "watch"; compact: true; kind: Button.Accent; icon: "eye"; text: "تماشا"; onClicked: page.presenter.SendSeeGame(game.roomId) }
                }
            }
            Flow {
                id: players
                anchors { top: heading.bottom; topMargin: 6; left: heading.left; right: heading.right }
                spacing: 6

                Repeater {
                    model: game.gamers

                    SeatAvatar { required property string modelData; size: Theme.touch; userId: modelData }
                }
                Row {
                    visible: game.clanId !== ""
                    spacing: 6

                    UserAvatar { size: Theme.touch; radius: 12; userId: game.clanId; icon: "shield" }
                    Tag { anchors.verticalCenter: parent.verticalCenter; icon: "star"; text: game.score + " امتیاز"; tint: Theme.gold }
                }
            }
        }
    }
}
