// The backgammon table: the opponent above, the board from the viewer's side, the dice and the player below. The
// viewer's checkers are always the light ones and move from the lower right, round the board, to the upper right.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Backgammon

TablePage {
    id: page

    required property BackgammonTable presenter
    readonly property real cell: Math.floor(Math.min(width - 16, (height - barHeight - 300) * 14 / 12) / 14)
    readonly property color lightBody: "#F6EBD6"
    readonly property color darkBody: "#2A2D36"
    property bool confirming: false

    // Column 0-13 of a place: points in two rows of twelve, the bar in the middle, the tray at the right.
    function column(place) {
        if (place === 24) return 6
        if (place === 25) return 13
        if (place < 6) return 12 - place
        if (place < 12) return 11 - place
        if (place < 18) return place - 12
        return place - 11
    }
    function upper(place) { return place >= 12 && place < 24 }

    component Strip: Item {
        id: strip
        property string userId
        property string name
        property bool light
        property bool toMove
        property int score
        width: board.width
        height: 56
        SeatAvatar { id: avatar; anchors.verticalCenter: parent.verticalCenter; x: parent.width - width; userId: strip.userId; name: strip.name; size: 46; ring: strip.toMove ? Theme.gold : Theme.line }
        Label {
            anchors { right: avatar.left; rightMargin: 10; top: avatar.top; left: scorePlate.right; leftMargin: 8 }
            text: strip.name
            bold: true
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
        }
        Rectangle {
            anchors { right: avatar.left; rightMargin: 10; bottom: avatar.bottom }
            width: 16; height: 16; radius: 8; color: strip.light ? page.lightBody : page.darkBody; border.color: Theme.line
        }
        Plate {
            id: scorePlate
            objectName: "score"
            anchors.verticalCenter: parent.verticalCenter
            width: 120
            height: 38
            radius: 12
            colors: [Theme.raised]
            Label { anchors.centerIn: parent; text: "امتیاز " + strip.score + " از " + page.presenter.goal; digits: true; size: Theme.small }
        }
    }

    Strip {
        id: far
        objectName: "far"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 6
        userId: page.presenter.farId
        name: page.presenter.farName
        light: false
        toMove: !page.presenter.nearToMove && page.presenter.result === ""
        score: page.presenter.farScore
    }

    Rectangle {
        anchors.centerIn: board
        width: board.width + 12
        height: board.height + 12
        radius: 10
        color: "#4A2C1A"
        border.color: Theme.alpha(Theme.gold, 0.5)
    }
    Item {
        id: board
        objectName: "board"
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 16 }
        width: page.cell * 14
        height: page.cell * 12

        Rectangle { anchors.fill: parent; color: "#C9A46C" }
        Rectangle { x: page.cell * 6; width: page.cell; height: parent.height; color: "#6B4226" }
        Rectangle { x: page.cell * 13; width: page.cell; height: parent.height; color: "#5A3720" }

        Repeater {
            model: page.presenter.points

            Item {
                id: point
                required property int place
                required property int own
                required property int other
                required property bool movable
                required property bool selected
                required property bool offered
                readonly property bool upperRow: page.upper(place)
                readonly property bool sideColumn: place >= 24
                objectName: "point:" + place
                x: page.column(place) * page.cell
                width: page.cell
                // Half the board for a point, so that the two rows never cover each other.
                y: point.upperRow || point.sideColumn ? 0 : board.height / 2
                height: point.sideColumn ? board.height : board.height / 2
                // A point is a long triangle from its own edge.
                Canvas {
                    visible: !point.sideColumn
                    width: parent.width
                    height: parent.height * 0.84
                    y: point.upperRow ? 0 : parent.height - height
                    property color fill: point.place % 2 === 0 ? "#8C3B2A" : "#EFE2C6"
                    onFillChanged: requestPaint()
                    onPaint: {
                        const g = getContext("2d")
                        g.reset()
                        g.fillStyle = fill
                        g.beginPath()
                        if (point.upperRow) { g.moveTo(1, 0); g.lineTo(width - 1, 0); g.lineTo(width / 2, height) }
                        else { g.moveTo(1, height); g.lineTo(width - 1, height); g.lineTo(width / 2, 0) }
                        g.closePath()
                        g.fill()
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    visible: point.offered
                    color: Theme.alpha(Theme.turquoise, 0.45)
                    radius: 4
                }
                Repeater {
                    // Own checkers stack from the viewer's edge; the opponent's on the bar and in the tray from the far one.
                    model: Math.min(point.own + point.other, 5) * (point.sideColumn ? 0 : 1)
                    Rectangle {
                        required property int index
                        width: page.cell * 0.92
                        height: width
                        radius: width / 2
                        x: (page.cell - width) / 2
                        y: point.upperRow ? index * page.cell : point.height - (index + 1) * page.cell
                        color: point.own > 0 ? page.lightBody : page.darkBody
                        border.width: point.selected && index === Math.min(point.own, 5) - 1 ? 4 : 2
                        border.color: point.selected ? Theme.turquoise : point.movable && index === Math.min(point.own, 5) - 1 ? Theme.gold : (point.own > 0 ? "#B59A6E" : "#11131A")
                    }
                }
                Label {
                    visible: !point.sideColumn && point.own + point.other > 5
                    x: 0; width: page.cell
                    y: point.upperRow ? 4 * page.cell : point.height - 5 * page.cell
                    height: page.cell
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: point.own + point.other
                    digits: true
                    bold: true
                    color: point.own > 0 ? "#3A2A1A" : "#F6EBD6"
                }
                // On the bar and in the tray: the opponent's count above, the viewer's below.
                Repeater {
                    model: point.sideColumn ? [0, 1] : []
                    Rectangle {
                        required property int modelData
                        readonly property int count: modelData === 0 ? point.other : point.own
                        visible: count > 0
                        width: page.cell * 0.92
                        height: point.place === 25 ? page.cell * 0.5 : width
                        radius: point.place === 25 ? 4 : width / 2
                        x: (page.cell - width) / 2
                        y: modelData === 0 ? page.cell * 0.5 : point.height - page.cell * 0.5 - height
                        color: modelData === 0 ? page.darkBody : page.lightBody
                        border.width: point.selected && modelData === 1 ? 4 : 2
                        border.color: point.selected && modelData === 1 ? Theme.turquoise : point.movable && modelData === 1 ? Theme.gold : Theme.line
                        Label { anchors.centerIn: parent; text: parent.count; digits: true; bold: true; size: Theme.small; color: modelData === 0 ? "#F6EBD6" : "#3A2A1A" }
                    }
                }
                TapArea { anchors.fill: parent; sound: ""; onClicked: page.presenter.Touch(point.place === 24 ? -1 : point.place === 25 ? 24 : point.place) }
            }
        }

        Row {
            objectName: "dice"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: page.cell * 3.5
            spacing: 8
            Repeater {
                model: page.presenter.dice
                Rectangle {
                    required property int modelData
                    width: page.cell * 1.1; height: width; radius: 8
                    color: "#FFFDF7"; border.color: "#8C6B45"; border.width: 2
                    Label { anchors.centerIn: parent; text: parent.modelData; digits: true; bold: true; size: Theme.title; color: "#2A2D36" }
                }
            }
        }
    }

    Row {
        id: actions
        anchors { horizontalCenter: parent.horizontalCenter; top: board.bottom; topMargin: 14 }
        spacing: 12
        Button { objectName: "roll"; visible: page.presenter.myTurnState === 1; text: "ریختن تاس"; onClicked: page.presenter.Roll() }
        Button { objectName: "surrender"; visible: !page.presenter.isSpectator && page.presenter.result === ""; enabled: !page.presenter.surrenderLocked; text: "تسلیم"; onClicked: page.confirming = true }
    }
    TurnBar {
        objectName: "turnBar"
        anchors { horizontalCenter: parent.horizontalCenter; top: actions.bottom; topMargin: 8 }
        width: board.width
        visible: page.presenter.result === ""
        turn: page.presenter.turn
        seconds: 10
    }
    Strip {
        id: near
        objectName: "near"
        anchors { horizontalCenter: parent.horizontalCenter; top: actions.bottom; topMargin: 20 }
        userId: page.presenter.nearId
        name: page.presenter.nearName
        light: true
        toMove: page.presenter.nearToMove
        score: page.presenter.nearScore
    }
    Tag {
        anchors { horizontalCenter: parent.horizontalCenter; top: near.bottom; topMargin: 8 }
        objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی"
    }

    Plate {
        objectName: "confirm"
        anchors.centerIn: board
        visible: page.confirming
        width: 260
        height: 130
        colors: [Theme.card]
        borderColor: Theme.alpha(Theme.gold, 0.5)
        thickness: 1
        Label {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 }
            text: "بازی را واگذار می‌کنید؟"; bold: true
        }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 }
            spacing: 12
            Button { objectName: "confirmYes"; text: "بله"; onClicked: { page.confirming = false; page.presenter.Surrender() } }
            Button { objectName: "confirmNo"; text: "خیر"; onClicked: page.confirming = false }
        }
    }
    Plate {
        objectName: "result"
        anchors.centerIn: board
        visible: page.presenter.result !== ""
        width: 240
        height: 80
        colors: [Theme.card]
        borderColor: Theme.alpha(Theme.gold, 0.5)
        thickness: 1
        Label { anchors.centerIn: parent; text: page.presenter.result; size: Theme.title; bold: true; color: Theme.goldLight }
    }
}
