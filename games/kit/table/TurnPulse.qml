// The last seconds of the viewer's own turn: a red glow round `target` that beats three times a second while it
// swells, as long as `running`. A clock that is not a TurnBar takes it too.
import QtQuick
import Pelmix.Ui

Rectangle {
    id: pulse

    required property Item target
    property bool running: false

    objectName: "turnEnding"
    anchors.centerIn: target
    width: target.width + 8
    height: target.height + 8
    radius: Math.min(width, height) / 2
    color: "transparent"
    border.color: Theme.danger
    border.width: 2
    visible: running
    opacity: 0

    SequentialAnimation {
        running: pulse.running
        loops: Animation.Infinite
        onStopped: { pulse.opacity = 0; pulse.target.scale = 1 }
        ParallelAnimation {
            NumberAnimation { target: pulse; property: "opacity"; from: 0.25; to: 1; duration: 160 }
            NumberAnimation { target: pulse.target; property: "scale"; from: 1; to: 1.12; duration: 160 }
        }
        ParallelAnimation {
            NumberAnimation { target: pulse; property: "opacity"; to: 0.25; duration: 170 }
            NumberAnimation { target: pulse.target; property: "scale"; to: 1; duration: 170 }
        }
    }
}
