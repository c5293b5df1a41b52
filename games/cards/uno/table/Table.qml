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
    // Seats shrink as the table fills, so that neighbours never touch; below 0.6 a name could not be read.
    readonly property real seatScale: Math.max(0.6, Math.min(1, table.seatPath.length / (others + 1) / 92))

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

        // The others round the table from the viewer's left, over the top, down to his right, in seat order after him:
        // an even share each of that way, which runs up one side, round the corner, across and down the other side.
        readonly property var seatPath: {
            const left = 46, right = width - 46, top = 40, bottom = height - 44
            const corner = Math.max(0, Math.min(right - left, bottom - top) * 0.3)
            const side = Math.max(0, bottom - top - corner), across = Math.max(0, right - left - 2 * corner)
            const arc = Math.PI * corner / 2
            return { left: left, right: right, top: top, bottom: bottom, corner: corner, side: side, across: across,
                     arc: arc, length: 2 * side + 2 * arc + across }
        }
        function seatPoint(place: int): point {
            const p = seatPath
            let d = p.length * (place + 1) / (page.others + 1)
            if (d <= p.side) return Qt.point(p.left, p.bottom - d)
            d -= p.side
            if (d <= p.arc) {
                const a = Math.PI - d / p.corner
                return Qt.point(p.left + p.corner + p.corner * Math.cos(a), p.top + p.corner - p.corner * Math.sin(a))
            }
            d -= p.arc
            if (d <= p.across) return Qt.point(p.left + p.corner + d, p.top)
            d -= p.across
            if (d <= p.arc) {
                const a = Math.PI / 2 - d / p.corner
                return Qt.point(p.right - p.corner + p.corner * Math.cos(a), p.top + p.corner - p.corner * Math.sin(a))
            }
            d -= p.arc
            return Qt.point(p.right, p.top + p.corner + Math.min(d, p.side))
        }

        Repeater {
            model: page.presenter.seats

            Seat {
                id: seat
                required property int place
                required property string playerId
                required property string playerName
                required property int cards
                readonly property point centre: table.seatPoint(place)
                objectName: "seat:" + playerId
                NoticeClear {}
                visible: playerId !== ""
                scale: page.seatScale
                x: centre.x - width / 2
                y: centre.y - height / 2 + 8
                userId: playerId
                name: playerName
                teamColor: Theme.accents[place % Theme.accents.length]
                onTurn: playerId === page.presenter.turnId
                turn: page.presenter.turn
                turnSeconds: page.presenter.turnSeconds
                turnEnding: page.presenter.turnEnding
                turnSecondsLeft: page.presenter.turnSecondsLeft

                Badge { objectName: "count"; anchors { top: parent.top; right: parent.right; margins: -2 } count: seat.cards; limit: 199 }
                CardSpot { motion: page.presenter.motion; over: flying; name: "seat:" + seat.playerId; width: 22; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 } }
            }
        }

        Item {
            id: pile
            anchors { centerIn: parent; verticalCenterOffset: 10 }
            width: 150
            height: 110

            UnoCard {
                objectName: "stack"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 56
                rotation: -6
                CardSpot { motion: page.presenter.motion; over: flying; name: "deck"; width: parent.width; tilt: -6; anchors.centerIn: parent }
            }
            UnoCard {
                objectName: "top:" + page.presenter.topCard
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: 60
                rotation: 4
                name: page.presenter.topCard
                CardSpot { motion: page.presenter.motion; over: flying; name: "pile"; width: parent.width; tilt: 4; anchors.centerIn: parent }
            }
            CardSpot { motion: page.presenter.motion; over: flying; name: "named"; width: 26; anchors { right: parent.right; bottom: parent.bottom; margins: -6 } }
            Rectangle {
                objectName: "named:" + page.presenter.namedColor
                visible: page.presenter.namedColor !== ""
                anchors { right: parent.right; bottom: parent.bottom; margins: -6 }
                width: 26; height: 26; radius: 13
                border.color: "white"; border.width: 3
                color: ({ red: "#e2413b", green: "#2fa35a", blue: "#2b7fe0", yellow: "#f2b824" })[page.presenter.namedColor] || "transparent"
            }
        }
        // The app's timed notices (the colour that a lapse named) stand in the felt below the piles, clear of them and
        // of the others' seats: between the seats' columns where some sit low on the sides, else across the felt.
        NoticeSpot {
            readonly property bool seatsLow: {
                for (let place = 0; place < page.others; ++place) {
                    const centre = table.seatPoint(place)
                    const onSide = centre.x <= table.seatPath.left + 1 || centre.x >= table.seatPath.right - 1
                    if (onSide && centre.y + 50 > pile.y + pile.height) return true
                }
                return false
            }
            x: seatsLow ? 96 : 14
            width: table.width - 2 * x
            y: pile.y + pile.height + 6
            height: Math.max(0, table.height - 32 - y)
        }
        // The direction of play: the arrows turn the way the turn goes round.
        Text {
            objectName: page.presenter.rightCycle ? "clockwise" : "anticlockwise"
            anchors.centerIn: pile
            text: page.presenter.rightCycle ? "↻" : "↺"
            color: Qt.rgba(1, 1, 1, 0.35)
            font.pixelSize: 170
        }

        // Dealt, drawn and played cards on their way, over the table and under the colour picker.
        Item {
            id: flying
            objectName: "flying"
            anchors.fill: parent
            z: 1
            Repeater {
                model: page.presenter.motion.cards
                Item {
                    id: moving
                    required property string key
                    required property string face
                    required property real centreX
                    required property real centreY
                    required property real angle
                    required property real cardWidth
                    required property real fade
                    required property int order
                    readonly property string disc: ({ red: "#e2413b", green: "#2fa35a", blue: "#2b7fe0", yellow: "#f2b824" })[face] || ""
                    objectName: "flying:" + key
                    x: centreX
                    y: centreY
                    z: order
                    opacity: fade
                    visible: fade > 0
                    // A named colour flies as its disc, every other card as itself.
                    Rectangle {
                        visible: moving.disc !== ""
                        x: -width / 2; y: -height / 2
                        width: 26; height: 26; radius: 13
                        color: moving.disc || "transparent"
                        border.color: "white"; border.width: 3
                    }
                    UnoCard {
                        visible: moving.disc === ""
                        width: moving.cardWidth
                        x: -width / 2
                        y: -height / 2
                        rotation: moving.angle
                        name: moving.face
                    }
                }
            }
        }
        Rectangle {
            objectName: "colorPicker"
            z: 2
            anchors.centerIn: parent
            visible: page.presenter.choosingColor
            width: 236
            height: 120
            radius: Theme.radius
            color: Theme.card
            border.color: Theme.line
            // A lapse's notice, still standing as the next turn asks for a colour, stands clear of the choice.
            NoticeClear {}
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
        height: page.presenter.isSpectator ? 60 : Math.min(3, Math.max(1, Math.ceil(page.presenter.hand.length / perRow))) * 72 + 70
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
            turnEnding: page.presenter.turnEnding
            turnSecondsLeft: page.presenter.turnSecondsLeft

            // All he holds, also while only the cards he may play are shown.
            Badge { objectName: "myCount"; anchors { top: parent.top; right: parent.right; margins: -2 } count: page.presenter.myCards; limit: 199 }
        }
        CardSpot { motion: page.presenter.motion; over: flying; name: "hand:me"; width: 52; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 52 } }
        Flickable {
            objectName: "hand"
            // Below the seat's turn bar.
            anchors { fill: parent; topMargin: 60; leftMargin: 10; rightMargin: 10; bottomMargin: 4 }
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
                        id: held
                        required property string modelData
                        // In his turn the cards that he may not play are dimmed; a tap on one says why.
                        readonly property bool playable: page.presenter.myTurn && page.presenter.playable.indexOf(modelData) >= 0
                        objectName: "card:" + modelData
                        width: 52
                        name: modelData
                        Rectangle { anchors.fill: parent; radius: parent.radius; color: "#000000"; opacity: 0.45; visible: page.presenter.myTurn && !held.playable }
                        TapArea { anchors.fill: parent; onClicked: page.presenter.PlayCard(parent.name) }
                    }
                }
            }
        }
        TableNotice { table: page.presenter; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.top; bottomMargin: 6 } }
        Tag { objectName: "watching"; anchors.centerIn: parent; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
    }

    TableBack { table: page.presenter }
}
