// The dominoes table: the opponent's face-down tiles above, the line of play on the felt, the player's hand below.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Dominoes

TablePage {
    id: page

    required property DominoesTable presenter

    component Strip: Item {
        id: strip
        property string userId
        property string name
        property string score
        property string popup
        property bool toMove
        width: page.width - 24
        height: 56
        SeatAvatar { id: avatar; anchors.verticalCenter: parent.verticalCenter; x: parent.width - width; userId: strip.userId; name: strip.name; size: 46; ring: strip.toMove ? Theme.gold : Theme.line }
        Label { anchors { right: avatar.left; rightMargin: 10; verticalCenter: parent.verticalCenter } text: strip.name; bold: true }
        Plate {
            id: scorePlate
            objectName: "score"
            anchors.verticalCenter: parent.verticalCenter
            width: 76
            height: 40
            radius: 12
            colors: [strip.toMove ? Theme.gold : Theme.raised]
            Score { anchors.centerIn: parent; value: strip.score; size: Theme.title; color: strip.toMove ? Theme.inkOnGold : Theme.text }
        }
        // It rises while it is up and fades out over its last two seconds.
        Tag {
            id: popup
            objectName: "popup"
            property real rise: 0
            anchors { left: scorePlate.right; leftMargin: 8; verticalCenter: parent.verticalCenter; verticalCenterOffset: -rise }
            visible: strip.popup !== ""
            tint: Theme.gold
            text: strip.popup
            onVisibleChanged: if (visible) { rise = 0; opacity = 1; riseUp.restart() }
            SequentialAnimation {
                id: riseUp
                running: false
                ParallelAnimation {
                    NumberAnimation { target: popup; property: "rise"; to: 30; duration: 3000 }
                    SequentialAnimation {
                        PauseAnimation { duration: 1000 }
                        NumberAnimation { target: popup; property: "opacity"; to: 0; duration: 2000 }
                    }
                }
            }
        }
    }

    // The app's timed notices (what a lapse played) stand next to, and clear of, the far player's strip and tiles, above the board.
    NoticeSpot {
        id: aboveBoard
        width: page.width
        y: page.barHeight
        height: opponent.y + opponent.height - y
    }
    Strip {
        id: far
        objectName: "far"
        NoticeClear {}
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 4
        userId: page.presenter.farId
        name: page.presenter.farName
        score: page.presenter.otherClientScore
        popup: page.presenter.otherClientAdditionalScore
        toMove: !page.presenter.nearToMove && page.presenter.farId !== ""
    }
    Flow {
        id: opponent
        objectName: "opponent"
        NoticeClear {}
        anchors { horizontalCenter: parent.horizontalCenter; top: far.bottom; topMargin: 6 }
        width: Math.min(page.width - 24, page.presenter.opponentTiles * 30)
        spacing: 4
        Repeater {
            model: page.presenter.opponentTiles
            DominoTile {
                required property int index
                width: 26
                height: 46
                across: false
                faceDown: true
                // The opponent's tiles come down into his row after the player's own.
                transform: Translate { id: drop }
                Component.onCompleted: comeDown.start()
                SequentialAnimation {
                    id: comeDown
                    PropertyAction { target: drop; property: "y"; value: -60 }
                    PauseAnimation { duration: Math.max(0, Math.min(index, 13)) * 100 }
                    NumberAnimation { target: drop; property: "y"; to: 0; duration: 220; easing.type: Easing.OutCubic }
                }
            }
        }
    }

    Item {
        id: table
        anchors { top: opponent.bottom; topMargin: 10; bottom: near.top; bottomMargin: 10; left: parent.left; right: parent.right }
        Felt { objectName: "felt"; anchors.fill: parent; anchors.margins: 8 }
        // The line in world units: x within about ±2.6 of the middle, y within about 2.6 of the first tile. It lies on
        // the green inside the rim, with room to spare for the felt's rounded corners where a row turns.
        Item {
            id: line
            objectName: "line"
            anchors.fill: parent
            anchors.margins: 18
            LayoutMirroring.enabled: false
            readonly property real unit: Math.min(width / 5.9, height / 5.6)
            readonly property real middleY: 0.642

            Repeater {
                model: page.presenter.line
                DominoTile {
                    required property string kind
                    required property real atX
                    required property real atY
                    required property real angle
                    required property int depth
                    objectName: "laid:" + kind
                    width: line.unit * 0.42
                    height: line.unit * 0.84
                    x: line.width / 2 + atX * line.unit - width / 2
                    y: line.height / 2 - (atY - line.middleY) * line.unit - height / 2
                    z: depth
                    // The world turns counter-clockwise, the screen clockwise.
                    rotation: -angle
                    across: false
                    // Upright, a tile shows its first digit below.
                    first: kind.charAt(1)
                    second: kind.charAt(0)
                }
            }
            // Where a tile that fits both ends would lie at each: a tap on one lays it there.
            Repeater {
                model: page.presenter.choices
                TapArea {
                    required property var modelData
                    objectName: "end:" + modelData.side
                    width: line.unit * 0.42
                    height: line.unit * 0.84
                    x: line.width / 2 + modelData.worldX * line.unit - width / 2
                    y: line.height / 2 - (modelData.worldY - line.middleY) * line.unit - height / 2
                    z: 1000
                    rotation: -modelData.angle
                    onClicked: page.presenter.ChooseEnd(modelData.side)
                    DominoTile {
                        anchors.fill: parent
                        opacity: 0.6
                        across: false
                        first: parent.modelData.topPips
                        second: parent.modelData.bottomPips
                    }
                    Rectangle { anchors.fill: parent; anchors.margins: -3; radius: 6; color: "transparent"; border.width: 3; border.color: Theme.gold }
                }
            }
        }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 30 }
            spacing: 8
            Tag { objectName: "boneyard"; visible: page.presenter.hasBoneyard; icon: "cards"; text: "بانک: " + page.presenter.boneyard }
            Tag { objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
        }
        Tag {
            objectName: "chooseEnd"
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 18 }
            visible: page.presenter.choosing !== ""
            icon: "hand-pointing-right"
            tint: Theme.gold
            text: "این مهره را کدام سر بگذارید؟"
        }
    }

    Strip {
        id: near
        objectName: "near"
        NoticeClear {}
        anchors { horizontalCenter: parent.horizontalCenter; bottom: hand.top; bottomMargin: 6 }
        userId: page.presenter.nearId
        name: page.presenter.nearName
        score: page.presenter.thisClientScore
        popup: page.presenter.thisClientAdditionalScore
        toMove: page.presenter.nearToMove
    }
    TurnBar {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: near.top }
        width: page.width - 40
        visible: page.presenter.nearToMove
        turn: page.presenter.turn
        seconds: page.presenter.turnSeconds
        pulsing: page.presenter.turnEnding
        secondsLeft: page.presenter.turnSecondsLeft
    }
    Flow {
        id: hand
        objectName: "hand"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 }
        // Eight tiles or more are drawn smaller, ten to a row, each row centred.
        readonly property real factor: page.presenter.hand.count >= 8 ? 0.7 : 1
        readonly property real tileWidth: 46 * factor
        width: Math.min(page.width - 24, Math.max(1, Math.min(10, page.presenter.hand.count)) * (tileWidth + spacing) - spacing)
        spacing: 6
        LayoutMirroring.enabled: false
        Repeater {
            model: page.presenter.hand
            TapArea {
                required property string tileName
                required property bool playable
                objectName: "tile:" + tileName
                width: hand.tileWidth
                height: 80 * hand.factor
                sound: ""
                onClicked: page.presenter.TapTile(tileName)
                // A dealt or drawn tile rises into its place, a deal's tiles one after another.
                required property int index
                transform: Translate { id: lift }
                Component.onCompleted: arrive.start()
                SequentialAnimation {
                    id: arrive
                    PropertyAction { target: lift; property: "y"; value: 90 }
                    PauseAnimation { duration: Math.max(0, Math.min(index, 13)) * 100 }
                    NumberAnimation { target: lift; property: "y"; to: 0; duration: 220; easing.type: Easing.OutCubic }
                }
                DominoTile {
                    anchors.fill: parent
                    across: false
                    faceDown: parent.tileName === "back"
                    dimmed: !parent.playable
                    // Upright, a tile shows its first digit below, as on the line.
                    first: parent.tileName.charAt(1)
                    second: parent.tileName.charAt(0)
                }
            }
        }
    }

    TableBack { table: page.presenter; z: 20 }
}
