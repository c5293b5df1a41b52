// Picks a number by dragging; it grows from the reading edge. The presenter answers `moved` by changing `value`.
import QtQuick
import Pelmix.Ui

MouseArea {
    id: slider

    property real from: 0
    property real to: 1
    property real step: 0
    property real value: 0
    property color color: Theme.gold
    readonly property real share: to > from ? Math.max(0, Math.min(1, (value - from) / (to - from))) : 0
    signal moved(real value)

    function moveTo(x: real) {
        const along = Math.max(0, Math.min(1, (x - track.x) / track.width))
        const distance = (LayoutMirroring.enabled ? 1 - along : along) * (to - from)
        const picked = Math.min(to, from + (step > 0 ? Math.round(distance / step) * step : distance))
        if (picked !== value)
            moved(picked)
    }

    implicitWidth: 200
    implicitHeight: Theme.touch
    opacity: enabled ? 1 : 0.45
    preventStealing: true
    cursorShape: Qt.PointingHandCursor
    onPressed: mouse => moveTo(mouse.x)
    onPositionChanged: mouse => moveTo(mouse.x)

    Rectangle {
        id: track
        anchors.centerIn: parent
        width: parent.width - 22
        height: 6
        radius: 3
        color: Theme.line

        Rectangle { id: filled; anchors.left: parent.left; width: parent.width * slider.share; height: 6; radius: 3; color: slider.color }
        Rectangle {
            anchors { horizontalCenter: filled.right; verticalCenter: parent.verticalCenter }
            width: slider.pressed ? 24 : 20
            height: width
            radius: width / 2
            color: "white"
            border { color: slider.color; width: 5 }
        }
    }
}
