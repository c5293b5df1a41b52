// The two-player Hokm table: the rival and his tricks on top, the two played cards on the felt, the viewer's tricks
// and hand below, and the trump, discard and draw choices over the felt when they are his to make.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Hokm2

TablePage {
    id: page

    required property Hokm2Table presenter
    readonly property var suitWords: ({ P: "pik", D: "del", K: "khesht", G: "geshniz" })
    readonly property var trumpNames: ({ P: "پیک", D: "دل", K: "خشت", G: "گشنیز", S: "سرس", AS: "آس سرس", N: "نرس", AN: "آس نرس" })

    // One marker for each trick taken, of the seven that win the hand.
    // Over the card of the pair that was let go.
    component Cross: Rectangle {
        objectName: "cross"
        anchors.fill: parent
        radius: 6
        color: Theme.alpha(Theme.ground, 0.55)
        Icon { anchors.centerIn: parent; name: "close"; size: 44; color: Theme.danger }
    }
    // A swept trick flies to its marker, "marker:me:2" or "marker:rival:0".
    component Tricks: Row {
        id: tricks
        property int taken: 0
        property color tint: Theme.gold
        property string side
        spacing: 3
        LayoutMirroring.enabled: true
        Repeater {
            model: Math.max(7, tricks.taken)
            Rectangle {
                id: marker
                required property int index
                objectName: index < tricks.taken ? "marker" : ""
                width: 12
                height: 17
                radius: 3
                color: index < tricks.taken ? tricks.tint : Theme.raised
                border.color: Theme.line
                CardSpot { anchors.fill: parent; motion: page.presenter.motion; over: flying; name: "marker:" + tricks.side + ":" + marker.index }
            }
        }
    }
    // A player's strip, read from the right: portrait, name and tricks, and the game points at the far left.
    component Side: Card {
        id: side
        property string userId
        property string name
        // Whose picture it is: the player's own name, where the strip calls him «شما».
        property string avatarName: name
        property int points: 0
        property int tricks: 0
        property bool onTurn: false
        // The clock of his move or choice runs.
        property bool timed: false
        property color tint: Theme.gold
        property string side
        height: 64
        // Solid: a card flying to or from the hand passes behind the name, never shows through it.
        color: Theme.ground
        border.color: onTurn ? Theme.gold : Theme.alpha(tint, 0.5)

        SeatAvatar { id: avatar; objectName: "avatar"; x: parent.width - width - 8; anchors.verticalCenter: parent.verticalCenter; size: 46; userId: side.userId; name: side.avatarName; ring: side.onTurn ? Theme.gold : side.tint }
        Label { objectName: "name"; x: pointsLabel.width + 28; y: 9; width: avatar.x - x - 8; text: side.name; bold: true; elide: Text.ElideLeft; horizontalAlignment: Text.AlignRight }
        Tricks { x: avatar.x - width - 8; y: 36; taken: side.tricks; tint: side.tint; side: side.side }
        Score { id: pointsLabel; objectName: "points"; x: 16; width: Math.max(implicitWidth, 20); anchors.verticalCenter: parent.verticalCenter; value: side.points; size: Theme.display; color: side.tint }
        TurnBar {
            objectName: "turnBar"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 }
            width: parent.width - 32
            visible: side.timed
            turn: page.presenter.turn
            seconds: page.presenter.turnSeconds
            secondsLeft: page.presenter.turnSecondsLeft
            pulsing: page.presenter.turnEnding
        }
    }

    Side {
        id: rival
        objectName: "rival"
        NoticeClear {}
        x: 10
        y: page.barHeight
        width: parent.width - 20
        userId: page.presenter.rivalId
        name: page.presenter.rivalName
        points: page.presenter.rivalPoints
        tricks: page.presenter.rivalTricks
        onTurn: page.presenter.rivalTurn
        timed: page.presenter.rivalTurn && page.presenter.turnSeconds > 0 && !page.presenter.turnIsMine
        tint: Theme.info
        side: "rival"
    }
    Fan {
        id: rivalHand
        objectName: "rivalHand"
        anchors { horizontalCenter: parent.horizontalCenter; top: rival.bottom; topMargin: 6 }
        perLine: 13
        cards: Array(page.presenter.rivalCards).fill("")
    }
    CardSpot { motion: page.presenter.motion; over: flying; name: "hand:rival"; width: 42; anchors { horizontalCenter: parent.horizontalCenter; top: rival.bottom; topMargin: 6 } }

    // The app's timed notices (what a lapse chose) stand next to, and clear of, the rival's side and hand, above the table.
    NoticeSpot { width: page.width; y: rival.y; height: rivalHand.y + rivalHand.height - y }
    Item {
        id: table
        anchors { top: rival.bottom; topMargin: 70; bottom: mine.top; bottomMargin: 8; left: parent.left; right: parent.right }

        Felt { anchors { fill: parent; margins: 14 } }
        // In the corner opposite the hokm, clear of the trick; the draw's panel, wider than the trick, covers it.
        Tag { objectName: "target"; visible: !page.presenter.drawing; anchors { left: parent.left; leftMargin: 46; top: parent.top; topMargin: 34 } tint: Theme.goldLight; text: "تا " + page.presenter.target + " امتیاز" }
        Rectangle {
            objectName: "trump"
            anchors { right: parent.right; rightMargin: 26; top: parent.top; topMargin: 22 }
            width: 58
            height: 58
            radius: 15
            color: page.presenter.hokm ? Theme.text : Theme.raised
            border { color: page.presenter.hokm ? Theme.gold : Theme.line; width: 2 }
            SuitIcon { x: 14; y: 5; size: 30; suit: page.suitWords[page.presenter.hokm] ?? "" }
            Icon { x: 14; y: 5; size: 30; visible: !(page.presenter.hokm in page.suitWords); name: page.presenter.hokm ? "sort-variant" : "help"; color: page.presenter.hokm ? Theme.header : Theme.faint }
            Label { y: 36; width: parent.width; centered: true; text: page.trumpNames[page.presenter.hokm] ?? "حکم"; size: Theme.caption; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9; bold: true; color: page.presenter.hokm ? Theme.ground : Theme.muted }
        }
        CardSpot { motion: page.presenter.motion; over: flying; name: "deck"; width: 52; tilt: 90; anchors.centerIn: parent }
        CardSpot { motion: page.presenter.motion; over: flying; name: "trick:rival"; width: 70; tilt: -6; x: table.width / 2 - width + 6; y: table.height / 2 - height + 14 }
        CardSpot { motion: page.presenter.motion; over: flying; name: "trick:me"; width: 70; tilt: 5; x: table.width / 2 - 6; y: table.height / 2 - 14 }
        // Under the notices and panels, over the felt; cards fly beyond it to the seats and markers.
        CardLayer { id: flying; objectName: "flying"; anchors.fill: parent; motion: page.presenter.motion }

        Card {
            objectName: "banner"
            anchors.centerIn: parent
            visible: page.presenter.banner !== "" || page.presenter.waiting !== ""
            width: 220
            height: 64
            radius: 16
            border.color: Theme.gold
            Label { anchors.centerIn: parent; width: parent.width - 20; text: page.presenter.banner || page.presenter.waiting; centered: true; wrap: true; bold: true; color: Theme.goldLight }
        }
        Tag {
            objectName: "discardHint"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
            visible: page.presenter.discarding
            tint: Theme.goldLight
            text: "دو برگ را برای سوزاندن انتخاب کنید"
        }

        Card {
            id: trumpPanel
            objectName: "trumpPanel"
            anchors.centerIn: parent
            visible: page.presenter.choosingTrump
            width: 250
            height: trumpColumn.height + 24
            radius: 18
            border.color: Theme.gold
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            PopIn { target: trumpPanel }
            Column {
                id: trumpColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 6
                Label { width: parent.width; centered: true; bold: true; color: Theme.gold; text: "حکم را انتخاب کنید" }
                TurnBar { objectName: "trumpTime"; width: parent.width; turn: page.presenter.turn; seconds: page.presenter.turnSeconds; secondsLeft: page.presenter.turnSecondsLeft; pulsing: page.presenter.turnEnding }
                Row {
                    spacing: 4
                    Repeater {
                        model: ["P", "D", "K", "G"]
                        TapArea {
                            id: suit
                            required property string modelData
                            objectName: modelData
                            width: 53
                            height: 68
                            onClicked: page.presenter.ChooseTrump(modelData)
                            PressFeedback { area: suit }
                            Rectangle { anchors.fill: parent; radius: 10; color: Theme.text }
                            SuitIcon { anchors.horizontalCenter: parent.horizontalCenter; y: 8; size: 32; suit: page.suitWords[suit.modelData] }
                            Label { anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 6 } text: page.trumpNames[suit.modelData]; size: Theme.caption; bold: true; centered: true; color: Theme.ground }
                        }
                    }
                }
                Grid {
                    visible: page.presenter.noTrumps
                    columns: 2
                    spacing: 4
                    Repeater {
                        model: ["S", "N", "AS", "AN"]
                        Button {
                            required property string modelData
                            objectName: modelData
                            width: (trumpColumn.width - 4) / 2
                            compact: true
                            kind: Button.Secondary
                            text: page.trumpNames[modelData]
                            onClicked: page.presenter.ChooseTrump(modelData)
                        }
                    }
                }
            }
        }

        Card {
            id: drawPanel
            objectName: "drawPanel"
            anchors.centerIn: parent
            visible: page.presenter.drawing
            width: 250
            height: 244
            radius: 18
            border.color: Theme.gold
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            PopIn { target: drawPanel }
            Label { y: 12; width: parent.width; centered: true; bold: true; color: Theme.gold; text: "این برگ را می‌خواهید؟" }
            TurnBar { objectName: "drawTime"; x: 24; y: 38; width: parent.width - 48; turn: page.presenter.turn; seconds: page.presenter.turnSeconds; secondsLeft: page.presenter.turnSecondsLeft; pulsing: page.presenter.turnEnding }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 50
                spacing: 18
                PlayingCard { objectName: "offered"; width: 76; card: page.presenter.offered; Cross { visible: page.presenter.choice === 2 } }
                PlayingCard { objectName: "hidden"; width: 76; card: page.presenter.hidden; Cross { visible: page.presenter.choice === 1 } }
            }
            Row {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
                spacing: 8
                Button { objectName: "keep"; width: 108; compact: true; enabled: page.presenter.choice === 0; text: "برمی‌دارم"; onClicked: page.presenter.Decide(true) }
                Button { objectName: "refuse"; width: 108; compact: true; enabled: page.presenter.choice === 0; kind: Button.Secondary; text: "برگ بعدی"; onClicked: page.presenter.Decide(false) }
            }
        }
    }

    Side {
        id: mine
        objectName: "mine"
        NoticeClear {}
        // Over the hand, so that a card that comes into it, dealt or drawn, rises from behind the strip.
        z: 1
        anchors { bottom: hand.top; bottomMargin: 4 }
        x: 10
        width: parent.width - 20
        userId: page.presenter.myId
        name: page.presenter.isSpectator ? page.presenter.myName : "شما"
        avatarName: page.presenter.myName
        points: page.presenter.myPoints
        tricks: page.presenter.myTricks
        onTurn: page.presenter.myTurn
        timed: page.presenter.turnIsMine
        tint: Theme.turquoise
        side: "me"
    }
    CardSpot { motion: page.presenter.motion; over: flying; name: "hand:me"; width: hand.cardWidth; anchors { horizontalCenter: hand.horizontalCenter; bottom: hand.bottom; bottomMargin: 20 } }
    Hand {
        id: hand
        objectName: "hand"
        anchors.bottom: parent.bottom
        width: parent.width
        height: page.presenter.isSpectator ? 96 : implicitHeight
        cardWidth: Math.min(68, (parent.width - 40) / 5.4)
        model: page.presenter.hand
        active: page.presenter.myTurn || page.presenter.discarding
        onPicked: card => page.presenter.PickCard(card)

        Column {
            anchors.centerIn: parent
            visible: page.presenter.isSpectator
            spacing: 6
            Tag { objectName: "watching"; anchors.horizontalCenter: parent.horizontalCenter; icon: "eye"; text: "در حال تماشای بازی" }
            // Each line reads from the right, a player's name in Latin letters first on it or not.
            Label { objectName: "spectatorInfo"; anchors.horizontalCenter: parent.horizontalCenter; text: page.presenter.spectatorInfo.split("\n").map(line => "\u200f" + line).join("\n"); centered: true; size: Theme.small; color: Theme.muted }
        }
    }

    TableNotice { table: page.presenter; anchors { horizontalCenter: parent.horizontalCenter; bottom: mine.top; bottomMargin: 6 } }
    TableBack { table: page.presenter }
}
