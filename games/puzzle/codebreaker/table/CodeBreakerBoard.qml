// The code-breaker table: the opponent with his latest pins and the hidden code above, the viewer's twelve rows on a
// board that scrolls, and below them his clock, the palette and the send button.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.CodeBreaker

TablePage {
    id: page

    required property CodeBreakerTable presenter
    readonly property var colours: ({ a: "#2f80ed", b: "#8e44ad", n: "#f2892b", z: "#f5d547", g: "#e0453a", p: "#f27cbf", s: "#2fa85a", k: "#8c959f" })
    readonly property var letters: ["a", "b", "n", "z", "g", "p", "s", "k"]
    readonly property real boardWidth: Math.min(width - 24, 380)
    readonly property real ballSize: Math.min(34, Math.floor((boardWidth - 16 - 7 * 6) / 8))

    // A colour ball; an empty letter is a free socket.
    component Ball: Rectangle {
        property string letter
        width: page.ballSize
        height: width
        radius: width / 2
        color: letter !== "" ? page.colours[letter] : Theme.alpha("#000000", 0.28)
        border.width: letter !== "" ? 0 : 1
        border.color: Theme.alpha(Theme.text, 0.18)
        Rectangle { visible: parent.letter !== ""; x: parent.width * 0.22; y: parent.height * 0.16; width: parent.width * 0.3; height: width; radius: width / 2; color: Qt.rgba(1, 1, 1, 0.5) }
    }
    // One pin: "B" a colour in its right place, "W" a right colour in another place, nothing an empty hole.
    component Pin: Item {
        property string kind
        width: 13
        height: 13
        Rectangle {
            anchors.centerIn: parent
            width: parent.kind === "B" || parent.kind === "W" ? parent.width : 6
            height: width
            radius: width / 2
            color: parent.kind === "B" ? Theme.danger : parent.kind === "W" ? "#f7f3ea" : Qt.rgba(1, 1, 1, 0.16)
            border.width: parent.kind === "B" ? 1.5 : 0
            border.color: "#ffd9d4"
        }
    }
    // Four pins in a square.
    component Pins: Grid {
        property var pins: ["", "", "", ""]
        columns: 2
        spacing: 3
        Repeater {
            model: 4
            Pin {
                required property int index
                kind: parent.pins[index] || ""
                objectName: "pin:" + index + ":" + kind
            }
        }
    }

    component Strip: Item {
        id: strip
        property string userId
        property string name
        property bool toMove
        width: page.boardWidth
        height: 54

        SeatAvatar { id: avatar; anchors.verticalCenter: parent.verticalCenter; x: parent.width - width; userId: strip.userId; name: strip.name; size: 44; ring: strip.toMove ? Theme.gold : Theme.line }
        Label {
            anchors { right: avatar.left; rightMargin: 10; verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 100 }
            text: strip.name
            bold: true
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            color: strip.toMove ? Theme.goldLight : Theme.text
        }
    }

    // The opponent, and the pins of his latest row as the viewer may see them.
    Strip {
        id: far
        objectName: "far"
        NoticeClear {}
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 4
        userId: page.presenter.farId
        name: page.presenter.farName
        toMove: page.presenter.farToMove

        Row {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            spacing: 8
            Pins { objectName: "opponentPins"; anchors.verticalCenter: parent.verticalCenter; pins: page.presenter.opponentPins }
            Label { anchors.verticalCenter: parent.verticalCenter; text: "میخ‌های حریف"; size: Theme.small; color: Theme.muted }
        }
    }

    // The app's timed notices (the row that a lapse sent) stand next to, and clear of, the far player's strip, above the rows.
    NoticeSpot { anchors.fill: far }
    // The hidden code: question marks until the end.
    Plate {
        id: codePlate
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 4 }
        width: page.boardWidth
        height: page.ballSize + 16
        colors: [Theme.card]
        borderColor: Theme.alpha(Theme.gold, 0.35)
        thickness: 1
        Label { anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter } text: "رمز"; bold: true; color: Theme.goldLight }
        Row {
            anchors.centerIn: parent
            spacing: 8
            layoutDirection: Qt.RightToLeft
            Repeater {
                model: 4
                Ball {
                    required property int index
                    objectName: "code:" + index
                    letter: page.presenter.code[index] || ""
                    Label { anchors.centerIn: parent; visible: parent.letter === ""; text: "؟"; bold: true; color: Theme.muted }
                }
            }
        }
    }

    // The viewer's rows; the round being played is framed in gold.
    Rectangle {
        id: boardFrame
        anchors { horizontalCenter: parent.horizontalCenter; top: codePlate.bottom; topMargin: 8; bottom: bottomPanel.top; bottomMargin: 8 }
        width: page.boardWidth
        radius: 12
        color: Theme.alpha(Theme.ground, 0.55)
        border.color: Theme.line
        clip: true

        Flickable {
            id: board
            objectName: "board"
            anchors { fill: parent; margins: 4 }
            contentHeight: rowColumn.height
            boundsBehavior: Flickable.StopAtBounds
            readonly property real rowHeight: page.ballSize + 10
            function follow() {
                contentY = Math.max(0, Math.min(contentHeight - height, page.presenter.activeRow * rowHeight - height / 2 + rowHeight))
            }
            onHeightChanged: follow()
            Connections { target: page.presenter; function onChanged() { board.follow() } }

            Column {
                id: rowColumn
                width: board.width
                Repeater {
                    model: page.presenter.rows
                    Rectangle {
                        id: row
                        required property int index
                        required property var modelData
                        readonly property bool composing: index === page.presenter.activeRow && page.presenter.myTurn
                        objectName: "row:" + index
                        width: rowColumn.width
                        height: board.rowHeight
                        radius: 8
                        color: index === page.presenter.activeRow && !page.presenter.win_text ? Theme.alpha(Theme.gold, 0.12) : "transparent"
                        border.width: composing ? 2 : 0
                        border.color: Theme.gold

                        Label { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } text: row.index + 1; digits: true; size: Theme.small; color: Theme.muted }
                        Row {
                            anchors.centerIn: parent
                            spacing: 8
                            // A row fills from the right, as the screen reads.
                            layoutDirection: Qt.RightToLeft
                            Repeater {
                                model: 4
                                Ball {
                                    required property int index
                                    objectName: row.composing ? "slot:" + index : "ball:" + row.index + ":" + index
                                    letter: row.composing ? (page.presenter.chosen[index] || "") : row.modelData.shown ? row.modelData.colors[index] : ""
                                    TapArea { anchors.fill: parent; enabled: row.composing && parent.letter !== ""; sound: ""; onClicked: page.presenter.TapSlot(parent.index) }
                                }
                            }
                        }
                        Pins { anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } visible: row.modelData.shown; pins: row.modelData.pins }
                    }
                }
            }
        }
        ScrollMark { flickable: board }
    }

    Column {
        id: bottomPanel
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 10 }
        width: page.boardWidth
        spacing: 8

        Item {
            width: parent.width
            height: 54
            Strip { id: near; objectName: "near"; userId: page.presenter.nearId; name: page.presenter.nearName; toMove: page.presenter.nearToMove; NoticeClear {} }
            // The time left for the guess, from 60 s down.
            Item {
                id: ring
                objectName: "ring"
                property real value: 1
                readonly property real have_time: value * page.presenter.turnSeconds
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                width: 48
                height: 48
                visible: (page.presenter.nearToMove || page.presenter.farToMove) && page.presenter.turnSeconds > 0
                function sync() {
                    countdown.stop()
                    const whole = page.presenter.turnSeconds
                    value = whole > 0 ? page.presenter.turnSecondsLeft / whole : 0
                    countdown.duration = page.presenter.turnSecondsLeft * 1000
                    if (value > 0)
                        countdown.start()
                }
                onValueChanged: arc.requestPaint()
                // The presenter notifies every change at once, so the ring starts again only when the count of
                // turns does, not at each ball tapped.
                property int turn: page.presenter.turn
                onTurnChanged: sync()
                Component.onCompleted: sync()
                NumberAnimation { id: countdown; target: ring; property: "value"; to: 0 }
                TurnPulse { target: ring; running: page.presenter.turnEnding && ring.visible }

                Canvas {
                    id: arc
                    anchors.fill: parent
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.lineWidth = 4
                        ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.12)
                        ctx.beginPath()
                        ctx.arc(width / 2, height / 2, width / 2 - 3, 0, 2 * Math.PI)
                        ctx.stroke()
                        ctx.strokeStyle = ring.value < 0.25 ? Theme.danger : Theme.gold
                        ctx.beginPath()
                        ctx.arc(width / 2, height / 2, width / 2 - 3, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * ring.value)
                        ctx.stroke()
                    }
                }
                Label { anchors.centerIn: parent; text: Math.ceil(ring.have_time); digits: true; bold: true; color: ring.value < 0.25 ? Theme.danger : Theme.text }
            }
        }

        // What the pins say, in one line.
        Row {
            objectName: "pinKey"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            layoutDirection: Qt.RightToLeft
            Pin { kind: "B"; anchors.verticalCenter: parent.verticalCenter }
            Label { text: "رنگ و جای درست"; size: Theme.small; color: Theme.muted; anchors.verticalCenter: parent.verticalCenter }
            Item { width: 10; height: 1 }
            Pin { kind: "W"; anchors.verticalCenter: parent.verticalCenter }
            Label { text: "رنگ درست، جای نادرست"; size: Theme.small; color: Theme.muted; anchors.verticalCenter: parent.verticalCenter }
        }
        // The palette; a colour already in the row is dimmed.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            visible: !page.presenter.isSpectator
            opacity: page.presenter.myTurn ? 1 : 0.45
            Repeater {
                model: page.letters
                Ball {
                    required property string modelData
                    objectName: "palette:" + modelData
                    letter: modelData
                    opacity: page.presenter.chosen.indexOf(modelData) >= 0 ? 0.3 : 1
                    TapArea { anchors.fill: parent; enabled: page.presenter.myTurn; sound: ""; onClicked: page.presenter.TapBall(parent.letter) }
                }
            }
        }

        Item {
            width: parent.width
            height: 44
            Button {
                objectName: "send"
                anchors.centerIn: parent
                visible: page.presenter.canSend
                text: "ارسال"
                icon: "send"
                onClicked: page.presenter.SendGuess()
            }
            Tag { objectName: "watching"; anchors.centerIn: parent; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
            Label {
                objectName: "hint"
                anchors.centerIn: parent
                visible: !page.presenter.isSpectator && !page.presenter.canSend && page.presenter.win_text === ""
                text: page.presenter.myTurn ? "چهار رنگ متفاوت بچینید" : "نوبت حریف است"
                color: page.presenter.myTurn ? Theme.goldLight : Theme.muted
            }
        }
    }

    Plate {
        objectName: "result"
        anchors.centerIn: boardFrame
        visible: page.presenter.win_text !== ""
        width: Math.min(boardFrame.width, winLabel.implicitWidth + 48)
        height: 80
        colors: [Theme.card]
        borderColor: Theme.alpha(Theme.gold, 0.5)
        thickness: 1
        Label { id: winLabel; objectName: "resultText"; anchors.centerIn: parent; text: page.presenter.win_text; size: Theme.title; bold: true; color: Theme.goldLight }
    }

    TableBack { table: page.presenter }
}
