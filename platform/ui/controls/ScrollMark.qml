// The thin mark that shows where a flickable stands while it moves. Make it a direct child of the flickable.
import QtQuick
import Pelmix.Ui

Rectangle {
    required property Flickable flickable

    parent: flickable
    x: 2
    y: flickable.visibleArea.yPosition * flickable.height
    width: 3
    height: flickable.visibleArea.heightRatio * flickable.height
    radius: 1.5
    visible: flickable.visibleArea.heightRatio < 0.999
    color: Theme.faint
    // Shown while the list moves and gone at rest, where a line at the edge would read as a border.
    opacity: flickable.moving ? 0.9 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.quick } }
}
