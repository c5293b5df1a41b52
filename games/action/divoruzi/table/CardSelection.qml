// Before the battle: the five slots of the hand, every card to choose from, the ready button and who is ready.
// A long press on a card shows its figures.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.DivOruzi

Rectangle {
    id: menu

    required property DivOruziTable presenter
    property real topSpace: 52

    color: Theme.ground
    MouseArea { anchors.fill: parent }

    Column {
        id: column
        x: 12
        y: menu.topSpace
        width: parent.width - 24
        spacing: 6

        Item {
            width: parent.width
            height: 56
            Label {
                anchors { right: parent.right; top: parent.top }
                text: menu.presenter.isSpectator ? "بازیکنان کارت‌هایشان را انتخاب می‌کنند" : "پنج کارت برای نبرد بردار"
                size: Theme.title
                bold: true
            }
            Label {
                anchors { right: parent.right; bottom: parent.bottom }
                text: "برای دیدن ویژگی‌های هر کارت، آن را نگه دار"
                size: Theme.caption
                color: Theme.muted
            }
            // The choice's own clock, from when it was shown: at its end the battle starts with the hands as they are.
            Column {
                objectName: "selectionTime"
                anchors { left: parent.left; leftMargin: 252; verticalCenter: parent.verticalCenter }
                width: 160
                spacing: 4
                Label { width: parent.width; centered: true; size: Theme.caption; color: Theme.muted; text: "نبرد سر وقت شروع می‌شود" }
                TurnBar { width: parent.width; seconds: menu.presenter.selectionSeconds; visible: menu.visible }
            }
            // The slots of the hand; a tap on one gives its card back. A spectator has no hand.
            Row {
                objectName: "slots"
                visible: !menu.presenter.isSpectator
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                spacing: 4
                layoutDirection: Qt.LeftToRight
                Repeater {
                    model: menu.presenter.slots
                    Item {
                        id: slot
                        required property int index
                        required property int card
                        required property bool chosen
                        objectName: "slot:" + index
                        width: 44; height: 56
                        CardTile {
                            anchors.fill: parent
                            card: slot.chosen ? slot.card : 0
                            empty: !slot.chosen
                            name: ""
                            price: 0
                            scale: 1
                            onTapped: menu.presenter.DropSlot(slot.index)
                        }
                    }
                }
            }
        }

        Grid {
            objectName: "deck"
            columns: 9
            spacing: 5
            layoutDirection: Qt.RightToLeft
            anchors.right: parent.right
            Repeater {
                model: menu.presenter.deck
                Item {
                    id: choice
                    required property int card
                    required property string name
                    required property int price
                    required property bool chosen
                    objectName: "card:" + card
                    width: (column.width - 8 * 5) / 9
                    height: Math.min(92, (menu.height - menu.topSpace - 56 - 60 - 24) / 2)
                    CardTile {
                        anchors.fill: parent
                        card: choice.card
                        name: choice.name
                        price: choice.price
                        affordable: !choice.chosen
                        onTapped: menu.presenter.PickCard(choice.card)
                        onHeld: menu.presenter.OpenInfo(choice.card)
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: 48
            Button {
                objectName: "ready"
                visible: !menu.presenter.isSpectator
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: menu.presenter.ready ? "آماده‌ام ✓ (لغو)" : "آماده‌ام"
                kind: menu.presenter.ready ? Button.Secondary : Button.Primary
                enabled: menu.presenter.ready || menu.presenter.canReady
                onClicked: menu.presenter.SetReady(!menu.presenter.ready)
            }
            Row {
                objectName: "readyMarks"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                spacing: 8
                layoutDirection: Qt.LeftToRight
                Repeater {
                    model: menu.presenter.players
                    Column {
                        required property string userId
                        required property string name
                        required property bool ready
                        required property int team
                        objectName: "mark:" + userId
                        spacing: 2
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 26; height: 26; radius: 13
                            color: team === 0 ? "#3f86e8" : "#e0483c"
                            border.width: 2
                            border.color: ready ? Theme.success : Theme.line
                            Label { anchors.centerIn: parent; text: ready ? "✓" : "…"; size: Theme.small; bold: true }
                        }
                        Label { width: 64; text: name; size: Theme.caption; centered: true }
                    }
                }
            }
        }
    }

    // A card's figures.
    Rectangle {
        objectName: "info"
        visible: menu.presenter.infoCard !== 0
        anchors.centerIn: parent
        width: 260; height: 190; radius: Theme.radius
        color: Theme.card
        border.color: Theme.line
        CardTile { x: parent.width - width - 12; y: 12; card: menu.presenter.infoCard; name: ""; price: 0; scale: 1; empty: false }
        Label { x: 12; y: 14; width: 150; text: menu.presenter.infoName; size: Theme.title; bold: true }
        Label { x: 12; y: 44; width: 160; text: menu.presenter.infoFigures; wrap: true; digits: true; size: Theme.small; color: Theme.muted }
        Button { objectName: "closeInfo"; x: 12; y: parent.height - height - 10; text: "بستن"; compact: true; kind: Button.Secondary; onClicked: menu.presenter.CloseInfo() }
    }
}
