// A robot's head, which the icon font lacks.
import QtQuick

Item {
    id: robot

    property color color

    width: 24
    height: 24

    Rectangle { x: 4; y: 7; width: 16; height: 14; radius: 4; color: "transparent"; border { color: robot.color; width: 2 } }
    Repeater {
        // Antenna, its tip, ears, eyes and mouth.
        model: [[11, 3, 2, 5], [10, 1, 4, 4], [1, 11, 2, 6], [21, 11, 2, 6], [8, 11, 3, 3], [13, 11, 3, 3], [9, 16, 6, 1.5]]

        Rectangle {
            required property var modelData
            x: modelData[0]
            y: modelData[1]
            width: modelData[2]
            height: modelData[3]
            radius: Math.min(width, height) / 2
            color: robot.color
        }
    }
}
