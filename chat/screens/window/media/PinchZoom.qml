// A picture fitted into this item. Pinching or the wheel zooms it, and dragging then moves it.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

PinchArea {
    id: area

    property alias image: picture.image
    property size imageSize
    property real maxScale: 6
    property real wheelStep: 0.12
    property real zoom: 1
    // Of the picture's centre from ours.
    property point pan
    readonly property real fit: imageSize.width > 0 ? Math.min(width / imageSize.width, height / imageSize.height) : 0

    signal tapped

    // Never so far that a gap opens at an edge.
    function panTo(x: real, y: real) {
        const held = (value, spare) => Math.max(-1, Math.min(1, value / Math.max(1, spare / 2))) * Math.max(0, spare / 2)
        pan = Qt.point(held(x, picture.width - width), held(y, picture.height - height))
    }

    // Keeps what is under the point there.
    function zoomAround(x: real, y: real, wanted: real) {
        const ratio = Math.max(1, Math.min(maxScale, wanted)) / zoom
        const fromCentre = Qt.point(x - width / 2, y - height / 2)
        zoom *= ratio
        panTo(fromCentre.x + (pan.x - fromCentre.x) * ratio, fromCentre.y + (pan.y - fromCentre.y) * ratio)
    }

    objectName: "zoom"
    clip: true
    onImageSizeChanged: zoomAround(0, 0, 1)
    onPinchUpdated: pinch => {
        zoomAround(pinch.center.x, pinch.center.y, zoom * pinch.scale / pinch.previousScale)
        panTo(pan.x + pinch.center.x - pinch.previousCenter.x, pan.y + pinch.center.y - pinch.previousCenter.y)
    }

    RoundedImage {
        id: picture

        x: (area.width - width) / 2 + area.pan.x
        y: (area.height - height) / 2 + area.pan.y
        width: area.imageSize.width * area.fit * area.zoom
        height: area.imageSize.height * area.fit * area.zoom
        // Beyond the picture's own pixels there is nothing more to paint.
        pixelScale: Math.min(Stage.pixelScale, 1 / Math.max(0.01, area.fit * area.zoom))
    }
    MouseArea {
        property point last
        property real travelled

        anchors.fill: parent
        onPressed: mouse => {
            last = Qt.point(mouse.x, mouse.y)
            travelled = 0
        }
        onPositionChanged: mouse => {
            travelled += Math.abs(mouse.x - last.x) + Math.abs(mouse.y - last.y)
            area.panTo(area.pan.x + mouse.x - last.x, area.pan.y + mouse.y - last.y)
            last = Qt.point(mouse.x, mouse.y)
        }
        onClicked: if (travelled < drag.threshold) area.tapped()
        onWheel: wheel => area.zoomAround(wheel.x, wheel.y, area.zoom * (1 + wheel.angleDelta.y / 120 * area.wheelStep))
    }
}
