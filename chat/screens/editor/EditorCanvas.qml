// The picture, fitted into this item, with the crop selection over it. A drag may start beside the picture.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Editor

MouseArea {
    id: canvas

    required property ImageEditorScreen editor
    readonly property size frame: Qt.size(width - 24, height - 24)
    // In whole pixels, or the shades round it would overlap in a line.
    readonly property rect crop: Qt.rect(Math.round(editor.cropRect.x), Math.round(editor.cropRect.y),
                                         Math.round(editor.cropRect.width), Math.round(editor.cropRect.height))

    function pointer(): point {
        return mapToItem(picture, mouseX, mouseY)
    }

    component Shade: Rectangle { color: Theme.scrim }

    cursorShape: Qt.CrossCursor
    onFrameChanged: editor.SetFitFrame(frame)
    onPressed: editor.PointerDown(pointer())
    onPositionChanged: editor.Drag(pointer())
    onReleased: editor.PointerUp(pointer())
    onCanceled: editor.PointerUp(pointer())

    RoundedImage {
        id: picture
        objectName: "picture"
        anchors.centerIn: parent
        width: canvas.editor.shownSize.width
        height: canvas.editor.shownSize.height
        image: canvas.editor.picture
        radius: 0
        pixelScale: Stage.pixelScale
    }
    Item {
        anchors.fill: picture
        visible: canvas.crop.width > 0

        Shade { width: parent.width; height: canvas.crop.top }
        Shade { y: canvas.crop.bottom; width: parent.width; height: parent.height - y }
        Shade { y: canvas.crop.top; width: canvas.crop.left; height: canvas.crop.height }
        Shade { x: canvas.crop.right; y: canvas.crop.top; width: parent.width - x; height: canvas.crop.height }
        Rectangle {
            x: canvas.crop.x
            y: canvas.crop.y
            width: canvas.crop.width
            height: canvas.crop.height
            color: "transparent"
            border { color: Theme.gold; width: 2 }
        }
    }
}
