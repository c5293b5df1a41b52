// A seat's countdown ring: the share of the step's time that is left, as an arc that goes green, then yellow, then
// red. It runs from what the table gives at each restart of the countdown.
import QtQuick
import QtQuick.Shapes
import Pelmix.Ui

Shape {
    id: ring

    property int turn: 0
    property real seconds: 0
    property real secondsLeft: 0
    property real share: 0
    property real thickness: 4

    function sync() {
        countdown.stop()
        share = seconds > 0 ? Math.max(0, secondsLeft / seconds) : 0
        countdown.duration = Math.max(0, secondsLeft) * 1000
        if (visible && secondsLeft > 0)
            countdown.start()
    }

    height: width
    antialiasing: true
    onTurnChanged: sync()
    // The three may change together, in any order.
    onSecondsChanged: sync()
    onSecondsLeftChanged: sync()
    onVisibleChanged: sync()
    Component.onCompleted: sync()

    NumberAnimation { id: countdown; target: ring; property: "share"; to: 0 }

    ShapePath {
        strokeColor: ring.share > 0.5 ? Theme.success : ring.share > 0.2 ? Theme.gold : Theme.danger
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
