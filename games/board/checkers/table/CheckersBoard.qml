// The checkers table: the opponent above, the board turned for the viewer, the player below.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Checkers

TablePage {
    id: page

    required property CheckersTable presenter
    readonly property real cell: Math.floor(Math.min(width - 20, height - barHeight - 280) / 8)
    readonly property color whiteBody: "#F6EBD6"
    readonly property color blackBody: "#2A2D36"

    component Strip: Item {
        id: strip
        property string userId
        property string name
        property bool white
        property bool toMove
        property int lost
        width: board.width
        height: 60

        SeatAvatar { id: avatar; anchors.verticalCenter: parent.verticalCenter; x: parent.width - width; userId: strip.userId; name: strip.name; size: 48; ring: strip.toMove ? Theme.gold : Theme.line }
        Label {
            anchors { right: avatar.left; rightMargin: 10; top: avatar.top; left: lostPlate.right; leftMargin: 8 }
            text: strip.name
            bold: true
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
        }
        Row {
            anchors { right: avatar.left; rightMargin: 10; bottom: avatar.bottom }
            layoutDirection: Qt.RightToLeft
            spacing: 6
            Rectangle { width: 16; height: 16; radius: 8; color: strip.white ? page.whiteBody : page.blackBody; border.color: Theme.line }
            Label { text: strip.white ? "سفید" : "سیاه"; size: Theme.small; color: Theme.muted }
        }
        Plate {
            id: lostPlate
            objectName: "lost"
            anchors.verticalCenter: parent.verticalCenter
            width: 128
            height: 40
            radius: 12
            colors: [Theme.raised]
            Label { anchors.centerIn: parent; text: "از دست رفته: " + strip.lost; digits: true; size: Theme.small }
        }
    }

    Strip {
        id: far
        objectName: "far"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 6
        userId: page.presenter.farId
        name: page.presenter.farName
        white: !page.presenter.nearWhite
        toMove: !page.presenter.nearToMove
        lost: white ? page.presenter.whiteDestroyed : page.presenter.blackDestroyeds
    }
    TurnBar {
        objectName: "farTurn"
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 2 }
        width: board.width
        visible: far.toMove && page.presenter.result === ""
        turn: page.presenter.turn
        seconds: 10
    }

    Rectangle {
        anchors.centerIn: board
        width: board.width + 14
        height: board.height + 14
        radius: 10
        color: "#4A2C1A"
        border.color: Theme.alpha(Theme.gold, 0.5)
    }
    Item {
        id: board
        objectName: "board"
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 18 }
        width: page.cell * 8
        height: width

        Repeater {
            model: page.presenter.squares

            Item {
                id: square
                required property int band
                required property int house
                required property string piece
                required property bool king
                required property bool movable
                required property bool selected
                required property bool offered
                required property bool damaged
                required property bool lastMove
                readonly property bool dark: (band + house) % 2 === 0
                objectName: "square:" + band + house
                // Black's view is the board as set: band 1 below. White sees it turned.
                x: (page.presenter.turned ? 8 - house : house - 1) * page.cell
                y: (page.presenter.turned ? band - 1 : 8 - band) * page.cell
                width: page.cell
                height: page.cell

                Rectangle { anchors.fill: parent; color: square.dark ? "#8C5A3C" : "#EBD8B7" }
                Rectangle { anchors.fill: parent; visible: square.lastMove; color: Theme.alpha(Theme.gold, 0.35) }
                Rectangle { anchors.fill: parent; visible: square.damaged; color: Theme.alpha(Theme.danger, 0.45) }
                Rectangle { anchors.fill: parent; visible: square.offered; color: Theme.alpha(Theme.turquoise, 0.55) }
                Rectangle {
                    id: disc
                    anchors.centerIn: parent
                    visible: square.piece !== ""
                    width: parent.width * 0.78
                    height: width
                    radius: width / 2
                    color: square.piece === "W" ? page.whiteBody : page.blackBody
                    border.width: square.selected ? 4 : 2
                    border.color: square.selected ? Theme.turquoise : square.movable ? Theme.gold : (square.piece === "W" ? "#B59A6E" : "#11131A")
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width * 0.62
                        height: width
                        radius: width / 2
                        color: "transparent"
                        border.width: 2
                        border.color: square.piece === "W" ? "#D2BC93" : "#4A4E5C"
                    }
                    Icon { anchors.centerIn: parent; visible: square.king; name: "crown"; size: parent.width * 0.5; color: Theme.gold }
                }
                TapArea { anchors.fill: parent; sound: ""; onClicked: page.presenter.Touch(square.band, square.house) }
            }
        }
    }

    TurnBar {
        objectName: "nearTurn"
        anchors { horizontalCenter: parent.horizontalCenter; top: board.bottom; topMargin: 10 }
        width: board.width
        visible: near.toMove && page.presenter.result === ""
        turn: page.presenter.turn
        seconds: 10
    }
    Strip {
        id: near
        objectName: "near"
        anchors { horizontalCenter: parent.horizontalCenter; top: board.bottom; topMargin: 18 }
        userId: page.presenter.nearId
        name: page.presenter.nearName
        white: page.presenter.nearWhite
        toMove: page.presenter.nearToMove
        lost: white ? page.presenter.whiteDestroyed : page.presenter.blackDestroyeds
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: near.bottom; topMargin: 10 }
        spacing: 10
        Tag { objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
        Tag { objectName: "yourTurn"; visible: page.presenter.myTurn; icon: "hand-pointing-right"; tint: Theme.gold; text: page.presenter.mustCapture ? "باید مهرهٔ حریف را بزنید" : "نوبت شماست" }
    }

    Plate {
        objectName: "result"
        anchors.centerIn: board
        visible: page.presenter.result !== ""
        width: 220
        height: 80
        colors: [Theme.card]
        borderColor: Theme.alpha(Theme.gold, 0.5)
        thickness: 1
        Label { anchors.centerIn: parent; text: page.presenter.result; size: Theme.title; bold: true; color: Theme.goldLight }
    }
}
