// The chess table: the opponent above, the board, the player below; promotion, result, review and skins on top.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Board
import Pelmix.Chess

TablePage {
    id: page

    required property ChessTable presenter
    readonly property var pieceSet: presenter.pieceSets[presenter.pieceSet]
    readonly property real cell: Math.floor(Math.min(width - 20, height - barHeight - 300) / 8)

    Timer {
        interval: 250
        repeat: true
        running: page.visible && page.presenter.running
        onTriggered: page.presenter.Tick()
    }

    component PlayerStrip: Item {
        id: strip
        property string userId
        property string name
        property string clock
        property bool toMove
        property var taken: []
        property bool takenWhite
        width: board.width
        height: 64

        SeatAvatar { id: avatar; anchors.verticalCenter: parent.verticalCenter; x: parent.width - width; userId: strip.userId; name: strip.name; size: 48; ring: strip.toMove ? Theme.gold : Theme.line }
        Label {
            anchors { right: avatar.left; rightMargin: 10; top: avatar.top; left: clockPlate.right; leftMargin: 8 }
            text: strip.name
            bold: true
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
        }
        Row {
            anchors { right: avatar.left; rightMargin: 10; bottom: avatar.bottom }
            layoutDirection: Qt.RightToLeft
            spacing: -6
            Repeater {
                model: strip.taken
                ChessPiece { required property string modelData; width: 20; height: 20; letter: modelData; white: strip.takenWhite; set: page.pieceSet }
            }
        }
        Plate {
            id: clockPlate
            objectName: "clock"
            anchors.verticalCenter: parent.verticalCenter
            width: 86
            height: 40
            radius: 12
            colors: [strip.toMove ? Theme.gold : Theme.raised]
            Label { anchors.centerIn: parent; text: strip.clock; size: Theme.title; bold: true; digits: true; color: strip.toMove ? Theme.inkOnGold : Theme.text }
        }
    }

    PlayerStrip {
        id: far
        objectName: "far"
        NoticeClear {}
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 6
        userId: page.presenter.farId
        name: page.presenter.farName
        clock: page.presenter.farClock
        toMove: !page.presenter.nearToMove && page.presenter.running
        taken: page.presenter.farTaken
        takenWhite: page.presenter.whiteBelow
    }

    Rectangle {
        id: frame
        anchors.centerIn: board
        width: board.width + 14
        height: board.height + 14
        radius: 10
        color: "#3B2A1E"
        border.color: Theme.alpha(Theme.gold, 0.5)
    }
    Board {
        id: board
        objectName: "board"
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 14 }
        width: page.cell * 8
        height: width
        scene: page.presenter.board
        lightColor: page.presenter.lightColor
        darkColor: page.presenter.darkColor
        piece: ChessPiece {
            property string kind: ""
            property real size
            anchors.margins: size * 0.06
            letter: kind.substring(1)
            white: kind.startsWith("W")
            set: page.pieceSet
        }
        // The chosen piece, the last move, a king in check, and the band and house names along two edges.
        mark: Item {
            id: mark
            property string key
            property bool dark
            readonly property int column: Number(key.split(",")[0])
            readonly property int row: Number(key.split(",")[1])
            readonly property string kind: page.presenter.marks[key] || ""
            readonly property color ink: dark ? page.presenter.lightColor : page.presenter.darkColor

            Rectangle { anchors.fill: parent; visible: mark.kind === "last"; color: Theme.alpha(Theme.gold, 0.42) }
            Rectangle { anchors.fill: parent; visible: mark.kind === "selected"; color: Theme.alpha(Theme.turquoise, 0.5) }
            Rectangle { anchors.fill: parent; anchors.margins: 2; visible: mark.kind === "check"; radius: width / 2; color: Theme.alpha(Theme.danger, 0.55) }
            Label {
                visible: mark.column === (page.presenter.flipped ? 7 : 0)
                x: 3; y: 1
                size: Theme.small
                text: mark.row + 1
                color: mark.ink
            }
            Label {
                visible: mark.row === (page.presenter.flipped ? 7 : 0)
                anchors { right: parent.right; rightMargin: 3; bottom: parent.bottom }
                size: Theme.small
                text: "abcdefgh"[mark.column]
                color: mark.ink
            }
        }
    }

    // The own king's square blinks three times when a touch is refused.
    Rectangle {
        id: warning
        objectName: "warning"
        parent: board
        x: (page.presenter.flipped ? 7 - page.presenter.kingColumn : page.presenter.kingColumn) * page.cell
        y: (page.presenter.flipped ? page.presenter.kingRow : 7 - page.presenter.kingRow) * page.cell
        z: 3
        width: page.cell
        height: page.cell
        radius: width / 2
        color: Theme.alpha(Theme.danger, 0.6)
        opacity: 0
        SequentialAnimation {
            id: blink
            loops: 3
            NumberAnimation { target: warning; property: "opacity"; to: 1; duration: 150 }
            NumberAnimation { target: warning; property: "opacity"; to: 0; duration: 150 }
        }
        Connections {
            target: page.presenter
            function onWarned() { blink.restart() }
        }
    }

    PlayerStrip {
        id: near
        objectName: "near"
        NoticeClear {}
        anchors { horizontalCenter: parent.horizontalCenter; top: board.bottom; topMargin: 14 }
        userId: page.presenter.nearId
        name: page.presenter.nearName
        clock: page.presenter.nearClock
        toMove: page.presenter.nearToMove && page.presenter.running
        taken: page.presenter.nearTaken
        takenWhite: !page.presenter.whiteBelow
    }

    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: near.bottom; topMargin: 10 }
        spacing: 10
        Tag { objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
        Tag { objectName: "yourTurn"; visible: page.presenter.myTurn; icon: "hand-pointing-right"; tint: Theme.gold; text: page.presenter.inCheck ? "کیش! نوبت شماست" : "نوبت شماست" }
        Button { objectName: "skins"; kind: Button.Ghost; compact: true; icon: "palette"; text: "ظاهر"; onClicked: skins.open = true }
    }

    // The promotion choice: what the pawn becomes.
    Plate {
        objectName: "promotion"
        anchors.centerIn: board
        visible: page.presenter.promoting
        width: 4 * 70 + 40
        height: 130
        colors: [Theme.card]
        borderColor: Theme.line
        thickness: 1
        Label {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 }
            text: "سرباز به چه مهره‌ای تبدیل شود؟"
            bold: true
        }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
            spacing: 10
            Repeater {
                model: ["Q", "R", "B", "N"]
                TapArea {
                    required property string modelData
                    objectName: "upgrade:" + modelData
                    width: 60
                    height: 60
                    onClicked: page.presenter.SetUpgrade(modelData)
                    Rectangle { anchors.fill: parent; radius: 12; color: page.presenter.lightColor }
                    ChessPiece { anchors.fill: parent; anchors.margins: 5; letter: parent.modelData; white: page.presenter.whiteBelow; set: page.pieceSet }
                }
            }
        }
    }

    // The result, with the way into the review.
    Plate {
        objectName: "result"
        anchors.centerIn: board
        visible: page.presenter.result !== "" && !page.presenter.reviewing
        width: 250
        height: (page.presenter.canReview ? 140 : 84) + (page.presenter.resultReason !== "" ? 28 : 0)
        colors: [Theme.card]
        borderColor: Theme.alpha(Theme.gold, 0.5)
        thickness: 1
        Column {
            anchors.centerIn: parent
            spacing: 12
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: page.presenter.result; size: Theme.title; bold: true; color: Theme.goldLight }
            Label { objectName: "reason"; anchors.horizontalCenter: parent.horizontalCenter; visible: text !== ""; text: page.presenter.resultReason; color: Theme.muted }
            Button { objectName: "review"; anchors.horizontalCenter: parent.horizontalCenter; visible: page.presenter.canReview; kind: Button.Secondary; compact: true; icon: "history"; text: "مرور بازی"; onClicked: page.presenter.OpenReview() }
        }
    }

    Plate {
        objectName: "reviewBar"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 }
        visible: page.presenter.reviewing
        width: board.width
        height: 60
        colors: [Theme.card]
        Row {
            anchors.centerIn: parent
            spacing: 12
            Button { objectName: "reviewNext"; kind: Button.Secondary; compact: true; icon: "chevron-right"; text: "بعدی"; onClicked: page.presenter.SetPiece(1) }
            Rectangle {
                width: 110; height: 36; radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: page.presenter.reviewLabelWhite ? "#F5F1E8" : "#22252B"
                // From the right, its number first, as the bar around it reads.
                Label { objectName: "reviewLabel"; anchors.centerIn: parent; text: "\u200F" + page.presenter.reviewLabel; bold: true; color: page.presenter.reviewLabelWhite ? "#1A1A1A" : "#F5F5F5" }
            }
            Button { objectName: "reviewBack"; kind: Button.Secondary; compact: true; icon: "chevron-left"; text: "قبلی"; onClicked: page.presenter.SetPiece(-1) }
            Button { objectName: "reviewClose"; kind: Button.Ghost; compact: true; icon: "close"; onClicked: page.presenter.CloseReview() }
        }
    }

    Sheet {
        id: skins
        objectName: "skinSheet"
        open: false
        title: "ظاهر صفحه"
        onDismissed: open = false
        footer: Button { width: parent.width; objectName: "saveSkin"; text: "ذخیره"; onClicked: { page.presenter.SaveChessSetting(); skins.open = false } }

        Label { width: parent.width; text: "مهره‌ها"; bold: true }
        Grid {
            width: parent.width
            columns: 3
            spacing: 8
            Repeater {
                model: page.presenter.pieceSets
                TapArea {
                    required property var modelData
                    required property int index
                    objectName: "pieceSet:" + index
                    width: (parent.width - 16) / 3
                    height: 64
                    onClicked: page.presenter.ChangePiece(index)
                    Plate { anchors.fill: parent; radius: 12; colors: [parent.index === page.presenter.pieceSet ? Theme.alpha(Theme.gold, 0.35) : Theme.raised] }
                    Row {
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 4 }
                        ChessPiece { width: 34; height: 34; letter: "K"; white: true; set: modelData }
                        ChessPiece { width: 34; height: 34; letter: "N"; white: false; set: modelData }
                    }
                    Label {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 3 }
                        text: parent.modelData.name
                        size: Theme.small
                    }
                }
            }
        }
        Label { width: parent.width; text: "خانه‌های روشن و تیره"; bold: true }
        Repeater {
            model: [true, false]
            Row {
                required property bool modelData
                layoutDirection: Qt.RightToLeft
                spacing: 8
                Repeater {
                    model: page.presenter.grounds
                    TapArea {
                        required property var modelData
                        readonly property bool light: modelData.name.endsWith("_0")
                        readonly property bool chosen: modelData.color === (parent.modelData ? page.presenter.lightColor : page.presenter.darkColor)
                        objectName: (parent.modelData ? "light:" : "dark:") + modelData.name
                        visible: light === parent.modelData
                        width: 52
                        height: 40
                        onClicked: parent.modelData ? page.presenter.ChangeGroundWhite(modelData.name) : page.presenter.ChangeGroundBlack(modelData.name)
                        Rectangle { anchors.fill: parent; radius: 8; color: parent.modelData.color; border.width: parent.chosen ? 3 : 1; border.color: parent.chosen ? Theme.gold : Theme.line }
                    }
                }
            }
        }
    }

    TableBack { table: page.presenter; z: 20 }
}
