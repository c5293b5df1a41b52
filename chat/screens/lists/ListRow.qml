// The ground of a row: it lights up under a press, and a hairline parts its texts from the next row's.
import QtQuick
import Pelmix.Ui

TapArea {
    id: row

    readonly property real textInset: Theme.margin + 64

    width: ListView.view ? ListView.view.rowWidth : 0
    height: 72

    Rectangle { anchors.fill: parent; color: row.pressed ? Theme.card : Theme.ground }
    Rectangle {
        anchors { left: parent.left; leftMargin: row.textInset; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.alpha(Theme.line, 0.45)
    }
}
