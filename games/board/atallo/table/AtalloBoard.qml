// The Atallo table: counts and players around a green board; the player's legal houses are marked on his turn.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Board
import Pelmix.Atallo

TablePage {
    id: page

    required property AtalloTable presenter
    readonly property real cell: Math.floor(Math.min(width - 24, height - barHeight - 290) / 8)
    readonly property color whiteDisc: "#F7F3EA"
    readonly property color blackDisc: "#23262E"

    component Strip: Item {
        id: strip
        property string userId
        property string name
        property bool white
        property bool toMove
        property int count
        width: board.width
        height: 60

        SeatAvatar { id: avatar; anchors.verticalCenter: parent.verticalCenter; x: parent.width - width; userId: strip.userId; name: strip.name; size: 48; ring: strip.toMove ? Theme.gold : Theme.line }
        Label {
            anchors { right: avatar.left; rightMargin: 10; verticalCenter: parent.verticalCenter; left: countPlate.right; leftMargin: 8 }
            text: strip.name
            bold: true
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
        }
        Plate {
            id: countPlate
            objectName: "count"
            anchors.verticalCenter: parent.verticalCenter
            width: 84
            height: 42
            radius: 12
            colors: [strip.toMove ? Theme.gold : Theme.raised]
            Rectangle { anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: 10 } width: 22; height: 22; radius: 11; color: strip.white ? page.whiteDisc : page.blackDisc; border.color: Theme.line }
            Label { anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 12 } text: strip.count; digits: true; bold: true; size: Theme.title; color: strip.toMove ? Theme.inkOnGold : Theme.text }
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
        white: page.presenter.myTeam === "B"
        toMove: !page.presenter.nearToMove && page.presenter.win_text === ""
        count: white ? page.presenter.white_score : page.presenter.black_score
    }
    TurnBar {
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 2 }
        width: board.width
        visible: far.toMove
        turn: page.presenter.turn
        seconds: page.presenter.turnSeconds
        pulsing: page.presenter.turnEnding
        secondsLeft: page.presenter.turnSecondsLeft
    }

    Rectangle {
        anchors.centerIn: board
        width: board.width + 16
        height: board.height + 16
        radius: 12
        color: Theme.feltDeep
        border.color: Theme.alpha(Theme.gold, 0.45)
    }
    Board {
        id: board
        objectName: "board"
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 20 }
        width: page.cell * 8
        height: width
        scene: page.presenter.board
        lightColor: Theme.felt
        darkColor: Theme.felt
        hintColor: Theme.alpha(Theme.gold, 0.85)
        // A disc turns over, after the discs of the same move before it.
        piece: Item {
            id: disc
            property string kind
            property real size
            readonly property int flipOrder: kind.length > 2 ? Number(kind.substring(2)) : 0

            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.8
                height: width
                radius: width / 2
                color: disc.kind.startsWith("W") ? page.whiteDisc : page.blackDisc
                border.width: 1
                border.color: Theme.alpha("#000000", 0.4)
                // Turned over edgewise: it narrows to nothing, changes colour and widens again.
                transform: Scale { id: turn; origin.x: width / 2 }
                Behavior on color { SequentialAnimation {
                    PauseAnimation { duration: disc.flipOrder * 90 }
                    NumberAnimation { target: turn; property: "xScale"; to: 0; duration: 130; easing.type: Easing.InQuad }
                    ColorAnimation { duration: 0 }
                    NumberAnimation { target: turn; property: "xScale"; to: 1; duration: 130; easing.type: Easing.OutQuad }
                } }
            }
        }
        mark: Item {
            id: mark
            property string key
            property bool dark
            objectName: page.presenter.marks[key] || ""

            Rectangle { anchors.fill: parent; color: "transparent"; border.width: 1; border.color: Theme.feltDeep }
            Rectangle {
                anchors.centerIn: parent
                visible: mark.objectName === "moved"
                width: parent.width * 0.92
                height: width
                radius: width / 2
                color: Theme.gold
            }
        }
    }

    TurnBar {
        anchors { horizontalCenter: parent.horizontalCenter; top: board.bottom; topMargin: 12 }
        width: board.width
        visible: near.toMove
        turn: page.presenter.turn
        seconds: page.presenter.turnSeconds
        pulsing: page.presenter.turnEnding
        secondsLeft: page.presenter.turnSecondsLeft
    }
    Strip {
        id: near
        objectName: "near"
        NoticeClear {}
        anchors { horizontalCenter: parent.horizontalCenter; top: board.bottom; topMargin: 20 }
        userId: page.presenter.nearId
        name: page.presenter.nearName
        white: page.presenter.myTeam === "W"
        toMove: page.presenter.nearToMove && page.presenter.win_text === ""
        count: white ? page.presenter.white_score : page.presenter.black_score
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: near.bottom; topMargin: 10 }
        Tag { objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
        Tag { objectName: "yourTurn"; visible: page.presenter.myTurn; icon: "hand-pointing-right"; tint: Theme.gold; text: "نوبت شماست" }
    }

    // The app's timed notices (the disc that a lapse placed) stand under the player's own strip and its tags, clear
    // of the board, which he plays on again at once.
    NoticeSpot { anchors { top: near.bottom; topMargin: 44; bottom: parent.bottom; left: parent.left; right: parent.right } }

    Plate {
        objectName: "result"
        anchors.centerIn: board
        visible: page.presenter.win_text !== ""
        width: Math.min(board.width, winLabel.implicitWidth + 48)
        height: 80
        colors: [Theme.card]
        borderColor: Theme.alpha(Theme.gold, 0.5)
        thickness: 1
        Label { id: winLabel; anchors.centerIn: parent; text: page.presenter.win_text; size: Theme.title; bold: true; color: Theme.goldLight }
    }

    TableBack { table: page.presenter; z: 20 }
}
