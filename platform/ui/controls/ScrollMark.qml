// The thin mark that shows where a flickable stands. Make it a direct child of the flickable.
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
    opacity: flickable.moving ? 0.9 : 0.3
}
