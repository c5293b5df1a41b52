// The time that is left, as an arc round a circle.
import QtQuick
import QtQuick.Shapes
import Pelmix.Ui

Shape {
    id: ring

    property real share: 0
    property real thickness: 4
    property color color: Theme.gold

    height: width
    visible: share > 0
    antialiasing: true

    // The presenter counts in whole seconds; the ring runs smoothly between them.
    Behavior on share { enabled: ring.visible; NumberAnimation { duration: 1000 } }

    ShapePath {
        strokeColor: ring.share < 0.2 ? Theme.danger : ring.color
        strokeWidth: ring.thickness
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap

        PathAngleArc {
            centerX: ring.width / 2
            centerY: centerX
            radiusX: (ring.width - ring.thickness) / 2
            radiusY: radiusX
            startAngle: -90
            sweepAngle: 360 * ring.share
        }
    }
}
