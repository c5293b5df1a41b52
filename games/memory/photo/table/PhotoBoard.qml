// The photo-pairs table: the opponent's pairs and clock above, the cards, the player's own below.
import QtQuick
import Pelmix.Ui
import Pelmix.Client
import Pelmix.Kit
import Pelmix.Photo

TablePage {
    id: page

    required property PhotoTable presenter

    function persian(number) {
        return String(number).replace(/[0-9]/g, d => String.fromCharCode(0x06F0 + Number(d)))
    }

    // A player: picture, name, pairs found and his clock, which runs only in his turn.
    component Strip: Item {
        id: strip
        property string userId
        property string name
        property int pairs
        property real clock
        property bool toMove
        width: page.width - 24
        height: 74
        SeatAvatar { id: avatar; x: parent.width - width; y: 2; userId: strip.userId; name: strip.name; size: 46; ring: strip.toMove ? Theme.gold : Theme.line }
        Label { anchors { right: avatar.left; rightMargin: 10; top: avatar.top; topMargin: 12 } text: strip.name; bold: true }
        Plate {
            y: 4
            width: 88
            height: 40
            radius: 12
            colors: [strip.toMove ? Theme.gold : Theme.raised]
            Label { objectName: "pairs"; anchors.centerIn: parent; text: page.persian(strip.pairs) + " جفت"; bold: true; color: strip.toMove ? Theme.inkOnGold : Theme.text }
        }
        ProgressBar {
            id: bar
            objectName: "clock"
            anchors { left: parent.left; right: seconds.left; rightMargin: 8; bottom: parent.bottom; bottomMargin: 8 }
            implicitHeight: 8
            tint: value < 0.2 ? Theme.danger : (strip.toMove ? Theme.gold : Theme.turquoise)
            function sync() {
                countdown.stop()
                value = page.presenter.wholeClock > 0 ? strip.clock / page.presenter.wholeClock : 0
                countdown.duration = Math.max(0, strip.clock * 1000)
                if (strip.toMove && strip.clock > 0)
                    countdown.start()
            }
            Connections { target: page.presenter; function onStateCountChanged() { bar.sync() } }
            Component.onCompleted: sync()
            NumberAnimation { id: countdown; target: bar; property: "value"; to: 0 }
        }
        Label {
            id: seconds
            objectName: "seconds"
            anchors { right: parent.right; verticalCenter: bar.verticalCenter }
            width: 40
            horizontalAlignment: Text.AlignHCenter
            text: page.persian(Math.ceil(bar.value * page.presenter.wholeClock))
            color: strip.toMove ? Theme.gold : Theme.text
        }
    }

    Strip {
        id: far
        objectName: "far"
        NoticeClear {}
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.barHeight + 4
        userId: page.presenter.farId
        name: page.presenter.farName
        pairs: page.presenter.farPairs
        clock: page.presenter.farClock
        toMove: page.presenter.farToMove
    }

    // One line between the opponent and the cards: the word on the turn's two cards, or that he watches.
    Item {
        id: notice
        anchors { top: far.bottom; left: parent.left; right: parent.right }
        height: 34
        Tag {
            objectName: "feedback"
            anchors.centerIn: parent
            visible: page.presenter.feedback !== ""
            tint: page.presenter.feedback === "match" ? Theme.turquoise : Theme.danger
            text: page.presenter.feedback === "match" ? "جفت شد!" : "جفت نشد"
        }
        Tag {
            objectName: "watching"
            anchors.centerIn: parent
            visible: page.presenter.isSpectator && page.presenter.feedback === ""
            icon: "eye"
            text: "در حال تماشای بازی"
        }
    }

    // The viewer's turn is told beside his own strip, not under the opponent's.
    Item {
        id: ownNotice
        anchors { bottom: near.top; left: parent.left; right: parent.right }
        height: 34
        Tag {
            objectName: "yourTurn"
            anchors.centerIn: parent
            visible: page.presenter.myTurn && page.presenter.feedback === ""
            icon: "hand-pointing-right"
            tint: Theme.gold
            text: "نوبت شماست: دو کارت را برگردانید"
        }
    }

    Item {
        id: area
        anchors { top: notice.bottom; bottom: ownNotice.top; left: parent.left; right: parent.right; margins: 10 }
        readonly property int columns: page.presenter.columns
        readonly property int rows: Math.max(1, Math.ceil(page.presenter.cards.count / columns))
        readonly property real gap: 6
        readonly property real cell: Math.min((width - gap * (columns - 1)) / columns, (height - gap * (rows - 1)) / rows)

        Grid {
            id: grid
            objectName: "grid"
            anchors.centerIn: parent
            columns: area.columns
            spacing: area.gap
            LayoutMirroring.enabled: false
            Repeater {
                model: page.presenter.cards
                TapArea {
                    required property int cardIndex
                    required property string picture
                    required property bool found
                    objectName: "card:" + cardIndex
                    width: area.cell
                    height: area.cell
                    sound: ""
                    onClicked: page.presenter.Tap(cardIndex)
                    Picture {
                        id: face
                        anchors.fill: parent
                        source: parent.picture !== "" ? "art/" + parent.picture + ".svg" : "art/card-back.svg"
                        opacity: parent.found ? 0.55 : 1
                        transform: Scale { id: flip; origin.x: face.width / 2; xScale: 1 }
                    }
                    onPictureChanged: turn.restart()
                    SequentialAnimation {
                        id: turn
                        NumberAnimation { target: flip; property: "xScale"; from: 0.1; to: 1; duration: 160; easing.type: Easing.OutCubic }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: width * 0.12
                        color: "transparent"
                        border.width: 3
                        border.color: page.presenter.feedback === "match" ? Theme.turquoise : Theme.danger
                        visible: parent.picture !== "" && !parent.found && page.presenter.feedback !== ""
                    }
                }
            }
        }
    }

    Strip {
        id: near
        objectName: "near"
        NoticeClear {}
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 10 }
        userId: page.presenter.nearId
        name: page.presenter.nearName
        pairs: page.presenter.nearPairs
        clock: page.presenter.nearClock
        toMove: page.presenter.nearToMove
    }
    TableBack { table: page.presenter }
}
