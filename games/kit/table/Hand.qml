// The viewer's cards in overlapping, gently arched rows. The model is a list of HandCard rows (hand_card.h).
import QtQuick
import Pelmix.Ui
import Pelmix.Kit

Item {
    id: hand

    property alias model: cards.model
    property int rows: 2
    property real cardWidth: 70
    // It is the viewer's turn: the playable cards rise and the others darken.
    property bool active: false
    property real rowStep: cardWidth * 0.88
    // The distance between neighbouring cards of a line, the same in every line; by default as much as the width
    // allows, up to 0.8 of a card.
    property real pitch: -1
    // Lines bow gently and their cards lean outwards; flat lines lie straight.
    property bool arched: true
    // A hand as wide as a table turned on its side holds all its cards in one line, unless its lines are kept.
    property bool keepsLines: false
    readonly property real lift: 8
    readonly property real cardHeight: cardWidth * 1.4
    readonly property bool oneLine: !keepsLines && width >= 640 && (cards.count - 1) * cardWidth * 0.62 + cardWidth + 28 <= width
    signal picked(string card)

    implicitHeight: lift + cardHeight + ((oneLine ? 1 : rows) - 1) * rowStep + 18

    Repeater {
        id: cards

        TapArea {
            id: slot

            required property int index
            required property string card
            required property int line
            required property int column
            required property int lineLength
            required property bool playable
            // Glide to a new place when the hand closes up, and only then.
            property real fromCentre: hand.oneLine ? index - (cards.count - 1) / 2 : column - (lineLength - 1) / 2
            property real row: hand.oneLine ? 0 : line
            readonly property int inLine: hand.oneLine ? cards.count : lineLength
            readonly property real step: hand.pitch >= 0 ? hand.pitch : Math.min(hand.cardWidth * 0.8, (hand.width - hand.cardWidth - 28) / Math.max(1, inLine - 1))
            // The arch is as deep at the ends of a long line as of a short one.
            readonly property real arch: hand.arched ? 0.9 * Math.min(1, 9 / Math.max(1, (inLine - 1) * (inLine - 1) / 4)) : 0
            // From 0 in the dealer's hand to 1 in its place.
            property real dealt: 0
            property real raised: hand.active && playable ? hand.lift : 0
            // Where the card lay when it was pressed: a release there plays it, wherever it has glided since.
            property rect pressedAt

            objectName: "card:" + card
            x: (hand.width - width) / 2 + fromCentre * step * dealt
            y: hand.lift + row * hand.rowStep + fromCentre * fromCentre * arch - raised - (1 - dealt) * 220
            z: hand.oneLine ? index : line * 100 + column
            width: face.width
            height: face.height
            rotation: hand.arched ? fromCentre * (hand.oneLine ? 1 : 1.8) * dealt : 0
            opacity: Math.min(1, dealt * 3)
            sound: ""
            onPressed: pressedAt = mapToItem(hand, 0, 0, width, height)
            onReleased: mouse => {
                const at = mapToItem(hand, mouse.x, mouse.y)
                if (at.x >= pressedAt.x && at.x <= pressedAt.x + pressedAt.width && at.y >= pressedAt.y && at.y <= pressedAt.y + pressedAt.height)
                    hand.picked(card)
            }

            Behavior on fromCentre { enabled: slot.dealt === 1; NumberAnimation { duration: Theme.quick; easing.type: Easing.OutCubic } }
            Behavior on row { enabled: slot.dealt === 1; NumberAnimation { duration: Theme.quick; easing.type: Easing.OutCubic } }
            Behavior on raised { NumberAnimation { duration: Theme.quick } }
            SequentialAnimation on dealt {
                PauseAnimation { duration: Math.max(0, slot.index) * 35 }
                NumberAnimation { to: 1; duration: 300; easing.type: Easing.OutCubic }
            }
            PressFeedback { area: slot; target: face }
            PlayingCard { id: face; width: hand.cardWidth; card: slot.card; dimmed: hand.active && !slot.playable }
        }
    }
}
