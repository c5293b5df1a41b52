// A message's picture over the whole window.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Overlay {
    id: view

    required property ImageViewer viewer

    objectName: "fullImage"
    open: viewer.open
    scrim: "black"
    onDismissed: viewer.CloseFullImage()

    PinchZoom { anchors.fill: parent; image: view.viewer.picture; imageSize: view.viewer.pictureSize; onTapped: view.dismissed() }
    IconButton { objectName: "close"; anchors { top: parent.top; left: parent.left; margins: Theme.gap } icon: "close"; fill: Theme.scrim; onClicked: view.dismissed() }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: caption.height + 2 * Theme.margin
        visible: caption.text !== ""
        color: Theme.scrim

        Label { id: caption; x: Theme.margin; y: Theme.margin; width: parent.width - 2 * Theme.margin; text: view.viewer.caption; wrap: true; maximumLineCount: 4 }
    }
}
