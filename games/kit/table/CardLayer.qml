// The cards of a CardMotion, drawn where it says they are. Lay it over the whole table; it takes no touches.
import QtQuick
import Pelmix.Kit

Item {
    id: layer

    required property CardMotion motion

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Repeater {
        model: layer.motion.cards

        PlayingCard {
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
        }
    }
}
