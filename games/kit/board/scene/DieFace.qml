// One die showing `face`, 1 to 6; it leans while it rolls.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: die

    property int face: 1
    property bool rolling: false
    property real size: 40
    // Where the pips of each face lie, on a grid of three by three.
    readonly property var pips: [[4], [0, 8], [0, 4, 8], [0, 2, 6, 8], [0, 2, 4, 6, 8], [0, 2, 3, 5, 6, 8]]

    objectName: "die:" + face
    width: size
    height: size
    radius: size * 0.18
    color: Theme.text
    border { width: 1; color: Theme.line }
    rotation: rolling ? (face * 37) % 50 - 25 : 0

    Repeater {
        model: die.pips[Math.max(0, Math.min(5, die.face - 1))]

        Rectangle {
            required property int modelData
            width: die.size * 0.18
            height: width
            radius: width / 2
            color: Theme.ground
            x: die.size * (0.22 + 0.28 * (modelData % 3)) - width / 2
            y: die.size * (0.22 + 0.28 * Math.floor(modelData / 3)) - height / 2
        }
    }
}
