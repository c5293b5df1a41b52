// The Pasur table: the opponent and his face-down cards above, the table's cards in rows of four in the middle, the
// viewer's four slots below, surs beside each side, and the score sheet after a round.
import QtQuick
import QtQuick.Layouts
import Pelmix.Ui
import Pelmix.Kit
import Pelmix.Pasur

TablePage {
    id: page

    required property PasurTable presenter
    readonly property real cardWidth: Math.min(64, (width - 60) / 4.6)

    Tag {
        objectName: "round"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        tint: Theme.goldLight
        text: page.presenter.round
    }

    component Side: RowLayout {
        id: side
        property int place
        objectName: "side" + place
        property string userId
        property string name
        property int score
        property int sours
        spacing: 10
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Seat {
            objectName: "seat" + side.place
            NoticeClear {}
            userId: side.userId
            name: side.name
            teamColor: side.place === 0 ? Theme.turquoise : Theme.danger
            onTurn: page.presenter.turnPlace === side.place
            turn: page.presenter.turn
            turnSeconds: page.presenter.turnSeconds
            turnEnding: page.presenter.turnEnding
            turnSecondsLeft: page.presenter.turnSecondsLeft
        }
        ColumnLayout {
            spacing: 4
            Label { objectName: "score"; text: "امتیاز: " + side.score; digits: true; bold: true }
            Row {
                objectName: "sours"
                spacing: -8
                Repeater {
                    model: side.sours
                    Rectangle {
                        objectName: "sour"
                        width: 26; height: 26; radius: 13
                        color: Theme.gold
                        border.color: Theme.goldDeep
                        Label { anchors.centerIn: parent; text: "سور"; size: 9; bold: true; color: Theme.inkOnGold }
                    }
                }
            }
        }
    }

    Side {
        id: top
        anchors { top: parent.top; topMargin: page.barHeight + 6; right: parent.right; rightMargin: 16 }
        place: 1
        userId: page.presenter.opponentId
        name: page.presenter.opponentName
        score: page.presenter.opponentScore
        sours: page.presenter.opponentSours
    }
    CardSpot { motion: page.presenter.motion; over: flying; name: "hand:rival"; width: page.cardWidth * 0.8; tilt: 180; anchors { top: top.bottom; topMargin: 8; horizontalCenter: parent.horizontalCenter } }
    Row {
        objectName: "opponentHand"
        anchors { top: top.bottom; topMargin: 8; horizontalCenter: parent.horizontalCenter }
        spacing: -page.cardWidth * 0.45
        Repeater {
            model: Math.min(page.presenter.opponentCards, page.presenter.rivalArrived)
            PlayingCard { width: page.cardWidth * 0.8; rotation: 180 }
        }
    }

    // The app's timed notices (the card that a lapse played) stand in the band of the rival's hand, whose backs tell
    // nothing, between his side and the table.
    NoticeSpot { anchors { top: top.bottom; topMargin: 4; left: parent.left; right: parent.right } height: page.cardWidth * 1.25 + 8 }
    Item {
        id: table
        anchors { top: top.bottom; topMargin: page.cardWidth * 1.25 + 16; bottom: bottom.top; bottomMargin: 8; left: parent.left; right: parent.right }

        Felt { anchors { fill: parent; margins: 12 } }
        // Rows of four from a fixed place, the first row above the middle, so that a card keeps its place as others
        // come and go.
        Grid {
            id: middle
            objectName: "middle"
            x: (table.width - 4 * page.cardWidth - 3 * spacing) / 2
            y: Math.max(14, table.height / 2 - page.cardWidth * 1.4 - spacing / 2)
            columns: 4
            spacing: 8
            Repeater {
                model: page.presenter.middle
                Item {
                    id: cell
                    required property string modelData
                    required property int index
                    readonly property bool taken: modelData.startsWith("!")
                    readonly property string name: taken ? modelData.substring(1) : modelData
                    objectName: "card:" + name
                    width: page.cardWidth
                    height: width * 1.4
                    CardSpot { motion: page.presenter.motion; over: flying; name: "middle:" + cell.index; width: parent.width; anchors.centerIn: parent }
                    PlayingCard { id: card; width: parent.width; card: cell.name; visible: cell.index < page.presenter.middleShown }
                    Rectangle {
                        objectName: "green"
                        anchors.fill: parent
                        visible: cell.taken
                        radius: 6
                        color: "#5548cf82"
                        border.color: Theme.success
                        border.width: 3
                    }
                }
            }
        }
        // Where the deck stands while dealing, and where a card that takes lands before it leaves with its catch.
        PlayingCard {
            objectName: "deck"
            width: page.cardWidth
            // Turned on its side, it is as wide as a card is tall: out of play it leaves the window whole.
            x: page.presenter.dealing ? 4 - width / 2 : -(width + height) / 2 - 8
            anchors.verticalCenter: parent.verticalCenter
            rotation: 90
            Behavior on x { NumberAnimation { duration: Theme.quick } }
        }
        CardSpot { motion: page.presenter.motion; over: flying; name: "deck"; width: page.cardWidth; x: 4 - width / 2; anchors.verticalCenter: parent.verticalCenter }
        CardSpot { motion: page.presenter.motion; over: flying; name: "played"; width: page.cardWidth; tilt: 8; anchors.horizontalCenter: parent.horizontalCenter; y: middle.y + height * 0.75 }
    }

    Side {
        id: bottom
        anchors { bottom: hand.top; bottomMargin: 6; left: parent.left; leftMargin: 16 }
        place: 0
        userId: page.presenter.myId
        name: page.presenter.myName
        score: page.presenter.myScore
        sours: page.presenter.mySours
    }
    CardSpot { motion: page.presenter.motion; over: flying; name: "hand:me"; width: page.cardWidth; anchors { horizontalCenter: hand.horizontalCenter; verticalCenter: hand.verticalCenter } }
    Row {
        id: hand
        objectName: "hand"
        anchors { bottom: parent.bottom; bottomMargin: 14; horizontalCenter: parent.horizontalCenter }
        spacing: 10
        height: page.presenter.isSpectator ? 40 : page.cardWidth * 1.4 + 8
        Repeater {
            model: page.presenter.isSpectator ? [] : page.presenter.hand
            Item {
                id: slot
                required property string modelData
                required property int index
                objectName: modelData ? "slot:" + modelData : "slot" + index
                width: page.cardWidth
                height: width * 1.4
                readonly property bool playable: page.presenter.myTurn && modelData !== ""
                opacity: modelData && index < page.presenter.handArrived ? 1 : 0
                // In his turn every card he holds stands raised with a gold edge: any of them may be played.
                y: playable ? -14 : 0
                Behavior on y { NumberAnimation { duration: Theme.quick } }
                Rectangle {
                    objectName: "raised"
                    visible: slot.playable
                    anchors { fill: parent; margins: -3 }
                    radius: 8
                    color: Theme.alpha(Theme.gold, 0.35)
                    border.color: Theme.gold
                    border.width: 2
                }
                PlayingCard { width: parent.width; card: slot.modelData }
                TapArea { anchors.fill: parent; enabled: slot.modelData !== ""; onClicked: page.presenter.PlaySlot(slot.index) }
            }
        }
        Tag { objectName: "watching"; visible: page.presenter.isSpectator; icon: "eye"; text: "در حال تماشای بازی" }
    }

    // Dealt, played and taken cards on their way: over the table and the hands, under the score sheet.
    Item {
        id: flying
        objectName: "flying"
        anchors.fill: parent
        LayoutMirroring.enabled: false
        Repeater {
            model: page.presenter.motion.cards
            PlayingCard {
                id: moving
                required property string key
                required property string face
                required property real centreX
                required property real centreY
                required property real angle
                required property real cardWidth
                required property real fade
                required property int order
                objectName: "flying:" + key
                width: cardWidth
                x: centreX - width / 2
                y: centreY - height / 2
                z: order
                rotation: angle
                opacity: fade
                visible: fade > 0
                card: face
                Rectangle {
                    objectName: "green"
                    anchors.fill: parent
                    visible: page.presenter.taking && moving.key.startsWith("taking:")
                    radius: 6
                    color: "#5548cf82"
                    border.color: Theme.success
                    border.width: 3
                }
            }
        }
    }

    // The round's score sheet over a scrim. The presenter says when it shows, fades and goes; the view only plays the
    // fades, and a press anywhere on it is the presenter's to judge.
    Rectangle {
        id: cover
        objectName: "sheetCover"
        anchors.fill: parent
        visible: page.presenter.sheetShown
        color: Theme.scrim
        readonly property int showings: page.presenter.sheetShowings
        readonly property int fadeOuts: page.presenter.sheetFadeOuts
        onShowingsChanged: fade.play(0, 1, page.presenter.sheetFadeInSeconds)
        // Again at each tap until it goes, from where it stands.
        onFadeOutsChanged: fade.play(cover.opacity, 0, page.presenter.sheetFadeOutSeconds)
        CanvasGroupFade { id: fade; target: cover }
        MouseArea { anchors.fill: parent; onPressed: page.presenter.TapSheet() }

        Rectangle {
            objectName: "sheet"
            // Laid out by the result's text, not by its visibility, which changes with the cover's.
            readonly property bool hasResult: page.presenter.result !== ""
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 360)
            height: sheetColumns.implicitHeight + 32 + (hasResult ? result.height + 12 : 0)
            radius: Theme.radius
            color: Theme.card
            border.color: Theme.line

            // The game's result, on the last round's sheet from its first frame.
            Label {
                id: result
                objectName: "result"
                visible: parent.hasResult
                anchors { top: parent.top; topMargin: 16; horizontalCenter: parent.horizontalCenter }
                text: page.presenter.result
                digits: true
                bold: true
                size: Theme.title
                color: Theme.goldLight
            }
            RowLayout {
                id: sheetColumns
                anchors { fill: parent; margins: 16; topMargin: 16 + (parent.hasResult ? result.height + 12 : 0) }
                spacing: 14
                LayoutMirroring.enabled: true
                LayoutMirroring.childrenInherit: true
                // The two columns are made once and only their texts change: a model rebuilt at every change of the
                // table would free them under the hidden layout, which still counts them when it is shown again.
                Repeater {
                    model: 2
                    ColumnLayout {
                        id: column
                        required property int index
                        readonly property bool mine: index === 0
                        objectName: "column" + index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        spacing: 8
                        Label { Layout.fillWidth: true; text: column.mine ? page.presenter.myName : page.presenter.opponentName; bold: true; color: column.mine ? Theme.turquoise : Theme.danger }
                        Label { objectName: "text"; Layout.fillWidth: true; text: column.mine ? page.presenter.mySheet : page.presenter.opponentSheet; wrap: true; size: Theme.small }
                    }
                }
            }
        }
    }

    TableBack { table: page.presenter }
}
