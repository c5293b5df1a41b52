// A panel pinned to the top of its parent, between side margins, and as high as its `target`.
import QtQuick

Item {
    property Item target: children[0] ?? null
    property real topMargin: 20
    property real sideMargin: 50

    x: sideMargin
    y: topMargin
    width: parent.width - 2 * sideMargin
    height: target ? target.height : 0
}
