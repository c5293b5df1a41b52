// An arrow that grows from one seat to another, with the action's name on it.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Item {
    id: arrow

    property point from
    property point to
    property real inset: 26
    property color color
    property alias text: label.text
    property real grown: 0
    readonly property real span: Math.hypot(to.x - from.x, to.y - from.y)
    // One who picks himself gets a short arrow from the middle of the desk.
    readonly property bool toSelf: span < 1
    readonly property real reach: toSelf ? 90 : span
    readonly property real angle: toSelf ? Math.atan2(to.y - parent.height / 2, to.x - parent.width / 2) : Math.atan2(to.y - from.y, to.x - from.x)
    // Where the arrow's name stands: the share of the way along it, and how far beside it to its left. The board moves
    // it where it covers least.
    property point labelPlace: Qt.point(0.62, 0)
    readonly property size labelSize: Qt.size(label.width + 14, 21)
    readonly property real labelAt: reach * labelPlace.x
    readonly property real labelAside: labelPlace.y

    x: to.x - reach * Math.cos(angle)
    y: to.y - reach * Math.sin(angle)
    width: 1
    height: 1

    NumberAnimation on grown { to: 1; duration: 1000; easing.type: Easing.OutCubic }
    Item {
        rotation: arrow.angle * 180 / Math.PI

        Rectangle {
            id: body
            x: arrow.toSelf ? 0 : arrow.inset
            y: -2
            width: Math.max(0, arrow.reach - x - arrow.inset - 8) * arrow.grown
            height: 4
            antialiasing: true
            color: arrow.color

            Icon { anchors { horizontalCenter: parent.right; verticalCenter: parent.verticalCenter } name: "play"; size: 30; color: arrow.color }
        }
    }
    Rectangle {
        objectName: "label"
        x: arrow.labelAt * Math.cos(arrow.angle) - arrow.labelAside * Math.sin(arrow.angle) - width / 2
        y: arrow.labelAt * Math.sin(arrow.angle) + arrow.labelAside * Math.cos(arrow.angle) - height / 2
        visible: label.text !== ""
        width: arrow.labelSize.width
        height: arrow.labelSize.height
        radius: 10
        color: Theme.ground
        border.color: arrow.color

        Label { id: label; anchors.centerIn: parent; size: 11; bold: true }
    }
}
