// The backgammon table: the opponent above, the board from the viewer's side, the dice and the player below. The
// viewer's checkers, in his own colour, move from the lower right, round the board, to the upper right.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Board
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
            // A match of one round needs no score.
            visible: page.presenter.goal !== 1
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
        NoticeClear {}
        anchors.horizontalCenter: parent.horizontalCenter
        // The strips, the board and the buttons stand in the middle of the room below the bar.
        y: page.barHeight + 6 + Math.max(0, (page.height - page.barHeight - board.height - 240) / 2)
        userId: page.presenter.farId
        name: page.presenter.farName
        light: !page.presenter.nearWhite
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
                required property bool hit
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
                // The marks of the viewer's turn: where a move may start, the chosen place, where it may go.
                Rectangle {
                    anchors.fill: parent
                    visible: point.movable || point.offered || point.selected
                    radius: 4
                    color: point.selected ? Theme.alpha("#FFE600", 0.5) : point.offered ? (point.hit ? Theme.alpha("#FF2A2A", 0.45) : Theme.alpha("#22D04B", 0.42)) : Theme.alpha("#FFFFFF", 0.22)
                    border { width: 2; color: point.selected ? "#FFE600" : point.offered ? (point.hit ? "#FF2A2A" : "#22D04B") : Theme.alpha("#FFFFFF", 0.6) }
                    // The chosen place pulses between 0.4 and 1 every 0.6 s.
                    SequentialAnimation on opacity {
                        running: point.selected
                        loops: Animation.Infinite
                        onStopped: parent.opacity = 1
                        NumberAnimation { from: 1; to: 0.4; duration: 300 }
                        NumberAnimation { from: 0.4; to: 1; duration: 300 }
                    }
                }
                TapArea { anchors.fill: parent; sound: ""; onClicked: page.presenter.Touch(point.place === 24 ? -1 : point.place === 25 ? 24 : point.place) }
            }
        }

        // The checkers, each gliding to its slot.
        Repeater {
            model: page.presenter.checkers.items

            Item {
                id: checker
                required property string spriteId
                required property string kind
                required property real atX
                required property real atY
                required property int depth
                readonly property bool white: kind.startsWith("white")
                readonly property bool done: kind.endsWith("-done")
                objectName: spriteId
                // A cell across, less a hair: a stack stands closed, with no line of its point between checkers.
                width: page.cell * 0.99
                height: done ? page.cell * 0.26 : width
                x: atX * page.cell - width / 2
                y: atY * page.cell - height / 2
                z: depth
                Rectangle {
                    anchors.fill: parent
                    radius: checker.done ? 3 : width / 2
                    color: checker.white ? page.lightBody : page.darkBody
                    border { width: 2; color: checker.white ? "#B59A6E" : "#0E1014" }
                    Rectangle {
                        visible: !checker.done
                        anchors.centerIn: parent
                        width: parent.width * 0.6; height: width; radius: width / 2
                        color: "transparent"
                        border { width: 2; color: checker.white ? "#D9C29A" : "#474C59" }
                    }
                }
            }
        }

        Plate {
            objectName: "noMove"
            anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: -page.cell * 3.5; verticalCenter: parent.verticalCenter }
            visible: page.presenter.noMove
            z: 100
            width: noMoveText.implicitWidth + 28
            height: 34
            radius: 17
            colors: [Theme.alpha(Theme.ground, 0.85)]
            Label { id: noMoveText; anchors.centerIn: parent; text: "حرکتی ندارید"; bold: true; size: Theme.small; color: Theme.goldLight }
        }
        Dice {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: page.cell * 3.5
            roller: page.presenter.dice
            size: page.cell * 1.1
        }
    }

    Row {
        id: actions
        anchors { horizontalCenter: parent.horizontalCenter; top: board.bottom; topMargin: 20 }
        spacing: 12
        Button { objectName: "roll"; visible: page.presenter.myTurnState === 1; text: "ریختن تاس"; onClicked: page.presenter.Roll() }
        Button { objectName: "surrender"; visible: !page.presenter.isSpectator && page.presenter.result === ""; enabled: !page.presenter.surrenderLocked; text: page.presenter.surrenderText; onClicked: page.confirming = true }
    }
    TurnBar {
        objectName: "turnBar"
        anchors { horizontalCenter: parent.horizontalCenter; top: board.bottom; topMargin: 8 }
        width: board.width
        visible: page.presenter.result === ""
        turn: page.presenter.turn
        seconds: page.presenter.turnSeconds
        pulsing: page.presenter.turnEnding
        secondsLeft: page.presenter.turnSecondsLeft
    }
    Strip {
        id: near
        objectName: "near"
        NoticeClear {}
        anchors { horizontalCenter: parent.horizontalCenter; top: actions.bottom; topMargin: 20 }
        userId: page.presenter.nearId
        name: page.presenter.nearName
        light: page.presenter.nearWhite
        toMove: page.presenter.nearToMove
        score: page.presenter.nearScore
    }
    Tag {
        anchors { horizontalCenter: parent.horizontalCenter; top: near.bottom; topMargin: 8 }
        objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی"
    }
    // The app's timed notices (what a lapse moved) stand below the viewer's strip, where the board and its buttons
    // leave the room free.
    NoticeSpot { anchors { top: near.bottom; topMargin: 4; bottom: parent.bottom; left: parent.left; right: parent.right } }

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

    TableBack { table: page.presenter; z: 20 }
}
