// A player's face-down cards fanned round a seat: `count` backs on a circle of `radius` about the item's own place,
// the outer ones `spread` degrees either side of the middle, which points at `angle` (0 up, 90 to the left, 180 down,
// -90 to the right, turning against the clock). A single card lies straight on that angle.
import QtQuick
import Pelmix.Kit

Item {
    id: fan

    property int count: 0
    property real spread: 24
    property real angle: 0
    property real radius: 16
    property real cardWidth: 21

    width: 0
    height: 0
    visible: count > 0

    Repeater {
        model: fan.count

        PlayingCard {
            required property int index
            readonly property real middle: (fan.count - 1) / 2
            // Against the clock from straight up, as the fan's angle.
            readonly property real turned: (fan.count < 2 ? 0 : (index - middle) / middle * fan.spread) + fan.angle
            readonly property real towards: (turned + 90) * Math.PI / 180
            objectName: "back"
            x: fan.radius * Math.cos(towards) - width / 2
            y: -fan.radius * Math.sin(towards) - height / 2
            z: index
            width: fan.cardWidth
            rotation: -turned
        }
    }
}
