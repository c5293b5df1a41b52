// The checkers table: the opponent above, the board turned for the viewer, the player below.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Board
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
        NoticeClear {}
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 6
        userId: page.presenter.farId
        name: page.presenter.farName
        white: !page.presenter.nearWhite
        toMove: !page.presenter.nearToMove
        lost: white ? page.presenter.whiteDestroyed : page.presenter.blackDestroyeds
    }
    // The app's timed notices (the piece that a lapse moved) stand under the player's own strip and its tags, clear of
    // the board, which he plays on again soon.
    NoticeSpot { anchors { top: near.bottom; topMargin: 44; bottom: parent.bottom; left: parent.left; right: parent.right } }
    TurnBar {
        objectName: "farTurn"
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 2 }
        width: board.width
        visible: far.toMove && page.presenter.result === ""
        turn: page.presenter.turn
        seconds: page.presenter.turnSeconds
        pulsing: page.presenter.turnEnding
        secondsLeft: page.presenter.turnSecondsLeft
    }

    Rectangle {
        anchors.centerIn: board
        width: board.width + 14
        height: board.height + 14
        radius: 10
        color: "#4A2C1A"
        border.color: Theme.alpha(Theme.gold, 0.5)
    }
    Board {
        id: board
        objectName: "board"
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 18 }
        width: page.cell * 8
        height: width
        scene: page.presenter.board
        lightColor: "#EBD8B7"
        darkColor: "#8C5A3C"
        hintColor: Theme.alpha(Theme.turquoise, 0.85)
        // Black's view is the board as set: band 1 below. White sees it turned.
        piece: Item {
            property string kind
            property real size
            readonly property bool white: kind.startsWith("W")

            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.78
                height: width
                radius: width / 2
                color: parent.white ? page.whiteBody : page.blackBody
                border.width: 2
                border.color: parent.white ? "#B59A6E" : "#11131A"
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width * 0.62
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: parent.parent.white ? "#D2BC93" : "#4A4E5C"
                }
                Icon { anchors.centerIn: parent; visible: kind.endsWith("K"); name: "crown"; size: parent.width * 0.5; color: Theme.gold }
            }
        }
        // The last move's path, the pieces that may move, the chosen one and what its move would take.
        mark: Item {
            id: mark
            property string key
            property bool dark
            readonly property string kind: page.presenter.marks[key] || ""
            objectName: kind

            Rectangle { anchors.fill: parent; visible: mark.kind === "last"; color: Theme.alpha(Theme.gold, 0.35) }
            Rectangle { anchors.fill: parent; visible: mark.kind === "damaged"; color: Theme.alpha(Theme.danger, 0.45) }
            Rectangle {
                anchors.centerIn: parent
                visible: mark.kind === "movable" || mark.kind === "selected"
                width: parent.width * 0.92
                height: width
                radius: width / 2
                color: mark.kind === "selected" ? Theme.alpha(Theme.turquoise, 0.6) : Theme.alpha(Theme.gold, 0.55)
            }
        }
    }

    TurnBar {
        objectName: "nearTurn"
        anchors { horizontalCenter: parent.horizontalCenter; top: board.bottom; topMargin: 10 }
        width: board.width
        visible: near.toMove && page.presenter.result === ""
        turn: page.presenter.turn
        seconds: page.presenter.turnSeconds
        pulsing: page.presenter.turnEnding
        secondsLeft: page.presenter.turnSecondsLeft
    }
    Strip {
        id: near
        objectName: "near"
        NoticeClear {}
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

    TableBack { table: page.presenter; z: 20 }
}
