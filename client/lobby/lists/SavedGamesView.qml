// The player's week in figures, and his last games.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Lobby

Page {
    id: page

    required property SavedGames presenter

    title: presenter.title
    onBack: presenter.Hide()

    Card {
        id: week
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: visible ? 12 : 0 }
        height: visible ? summary.height + 24 : 0
        visible: page.presenter.info !== ""
        color: Theme.alpha(Theme.turquoise, 0.1)

        Icon { id: chart; anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter } name: "chart-line"; size: 34; color: Theme.turquoise }
        Label {
            id: summary
            objectName: "info"
            anchors { left: chart.right; right: parent.right; margins: 14; verticalCenter: parent.verticalCenter }
            text: page.presenter.info
            digits: true
            wrap: true
            size: Theme.small
        }
    }
    List {
        anchors { top: week.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        model: page.presenter.games
        loading: page.presenter.loading
        emptyIcon: "history"
        emptyText: "در هفتهٔ گذشته بازی‌ای ثبت نشده است"
        // A row learns its height after it is placed, which a transition would not follow.
        add: null
        delegate: Card {
            id: game

            required property int position
            required property bool won
            required property string resultIcon
            required property string gameIcon
            required property string date
            required property var winners
            required property var losers

            objectName: "saved:" + position
            width: ListView.view.rowWidth
            height: body.height + 24
            scale: 0

            SequentialAnimation on scale {
                PauseAnimation { duration: game.position * 150 }
                NumberAnimation { to: 1; duration: 500; easing.type: Easing.OutBack }
            }
            Column {
                id: body
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                Item {
                    width: parent.width
                    height: 34

                    Picture { id: picture; anchors.left: parent.left; width: 34; height: 34; source: game.gameIcon }
                    Label { anchors { left: picture.right; leftMargin: 10; verticalCenter: parent.verticalCenter } text: game.date; size: Theme.small; color: Theme.muted }
                    Tag {
                        objectName: "result"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        icon: game.resultIcon
                        text: game.won ? "برد" : "باخت"
                        tint: game.won ? Theme.gold : Theme.danger
                    }
                }
                Divider {}
                Side { title: "برنده‌ها"; tint: Theme.success; players: game.winners; onChosen: userId => page.presenter.OpenProfile(userId) }
                Side { title: "بازنده‌ها"; tint: Theme.danger; players: game.losers; onChosen: userId => page.presenter.OpenProfile(userId) }
            }
        }
    }

    component Side: Row {
        id: side

        property string title
        property color tint
        property var players: []
        signal chosen(string userId)

        width: parent.width

        Label { id: caption; width: 58; height: 40; text: side.title; size: Theme.caption; bold: true; color: side.tint }
        Flow {
            width: side.width - caption.width

            Repeater {
                model: side.players

                TapArea {
                    id: player

                    required property var modelData

                    objectName: "player:" + modelData.userId
                    width: Math.floor(parent.width / 5)
                    height: 66
                    onClicked: side.chosen(modelData.userId)

                    UserAvatar { anchors.horizontalCenter: parent.horizontalCenter; size: 38; userId: player.modelData.userId; ring: Theme.alpha(side.tint, 0.6) }
                    Label { y: 42; width: parent.width; text: player.modelData.role; centered: true; size: 11; color: Theme.muted }
                }
            }
        }
    }
}
