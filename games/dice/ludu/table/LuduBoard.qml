// The Ludu table: the board ten units wide, the viewer's base at its lower left; the players of the upper corners
// above it, those of the lower corners below it with the die and the word of the turn between them, beside the
// viewer's own seat.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Board
import Pelmix.Ludu

TablePage {
    id: page

    required property LuduTable presenter
    // By colour number: Blue, Yellow, Green, Red.
    readonly property var paints: ["#2F80D0", "#F2BE22", "#2EA65A", "#DB4437"]
    readonly property var softPaints: ["#CFE3F7", "#FCEFC4", "#CDEBD8", "#F7D3CF"]
    readonly property var deepPaints: ["#1B4F86", "#9A7408", "#17663A", "#8E2219"]
    readonly property real seatHeight: 84
    readonly property real boardSize: Math.floor(Math.min(width - 12, height - barHeight - 2 * seatHeight - 12))
    readonly property real unit: boardSize / 10
    readonly property real cell: boardSize / 15

    function paint(colour) { return colour >= 0 && colour < 4 ? paints[colour] : Theme.text }
    // The quadrant of a corner, in cells: lower left, upper left, upper right, lower right.
    function cornerX(corner) { return corner >= 2 ? 9 : 0 }
    function cornerY(corner) { return corner === 1 || corner === 2 ? 0 : 9 }

    // The backdrop in the viewer's own colour.
    Rectangle {
        anchors.fill: parent
        color: page.deepPaints[page.presenter.backdrop]
        opacity: 0.35
    }

    // The app's timed notices (what a lapse moved) stand in the top row between its two seats, above the board.
    NoticeSpot {
        x: 104
        width: page.width - 2 * x
        y: topRow.y
        height: topRow.height
    }
    Item {
        id: topRow
        objectName: "topRow"
        x: 6
        // The seats, the board and the die sit in the middle of the room below the bar.
        y: page.barHeight + Math.max(0, (page.height - page.barHeight - 2 * page.seatHeight - page.boardSize - 12) / 2)
        width: parent.width - 12
        height: page.seatHeight
    }

    Item {
        id: board
        objectName: "board"
        anchors.horizontalCenter: parent.horizontalCenter
        y: topRow.y + topRow.height + 6
        width: page.boardSize
        height: page.boardSize

        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: 8
            color: "#FBF7EE"
            border { width: 2; color: Theme.alpha(Theme.ground, 0.5) }
        }

        // Four bases in the colours of their corners.
        Repeater {
            model: page.presenter.seats

            Item {
                id: base
                required property int corner
                required property int colour
                required property bool inGame
                x: page.cornerX(corner) * page.cell
                y: page.cornerY(corner) * page.cell
                width: page.cell * 6
                height: width
                Rectangle { anchors.fill: parent; color: page.paints[base.colour]; opacity: base.inGame ? 1 : 0.45 }
                Rectangle {
                    x: page.cell; y: page.cell
                    width: page.cell * 4; height: width
                    radius: page.cell * 0.5
                    color: "#FFFDF8"
                }
                Repeater {
                    model: [[2, 2], [4, 2], [2, 4], [4, 4]]
                    Rectangle {
                        required property var modelData
                        width: page.cell * 1.3; height: width; radius: width / 2
                        x: modelData[0] * page.cell - width / 2
                        y: modelData[1] * page.cell - height / 2
                        color: page.softPaints[base.colour]
                        border { width: 2; color: page.paints[base.colour] }
                    }
                }
            }
        }

        Repeater {
            model: page.presenter.squares

            Rectangle {
                id: place
                required property int square
                required property int column
                required property int row
                required property string kind
                required property int colour
                objectName: "square:" + square
                x: column * page.cell
                y: row * page.cell
                width: page.cell
                height: page.cell
                color: kind === "track" || kind === "safe" ? "#FFFFFF" : kind === "home" ? page.softPaints[colour] : page.paints[colour]
                border { width: 1; color: "#B9B2A3" }
                Label {
                    anchors.centerIn: parent
                    visible: place.kind === "safe" || place.kind === "start"
                    text: "★"
                    size: page.cell * 0.62
                    color: place.kind === "safe" ? "#A89F8C" : "#FFFFFF"
                }
            }
        }

        // The middle: a triangle toward each home column, in its colour.
        Canvas {
            id: middle
            x: page.cell * 6
            y: page.cell * 6
            width: page.cell * 3
            height: width
            property var colours: page.presenter.cornerColours.map(colour => page.paints[colour])
            onColoursChanged: requestPaint()
            onWidthChanged: requestPaint()
            onPaint: {
                const g = getContext("2d")
                g.reset()
                const w = width, c = w / 2
                // Below, left, above, right: the sides of the lower left, upper left, upper right and lower right.
                const corners = [[[0, w], [w, w]], [[0, 0], [0, w]], [[0, 0], [w, 0]], [[w, 0], [w, w]]]
                for (let i = 0; i < 4; ++i) {
                    g.fillStyle = colours[i]
                    g.beginPath()
                    g.moveTo(corners[i][0][0], corners[i][0][1])
                    g.lineTo(corners[i][1][0], corners[i][1][1])
                    g.lineTo(c, c)
                    g.closePath()
                    g.fill()
                }
            }
        }

        // Ladders and snakes, from the square where a move ends to where it is taken.
        Repeater {
            model: page.presenter.shortcuts

            Canvas {
                id: shortcut
                required property int from
                required property real x1
                required property real y1
                required property real x2
                required property real y2
                required property bool ladder
                objectName: (ladder ? "ladder:" : "snake:") + from
                anchors.fill: parent
                onWidthChanged: requestPaint()
                onPaint: {
                    const g = getContext("2d")
                    g.reset()
                    const u = page.unit
                    const ax = x1 * u, ay = y1 * u, bx = x2 * u, by = y2 * u
                    const dx = bx - ax, dy = by - ay, len = Math.hypot(dx, dy)
                    const nx = -dy / len, ny = dx / len
                    g.lineCap = "round"
                    if (ladder) {
                        const half = page.cell * 0.22
                        g.strokeStyle = "#8A5A2B"
                        g.lineWidth = Math.max(2, page.cell * 0.09)
                        for (const side of [-1, 1]) {
                            g.beginPath()
                            g.moveTo(ax + nx * half * side, ay + ny * half * side)
                            g.lineTo(bx + nx * half * side, by + ny * half * side)
                            g.stroke()
                        }
                        const rungs = Math.max(2, Math.round(len / (page.cell * 0.45)))
                        for (let i = 1; i < rungs; ++i) {
                            const t = i / rungs
                            g.beginPath()
                            g.moveTo(ax + dx * t - nx * half, ay + dy * t - ny * half)
                            g.lineTo(ax + dx * t + nx * half, ay + dy * t + ny * half)
                            g.stroke()
                        }
                    } else {
                        g.strokeStyle = "#4C9A2A"
                        g.lineWidth = Math.max(3, page.cell * 0.16)
                        g.beginPath()
                        const waves = 3, amplitude = page.cell * 0.25
                        for (let i = 0; i <= 24; ++i) {
                            const t = i / 24
                            const s = Math.sin(t * Math.PI * waves) * amplitude
                            const px = ax + dx * t + nx * s, py = ay + dy * t + ny * s
                            if (i === 0) g.moveTo(px, py)
                            else g.lineTo(px, py)
                        }
                        g.stroke()
                        g.fillStyle = "#2F6B16"
                        g.beginPath()
                        g.arc(ax, ay, page.cell * 0.2, 0, 2 * Math.PI)
                        g.fill()
                    }
                }
            }
        }

        // Pawns, cannons, the ball and the aim.
        Repeater {
            model: page.presenter.sprites.items

            Item {
                id: sprite
                required property string spriteId
                required property string kind
                required property real atX
                required property real atY
                required property real zoom
                required property real angle
                required property int depth
                readonly property int colour: ["blue", "yellow", "green", "red"].indexOf(kind)
                readonly property bool cannon: kind.startsWith("cannon-")
                readonly property real size: (colour >= 0 ? 0.62 : cannon ? 0.7 : kind === "aim" ? 0.75 : kind === "blast" ? 0.9 : 0.28) * page.unit
                objectName: spriteId
                width: size
                height: size
                x: atX * page.unit - width / 2
                y: atY * page.unit - height / 2
                z: depth
                scale: zoom

                // A pawn: a disc in its colour with a head.
                Item {
                    anchors.fill: parent
                    visible: sprite.colour >= 0
                    Rectangle { x: parent.width * 0.06; y: parent.height * 0.14; width: parent.width; height: width; radius: width / 2; color: Theme.alpha("#000000", 0.25) }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: sprite.colour >= 0 ? page.deepPaints[sprite.colour] : "transparent"
                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.width * 0.8; height: width; radius: width / 2
                            color: sprite.colour >= 0 ? page.paints[sprite.colour] : "transparent"
                            border { width: 2; color: "#FFFFFF" }
                            Rectangle {
                                anchors.centerIn: parent
                                width: parent.width * 0.42; height: width; radius: width / 2
                                color: "#FFFFFF"; opacity: 0.85
                            }
                        }
                    }
                }
                // A cannon: a wheel in its colour and a barrel that turns.
                Item {
                    anchors.fill: parent
                    visible: sprite.cannon
                    rotation: sprite.angle
                    Rectangle { x: parent.width * 0.45; y: parent.height * 0.36; width: parent.width * 0.55; height: parent.height * 0.28; radius: height * 0.3; color: "#3A3F4B"; border { width: 1; color: "#15171C" } }
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width * 0.55; height: width; radius: width / 2
                        color: sprite.cannon ? page.deepPaints[Math.max(0, ["blue", "yellow", "green", "red"].indexOf(sprite.kind.substring(7)))] : "transparent"
                        border { width: 2; color: "#15171C" }
                    }
                }
                Rectangle { anchors.fill: parent; visible: sprite.kind === "ball"; radius: width / 2; color: "#1E2128"; border { width: 1; color: "#5B6070" } }
                Rectangle {
                    anchors.fill: parent
                    visible: sprite.kind === "blast"
                    radius: width / 2
                    color: "#FF9A2E"
                    opacity: 0.8
                    Rectangle { anchors.centerIn: parent; width: parent.width * 0.55; height: width; radius: width / 2; color: "#FFE066" }
                }
                Item {
                    anchors.fill: parent
                    visible: sprite.kind === "aim"
                    Rectangle { anchors.fill: parent; radius: width / 2; color: "transparent"; border { width: 3; color: "#E02424" } }
                    Rectangle { anchors.centerIn: parent; width: parent.width * 1.2; height: 2; color: "#E02424" }
                    Rectangle { anchors.centerIn: parent; width: 2; height: parent.height * 1.2; color: "#E02424" }
                }
            }
        }

        // The pawns that the player may choose. A tap chooses the marked pawn nearest it, so that of two fanned on
        // one square each is chosen by a tap on its own side.
        function nearestMarker(at: point): Item {
            let nearest = null
            let distance = Infinity
            for (let i = 0; i < markers.count; ++i) {
                const other = markers.itemAt(i)
                if (!other) continue
                const away = Math.hypot(other.x + other.width / 2 - at.x, other.y + other.height / 2 - at.y)
                if (away < distance) {
                    nearest = other
                    distance = away
                }
            }
            return nearest
        }
        Repeater {
            id: markers
            model: page.presenter.markers

            Item {
                id: marker
                required property string markerId
                required property int pawn
                required property bool teammate
                required property real atX
                required property real atY
                required property real zoom
                readonly property bool stacked: zoom < 1
                objectName: "marker:" + markerId
                width: Math.max(page.unit * 0.95, Theme.touch * 0.8)
                height: width
                x: atX * page.unit - width / 2
                y: atY * page.unit - height / 2
                z: 10000
                Rectangle {
                    id: ring
                    anchors.centerIn: parent
                    // Round the pawn, close about one that shares its square.
                    width: marker.stacked ? page.unit * 0.62 * marker.zoom + 6 : page.unit * 0.9
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border { width: marker.stacked ? 2.5 : 4; color: marker.teammate ? Theme.turquoise : Theme.gold }
                    SequentialAnimation on scale {
                        running: marker.visible
                        loops: Animation.Infinite
                        NumberAnimation { from: 1; to: 1.18; duration: 450 }
                        NumberAnimation { from: 1.18; to: 1; duration: 450 }
                    }
                }
                TapArea {
                    anchors.fill: parent
                    onClicked: mouse => {
                        const chosen = marker.parent.nearestMarker(mapToItem(marker.parent, mouse.x, mouse.y)) ?? marker
                        page.presenter.ChoosePawn(chosen.pawn, chosen.teammate)
                    }
                }
            }
        }
    }

    Item {
        id: bottomRow
        x: 6
        y: board.y + board.height + 6
        width: parent.width - 12
        height: page.seatHeight

        // Beside the viewer's own seat at the lower left: the die, then what his turn asks of him.
        Item {
            id: diceArea
            x: 98
            anchors.verticalCenter: parent.verticalCenter
            width: 76
            height: 76
            Plate {
                objectName: "diceArea"
                anchors.fill: parent
                visible: page.presenter.myTurn
                radius: 18
                colors: [Theme.alpha(page.paint(page.presenter.turnColour), 0.8)]
                borderColor: Theme.goldLight
                thickness: 2
            }
            Rectangle {
                anchors.fill: parent
                visible: !page.presenter.myTurn && page.presenter.turnColour >= 0
                radius: 18
                color: Theme.alpha(page.paint(page.presenter.turnColour), 0.35)
            }
            Dice { anchors.centerIn: parent; roller: page.presenter.die; size: 46 }
            TapArea { objectName: "roll"; anchors.fill: parent; enabled: page.presenter.myTurn; sound: ""; onClicked: page.presenter.RollDice() }
        }
        Label {
            objectName: "status"
            anchors { left: diceArea.right; leftMargin: 6; right: parent.right; rightMargin: 94; verticalCenter: parent.verticalCenter }
            text: page.presenter.status
            wrap: true
            centered: true
            size: Theme.small
            bold: true
            color: page.presenter.myTurn || page.presenter.choosing ? Theme.goldLight : Theme.text
        }
    }

    // The players, each by his corner: the upper two above the board, the lower two below it.
    Repeater {
        model: page.presenter.seats

        Item {
            id: spot
            required property int corner
            required property int colour
            required property string userId
            required property string name
            required property bool inGame
            required property bool toMove
            objectName: "seat:" + spot.corner
            NoticeClear {}
            visible: inGame
            width: 90
            height: page.seatHeight
            x: spot.corner >= 2 ? page.width - width - 8 : 8
            y: spot.corner === 1 || spot.corner === 2 ? topRow.y : bottomRow.y

            Seat {
                anchors.fill: parent
                userId: spot.userId
                name: spot.name
                teamColor: page.paints[spot.colour]
                onTurn: spot.toMove
                turn: page.presenter.turn
                turnSeconds: page.presenter.turnSeconds
                turnEnding: page.presenter.turnEnding
                turnSecondsLeft: page.presenter.turnSecondsLeft
            }
        }
    }

    Tag {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: board.top; bottomMargin: 8 }
        objectName: "watching"
        visible: page.presenter.isSpectator
        z: 1
        icon: "eye"
        text: "در حال تماشای بازی"
    }

    TableBack { table: page.presenter; z: 20 }
}
