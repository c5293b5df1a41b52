// The Uno table: the other players round the upper table (two to sixteen seats), the pile and the direction in the
// middle, the viewer's hand in rows below, and the colour picker after a wild.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Uno

TablePage {
    id: page

    required property UnoTable presenter
    readonly property int others: page.presenter.seats.count
    readonly property real avatarSize: others > 9 ? 0.6 : others > 5 ? 0.8 : 1
    // A few sit on the upper arc; many go round the table down to the sides of the pile.
    readonly property real spread: others > 5 ? 250 : 180

    Tag {
        objectName: "penalty"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        visible: page.presenter.penalty > 0
        tint: Theme.danger
        text: "+" + page.presenter.penalty
    }

    Item {
        id: table
        anchors { top: parent.top; topMargin: page.barHeight + 4; bottom: handArea.top; left: parent.left; right: parent.right }

        Felt { anchors { fill: parent; margins: 12; topMargin: 40; bottomMargin: 30 } }

        // The others on the upper arc, from the viewer's left round to his right, in the order of play.
        Repeater {
            model: page.presenter.seats

            Seat {
                id: seat
                required property int place
                required property string playerId
                required property string playerName
                required property int cards
                readonly property real angle: Math.PI / 180 * (90 + page.spread / 2 - page.spread * (place + 1) / (page.others + 1))
                readonly property real radiusX: table.width / 2 - 44
                readonly property real radiusY: table.height / 2 - 46
                objectName: "seat:" + playerId
                visible: playerId !== ""
                scale: page.avatarSize
                x: table.width / 2 + radiusX * Math.cos(angle) - width / 2
                y: table.height / 2 + 10 - radiusY * Math.sin(angle) - height / 2
                userId: playerId
                name: playerName
                teamColor: Theme.accents[place % Theme.accents.length]
                onTurn: playerId === page.presenter.turnId
                turn: page.presenter.turn
                turnSeconds: page.presenter.turnSeconds
                turnSecondsLeft: page.presenter.turnSecondsLeft

                Badge { objectName: "count"; anchors { top: parent.top; right: parent.right; margins: -2 } count: seat.cards; limit: 199 }
            }
        }

        Item {
            id: pile
            anchors { centerIn: parent; verticalCenterOffset: 10 }
            width: 150
            height: 110

            UnoCard { objectName: "stack"; x: 8; anchors.verticalCenter: parent.verticalCenter; width: 56; rotation: -6 }
            UnoCard {
                objectName: "top:" + page.presenter.topCard
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: 60
                rotation: 4
                name: page.presenter.topCard
            }
            Rectangle {
                objectName: "named:" + page.presenter.namedColor
                visible: page.presenter.namedColor !== ""
                anchors { right: parent.right; bottom: parent.bottom; margins: -6 }
                width: 26; height: 26; radius: 13
                border.color: "white"; border.width: 3
                color: ({ red: "#e2413b", green: "#2fa35a", blue: "#2b7fe0", yellow: "#f2b824" })[page.presenter.namedColor] || "transparent"
            }
        }
        // The direction of play: the arrows turn the way the turn goes round.
        Text {
            objectName: page.presenter.rightCycle ? "clockwise" : "anticlockwise"
            anchors.centerIn: pile
            text: page.presenter.rightCycle ? "↻" : "↺"
            color: Qt.rgba(1, 1, 1, 0.35)
            font.pixelSize: 170
        }

        Rectangle {
            objectName: "colorPicker"
            anchors.centerIn: parent
            visible: page.presenter.choosingColor
            width: 236
            height: 120
            radius: Theme.radius
            color: Theme.card
            border.color: Theme.line
            Label { anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter } text: "رنگ را انتخاب کنید"; bold: true }
            Row {
                anchors { bottom: parent.bottom; bottomMargin: 14; horizontalCenter: parent.horizontalCenter }
                spacing: 10
                Repeater {
                    model: [["red", "#e2413b"], ["green", "#2fa35a"], ["blue", "#2b7fe0"], ["yellow", "#f2b824"]]
                    Rectangle {
                        required property var modelData
                        objectName: modelData[0]
                        width: 44; height: 44; radius: 22
                        color: modelData[1]
                        border.color: "white"; border.width: 2
                        TapArea { anchors.fill: parent; onClicked: page.presenter.SelectColor(parent.modelData[0]) }
                    }
                }
            }
        }
    }

    Item {
        id: handArea
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right }
        height: page.presenter.isSpectator ? 60 : Math.min(3, Math.max(1, Math.ceil(page.presenter.hand.length / perRow))) * 72 + 62
        readonly property int perRow: Math.max(1, Math.floor((width - 20) / 44))

        Seat {
            objectName: "me"
            visible: !page.presenter.isSpectator
            anchors { top: parent.top; topMargin: -14; left: parent.left; leftMargin: 12 }
            scale: 0.7
            userId: ""
            name: page.presenter.myName
            onTurn: page.presenter.myTurn
            turn: page.presenter.turn
            turnSeconds: page.presenter.turnSeconds
            turnSecondsLeft: page.presenter.turnSecondsLeft
        }
        Flickable {
            objectName: "hand"
            anchors { fill: parent; topMargin: 52; leftMargin: 10; rightMargin: 10; bottomMargin: 4 }
            contentHeight: cards.height
            clip: true
            Flow {
                id: cards
                width: parent.width
                spacing: -8
                layoutDirection: Qt.LeftToRight
                Repeater {
                    model: page.presenter.hand
                    UnoCard {
                        required property string modelData
                        objectName: "card:" + modelData
                        width: 52
                        name: modelData
                        TapArea { anchors.fill: parent; onClicked: page.presenter.PlayCard(parent.name) }
                    }
                }
            }
        }
        Tag { objectName: "watching"; anchors.centerIn: parent; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
    }
}
