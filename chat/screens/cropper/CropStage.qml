// The photo under the crop square. Dragging the photo pans it; dragging a corner resizes the square.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Cropper

Item {
    id: area

    required property AvatarCropper cropper
    // The margin leaves room for the corner handles.
    readonly property real squareMax: Math.min(width, height) - Theme.touch
    readonly property color dim: Theme.alpha(Theme.ground, 0.68)
    readonly property real borderThickness: 3

    objectName: "stage"
    clip: true
    onSquareMaxChanged: cropper.SetSquareMax(squareMax)
    Component.onCompleted: cropper.SetSquareMax(squareMax)

    AvatarCropPreview { anchors.fill: parent; cropper: area.cropper; pixelScale: Stage.pixelScale }
    AvatarCropDragRelay {
        anchors.fill: parent
        stage: area
        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        onBegan: at => area.cropper.OnPhotoPanBegin(at)
        onDragged: at => area.cropper.OnPhotoPanDrag(at)
        onEnded: area.cropper.OnPhotoPanEnd()
    }
    Item {
        id: square
        objectName: "square"
        anchors { centerIn: parent; alignWhenCentered: false }
        width: area.cropper.squareSide
        height: width

        // A frame so thick that it dims all the stage outside the square.
        Rectangle {
            anchors { fill: parent; margins: -border.width }
            color: "transparent"
            border { color: area.dim; width: Math.ceil(Math.max(area.width, area.height) / 2) }
        }
        AvatarCropCircleMaskGraphic { anchors.fill: parent; color: area.dim; pixelScale: Stage.pixelScale }
        AvatarCropCircleMaskGraphic {
            anchors.fill: parent
            mode: AvatarCropCircleMaskGraphic.CircleRing
            color: Theme.alpha(Theme.text, 0.35)
            pixelScale: Stage.pixelScale
        }
        Rectangle {
            anchors { fill: parent; margins: -area.borderThickness / 2 }
            color: "transparent"
            border { color: Theme.text; width: area.borderThickness }
        }
        Repeater {
            // Clockwise from the top left.
            model: [Qt.point(0, 0), Qt.point(1, 0), Qt.point(1, 1), Qt.point(0, 1)]

            AvatarCropDragRelay {
                required property point modelData
                required property int index

                objectName: "corner" + index
                x: modelData.x * square.width - width / 2
                y: modelData.y * square.height - height / 2
                width: Theme.touch
                height: Theme.touch
                stage: area
                cursorShape: index % 2 === 0 ? Qt.SizeFDiagCursor : Qt.SizeBDiagCursor
                onBegan: at => area.cropper.OnCornerDrag(at)
                onDragged: at => area.cropper.OnCornerDrag(at)

                Rectangle { anchors.centerIn: parent; width: 22; height: 22; radius: 11; color: Theme.gold; border { color: Theme.text; width: 3 } }
            }
        }
    }
}
