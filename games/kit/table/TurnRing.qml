// The time left for a move as a ring round a seat's portrait: its track, and its fill running down from the top in
// the countdown's shade. Bind `turn`, `seconds` and `secondsLeft` to the table's; on the viewer's own seat bind
// `pulsing` to the table's `turnEnding`.
import QtQuick
import QtQuick.Shapes
import Pelmix.Ui

Item {
    id: ring

    property alias seconds: clock.seconds
    property alias secondsLeft: clock.secondsLeft
    property alias turn: clock.turn
    // The fill shows only on the seat's turn; the track always.
    property bool filled: false
    property bool pulsing: false
    property alias okColor: clock.okColor
    property alias warnColor: clock.warnColor
    property alias lowColor: clock.lowColor
    property real thickness: 3
    readonly property real value: filled ? Math.max(0, Math.min(1, clock.value)) : 0
    readonly property color fillColor: clock.shade

    Shape {
        objectName: "ringTrack"
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            fillColor: "transparent"
            strokeColor: Theme.alpha(Theme.ground, 0.75)
            strokeWidth: ring.thickness
            PathAngleArc { centerX: ring.width / 2; centerY: ring.height / 2; radiusX: (ring.width - ring.thickness) / 2; radiusY: radiusX; startAngle: 0; sweepAngle: 360 }
        }
    }
    Shape {
        objectName: "ringFill"
        anchors.fill: parent
        visible: ring.filled
        antialiasing: true

        ShapePath {
            fillColor: "transparent"
            strokeColor: ring.fillColor
            strokeWidth: ring.thickness
            capStyle: ShapePath.RoundCap
            PathAngleArc { centerX: ring.width / 2; centerY: ring.height / 2; radiusX: (ring.width - ring.thickness) / 2; radiusY: radiusX; startAngle: -90; sweepAngle: 360 * ring.value }
        }
    }
    TurnCountdown { id: clock; running: ring.filled && ring.visible }
    TurnPulse { target: ring; running: ring.pulsing && ring.filled && ring.visible }
    NoticeClear {}
}
