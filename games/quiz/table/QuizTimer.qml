// The question's time as an arc that fills in `seconds` from each new `turn`, green, then yellow, then red, and the
// question's number inside it. It stops where it is when `running` goes.
import QtQuick
import QtQuick.Shapes
import Pelmix.Ui
import Pelmix.Kit

Item {
    id: timer

    property real size: 72
    property int number: 0
    property int count: 0
    property int turn: 0
    property real seconds: 10
    property bool running: false
    // The viewer's last seconds to answer.
    property bool pulsing: false
    property real angle: 0

    implicitWidth: size
    implicitHeight: size

    onTurnChanged: { sweep.stop(); angle = 0; if (running && visible) sweep.start() }
    onRunningChanged: { if (!running) sweep.stop(); else if (angle === 0 && visible) sweep.start() }

    NumberAnimation { id: sweep; target: timer; property: "angle"; from: 0; to: 360; duration: timer.seconds * 1000 }

    Rectangle { anchors.fill: parent; radius: width / 2; color: Theme.alpha(Theme.ground, 0.75); border.color: Theme.line; border.width: 1 }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: 6
            strokeColor: timer.angle <= 180 ? Theme.success : timer.angle <= 305 ? Theme.gold : Theme.danger
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: timer.width / 2
                centerY: timer.height / 2
                radiusX: timer.width / 2 - 5
                radiusY: radiusX
                startAngle: -90
                sweepAngle: Math.min(timer.angle, 360)
            }
        }
    }
    Label {
        objectName: "number"
        anchors.centerIn: parent
        text: timer.number + "/" + timer.count
        digits: true
        bold: true
        size: Theme.small
    }
    TurnPulse { target: timer; running: timer.pulsing && timer.visible }
}
