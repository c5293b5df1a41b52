// A few small cards spread out beside a seat, `perLine` to a line; an empty name is a card's back.
import QtQuick
import Pelmix.Ui
import Pelmix.Kit

Item {
    id: fan

    property var cards: []
    property int perLine: 13
    property real cardWidth: 42
    readonly property real step: cardWidth * 0.4
    readonly property real lineStep: cardWidth * 0.75
    readonly property int columns: Math.min(perLine, cards.length)

    visible: cards.length > 0
    width: cardWidth + (columns - 1) * step
    height: cardWidth * 1.4 + (Math.ceil(cards.length / perLine) - 1) * lineStep

    PopIn { target: fan }
    Repeater {
        model: fan.cards

        PlayingCard {
            required property int index
            required property string modelData
            readonly property real fromCentre: index % fan.perLine - (fan.columns - 1) / 2
            objectName: "card:" + modelData
            x: index % fan.perLine * fan.step
            y: Math.floor(index / fan.perLine) * fan.lineStep + fromCentre * fromCentre * 0.7
            width: fan.cardWidth
            rotation: fromCentre * 4
            card: modelData
        }
    }
}
